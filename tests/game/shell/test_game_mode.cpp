/*
 * Checks that the shared game operations turn saved profile fields, interface times, cheat keys
 * and the cursor position into the right messages and state. The fixture records the game mode
 * updates sent on the bus, then starts the game and makes a profile, so a test can write a saved
 * field, call one operation and read what was sent. Updates pile up in one list for the whole
 * test, so it has to be cleared before the call whose message is counted. Tests that reload the
 * profile must first save it, because the reload reads the saved state.
 */
#include "game/shell/messages.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class GameMode : public GameTest {
 protected:
  std::vector<Json> updates;

  // The subscription comes before the start, so updates sent while the game starts or the profile
  // is made would be recorded too.
  void SetUp() override {
    GameTest::SetUp();
    engine.bus.Subscribe(game::msg::Command_UpdateGameMode, [this](const Json& f) { updates.push_back(f); });
    Start();
    MakeProfile();
  }
};

// The realmode field carries the given mode unchanged, while mode is adjusted for the buttons.
// Given 2 with free_to_play set sends mode 1 and realmode 2; given 3 with sparkle areas sends mode
// 0 and realmode 3; the same 3 without them sends 3 for both.
TEST_F(GameMode, UpdateSendsTheModeTheButtonsUse) {
  struct Case {
    int saved;
    bool sparkle_area;
    bool free_to_play;
    int given, mode, realmode;
  };
  const Case cases[] = {
      {3, true, false, 3, 0, 3},  // custom play with sparkle areas counts as casual
      {3, false, false, 3, 3, 3}, {2, true, false, 2, 2, 2}, {2, true, true, 2, 1, 2}, {0, true, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    global()["gamemode"] = c.saved;
    global()["gamemode_custom"]["sparkle_area"] = c.sparkle_area;
    engine.settings.free_to_play = c.free_to_play;
    updates.clear();
    game.common.UpdateGameMode(c.given);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["mode"], c.mode) << c.saved << c.sparkle_area << c.free_to_play;
    EXPECT_EQ(updates[0]["realmode"], c.realmode);
  }
  global()["gamemode"] = 2;
  EXPECT_EQ(game.common.GetGameMode(), 2);
  global().erase("gamemode");
  EXPECT_EQ(game.common.GetGameMode(), 0);
}

// A saved mode that is no whole number from 0 to 3 is a damaged field: the default mode, a log line, and the mended
// mode is what the next save writes.
TEST_F(GameMode, ASavedModeOutsideZeroToThreeReadsAsTheDefaultModeWithALogLine) {
  // Each value breaks the rule in its own way: just below and above the range, a fraction, numbers
  // too large for an int (2147483648 is one past its maximum), and JSON types that are not
  // numbers, even when they hold a plausible digit.
  for (const Json& saved : {Json(-1), Json(4), Json(1.5), Json(1e308), Json(-1e300), Json(2147483648.0), Json("1"),
                            Json(true), Json::array({2})}) {
    global()["gamemode"] = saved;
    engine.profiles.SaveAll();
    engine.log.Clear();
    updates.clear();
    game.common.ProfileCheck();  // loads the save and applies its mode
    ASSERT_EQ(updates.size(), 1u) << saved.dump();
    EXPECT_EQ(updates[0]["realmode"], 0) << saved.dump();
    EXPECT_EQ(game.common.GetGameMode(), 0);
    EXPECT_EQ(global()["gamemode"], 0) << saved.dump();
    EXPECT_TRUE(LogHas("Saved game mode " + saved.dump() + " is no game mode; the game goes on in mode 0"))
        << saved.dump();
  }
  // The four modes load as they are, without a word.
  for (const Json& saved : {Json(0), Json(1), Json(2), Json(3), Json(2.0)}) {
    global()["gamemode"] = saved;
    engine.profiles.SaveAll();
    engine.log.Clear();
    game.common.ProfileCheck();
    EXPECT_EQ(global()["gamemode"], saved) << saved.dump();
    EXPECT_FALSE(LogHas("Saved game mode")) << saved.dump();
  }
}

TEST_F(GameMode, SaveInterfaceTimers) {
  AddRoom("level1", "mg_lock1");
  AddRoom("level1", "rm_a");
  for (const char* r : {"mg_lock1", "rm_a"}) engine.modules.Load(game::ModulePath("level1", r));
  ui.hint_time = 0.25;
  ui.skip_time = 0.5;

  game.room.Switch("mg_lock1");
  FinishSwitch();
  // The room mg_lock1 keeps its skip time in the row win_lock1, which here is started but not
  // done.
  track()["win_lock1"] = Json{{"done", 0}, {"start", 1}};
  game.common.SaveInterfaceTimers();
  EXPECT_EQ(track()["win_lock1"]["skiptimer"], 0.5);
  EXPECT_EQ(track()["common"]["hinttimer"], 0.25);
  EXPECT_TRUE(LogHas("save skip for < win_lock1 > =  0.5"));
  EXPECT_TRUE(LogHas("Save HINT = 0.25"));

  // A won game keeps no skip timer.
  track()["win_lock1"] = Json{{"done", 1}, {"start", 1}};
  // The row was replaced as a whole, so a skiptimer found now could only come from this call.
  game.common.SaveInterfaceTimers();
  EXPECT_FALSE(track()["win_lock1"].contains("skiptimer"));

  game.room.Switch("rm_a");
  FinishSwitch();
  ui.hint_time = 0;
  game.common.SaveInterfaceTimers();
  // A hint time of 0 is written like any other and replaces the 0.25 saved earlier.
  EXPECT_EQ(track()["common"]["hinttimer"], 0);
}

// Key code 112 (F1) starts level1 with the start argument "1", but only once a frame has passed,
// hence the NextFrame before the check. The counter reaches 5 from F5 and the four extreme codes,
// which shows that those still arrive at CheaterKeyPress.
TEST_F(GameMode, FunctionKeysJumpToTheirChapter) {
  engine.settings.cheat = true;
  int keys = 0;
  rules().CheaterKeyPress = [&](int) { ++keys; };
  std::vector<std::optional<std::string>> level1_starts;
  AddLevel("level1", [&](const std::optional<std::string>& p) { level1_starts.push_back(p); });
  // F5 has no chapter: it only reaches the developer keys.
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 116}});
  EXPECT_EQ(keys, 1);
  EXPECT_TRUE(level1_starts.empty());
  // Codes at and beyond the ends of int jump nowhere.
  for (const Json& key : {Json(2147483648.0), Json(-2147483648LL), Json(2147483647), Json(1e300)})
    engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", key}});
  EXPECT_EQ(keys, 5);
  EXPECT_TRUE(level1_starts.empty());
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 112}});
  NextFrame();
  EXPECT_EQ(level1_starts, (std::vector<std::optional<std::string>>{std::string("1")}));
}

TEST_F(GameMode, AnimForCurEasesTowardTheCursor) {
  engine.settings.app_width = 1366;
  engine.input.Move(512, 384);
  Make("anm_back");
  // One call keeps 15/16 of the values passed in: 0.32 becomes 0.30 and 0.16 becomes 0.15. The
  // object is then placed at x = 0.30 * 20 * 3 = 18 and y = 0.15 * 20 = 3, so x has a factor of 3
  // that y lacks.
  const engine::Point p = game.common.AnimForCur({{"anm_back", 0, 0, 20, 1}}, 0.32, 0.16);
  EXPECT_NEAR(p.x, 0.32 * 15 / 16, 1e-12);
  EXPECT_NEAR(p.y, 0.16 * 15 / 16, 1e-12);
  EXPECT_NEAR(Find("anm_back")->x, p.x * 20 * 3, 1e-9);
  EXPECT_NEAR(Find("anm_back")->y, p.y * 20, 1e-9);
}

}  // namespace
}  // namespace curio::test
