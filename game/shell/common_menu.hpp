#pragma once
// The menu commands of `common`: what the main menu's buttons call (play, options, quit, profile, credits,
// extras, achievements, more games). The menu load itself is the shell's (`MenuLoad` of `common`).
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

void MenuPlay(Game& game);
void MenuOptions(Game& game);
void MenuQuit(Game& game);
void MenuProfile(Game& game);
void MenuCredits(Game& game);
void MenuExtra(Game& game);
void MenuAchievements(Game& game);
void MenuMoreGames(Game& game);

// Shows a name on the main menu's profile button (the empty text shows none); nothing outside the menu level.
void ShowProfileName(Game& game, const std::string& name);

// Puts the menu commands into the `common` hub.
void PublishMenuCommands(Game& game);

}  // namespace curio::game
