/*
 * Runs each folder's registration function once on the given game, so modules can be loaded by
 * path.
 */
#include "game/register.hpp"

namespace curio::game {

void RegisterAll(Game& game) {
  RegisterShared(game);
  RegisterLevelsCommon(game);
  RegisterSharedInterface(game);
  RegisterInterface(game);
  RegisterMenu(game);
  RegisterLevel1(game);
  RegisterSharedMiniHo(game);
  RegisterSharedMg(game);
}

}  // namespace curio::game
