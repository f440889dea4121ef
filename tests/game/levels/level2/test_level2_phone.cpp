// The disassembled phone's dial pad: the eight presses of the taxi number with their flashes, the hint on the
// next button, and the taxi call that closes the phone, plays its video and takes the player to the lady's house.
#include "tests/game/levels/level2/chapter2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kLevel2PhoneVideo = "vid_level2_inv_taxicall2";
constexpr const char* kMusic = "assets/audio/level2/mus/aud_level2_inv_disassembledphone2_taxicall2_mus";
constexpr const char* kVoice = "assets/audio/level2/voc/aud_level2_inv_taxicall2_voc";

class DialPadTest : public Chapter2Test {
 protected:
  game::Callback skip_video;

  void SetUp() override {
    Chapter2Test::SetUp();
    Enter();
    game.int_.InventoryItemAdd("inv_disassembledphone2", "", "", nullptr);
  }
  void StandIns() override {
    Chapter2Test::StandIns();
    game.interface.DialogVideoShow = [this](const std::string&, int, game::Callback skip, double) {
      skip_video = std::move(skip);
    };
  }
  // A press on button i, with its flash run to the end.
  void Press(int i) {
    Tap("obj_deploy_inv_disassembledphone2_mmg_number_" + std::to_string(i));
    engine.Advance(0.3);
  }
  std::string HintTarget() { return rules().hint["win_disassembledphone2_interactive"]["clk_obj"]; }
  double Red(const std::string& o) { return engine.scene.At(o).r; }
};

TEST_F(DialPadTest, TheNumberIsDialledInOrderAndAWrongPressLosesNothing) {
  struct Case {
    const char* name;
    std::vector<int> presses;
    int dialled;
    int next;  // the hint's button; -1 once the number is complete
  };
  const Case cases[] = {
      {"a wrong first press", {7}, 0, 2},
      {"2 twice: the second wants 1", {2, 2}, 1, 1},
      {"6 is right twice in a row", {2, 1, 2, 5, 4, 6}, 6, 6},
      {"wrong presses between", {2, 0, 1, 2, 11, 5, 4, 6, 3, 6}, 7, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();  // a fresh pad
    for (int i : c.presses) Press(i);
    EXPECT_EQ(inv().pad().Dialled(), c.dialled);
    EXPECT_EQ(HintTarget(), "obj_deploy_inv_disassembledphone2_mmg_number_" + std::to_string(c.next));
    EXPECT_FALSE(ui.locked);
    EXPECT_FALSE(Done("win_disassembledphone2_interactive"));
  }
}

TEST_F(DialPadTest, EachPressFlashesUnderTheLockAndARightOneShowsItsDigit) {
  Tap("obj_deploy_inv_disassembledphone2_mmg_number_2");
  EXPECT_TRUE(ui.locked);
  EXPECT_EQ(Alpha("spr_deploy_inv_disassembledphone2_mmg_number_2_touched"), 1);
  EXPECT_EQ(Alpha("spr_deploy_inv_disassembledphone2_mmg_display_number1"), 1);
  EXPECT_EQ(engine.audio.CountRequests("play", "assets/audio/level2/sfx/aud_inv_disassembledphone2_2"), 1);
  engine.Advance(0.3);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(Alpha("spr_deploy_inv_disassembledphone2_mmg_number_2_touched"), 0);
  Tap("obj_deploy_inv_disassembledphone2_mmg_number_9");
  EXPECT_TRUE(ui.locked);
  EXPECT_EQ(Alpha("spr_deploy_inv_disassembledphone2_mmg_number_9_wrong"), 1);
  EXPECT_EQ(Alpha("spr_deploy_inv_disassembledphone2_mmg_display_number2"), 0);
  EXPECT_EQ(engine.audio.CountRequests("play", "assets/audio/level2/sfx/aud_inv_disassembledphone2_3"), 1);
  engine.Advance(0.3);
  EXPECT_FALSE(ui.locked);
}

// The win closes the phone and plays the call; the call darkens the room behind it and that room has its colour
// back once the player has been taken to the lady's house.
TEST_F(DialPadTest, TheLastPressCallsTheTaxiToTheLadysHouseAndTheDarkenedRoomIsGivenBackItsColour) {
  OpenCloseup("disassembledphone2");
  for (int i : {2, 1, 2, 5, 4, 6, 6, 10}) Press(i);
  EXPECT_TRUE(Done("win_disassembledphone2_interactive"));
  EXPECT_TRUE(open.empty());
  EXPECT_TRUE(engine.video.Playing(kLevel2PhoneVideo));
  EXPECT_EQ(engine.audio.CountRequests("play", kMusic), 1);
  EXPECT_EQ(engine.audio.CountRequests("play", kVoice), 1);
  engine.Advance(0.5);
  EXPECT_DOUBLE_EQ(Red("rm_anotherportal2"), 0.0);
  // A press after the win changes nothing.
  Press(2);
  EXPECT_EQ(inv().pad().Dialled(), 8);

  for (int i = 0; i < 20 && engine.video.Playing(kLevel2PhoneVideo); ++i) engine.Advance(0.5);
  EXPECT_TRUE(Done("see_level2_inv_taxicall2"));
  EXPECT_FALSE(Holds("inv_disassembledphone2"));
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_ladyashouse2");
  EXPECT_DOUBLE_EQ(Red("rm_anotherportal2"), 1.0);
  EXPECT_DOUBLE_EQ(engine.scene.At("rm_anotherportal2").b, 1.0);
}

TEST_F(DialPadTest, ASkippedCallStopsItsSoundsAndEndsAsItsNaturalEndDoes) {
  engine.modules.CallNamed("level2_inv.see_level2_inv_taxicall2");
  engine.Advance(1.6);
  ASSERT_TRUE(skip_video);
  skip_video();
  EXPECT_EQ(engine.audio.CountRequests("stop", kMusic), 1);
  EXPECT_EQ(engine.audio.CountRequests("stop", kVoice), 1);
  EXPECT_TRUE(Done("see_level2_inv_taxicall2"));
  EXPECT_FALSE(Holds("inv_disassembledphone2"));
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_ladyashouse2");
  EXPECT_DOUBLE_EQ(Red("rm_anotherportal2"), 1.0);
}

// A reload starts the pad afresh: nothing dialled, the hint on the first button.
TEST_F(DialPadTest, AReloadStartsThePadAgainWithTheHintOnTheFirstButton) {
  Press(2);
  Press(1);
  EXPECT_EQ(HintTarget(), "obj_deploy_inv_disassembledphone2_mmg_number_2");
  Reload();
  EXPECT_EQ(inv().pad().Dialled(), 0);
  EXPECT_EQ(HintTarget(), "obj_deploy_inv_disassembledphone2_mmg_number_2");
}

}  // namespace
}  // namespace curio::test
