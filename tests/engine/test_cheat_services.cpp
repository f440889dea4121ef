// What the engine offers the cheat tools: the application root, the cheat panel's key notifications, the test
// mode's game speed and the frame rate.
#include <string>
#include <vector>

#include "support/fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using engine::Scene;

// Nothing is subscribed by the fixture itself, so a test that reads the record calls Listen()
// before its first key.
class CheatServices : public EngineTest {
 protected:
  // Every notification of a key, in the order sent: its name and key code (-1 when it has none).
  std::vector<std::pair<std::string, int>> heard;
  // One list takes all four messages, so it also shows their order relative to each other. Each
  // handler captures its own message name by value, as the loop variable is gone when it runs.
  void Listen() {
    for (const char* m : {engine::msg::kKeyPressed, engine::msg::kCheatKeyPressed, engine::msg::kCheatPanelKey,
                          engine::msg::kCheatPanelToggle})
      engine.bus.Subscribe(m, [this, m](const Json& f) { heard.emplace_back(m, f.value("key", -1)); });
  }
};

TEST_F(CheatServices, TheApplicationRootLiesAboveTheInterfaceAndIsEmptiedAtASwitch) {
  ASSERT_TRUE(Find(Scene::kApplication) && Find(Scene::kApplication)->IsRoot());
  // Both objects cover the same square and both take Down, so the name the press returns tells
  // which root lies on top.
  Make("obj_under", Scene::kInterface, {0, 0, 100, 100});
  engine.scene.Bind("obj_under", engine::Trigger::Down,
                    engine::Handler([](const engine::PointerEvent&) { return Json(); }));
  Make("obj_panel", Scene::kApplication, {0, 0, 100, 100});
  engine.scene.Bind("obj_panel", engine::Trigger::Down,
                    engine::Handler([](const engine::PointerEvent&) { return Json(); }));
  EXPECT_EQ(engine.input.Press(50, 50), "obj_panel");
  engine.SwitchLevel([] {});
  // The switch deletes what lay under the root but keeps the root itself.
  EXPECT_FALSE(Find("obj_panel"));
  EXPECT_TRUE(Find(Scene::kApplication));
}

TEST_F(CheatServices, ACheatBuildHandsEveryKeyToThePanelAndAltF1AloneShowsIt) {
  engine.settings.cheat = true;
  Listen();
  engine.input.Key(81);
  engine.input.Key(112, true);
  engine.input.Key(81, true);
  using H = std::vector<std::pair<std::string, int>>;
  // A plain key is announced generally first, then to the panel. Alt with 112 sends the toggle
  // instead, which carries no key and so is recorded as -1; Alt with 81 gets only the general
  // message.
  EXPECT_EQ(heard, (H{{engine::msg::kKeyPressed, 81},
                      {engine::msg::kCheatKeyPressed, 81},
                      {engine::msg::kCheatPanelKey, 81},
                      {engine::msg::kKeyPressed, 112},
                      {engine::msg::kCheatPanelToggle, -1},
                      {engine::msg::kKeyPressed, 81}}));
}

TEST_F(CheatServices, AReleaseBuildSendsNoCheatNotification) {
  Listen();
  engine.input.Key(81);
  // The combination that toggles the panel in a cheat build is an ordinary key here.
  engine.input.Key(112, true);
  using H = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(heard, (H{{engine::msg::kKeyPressed, 81}, {engine::msg::kKeyPressed, 112}}));
}

TEST_F(CheatServices, TheTestModeScalesTheGameSpeedUntilItIsSwitchedOff) {
  Make("spr_a");
  int ended = 0;
  engine.SetTestMode(true, 2.5);
  EXPECT_TRUE(engine.TestMode());
  engine.anim.To("spr_a", engine::Prop::Alpha, {0}, 2.5, 0, [&] { ++ended; });
  // At speed 2.5 this is 2.525 seconds of game time, just past the 2.5 second animation; unscaled
  // it would still be running.
  Advance(1.01);
  EXPECT_EQ(ended, 1);
  engine.SetTestMode(false);
  EXPECT_FALSE(engine.TestMode());
  engine.anim.To("spr_a", engine::Prop::Alpha, {1}, 2, 0, [&] { ++ended; });
  // At normal speed 1.5 of the 2 seconds have passed; a leftover factor of 2.5 would make it 3.75
  // and end the animation.
  Advance(1.5);
  EXPECT_EQ(ended, 1);
}

TEST_F(CheatServices, TheFrameRateIsTheHostsElseOneFramePerStep) {
  // No step has been taken yet, so there is no rate to derive.
  EXPECT_EQ(engine.FrameRate(), 0);
  Advance(0.05);
  // One frame in 0.05 seconds is 1 / 0.05 = 20.
  EXPECT_DOUBLE_EQ(engine.FrameRate(), 20);
  Advance(0);  // a frame with no time passing leaves the rate
  EXPECT_DOUBLE_EQ(engine.FrameRate(), 20);
  // The host's figure takes precedence over the 20 derived from the steps.
  engine.SetFrameRate(59.94);
  EXPECT_DOUBLE_EQ(engine.FrameRate(), 59.94);
}

}  // namespace
}  // namespace curio::test
