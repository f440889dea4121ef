#pragma once
// The menu button `int_button_menu` ("assets/shared/interface/int_button_menu"): its press sends
// `Event_ButtonMenu_Click` and the shell opens the options dialog for the game.
#include "game/widgets/hud_button.hpp"

namespace curio::game {

class IntButtonMenu : public HudButton {
 public:
  static constexpr const char* kName = "int_button_menu";
  static constexpr const char* kPath = "assets/shared/interface/int_button_menu";
  explicit IntButtonMenu(Game& game);
};

}  // namespace curio::game
