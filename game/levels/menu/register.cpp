#include <memory>

#include "game/levels/menu/mod_menu.hpp"
#include "game/levels/menu/rm_credits/rm_credits.hpp"
#include "game/levels/menu/rm_intro/rm_intro.hpp"
#include "game/levels/menu/rm_menu/rm_menu.hpp"
#include "game/levels/menu/rm_moregames/rm_moregames.hpp"
#include "game/levels/menu/rm_sequel/rm_sequel.hpp"
#include "game/register.hpp"
#include "game/shared/dialogs/dialog_service.hpp"

namespace curio::game {

namespace {
template <class T>
void Add(Game& game) {
  game.engine.modules.Register(T::kPath, [&game] { return std::make_unique<T>(game); });
}
}  // namespace

void RegisterMenuModules(Game& game) {
  Add<MenuLevel>(game);
  Add<RmIntro>(game);
  Add<RmMenu>(game);
  Add<RmCredits>(game);
  Add<RmMoregames>(game);
  Add<RmSequel>(game);
}

void RegisterMenu(Game& game) {
  dialogs::RegisterSharedDialogs(game);
  RegisterMenuModules(game);
}

}  // namespace curio::game
