/*
 * Registers the dialog service and the shell's dialog modules, each under the path built from its
 * own `kDialog`. InitCommonDialogs skips a dialog that isn't registered, so one left out here gets
 * no registry entry.
 */
#include "game/dialogs/dialog_addprofile.hpp"
#include "game/dialogs/dialog_common.hpp"
#include "game/dialogs/dialog_gamemode.hpp"
#include "game/dialogs/dialog_gamemode_custom.hpp"
#include "game/dialogs/dialog_options.hpp"
#include "game/dialogs/dialog_playchoice.hpp"
#include "game/dialogs/dialog_profile.hpp"
#include "game/dialogs/dialog_togglescreen.hpp"
#include "game/shell/module.hpp"

namespace curio::game::dialogs {

void RegisterSharedDialogs(Game& game) {
  RegisterDialogService(game);
  // The path follows from the dialog's name: "togglescreen" gives
  // "assets/shared/dialogs/dialog_togglescreen", so changing a `kDialog` also moves where its
  // module is looked up.
  RegisterModule<DialogCommon>(game, DialogModulePath(DialogCommon::kDialog));
  RegisterModule<DialogAddprofile>(game, DialogModulePath(DialogAddprofile::kDialog));
  RegisterModule<DialogProfile>(game, DialogModulePath(DialogProfile::kDialog));
  RegisterModule<DialogPlaychoice>(game, DialogModulePath(DialogPlaychoice::kDialog));
  RegisterModule<DialogGamemode>(game, DialogModulePath(DialogGamemode::kDialog));
  RegisterModule<DialogGamemodeCustom>(game, DialogModulePath(DialogGamemodeCustom::kDialog));
  RegisterModule<DialogOptions>(game, DialogModulePath(DialogOptions::kDialog));
  RegisterModule<DialogTogglescreen>(game, DialogModulePath(DialogTogglescreen::kDialog));
}

}  // namespace curio::game::dialogs
