// Every check of every dialog shows its light exactly while its switch is on, at the opening and after each
// click, and every check says what it is.
#include <functional>
#include <map>

#include "game/dialogs/dialog_options.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

class CheckLights : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    StoreConsent();
    MenuWithProfile();
  }
  void Open(const std::string& dialog, const std::string& role) {
    engine::Engine::Dispatch guard(engine);
    game.common.DialogWindowShow(dialog, role, false);
  }
  // Drawn: visible with some alpha; a light that is only flagged visible at alpha 0 shows nothing.
  bool Drawn(const std::string& light) {
    const engine::Object& o = At(light);
    return o.visible && o.alpha > 0;
  }
  // Every light of the scene with the switch it shows.
  struct Check {
    std::string dialog, name;
  };
  std::map<std::string, Check> Lights() {
    std::map<std::string, Check> out;
    const std::string tail = "_check_light";
    for (const char* dialog : {"gamemode_custom", "gamemode", "options"}) {
      const std::string prefix = std::string("spr_dialog_") + dialog + "_";
      std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
        if (o.name.rfind(prefix, 0) == 0 && o.name.size() > prefix.size() + tail.size() &&
            o.name.compare(o.name.size() - tail.size(), tail.size(), tail) == 0 && !out.count(o.name))
          out[o.name] = {dialog, o.name.substr(prefix.size(), o.name.size() - prefix.size() - tail.size())};
        for (const engine::Object* c : o.children) walk(*c);
      };
      walk(At(std::string("wnd_dialog_") + dialog));
    }
    return out;
  }
  // Whether the switch a light shows is on, from the state it lights.
  bool On(const Check& c) {
    if (c.dialog == "gamemode") {
      const char* const modes[] = {"casual", "advanced", "hardcore", "custom"};
      return game::state::Int(global(), "gamemode", 0) == std::find(std::begin(modes), std::end(modes), c.name) - modes;
    }
    if (c.dialog == "gamemode_custom") return game::state::Flag(global()["gamemode_custom"], c.name, true);
    const auto& s = engine.settings;
    if (c.name == "fullscreen") return s.fullscreen;
    if (c.name == "widescreen") return s.widescreen;
    if (c.name == "cursor") return !engine.cursor.SystemCursor();
    if (c.name == "perfmode") return !s.performance_mode;
    ADD_FAILURE() << "a light of no known switch: " << c.name;
    return false;
  }
  void Click(const Check& c) {
    engine::Engine::Dispatch guard(engine);
    game::dialogs::RouteClick(game, c.dialog, "check", c.name);
  }
};

TEST_F(CheckLights, EveryLightShowsItsSwitch) {
  const auto lights = Lights();
  ASSERT_EQ(lights.size(), 4u + 9u + 4u);
  Open("options", "menu");
  Open("gamemode", "options");
  Open("gamemode_custom", "gamemode");
  Wait(1);
  for (const auto& [light, check] : lights) EXPECT_EQ(Drawn(light), On(check)) << light << " at the opening";
  for (const auto& [light, check] : lights) {
    // A mode's check lights it for the mode the dialog stores when it is accepted.
    if (check.dialog == "gamemode") {
      if (check.name == "custom") continue;  // it opens the custom window over everything
      Click(check);
      for (const auto& [other, c] : lights) {
        if (c.dialog == "gamemode") {
          EXPECT_EQ(Drawn(other), other == light) << other << " after " << light;
        }
      }
      continue;
    }
    for (int flip = 0; flip < 2; ++flip) {
      Click(check);
      EXPECT_EQ(Drawn(light), On(check)) << light << " after " << flip + 1 << " clicks";
    }
  }
}

// Each mode's check carries its own label, the custom one too (no other object takes its name).
TEST_F(CheckLights, EveryModeCheckSaysItsMode) {
  Open("gamemode", "options");
  Wait(1);
  for (const char* mode : {"casual", "advanced", "hardcore", "custom"}) {
    const engine::Object* label = engine.scene.Find(std::string("txt_dialog_gamemode_") + mode);
    ASSERT_NE(label, nullptr) << mode;
    ASSERT_NE(label->parent, nullptr) << mode;
    EXPECT_EQ(label->parent->name, std::string("obj_dialog_gamemode_") + mode + "_check");
    EXPECT_EQ(label->text_key, std::string("str_dialog_") + mode);
    EXPECT_FALSE(engine.strings.Get(label->text_key).empty()) << mode;
  }
}

}  // namespace
}  // namespace curio::test
