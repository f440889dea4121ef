#pragma once
// The rules of the disassembled phone's dial pad: twelve buttons (0 to 11) and the taxi number, eight presses
// in a fixed order. A wrong press keeps what was dialled. Nothing of it is saved. No engine calls.
#include <array>
#include <string>

namespace curio::game {

class DialPad {
 public:
  static constexpr int kButtons = 12;
  static constexpr int kLength = 8;

  static const std::array<int, kLength>& WinningOrder();
  // The press area of a button: "obj_deploy_inv_disassembledphone2_mmg_number_<i>".
  static std::string ButtonObject(int button);

  enum class Press {
    kIgnored,  // no such button, or the number is already dialled
    kCorrect,  // the next digit of the number
    kWon,      // its last digit
    kWrong,    // any other button: nothing dialled is lost
  };
  Press Click(int button);

  // How many digits are dialled: the display place of the last correct press.
  int Dialled() const { return dialled_; }
  bool Won() const { return dialled_ == kLength; }
  // The button the number wants next, -1 once it is complete.
  int NextButton() const { return Won() ? -1 : WinningOrder()[dialled_]; }
  // The hint's target: the press area of the next button (of the last one once the number is complete).
  std::string HintObject() const;

 private:
  int dialled_ = 0;
};

}  // namespace curio::game
