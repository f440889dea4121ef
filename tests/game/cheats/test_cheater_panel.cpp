// The cheat panel's life, Alt+F1, the hot keys and their log lines, the room and zone readouts and the tabs.
#include "tests/game/cheats/cheater_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::Cheater;

// Hot keys, taps and room changes are sent to a panel over a running three-row chapter, and the
// outcome is read from scene objects, the log and a counter put in place of the bot. SetUp leaves
// the panel hidden, and the hot keys work in that state; tests that tap its buttons call AltF1
// first. CheaterReset builds the panel anew, so settings that it reads while being built have to
// be changed before that call.
class CheaterPanel : public CheaterTest {
 protected:
  void SetUp() override {
    CheaterTest::SetUp();
    StartChapter({"opn_a", "get_key", "use_key"});
  }
  // Counts the lines of every hot key since the log was last cleared, so 0 means that no key at
  // all was logged, not just that one was missed.
  int KeyLines() const {
    int n = 0;
    for (const std::string& l : engine.log.Lines())
      if (l.find("[cheater]: Hot key ") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(CheaterPanel, StartsHiddenAboveTheGameAndAltF1FlipsIt) {
  engine::Object& root = O(game::cheater_obj::kRoot);
  EXPECT_EQ(engine.scene.ParentName(game::cheater_obj::kRoot), engine::Scene::kApplication);
  EXPECT_EQ(root.z, 13);
  // The three flags are compared together, so a panel that is hidden but still takes input would
  // fail.
  auto state = [&] { return std::vector<bool>{root.visible, root.active, root.input}; };
  EXPECT_EQ(state(), (std::vector<bool>{false, false, false}));
  AltF1();
  EXPECT_EQ(state(), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(panel().OnScreen());
  AltF1();
  EXPECT_EQ(state(), (std::vector<bool>{false, false, false}));
}

// The panel is put on the screen first, so that its being hidden after the reset shows a fresh
// start.
TEST_F(CheaterPanel, EveryLevelStartBringsAFreshPanelWithEachHandlerOnce) {
  AltF1();
  game.common.CheaterReset();
  EXPECT_FALSE(panel().OnScreen());
  EXPECT_FALSE(O(game::cheater_obj::kRoot).visible);
  // A reset has to drop the old panel's handlers. With two toggle handlers left, one Alt+F1 would
  // flip the panel on and off again and it would seem dead.
  for (const char* m : {engine::msg::kCheatPanelToggle, engine::msg::kCheatPanelKey})
    EXPECT_EQ(engine.bus.Subscribers(m), 1u) << m;
  AltF1();
  EXPECT_TRUE(O(game::cheater_obj::kRoot).visible);
}

TEST_F(CheaterPanel, LogsTheKeysItKnowsAndActsOnlyOnItsOwn) {
  struct Case {
    int code;
    const char* line;  // nullptr: no line
  };
  const Case cases[] = {{9, "Tab"},    {19, "Pause/Break"}, {32, "Space"}, {72, "H"},           {73, "I"},
                        {81, "Q"},     {83, "S"},           {84, "T"},     {107, "(Numpad) +"}, {109, "(Numpad) -"},
                        {112, "F1"},   {116, "F5"},         {123, "F12"},  {187, "="},          {189, "-"},
                        {13, nullptr}, {117, nullptr}};
  for (const Case& c : cases) {
    engine.log.Clear();
    panel().HotKey(c.code);
    if (c.line)
      EXPECT_TRUE(LogHas(std::string("[cheater]: Hot key ") + c.line + " pressed")) << c.code;
    else
      EXPECT_EQ(KeyLines(), 0) << c.code;
    // Both keys switch review mode on, and it mutes other keys. Left on after 19, it would swallow
    // the next case, 32, and its line would be missing.
    if (c.code == 19 || c.code == 123) {
      panel().HotKey(c.code);  // review mode back off, once the screenshot is taken
      Advance(0.1);
    }
  }
}

TEST_F(CheaterPanel, ReviewModeMutesThePlayKeysButNotItsOwn) {
  int bot = 0;
  // A counter replaces the bot's start and stop, so a press that gets through shows up as a
  // number.
  game.cheats.BotTryStartStop = [&bot] { ++bot; };
  Key(123);
  ASSERT_TRUE(panel().ReviewOn());
  engine.log.Clear();
  for (int code : {84, 81, 83, 32, 73}) Key(code);
  EXPECT_EQ(KeyLines(), 0);
  EXPECT_EQ(bot, 0);
  EXPECT_FALSE(Done("opn_a") && Done("get_key"));
  // Key 73 normally hides the interface, so its still being visible shows that the press was muted
  // and not merely left out of the log.
  EXPECT_TRUE(O(engine::Scene::kInterface).visible);
  for (int code : {107, 109, 187, 189}) Key(code);
  EXPECT_EQ(KeyLines(), 0);
  // Review mode was begun with 123 and is ended here with 19: the two keys flip the same mode.
  Key(19);
  EXPECT_TRUE(LogHas("[cheater]: Hot key Pause/Break pressed"));
  Advance(0.1);  // the screenshot is taken
  EXPECT_FALSE(panel().ReviewOn());
  Key(84);
  EXPECT_EQ(bot, 1);
}

TEST_F(CheaterPanel, KeysReachTheTestAids) {
  int bot = 0;
  game.cheats.BotTryStartStop = [&bot] { ++bot; };
  Key(84);
  EXPECT_EQ(bot, 1);
  Key(73);
  EXPECT_FALSE(O(engine::Scene::kInterface).visible);
  // Hiding the interface also stops its input, so an unseen button cannot be pressed.
  EXPECT_FALSE(O(engine::Scene::kInterface).input);
  Key(73);
  EXPECT_TRUE(O(engine::Scene::kInterface).visible);
  ASSERT_FALSE(Done("opn_a"));
  Key(81);
  EXPECT_TRUE(Done("opn_a"));
  // One press forces one row, the first not done, and leaves the rest.
  EXPECT_FALSE(Done("get_key"));
}

TEST_F(CheaterPanel, RoomAndZoneReadoutsFollowThePlayer) {
  EXPECT_EQ(O(game::cheater_obj::kRoomText).text, "rm_a");
  panel().StartUpdateSubroom("zz_one");
  Advance(0.3);
  // A new zone restarts the wait and drops the zone before it. At 0.8 s after zz_one, which is 0.5
  // s after zz_two, the text is still empty; 0.2 s later it shows zz_two.
  panel().StartUpdateSubroom("zz_two");
  Advance(0.5);
  EXPECT_EQ(O(game::cheater_obj::kSubroomText).text, "");
  Advance(0.2);
  EXPECT_EQ(O(game::cheater_obj::kSubroomText).text, "zz_two");
  // An empty name keeps the room readout and clears only the zone.
  panel().UpdateRoom("");
  EXPECT_EQ(O(game::cheater_obj::kRoomText).text, "rm_a");
  EXPECT_EQ(O(game::cheater_obj::kSubroomText).text, "");
  game.common.GotoRoom("rm_b", 1, false);
  EXPECT_EQ(O(game::cheater_obj::kRoomText).text, "rm_b");
}

TEST_F(CheaterPanel, ShowsTheVersionsAndUnknownForAMissingProjectVersion) {
  EXPECT_EQ(O(game::cheater_obj::kVersionText).text, "ver: 1.0.0 / 1.0.0");
  engine.settings.engine_version = "2.1";
  engine.settings.project_version = "";
  // The text is made when the panel is built, so the changed settings show only after this reset.
  game.common.CheaterReset();
  EXPECT_EQ(O(game::cheater_obj::kVersionText).text, "ver: 2.1 / unknown");
}

TEST_F(CheaterPanel, OneListOpensAtATimeAndTheCloseButtonLeavesTheSounds) {
  AltF1();
  auto open = [&](const char* list) { return O(std::string("cheater_") + list + "_list").visible; };
  Tap("spr_cheater_progress_back");
  EXPECT_TRUE(open("progress"));
  // The tab's blue part marks its state: 0 while its list is open and 1 when it is closed, also
  // when another tab closed it.
  EXPECT_EQ(O("spr_cheater_progress_back").b, 0);
  EXPECT_TRUE(O("cheater_close").input);
  Tap("spr_cheater_room_back");
  EXPECT_TRUE(open("room"));
  EXPECT_FALSE(open("progress"));
  EXPECT_EQ(O("spr_cheater_progress_back").b, 1);
  Tap("spr_cheater_room_back");
  EXPECT_FALSE(open("room"));
  // The close button takes input only while there is a list for it to close.
  EXPECT_FALSE(O("cheater_close").input);
  Tap("spr_cheater_progress_back");
  Tap("cheater_close");
  EXPECT_FALSE(open("progress"));
  Tap("spr_cheater_music_back");
  EXPECT_TRUE(open("music"));
  // Close shuts the progress list but passes over the sounds, which go away through a tab instead.
  panel().Close();
  EXPECT_TRUE(open("music"));
}

TEST_F(CheaterPanel, ButtonsLightUpAndTheHeightModeLaysThePanelOut) {
  AltF1();
  engine::Object& tab = O("spr_cheater_progress_back");
  engine.scene.Fire("spr_cheater_progress_back", engine::Trigger::Enter);
  EXPECT_EQ(tab.r, 0);
  engine.scene.Fire("spr_cheater_progress_back", engine::Trigger::Leave);
  EXPECT_DOUBLE_EQ(tab.r, 0.9);
  // The resting colours differ: a tab returns to 0.9, the step button to 1.
  engine.scene.Fire("spr_cheater_progress_step", engine::Trigger::Leave);
  EXPECT_EQ(O("spr_cheater_progress_step").r, 1);
  EXPECT_EQ(tab.sy, 10);
  // The tabs grow from 10 to 30 in height scale, and the list, its check box and the buttons have
  // to move with them.
  Tap("spr_cheater_mode_back");
  EXPECT_EQ(tab.sy, 30);
  EXPECT_EQ(O("cheater_progress_list").y, 40);
  EXPECT_EQ(O("cheater_progress_check").y, -40);
  EXPECT_EQ(O("cheater_buttons").y, 20);
}

// Derives from the base fixture directly so that no chapter is started: the test itself starts the
// game and puts it in the menu.
class CheaterInTheMenu : public CheaterTest {};

TEST_F(CheaterInTheMenu, ShowsOnlyTheConsoleAndSoundTabsAndTIsIdle) {
  int bot = 0;
  Start();
  game.cmn.is_inmenunow = true;
  // The menu flag has to be set before this reset, which builds the panel with the tabs that suit
  // the menu.
  game.common.CheaterReset();
  game.cheats.BotTryStartStop = [&bot] { ++bot; };
  for (const char* t : {"cheater_progress", "cheater_room"}) {
    EXPECT_FALSE(O(t).visible) << t;
    EXPECT_FALSE(O(t).input) << t;
  }
  for (const char* t : {"cheater_execute", "cheater_music"}) {
    EXPECT_TRUE(O(t).visible) << t;
    EXPECT_TRUE(O(t).input) << t;
  }
  Key(84);
  EXPECT_EQ(bot, 0);
}

}  // namespace
}  // namespace curio::test
