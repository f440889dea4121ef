#pragma once
// The rules of the father's chest lock: four sliders that move on y between 35 and 180 and snap on release to
// the nearest of five heights; the lock opens when they stand at 100, 140, 100 and 180. No engine calls.
#include <array>

#include "engine/json.hpp"

namespace curio::game {

class ChestSliders {
 public:
  static constexpr int kSliders = 4;
  static constexpr int kSnaps = 5;
  static constexpr double kMinY = 35, kMaxY = 180, kYOffset = 384;
  using Positions = std::array<int, kSliders>;  // snap index 1 to 5 per slider

  static const std::array<double, kSnaps>& SnapHeights();
  static const Positions& WinPositions();
  static double Height(int index) { return SnapHeights()[index - 1]; }
  // A dragged slider's y for the cursor's y in the zoomed scene.
  static double DragY(double cursor_y);
  // The nearest snap height's index; on a tie the lower index (the smaller height).
  static int NearestSnap(double y);

  struct Snap {
    int index = 0;  // 0 when no such slider
    double y = 0;
    bool won = false;
  };
  // A slider released at y snaps to its nearest height.
  Snap Release(int slider, double y);
  bool IsWin() const { return pos_ == WinPositions(); }
  void Reset() { pos_ = {1, 1, 1, 1}; }
  void Solve() { pos_ = WinPositions(); }
  int Index(int slider) const { return pos_[slider - 1]; }
  const Positions& positions() const { return pos_; }

  // The saved `sliders_pos`: the four indices, written whole.
  void Save(engine::Json& entry) const;
  // A snap that does not win writes its slider's index into the saved list. The list is made at the puzzle's
  // start; a slider moved before it (scene data giving input early) finds none, and the whole list is written.
  void SaveSnap(engine::Json& entry, int slider) const;
  // Takes a saved list of four indices from 1 to 5; anything else leaves the sliders and answers false.
  bool Load(const engine::Json& entry);

 private:
  Positions pos_{1, 1, 1, 1};
};

}  // namespace curio::game
