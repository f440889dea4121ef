#pragma once
// Menu-level tests: the whole game registered on the test engine (the real shell, interface, rules, dialogs and
// menu rooms), with the trace collected and helpers to drive the start-up path.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/register_all.hpp"
#include "game/dialogs/dialog_addprofile.hpp"
#include "game/dialogs/dialog_common.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"
#include "game/shell/saved_state.hpp"
#include "support/fixture.hpp"

namespace curio::test {

// A chapter stand-in that records the parameters it was started with.
class RecordingLevel : public game::LevelModule {
 public:
  RecordingLevel(game::Game& g, std::string name, std::vector<std::optional<std::string>>& starts)
      : game::LevelModule(g, std::move(name)), starts_(starts) {}
  void Start(const std::optional<std::string>& param) override { starts_.push_back(param); }

 private:
  std::vector<std::optional<std::string>>& starts_;
};

class MenuTest : public EngineTest {
 protected:
  game::Game game{engine};
  std::vector<std::string> trace;
  std::vector<std::optional<std::string>> chapter_starts;

  void SetUp() override {
    game::RegisterAll(game);
    engine.trace.SetSink([this](std::string_view kind, std::string_view what) {
      trace.push_back(std::string(kind) + ": " + std::string(what));
    });
  }

  // A chapter that the switch can reach (the game's own chapters are not needed here).
  void AddChapter(const std::string& level) {
    engine.modules.Register(game::LevelModulePath(level),
                            [this, level] { return std::make_unique<RecordingLevel>(game, level, chapter_starts); });
  }

  void Start(std::optional<std::string> point = std::nullopt, std::optional<std::string> param = std::nullopt) {
    game::StartShell(game, std::move(point), std::move(param));
    engine.RunPending();
  }
  void Wait(double seconds) { engine.Advance(seconds); }
  // Advances in small steps until the condition holds (at most `limit` seconds); false when it never did.
  template <class F>
  bool WaitFor(F done, double limit = 30) {
    for (double t = 0; t < limit; t += 0.05) {
      if (done()) return true;
      engine.Advance(0.05);
    }
    return done();
  }
  std::string Tap(const std::string& object) { return engine.input.TapObject(object); }

  std::vector<std::string> Stack() { return game.interface.widgets.window.Stack(); }
  std::string Top() {
    auto s = Stack();
    return s.empty() ? std::string() : s.back();
  }
  std::string Room() { return game.room.GetCurrent(); }
  engine::Object& At(const std::string& name) { return engine.scene.At(name); }
  engine::Json& global() { return game.kelm_global(); }
  engine::Json& track(const std::string& type) { return game::dialogs::TrackCommon(game, type); }
  bool Traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
  // The index of the first trace line with that text, or -1.
  int TraceAt(const std::string& line) const {
    auto it = std::find(trace.begin(), trace.end(), line);
    return it == trace.end() ? -1 : static_cast<int>(it - trace.begin());
  }
  bool LogHas(const std::string& part) const { return engine.log.Contains(part); }

  // From the start to the main menu: the logos are tapped, the video runs out.
  void ToMainMenu() {
    Wait(0.6);  // the black screen fades in over the start-up room
    if (Top() == "wnd_dialog_gdpr") {
      Wait(0.35);  // the window takes taps once it has grown in
      Tap("but_dialog_gdpr_button_accept");
    }
    for (int logo = 0; logo < 2; ++logo) {
      WaitFor([this] { return At("spr_intro_logo").input; });
      Tap("spr_intro_logo");
    }
    Wait(0.85);        // the veil falls; the video starts
    Wait(18.1);        // the video's length in the scene data
    Wait(0.6 + 1.05);  // the pause before the menu and the switch
  }
  // Typing at the keyboard into the add-profile field.
  bool TypeName(const std::string& name) { return game::dialogs::TypeIntoFocusedEdit(game, name); }

  // A click on a dialog control, as scene data routes it.
  void Click(const std::string& dialog, const std::string& button, const engine::Json& param = nullptr) {
    engine::Engine::Dispatch guard(engine);
    game::dialogs::RouteClick(game, dialog, button, param);
  }
  // The message type on screen, empty when the message dialog is not the top window.
  std::string Message() {
    auto* m = engine.modules.Get<game::dialogs::DialogCommon>("dialog_common");
    return m && Top() == "wnd_dialog_common" && m->current ? *m->current : std::string();
  }
  // Consent given before (the start goes straight to the logos).
  void StoreConsent() { engine.profiles.SettingsData()["consent"] = 1; }
  // A profile with a saved fresh state, current, and the menu entered as a return from a game would.
  void MenuWithProfile(const std::string& name = "Alice") {
    engine.profiles.Add(name);
    engine.profiles.SetCurrent(name);
    Start("menu", std::string("game"));
    Wait(1.05);
  }
};

}  // namespace curio::test
