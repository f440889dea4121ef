// The HUD buttons' handlers (reset, skip, map, lock) and the buttons themselves (guide, lock, map, menu, reset).
#include "game/widgets/int_button_lock.hpp"
#include "game/widgets/int_button_reset.hpp"
#include "screen_fixture.hpp"

namespace curio::test {
namespace {

// A mini-game room that counts its resets and skips.
class PuzzleRoom : public game::RoomModule {
 public:
  // The counters are references to the fixture's integers, so a test reads the counts there
  // without having to reach the module the factory built.
  PuzzleRoom(game::Game& g, std::string name, int& resets, int& skips)
      : game::RoomModule(g, std::move(name)), resets_(resets), skips_(skips) {
    // The hub object is created only when the scene has none of this name, so a room built again
    // takes the one already there.
    if (!engine().scene.Exists(Name())) engine().scene.Create(Name(), engine::Scene::kRoomHub);
    Declare({game::RoomOp::Reset, game::RoomOp::Skip});
  }
  void Reset() override { ++resets_; }
  void Skip() override { ++skips_; }

 private:
  int& resets_;
  int& skips_;
};

// Fixture for the button handlers. The usual order is Play, then InMiniGame to put the puzzle room
// on screen, then Watch to record what the handlers ask for; the counters and lists below are then
// compared.
class HudButtons : public ScreenTest {
 protected:
  int resets = 0, skips = 0;
  // Action names given to the energy gate, in the order asked. The list fills only after Watch, so
  // an empty list proves something only in a test that called it.
  std::vector<std::string> gates;
  // First argument of each skip button reload; the second argument is dropped.
  std::vector<double> skip_reloads;

  void SetUp() override {
    ScreenTest::SetUp();
    // The room list is set here but the game is not started, so a test can still replace the list
    // or change settings before its own call to Play.
    rooms = {"rm_a", "mg_box"};
    engine.modules.Register(game::ModulePath("level1", "mg_box"),
                            [this] { return std::make_unique<PuzzleRoom>(game, "mg_box", resets, skips); });
  }
  // Replaces two hooks with recorders, and pass becomes the gate's answer to whatever is asked.
  // What the hooks did before is gone from then on, so a test that needs the ledger's own refusal
  // must not call this.
  void Watch(bool pass = true) {
    game.port_common.CheckEnergy = [this, pass](const std::string& action, bool) {
      gates.push_back(action);
      return pass;
    };
    game.interface.ButtonSkipReload = [this](double f, double) { skip_reloads.push_back(f); };
  }
  void InMiniGame() {
    // The handlers act on the room on screen, so the switch is run to its end before a button is
    // tried.
    game.common.GotoRoom("mg_box", 1, false);
    FinishSwitch();
  }
  game::HudHandlers& hud() { return screen().hud; }
};

TEST_F(HudButtons, SkipNotReadyOnlyShowsTheBubble) {
  Play();
  InMiniGame();
  Watch();
  // Sent over the bus instead of calling the handler, so the subscription and the reading of
  // skip_ready are tested too.
  game.engine.bus.Send(game::msg::Event_ButtonSkip_Click, {{"skip_ready", false}});
  EXPECT_EQ(game.interface.dialog_id, "str_skip_not_ready");
  EXPECT_EQ(skips, 0);
  EXPECT_TRUE(gates.empty());
}

TEST_F(HudButtons, ReadySkipGoesToTheRoomOnScreenAndMarksItsWin) {
  Play();
  InMiniGame();
  Watch();
  // The win record shares the room's name after the prefix: mg_box goes with win_box. The skip
  // adds skip_clk to this record.
  track()["win_box"] = {{"done", 0}, {"start", 1}};
  hud().ButtonSkip_Click(true);
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(track()["win_box"]["skip_clk"], true);
  EXPECT_EQ(Plays("audio/aud_skip"), 1);
  EXPECT_EQ(skip_reloads, std::vector<double>{1});
  EXPECT_TRUE(gates.empty());  // outside the free-to-play variant no gate
}

// The custom mode's skip switch off keeps a ready skip from winning, as the hint switch keeps the hint: a notice
// instead. Every other mode (hardcore included) and the switch on skip as ever.
TEST_F(HudButtons, TheCustomSkipSwitchOffRefusesTheSkip) {
  struct Case {
    int mode;
    bool skip_switch;
    bool skips;
  };
  // Only mode 3 heeds the switch: off refuses the skip and on lets it through. Modes 0, 1 and 2
  // are given the switch off as well, and still skip.
  const Case cases[] = {{3, false, false}, {3, true, true}, {0, false, true}, {1, false, true}, {2, false, true}};
  Play();
  InMiniGame();
  Watch();
  for (const Case& c : cases) {
    game.kelm_global()["gamemode"] = c.mode;
    game.kelm_global()["gamemode_custom"] = Json{{"skip", c.skip_switch}, {"hint", true}};
    // Written anew for each case, since a skip_clk left by an earlier skip would make the contains
    // check below answer for the wrong case.
    track()["win_box"] = {{"done", 0}, {"start", 1}};
    game.interface.dialog_id.clear();
    // The room's counter runs on through the cases, so each one is judged by the difference.
    const int before = skips;
    game.engine.bus.Send(game::msg::Event_ButtonSkip_Click, {{"skip_ready", true}});
    EXPECT_EQ(skips - before, c.skips ? 1 : 0) << "mode " << c.mode << " switch " << c.skip_switch;
    EXPECT_EQ(track()["win_box"].contains("skip_clk"), c.skips) << "mode " << c.mode;
    EXPECT_EQ(game.interface.dialog_id, c.skips ? "" : "str_skip_custommode") << "mode " << c.mode;
  }
}

TEST_F(HudButtons, InsideAZoneTheZonesPuzzleIsResetAndSkipped) {
  Play();
  Watch();
  int zone_resets = 0, zone_skips = 0;
  game.subroom.zones["zz_lockbox"].Reset = [&zone_resets] { ++zone_resets; };
  game.subroom.zones["zz_lockbox"].Skip = [&zone_skips] { ++zone_skips; };
  // Naming the current zone is enough to turn both buttons to its handlers; no room switch is
  // made. The zone's win record follows the same naming, zz_lockbox with win_lockbox.
  game.cmn.current_zz = "zz_lockbox";
  track()["win_lockbox"] = {{"done", 0}};
  hud().ButtonReset_Click();
  hud().ButtonSkip_Click(true);
  EXPECT_EQ(zone_resets, 1);
  EXPECT_EQ(zone_skips, 1);
  EXPECT_EQ(track()["win_lockbox"]["skip_clk"], true);
  // Both buttons were pressed but only the reset asked the gate, because outside free-to-play a
  // skip has none.
  EXPECT_EQ(gates, std::vector<std::string>{"reset"});
}

TEST_F(HudButtons, RefusedResetOnlyPlaysItsSound) {
  Play();
  InMiniGame();
  // The gate now refuses. The sound is still expected once, so it must not depend on the gate's
  // answer, while the room's reset does.
  Watch(false);
  hud().ButtonReset_Click();
  EXPECT_EQ(Plays("audio/aud_mgreset"), 1);
  EXPECT_EQ(resets, 0);
}

TEST_F(HudButtons, FreeToPlaySkipAsksTheDialogUntilThePlayerKeepsTheChoice) {
  engine.settings.free_to_play = true;
  auto& bridge = UseScriptedBridge();
  Play();
  InMiniGame();
  Watch();
  track()["win_box"] = {{"done", 0}};
  std::function<void()> ok;
  Json data;
  // Keeps the dialog's data and its OK callback instead of showing anything, so the test chooses
  // the moment the player confirms.
  game.port_common.SetDialogData = [&](const std::string&, const Json& d, std::function<void()> end) {
    data = d;
    ok = std::move(end);
  };
  hud().ButtonSkip_Click(true);
  EXPECT_EQ(skips, 0);
  // The outer parentheses keep the commas inside the braces from being read as further macro
  // arguments.
  EXPECT_EQ(data, (Json{{"name", "skip"}, {"default", true}}));
  EXPECT_FALSE(bridge.CallsOf(engine::bridge_req::kPort).empty());
  ok();  // the dialog's OK
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(gates, std::vector<std::string>{"skip"});

  // With the choice kept, the next skip goes through in the same call, with no second OK. The gate
  // is still asked, so its list grows to two entries.
  global()["system_with_check"]["skip"] = true;
  hud().ButtonSkip_Click(true);
  EXPECT_EQ(skips, 2);
  EXPECT_EQ(gates, (std::vector<std::string>{"skip", "skip"}));
}

TEST_F(HudButtons, MapIsRefusedInTheFightsWithACaptionAfterItsSound) {
  rooms = {"rm_a", "mg_mgbattle1"};
  Play();
  int map_shows = 0;
  game.interface.MapShow = [&map_shows] { ++map_shows; };
  game.common.GotoRoom("mg_mgbattle1", 1, false);
  FinishSwitch();
  hud().ButtonMap_Click();
  // Gives the caption time to come up before its key is read.
  engine.Advance(0.35);
  EXPECT_EQ(Plays("audio/aud_openmap"), 1);
  EXPECT_EQ(Caption(), "bbt_map_disabled");
  EXPECT_EQ(map_shows, 0);
}

TEST_F(HudButtons, MapOpensForTheChapterOfTheTrack) {
  Play();
  std::vector<int> screens;
  int map_shows = 0, card_hides = 0;
  game.interface.widgets.map.Screen = [&screens](int n) { screens.push_back(n); };
  game.interface.MapShow = [&map_shows] { ++map_shows; };
  game.int_.DialogHintHide = [&card_hides] { ++card_hides; };
  track()["common"]["chapter"] = "levelext";
  hud().ButtonMap_Click();
  // The whole list is compared here, so levelext must set page 4 exactly once. The loop below
  // keeps adding to the list and therefore looks only at the last entry.
  EXPECT_EQ(screens, std::vector<int>{4});
  EXPECT_EQ(map_shows, 1);
  EXPECT_EQ(card_hides, 1);
  // The page is the registered chapter's number; a mode's level or no chapter opens none of them.
  for (const auto& [chapter, page] :
       std::vector<std::pair<std::string, int>>{{"level2", 2}, {"levelexp", 0}, {"", 0}}) {
    track()["common"]["chapter"] = chapter;
    hud().ButtonMap_Click();
    EXPECT_EQ(screens.back(), page) << chapter;
  }
}

TEST_F(HudButtons, LockButtonTurnsTheAutoHideOverAndSoundsTheNewState) {
  Play();
  game.interface.ButtonLockAdd(std::nullopt);
  auto& lock = *engine.modules.Get<game::IntButtonLock>("int_button_lock");
  int opens = 0, closes = 0;
  game.interface.InventoryOpen = [&opens] { ++opens; };
  game.interface.InventoryClose = [&closes] { ++closes; };
  ui.autohide = false;
  game.interface.InventoryAutoHideGet = [this] { return ui.autohide; };
  // Completes the circle the press depends on: the button reads the state through the Get hook,
  // sets the opposite here, and SetLock brings the result back to the widget. The two presses go
  // from false to true and back.
  game.interface.InventoryAutoHideSet = [this](bool on, bool) {
    ui.autohide = on;
    game.interface.widgets.button_lock.SetLock(on);
  };
  lock.MouseDown();
  EXPECT_TRUE(ui.autohide);
  EXPECT_TRUE(lock.lock());
  // With auto-hide on, the object named open is the one drawn and the one named close is at alpha
  // 0.
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_int_button_lock_open").alpha, 1);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_int_button_lock_close").alpha, 0);
  EXPECT_EQ(Plays("audio/aud_inv_lock"), 1);
  // Turning auto-hide on closes the inventory once; turning it off opens it once.
  EXPECT_EQ(closes, 1);
  lock.MouseDown();
  EXPECT_FALSE(lock.lock());
  EXPECT_EQ(Plays("audio/aud_inv_unlock"), 1);
  EXPECT_EQ(opens, 1);
}

TEST_F(HudButtons, ButtonsSendTheirClickMessages) {
  Play();
  game.interface.ButtonResetAdd(std::nullopt);
  // Drops the messages sent while the game started and the reset button was added, so a match
  // below can come only from the presses.
  engine.bus.ClearLog();
  for (const char* input : {"obj_int_button_guide", "obj_int_button_map_button", "obj_int_button_menu"})
    engine.scene.Fire(input, engine::Trigger::Down);
  engine.modules.Get<game::IntButtonReset>("int_button_reset")->MouseDown();
  for (const char* m : {game::msg::Event_ButtonGuide_Click, game::msg::Event_ButtonMap_Click,
                        game::msg::Event_ButtonMenu_Click, game::msg::Event_ButtonReset_Click})
    EXPECT_TRUE(engine.bus.WasSent(m)) << m;
  // The menu button stands at the right edge of a wide screen; the map button places itself in its corner and
  // the guide has its own place.
  EXPECT_EQ(engine.scene.At("int_button_map_impl").x, 70);
  EXPECT_EQ(engine.scene.At("int_button_map_impl").y, 690);
  // The new width is followed by the update message before the places are read again. The map
  // button goes from (70, 690) to (-99, 734).
  engine.settings.app_width = 1366;
  engine.bus.Send(game::Command_Interface_UpdateTextures);
  EXPECT_EQ(engine.scene.At("int_button_map_impl").x, -99);
  EXPECT_EQ(engine.scene.At("int_button_map_impl").y, 734);
  // The menu button is moved 171 to the right of 942, which gives 1113.
  EXPECT_EQ(engine.scene.At("int_button_menu_impl").x, 942 + 171);
  EXPECT_EQ(engine.scene.At("int_button_guide_impl").x, 983);  // it places itself
}

TEST_F(HudButtons, AFreeToPlaySkipTheLedgerRefusesSkipsNothingAndCountsTheAsk) {
  engine.settings.free_to_play = true;
  auto& bridge = UseScriptedBridge();
  bridge.UseLedger();
  bridge.SetAnswer(engine::bridge_req::kLedgerCheck, false);
  Play();
  InMiniGame();
  track()["win_box"] = {{"done", 0}};
  global()["system_with_check"]["skip"] = true;  // no check-list: straight to the gate
  // Read before the press, so the check holds whatever the starting balance is.
  const double coins = bridge.ledger().coins;
  hud().ButtonSkip_Click(true);
  EXPECT_EQ(skips, 0);
  EXPECT_FALSE(track()["win_box"].contains("skip_clk"));  // the no-skip record keeps
  EXPECT_EQ(bridge.ledger().coins, coins);
  // The refused ask is counted and named as the last event, while the count of coins stays at
  // zero.
  EXPECT_EQ(global()["skip_count"], 1);
  EXPECT_EQ(global()["coins_count"], 0);
  EXPECT_EQ(global()["last_energy_event"], "skip");
  // The whole list of port calls is searched, since the tutorial call need not be the last one.
  bool tutorial = false;
  for (const auto& c : bridge.CallsOf(engine::bridge_req::kPort))
    tutorial = tutorial || (c.fields["kind"] == "tutorial" && c.fields["param"] == 3);
  EXPECT_TRUE(tutorial);  // the coins step
}

TEST_F(HudButtons, FreeToPlayResetAsksFirstAndGuideIsNotThere) {
  engine.settings.free_to_play = true;
  auto& bridge = UseScriptedBridge();
  bridge.SetAnswer(engine::bridge_req::kAskBeforeSpending, true);
  Play();
  game.interface.ButtonResetAdd(std::nullopt);
  engine.bus.ClearLog();
  auto& reset = *engine.modules.Get<game::IntButtonReset>("int_button_reset");
  reset.MouseDown();
  // The first press sends no click message; it only passes coincheck to the port. The click goes
  // out with the confirmed press further down.
  EXPECT_FALSE(engine.bus.WasSent(game::msg::Event_ButtonReset_Click));
  ASSERT_FALSE(bridge.CallsOf(engine::bridge_req::kPort).empty());
  EXPECT_EQ(bridge.CallsOf(engine::bridge_req::kPort).back().fields["param"], "coincheck");
  reset.Press(true);  // the confirmation presses it again
  EXPECT_TRUE(engine.bus.WasSent(game::msg::Event_ButtonReset_Click));
  EXPECT_FALSE(engine.modules.Exists("int_button_guide_impl"));
}

TEST_F(HudButtons, MapButtonHidesAtOnceWithoutInput) {
  Play();
  game.interface.ButtonMapSetHide();
  const engine::Object& m = engine.scene.At("int_button_map_impl");
  // Read without advancing the engine, so hiding must take effect within the call and not at the
  // end of a fade.
  EXPECT_FALSE(m.visible);
  EXPECT_FALSE(m.input);
  game.interface.ButtonMapSetShow();
  EXPECT_TRUE(engine.scene.At("int_button_map_impl").input);
}

}  // namespace
}  // namespace curio::test
