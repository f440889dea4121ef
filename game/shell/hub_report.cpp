/*
 * Logs calls of empty hub slots as errors, only with cheats on.
 */
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

void Game::ReportEmptySlot(std::string_view slot) {
  if (engine.settings.cheat) engine.log.Error("hub slot called while empty: " + std::string(slot));
}

}  // namespace curio::game
