/*
 * Ties the button's name to its click message; the press is HudButton's.
 */
#include "game/widgets/int_button_menu.hpp"

#include "game/shell/messages.hpp"

namespace curio::game {

IntButtonMenu::IntButtonMenu(Game& game) : HudButton(game, kName, msg::Event_ButtonMenu_Click) {}

}  // namespace curio::game
