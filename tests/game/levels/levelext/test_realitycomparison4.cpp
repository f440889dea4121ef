// The reality comparison: six differences, then seven, then the photo; marks fade in, the panel counts down at
// each mark's end, pages turn between the stages, a saved game comes back in its stage with its marks, a stage
// emptied but not turned moves on at the next entry, and the photo wins the photo with the address.
#include <string>
#include <vector>

#include "game/levels/levelext/ho_realitycomparison4/ho_realitycomparison4.hpp"
#include "game/widgets/panel_items.hpp"
#include "scenesext_fixture.hpp"

namespace curio::test {
namespace {

class Realitycomparison4 : public LevelextScenes {
 protected:
  static constexpr double kRealityMark = 1.05;  // a mark's fade
  static constexpr double kRealityTurn = 1.7;   // the wait, the page and the text's fades
  void SetUp() override {
    LevelextScenes::SetUp();
    rooms.push_back("rm_anothersource4");
    With("ho_realitycomparison4", {"opn_realitycomparison4", "win_realitycomparison4"});
  }
  static std::string Obj(const std::string& d) { return "spr_realitycomparison4_" + d; }
  static std::string D(int stage, int n) { return "obj" + std::to_string(stage) + "_" + std::to_string(n); }
  Json& entry() { return track()["win_realitycomparison4"]; }
  engine::Object& Text() { return O("txt_realitycomparison4_task"); }
  std::vector<std::string> Tappable() {
    std::vector<std::string> out;
    for (int s = 1; s <= 2; ++s)
      for (int n = 1; n <= (s == 1 ? 6 : 7); ++n)
        if (In(Obj(D(s, n)))) out.push_back(D(s, n));
    if (In(Obj("photo"))) out.push_back("photo");
    return out;
  }
  void Find(const std::string& d) { EXPECT_EQ(Tap(Obj(d)), Obj(d)) << d; }
};

TEST_F(Realitycomparison4, DifferencesCountDownAtTheirMarksAndThePagesTurnToThePhoto) {
  Play();
  RecordAdds();
  Goto("ho_realitycomparison4");
  EXPECT_EQ(Text().more->params[1], "6");
  EXPECT_EQ(Tappable().size(), 6u);
  EXPECT_EQ(entry()["count"], Json::array({6, 7, 1}));
  // Two in quick succession: both count at once, the panel at each mark's end.
  Find(D(1, 1));
  Find(D(1, 2));
  EXPECT_EQ(entry()["count"][0], 4);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Text().more->params[1], "6");
  Advance(kRealityMark);
  EXPECT_EQ(Text().more->params[1], "4");
  EXPECT_EQ(O(Obj(D(1, 1)) + "_found").alpha, 1);
  for (int n = 3; n <= 6; ++n) Find(D(1, n));
  Advance(kRealityMark);
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Tappable().empty());
  Advance(kRealityTurn);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Text().more->params[1], "7");
  EXPECT_EQ(Tappable().size(), 7u);
  for (int n = 1; n <= 7; ++n) Find(D(2, n));
  Advance(kRealityMark);
  EXPECT_EQ(engine.scene.ParentName("obj_realitycomparison4_book"), "anm_realitycomparison4_pages_change_win");
  Advance(kRealityTurn);
  EXPECT_FALSE(Has("anm_realitycomparison4_pages_change2"));
  EXPECT_EQ(Text().text_key, "tsk_realitycomparison4_task2");
  EXPECT_EQ(Tappable(), (std::vector<std::string>{"photo"}));
  Find("photo");
  EXPECT_EQ(entry()["done"], 1);
  Advance(kRealityMark);
  WinAndReturn();
  EXPECT_EQ(added, (std::vector<std::string>{"inv_photowithaddress4"}));
  EXPECT_EQ(game.room.GetCurrent(), "rm_anothersource4");
  EXPECT_FALSE(Locked());
}

TEST_F(Realitycomparison4, ASavedGameInStageTwoShowsItsPageMarksAndCount) {
  Play();
  Goto("ho_realitycomparison4");
  for (int n = 1; n <= 6; ++n) Find(D(1, n));
  Advance(kRealityMark + kRealityTurn);
  for (int n = 1; n <= 3; ++n) Find(D(2, n));
  Advance(kRealityMark);
  Goto("rm_anothersource4");
  Reload();
  Goto("ho_realitycomparison4");
  EXPECT_EQ(Text().more->params[1], "4");
  EXPECT_EQ(O("anm_realitycomparison4_pages_change2").alpha, 1);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(O(Obj(D(1, n)) + "_found").alpha, 1) << n;
  EXPECT_EQ(O(Obj(D(2, 3)) + "_found").alpha, 1);
  EXPECT_EQ(Tappable(), (std::vector<std::string>{"obj2_4", "obj2_5", "obj2_6", "obj2_7"}));
  game::panel_items::HintChoice choice;
  for (const Json& row : panel.tasks) game::panel_items::Offer(engine, row["hint"], choice);
  EXPECT_EQ(choice.candidates.size(), 4u);
}

TEST_F(Realitycomparison4, AStageEmptiedWhileItsLastMarkFadedMovesOnAtTheNextEntry) {
  Play();
  Goto("ho_realitycomparison4");
  for (int n = 1; n <= 6; ++n) Find(D(1, n));
  // Saved before the last mark's fade ended: the level load enters the scene again.
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(entry()["count"][0], 0);
  Reload();
  EXPECT_EQ(game.room.GetCurrent(), "ho_realitycomparison4");
  EXPECT_EQ(entry()["stage"], 2);
  Advance(kRealityTurn);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Tappable().size(), 7u);
  EXPECT_EQ(Text().more->params[1], "7");
}

TEST_F(Realitycomparison4, ReplayRebuildsThroughTheReplayRoom) {
  rooms.push_back("rm_replayroom");
  Play();
  game.prg.current = "rpl";
  global()["currentprogress"] = "rpl";
  global()["progress"]["rpl"] = track();
  Goto("ho_realitycomparison4");
  EXPECT_EQ(replay_asked, (std::vector<std::string>{"ho_realitycomparison4"}));
}

}  // namespace
}  // namespace curio::test
