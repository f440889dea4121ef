#include "game/register_all.hpp"

namespace curio::game {

void RegisterAll(Game& game) {
  RegisterShell(game);
  RegisterRules(game);
  RegisterWidgets(game);
  RegisterScreen(game);
  RegisterMenu(game);
  RegisterLevel1(game);
  RegisterMiniHo(game);
  RegisterMg(game);
}

}  // namespace curio::game
