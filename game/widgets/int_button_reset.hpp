#pragma once
// The reset button `int_button_reset` ("assets/shared/interface/int_button_reset"), in the info panel's slot
// "obj_int_infopanel_reset": resets the puzzle on screen. In the free-to-play variant, while the player wants to
// be asked before coins are spent, a press only asks the coin-spend confirmation, whose OK presses it again.
#include "game/widgets/hud_button.hpp"

namespace curio::game {

class IntButtonReset : public HudButton {
 public:
  static constexpr const char* kName = "int_button_reset";
  static constexpr const char* kPath = "assets/shared/interface/int_button_reset";
  static constexpr const char* kSlot = "obj_int_infopanel_reset";
  explicit IntButtonReset(Game& game);

  void MouseDown() override { Press(false); }
  // `confirmed`: the coin-spend confirmation's second press, which is not asked again.
  void Press(bool confirmed);
};

}  // namespace curio::game
