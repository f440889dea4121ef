// The hint and skip buttons: recharge times by game mode, the timer and looks, the game-mode command, clicks.
#include <fmt/printf.h>

#include "game/screen/int_button_hint_impl.hpp"
#include "game/rules/play_fixture.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/phone/port_dialog.hpp"

namespace curio::test {
namespace {

TEST(RechargeTime, ByModeAndVariant) {
  struct Case {
    game::RechargeInputs in;
    double full, remaining;
  };
  // The builder covers the inputs shared by most rows. Custom seconds, a custom record and free to
  // play are set on copies below, as each applies to one or two rows only.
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
  // Casual mode halves the configured time, and a missing one counts as 60. The rest is full *
  // fraction with the part of a second cut off: 60 * 0.33 = 19.8 gives 19. A fraction of 7 is held
  // at 1. Free to play is 5 s whatever the mode and the fraction.
  const Case cases[] = {
      {in(1, 60, 1), 60, 60},
      {in(2, 60, 1), 60, 60},
      {in(0, 60, 1), 30, 30},
      {in(0, 60, 0.5), 30, 15},
      {in(1, std::nullopt, 1), 60, 60},
      {in(1, 60, 0.33), 60, 19},
      {in(1, 0, 1), 0, 0},
      {in(1, 60, 0), 60, 0},
      {in(3, 40, 1), 40, 40},
      {custom, 20, 20},
      {record, 45, 45},
      {f2p_half, 5, 5},
      {f2p_casual, 5, 5},
      {in(1, 60, 7), 60, 60},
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
    engine.settings.config["hint_time_casual"] = 60;
    engine.settings.config["skip_time_adv"] = 60;
  }
  // This hides the base class's Play and is not called from SetUp, so a test can still install a
  // bridge or change settings before the level starts.
  void Play() {
    PlayTest::Play();
    global()["gamemode"] = 1;  // advanced unless a test says otherwise
  }
  // The stored mode and the message go together: the recharge time is worked out from the stored
  // mode, and the message makes the buttons look at it again.
  void Mode(int mode) {
    global()["gamemode"] = mode;
    engine.bus.Send(game::msg::Command_UpdateGameMode, Json{{"mode", mode}, {"realmode", mode}});
  }
  bool HardcoreLook(const std::string& b) { return engine.scene.At("obj_int_button_" + b + "_hardcore").visible; }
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
  b.Reload(0);
  EXPECT_FALSE(b.charging());
  EXPECT_FALSE(engine.timers.Playing(b.TimerName()));
  EXPECT_EQ(b.GetTime(), 0);

  b.Reload(1);
  EXPECT_TRUE(b.charging());
  EXPECT_EQ(b.GetTimeFull(), 60);
  EXPECT_TRUE(engine.scene.At("vid_int_button_hint_loader").visible);
  Advance(15);
  // GetTime is the share still to run and not the share done: 15 s of 60 leave 45 / 60 = 0.75. The
  // loader's frame goes the other way, 0.25 * 1440 = 360.
  EXPECT_NEAR(b.GetTime(), 0.75, 1e-9);
  EXPECT_EQ(engine.video.Frame("vid_int_button_hint_loader"), 360);
  // The time is up at 60 s, but the button counts as charging until its end videos of 0.5 s are
  // over. The ready sound belongs to that later moment.
  Advance(45.01);
  EXPECT_TRUE(b.charging());  // the end videos play first
  Advance(0.51);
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
  // What carries over is the share, not the seconds: 40 of 60 s is two thirds, and two thirds of
  // the casual 30 s is 20 s.
  EXPECT_EQ(b.GetTimeFull(), 30);
  EXPECT_NEAR(b.GetTimeRemain(), 20, 1e-9);

  // Hardcore keeps what runs.
  Mode(2);
  // The advanced and hardcore time would be 60 s, yet a switch to hardcore leaves the running 30 s
  // recharge with its 20 s alone.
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
  global()["gamemode"] = 3;
  // The hint and skip values are separate, and each overrides the configured 60 s of its own
  // button. They are read at Reload, so a recharge has to be started after a change to see it.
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
  // The bridge and the free-to-play setting have to stand before Play, so that the level starts
  // with them.
  auto& bridge = UseScriptedBridge();
  bridge.UseLedger();
  bridge.SetAskBeforeSpending(true);
  engine.settings.free_to_play = true;
  Play();
  hint_button().Reload(1);
  EXPECT_EQ(hint_button().GetTimeRemain(), 5);
  // The log is emptied so that the counts below begin with the press.
  engine.bus.ClearLog();
  PressHint();
  // The press by itself must not send the click event, since listeners would give the hint before
  // the player agreed to pay. It only opens the check and leaves the event's name, hint, with the
  // dialog.
  EXPECT_TRUE(Clicks(game::msg::Event_ButtonHint_Click).empty());
  ASSERT_NE(bridge.Last(engine::bridge_req::kPort), nullptr);
  EXPECT_EQ(bridge.Last(engine::bridge_req::kPort)->fields["param"], "coincheck");
  EXPECT_EQ(engine.modules.Get<game::PortDialog>(game::PortDialog::kName)->coincheck_event, "hint");
  // The confirmation's own click is not asked again.
  engine.modules.Find("int_button_hint")->Call("ConfirmedClick");
  ASSERT_EQ(Clicks(game::msg::Event_ButtonHint_Click).size(), 1u);
  EXPECT_EQ(Clicks(game::msg::Event_ButtonHint_Click)[0]["hint_state"], false);
}

// The hint press on a free-to-play phone, through the spend confirmation's OK, with the real gate and ledger.
class ConfirmedHint : public RechargeButtons {
 protected:
  engine::ScriptedBridge* bridge = nullptr;
  double coins = 0;
  void SetUp() override {
    RechargeButtons::SetUp();
    // The level needs one open event with a hint of its own, so that a hint that is granted has
    // something to show: the ring around spr_a_key.
    rows = {{"get_key", "rm_a"}};
    objects["rm_a"] = {"spr_a_key"};
    hints["get_key"] = {{"type", "get"}, {"room", "rm_a"}, {"get_obj", "spr_a_key"}};
    bridge = &UseScriptedBridge();
    bridge->UseLedger();
    bridge->SetAskBeforeSpending(true);
    engine.settings.free_to_play = true;
    Play();
    global()["system_with_check"] = {{"hint", true}};  // the check-list was answered before
    // Free-to-play recharges last 5 s, so 6 s leave the button ready. The coins are read after
    // that and serve as the base for every comparison in the tests.
    Advance(6);                                        // the button is charged
    coins = bridge->ledger().coins;
  }
  void ConfirmWithOk() {
    PressHint();
    auto* dialog = engine.modules.Get<game::PortDialog>(game::PortDialog::kName);
    ASSERT_EQ(dialog->coincheck_event, "hint");
    // The guard is a local, so it spans RouteClick and is released before the helper returns to
    // the test's checks.
    engine::Engine::Dispatch guard(engine);
    game::dialogs::RouteClick(game, "coincheck", "ok", nullptr);
  }
  size_t Payments() {
    size_t n = 0;
    for (const auto& c : bridge->CallsOf(engine::bridge_req::kNamedEvent))
      n += c.fields["name"] == "virtualCurrencyPayment" ? 1 : 0;
    return n;
  }
  bool Ring(const std::string& target) const { return engine.scene.Exists("obj_hint_" + target); }
};

TEST_F(ConfirmedHint, OneSpendIsChargedCountedAndReportedOnce) {
  ConfirmWithOk();
  EXPECT_TRUE(Ring("spr_a_key"));
  EXPECT_EQ(bridge->ledger().coins, coins - 10);
  // What the gate counted and what the ledger took add up.
  EXPECT_EQ(global()["coins_count"], 10);
  EXPECT_EQ(Payments(), 1u);
}

TEST_F(ConfirmedHint, ARefusedCheckShowsChargesAndReportsNothing) {
  // Queued answers are used up in the order of the asks. The first ask only checks, so a refusal
  // there has to stop everything: no ring, no charge, no count and no report.
  bridge->QueueAnswer(engine::bridge_req::kLedgerCheck, false);  // the check-only ask
  ConfirmWithOk();
  EXPECT_FALSE(Ring("spr_a_key"));
  EXPECT_EQ(bridge->ledger().coins, coins);
  EXPECT_EQ(global()["coins_count"], 0);
  EXPECT_EQ(Payments(), 0u);
}

TEST_F(ConfirmedHint, AHintTheLedgerRefusesWhileCoinsSufficeShowsNothingAndLeadsToTheTutorial) {
  // Two answers are queued because the gate asks twice, first to check and then to charge. The
  // hint may appear only after the second one, so a passed check must not count the coins or
  // report a payment yet.
  bridge->QueueAnswer(engine::bridge_req::kLedgerCheck, true);  // the check passes, the charge does not
  bridge->QueueAnswer(engine::bridge_req::kLedgerCheck, false);
  ConfirmWithOk();
  EXPECT_FALSE(Ring("spr_a_key"));
  EXPECT_EQ(bridge->ledger().coins, coins);
  EXPECT_EQ(global()["coins_count"], 0);
  EXPECT_EQ(Payments(), 0u);
  bool tutorial = false;
  for (const auto& c : bridge->CallsOf(engine::bridge_req::kPort))
    tutorial = tutorial || (c.fields["kind"] == "tutorial" && c.fields["param"] == 3);
  EXPECT_TRUE(tutorial);  // the coins step
}

TEST_F(RechargeButtons, HotKeysRefillOnlyInCheatBuilds) {
  Play();
  hint_button().Reload(1);
  skip_button().Reload(1, 1);
  // The first press comes with cheats off and must change nothing. Only after the setting is on do
  // the two keys, sent one after the other, end both recharges.
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 72}});
  EXPECT_TRUE(hint_button().charging());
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
  // The skip button's 60 s have just run out. It plays no end videos as the hint button does, so
  // it is ready at once and its bubble closes.
  Advance(60.01);
  EXPECT_GE(panel.bubble_hides, 1);
  EXPECT_FALSE(skip_button().charging());
}

TEST_F(RechargeButtons, SkipMultiplierScalesTheShare) {
  Play();
  skip_button().Reload(0.5, 1.5);
  // The two arguments multiply: 0.5 * 1.5 = 0.75 of 60 s is 45 s. The interface's own query
  // reports the same share.
  EXPECT_NEAR(skip_button().GetTimeRemain(), 45, 1e-9);
  EXPECT_NEAR(game.interface.ButtonSkipGetTime(), 0.75, 1e-9);
}

// The looks: faces, the recharge display's frames, the closing and end videos.
class RechargeLooks : public RechargeButtons {
 protected:
  double Frame(const char* video) { return engine.video.Frame(video); }
  // This reads the object's two flags only. Alpha is not part of it, so faded objects are checked
  // for alpha separately.
  bool On(const char* name) {
    const engine::Object& o = engine.scene.At(name);
    return o.active && o.visible;
  }
};

TEST_F(RechargeLooks, TheHintDisplayRunsFromFrameZeroTo1440AndEndsItself) {
  Play();
  auto& b = hint_button();
  b.Reload(1);
  EXPECT_TRUE(On("obj_int_button_hint_reload"));
  EXPECT_FALSE(On("obj_int_button_hint_static"));
  EXPECT_EQ(Frame("vid_int_button_hint_loader"), 0);
  Advance(30);
  EXPECT_NEAR(Frame("vid_int_button_hint_loader"), 720, 1);
  // The core's timer alone does not end a recharge the look shows.
  EXPECT_FALSE(engine.scene.At(b.TimerName()).triggers.count(engine::Trigger::End));
  Advance(30.05);
  EXPECT_EQ(engine.scene.At("vid_int_button_hint_loader_end").alpha, 1);
  EXPECT_TRUE(b.charging());
  EXPECT_EQ(Sounds("audio/aud_hint_open"), 0);
  Advance(0.5);
  EXPECT_FALSE(b.charging());
  EXPECT_EQ(Sounds("audio/aud_hint_open"), 1);
  EXPECT_EQ(engine.scene.At("vid_int_button_hint_loader_end").alpha, 0);
  EXPECT_TRUE(On("obj_int_button_hint_static"));
  EXPECT_FALSE(On("obj_int_button_hint_reload"));
  EXPECT_FALSE(On("vid_int_button_hint_loader"));
  // The loader is rewound after the recharge, so the next one does not open on its last frame.
  EXPECT_EQ(Frame("vid_int_button_hint_loader"), 0);
  EXPECT_FALSE(engine.timers.Playing("tmr_int_button_hint_reload_anim"));
}

TEST_F(RechargeLooks, TheLastHintTickShows1440) {
  Play();
  auto& look = *engine.modules.Get<game::IntButtonHintImpl>(game::IntButtonHintImpl::kName);
  hint_button().Reload(1);
  // Ticks do not land exactly on the end of the time. With the timer stopped the remaining time is
  // 0, and the tick has to show the final frame and start the end video in the same call.
  engine.timers.Stop(hint_button().TimerName());  // no time left: the next tick is the last
  look.ReloadAnim();
  EXPECT_EQ(Frame("vid_int_button_hint_loader"), 1440);
  EXPECT_EQ(engine.scene.At("vid_int_button_hint_loader_end").alpha, 1);
}

TEST_F(RechargeLooks, ASpentHintClosesFirstAndAReadyButtonStillEndsTheClosing) {
  Play();
  auto& look = *engine.modules.Get<game::IntButtonHintImpl>(game::IntButtonHintImpl::kName);
  look.StartAnimReload();
  EXPECT_TRUE(On("obj_int_button_hint_close"));
  EXPECT_EQ(engine.scene.At("vid_int_button_hint_loader").alpha, 0);
  // Reload(0) comes while the closing video still plays. The ready face has to win at once, and
  // the end of the video 0.5 s later may restore the loader's alpha but must not open the recharge
  // display.
  hint_button().Reload(0);  // nothing to wait
  EXPECT_FALSE(On("obj_int_button_hint_close"));
  EXPECT_TRUE(On("obj_int_button_hint_static"));
  Advance(0.51);
  EXPECT_EQ(engine.scene.At("vid_int_button_hint_loader").alpha, 1);
  EXPECT_FALSE(On("obj_int_button_hint_reload"));
}

TEST_F(RechargeLooks, ARefillMidRechargeStopsTheDisplay) {
  Play();
  hint_button().Reload(1);
  skip_button().Reload(1, 1);
  Advance(10);
  hint_button().Reload(0);
  skip_button().Reload(0, 1);
  EXPECT_FALSE(engine.timers.Playing("tmr_int_button_hint_reload_anim"));
  EXPECT_FALSE(engine.timers.Playing("tmr_int_button_skip_reload_anim"));
  // This runs past the moment at which the cancelled recharge would have ended, 60 s after its
  // start.
  Advance(60);
  // No end videos, no second ready sound, for a recharge that was called off.
  EXPECT_EQ(Sounds("audio/aud_hint_open"), 0);
  EXPECT_EQ(engine.scene.At("vid_int_button_hint_loader_end").alpha, 0);
}

TEST_F(RechargeLooks, TheSkipDisplayRuns60FramesBehindAfterItsClosingVideo) {
  Play();
  auto& b = skip_button();
  b.Show();  // as in a mini-game: the display of a hidden button waits
  b.Reload(1, 1);
  EXPECT_TRUE(On("obj_int_button_skip_close"));
  EXPECT_FALSE(On("vid_int_button_skip_reload"));
  Advance(0.5);  // the closing video ends: the first tick
  EXPECT_FALSE(On("obj_int_button_skip_close"));
  EXPECT_TRUE(On("vid_int_button_skip_reload"));
  // The closing video uses up 0.5 s of the recharge itself, so the first tick is at 0.5 / 60 *
  // 1440 = 12. The skip display runs 60 frames behind that and may start below zero, here at -48.
  EXPECT_EQ(Frame("vid_int_button_skip_reload"), 12 - 60);
  Advance(59.45);
  // At 59.95 s the position is about 1439, less 60 is 1379. The tolerance of 3 frames allows for
  // the time since the last tick.
  EXPECT_NEAR(Frame("vid_int_button_skip_reload"), 1380, 3);
  Advance(0.1);
  EXPECT_FALSE(b.charging());
  EXPECT_TRUE(On("obj_int_button_skip_static"));
  // A recharge that does not start from its full length skips the closing video.
  b.Reload(0.5, 1);
  EXPECT_FALSE(On("obj_int_button_skip_close"));
  // Half of the time is left, so the display starts in the middle, at 720 - 60 = 660, in the same
  // call and without waiting for a tick.
  EXPECT_EQ(Frame("vid_int_button_skip_reload"), 720 - 60);
}

// A hidden button's display is not ticked (a hidden skip button's video set its frame thirty times a second):
// it catches up when the button shows, and a recharge still ends on time while hidden.
TEST_F(RechargeLooks, AHiddenButtonsDisplayWaitsAndCatchesUpWhenShown) {
  Play();
  auto& skip = skip_button();
  auto& hint = hint_button();
  skip.Hide();
  hint.Hide();
  Advance(1);
  ASSERT_FALSE(engine.scene.At("int_button_skip").visible);
  skip.Reload(1, 1);
  hint.Reload(1);
  Advance(0.5);  // the skip button's closing video
  // The numbers of frame requests are noted after the closing video, so that any request in the
  // following 29.5 s would come from ticks of a hidden display.
  const int skip_frames = engine.video.CountRequests("frame", "vid_int_button_skip_reload");
  const int hint_frames = engine.video.CountRequests("frame", "vid_int_button_hint_loader");
  Advance(29.5);
  EXPECT_EQ(engine.video.CountRequests("frame", "vid_int_button_skip_reload"), skip_frames);
  EXPECT_EQ(engine.video.CountRequests("frame", "vid_int_button_hint_loader"), hint_frames);
  skip.Show();
  // Show itself brings the video up to date: 30 of 60 s have passed, so it stands at 720 - 60 =
  // 660 before any further tick.
  EXPECT_NEAR(Frame("vid_int_button_skip_reload"), 720 - 60, 3);
  Advance(1);
  EXPECT_GT(engine.video.CountRequests("frame", "vid_int_button_skip_reload"), skip_frames + 20);
  // The hidden hint ends its recharge as a shown one does.
  Advance(30.6);
  EXPECT_FALSE(hint.charging());
  EXPECT_FALSE(skip.charging());
  EXPECT_EQ(Sounds("audio/aud_hint_open"), 1);
  EXPECT_FALSE(engine.timers.Playing("tmr_int_button_hint_reload_anim"));
  hint.Show();
  Advance(1);
  EXPECT_TRUE(On("obj_int_button_hint_static"));
}

TEST_F(RechargeLooks, ANotReadyBubbleClosesWhenTheButtonTurnsReadyAnyOtherStays) {
  Play();
  for (const char* key : {"str_hnt_not_ready", "str_other"}) {
    // The counter is reset for each key, so a hide caused by the first bubble is not taken for one
    // of the second.
    panel.bubble_hides = 0;
    game.interface.DialogShow(key, std::nullopt, Json::object());
    hint_button().Reload(0);
    EXPECT_EQ(panel.bubble_hides, std::string(key) == "str_other" ? 0 : 1) << key;
  }
}

TEST_F(RechargeLooks, PricesPlacesFacesAndHover) {
  auto& bridge = UseScriptedBridge();
  bridge.UseLedger();
  Play();
  const std::optional<double> price = engine.bridge().Cost("hint");
  ASSERT_TRUE(price);
  // The price is compared in %g form, which writes a whole number without a decimal point or
  // trailing zeros.
  EXPECT_EQ(engine.scene.At("txt_int_button_hint_impl_coin").text, fmt::sprintf("%g", *price));
  EXPECT_EQ(engine.scene.At("int_button_hint_impl").x, 954);
  EXPECT_EQ(engine.scene.At("int_button_skip_impl").y, 690);
  engine.settings.app_width = 1366;
  // After a change of width this message makes both buttons take their places again; the hint
  // button moves across and the skip button down.
  engine.bus.Send(game::Command_Interface_UpdateTextures, Json::object());
  EXPECT_EQ(engine.scene.At("int_button_hint_impl").x, 1122);
  EXPECT_EQ(engine.scene.At("int_button_skip_impl").y, 734);

  Mode(2);
  // Hardcore mode puts the normal face away in two ways: the hint's loses its visible flag, while
  // the skip's is made inactive and taken to alpha 0. Each has to be checked by its own sign.
  EXPECT_FALSE(engine.scene.At("obj_int_button_hint_active").visible);
  EXPECT_FALSE(engine.scene.At("obj_int_button_skip_active").active);
  EXPECT_EQ(engine.scene.At("obj_int_button_skip_active").alpha, 0);
  Mode(1);
  EXPECT_TRUE(engine.scene.At("obj_int_button_hint_active").visible);
  EXPECT_FALSE(On("obj_int_button_hint_hardcore"));

  for (const char* b : {"hint", "skip"}) {
    const std::string area = std::string("obj_int_button_") + b + "_button";
    const std::string focus = std::string("spr_int_button_") + b + "_button_focus";
    const std::string glow = std::string("pfx_int_button_") + b + "_button_focus";
    engine.scene.Fire(area, engine::Trigger::Enter);
    // The highlight fades over 0.3 s, so its alpha is exact only after that.
    Advance(0.31);
    EXPECT_EQ(engine.scene.At(focus).alpha, 1) << b;
    EXPECT_EQ(engine.scene.At(glow).alpha, 1) << b;
    engine.scene.Fire(area, engine::Trigger::Leave);
    Advance(0.31);
    EXPECT_EQ(engine.scene.At(focus).alpha, 0) << b;
  }
  // The particle highlight stays dark in the performance mode.
  engine.settings.performance_mode = true;
  // The hint button also reacts to its back picture, not only to the area used in the loop. The
  // plain focus picture still lights up here; only the particles are held back.
  engine.scene.Fire("spr_int_button_hint_button_back", engine::Trigger::Enter);
  Advance(0.31);
  EXPECT_EQ(engine.scene.At("spr_int_button_hint_button_focus").alpha, 1);
  EXPECT_EQ(engine.scene.At("pfx_int_button_hint_button_focus").alpha, 0);
}

}  // namespace
}  // namespace curio::test
