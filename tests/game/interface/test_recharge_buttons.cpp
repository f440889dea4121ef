// The hint and skip buttons: recharge times by game mode, the timer and looks, the game-mode command, clicks.
#include "game/levels/common/play_fixture.hpp"

namespace curio::test {
namespace {

TEST(RechargeTime, ByModeAndVariant) {
  struct Case {
    game::RechargeInputs in;
    double full, remaining;
  };
  // Sets the three inputs that most cases vary; the custom and free-to-play fields keep their
  // defaults unless set afterwards.
  auto in = [](int mode, std::optional<double> configured, double fraction) {
    game::RechargeInputs r;
    r.mode = mode;
    r.configured = configured;
    r.fraction = fraction;
    return r;
  };
  game::RechargeInputs custom = in(3, 60, 1);
  custom.custom_seconds = 20;
  game::RechargeInputs record = in(3, 60, 1);
  record.custom_record = 45;
  game::RechargeInputs f2p_half = in(1, 60, 0.5);
  f2p_half.free_to_play = true;
  game::RechargeInputs f2p_casual = in(0, 60, 1);
  f2p_casual.free_to_play = true;
  // Casual mode 0 halves 60 to 30, and a fraction of 0.5 leaves 15. Without a configured time 60
  // applies, while a configured 0 stays 0. Remaining time is cut to whole seconds: 0.33 of 60 is
  // 19.8 and gives 19. A fraction of 7 is held to the full time. In mode 3 a custom time or record
  // replaces the configured 60. Free to play gives 5 and 5 whatever the mode or fraction.
  const Case cases[] = {
      {in(1, 60, 1), 60, 60},         {in(2, 60, 1), 60, 60},     {in(0, 60, 1), 30, 30},
      {in(0, 60, 0.5), 30, 15},       {in(1, std::nullopt, 1), 60, 60},
      {in(1, 60, 0.33), 60, 19},      {in(1, 0, 1), 0, 0},        {in(1, 60, 0), 60, 0},
      {in(3, 40, 1), 40, 40},         {custom, 20, 20},           {record, 45, 45},
      {f2p_half, 5, 5},               {f2p_casual, 5, 5},         {in(1, 60, 7), 60, 60},
  };
  for (const Case& c : cases) {
    const auto t = game::ComputeRecharge(c.in);
    EXPECT_EQ(t.full, c.full) << "mode " << c.in.mode << " fraction " << c.in.fraction;
    EXPECT_EQ(t.remaining, c.remaining) << "mode " << c.in.mode << " fraction " << c.in.fraction;
  }
}

class RechargeButtons : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    engine.settings.config["hint_time_adv"] = 60;
    // The casual time is also 60, so the 30 seconds seen in mode 0 come from the halving and not
    // from a shorter setting.
    engine.settings.config["hint_time_casual"] = 60;
    engine.settings.config["skip_time_adv"] = 60;
  }
  void Play() {
    // The base starts the game first; the mode is written afterwards and must be in place before a
    // test calls Reload, which reads it.
    PlayTest::Play();
    global()["gamemode"] = 1;  // advanced unless a test says otherwise
  }
  // Stores the mode and also announces it. Writing the global alone, as some tests do, affects
  // only the next Reload and not a recharge already running.
  void Mode(int mode) {
    global()["gamemode"] = mode;
    engine.bus.Send(game::msg::Command_UpdateGameMode, Json{{"mode", mode}, {"realmode", mode}});
  }
  bool HardcoreLook(const std::string& b) { return engine.scene.At("spr_int_button_" + b + "_hardcore").visible; }
  // Returns the fields of matching messages in the order sent, back to the last ClearLog.
  std::vector<Json> Clicks(const char* message) {
    std::vector<Json> out;
    for (const auto& m : engine.bus.Log())
      if (m.message == message) out.push_back(m.fields);
    return out;
  }
};

TEST_F(RechargeButtons, ReadyAndRecharging) {
  Play();
  auto& b = hint_button();
  // A share of 0 leaves nothing to wait for, so the button is ready at once and no timer starts.
  b.Reload(0);
  EXPECT_FALSE(b.charging());
  EXPECT_FALSE(engine.timers.Playing(b.TimerName()));
  EXPECT_EQ(b.GetTime(), 0);

  b.Reload(1);
  EXPECT_TRUE(b.charging());
  EXPECT_EQ(b.GetTimeFull(), 60);
  EXPECT_TRUE(engine.scene.At("vid_int_button_hint_loader").visible);
  Advance(15);
  // GetTime gives the share still to run, not seconds: 45 of 60 is 0.75.
  EXPECT_NEAR(b.GetTime(), 0.75, 1e-9);
  EXPECT_EQ(engine.video.Frame("vid_int_button_hint_loader"), 360);
  // Together with the 15 seconds above this goes just past 60, so the result doesn't hang on the
  // exact end of the timer.
  Advance(45.01);
  EXPECT_FALSE(b.charging());
  EXPECT_FALSE(engine.scene.At("vid_int_button_hint_loader").visible);
  EXPECT_EQ(Sounds("audio/aud_hint_open"), 1);
}

TEST_F(RechargeButtons, CasualHalvesAndAModeChangeKeepsTheShareStillToRun) {
  Play();
  auto& b = hint_button();
  b.Reload(1);
  Advance(20);  // 40 s of 60 left
  Mode(0);
  EXPECT_EQ(b.GetTimeFull(), 30);
  // Two thirds of the time was left, 40 of 60, and two thirds of 30 is 20. Carrying over the
  // seconds would have left 40, more than the new full time.
  EXPECT_NEAR(b.GetTimeRemain(), 20, 1e-9);

  // Hardcore keeps what runs.
  Mode(2);
  // A fresh recharge in hardcore would take 60, so the 30 shows that the command left the running
  // one alone.
  EXPECT_EQ(b.GetTimeFull(), 30);
  EXPECT_NEAR(b.GetTimeRemain(), 20, 1e-9);
}

TEST_F(RechargeButtons, HardcoreLookShowsInHardcoreModeOnly) {
  Play();
  Mode(2);
  EXPECT_TRUE(HardcoreLook("hint"));
  EXPECT_TRUE(HardcoreLook("skip"));
  Mode(3);
  EXPECT_FALSE(HardcoreLook("hint"));
  Mode(1);
  EXPECT_FALSE(HardcoreLook("hint"));
}

TEST_F(RechargeButtons, CustomModeTakesTheDialogsSeconds) {
  Play();
  // Written without the command, because Reload looks up the mode and the dialog's values itself
  // when it starts.
  global()["gamemode"] = 3;
  global()["gamemode_custom"] = {{"hint", true}, {"hint_value", 20}, {"skip_value", 75}};
  hint_button().Reload(1);
  EXPECT_EQ(hint_button().GetTimeFull(), 20);
  skip_button().Reload(1, 1);
  EXPECT_EQ(skip_button().GetTimeFull(), 75);
  // Without the dialog's values the configured time applies.
  global()["gamemode_custom"] = Json::object();
  hint_button().Reload(1);
  EXPECT_EQ(hint_button().GetTimeFull(), 60);
}

TEST_F(RechargeButtons, FreeToPlayAsksBeforeSpending) {
  auto& bridge = UseScriptedBridge();
  bridge.UseLedger();
  bridge.SetAskBeforeSpending(true);
  engine.settings.free_to_play = true;
  Play();
  hint_button().Reload(1);
  EXPECT_EQ(hint_button().GetTimeRemain(), 5);
  // Cleared so that the empty result below speaks only for the press that follows.
  engine.bus.ClearLog();
  PressHint();
  // A press during the recharge would spend something, so it goes to the bridge as a request and
  // no click is announced yet.
  EXPECT_TRUE(Clicks(game::msg::Event_ButtonHint_Click).empty());
  ASSERT_NE(bridge.Last(engine::bridge_req::kPort), nullptr);
  EXPECT_EQ(bridge.Last(engine::bridge_req::kPort)->fields["param"], (Json{{"event", "hint"}}));
  // The confirmation's own click is not asked again.
  engine.modules.Find("int_button_hint")->Call("ConfirmedClick");
  // Fatal, as the next line reads the first element.
  ASSERT_EQ(Clicks(game::msg::Event_ButtonHint_Click).size(), 1u);
  EXPECT_EQ(Clicks(game::msg::Event_ButtonHint_Click)[0]["hint_state"], false);
}

TEST_F(RechargeButtons, HotKeysRefillOnlyInCheatBuilds) {
  Play();
  hint_button().Reload(1);
  skip_button().Reload(1, 1);
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 72}});
  EXPECT_TRUE(hint_button().charging());
  // Switched on after both buttons exist and are charging, so the setting has to be read at each
  // key press and not once at the start.
  engine.settings.cheat = true;
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 72}});
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 83}});
  EXPECT_FALSE(hint_button().charging());
  EXPECT_FALSE(skip_button().charging());
}

TEST_F(RechargeButtons, SkipReadyAgainClosesItsNotReadyBubble) {
  Play();
  skip_button().Reload(1, 1);
  game.interface.DialogShow("str_skip_not_ready", std::nullopt, Json::object());
  // Runs past the 60 second recharge. The bubble must close by itself when the button becomes
  // ready, without a click.
  Advance(60.01);
  EXPECT_EQ(panel.bubble_hides, 1);
  EXPECT_FALSE(skip_button().charging());
}

TEST_F(RechargeButtons, SkipMultiplierScalesTheShare) {
  Play();
  skip_button().Reload(0.5, 1.5);
  // The share is multiplied before it is applied: 0.5 times 1.5 is 0.75, and 0.75 of 60 seconds is
  // 45. The interface call below reports that same share.
  EXPECT_NEAR(skip_button().GetTimeRemain(), 45, 1e-9);
  EXPECT_NEAR(game.interface.ButtonSkipGetTime(), 0.75, 1e-9);
}

}  // namespace
}  // namespace curio::test
