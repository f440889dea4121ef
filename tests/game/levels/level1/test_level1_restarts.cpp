// Chapter 1 across restarts: what a game closed at a given moment finds again when it is continued.
#include "tests/game/levels/level1/rooms_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class Level1Restarts : public Level1Rooms {};

// The research place closed during the ring turn that solves stage 1: the turn is kept and the puzzle goes on
// in stage 2.
TEST_F(Level1Restarts, AQuitDuringTheTurnThatSolvesTheRingsKeepsIt) {
  DoneBefore("win_researchplace1");
  track()["win_researchplace1"] = Json{{"done", 0},
                                       {"start", 1},
                                       {"stage", 1},
                                       {"rounds", {1, 1, 8, 1}},
                                       {"items", {false, false, false, false, false}}};
  EnterRoom("rm_policestation1");
  Zone("zz_researchplace1");
  engine.scene.Fire("spr_researchplace1_round_3", engine::Trigger::Down);
  Advance(0.2);
  Reload();
  EXPECT_EQ(track()["win_researchplace1"]["rounds"], (Json{1, 1, 1, 1}));
  Zone("zz_researchplace1");
  EXPECT_EQ(engine.scene.At("obj_researchplace1_mmg_stage_2").alpha, 1);
  EXPECT_TRUE(engine.scene.At("obj_researchplace1_mmg_stage_2").input);
}

// The game closed with the research place open keeps the skip button's recharge and the stopwatch as they stand.
TEST_F(Level1Restarts, AQuitWithThePuzzleOpenKeepsItsRechargeAndStopwatch) {
  DoneBefore("win_researchplace1");
  track()["win_researchplace1"] = Json{{"done", 0},
                                       {"start", 1},
                                       {"stage", 1},
                                       {"skiptimer", 1},
                                       {"rounds", {4, 2, 5, 1}},
                                       {"items", {false, false, false, false, false}}};
  EnterRoom("rm_policestation1");
  Zone("zz_researchplace1");
  Advance(5);
  ui.skip_time = 0.4;
  game.common.LeaveGameSave();
  EXPECT_DOUBLE_EQ(track()["win_researchplace1"]["skiptimer"].get<double>(), 0.4);
  EXPECT_GE(track()["win_researchplace1"].value("time_passing", 0.0), 5.0);
}

}  // namespace
}  // namespace curio::test
