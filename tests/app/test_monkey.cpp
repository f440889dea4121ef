#include "app/monkey.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/phone_ledger.hpp"
#include "game/widgets/int_inventory.hpp"
#include "support/fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class MonkeyCheckTest : public EngineTest {};

TEST_F(MonkeyCheckTest, TheSavedStateMustKeepItsShape) {
  struct Case {
    Json state;
    const char* broken;  // empty: holds
  } cases[] = {
      {Json::object(), ""},
      {{{"gamemode", 3}, {"currentprogress", "std"}, {"progress", {{"std", Json::object()}}}}, ""},
      {Json::array(), "the saved state is not a table"},
      {{{"gamemode", 4}}, "gamemode is not 0 to 3"},
      {{{"gamemode", 1.5}}, "gamemode is not 0 to 3"},
      {{{"gamemode", 1e300}}, "gamemode is not 0 to 3"},
      {{{"gamemode", "1"}}, "gamemode is not 0 to 3"},
      {{{"currentprogress", "bonus"}}, "currentprogress is no progress type"},
      {{{"progress", {{"std", 1}}}}, "the track std is not a table"},
      {{{"inventory_autohide", 0}}, "inventory_autohide is not a boolean"},
      {{{"gamemode_custom", {{"hint_value", 5}}}}, "gamemode_custom.hint_value is not 15 to 90"},
  };
  for (const Case& c : cases) {
    engine.profiles.Global() = c.state;
    std::string got = app::Monkey::Check(engine);
    if (*c.broken == 0)
      EXPECT_EQ(got, "") << c.state.dump();
    else
      EXPECT_NE(got.find(c.broken), std::string::npos) << c.state.dump() << " gave " << got;
  }
}

// A text on screen shows what the renderer draws: each parameter's mark filled in, an empty one with nothing (a
// count that has run out, "Pieces of a shield "). Only a mark still there after that reads wrongly to the player: a
// sixth parameter the object cannot hold, or a parameter's own text with a mark of its own. A hidden or faded-out
// text is not seen.
TEST_F(MonkeyCheckTest, OnlyAMarkLeftOnScreenIsAnUnfilledParameter) {
  engine.strings.Set("str_monkey_task", "<color %param1%>Pieces of a shield %param0%</color>");
  engine::Object& task = Make("txt_monkey_task", engine::Scene::kLevel, {0, 0, 100, 20});
  task.text_key = "str_monkey_task";
  const std::string rule = app::Monkey::Rules()[static_cast<size_t>(app::Monkey::Rule::kParameters)];
  struct Case {
    const char* text;  // the object's own text; empty: its key's
    const char* params[5];
    const char* left;  // the mark left; empty: holds
  } cases[] = {
      {"", {"", "", "", "", ""}, ""},              // both found: the count and the colour empty
      {"", {"2", "255,255,255", "", "", ""}, ""},  // one left
      {"Found %param0% of %param1%", {"", "", "", "", ""}, ""},
      {"Quill %param4%", {"", "", "", "", "3"}, ""},
      {"", {"", "", "", "", ""}, ""},
      {"Tasks: %param5%", {"", "", "", "", ""}, "%param5%"},     // no sixth parameter
      {"", {"Hourglass %param0%", "", "", "", ""}, "%param0%"},  // a filled-in text with its own mark
      {"%param3%", {"", "", "", "Quill %param12%", ""}, "%param12%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    task.text = c.text;
    for (size_t i = 0; i < 5; ++i) task.more.edit().params[i] = c.params[i];
    const std::string got = app::Monkey::Check(engine);
    if (*c.left == 0) {
      EXPECT_EQ(got, "");
      continue;
    }
    EXPECT_NE(got.find(std::string("with ") + c.left + " left unfilled"), std::string::npos) << got;
    EXPECT_NE(got.find("(the rule: " + rule + ")"), std::string::npos) << got;
    task.alpha = 0;
    EXPECT_EQ(app::Monkey::Check(engine), "");
    task.alpha = 1;
    task.visible = false;
    EXPECT_EQ(app::Monkey::Check(engine), "");
    task.visible = true;
  }
}

// The checks of the inventory strip and of the store: each holds where the game keeps its rule and says the rule
// where it does not.
TEST_F(MonkeyCheckTest, EveryItemOfTheStripHasItsObjectAndItsSlot) {
  const std::string rule = app::Monkey::Rules()[static_cast<size_t>(app::Monkey::Rule::kStrip)];
  const std::vector<std::string> strip = {"inv_monkey_key"};
  std::string got = app::Monkey::Check(engine, strip);
  EXPECT_NE(got.find("inv_monkey_key, which has no object (the rule: " + rule + ")"), std::string::npos) << got;
  Make("inv_monkey_key");
  got = app::Monkey::Check(engine, strip);
  EXPECT_NE(got.find("without its slot " + game::IntInventory::HubName("inv_monkey_key")), std::string::npos) << got;
  Make(game::IntInventory::HubName("inv_monkey_key"));
  EXPECT_EQ(app::Monkey::Check(engine, strip), "");
}

TEST_F(MonkeyCheckTest, TheEngineMustBeIdleBetweenCommands) {
  {
    engine::Engine::Dispatch inside(engine);
    EXPECT_EQ(app::Monkey::Check(engine), "a callback is still running between commands (the rule: " +
                                              app::Monkey::Rules()[static_cast<size_t>(app::Monkey::Rule::kIdle)] +
                                              ")");
  }
  EXPECT_EQ(app::Monkey::Check(engine), "");
}

TEST_F(MonkeyCheckTest, ARowDoneStaysDoneUnlessItsTrackStartsAnew) {
  auto rows = [](Json std_track) { return app::Monkey::Done({{"progress", {{"std", std::move(std_track)}}}}); };
  const Json before = {
      {"common", {{"gamestart", true}}}, {"get_a", {{"done", 1}}}, {"get_b", {{"done", 1}}}, {"get_c", {{"done", 0}}}};
  EXPECT_EQ(rows(before), (app::Monkey::DoneRows{{"std", {"get_a", "get_b"}}}));
  struct Case {
    Json now;
    const char* broken;  // empty: holds
  } cases[] = {
      {before, ""},
      {{{"get_a", {{"done", 1}}}, {"get_b", {{"done", 1}}}, {"get_c", {{"done", 1}}}}, ""},
      {{{"common", Json::object()}}, ""},                          // a new game over the track
      {{{"get_a", {{"done", 0}}}, {"get_b", {{"done", 0}}}}, ""},  // the same, rows written back
      {{{"get_a", {{"done", 1}}}, {"get_b", {{"done", 0}}}}, "std/get_b was done"},
      {{{"get_a", {{"done", 1}}}}, "std/get_b was done"},
      {{{"get_a", {{"done", 1}}}, {"get_b", {{"done", "1"}}}}, "std/get_b was done"},
  };
  for (const Case& c : cases) {
    std::string got = app::Monkey::CheckKept(rows(before), rows(c.now));
    if (*c.broken == 0)
      EXPECT_EQ(got, "") << c.now.dump();
    else
      EXPECT_NE(got.find(c.broken), std::string::npos) << c.now.dump() << " gave " << got;
  }
  EXPECT_EQ(app::Monkey::CheckKept(rows(before), app::Monkey::Done(Json::object())), "");
}

// The replay and expedition modes make an entry anew when its scene is chosen again or their room rebuilds it: a
// won row of theirs may go back to 0 while the others stay. The main story and the bonus chapter keep theirs.
TEST_F(MonkeyCheckTest, ARowOfAModeThatRebuildsItsEntriesMayGoBackTo0) {
  const Json won = {{"win_flowers1", {{"done", 1}}}, {"win_homoney1", {{"done", 1}}}};
  const Json chosen_again = {{"win_flowers1", {{"done", 0}, {"start", 0}}}, {"win_homoney1", {{"done", 1}}}};
  const std::string rule = app::Monkey::Rules()[static_cast<size_t>(app::Monkey::Rule::kRowsKept)];
  for (const char* track : {"rpl", "exp", "std", "ext", "scr"}) {
    SCOPED_TRACE(track);
    const auto before = app::Monkey::Done({{"progress", {{track, won}}}});
    const auto now = app::Monkey::Done({{"progress", {{track, chosen_again}}}});
    const std::string got = app::Monkey::CheckKept(before, now);
    if (std::string(track) == "rpl" || std::string(track) == "exp") {
      EXPECT_EQ(got, "");
    } else {
      EXPECT_EQ(got, "the progress row " + std::string(track) +
                         "/win_flowers1 was done and is no longer (the rule: " + rule + ")");
    }
  }
}

// The store lists each profile once, whatever the case of its letters, and its current profile among them; a store
// with no profiles lists none, and one whose list was damaged may list the profiles it found.
TEST_F(MonkeyCheckTest, TheStoreListsEachProfileOnceAndItsCurrentOne) {
  using Names = std::vector<std::string>;
  const std::string once = app::Monkey::Rules()[static_cast<size_t>(app::Monkey::Rule::kListedOnce)];
  const std::string listed = app::Monkey::Rules()[static_cast<size_t>(app::Monkey::Rule::kCurrentListed)];
  struct Case {
    Names names;
    std::string current;
    std::string broken;  // empty: holds
  } cases[] = {
      {{"Ann", "Bob"}, "Bob", ""},
      {{}, engine::Profiles::kNoProfiles, ""},
      {{"Ann"}, engine::Profiles::kError, ""},
      {{"Ann", "zoë", "ZOË"}, "Ann", ""},  // only ASCII letters are matched without their case
      {{"Ann", "Bob", "ANN"}, "Bob", "the profile ANN is listed twice (the rule: " + once + ")"},
      {{"Ann"}, "Bob", "the current profile Bob is not listed (the rule: " + listed + ")"},
      {{"Ann"},
       engine::Profiles::kNoProfiles,
       "the store says there are no profiles but lists 1 (the rule: " + listed + ")"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::Monkey::CheckStore(c.names, c.current), c.broken) << c.current;
  // The engine's own store, as the walk leaves it.
  engine.profiles.Add("Ann");
  engine.profiles.Add("Bob");
  EXPECT_EQ(app::Monkey::Check(engine), "");
}

// What a closed program leaves on disk: the store's list in its order and the current profile's own whole record.
TEST_F(MonkeyCheckTest, TheDiskHoldsTheListAndTheStateTheProgramClosedWith) {
  engine.profiles.Add("Ann");
  engine.profiles.Add("Bob");
  engine.profiles.SetCurrent("Ann");
  engine.profiles.Global() = {{"gamemode", 1}};
  ASSERT_TRUE(engine.profiles.SaveAll());
  engine.profiles.SaveSettings();
  engine.profiles.Flush();
  const engine::Settings& settings = engine.settings;
  const std::vector<std::string> names = {"Ann", "Bob"};
  const std::string folder = settings.profile_dir;
  EXPECT_EQ(app::Monkey::CheckDisk(settings, names, "Ann", true), "");
  EXPECT_NE(app::Monkey::CheckDisk(settings, {"Bob", "Ann"}, "Ann", true).find("is not the store's"),
            std::string::npos);
  EXPECT_NE(app::Monkey::CheckDisk(settings, {"Ann", "Bob", "Cy"}, "Ann", true).find("is not the store's"),
            std::string::npos);
  // Bob's state was never saved: no file is due, unless the run saved it.
  std::filesystem::remove(engine.profiles.FilePath("Bob"));
  EXPECT_EQ(app::Monkey::CheckDisk(settings, names, "Bob", false), "");
  EXPECT_NE(app::Monkey::CheckDisk(settings, names, "Bob", true).find("has no file"), std::string::npos);
  // Ann's file holds another profile's record, then a state out of shape.
  const std::string ann = engine.profiles.FilePath("Ann");
  std::ofstream(ann, std::ios::trunc) << Json{{"profile", "Bob"}, {"kelm_global", Json::object()}}.dump();
  EXPECT_NE(app::Monkey::CheckDisk(settings, names, "Ann", true).find("is not its profile record"), std::string::npos);
  std::ofstream(ann, std::ios::trunc) << Json{{"profile", "Ann"}, {"kelm_global", {{"gamemode", 7}}}}.dump();
  EXPECT_NE(app::Monkey::CheckDisk(settings, names, "Ann", true).find("gamemode is not 0 to 3"), std::string::npos);
}

// The scripted phone keeps its ledger in the profile folder from one run of the walk to the next, as the program's
// does: the energy it refilled in a run is there at the next, not the --phone-ledger settings given at the first.
TEST(MonkeyPhone, ThePhoneKeepsItsLedgerFromRunToRun) {
  TempDir dir;
  engine::Settings settings = TestSettings(dir);
  settings.platform = "android";
  settings.free_to_play = true;
  engine::ScriptedBridge::Ledger ledger;
  const std::vector<std::string> given = {"energy=0", "energy_max=100000", "energy_delay=1"};
  for (const std::string& g : given) ASSERT_EQ(app::SetLedger(ledger, g), "");
  std::ostringstream out;
  app::Monkey monkey(settings, 3, 0.1, out);
  monkey.UsePhoneBridge(true, ledger, given);
  // The first run waits 600 s, a refill step a second, and closes: the walk is in the second run.
  monkey.StartWith({"wait 600", "quit"});
  ASSERT_TRUE(monkey.Run(1)) << out.str();
  EXPECT_EQ(monkey.Restarts(), 1);
  std::ifstream in(std::filesystem::path(settings.profile_dir) / app::kLedgerFile);
  const Json kept = Json::parse(in, nullptr, false);
  ASSERT_TRUE(kept.is_object());
  EXPECT_GE(kept.value("energy", 0.0), 590);
  EXPECT_EQ(kept.value("energy_max", 0.0), 100000);
}

}  // namespace
}  // namespace curio::test
