// Chapter 2's mini-games played by moves: the safe's plugs, each saved after every move, brought back by a saved
// game, reset and skipped.
#include <string>

#include "game/levels/level2/mg_codecracking2/mg_codecracking2.hpp"
#include "scenes2_fixture.hpp"

namespace curio::test {
namespace {

std::string N(int n) { return std::to_string(n); }

class Codecracking : public Level2Scenes {
 protected:
  void SetUp() override {
    Level2Scenes::SetUp();
    With("mg_codecracking2", {"opn_codecracking2", "win_codecracking2", "get_ritualcandle2_4", "get_amuletshiled2"});
  }
  Json& entry() { return track()["win_codecracking2"]; }
  game::MgCodecracking2& mg() { return *engine.modules.Get<game::MgCodecracking2>("mg_codecracking2"); }
  std::string Left(int i) { return "obj_codecracking2_plug_start_" + N(i); }
  std::string Right(int i) { return "obj_codecracking2_plug_end_" + N(i); }
  void Pair(int left, int right) {
    Tap(Left(left));
    Tap(Right(right));
  }
  static Json Zeros() { return Json::array({0, 0, 0, 0, 0, 0, 0}); }
};

TEST_F(Codecracking, PlugsMatchedByTapsWinAndTheRewardsLeadBack) {
  Play();
  Goto("mg_codecracking2");
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["left_plugs_states"], Zeros());
  EXPECT_EQ(panel.info_shows, 1);

  // A wrong pair: both plugs lit for a second with input locked, then dark, nothing saved.
  Pair(6, 3);
  EXPECT_TRUE(Locked());
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_6").alpha, 1);
  EXPECT_NE(Tap(Left(1)), Left(1));
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_6").alpha, 0);
  EXPECT_DOUBLE_EQ(O("anm_codecracking2_plug_end_3").alpha, 0);
  EXPECT_EQ(entry()["left_plugs_states"], Zeros());

  // Another plug of a side moves the selection; the right plug first works as well.
  Tap(Left(2));
  Tap(Left(1));
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_2").alpha, 0);
  Tap(Right(7));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["left_plugs_states"], Json::array({1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(entry()["right_active_plug"], Json::array({0, 0, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(O(Left(1)).input);
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_middle_1").alpha, 1);
  EXPECT_DOUBLE_EQ(O("anm_codecracking2_lamp_end_7").alpha, 1);
  Tap(Right(5));
  Tap(Left(2));
  Pair(3, 2);
  Pair(4, 6);

  // A save in the middle brings the connected pairs back, without a selection.
  Tap(Left(5));
  Goto("rm_storeroom2");
  Reload();
  Goto("mg_codecracking2");
  for (int l : {1, 2, 3, 4}) EXPECT_TRUE(mg().board().Connected(l)) << l;
  EXPECT_EQ(mg().board().Selected(game::CodecrackingBoard::Side::kLeft), 0);
  EXPECT_FALSE(O(Left(3)).input);
  EXPECT_TRUE(O(Left(5)).input);
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_5").alpha, 0);

  // The sixth pair wins at once: not written, the door opens, the rewards wait.
  Pair(5, 4);
  EXPECT_EQ(entry()["left_plugs_states"], Json::array({1, 1, 1, 1, 1, 0, 0}));
  Pair(7, 1);
  EXPECT_EQ(entry()["left_plugs_states"], Json::array({1, 1, 1, 1, 1, 0, 0}));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  Advance(1.01);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Has("obj_codecracking2_door"));
  EXPECT_EQ(game.room.GetCurrent(), "mg_codecracking2");
  EXPECT_TRUE(O("gfx_codecracking2_amuletshiled2").active);

  Tap("spr_codecracking2_amuletshiled2");
  EXPECT_EQ(track()["get_amuletshiled2"]["done"], 1);
  EXPECT_FALSE(Has("spr_codecracking2_amuletshiled2_shadow"));
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "mg_codecracking2");
  Tap("spr_codecracking2_ritualcandle2_4");
  EXPECT_EQ(track()["get_ritualcandle2_4"]["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_storeroom2");
}

TEST_F(Codecracking, ResetClearsASelectionAndSkipOpensTheDoor) {
  Play();
  Goto("mg_codecracking2");
  Pair(1, 7);
  Tap(Left(2));
  mg().Reset();
  EXPECT_EQ(entry()["left_plugs_states"], Zeros());
  EXPECT_EQ(entry()["right_active_plug"], Zeros());
  for (int i = 1; i <= 7; ++i) {
    EXPECT_TRUE(O(Left(i)).input) << i;
    EXPECT_TRUE(O(Right(i)).input) << i;
    EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_" + N(i)).alpha, 0) << i;
  }
  Pair(2, 5);
  EXPECT_TRUE(mg().board().Connected(2));

  mg().Skip();
  EXPECT_TRUE(Locked());
  Advance(1.01);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["left_plugs_states"], Json::array({0, 1, 0, 0, 0, 0, 0}));  // the plugs keep their state
  EXPECT_EQ(game.room.GetCurrent(), "mg_codecracking2");
}

}  // namespace
}  // namespace curio::test
