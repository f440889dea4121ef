#pragma once
// This game's look of the skip button, `int_button_skip_impl` ("assets/interface/int_button_skip_impl"): the
// ready, recharging and hardcore pictures, the loader, and its own place at the left edge.
#include "game/shared/interface/recharge_button.hpp"

namespace curio::game {

class IntButtonSkipImpl : public RechargeButtonImpl {
 public:
  static constexpr const char* kName = "int_button_skip_impl";
  static constexpr const char* kPath = "assets/interface/int_button_skip_impl";
  explicit IntButtonSkipImpl(Game& game) : RechargeButtonImpl(game, kName) {}

  // Ready again: the "not ready" bubble has nothing left to say.
  void ChangeToStatic() override;

 protected:
  // The skip look's loader starts 60 frames early.
  int LoaderFrame(double elapsed, double full) const override;
};

}  // namespace curio::game
