// The core restoration played: crystals that break on the disc, catches that fill the slots and pass the
// stage, wrong catches that cost lives and restart the stage, the disc turned by a drag, a save midway, reset,
// skip and a damaged save.
#include "game/levels/level3/mg_corerestoration3/mg_corerestoration3.hpp"
#include "tests/game/levels/level3/games3_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

using game::CoreBoard;
using game::MgCorerestoration3;

class Corerestoration3 : public Level3Games {
 protected:
  void SetUp() override {
    Level3Games::SetUp();
    With("mg_corerestoration3", {"opn_corerestoration3", "win_corerestoration3"});
  }
  Json& entry() { return Level3Games::entry("corerestoration3"); }
  MgCorerestoration3& mg() { return *engine.modules.Get<MgCorerestoration3>(MgCorerestoration3::kName); }
  void Enter() {
    Play();
    Goto("mg_corerestoration3");
  }
  // Waits for a crystal of a colour that the test wants (any colour but those when `wrong`), then lays it on
  // the catch area for the next catch test. Answers whether one came.
  bool Catch(std::function<bool(int)> wanted) {
    for (int step = 0; step < 4000; ++step) {
      for (int i = 1; i <= CoreBoard::kPoints; ++i) {
        const int colour = mg().Flying(i);
        if (colour == 0 || !wanted(colour)) continue;
        engine.anim.StopAll(MgCorerestoration3::Crystal(i));
        const engine::Point at = engine.scene.PositionIn("obj_corerestoration3_center");
        O(MgCorerestoration3::Crystal(i)).x = at.x;
        O(MgCorerestoration3::Crystal(i)).y = at.y;
        Advance(0.02);
        return true;
      }
      Advance(0.05);
    }
    return false;
  }
  bool CatchColour(int colour) {
    return Catch([colour](int c) { return c == colour; });
  }
  bool CatchWrong(int stage) {
    return Catch([stage](int c) {
      for (int n : CoreBoard::Needed(stage))
        if (n == c) return false;
      return true;
    });
  }
  double Bar() { return O("spr_corerestoration3_health").more->crop->w; }
};

TEST_F(Corerestoration3, CatchesFillTheSlotsPassTheStageAndTheLastOneWinsBackInTheSourceCore) {
  Enter();
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(entry()["health"], 3);
  // Crystals fly in and break on the disc: no life is lost.
  Advance(15);
  EXPECT_GT(Sounds("assets/audio/level3/sfx/aud_mg_corerestoration3_2"), 0);
  EXPECT_EQ(mg().board().health(), 3);

  ASSERT_TRUE(CatchColour(1));
  EXPECT_TRUE(Locked());
  Advance(0.31);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_corerestoration3_crystal_1_1").alpha, 1);
  EXPECT_EQ(entry()["value"], Json::parse("[[true,false],[false,false,false,false]]"));
  ASSERT_TRUE(CatchColour(2));
  // The stage's last slot is not written: the stage is.
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_EQ(entry()["value"], Json::parse("[[true,false],[false,false,false,false]]"));
  Advance(0.31);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_corerestoration3_stage_2").alpha, 1);
  EXPECT_EQ(O("obj_corerestoration3_stage_1").alpha, 0);

  for (int colour : {1, 3, 4}) ASSERT_TRUE(CatchColour(colour)) << colour;
  EXPECT_EQ(entry()["value"][1], Json::parse("[true,true,true,false]"));
  ASSERT_TRUE(CatchColour(5));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  Advance(1.01);
  EXPECT_EQ(entry()["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_sourcecore3");
  EXPECT_FALSE(Locked());
}

TEST_F(Corerestoration3, ThreeWrongCatchesRestartTheStageWhenTheBarHasRun) {
  Enter();
  ASSERT_TRUE(CatchColour(1));
  ASSERT_TRUE(CatchColour(2));
  Advance(0.31);
  ASSERT_TRUE(CatchColour(1));
  Advance(0.31);
  ASSERT_TRUE(CatchWrong(2));
  Advance(0.51);
  EXPECT_EQ(entry()["health"], 2);
  EXPECT_NEAR(Bar(), CoreBoard::BarWidth(2), 1e-6);
  ASSERT_TRUE(CatchWrong(2));
  Advance(0.51);
  EXPECT_EQ(entry()["health"], 1);
  ASSERT_TRUE(CatchWrong(2));
  EXPECT_EQ(mg().board().health(), 0);
  EXPECT_EQ(entry()["health"], 1);  // saved only when the bar has run
  Advance(0.51);
  EXPECT_EQ(mg().board().stage(), 2);
  EXPECT_EQ(mg().board().health(), 3);
  EXPECT_EQ(entry()["health"], 3);
  EXPECT_EQ(entry()["value"], Json::parse("[[true,false],[false,false,false,false]]"));
  EXPECT_EQ(O("spr_corerestoration3_crystal_2_1").alpha, 0);
  EXPECT_NEAR(Bar(), 399, 1e-6);
  EXPECT_FALSE(Locked());
}

TEST_F(Corerestoration3, TheDiscFollowsADragAndASaveMidwayBringsBackStageLivesAngleAndSlots) {
  Enter();
  ASSERT_TRUE(CatchColour(1));
  ASSERT_TRUE(CatchColour(2));
  Advance(0.31);
  ASSERT_TRUE(CatchColour(4));
  Advance(0.31);
  ASSERT_TRUE(CatchWrong(2));
  Advance(0.51);
  // A drag from the disc's centre to its lower right turns it by that bearing.
  engine.input.DragDrop("obj_corerestoration3_center_drag", 490 + 86, 320 + 52);
  const double turned = std::atan2(86.0, 52.0);
  EXPECT_NEAR(entry()["ang"].get<double>(), turned, 1e-9);
  EXPECT_NEAR(O("spr_corerestoration3_center").angle, turned, 1e-9);
  EXPECT_EQ(O("obj_corerestoration3_center_drag").x, 490);

  Goto("rm_sourcecore3");
  Reload();
  Goto("mg_corerestoration3");
  EXPECT_EQ(mg().board().stage(), 2);
  EXPECT_EQ(mg().board().health(), 2);
  EXPECT_NEAR(mg().board().angle(), turned, 1e-9);
  EXPECT_TRUE(mg().board().IsCaught(2, 3));
  EXPECT_EQ(O("spr_corerestoration3_crystal_2_3").alpha, 1);
  EXPECT_NEAR(Bar(), CoreBoard::BarWidth(2), 1e-6);
  // The crystals start again after the reload.
  bool any = false;
  for (int step = 0; step < 60 && !any; ++step) {
    Advance(0.2);
    for (int i = 1; i <= CoreBoard::kPoints; ++i) any = any || mg().Flying(i) != 0;
  }
  EXPECT_TRUE(any);
  // A finger that takes the disc below its centre and sweeps round to its right (counter-clockwise on screen)
  // keeps the disc's point under it, and the catch area on the disc turns along.
  const engine::Point press{490, 420}, release{590, 320};
  for (const char* turned_part : {"spr_corerestoration3_center", "obj_corerestoration3_center"}) {
    const double before = mg().board().angle();
    ExpectFollowsFinger(engine, turned_part, press, release,
                        [&] { engine.input.DragHeld("obj_corerestoration3_center_drag", press, release); });
    EXPECT_NEAR(mg().board().angle() - before, std::acos(-1.0) / 2, 1e-9);
    // Back where it was for the next part.
    engine.input.DragHeld("obj_corerestoration3_center_drag", release, press);
  }
}

TEST_F(Corerestoration3, ResetKeepsTheStageAndSkipWinsASecondLater) {
  Enter();
  ASSERT_TRUE(CatchColour(1));
  ASSERT_TRUE(CatchColour(2));
  Advance(0.31);
  ASSERT_TRUE(CatchColour(3));
  Advance(0.31);
  engine.input.DragDrop("obj_corerestoration3_center_drag", 400, 320);
  mg().Reset();
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_EQ(entry()["ang"], 0);
  EXPECT_EQ(entry()["value"], Json::parse("[[false,false],[false,false,false,false]]"));
  EXPECT_EQ(O("spr_corerestoration3_center").angle, 0);
  EXPECT_EQ(O("spr_corerestoration3_crystal_2_2").alpha, 0);
  Advance(1.01);
  EXPECT_FALSE(Locked());

  mg().Skip();
  Advance(0.9);
  EXPECT_EQ(entry()["done"], 0);
  Advance(0.2);
  EXPECT_EQ(entry()["done"], 1);
  // The won game's crystals draw no more: no timer of theirs runs on in the rooms that follow.
  Advance(20);
  for (int i = 1; i <= 6; ++i)
    EXPECT_FALSE(engine.timers.Playing("tmr_corerestoration3_item_" + std::to_string(i))) << i;
}

// A huge saved angle is still an angle: the next drag ends and leaves the disc within a turn.
TEST_F(Corerestoration3, AHugeSavedAngleWrapsAtTheNextDrag) {
  Enter();
  Goto("rm_sourcecore3");
  entry()["ang"] = 1e300;
  Reload();
  Goto("mg_corerestoration3");
  engine.input.DragDrop("obj_corerestoration3_center_drag", 490 + 86, 320 + 52);
  const double saved = entry()["ang"].get<double>();
  EXPECT_GT(saved, -0.28);
  EXPECT_LT(saved, 6.28);
}

TEST_F(Corerestoration3, ADamagedSaveStartsTheGameAfreshAndSaysSo) {
  Enter();
  Goto("rm_sourcecore3");
  entry()["stage"] = 7;
  entry()["ang"] = 1e300;
  Reload();
  Goto("mg_corerestoration3");
  EXPECT_TRUE(LogHas("Mini-game mg_corerestoration3: saved game is damaged, it starts afresh"));
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(entry()["ang"], 0);
  EXPECT_EQ(mg().board().stage(), 1);
}

}  // namespace
}  // namespace curio::test
