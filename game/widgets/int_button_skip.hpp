#pragma once
// The skip button `int_button_skip` ("assets/shared/interface/int_button_skip"): in place of the hint button
// while a mini-game is open. A click sends `Event_ButtonSkip_Click` with `skip_ready`; it recharges like the hint
// button, from the mini-game's saved share, times a multiplier.
#include "game/widgets/recharge_button.hpp"

namespace curio::game {

class IntButtonSkip : public RechargeButton {
 public:
  static constexpr const char* kName = "int_button_skip";
  static constexpr const char* kPath = "assets/shared/interface/int_button_skip";
  // The cheat builds' key S refills it.
  static constexpr int kHotKey = 83;
  explicit IntButtonSkip(Game& game);

  void Init(int z) override;
  // The share still to run times the multiplier (1 by default).
  void Reload(double fraction, double multiplier);

 protected:
  void BeforeClick() override;
};

}  // namespace curio::game
