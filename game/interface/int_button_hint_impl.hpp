#pragma once
// This game's look of the hint button, `int_button_hint_impl` ("assets/interface/int_button_hint_impl"): the
// ready, recharging and hardcore pictures, the loader, and its own place at the left edge.
#include "game/shared/interface/recharge_button.hpp"

namespace curio::game {

class IntButtonHintImpl : public RechargeButtonImpl {
 public:
  static constexpr const char* kName = "int_button_hint_impl";
  static constexpr const char* kPath = "assets/interface/int_button_hint_impl";
  explicit IntButtonHintImpl(Game& game);

  void ChangeToStatic() override;
  // The closing pictures before a full recharge; the loader shows when they end.
  void StartAnimReload();
  void ReloadEnd() override;
  // Show or hide the look at once, input included.
  void SetShow();
  void SetHide();
};

}  // namespace curio::game
