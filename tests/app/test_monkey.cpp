#include "app/monkey.hpp"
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

// A text on screen whose key's text has a parameter shows it filled in; a hidden or faded-out one is not seen.
TEST_F(MonkeyCheckTest, EveryTextOnScreenHasItsParametersFilledIn) {
  engine.strings.Set("str_monkey_count", "Objects left to find: %param0%");
  engine::Object& counter = Make("txt_monkey_count", engine::Scene::kLevel, {0, 0, 100, 20});
  counter.text_key = "str_monkey_count";
  EXPECT_EQ(app::Monkey::Check(engine),
            "txt_monkey_count shows \"Objects left to find: %param0%\" with %param0% left unfilled");
  counter.alpha = 0;
  EXPECT_EQ(app::Monkey::Check(engine), "");
  counter.alpha = 1;
  counter.more.edit().params[0] = "5";
  EXPECT_EQ(app::Monkey::Check(engine), "");
}

TEST_F(MonkeyCheckTest, TheEngineMustBeIdleBetweenCommands) {
  {
    engine::Engine::Dispatch inside(engine);
    EXPECT_EQ(app::Monkey::Check(engine), "a callback is still running between commands");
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

}  // namespace
}  // namespace curio::test
