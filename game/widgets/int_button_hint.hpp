#pragma once
// The hint button `int_button_hint` ("assets/shared/interface/int_button_hint"): in the HUD of every room and
// hidden-object scene. A click sends `Event_ButtonHint_Click` with `hint_state`, true when it was charged; the
// rules answer it and restart the recharge after a hint that showed the step itself.
#include "game/widgets/recharge_button.hpp"

namespace curio::game {

class IntButtonHint : public RechargeButton {
 public:
  static constexpr const char* kName = "int_button_hint";
  static constexpr const char* kPath = "assets/shared/interface/int_button_hint";
  // The cheat builds' key H refills it.
  static constexpr int kHotKey = 72;
  explicit IntButtonHint(Game& game);

  void Init(int z) override;

 protected:
  void BeforeClick() override;
};

}  // namespace curio::game
