// A release build has no cheat panel: nothing loads it, no key or Alt+F1 reaches it, and no bot setting acts.
// On phones it has no developer panel either.
#include "game/cheats/cheater_ios.hpp"
#include "tests/game/cheats/cheater_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class CheaterRelease : public CheaterTest {
 protected:
  void SetUp() override {
    CheaterTest::SetUp();
    engine.settings.cheat = false;
    // An automatic bot start that a cheat build would act on.
    engine.settings.config["bot.start"] = "1";
    engine.settings.config["bot.force_quit"] = "1";
  }
};

TEST_F(CheaterRelease, HasNoPanelAndTheCheatKeysDoNothing) {
  StartChapter({"opn_a", "get_key"});
  EXPECT_FALSE(PanelLoaded());
  EXPECT_FALSE(Find(game::cheater_obj::kRoot));
  EXPECT_TRUE(engine.scene.Children(engine::Scene::kApplication).empty());
  EXPECT_EQ(engine.bus.Subscribers(engine::msg::kCheatPanelKey), 0u);
  const Json before = global();
  const int switches = engine.Switches();
  ran.clear();
  AltF1();
  for (int key : {81, 84, 32, 73, 83, 123, 112}) Key(key);
  Advance(2);
  EXPECT_EQ(global(), before);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(engine.Switches(), switches);
  EXPECT_TRUE(O(engine::Scene::kInterface).visible);
  EXPECT_FALSE(LogHas("[cheater]"));
}

TEST_F(CheaterRelease, APhoneReleaseBuildHasNoDeveloperPanelAndADesktopCheatBuildNone) {
  for (const auto& [cheat, platform] : {std::pair{false, "android"}, {false, "ios"}, {true, "pc"}}) {
    SCOPED_TRACE(std::string(platform) + (cheat ? " cheat" : " release"));
    engine.settings.cheat = cheat;
    engine.settings.platform = platform;
    StartChapter({"opn_a", "get_key"});
    EXPECT_FALSE(game::CheaterIos::Of(game));
    EXPECT_FALSE(Find(game::cheater_ios_obj::kWindow));
    EXPECT_FALSE(Find(game::cheater_ios_obj::kVisible));
    EXPECT_FALSE(engine.log.Replaced());
    engine.log.Write("a line");
    EXPECT_TRUE(LogHas("a line"));
  }
}

}  // namespace
}  // namespace curio::test
