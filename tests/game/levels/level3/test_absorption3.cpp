// The final fight played: throws caught by the catcher under the pointer and missed, the passage after four
// points, a throw pending or in flight when stage 1 is skipped or left, stage 2's tiles clicked to the win
// with a save midway, reset and skip.
#include "game/levels/level3/mg_absorption3/mg_absorption3.hpp"
#include "tests/game/levels/level3/games3_fixture.hpp"

namespace curio::test {
namespace {

using game::AbsorptionBoard;
using game::MgAbsorption3;

constexpr const char* kFlight = "anm_absorption3_stage_1_item";
constexpr const char* kPassageSound = "assets/audio/level3/sfx/aud_mg_absorption3_5";

class Absorption3 : public Level3Games {
 protected:
  void SetUp() override {
    Level3Games::SetUp();
    With("mg_absorption3", {"opn_absorption3", "win_absorption3"});
  }
  Json& entry() { return Level3Games::entry("absorption3"); }
  MgAbsorption3& mg() { return *engine.modules.Get<MgAbsorption3>(MgAbsorption3::kName); }
  void Enter() {
    Play();
    Goto("mg_absorption3");
  }
  // Waits for the next ball; answers its spot (0 when none came).
  int NextBall() {
    for (int step = 0; step < 700; ++step) {
      if (engine.anim.FramesPlaying(kFlight)) {
        const std::string seq = O(kFlight).more->sequence;
        return seq == "use_ball" ? 1 : seq == "use_ball_2" ? 2 : 3;
      }
      Advance(0.01);
    }
    return 0;
  }
  // The pointer over the ball's spot (or away from every spot) until the throw is over.
  void Ball(bool catch_it) {
    const int spot = NextBall();
    ASSERT_NE(spot, 0);
    const double spots[3][2] = {{80, 530}, {400, 530}, {930, 450}};
    if (catch_it)
      engine.input.Move(spots[spot - 1][0], spots[spot - 1][1]);
    else
      engine.input.Move(650, 250);
    for (int step = 0; step < 500 && mg().ThrowOn(); ++step) {
      if (!engine.anim.FramesPlaying(kFlight) && mg().board().stage() == 2) break;
      Advance(0.01);
      if (!engine.anim.FramesPlaying(kFlight) && !engine.anim.FramesPlaying("anm_absorption3_stage_1_ladya_defeat"))
        break;
    }
    Advance(0.05);
  }
  void Click(int tile) {
    engine.scene.Fire(MgAbsorption3::Tile(tile), engine::Trigger::Down);
    Advance(0.31);
  }
  // Every tile that is out of place turned into place, `limit` clicks at most.
  int Solve(int limit) {
    int clicks = 0;
    for (int t = 1; t <= AbsorptionBoard::kTiles && clicks < limit; ++t)
      while (!mg().board().InPlace(t, 0) && clicks < limit && !Won()) {
        Click(t);
        ++clicks;
      }
    return clicks;
  }
  bool Won() { return entry()["done"] == 1; }
};

TEST_F(Absorption3, CatchesAndMissesBuildThePowerAndFourPointsPassIntoStageTwo) {
  Enter();
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(entry()["power"], 0);
  EXPECT_FALSE(O("grm_absorption3_souvenirstore3").input);
  // With the pointer high up the catcher stands at y 160.
  engine.input.Move(300, 100);
  Advance(0.05);
  EXPECT_EQ(O("obj_absorption3_stage_1_target").y, 160);

  Ball(false);
  EXPECT_EQ(mg().board().power(), 0);
  std::vector<int> seen;
  for (bool c : {true, true, false, true, true}) {
    Ball(c);
    seen.push_back(mg().board().power());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 3}));
  EXPECT_EQ(entry()["power"], 3);
  EXPECT_EQ(O("spr_absorption3_stage_1_power_item_3").alpha, 1);
  EXPECT_EQ(O("spr_absorption3_stage_1_power_item_4").alpha, 0);
  Ball(true);
  EXPECT_EQ(mg().board().power(), 4);
  EXPECT_EQ(entry()["power"], 3);  // the fourth point is never written
  EXPECT_TRUE(Locked());
  Advance(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_EQ(mg().Info(), "2");
  EXPECT_TRUE(O("obj_absorption3_stage_2").input);
  EXPECT_FALSE(O("obj_absorption3_stage_1").input);
  // No further throw comes.
  Advance(8);
  EXPECT_FALSE(mg().ThrowOn());
  EXPECT_EQ(Sounds(kPassageSound), 1);
}

// A ball waiting for its delay or already flying when stage 1 is skipped never lands: no power change, no
// second passage, no throw in stage 2.
class Absorption3Skip : public Absorption3, public ::testing::WithParamInterface<bool> {};

TEST_P(Absorption3Skip, EndsTheThrowThatIsWaitingOrFlying) {
  Enter();
  if (GetParam()) {
    ASSERT_NE(NextBall(), 0);
  }
  ASSERT_TRUE(mg().ThrowOn());
  mg().Skip();
  EXPECT_FALSE(mg().ThrowOn());
  Advance(12);
  EXPECT_EQ(mg().board().stage(), 2);
  EXPECT_EQ(mg().board().power(), 0);
  EXPECT_FALSE(mg().ThrowOn());
  EXPECT_FALSE(engine.anim.FramesPlaying(kFlight));
  EXPECT_EQ(Sounds(kPassageSound), 1);
  EXPECT_FALSE(Locked());
}
INSTANTIATE_TEST_SUITE_P(Throw, Absorption3Skip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Flying" : "Waiting"; });

TEST_F(Absorption3, TheTilesTurnedIntoPlaceWinAndASaveMidwayKeepsTheBoardAndItsLines) {
  Enter();
  mg().Skip();
  Advance(3);
  ASSERT_EQ(mg().board().stage(), 2);
  // Line 1's twelve tiles first: it lights with its sound.
  for (int t : AbsorptionBoard::Line(1))
    while (!mg().board().InPlace(t, 1)) Click(t);
  EXPECT_EQ(O("spr_absorption3_stage_2_line_1").alpha, 1);
  EXPECT_EQ(Sounds("assets/audio/level3/sfx/aud_mg_absorption3_7"), 1);
  EXPECT_NEAR(entry()["angs"][0].get<double>(), 0, 1e-9);

  Goto("rm_souvenirstore3");
  Reload();
  Goto("mg_absorption3");
  EXPECT_EQ(mg().board().stage(), 2);
  EXPECT_NEAR(O(MgAbsorption3::Tile(1)).angle, 0, 1e-9);
  EXPECT_NEAR(O(MgAbsorption3::Tile(2)).angle, -1.047, 1e-9);
  EXPECT_EQ(O("spr_absorption3_stage_2_line_1").alpha, 1);
  EXPECT_EQ(O("spr_absorption3_stage_2_line_2").alpha, 0);
  EXPECT_EQ(Sounds("assets/audio/level3/sfx/aud_mg_absorption3_7"), 1);  // the restore lights it silently

  Solve(200);
  EXPECT_TRUE(Won());
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_souvenirstore3");
}

TEST_F(Absorption3, ResetTurnsTheTilesBackAndSkipInStageTwoWinsTwoSecondsLater) {
  Enter();
  mg().Skip();
  Advance(3);
  Click(1);
  Click(2);
  mg().Reset();
  EXPECT_NEAR(entry()["angs"][0].get<double>(), -2.094, 1e-9);
  EXPECT_NEAR(O(MgAbsorption3::Tile(1)).angle, -2.094, 1e-9);

  mg().Skip();
  EXPECT_TRUE(Locked());
  Advance(0.51);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(O("spr_absorption3_stage_2_line_" + std::to_string(n)).alpha, 1);
  EXPECT_FALSE(Won());
  Advance(1.5);
  EXPECT_TRUE(Won());
  EXPECT_NEAR(entry()["angs"][0].get<double>(), -2.094, 1e-9);  // the skip changes no angle
}

}  // namespace
}  // namespace curio::test
