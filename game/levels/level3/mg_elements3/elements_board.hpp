#pragma once
// The rules of the mirrors and rays: a 7 by 8 board of barriers, four coloured targets and nine corner mirrors,
// the four rays traced from the board's corners, the mirror held between its pick-up and its drop, and the saved
// layout. No engine calls.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

struct BoardCell {
  int row = 0, col = 0;  // rows 1 to 7 from the top, columns 1 to 8 from the left
  bool operator==(const BoardCell&) const = default;
};

class ElementsBoard {
 public:
  static constexpr int kRows = 7, kCols = 8, kMirrors = 9, kColours = 4;
  static constexpr int kEmpty = 0, kBarrier = -1;
  using Layout = std::array<std::array<int, kCols>, kRows>;  // row 1 first
  enum class Dir { kUp, kDown, kLeft, kRight };

  static const Layout& StartLayout();
  static const Layout& SolutionLayout();
  // The colours in the order they are traced: green, white, red, blue.
  static const std::array<const char*, kColours>& Colours();
  // The name of the segment between two neighbouring cells (cells just outside the board included): the upper or
  // left cell first, each as its row digit and its column digit.
  static std::string Segment(BoardCell a, BoardCell b);

  struct Ray {
    std::string colour;
    std::vector<std::string> segments;  // in the order of the trace
    bool reached = false;
  };
  // Every ray traced on the board as it stands.
  std::array<Ray, kColours> Trace() const;
  bool AllReached() const;

  // ---- the mirror in hand ----
  // Picks mirror n up from its cell, which is left empty; false when it is not on the board (or one is held).
  bool PickUp(int n);
  enum class Put {
    kNone,     // no such mirror held
    kPlaced,   // the empty cell took it
    kRefused,  // another kind of cell: back to where it came from
    kOff,      // dropped off the board: back to where it came from
  };
  // Puts the held mirror n down on the cell hit (none when the drop hit no cell).
  Put Drop(int n, std::optional<BoardCell> cell);
  std::optional<int> Held() const { return held_; }
  // The cell that holds mirror n; none while it is held.
  std::optional<BoardCell> Find(int n) const;
  int At(BoardCell c) const { return layout_[c.row - 1][c.col - 1]; }

  const Layout& layout() const { return layout_; }
  // Sets a whole layout, forgetting a held mirror.
  void SetLayout(const Layout& layout);

  // The saved field `value`: seven lists of eight codes.
  void Save(engine::Json& entry) const;
  // Takes the saved layout when it is whole: seven rows of eight codes, the barriers and targets where the board
  // has them and every mirror once. Anything else leaves the board as it was and answers false.
  bool Load(const engine::Json& entry);

 private:
  Layout layout_ = StartLayout();
  std::optional<int> held_;
  std::optional<BoardCell> from_;
};

}  // namespace curio::game
