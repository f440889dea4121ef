#include "game/dialogs/level_switch.hpp"

#include <fmt/printf.h>

#include <algorithm>
#include <iterator>

#include "engine/engine.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/int_loading.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kMenuLevel = "menu";
constexpr const char* kMenuModule = "menu";
constexpr const char* kFromGame = "game";
constexpr const char* kTriggerWithParam = "common.Start('%s','%s');";
constexpr const char* kTriggerLevelOnly = "common.Start('%s');";
constexpr const char* kRefused = "Level switch refused: \"%s\" is not a level of the game; staying in the main menu";
constexpr const char* kNoProfile = "Level switch refused: \"%s\" needs a profile, and there is none; one is asked for";
constexpr const char* kStoryLater = "storylater";
constexpr const char* kNotBuilt =
    "Level switch: the level \"%s\" is not there yet; the player is told the story goes on later";
// Above the window stack (1488) and the input blocker.
constexpr int kLoadingZ = 100000;

// Back to the main menu after a refused switch.
void BackToMenu(Game& game) {
  auto& e = game.engine;
  if (e.modules.Exists(kMenuModule)) {
    // Still in the menu level: whatever the caller cleared for the game it meant to start is put back.
    game.cmn.is_inmenunow = true;
    e.cursor.Set(CURSOR_DEFAULT);
    return;
  }
  if (e.modules.Registered(LevelModulePath(kMenuLevel))) LevelSwitch(game, kMenuLevel, std::string(kFromGame));
}
}  // namespace

std::string StartTrigger::Describe() const {
  return param ? fmt::sprintf(kTriggerWithParam, level, *param) : fmt::sprintf(kTriggerLevelOnly, level);
}

bool IsGameLevel(const Game& game, const std::string& level) {
  return level == kMenuLevel || game.chapters.Plays(level);
}

bool CanSwitchTo(Game& game, const std::string& level) {
  auto& e = game.engine;
  if (!IsGameLevel(game, level)) {
    const std::string line = fmt::sprintf(kRefused, level);
    e.log.Write(line);
    e.trace.Note("level", line);
    BackToMenu(game);
    return false;
  }
  // A game is played under a profile: without one nothing it does could be saved.
  if (level != kMenuLevel && e.profiles.Current() == engine::Profiles::kNoProfiles) {
    e.log.Write(fmt::sprintf(kNoProfile, level));
    e.trace.Note("level", fmt::sprintf(kNoProfile, level));
    BackToMenu(game);
    if (game.common.ProfileCheck) game.common.ProfileCheck();
    return false;
  }
  if (!e.modules.Registered(LevelModulePath(level))) {
    const std::string line = fmt::sprintf(kNotBuilt, level);
    e.log.Write(line);
    e.trace.Note("level", line);
    // The player is told the story goes on later; from a game the message's button leads to the main menu.
    const bool in_menu = e.modules.Exists(kMenuModule);
    if (in_menu) BackToMenu(game);
    if (game.cmn.DialogWindowShow)
      game.cmn.DialogWindowShow("common", kStoryLater, false);
    else if (!in_menu)
      BackToMenu(game);
    return false;
  }
  return true;
}

void ShowLoadingScreen(Game& game) {
  auto& e = game.engine;
  if (e.modules.Registered(IntLoading::kPath)) {
    if (auto* m = dynamic_cast<GameModule*>(e.modules.Load(IntLoading::kPath))) m->Init();
  }
  if (!e.scene.Exists(IntLoading::kName)) e.scene.Create(IntLoading::kName, engine::Scene::kInterface);
  engine::Object& screen = e.scene.At(IntLoading::kName);
  // Above every widget and window, covering the screen: a tap while the level waits goes nowhere.
  screen.z = kLoadingZ;
  screen.rect = {0, 0, 1024, 768};
  screen.active = screen.visible = screen.input = true;
  screen.alpha = 1;
  e.scene.Bind(IntLoading::kName, engine::Trigger::Down,
               engine::Handler([](const engine::PointerEvent&) { return Json(); }));
  e.trace.Note("level", "loading screen shown");
}

void HideLoadingScreen(Game& game) {
  auto& e = game.engine;
  if (auto* m = e.modules.Get<GameModule>(IntLoading::kName)) m->Destroy();
  if (engine::Object* screen = e.scene.Find(IntLoading::kName)) {
    screen->active = screen->visible = screen->input = false;
  }
  e.trace.Note("level", "loading screen hidden");
}

void LevelSwitch(Game& game, const std::string& level, const std::optional<std::string>& param) {
  if (!CanSwitchTo(game, level)) return;
  auto& e = game.engine;
  e.resources.ReleaseUnused();
  const StartTrigger trigger{level, param};
  e.bus.Send(Command_Level_CanShowLoading, Json{{"visible", true}});
  e.trace.Note("level", "switch " + trigger.Describe());
  ShowLoadingScreen(game);
  Game* g = &game;
  // The load waits for the next frame, so the loading screen is drawn at least once before it.
  e.SwitchLevel(
      [g, trigger] {
        StartShell(*g, trigger.level, trigger.param);
        HideLoadingScreen(*g);
      },
      true);
  // Subscriptions outlive a level; the next level adds its own pause overlay.
  game.interface.widgets.pause.Destroy();
}

}  // namespace curio::game::dialogs
