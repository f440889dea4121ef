#pragma once
// The level switch of `common`: every change of level passes here. The start trigger is data (the level name
// and the parameter), never source text built from them, and only the game's own level names are accepted, so
// a name read from a saved state can never become a module path.
#include <optional>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game::dialogs {

// What the next start is called with.
struct StartTrigger {
  std::string level;
  std::optional<std::string> param;
  // The trigger in the platform's notation, for the trace: "common.Start('menu','game');".
  std::string Describe() const;
};

inline constexpr const char* Command_Level_CanShowLoading = "Command_Level_CanShowLoading";

// True for the levels this game has: "menu", the registered chapters and the modes' levels.
bool IsGameLevel(const Game& game, const std::string& level);
// True when the level is a level of the game and its module is built. Otherwise logs why, notes it in the trace,
// and puts the player back in the main menu: in the menu level nothing is switched and the menu's state is
// restored; from a chapter the switch goes to the main menu.
bool CanSwitchTo(Game& game, const std::string& level);
// Releases unused resources, shows the loading screen and asks the engine to start the shell again with the
// trigger at the next frame, once the current callback has returned; the loading screen goes when the new level
// has started. The pause overlay's subscriptions end. Nothing is saved.
void LevelSwitch(Game& game, const std::string& level, const std::optional<std::string>& param);
// The loading screen `int_loading` over everything, and its end.
void ShowLoadingScreen(Game& game);
void HideLoadingScreen(Game& game);

}  // namespace curio::game::dialogs
