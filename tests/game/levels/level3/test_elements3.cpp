// The mirrors and rays played by drags: each drop on a cell saved, a save midway brought back, drops refused or
// off the board, the win with both pickups from one press, reset, skip and a damaged save.
#include <fmt/format.h>

#include "game/levels/level3/mg_elements3/mg_elements3.hpp"
#include "tests/game/levels/level3/games3_fixture.hpp"

namespace curio::test {
namespace {

using game::BoardCell;
using game::ElementsBoard;
using game::MgElements3;

class Elements3 : public Level3Games {
 protected:
  void SetUp() override {
    Level3Games::SetUp();
    With("mg_elements3", {"opn_elements3", "win_elements3", "get_elementring3", "get_ritualscroll3"});
  }
  Json& entry() { return Level3Games::entry("elements3"); }
  MgElements3& mg() { return *engine.modules.Get<MgElements3>(MgElements3::kName); }
  // The cell's centre on the screen, where a player lets the mirror go.
  engine::Point At(BoardCell c) {
    const engine::Rect r = engine.scene.ScreenRect(O(MgElements3::Cell(c)), true);
    return {r.cx(), r.cy()};
  }
  Json Drag(int mirror, BoardCell to) {
    const engine::Point p = At(to);
    return engine.input.DragDrop(MgElements3::Mirror(mirror), p.x, p.y);
  }
  static Json Saved(const ElementsBoard::Layout& l) {
    ElementsBoard b;
    b.SetLayout(l);
    Json e = Json::object();
    b.Save(e);
    return e["value"];
  }
  double Alpha(const std::string& o) { return O(o).alpha; }
};

// The moves from the start layout to the solution: mirror, cell.
const std::pair<int, BoardCell> kSolve[] = {{1, {1, 4}}, {2, {2, 8}}, {3, {3, 8}}, {4, {3, 5}},
                                            {5, {4, 1}}, {6, {6, 6}}, {7, {2, 6}}, {9, {6, 1}}};

TEST_F(Elements3, DragsToTheSolutionWinAndOnePressOnTheScrollTakesBothItemsBack) {
  Play();
  Goto("mg_elements3");
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["value"], Saved(ElementsBoard::StartLayout()));
  EXPECT_EQ(O(MgElements3::Mirror(1)).parent->name, MgElements3::Cell({1, 3}));
  // Green's trace of the start layout shows its three segments.
  EXPECT_EQ(Alpha("spr_elements3_ray_hor_31_32"), 1);
  EXPECT_EQ(Alpha("spr_elements3_ray_hor_32_33"), 0);

  for (int i = 0; i < 4; ++i) Drag(kSolve[i].first, kSolve[i].second);
  EXPECT_EQ(entry()["value"][2][4], 4);
  EXPECT_EQ(entry()["value"][2][3], 0);

  // A save midway puts every mirror back into its saved cell.
  Goto("rm_magicalreserve3");
  Reload();
  Goto("mg_elements3");
  EXPECT_EQ(mg().board().Find(4), (BoardCell{3, 5}));
  EXPECT_EQ(O(MgElements3::Mirror(4)).parent->name, MgElements3::Cell({3, 5}));

  for (size_t i = 4; i < std::size(kSolve); ++i) Drag(kSolve[i].first, kSolve[i].second);
  // The winning drop plays the win animation under the lock; its end saves the layout and wins.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  for (const char* glow : {"anm_elements3_light_green", "anm_elements3_light_red"}) EXPECT_GT(Alpha(glow), 0) << glow;
  Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["value"], Saved(ElementsBoard::SolutionLayout()));
  EXPECT_EQ(game.room.GetCurrent(), "mg_elements3");
  EXPECT_FALSE(O("obj_elements3_cells").input);
  EXPECT_TRUE(O("spr_elements3_ritualscroll3").input);
  EXPECT_TRUE(O("gfx_elements3_ritualscroll3").active);

  // A reload before the pickups shows the solved board with the scroll ready.
  Goto("rm_magicalreserve3");
  Reload();
  Goto("mg_elements3");
  EXPECT_EQ(mg().board().layout(), ElementsBoard::SolutionLayout());
  EXPECT_TRUE(O("spr_elements3_ritualscroll3").input);
  EXPECT_EQ(panel.info_shows, 2);  // the won game shows no mini-game controls
  // Both hints point at what takes the tap: the ring lies hidden until the scroll's press shows it.
  for (const char* reward : {"get_elementring3", "get_ritualscroll3"}) {
    const std::string target = game.rules.hint[reward].value("get_obj", "");
    EXPECT_TRUE(O(target).input && O(target).alpha > 0) << reward << " points at " << target;
  }

  Tap("spr_elements3_ritualscroll3");
  EXPECT_EQ(track()["get_elementring3"]["done"], 1);
  EXPECT_EQ(track()["get_ritualscroll3"]["done"], 1);
  EXPECT_EQ(Sounds("assets/audio/aud_get_inv_sfx"), 2);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_magicalreserve3");
}

TEST_F(Elements3, AMirrorRefusedOrDroppedOffTheBoardGoesBackAndOnlyADropOnACellIsSaved) {
  Play();
  Goto("mg_elements3");
  const Json start = entry()["value"];
  // On a target: back to its cell, and the unchanged layout saved.
  Drag(1, {4, 3});
  EXPECT_EQ(mg().board().Find(1), (BoardCell{1, 3}));
  EXPECT_EQ(O(MgElements3::Mirror(1)).parent->name, MgElements3::Cell({1, 3}));
  EXPECT_EQ(entry()["value"], start);
  // Off the board: back again, nothing written.
  entry()["value"] = "untouched";
  engine.input.DragDrop(MgElements3::Mirror(1), 1000, 60);
  EXPECT_EQ(mg().board().Find(1), (BoardCell{1, 3}));
  EXPECT_EQ(entry()["value"], "untouched");
  EXPECT_FALSE(mg().board().Held());
}

TEST_F(Elements3, ResetBringsBackTheStartAndSkipSolvesAndWins) {
  Play();
  Goto("mg_elements3");
  Drag(5, {4, 1});
  ASSERT_EQ(entry()["value"][3][0], 5);
  mg().Reset();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["value"], Saved(ElementsBoard::StartLayout()));
  EXPECT_EQ(O(MgElements3::Mirror(5)).parent->name, MgElements3::Cell({3, 1}));

  mg().Skip();
  EXPECT_TRUE(Locked());
  Advance(0.31);
  EXPECT_EQ(mg().board().layout(), ElementsBoard::SolutionLayout());
  EXPECT_EQ(entry()["value"], Saved(ElementsBoard::StartLayout()));  // saved only at the win animation's end
  Advance(0.7);
  EXPECT_EQ(entry()["done"], 0);
  Advance(2);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["value"], Saved(ElementsBoard::SolutionLayout()));
}

TEST_F(Elements3, ADamagedSavedLayoutStartsTheBoardAfreshAndSaysSo) {
  Play();
  Goto("mg_elements3");
  Drag(5, {4, 1});
  Goto("rm_magicalreserve3");
  entry()["value"][3][2] = 3;  // a mirror on the green target, and mirror 3 twice
  Reload();
  Goto("mg_elements3");
  EXPECT_TRUE(LogHas("Mini-game mg_elements3: saved layout is damaged, the board starts afresh"));
  EXPECT_EQ(mg().board().layout(), ElementsBoard::StartLayout());
  EXPECT_EQ(entry()["value"], Saved(ElementsBoard::StartLayout()));
  for (int n = 1; n <= ElementsBoard::kMirrors; ++n)
    EXPECT_EQ(O(MgElements3::Mirror(n)).parent->name, MgElements3::Cell(*mg().board().Find(n))) << n;
}

}  // namespace
}  // namespace curio::test
