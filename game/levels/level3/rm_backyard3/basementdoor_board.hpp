#pragma once
// The rules of the basement door's lock: nine blocks on a four-by-four field with two free cells, moved one
// cell at a time; the large block 9 at (2, 3) wins. Cells are (row, column) from 1, row 1 on top; a block's
// place is its upper-left cell. No engine calls.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

class BasementDoorBoard {
 public:
  static constexpr int kBlocks = 9;
  static constexpr int kSize = 4;
  static constexpr double kCell = 66;
  enum class Dir { Up, Down, Right, Left };
  using Cell = std::pair<int, int>;

  BasementDoorBoard() { Reset(); }

  // The start layout: free cells (2, 1) and (3, 1).
  void Reset();
  // True when block i has the direction and every cell it needs for it lies on the field and is free.
  bool CanMove(int block, Dir d) const;
  // Moves the block one cell when it can; false otherwise.
  bool Move(int block, Dir d);
  bool IsWin() const { return anchors_[kBlocks - 1] == Cell{2, 3}; }
  // Whether block i moves that way at all (7, 8 and 9 only sideways).
  static bool HasDir(int block, Dir d);
  static Cell Step(Dir d);

  Cell Anchor(int block) const { return anchors_[block - 1]; }
  // 1 where a block covers the cell.
  int At(int row, int col) const { return field_[row - 1][col - 1]; }

  // The saved `items` (nine [row, column] pairs) and `field` (four rows of four).
  void Save(engine::Json& entry) const;
  // Reads a saved layout. A layout whose blocks leave the field or overlap is refused (false) and the board is
  // left as it stood; the field is rebuilt from the anchors.
  bool Load(const engine::Json& entry);

 private:
  static const std::vector<Cell>& Cells(int block);  // further cells as offsets from the anchor
  bool Rebuild(const std::array<Cell, kBlocks>& anchors);

  std::array<Cell, kBlocks> anchors_{};
  std::array<std::array<int, kSize>, kSize> field_{};
};

}  // namespace curio::game
