/*
 * Registers the dialog service and then a maker for each shared dialog, under the module path
 * derived from the dialog's kDialog name.
 */
#include <memory>

#include "game/shared/dialogs/dialog_addprofile.hpp"
#include "game/shared/dialogs/dialog_common.hpp"
#include "game/shared/dialogs/dialog_gamemode.hpp"
#include "game/shared/dialogs/dialog_gamemode_custom.hpp"
#include "game/shared/dialogs/dialog_options.hpp"
#include "game/shared/dialogs/dialog_playchoice.hpp"
#include "game/shared/dialogs/dialog_profile.hpp"
#include "game/shared/dialogs/dialog_togglescreen.hpp"

namespace curio::game::dialogs {

namespace {
// T needs a kDialog name and a constructor taking Game&. The maker keeps a reference to the game,
// so the game must outlive every call of it.
template <class T>
void Add(Game& game) {
  game.engine.modules.Register(DialogModulePath(T::kDialog), [&game] { return std::make_unique<T>(game); });
}
}  // namespace

void RegisterSharedDialogs(Game& game) {
  RegisterDialogService(game);
  Add<DialogCommon>(game);
  Add<DialogAddprofile>(game);
  Add<DialogProfile>(game);
  Add<DialogPlaychoice>(game);
  Add<DialogGamemode>(game);
  Add<DialogGamemodeCustom>(game);
  Add<DialogOptions>(game);
  Add<DialogTogglescreen>(game);
}

}  // namespace curio::game::dialogs
