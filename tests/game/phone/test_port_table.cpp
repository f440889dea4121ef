/*
 * Checks the phone port's helper table, `game.port`, against a started game: device answers, the
 * language, the tap shield, delayed calls and small utilities. The fixture starts the game once
 * before each test, and tests that change the platform or the language answer start it again
 * before reading the table. Time is moved by hand with `Advance`, and results are read from scene
 * objects, counted bridge calls and the log.
 */
#include "game/phone/port_table.hpp"
#include "port_fixture.hpp"

namespace curio::test {
namespace {

class PortTable : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    Start();
  }
  bool Shielded() { return engine.scene.At("obj_port_tap_down").input; }
};

TEST_F(PortTable, DeviceTestsAnswerNumbersAndTheLanguageIsEnglish) {
  const std::pair<const char*, int> platforms[] = {{"pc", 0}, {"ios", 1}, {"android", 1}};
  for (const auto& [platform, answer] : platforms) {
    engine.settings.platform = platform;
    // The platform answers "de" on purpose: `ios_lang` must still come out as "en".
    bridge().SetAnswer(req::kLanguage, "de");
    Start();
    EXPECT_EQ(game.port.isPortable(), answer) << platform;
    EXPECT_EQ(game.port.inDevices(), answer) << platform;
    EXPECT_EQ(game.port.ios_lang, "en") << platform;
  }
  EXPECT_EQ(game.port.isTablet(), 0);
  // No new start here: the tablet answer follows the setting at once.
  engine.settings.tablet = true;
  EXPECT_EQ(game.port.isTablet(), 1);
}

// The shell builds the table before the interface; the rules module's load in the same start finds it built.
TEST_F(PortTable, AStartBuildsTheTableOnce) {
  engine.settings.platform = "ios";
  bridge().SetAnswer(req::kLanguage, "en");
  for (int start = 0; start < 2; ++start) {
    // Cleared before each start, so the count of 1 covers that start alone and a restart must ask
    // again.
    bridge().ClearCalls();
    Start();
    EXPECT_EQ(bridge().Count(req::kLanguage), 1) << start;
    EXPECT_EQ(game.port.ios_lang, "en");
  }
}

TEST_F(PortTable, TheStartPlacesThePortObjectsUnderTheLevel) {
  for (const char* name : {"obj_port_tap_down", "tmr_port_tap_down", "tmr_common_forbidscale", "tmr_common_logevent",
                           "tmr_port_show_popup"})
    EXPECT_EQ(engine.scene.ParentName(name), engine::Scene::kLevel) << name;
  EXPECT_FALSE(Shielded());
}

TEST_F(PortTable, DelayedCallsRunOncePerRequest) {
  int runs = 0;
  auto count = [&runs] { ++runs; };
  game.port.callFuncTimer(0, count);
  // The same request twice must give two runs; the second does not replace the first. A delay of 0
  // still waits: nothing at 0.69 s, both done by 0.71 s.
  game.port.callFuncTimer(0, count);
  Advance(0.69);
  EXPECT_EQ(runs, 0);
  Advance(0.02);
  EXPECT_EQ(runs, 2);
  // The timers are gone once they ran.
  for (const std::string& child : engine.scene.Children(engine::Scene::kLevel))
    EXPECT_EQ(child.find("port_call_func_timer_"), std::string::npos) << child;
}

TEST_F(PortTable, TheShieldIsOneSwitchThatTheFirstEndLowers) {
  game.port.TapDown(0.5);
  Advance(0.1);
  // This period alone would last until 1.4 s, but the first one ends at 0.5 s and lowers the
  // shield for both, so it is down at 0.1 + 0.41 = 0.51 s.
  game.port.TapDown(1.3);
  EXPECT_TRUE(Shielded());
  // A tap on the level is swallowed while the shield is up.
  std::vector<std::string> taps;
  MakeButton("spr_under", {0, 0, 1024, 768}, taps);
  engine.input.Press(100, 100);
  EXPECT_TRUE(taps.empty());
  Advance(0.41);
  EXPECT_FALSE(Shielded());
  engine.input.Press(100, 100);
  EXPECT_EQ(taps.size(), 1u);

  // The action of a shield period runs after the shield is down.
  bool shielded_at_action = true;
  // The flag starts as true, so an action that never runs fails the test too.
  game.port.TapDownTimer(0.5, [&] { shielded_at_action = Shielded(); });
  EXPECT_TRUE(Shielded());
  Advance(0.51);
  EXPECT_FALSE(shielded_at_action);
  game.port.TapDown(5);
  game.port.TapDownEnd();
  EXPECT_FALSE(Shielded());
}

TEST_F(PortTable, Utilities) {
  engine.strings.Set("str_second", "Second");
  EXPECT_EQ(game.port.string_check({"str_missing", "str_second"}), "str_second");
  // With no key found, the first one comes back.
  EXPECT_EQ(game.port.string_check({"str_missing", "str_other"}), "str_missing");

  Json source = {{"list", {{"n", 1}}}};
  Json copy = game.port.clone(source);
  copy["list"]["n"] = 2;
  EXPECT_EQ(source["list"]["n"], 1);

  EXPECT_FALSE(game.port.topParentIsStorage("spr_nothing"));
  Make("spr_on_scene");
  EXPECT_FALSE(game.port.topParentIsStorage("spr_on_scene"));
  // Created without a parent, so the child's topmost parent is off the scene.
  engine.scene.Create("obj_parked");
  engine.scene.Create("spr_parked_child", "obj_parked");
  EXPECT_TRUE(game.port.topParentIsStorage("spr_parked_child"));

  EXPECT_EQ(game.port.TableToString(5, 0, "", ""), "");
  EXPECT_EQ(game.port.TableToString(Json{{"name", "x"}}, 0, "", ""), "\nname = 'x'\n");
  EXPECT_EQ(game.port.TableToString(Json{{"t", {{"n", 1}}}}, 0, "|", "-"), "|t = table|-n = 1|");
  game.port.DebugEndTimer();
  EXPECT_TRUE(LogHas("DebugEndTimer"));
}

}  // namespace
}  // namespace curio::test
