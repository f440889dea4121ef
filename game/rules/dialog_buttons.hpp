#pragma once
// The shared hover look of the common dialogs' buttons: a focus picture that fades in while the pointer is
// over a button and out when it leaves, with the hand cursor over it. Scene data binds the buttons' pointer
// entry and exit to "common_impl.DialogButtonMouseEnter" and "common_impl.DialogButtonMouseLeave" with the
// button (or dialog) name and the row position ("left", "center", "right") as arguments.
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

// "spr_dialog_<button>_button_<position>_focus" for a button of a dialog's row, "spr_<button>_focus" otherwise.
std::string DialogButtonFocus(const std::string& button, const std::string& position);

// Hover start and end; `animtime` is the length of a full fade.
void DialogButtonMouseEnter(Game& game, double animtime, const std::string& button, const std::string& position);
void DialogButtonMouseLeave(Game& game, double animtime, const std::string& button, const std::string& position);

// Fills the three dialog-button operations of the rules module and publishes them for scene data.
void InitDialogButtonRules(CommonImpl& impl);

}  // namespace curio::game
