// The phone developer panel of a cheat build on a phone: its window and panel, the command words of its buttons,
// its information lines, its lists with the typed filter and the progress forcing behind them, the test lists of
// the ledger, the log window that captures the debug log, and the frame rate.
#include "game/cheats/cheater_ios.hpp"

#include "tests/game/cheats/cheater_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::CheaterIos;
using V = std::vector<std::string>;
namespace obj = game::cheater_ios_obj;

// List positions count from 1 in this order, and the tests rely on it: row 2 is get_key, row 4 is
// win_a and row 6 is get_cup. The prefixes matter too, since the progress list colours its rows by
// them.
const V kIosRows = {"opn_a", "get_key", "use_key", "win_a", "opn_b", "get_cup"};

// Drives the phone panel by taps where it can and records what leaves it: cheat keys from the bus,
// tap shields from the port and, through the base fixture, the handlers run. A test calls Begin
// first, then Press or Touch.
class CheaterIosTest : public CheaterTest {
 protected:
  // Collects for the whole test, with -1 for a message that has no key; a test that checks one
  // press clears it first.
  std::vector<int> keys_sent;
  std::vector<double> shields;

  // The platform becomes a phone before Begin starts a chapter, so the chapter comes up with the
  // phone panel.
  void SetUp() override {
    CheaterTest::SetUp();
    engine.settings.platform = "android";
    engine.bus.Subscribe(engine::msg::kCheatKeyPressed,
                         [this](const Json& f) { keys_sent.push_back(f.value("key", -1)); });
  }
  // Puts get_cup in rm_b and the other rows in rm_a, so a handler entry such as "get_key@rm_a"
  // shows which room a row was run for.
  void Begin(const V& rows = kIosRows) {
    StartChapter(rows, [](const std::string& r) { return r == "get_cup" ? "rm_b" : "rm_a"; });
    // Records the tap shield the panel raises (the port layer's own is tested with it).
    game.port.TapDown = [this](double s) { shields.push_back(s); };
    // Cleared after the chapter start, so that later checks see only what the test's own presses
    // caused.
    ran.clear();
    ui.hint_reloads.clear();
  }
  CheaterIos& ios() { return *CheaterIos::Of(game); }
  // A tap that reaches the object itself.
  void Touch(const std::string& name) { ASSERT_EQ(Tap(name), name); }
  std::string Text(const std::string& name) { return O(name).text; }
  // The same object opens and closes the panel, so it is tapped only while the panel is closed; a
  // second tap would shut it again.
  void Open() {
    if (!ios().PanelOpen()) {
      Touch(obj::kVisible);
    }
  }
  // A panel button pressed as a finger presses it.
  void Press(const std::string& button) {
    // The buttons of a closed panel take no tap, so the panel has to be open before the button is
    // touched.
    Open();
    Touch(button);
  }
  // The "obj_" object is the whole row, read for its position and the filter's dimming. The "spr_"
  // object of RowBack is its background, which takes the tap and carries the row's shading. Both
  // count from 1.
  std::string Row(const std::string& kind, int i) { return "obj_dialog_cheater_" + kind + "_" + std::to_string(i); }
  std::string RowBack(const std::string& kind, int i) { return "spr_dialog_cheater_" + kind + "_" + std::to_string(i); }
  // Each character is its own key object, named by the prefix and the character, so the text may
  // hold only characters that have a key.
  void Type(const std::string& keys) {
    for (char c : keys) Touch(std::string(obj::kKeyPrefix) + c);
  }
};

TEST_F(CheaterIosTest, APhoneCheatBuildShowsTheWindowWithItsPanelClosedAndTheToggleOpensIt) {
  Begin();
  ASSERT_TRUE(CheaterIos::Of(game));
  EXPECT_EQ(engine.scene.ParentName(obj::kWindow), engine::Scene::kApplication);
  EXPECT_TRUE(O(obj::kWindow).input);
  EXPECT_EQ(O(obj::kPanel).alpha, 0);
  EXPECT_FALSE(O(obj::kPanel).input);
  EXPECT_FALSE(O(obj::kListFull).visible);
  EXPECT_NE(Tap("wnd_dialog_cheater_hint"), "wnd_dialog_cheater_hint");  // the closed panel takes no tap
  // The tap on the hidden hint button did not recharge the hint either.
  EXPECT_TRUE(ui.hint_reloads.empty());

  // With opn_a done the first row not done is get_key, which is what the progress line must show
  // after opening.
  SetDone({"opn_a"});
  Touch(obj::kVisible);
  EXPECT_TRUE(ios().PanelOpen());
  EXPECT_TRUE(O(obj::kPanel).input);
  EXPECT_EQ(Text(obj::kFpsLabel), "Hide");
  EXPECT_EQ(Text(obj::kRoomLine), "rm_a");
  EXPECT_EQ(Text(obj::kProgLine), "get_key");
  EXPECT_EQ(Text(obj::kLevelLine), "level1");
  EXPECT_EQ(Text(obj::kHighlightText), "h off");
  for (const char* b : {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next", "wnd_dialog_cheater_rooms",
                        "wnd_dialog_cheater_progress"}) {
    EXPECT_TRUE(O(b).input) << b;
    EXPECT_EQ(O(b).r, 1) << b;
  }
  Touch(obj::kVisible);
  EXPECT_FALSE(ios().PanelOpen());
  EXPECT_FALSE(O(obj::kPanel).input);
  EXPECT_EQ(Text(obj::kFpsLabel), "Show");
}

TEST_F(CheaterIosTest, EveryButtonButTheDragOnesFlashesAndEachRaisesTheTapShield) {
  Begin();
  // Opened before the loop, so each Press below taps the button alone and the shield list holds
  // that one entry.
  Open();
  struct Case {
    const char* button;
    bool flashes;
  };
  for (const Case& c : {Case{"wnd_dialog_cheater_hint", true}, Case{"wnd_dialog_cheater_finish", true},
                        Case{"wnd_dialog_cheater_f6", true}, Case{"wnd_dialog_cheater_drag1", false},
                        Case{"wnd_dialog_cheater_drag0", false}}) {
    SCOPED_TRACE(c.button);
    shields.clear();
    Press(c.button);
    EXPECT_EQ(shields, (std::vector<double>{0.1}));
    EXPECT_EQ(engine.anim.Playing(c.button, engine::Prop::Alpha), c.flashes);
    // A flashing button is at half alpha 0.2 s after the press and back at full by 0.45 s; the
    // second wait lets it finish before the next case.
    Advance(0.2);
    if (c.flashes) {
      EXPECT_NEAR(O(c.button).alpha, 0.5, 1e-9);
    }
    Advance(0.25);
    EXPECT_EQ(O(c.button).alpha, 1);
  }
}

TEST_F(CheaterIosTest, HintRechargesNextForcesOneRowFinishWinsBothTracksAndDragSwitchesTheBridge) {
  Begin();
  UseScriptedBridge();
  Press("wnd_dialog_cheater_hint");
  EXPECT_EQ(ui.hint_reloads, (std::vector<double>{0}));

  // Leaves a gap at get_key with a done row behind it: the button must fill the first gap, not go
  // on from the last done row, and must stop before win_a.
  SetDone({"opn_a", "use_key"});
  Press("wnd_dialog_cheater_next");
  EXPECT_TRUE(Done("get_key"));
  EXPECT_FALSE(Done("win_a"));
  // One forced row leaves two entries, the instant one before the one for its room.
  EXPECT_EQ(ran, (V{"get_key@instant", "get_key@rm_a"}));

  // With no row left to force, the button must change neither the saved state nor run a handler.
  for (const std::string& r : kIosRows) track()[r] = Json{{"done", 1}, {"start", 1}};
  const Json before = global();
  ran.clear();
  Press("wnd_dialog_cheater_next");
  EXPECT_EQ(global(), before);
  EXPECT_TRUE(ran.empty());

  // The win is written to both the std and the ext track, whichever one is being played.
  Press("wnd_dialog_cheater_finish");
  EXPECT_EQ(track("std")["common"]["gamewin"], true);
  EXPECT_EQ(track("ext")["common"]["gamewin"], true);

  Press("wnd_dialog_cheater_drag1");
  EXPECT_EQ(bridge().State(engine::bridge_req::kDragSwitch), 1);
  Press("wnd_dialog_cheater_drag0");
  EXPECT_EQ(bridge().State(engine::bridge_req::kDragSwitch), 0);
}

TEST_F(CheaterIosTest, LevelButtonsSendTheirCheatKeysAndTheHighlightSendsTabAndShowsItsState) {
  Begin();
  const int switches = engine.Switches();
  Press("wnd_dialog_cheater_f5");
  Press("wnd_dialog_cheater_f6");
  // The frame gives a level switch the chance to begin, so the unchanged switch count below means
  // that none was asked for.
  NextFrame();
  EXPECT_EQ(keys_sent, (std::vector<int>{116, 117}));
  // F5 and F6 start no level, and the panel says so.
  EXPECT_EQ(engine.Switches(), switches);
  EXPECT_TRUE(LogHas("cheater_ios: no level has the key F5, so none is started"));
  EXPECT_TRUE(LogHas("cheater_ios: no level has the key F6, so none is started"));

  keys_sent.clear();
  Press(obj::kHighlight);
  EXPECT_EQ(Text(obj::kHighlightText), "h on");
  Press(obj::kHighlight);
  EXPECT_EQ(Text(obj::kHighlightText), "h off");
  EXPECT_EQ(keys_sent, (std::vector<int>{9, 9}));
  // The first letter is the two-byte Cyrillic es, which looks like a Latin c. Typed as a Latin
  // letter the text would not match the log line.
  EXPECT_TRUE(LogHas("\xd1\x81heater_ios.hightlight"));

  // The bonus chapter's key goes to the game, which does what it does for a level it cannot start.
  keys_sent.clear();
  Press("wnd_dialog_cheater_f4");
  EXPECT_EQ(keys_sent, (std::vector<int>{115}));
  // Lets a switch that the key may have begun run to its end before the test is torn down.
  NextFrame();
  FinishSwitch();
}

// Each of the six chapter buttons sends its own function key, once.
TEST_F(CheaterIosTest, EachChapterButtonSendsItsOwnKey) {
  Begin();
  struct Case {
    const char* button;
    int key;
  };
  for (const Case& c :
       {Case{"wnd_dialog_cheater_f1", 112}, Case{"wnd_dialog_cheater_f2", 113}, Case{"wnd_dialog_cheater_f3", 114},
        Case{"wnd_dialog_cheater_f4", 115}, Case{"wnd_dialog_cheater_f5", 116}, Case{"wnd_dialog_cheater_f6", 117}}) {
    SCOPED_TRACE(c.button);
    // Cleared for each button, so the comparison also catches a key sent twice. The codes run on
    // from F1 at 112, which makes F4 115.
    keys_sent.clear();
    Press(c.button);
    EXPECT_EQ(keys_sent, std::vector<int>{c.key});
  }
}

TEST_F(CheaterIosTest, ALevelButtonWithoutAProfileMakesTheCheaterProfileCurrentFirst) {
  Begin();
  // The panel is opened while the profile still exists, so the press after the deletion is the
  // only thing that can make a new one.
  Open();
  ASSERT_TRUE(engine.profiles.Delete("Player"));
  ASSERT_EQ(engine.profiles.Current(), engine::Profiles::kNoProfiles);
  Press("wnd_dialog_cheater_f1");
  EXPECT_EQ(engine.profiles.Current(), "Cheater");
  EXPECT_EQ(game.common.profile_current_row, 1);
  EXPECT_EQ(keys_sent, (std::vector<int>{112}));
  NextFrame();
  FinishSwitch();
  // Chapter 1 started over on the new profile.
  EXPECT_EQ(track()["common"]["chapter"], "level1");
}

TEST_F(CheaterIosTest, TheRoomListColoursItsRowsAndATapGoesThereAndClosesTheList) {
  Begin();
  // Registers the chapter again with four rooms whose prefixes cover the plain, "mg_" and "ho_"
  // colours.
  RegisterChapter(Plain(kIosRows), {"rm_a", "mg_b", "ho_c", "rm_b"});
  Press("wnd_dialog_cheater_rooms");
  EXPECT_TRUE(O(obj::kListFull).visible);
  EXPECT_FALSE(O(obj::kKeyboard).visible);
  EXPECT_EQ(O("txt_dialog_cheater_room_2").g, 0.7);  // "mg_" red
  EXPECT_EQ(O("txt_dialog_cheater_room_3").b, 1);    // "ho_" blue
  EXPECT_EQ(O("txt_dialog_cheater_room_3").r, 0.7);
  EXPECT_EQ(O(RowBack("room", 2)).r, 0.5);  // even rows dimmed
  // Rows are 32 apart, so the fourth starts at 3 * 32 = 96.
  EXPECT_EQ(O(Row("room", 4)).y, 96);
  // Four rows fit in the view: the scroll ratio stays 0 and the bar is hidden.
  EXPECT_EQ(ios().value, 0);
  EXPECT_EQ(O(obj::kScrollBar).alpha, 0);
  Touch(RowBack("room", 4));
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_b");
  EXPECT_FALSE(O(obj::kListFull).visible);
}

TEST_F(CheaterIosTest, TheProgressListHidesDoneRowsAndATapForcesFromTheFirstNotDoneRowThroughIt) {
  Begin();
  SetDone({"get_key", "use_key"});
  Press("wnd_dialog_cheater_progress");
  EXPECT_TRUE(O(obj::kKeyboard).visible);
  // Done rows get no object at all. The others keep their number in the full table but close up on
  // the screen, so row 4 lies second, at 32, and row 5 third, at 64.
  EXPECT_FALSE(Find(Row("progress", 2)));
  EXPECT_EQ(O(Row("progress", 1)).y, 0);
  EXPECT_EQ(O(Row("progress", 4)).y, 32);
  EXPECT_EQ(O(Row("progress", 5)).y, 64);
  EXPECT_EQ(O(RowBack("progress", 4)).r, 1.0);  // "win_" shaded red, not dimmed
  EXPECT_EQ(O(RowBack("progress", 4)).g, 0.7);
  EXPECT_EQ(O("txt_dialog_cheater_progress_5").r, 1.0);  // "opn_"
  EXPECT_EQ(O("txt_dialog_cheater_progress_5").g, 0.7);

  Touch(RowBack("progress", 4));
  for (const char* e : {"opn_a", "win_a"}) EXPECT_TRUE(Done(e)) << e;
  EXPECT_FALSE(Done("opn_b"));
  // The run from row 1 through row 4 passes over the two done rows without running their handlers
  // again.
  EXPECT_EQ(ran, (V{"opn_a@instant", "opn_a@rm_a", "win_a@instant", "win_a@rm_a"}));
  EXPECT_FALSE(O(obj::kListFull).visible);
}

// Both panels force through the same operations: a run from the phone leaves the saved state and the handlers
// run that the desktop panel's run leaves.
TEST_F(CheaterIosTest, AForcedRowLeavesTheSavedStateThatTheDesktopPanelsForcingLeaves) {
  Begin();
  // One done row inside the range makes both panels prove that they skip it.
  SetDone({"get_key"});
  const Json start = global();
  ios().CheIOS_ProgressExecute(ios().ProgressFindNumber(), 6);
  const Json phone = global();
  const V phone_ran = ran;
  EXPECT_TRUE(Done("get_cup"));

  // The second run must start from the same saved state and an empty handler list, or the two
  // results could not be compared.
  global() = start;
  ran.clear();
  panel().ProgressExecute(panel().ProgressFind(), 6);
  EXPECT_EQ(global(), phone);
  EXPECT_EQ(ran, phone_ran);
}

TEST_F(CheaterIosTest, ALongListScrollsWithItsThumbClampedToItsTrack) {
  V rows;
  // Seventeen rows are one more than the view holds, so the list overflows by a single row of 32.
  for (int i = 1; i <= 17; ++i) rows.push_back("get_item" + std::to_string(i));
  Begin(rows);
  Press("wnd_dialog_cheater_progress");
  // The ratio is the overflow over the thumb's travel: 32 pixels of list for 474 of track.
  EXPECT_DOUBLE_EQ(ios().value, 32.0 / 474);
  EXPECT_EQ(O(obj::kScrollBar).alpha, 1);
  struct Case {
    double pointer, thumb;
  };
  // The thumb sits 20 above the pointer and is held between 0 and 474: pointer 100 gives 80, while
  // 10 would give -10 and stays at 0. The list then moves up from its rest position of -233 by the
  // thumb times the ratio.
  for (const Case& c : {Case{10, 0}, Case{20, 0}, Case{100, 80}, Case{494, 474}, Case{700, 474}}) {
    engine.input.Move(600, c.pointer);
    ios().CheIOS_drag();
    EXPECT_EQ(O(obj::kScrollThumb).y, c.thumb) << c.pointer;
    EXPECT_DOUBLE_EQ(O(obj::kList).y, -(c.thumb * 32.0 / 474) - 233) << c.pointer;
  }
  Touch(obj::kVisible);  // closing the panel closes the list
  EXPECT_EQ(ios().value, 0);
  EXPECT_EQ(O(obj::kScrollThumb).y, 0);
}

TEST_F(CheaterIosTest, TypedKeysFilterTheNotDoneRowsAndBackspaceTakesThemBack) {
  Begin();
  SetDone({"opn_a"});
  Press("wnd_dialog_cheater_progress");
  Type("get");
  EXPECT_EQ(ios().Filter(), "get");
  // The matches are get_key and get_cup; use_key does not match and is dimmed.
  EXPECT_EQ(Text(obj::kFilterInfo), "Found: 2");
  EXPECT_EQ(O(Row("progress", 3)).r, 0.3);  // use_key
  EXPECT_EQ(O(Row("progress", 2)).r, 1);
  EXPECT_TRUE(engine.anim.Playing(std::string(obj::kKeyPrefix) + "t", engine::Prop::Color));

  Type("z");
  EXPECT_EQ(Text(obj::kFilterInfo), "Not Found");
  EXPECT_EQ(O(obj::kFilterInfo).g, 0);
  // A filter that matches nothing dims nothing, so the rows return to full colour. Row 1 is left
  // out because it is done and has no object.
  for (int i : {2, 3, 4, 5, 6}) EXPECT_EQ(O(Row("progress", i)).r, 1) << i;

  Touch(std::string(obj::kKeyPrefix) + "backspace");
  EXPECT_EQ(Text(obj::kFilterInfo), "Found: 2");
  for (int k = 0; k < 3; ++k) Touch(std::string(obj::kKeyPrefix) + "backspace");
  EXPECT_EQ(ios().Filter(), "");
  EXPECT_EQ(Text(obj::kFilterInfo), "");
  EXPECT_EQ(O(Row("progress", 3)).r, 1);
  // Backspace on an empty filter must leave it empty and show no message.
  Touch(std::string(obj::kKeyPrefix) + "backspace");
  EXPECT_EQ(Text(obj::kFilterInfo), "");

  // The sixteenth character is refused; the key still sounds.
  Type("eeeeeeeeeeeeeeee");
  EXPECT_EQ(ios().Filter(), std::string(15, 'e'));
  // Pressing "progress" again rebuilds the rows and keeps the text; closing the list empties it.
  Press("wnd_dialog_cheater_progress");
  EXPECT_EQ(ios().Filter(), std::string(15, 'e'));
  Touch("wnd_dialog_cheater_list_close");
  EXPECT_EQ(ios().Filter(), "");
}

TEST_F(CheaterIosTest, TheEnergyAndCoinsRowsAddOnlyThroughTheTestLedgerAndShowTheBalance) {
  Begin();
  auto& b = UseScriptedBridge();
  engine::ScriptedBridge::Ledger l;
  l.energy = 20;
  l.energy_max = 40;
  l.coins = 7;
  for (bool test : {true, false}) {
    SCOPED_TRACE(test ? "test ledger" : "real ledger");
    l.test = test;
    // Puts the balances back to 20 energy and 7 coins, so the second pass does not build on the
    // first.
    b.UseLedger(l);
    Press("wnd_dialog_cheater_energy");
    Touch(RowBack("energy", 8));  // "+10"
    EXPECT_EQ(b.Energy(), test ? 30 : 20);
    Press("wnd_dialog_cheater_coins");
    // The coins list uses the "energy" row names too, so what a row does depends on which button
    // opened the list.
    Touch(RowBack("energy", 5));  // "+50"
    EXPECT_EQ(b.Coins(), test ? 57 : 7);
    Press("wnd_dialog_cheater_coins");
    Touch(RowBack("energy", 2));  // "-5"
    // Taking coins away works on either ledger: 57 - 5 = 52 on the test one and 7 - 5 = 2 on the
    // real one.
    EXPECT_EQ(b.Coins(), test ? 52 : 2);
  }
  Press("wnd_dialog_cheater_energy");
  Touch(RowBack("energy", 2));  // "set to MAX cap"
  // The loop ends on the real ledger, so this row, unlike the adding ones, takes effect there as
  // well.
  EXPECT_EQ(b.Energy(), 40);
  EXPECT_EQ(Text("txt_dialog_cheater_energy_2"), "set to MAX cap");
  Press("wnd_dialog_cheater_energy");
  Touch(RowBack("energy", 9));  // "show BALANCE"
  EXPECT_TRUE(O(obj::kLogWindow).visible);
  EXPECT_NE(Text(obj::kLogText).find("energy = 40"), std::string::npos) << Text(obj::kLogText);
  EXPECT_NE(Text(obj::kLogText).find("coins = 2"), std::string::npos);
}

TEST_F(CheaterIosTest, TheExampleAndPlacementRowsWriteTheirLogLines) {
  Begin();
  auto& b = UseScriptedBridge();
  Press(obj::kExample);
  EXPECT_TRUE(LogHas("\xd1\x81heater_ios.example_function"));
  Touch(RowBack("example", 1));
  EXPECT_TRUE(LogHas("public.testFunc() is run"));
  Press(obj::kExample);
  Touch(RowBack("example", 7));
  EXPECT_TRUE(LogHas("!!!You get all Puzzles!"));

  Press("wnd_dialog_cheater_placement");
  Touch(RowBack("placement", 6));  // no marketing service: nothing
  // The request goes out only once the bridge answers that a marketing service is present.
  EXPECT_EQ(b.Count(engine::bridge_req::kPlacement), 0);
  b.SetAnswer(engine::bridge_req::kMarketingPresent, true);
  Press("wnd_dialog_cheater_placement");
  Touch(RowBack("placement", 6));
  // Must stop the test on failure, since the next line reads the last request through a pointer.
  ASSERT_EQ(b.Count(engine::bridge_req::kPlacement), 1);
  EXPECT_EQ(b.Last(engine::bridge_req::kPlacement)->fields,
            (Json{{"name", "unlock_new_location"}, {"param", "test_room"}}));
  EXPECT_TRUE(LogHas("marketing callback unlock_new_location"));
}

TEST_F(CheaterIosTest, TheLogWindowShowsTheCapturedLinesWhichStillReachTheEnginesLog) {
  Begin();
  // Capturing begins when the log window is first opened, so this line must not turn up in the
  // buffer.
  engine.log.Write("before the window");
  EXPECT_FALSE(ios().Capturing());
  Press(obj::kLogButton);
  EXPECT_TRUE(ios().Capturing());
  EXPECT_TRUE(O(obj::kLogWindow).visible);
  EXPECT_EQ(Text(obj::kLogText), "");
  EXPECT_EQ(ios().log_text, "");

  engine.log.Write("one\ttwo");
  engine.log.Write("mail me at ann.smith@example.com, password: hunter2");
  EXPECT_TRUE(LogHas("one\ttwo"));  // the engine's own log goes on
  // Each line is stored with a space and a line break before it, and a tab becomes four spaces: 2
  // + 10 + 2 = 14 characters up to the start of the next line.
  EXPECT_EQ(ios().log_text.substr(0, 14), " \none    two \n");
  // The buffer can be read on the screen, so the mail address and the password in the line must
  // not reach it.
  EXPECT_EQ(ios().log_text.find("ann.smith"), std::string::npos);
  EXPECT_EQ(ios().log_text.find("hunter2"), std::string::npos);
  EXPECT_EQ(Text(obj::kLogText), "");  // the window shows what it held when it opened

  Touch(obj::kLogButton);  // closes
  EXPECT_FALSE(O(obj::kLogWindow).visible);
  Touch(obj::kLogButton);  // opens again
  EXPECT_EQ(Text(obj::kLogText), ios().log_text);
  ios().init_log_switch();  // installing again changes nothing
  engine.log.Write("three");
  // A single entry shows that the second install did not send the line to the engine's log twice.
  EXPECT_EQ(std::count(engine.log.Lines().begin(), engine.log.Lines().end(), "three"), 1);

  // Opening or closing the panel closes the log window.
  Touch(obj::kVisible);
  EXPECT_FALSE(O(obj::kLogWindow).visible);
}

TEST_F(CheaterIosTest, TheLogBufferDropsItsOldestLinesWholeToStayWithinItsBound) {
  Begin();
  ios().init_log_switch();
  const std::string line(990, 'x');
  for (int i = 0; i < 5; ++i) engine.log.Write(std::to_string(i) + line);  // 5 pieces of 993 bytes
  EXPECT_EQ(ios().log_text.size(), 5 * 993u);
  engine.log.Write("5" + line);
  EXPECT_EQ(ios().log_text.size(), 5 * 993u);
  EXPECT_EQ(ios().log_text.substr(0, 3), " \n1");
  // A single line longer than the bound stays whole as the only one.
  engine.log.Write(std::string(6000, 'y'));
  EXPECT_EQ(ios().log_text, " \n" + std::string(6000, 'y'));
}

TEST_F(CheaterIosTest, TheLogThumbScrollsTheTextByItsDrawnHeight) {
  Begin();
  // Capturing is switched on before the lines are written, because the window shows only what the
  // buffer holds when it opens.
  ios().init_log_switch();
  for (int i = 0; i < 40; ++i) engine.log.Write("line " + std::to_string(i));
  Press(obj::kLogButton);
  engine::Object& text = O(obj::kLogText);
  // Measured with the text's own font and wrapping width, so it is the height the scrolling has to
  // cover.
  const double h = engine.text_measure().Measure(text.text, text.more->font, text.maxwidth).y;
  ASSERT_GT(h, 0);
  struct Case {
    double pointer, thumb, text;
  };
  // The thumb is the pointer less 411, held between -276 and 305: 135 gives -276 and 716 gives
  // 305. Over that travel the text moves from 0 up by its full height.
  for (const Case& c : {Case{100, -276, 0}, Case{135, -276, 0}, Case{716, 305, -h}, Case{800, 305, -h}}) {
    engine.input.Move(900, c.pointer);
    ios().CheIOS_LogScrollDrag();
    EXPECT_EQ(O(obj::kLogThumb).y, c.thumb) << c.pointer;
    EXPECT_DOUBLE_EQ(text.y, c.text) << c.pointer;
  }
  ios().CheIOS_LogScrollDragDrop();
  // On release the handle takes the thumb's clamped position, not the pointer's 800.
  EXPECT_EQ(O(obj::kLogHandle).y, 305);
}

TEST_F(CheaterIosTest, TheFrameRateShowsItsWholeNumberOfFrames) {
  // The fraction is cut off, not rounded: 59.94 shows 59 and 7.5 shows 7.
  for (auto [fps, shown] : {std::pair{59.94, "59"}, {7.5, "7"}, {120.0, "120"}, {0.0, "0"}})
    EXPECT_EQ(CheaterIos::FpsText(fps), shown) << fps;
}

TEST_F(CheaterIosTest, TheFrameRateRefreshesTenTimesASecondAndCanStayWhileThePanelIsClosed) {
  Begin();
  engine.SetFrameRate(59.94);
  Open();
  EXPECT_EQ(Text(obj::kFpsText), "59");
  EXPECT_TRUE(engine.timers.Playing(obj::kFpsTimer));
  engine.SetFrameRate(120);
  // Just over a tenth of a second, enough for one tick of the refresh timer.
  Advance(0.11);
  EXPECT_EQ(Text(obj::kFpsText), "120");

  ios().CheIOS_fpsChange();
  Touch(obj::kVisible);  // closes with the read-out on
  // A closed panel is invisible, so the read-out moves from the panel to the window to stay in
  // view, with a new height to suit its new parent.
  EXPECT_EQ(engine.scene.ParentName(obj::kFpsGroup), obj::kWindow);
  EXPECT_EQ(O(obj::kFpsText).y, 30);
  engine.SetFrameRate(30);
  Advance(0.11);
  EXPECT_EQ(Text(obj::kFpsText), "30");

  ios().CheIOS_fpsChange();  // off while closed
  // With the panel closed and the read-out off nothing shows the rate, so the timer stops and the
  // group goes back to its place in the panel.
  EXPECT_FALSE(engine.timers.Playing(obj::kFpsTimer));
  EXPECT_EQ(Text(obj::kFpsLabel), "Show");
  EXPECT_EQ(engine.scene.ParentName(obj::kFpsGroup), obj::kPanel);
  EXPECT_EQ(O(obj::kFpsText).y, 275);
}

TEST_F(CheaterIosTest, InAMenuRoomTheGameButtonsAreGreyAndTheMenuLevelListsAndForcesNothing) {
  Begin();
  // Set before the panel opens, as the buttons are greyed by the room that is current then.
  game.room.GetCurrent = [] { return std::string("rm_menu"); };
  Open();
  for (const char* b : {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next", "wnd_dialog_cheater_rooms",
                        "wnd_dialog_cheater_progress"}) {
    EXPECT_FALSE(O(b).input) << b;
    EXPECT_EQ(O(b).g, 0.5) << b;
  }
  game.cmn.is_inmenunow = true;
  // Called directly because the greyed buttons take no tap; the panel itself must refuse while the
  // menu flag is set.
  ios().CheIOS_Cheater("rooms");
  EXPECT_FALSE(O(obj::kListFull).visible);
  ios().CheIOS_Cheater("progress");
  EXPECT_FALSE(O(obj::kListFull).visible);
  const Json before = global();
  ios().CheIOS_ProgressExecute(1, 3);
  EXPECT_EQ(global(), before);
}

}  // namespace
}  // namespace curio::test
