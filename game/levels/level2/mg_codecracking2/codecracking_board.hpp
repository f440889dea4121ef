#pragma once
// The rules of the safe's plug board: seven plugs on each side, six fixed pairs and one spare plug per side, one
// selection per side, a right pair staying connected and a wrong one held for a second. No engine calls.
#include <array>

#include "engine/json.hpp"

namespace curio::game {

class CodecrackingBoard {
 public:
  static constexpr int kPlugs = 7;
  enum class Side { kLeft, kRight };
  // What a press ended in.
  enum class Press {
    kIgnored,    // no such plug, a connected plug, or a wrong pair still held
    kToggled,    // the plug went on or off; no pair to test yet
    kRightPair,  // the two selections made a pair and stay connected
    kWon,        // that pair was the sixth
    kWrongPair,  // the two selections do not belong together: held until EndWrongPair
  };

  // The right plug that left plug i (1 to 7) belongs to, 0 for none.
  static int Link(int left);

  // Presses plug i of a side: a plug that is off moves the side's selection to itself, the selected one goes
  // off again; with both sides selected the pair is tested at once.
  Press Click(Side side, int plug);
  // The end of a wrong pair's hold: both plugs go dark and the selections clear.
  void EndWrongPair();
  bool HoldingWrongPair() const { return wrong_left_ != 0; }
  // The wrong pair being held (left, right), 0 when none.
  int WrongLeft() const { return wrong_left_; }
  int WrongRight() const { return wrong_right_; }

  bool IsWin() const;
  bool Lit(Side side, int plug) const;
  // Left plug i and its link are both lit: the pair is connected.
  bool Connected(int left) const;
  int Selected(Side side) const { return side == Side::kLeft ? left_active_ : right_active_; }
  // A plug that takes presses: every plug but a connected one.
  bool TakesInput(Side side, int plug) const;

  // Back to a dark board with no selection.
  void Reset();

  // The saved fields: `left_plugs_states` (the left plugs) and `right_active_plug` (the right plugs' states,
  // under that name), seven 0/1 each, a 1 only for the plugs of a connected pair; a selection is not saved.
  // The winning pair is not saved by the caller: the won event stands for the whole board.
  void Save(engine::Json& entry) const;
  // Takes the saved states; a field that is missing or damaged leaves its side dark. No selection after it.
  void Load(const engine::Json& entry);

 private:
  std::array<int, kPlugs>& States(Side side) { return side == Side::kLeft ? left_ : right_; }
  Press TestPair();

  std::array<int, kPlugs> left_{}, right_{};
  int left_active_ = 0, right_active_ = 0;
  int wrong_left_ = 0, wrong_right_ = 0;
};

}  // namespace curio::game
