/*
 * Checks presses one by one against a fixed order; dialled_ is the only state, both the count of
 * correct presses and the index of the next one.
 */
#include "game/levels/level2/dialpad_board.hpp"

namespace curio::game {

const std::array<int, DialPad::kLength>& DialPad::WinningOrder() {
  static const std::array<int, kLength> order = {2, 1, 2, 5, 4, 6, 6, 10};
  return order;
}

std::string DialPad::ButtonObject(int button) {
  return "obj_deploy_inv_disassembledphone2_mmg_number_" + std::to_string(button);
}

DialPad::Press DialPad::Click(int button) {
  // Won is tested here so that dialled_ stays a valid index below.
  if (button < 0 || button >= kButtons || Won()) return Press::kIgnored;
  if (button != WinningOrder()[dialled_]) return Press::kWrong;
  ++dialled_;
  return Won() ? Press::kWon : Press::kCorrect;
}

std::string DialPad::HintObject() const { return ButtonObject(Won() ? WinningOrder().back() : NextButton()); }

}  // namespace curio::game
