/*
 * Hides the not-ready bubble once the button is ready and maps recharge time to a loader frame.
 */
#include "game/interface/int_button_skip_impl.hpp"

#include <cmath>

namespace curio::game {

namespace {
constexpr const char* kNotReady = "str_skip_not_ready";
constexpr double kLoaderSteps = 1440;
constexpr int kLoaderLead = 60;
}  // namespace

void IntButtonSkipImpl::ChangeToStatic() {
  RechargeButtonImpl::ChangeToStatic();
  if (game.interface.dialog_id.find(kNotReady) != std::string::npos) game.interface.DialogHide(Json::object());
}

int IntButtonSkipImpl::LoaderFrame(double elapsed, double full) const {
  // With full 60, elapsed 30 gives 720 - 60 = 660 and elapsed 0 gives -60. The tiny addition keeps
  // a quotient that rounding left just under a whole number from losing a frame.
  return static_cast<int>(std::floor(elapsed * kLoaderSteps / full + 1e-9)) - kLoaderLead;
}

}  // namespace curio::game
