#pragma once
// The rules of the hex chase: an 11 by 13 board of hex cells (odd columns stand half a cell higher), the
// player's steps, the enemy's answer by a fixed preference order, and the win and loss tests. No engine calls.
#include <array>
#include <optional>
#include <vector>

namespace curio::game {

struct HexCell {
  int r = 0, c = 0;
  bool operator==(const HexCell&) const = default;
};

class BattleBoard {
 public:
  static constexpr int kRows = 11, kCols = 13;
  static constexpr int kEmpty = 0, kObstacle = 5, kExit = 8, kNoCell = 9;
  static constexpr HexCell kPlayerStart{6, 1}, kEnemyStart{4, 13}, kExitCell{6, 13};
  static constexpr HexCell kBeyondExit{5, 14}, kEnemyWinCell{11, 7};
  static constexpr double kCellW = 76, kCellH = 48;

  // The code of a position; kNoCell outside the board.
  static int Code(HexCell cell);
  static bool Exists(HexCell cell) { return Code(cell) != kNoCell; }
  // Neighbour n (1 up-left, 2 up, 3 up-right, 4 down-left, 5 down, 6 down-right) by the column's parity.
  static HexCell Neighbour(HexCell cell, int n);
  static bool AreNeighbours(HexCell a, HexCell b);
  // The centre in the board's frame.
  static std::array<double, 2> Centre(HexCell cell);
  // The enemy's preference order of neighbours for the player's offset from it (grid indices).
  static std::array<int, 6> Order(int dr, int dc);

  // The cells the player may step onto now: existing empty or exit neighbours, never the enemy's cell.
  std::vector<HexCell> Moves() const;
  bool IsWin() const { return Code(player) == kExit; }
  bool IsLose() const { return AreNeighbours(player, enemy); }
  // The enemy's next cell: the first neighbour in preference order that is an empty cell; none when no
  // neighbour is (no cell of this board leads there: the enemy then stands still).
  std::optional<HexCell> NextEnemyCell() const;
  void Restart() {
    player = kPlayerStart;
    enemy = kEnemyStart;
  }

  HexCell player = kPlayerStart;
  HexCell enemy = kEnemyStart;
};

}  // namespace curio::game
