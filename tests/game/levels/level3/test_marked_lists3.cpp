// Chapter 3's two list scenes played by taps and drags: parts dragged onto their places reveal the hidden
// objects, a part let go elsewhere goes back, the last find wins (the powers removal through its own animation),
// and a saved game brings back the placed parts, the finds and the marks.
#include <string>
#include <vector>

#include "scenes3_fixture.hpp"

namespace curio::test {
namespace {

struct ListCase {
  std::string scene;  // short name
  std::string exit_room;
  std::string reward;
  std::vector<int> marked;
  std::vector<std::string> placing;  // sound of each marked task, in order
  bool drop_box;                     // the part's drop box alone on the place counts
  bool fade_before;
  double win_anim;  // length of the scene's own win animation; 0 for none
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.scene; }

const std::vector<ListCase> kLists = {
    {"powersremoval3",
     "rm_sourcecore3",
     "inv_blindskull3",
     {3, 4, 12},
     {"audio/level3/sfx/aud_ho_powersremoval3_5", "audio/level3/sfx/aud_ho_powersremoval3_3",
      "audio/level3/sfx/aud_ho_powersremoval3_4"},
     true,
     true,
     2.0},
    {"reserveelements3",
     "rm_housebasement3",
     "inv_annaslocket3",
     {9, 10},
     {"audio/level3/sfx/aud_ho_reserveelements3_4", "audio/level3/sfx/aud_ho_reserveelements3_3"},
     false,
     false,
     0},
};

class MarkedLists : public Level3Scenes, public ::testing::WithParamInterface<ListCase> {
 protected:
  void SetUp() override {
    Level3Scenes::SetUp();
    With(Module(), {"opn_" + P().scene, "win_" + P().scene});
  }
  const ListCase& P() const { return GetParam(); }
  std::string Module() const { return "ho_" + P().scene; }
  Json& entry() { return track()["win_" + P().scene]; }
  std::string Obj(int n) const { return "spr_" + P().scene + "_obj_" + std::to_string(n); }
  std::string Part(int n) const { return "spr_" + P().scene + "_use_obj_" + std::to_string(n); }
  std::string Place(int n) const { return "obj_" + P().scene + "_use_obj_" + std::to_string(n); }
  bool Marked(int n) const {
    for (int m : P().marked)
      if (m == n) return true;
    return false;
  }
  int Unmarked(int n) { return entry()["unmark"]["obj_" + std::to_string(n)]["done"].get<int>(); }
  // Drags the part onto its place as a player would and waits for the reveal.
  void SetIn(int n) {
    EXPECT_EQ(engine.input.DragDropOn(Part(n), Place(n)), Json(true)) << n;
    Advance(MarkedListSeconds());
  }
  static double MarkedListSeconds() { return 0.31; }
  void Find(int n) { EXPECT_EQ(Tap(Obj(n)), Obj(n)) << n; }
};

TEST_P(MarkedLists, PartsRevealTheirObjectsAndTheLastFindWins) {
  Play();
  Goto(Module());
  // First entry: the marked rows, each hinting first at its part and place, then at its object.
  ASSERT_EQ(panel.tasks.size(), 12u);
  for (int n = 1; n <= 12; ++n) {
    const Json& row = panel.tasks[n - 1];
    EXPECT_EQ(row["marked"], Marked(n) ? 1 : 0) << n;
    if (Marked(n)) {
      EXPECT_EQ(row["hint"][0], Json::array({Part(n), Place(n)})) << n;
      EXPECT_EQ(row["hint"][1], Json::array({Obj(n)})) << n;
      EXPECT_EQ(Unmarked(n), 0);
      EXPECT_NE(Tap(Obj(n)), Obj(n)) << "hidden " << n;
    }
  }

  // A part let go beside its place: the wrong-drop sound, back where it was taken from, still marked.
  const int first = P().marked[0];
  const engine::Object start = O(Part(first));
  const std::string wrong = "audio/level3/sfx/aud_ho_" + P().scene + "_2";
  EXPECT_EQ(engine.input.DragDrop(Part(first), 900, 560), Json(false));
  EXPECT_EQ(Sounds(wrong), 1);
  EXPECT_EQ(Sounds("audio/level3/sfx/aud_ho_" + P().scene + "_1"), 1);  // taken hold of
  EXPECT_EQ(engine.scene.ParentName(Part(first)), "obj_" + P().scene + "_objects");
  EXPECT_DOUBLE_EQ(O(Part(first)).x, start.x);
  EXPECT_DOUBLE_EQ(O(Part(first)).y, start.y);
  EXPECT_EQ(Unmarked(first), 0);

  // Only the drop box lies on the place: it counts where the scene says so.
  const engine::Rect place = engine.scene.ScreenRect(O(Place(first)));
  const Json boxed = engine.input.DragDrop(Part(first), place.cx() + 65, place.cy());
  EXPECT_EQ(boxed, Json(P().drop_box));
  if (!P().drop_box) SetIn(first);

  // Set in: input locked for the 0.3 s fade, then the object is there to find and the row is plain.
  for (size_t i = P().drop_box ? 0 : 1; i < P().marked.size(); ++i) {
    const int n = P().marked[i];
    if (n == first) {
      EXPECT_TRUE(Locked());
      Advance(0.31);
      continue;
    }
    SetIn(n);
  }
  EXPECT_FALSE(Locked());
  for (size_t i = 0; i < P().marked.size(); ++i) {
    const int n = P().marked[i];
    EXPECT_EQ(Sounds(P().placing[i]), 1) << n;
    EXPECT_EQ(Unmarked(n), 1) << n;
    EXPECT_FALSE(Has(Part(n)));
    EXPECT_FALSE(Has(Place(n)));
    EXPECT_TRUE(In(Obj(n))) << n;
    EXPECT_DOUBLE_EQ(O(Obj(n)).alpha, 1);
    EXPECT_DOUBLE_EQ(O(Part(n) + "_part_2").alpha, 1);
    EXPECT_DOUBLE_EQ(O(Part(n) + "_part_1").alpha, P().fade_before ? 0 : 1);
  }

  for (int n = 1; n <= 12; ++n) Find(n);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(track()["common"]["currentroom"], P().exit_room);
  RecordAdds();
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  if (P().win_anim > 0) {
    // The own win animation holds input until its end; then the dialog, and the skull fades out.
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
    Advance(P().win_anim + 0.01);
    EXPECT_TRUE(engine.scene.At("int_dialog_ho").visible);
    Advance(0.61);
    EXPECT_DOUBLE_EQ(O("spr_powersremoval3_blindskull3").alpha, 0);
  }
  EXPECT_TRUE(engine.scene.At("int_dialog_ho").visible);
  EXPECT_TRUE(added.empty());
  Advance(0.61);
  PressWonDialog();
  EXPECT_EQ(added, std::vector<std::string>{P().reward});
  EXPECT_EQ(game.room.GetCurrent(), P().exit_room);
  EXPECT_FALSE(Has("obj_" + P().scene + "_panel"));
  EXPECT_FALSE(Locked());
}

TEST_P(MarkedLists, ASaveMidwayKeepsPlacedPartsFindsAndMarks) {
  Play();
  Goto(Module());
  const int placed = P().marked[0];
  SetIn(placed);
  std::vector<int> found;
  for (int n = 1; n <= 12 && found.size() < 5; ++n)
    if (!Marked(n)) {
      Find(n);
      found.push_back(n);
    }
  Goto(P().exit_room);
  Reload();
  Goto(Module());
  // The placed part's object is back, clickable, its part and place gone; the other parts still wait.
  EXPECT_TRUE(In(Obj(placed)));
  EXPECT_DOUBLE_EQ(O(Obj(placed)).alpha, 1);
  EXPECT_FALSE(Has(Part(placed)));
  EXPECT_FALSE(Has(Place(placed)));
  for (size_t i = 1; i < P().marked.size(); ++i) EXPECT_TRUE(Has(Part(P().marked[i])));
  for (int n : found) EXPECT_FALSE(Has(Obj(n))) << n;
  // The task rows: the placed one plain, the others still marked; the found ones no longer counted.
  for (int n = 1; n <= 12; ++n) {
    const Json& row = panel.tasks[n - 1];
    EXPECT_EQ(row["marked"], Marked(n) && n != placed ? 1 : 0) << n;
    const bool was_found = std::find(found.begin(), found.end(), n) != found.end();
    EXPECT_EQ(row["count"], was_found ? 0 : 1) << n;
  }
  // Seven left: the win comes after those seven.
  for (size_t i = 1; i < P().marked.size(); ++i) SetIn(P().marked[i]);
  for (int n = 1; n <= 12; ++n)
    if (std::find(found.begin(), found.end(), n) == found.end()) {
      EXPECT_EQ(entry()["done"], 0) << n;
      Find(n);
    }
  EXPECT_EQ(entry()["done"], 1);
}

INSTANTIATE_TEST_SUITE_P(Chapter3, MarkedLists, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return info.param.scene; });

}  // namespace
}  // namespace curio::test
