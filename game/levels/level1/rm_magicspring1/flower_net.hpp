#pragma once
// The rules of the flower bed's net puzzle, without the scene: five targets walk cyclic paths of three legs over
// a 4 by 5 grid, two decoys stand still; every click moves each target in play one leg, then the net drops on
// the clicked cell and catches the first target standing there. All five caught wins.
#include <array>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

struct GridCell {
  int row = 0, col = 0;  // 1-based
  bool operator==(const GridCell&) const = default;
};

class FlowerNet {
 public:
  static constexpr int kRows = 4, kCols = 5, kTargets = 5, kDecoys = 2, kLegs = 3;
  static constexpr double kCell = 98;   // cell (r, c) lies at (c * 98, r * 98)
  static constexpr double kStep = 0.5;  // seconds per cell walked, by targets and the net alike
  static constexpr double kNetRestY = 520;
  static constexpr double kCatchDelay = 0.3;

  // A key of a target's walk: the running time and the cell reached.
  struct Key {
    double time = 0;
    GridCell cell{};
  };

  FlowerNet() { Reset(); }
  void Reset();

  // Leg k (1 to 3) of target t (0 to 4).
  static const std::vector<GridCell>& Leg(int t, int k);
  static const std::array<GridCell, kDecoys>& StartDecoys();

  bool InPlay(int t) const { return legs_[t] > 0; }
  int LegOf(int t) const { return legs_[t]; }  // 0 once caught
  GridCell Standing(int t) const { return Leg(t, legs_[t] > 0 ? legs_[t] : 1).front(); }
  int Net() const { return net_; }
  const std::array<GridCell, kDecoys>& Decoys() const { return decoys_; }

  // Walks target t one leg: its new leg is stored at once; the keys start with the leg's first cell.
  std::vector<Key> Move(int t);
  // Seconds the net needs across to a column and down to a row (and back up).
  double Across(int col) const;
  static double Down(int row) { return (kRows - row + 1) * kStep; }
  // The net on (row, col): the first target in play standing there is caught; a decoy's cell catches
  // nothing. The caught target, or -1.
  int Catch(int row, int col);
  void SetNet(int col) { net_ = col; }
  bool IsWin() const;

  // The saved fields `items` (leg or false per target), `wrong` ({row, col} per decoy) and `net`.
  engine::Json Items() const;
  engine::Json Wrong() const;
  void Load(const engine::Json& entry);

 private:
  std::array<int, kTargets> legs_{};
  std::array<GridCell, kDecoys> decoys_{};
  int net_ = 1;
};

}  // namespace curio::game
