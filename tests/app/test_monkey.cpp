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
    if (*c.broken == 0) EXPECT_EQ(got, "") << c.state.dump();
    else EXPECT_NE(got.find(c.broken), std::string::npos) << c.state.dump() << " gave " << got;
  }
}

TEST_F(MonkeyCheckTest, TheEngineMustBeIdleBetweenCommands) {
  {
    engine::Engine::Dispatch inside(engine);
    EXPECT_EQ(app::Monkey::Check(engine), "a callback is still running between commands");
  }
  EXPECT_EQ(app::Monkey::Check(engine), "");
}

}  // namespace
}  // namespace curio::test
