#pragma once
// The strategy-guide button `int_button_guide` ("assets/shared/interface/int_button_guide"): its press sends
// `Event_ButtonGuide_Click` and the shell opens the guide. The free-to-play variant has no guide button.
#include "game/widgets/hud_button.hpp"

namespace curio::game {

class IntButtonGuide : public HudButton {
 public:
  static constexpr const char* kName = "int_button_guide";
  static constexpr const char* kPath = "assets/shared/interface/int_button_guide";
  explicit IntButtonGuide(Game& game);

  void Init(int z) override;
  void MouseDown() override;
};

}  // namespace curio::game
