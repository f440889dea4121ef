// The source of filth played by drags on its own scene data: each drop saved, the stage fades, a save midway
// brought back at its stage, reset of one stage, skip stage by stage, the win back to the world hall, the won
// board after a reload, and a damaged save.
#include <gtest/gtest.h>

#include "game/levels/levelext/mg_sourceoffilth4/mg_sourceoffilth4.hpp"
#include "game/shell/mod_common.hpp"
#include "tests/game/rules/play_fixture.hpp"
#include "tests/game/levels/levelext/filth_solves.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

using game::FilthBoard;
using game::HexCell;
using game::MgSourceoffilth4;

class SourceOfFilth4 : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    level = "levelext";
    game::RegisterModule<MgSourceoffilth4>(game, game::ModulePath("levelext", MgSourceoffilth4::kName));
    rooms = {"rm_worldshall4"};
    start_room = "rm_worldshall4";
    With(MgSourceoffilth4::kName, {"opn_sourceoffilth4", "win_sourceoffilth4"});
  }
  Json& entry() { return track()["win_sourceoffilth4"]; }
  MgSourceoffilth4& mg() { return *engine.modules.Get<MgSourceoffilth4>(MgSourceoffilth4::kName); }
  int stage() { return mg().board().stage(); }
  // A player's drag of a node of the current stage onto a cell's centre.
  void Drag(int node, HexCell to) {
    const engine::Rect r = engine.scene.ScreenRect(O(MgSourceoffilth4::Cell(stage(), to)), true);
    engine.input.DragDrop(MgSourceoffilth4::Node(stage(), node), r.cx(), r.cy());
    Advance(0.6);  // the arms turn
  }
  void PlayStage(int s, size_t moves) {
    for (size_t k = 0; k < moves; ++k) Drag(kFilthSolves[s - 1][k].first, kFilthSolves[s - 1][k].second);
  }
  std::string ParentOf(int s, int node) { return O(MgSourceoffilth4::Node(s, node)).parent->name; }
  void ExpectSolvedStage3Shown() {
    EXPECT_FALSE(Has(MgSourceoffilth4::Stage(1)));
    EXPECT_FALSE(Has(MgSourceoffilth4::Stage(2)));
    EXPECT_EQ(O(MgSourceoffilth4::Stage(3)).alpha, 1);
    EXPECT_FALSE(O(MgSourceoffilth4::Stage(3)).input);
    const FilthBoard::Layout& solved = FilthBoard::Solution(3);
    for (int r = 1; r <= FilthBoard::kRows; ++r)
      for (int c = 1; c <= FilthBoard::kCols; ++c)
        if (FilthBoard::Exists({r, c}) && solved.cells[r - 1][c - 1]) {
          EXPECT_EQ(ParentOf(3, solved.cells[r - 1][c - 1]), MgSourceoffilth4::Cell(3, {r, c}));
        }
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(O(MgSourceoffilth4::Node(3, i) + "_linked").alpha, 1) << i;
      EXPECT_EQ(O(MgSourceoffilth4::Node(3, i) + "_unlinked").alpha, 0) << i;
    }
  }
};

TEST_F(SourceOfFilth4, ThreeStagesPlayedByDragsWinAndAReloadShowsTheSolvedBoard) {
  Play();
  Goto("mg_sourceoffilth4");
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(ParentOf(1, 1), MgSourceoffilth4::Cell(1, {1, 2}));
  EXPECT_EQ(Sounds("assets/audio/levelext/env/aud_sourceoffilth4_env"), 1);
  EXPECT_EQ(Sounds("assets/audio/aud_mg_ho_1_mus"), 1);

  PlayStage(1, 3);
  EXPECT_EQ(entry()["cells"][0][1], Json::parse("[0,0,0,0,1,4,0]"));  // saved after each drop
  Drag(4, {2, 4});
  // The stage fades over under the lock; its end writes the next stage.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["stage"], 1);
  Advance(1.0);
  EXPECT_EQ(O(MgSourceoffilth4::Node(1, 1) + "_linked").alpha, 1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_mg_sourceoffilth4_4"), 1);
  EXPECT_FALSE(O(MgSourceoffilth4::Stage(1)).input);
  EXPECT_TRUE(O(MgSourceoffilth4::Stage(2)).input);
  EXPECT_EQ(O(MgSourceoffilth4::Stage(2)).alpha, 1);

  PlayStage(2, 3);
  // A save in the middle of stage 2 comes back at stage 2, stage 1 hidden.
  Goto("rm_worldshall4");
  Reload();
  Goto("mg_sourceoffilth4");
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(O(MgSourceoffilth4::Stage(1)).alpha, 0);
  EXPECT_FALSE(O(MgSourceoffilth4::Stage(1)).input);
  EXPECT_EQ(O(MgSourceoffilth4::Stage(2)).alpha, 1);
  EXPECT_EQ(ParentOf(2, 2), MgSourceoffilth4::Cell(2, {1, 4}));
  FilthBoard saved;
  ASSERT_TRUE(saved.Load(entry()));
  EXPECT_EQ(mg().board().current(), saved.current());
  EXPECT_NE(saved.current(), FilthBoard::Start(2));
  for (size_t k = 3; k < kFilthSolves[1].size(); ++k) Drag(kFilthSolves[1][k].first, kFilthSolves[1][k].second);
  Advance(1.0);
  EXPECT_EQ(entry()["stage"], 3);

  PlayStage(3, kFilthSolves[2].size());
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  Advance(0.5);
  EXPECT_EQ(entry()["done"], 1);
  // The last layout is saved just before the win.
  ASSERT_TRUE(saved.LoadStage(entry(), 3));
  EXPECT_EQ(saved.layout(3).cells, FilthBoard::Solution(3).cells);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall4");

  // A won game loaded again shows stage 3 solved, its nodes lit in their cells, and takes no drag.
  Reload();
  Goto("mg_sourceoffilth4");
  ExpectSolvedStage3Shown();
  EXPECT_EQ(panel.info_shows, 2);  // the won game shows no mini-game controls
}

TEST_F(SourceOfFilth4, ADropTurnsTheLinkedArmsUnderTheLockAndIsSavedAndARefusedDropGoesBack) {
  Play();
  Goto("mg_sourceoffilth4");
  const std::string arm = MgSourceoffilth4::Arm(1, 1, 1);
  EXPECT_NEAR(O(arm).angle, FilthBoard::Angle(3), 1e-9);
  // Node 1 down and left of node 4: its one arm turns from direction 3 to 2.
  const engine::Rect r = engine.scene.ScreenRect(O(MgSourceoffilth4::Cell(1, {2, 5})), true);
  engine.input.DragDrop(MgSourceoffilth4::Node(1, 1), r.cx(), r.cy());
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_mg_sourceoffilth4_2"), 1);
  EXPECT_EQ(entry()["links"][0][0], Json::parse("[[2,4]]"));
  Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_NEAR(O(arm).angle, FilthBoard::Angle(2), 1e-9);
  EXPECT_NEAR(O(arm).sx, 1, 1e-9);

  // Onto node 4's cell: back to its cell, linked again there; off the board: the same.
  Drag(1, {2, 6});
  EXPECT_EQ(ParentOf(1, 1), MgSourceoffilth4::Cell(1, {2, 5}));
  EXPECT_EQ(entry()["links"][0][0], Json::parse("[[2,4]]"));
  engine.input.DragDrop(MgSourceoffilth4::Node(1, 1), 1000, 40);
  EXPECT_EQ(ParentOf(1, 1), MgSourceoffilth4::Cell(1, {2, 5}));
  EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_mg_sourceoffilth4_3"), 3);
  EXPECT_FALSE(mg().board().Held());
}

TEST_F(SourceOfFilth4, ResetRestartsTheStageOnScreenAndLeavingKeepsTheBoard) {
  Play();
  Goto("mg_sourceoffilth4");
  mg().Skip();
  Advance(2.5);
  ASSERT_EQ(stage(), 2);
  PlayStage(2, 2);
  Goto("rm_worldshall4");
  Goto("mg_sourceoffilth4");
  EXPECT_EQ(ParentOf(2, 3), MgSourceoffilth4::Cell(2, {2, 2}));
  mg().Reset();
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_EQ(ParentOf(2, 3), MgSourceoffilth4::Cell(2, {1, 4}));
  EXPECT_EQ(entry()["cells"][1][0], Json::parse("[1,0,0,3,0,0,0]"));
  EXPECT_EQ(mg().board().current(), FilthBoard::Start(2));
  EXPECT_NEAR(O(MgSourceoffilth4::Arm(2, 3, 1)).angle, FilthBoard::Angle(3), 1e-9);
}

TEST_F(SourceOfFilth4, SkipSolvesOneStageAtATimeAndTheThirdWins) {
  Play();
  Goto("mg_sourceoffilth4");
  for (int s = 1; s <= 2; ++s) {
    mg().Skip();
    EXPECT_TRUE(Locked());
    Advance(0.31);
    EXPECT_EQ(mg().board().current(), FilthBoard::Solution(s));
    for (int i = 1; i <= FilthBoard::Count(s); ++i)
      EXPECT_EQ(ParentOf(s, i), MgSourceoffilth4::Cell(s, *mg().board().Find(i))) << i;
    Advance(2.0);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(entry()["stage"], s + 1);
    EXPECT_EQ(entry()["done"], 0);
  }
  mg().Skip();
  Advance(2.5);
  EXPECT_EQ(entry()["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall4");
  Reload();
  Goto("mg_sourceoffilth4");
  ExpectSolvedStage3Shown();
}

// An arm's picture reaches up from its node at angle 0; turned to its direction's angle it points at the
// neighbouring cell in that direction: at the start towards every neighbour that exists, and in each stage's
// solution at the node it links.
TEST_F(SourceOfFilth4, EveryArmPointsAtTheCellItLinks) {
  Play();
  Goto("mg_sourceoffilth4");
  constexpr double kSlack = 0.2;  // the cells stand on a grid of columns, not a perfect hexagon
  auto centre = [&](const std::string& name) { return engine.scene.ToScreen(O(name), {0, 0}); };
  auto arm_points = [&](int s, int node, int k) {
    return DrawnAxis(engine.scene, O(MgSourceoffilth4::Arm(s, node, k)), {0, -1});
  };
  for (int s = 1; s <= FilthBoard::kStages; ++s) {
    SCOPED_TRACE(s);
    const FilthBoard::Layout& start = FilthBoard::Start(s);
    for (int node = 1; node <= FilthBoard::Count(s); ++node) {
      const HexCell at = *mg().board().Find(node);
      for (size_t k = 0; k < start.arms[node - 1].size(); ++k) {
        const std::optional<HexCell> next = FilthBoard::Neighbour(at, start.arms[node - 1][k].dir);
        if (!next) continue;
        EXPECT_LT(AngleBetween(arm_points(s, node, int(k) + 1), Towards(centre(MgSourceoffilth4::Node(s, node)),
                                                                        centre(MgSourceoffilth4::Cell(s, *next)))),
                  kSlack)
            << "node " << node << " arm " << k + 1;
      }
    }
    mg().Skip();
    Advance(0.31);
    const FilthBoard::Layout& solved = FilthBoard::Solution(s);
    for (int node = 1; node <= FilthBoard::Count(s); ++node)
      for (size_t k = 0; k < solved.arms[node - 1].size(); ++k) {
        const int partner = solved.arms[node - 1][k].partner;
        ASSERT_NE(partner, 0);
        EXPECT_LT(AngleBetween(arm_points(s, node, int(k) + 1), Towards(centre(MgSourceoffilth4::Node(s, node)),
                                                                        centre(MgSourceoffilth4::Node(s, partner)))),
                  kSlack)
            << "node " << node << " arm " << k + 1 << " to node " << partner;
      }
    Advance(2.5);
  }
}

TEST_F(SourceOfFilth4, ADamagedSaveStartsItsStageAfreshAndSaysSo) {
  Play();
  Goto("mg_sourceoffilth4");
  Drag(1, {2, 5});
  Goto("rm_worldshall4");
  entry()["cells"][0][0][0] = 4;  // node 4 twice
  Reload();
  Goto("mg_sourceoffilth4");
  EXPECT_TRUE(LogHas("Mini-game mg_sourceoffilth4: saved layout is damaged, the stage starts afresh"));
  EXPECT_EQ(mg().board().current(), FilthBoard::Start(1));
  EXPECT_EQ(entry()["cells"][0][0], Json::parse("[0,1,0,0,0,0,0]"));
}

}  // namespace
}  // namespace curio::test
