// Developer keys: the saved state they write, the main-menu-only keys, and that a release build ignores them.
#include "game/rules/keys.hpp"

#include <climits>

#include "game/shell/messages.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class DeveloperKeys : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine.settings.cheat = true;
    // A chapter is played under a profile.
    engine.profiles.Add("Ann");
    engine.profiles.SetCurrent("Ann");
    Start();
    InProgress();
  }
  // A game in progress: progress, finds, a key task and achievement counts.
  void InProgress() {
    common().ProfileInit();
    track("std")["common"]["currentroom"] = "rm_policestation1";
    track("std")["common"]["gamestart"] = true;
    track("std")["get_key"] = Json{{"done", 1}, {"start", 1}};
    global()["collect"] = Json{{"get_collect_1_1", 1}};
    global()["screensavers"] = Json{{"piece", 1}};
    global()["map"] = Json{{"rm_policestation1", 1}};
    global()["task_current"] = 3;
    global()["achievements"]["count"]["win_ho"] = 5;
    global()["openho"] = Json{{"next_step_name", "ho_x"}, {"open_status", "opened"}, {"previous_ho_name", "ho_x"}};
    SetRoomOnScreen("rm_policestation1");
  }
  void SetRoomOnScreen(const std::string& room) {
    game.room.GetCurrent = [room] { return room; };
  }
  void Press(int key) { rules().CheaterKeyPress(key); }
  // The key as the platform delivers it: through the shell's notification handler.
  void Notify(int key) {
    engine::Engine::Dispatch d(engine);
    engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", key}});
  }
  static Json KeyCommon(Json fields) {
    fields["hinttimer"] = 0;
    fields["maplock"] = Json::object();
    fields["map"] = Json::object();
    fields["buttonlock"] = 0;
    fields["diary"] = Json{{"pages", Json(std::vector<int>(29, 0))}, {"last_page", 0}, {"current", 1}, {"show", false}};
    return fields;
  }
  void ExpectFindsCleared() {
    EXPECT_EQ(global()["collect"], Json::object());
    EXPECT_EQ(global()["screensavers"], Json::object());
    EXPECT_EQ(global()["map"], Json::object());
    EXPECT_FALSE(global().contains("task_current"));
    ASSERT_EQ(global()["task_array"].size(), 4u);
    const size_t sizes[] = {8, 9, 9, 9};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(global()["task_array"][i].size(), sizes[i]);
      for (const Json& pair : global()["task_array"][i]) EXPECT_EQ(pair, Json::array({0, 0}));
    }
  }
};

TEST_F(DeveloperKeys, CodesAtTheEndsOfIntChangeNothing) {
  const Json before = global();
  for (int key : {INT_MIN, INT_MIN + 1, INT_MAX}) Press(key);
  for (const Json& key : {Json(2147483648.0), Json(-1e300)}) {
    engine::Engine::Dispatch d(engine);
    engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", key}});
  }
  EXPECT_EQ(global(), before);
}

TEST_F(DeveloperKeys, FunctionKeysRestartTheMainStoryAtTheirChapter) {
  for (int n = 1; n <= 3; ++n) {
    InProgress();
    Press(111 + n);
    EXPECT_EQ(global()["currentprogress"], "std");
    EXPECT_EQ(track("std"),
              Json({{"common",
                     KeyCommon({{"gamestart", true}, {"gamewin", false}, {"chapter", "level" + std::to_string(n)}})}}))
        << "F" << n;
    EXPECT_EQ(global()["bonusunlock"], false);
    ExpectFindsCleared();
    // The achievements start afresh and the hidden-object gate is closed.
    EXPECT_EQ(global()["achievements"]["count"]["win_ho"], 0);
    EXPECT_EQ(global()["openho"], Json({{"open_status", "closed"}, {"previous_ho_name", "empty"}}));
  }
}

TEST_F(DeveloperKeys, F4WinsTheMainStoryAndStartsTheBonusChapter) {
  Press(115);
  EXPECT_EQ(track("std"), Json({{"common", {{"gamestart", false}, {"gamewin", true}, {"chapter", "level1"}}}}));
  EXPECT_EQ(global()["currentprogress"], "ext");
  Json ext =
      KeyCommon({{"gamestart", true}, {"gamewin", false}, {"chapter", "levelext"}, {"currentroom", "rm_worldshall4"}});
  ext["show_evidence"] = 0;
  EXPECT_EQ(track("ext"), Json({{"common", ext}}));
  EXPECT_EQ(global()["bonusunlock"], true);
  // F4 empties the finds, the map and the key tasks; the honours stay.
  ExpectFindsCleared();
  EXPECT_EQ(global()["achievements"]["count"]["win_ho"], 5);
  EXPECT_EQ(global()["task_array"].size(), 4u);
}

// F4 empties the finds but takes back no honour: the ones that count finds keep their counts and grants, and a
// notice still to come is still shown. A find made again counts again, so counts past what the rooms hold stand.
TEST_F(DeveloperKeys, F4LeavesEveryHonourAsItStands) {
  Json& honours = global()["achievements"];
  honours["count"]["get_collect"] = 12;
  honours["count"]["get_screensavers"] = 24;
  honours["get_collect"]["done"] = 1;
  honours["get_screensavers"]["done"] = 1;
  honours["ho_not_hint_1"]["done"] = 1;
  game.achievements_waiting = {"get_screensavers", "ho_not_hint_3"};
  const Json before = honours;
  Press(115);
  ExpectFindsCleared();
  EXPECT_EQ(global()["achievements"], before);
  EXPECT_EQ(game.achievements_waiting, (std::vector<std::string>{"get_screensavers", "ho_not_hint_3"}));
}

TEST_F(DeveloperKeys, KeysStartTheRegisteredChaptersAtTheirStartRooms) {
  game.chapters = game::ChapterRegistry{};
  auto add = [this](const char* id, int number, const char* track, const char* start) {
    game::Chapter c;
    c.id = id;
    c.number = number;
    c.track = track;
    c.start_room = start;
    game.chapters.Add(c);
  };
  add("prologue", 1, "std", "rm_a");
  add("epilogue", 2, "std", "rm_b");
  add("bonus", 4, "ext", "rm_gate4");
  Press(113);
  EXPECT_EQ(track("std")["common"]["chapter"], "epilogue");
  // No chapter of that number is registered.
  Press(114);
  EXPECT_EQ(track("std")["common"]["chapter"], "level3");
  Press(115);
  EXPECT_EQ(track("std")["common"]["chapter"], "prologue");
  EXPECT_EQ(track("ext")["common"]["chapter"], "bonus");
  EXPECT_EQ(track("ext")["common"]["currentroom"], "rm_gate4");
  SetRoomOnScreen("rm_menu");
  Press(85);
  EXPECT_EQ(track("ext")["common"]["chapter"], "bonus");
  EXPECT_EQ(track("ext")["common"]["currentroom"], "rm_gate4");
  EXPECT_EQ(track("ext")["common"]["gamestart"], false);
}

TEST_F(DeveloperKeys, F5PreparesTheTimedSearchAfterItsReset) {
  int resets = 0;
  game.common.ResetSecretroom = [this, &resets] {
    ++resets;
    // The mode's reset clears the start and moves the room; the key starts the mode after it.
    track("scr")["common"]["gamestart"] = false;
    track("scr")["common"]["currentroom"] = "rm_yard_scr";
  };
  Press(116);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(track("ext")["common"]["gamewin"], true);
  EXPECT_EQ(global()["currentprogress"], "scr");
  EXPECT_EQ(global()["secretunlock"], true);
  const Json& scr = track("scr")["common"];
  EXPECT_EQ(scr["gamestart"], true);
  EXPECT_EQ(scr["gamewin"], false);
  EXPECT_EQ(scr["chapter"], "");
  EXPECT_EQ(scr["btntimer"], 0);
  EXPECT_EQ(scr["currentroom"], "rm_yard_scr");
  // No jump goes with F5, and the main story is left as it was.
  EXPECT_EQ(track("std")["get_key"]["done"], 1);
  EXPECT_EQ(global()["openho"]["open_status"], "opened");
}

TEST_F(DeveloperKeys, MainMenuKeysActOnlyInTheMainMenu) {
  const Json before = global();
  Press(85);
  Press(221);
  EXPECT_EQ(global(), before);

  SetRoomOnScreen("rm_menu");
  const int switches = engine.Switches();
  Notify(85);
  EXPECT_EQ(engine.Switches(), switches);  // U opens the bonus chapter but jumps nowhere
  EXPECT_EQ(track("std")["common"]["gamewin"], true);
  EXPECT_EQ(track("std")["common"]["gamestart"], false);
  EXPECT_EQ(global()["currentprogress"], "ext");
  EXPECT_EQ(track("ext"), Json({{"common", KeyCommon({{"gamestart", false},
                                                      {"gamewin", false},
                                                      {"chapter", "levelext"},
                                                      {"currentroom", "rm_worldshall4"}})}}));
  EXPECT_EQ(global()["bonusunlock"], true);
  // The main story's progress stays; only its record says it is won.
  EXPECT_EQ(track("std")["get_key"]["done"], 1);

  track("ext")["common"]["gamestart"] = true;
  Press(221);
  for (const char* type : {"std", "ext"}) {
    EXPECT_EQ(track(type)["common"]["gamewin"], true) << type;
    EXPECT_EQ(track(type)["common"]["gamestart"], false) << type;
  }
}

// What the keys are said to start anew (the monkey's check reads it) is what they leave without its done rows.
TEST_F(DeveloperKeys, TheTracksAKeyStartsAnewAreTheOnesItLeavesWithoutTheirRows) {
  const char* const tracks[] = {"std", "ext", "scr", "rpl", "exp"};
  for (int key : {112, 113, 114, 115, 116, 85, 221, 27, 117}) {
    for (const char* room : {"rm_menu", "rm_policestation1"}) {
      SCOPED_TRACE(std::to_string(key) + " in " + room);
      InProgress();
      for (const char* t : tracks) track(t)["get_row"] = Json{{"done", 1}};
      SetRoomOnScreen(room);
      Press(key);
      std::vector<std::string> anew;
      for (const char* t : tracks)
        if (track(t).value("get_row", Json::object()).value("done", 0) != 1) anew.push_back(t);
      EXPECT_EQ(anew, game::TracksKeyStartsAnew(key, std::string(room) == "rm_menu"));
    }
  }
}

TEST_F(DeveloperKeys, OtherKeysChangeNothing) {
  SetRoomOnScreen("rm_menu");
  const Json before = global();
  for (int key : {117, 123, 65, 72, 83, 0, -5}) Press(key);
  EXPECT_EQ(global(), before);
}

TEST_F(DeveloperKeys, TheShellJumpsFirstAndTheJumpLoadsTheRewrittenState) {
  std::optional<std::string> jump;
  AddLevel("level2", [&](const std::optional<std::string>& p) { jump = p.value_or("none"); });
  const int switches = engine.Switches();
  Notify(113);
  NextFrame();
  EXPECT_EQ(engine.Switches(), switches + 1);
  EXPECT_EQ(jump, std::optional<std::string>("2"));
  // The new start held the state in memory: the main story starts over at chapter 2, with no room.
  EXPECT_EQ(track("std")["common"]["chapter"], "level2");
  EXPECT_FALSE(track("std")["common"].contains("currentroom"));
  EXPECT_FALSE(track("std").contains("get_key"));
}

TEST_F(DeveloperKeys, AReleaseBuildIgnoresEveryDeveloperKey) {
  engine.settings.cheat = false;
  SetRoomOnScreen("rm_menu");
  const Json before = global();
  const int switches = engine.Switches();
  for (int key : {112, 113, 115, 116, 85, 221}) {
    Notify(key);
    Press(key);
  }
  EXPECT_EQ(engine.Switches(), switches);
  EXPECT_EQ(global(), before);
}

TEST_F(DeveloperKeys, ApplicationClosingLeavesTheStateAlone) {
  const Json before = global();
  rules().Application_Closing();
  EXPECT_EQ(global(), before);
}

}  // namespace
}  // namespace curio::test
