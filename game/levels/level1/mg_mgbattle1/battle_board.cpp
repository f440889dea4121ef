/*
 * Answers position questions for the hex chase from a constant table and two changeable cells, the
 * player's and the enemy's. Rows and columns count from 1, and a neighbour step may leave the
 * board, so Moves and NextEnemyCell pass each result through Code before using it. Neither changes
 * the board: the caller assigns the chosen cell.
 */
#include "game/levels/level1/mg_mgbattle1/battle_board.hpp"

namespace curio::game {

namespace {
// Row by row, columns 1 to 13: 0 empty, 5 obstacle, 8 exit, 9 no cell.
constexpr int kBoard[BattleBoard::kRows][BattleBoard::kCols] = {
    {0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 5, 0}, {0, 5, 0, 0, 5, 0, 0, 5, 5, 0, 5, 5, 0},
    {0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 5, 0}, {0, 0, 0, 5, 0, 0, 0, 5, 0, 5, 0, 0, 0},
    {0, 0, 5, 5, 0, 0, 0, 5, 0, 0, 0, 0, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 8},
    {0, 5, 0, 0, 5, 5, 0, 0, 0, 0, 5, 0, 0}, {0, 5, 0, 0, 0, 0, 5, 0, 0, 5, 0, 0, 0},
    {0, 0, 5, 0, 0, 0, 0, 5, 0, 5, 0, 5, 0}, {0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5, 5},
    {0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0},
};
// Offsets (row, column) of neighbours 1 to 6 for even and odd columns.
constexpr int kEven[6][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
constexpr int kOdd[6][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}};
}  // namespace

int BattleBoard::Code(HexCell cell) {
  // Neighbour can return positions such as (6, 0) or (5, 14), so the range test has to come before
  // the table access.
  if (cell.r < 1 || cell.r > kRows || cell.c < 1 || cell.c > kCols) return kNoCell;
  return kBoard[cell.r - 1][cell.c - 1];
}

HexCell BattleBoard::Neighbour(HexCell cell, int n) {
  // n must be 1 to 6. Step 3 leads from (6, 13) to (5, 14), but from (6, 12) to (6, 13), because
  // even columns stand lower.
  const auto& d = (cell.c % 2 == 0 ? kEven : kOdd)[n - 1];
  return {cell.r + d[0], cell.c + d[1]};
}

bool BattleBoard::AreNeighbours(HexCell a, HexCell b) {
  for (int n = 1; n <= 6; ++n)
    if (Neighbour(a, n) == b) return true;
  return false;
}

std::array<double, 2> BattleBoard::Centre(HexCell cell) {
  // Cell (6, 1) lies at x = 76 and y = 288 - 24 = 264.
  double y = kCellH * cell.r;
  if (cell.c % 2 != 0) y -= kCellH / 2;
  return {kCellW * cell.c, y};
}

std::array<int, 6> BattleBoard::Order(int dr, int dc) {
  if (dc < 0) {
    if (dr < 0) return {1, 2, 4, 3, 5, 6};
    if (dr > 0) return {4, 5, 1, 6, 2, 3};
    return {1, 4, 2, 5, 3, 6};
  }
  if (dc > 0) {
    if (dr < 0) return {3, 2, 6, 5, 1, 4};
    if (dr > 0) return {6, 5, 3, 2, 4, 1};
    return {3, 6, 2, 5, 1, 4};
  }
  if (dr < 0) return {2, 1, 3, 4, 6, 5};
  return {5, 4, 6, 1, 3, 2};
}

std::vector<HexCell> BattleBoard::Moves() const {
  std::vector<HexCell> out;
  for (int n = 1; n <= 6; ++n) {
    const HexCell c = Neighbour(player, n);
    const int code = Code(c);
    if ((code == kEmpty || code == kExit) && !(c == enemy)) out.push_back(c);
  }
  return out;
}

std::optional<HexCell> BattleBoard::NextEnemyCell() const {
  for (int n : Order(player.r - enemy.r, player.c - enemy.c)) {
    const HexCell c = Neighbour(enemy, n);
    // The exit is not kEmpty, so the enemy cannot enter it. With the player at (6, 2) and the
    // enemy at (4, 13), the offset (2, -11) puts neighbour 4 first, which gives (4, 12).
    if (Code(c) == kEmpty) return c;
  }
  return std::nullopt;
}

}  // namespace curio::game
