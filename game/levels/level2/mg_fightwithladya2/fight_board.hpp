#pragma once
// The rules of the chip fight: a 5 by 6 field of six chip kinds, chains dragged through neighbouring chips of one
// kind, the six counters that scored chains fill, the win and loss tests and the redraw of a dead field. No
// engine calls; the draws come from the random source the caller hands in.
#include <array>
#include <vector>

#include "engine/json.hpp"
#include "engine/random.hpp"

namespace curio::game {

struct ChipCell {
  int row = 0, col = 0;  // both from 1; {0, 0} is no cell
  bool operator==(const ChipCell&) const = default;
};

class FightBoard {
 public:
  static constexpr int kRows = 5, kCols = 6, kKinds = 6;
  static constexpr int kCountToWin = 15;
  static constexpr int kMinChain = 3;
  using Field = std::array<std::array<int, kCols>, kRows>;  // row 1 first; kinds 1 to 6

  // The kind that a whole number from 1 to 100 draws (16, 17, 16, 17, 17 and 17 in a hundred).
  static int KindFor(int r);
  static int RandomChip(engine::Random& random) { return KindFor(random.Int(1, 100)); }
  // A field holds a chain of three: three distinct cells of one kind, each a neighbour of the one before.
  static bool IsValidField(const Field& field);
  static bool AreNeighbours(ChipCell a, ChipCell b);
  // The cell's position in the field's frame.
  static std::array<double, 2> CellPos(ChipCell cell);
  // The line from a chain cell to the next one: its angle and x-scale (diagonals are longer).
  struct Line {
    double angle = 0, x_scale = 0;
  };
  static Line LineTo(ChipCell from, ChipCell to);

  // A new field, drawn whole until it is playable; the counters are not touched.
  void DrawPlayable(engine::Random& random);
  // One draw of every cell, row by row; answers whether the result is playable.
  bool DrawOnce(engine::Random& random);
  // The restart after a loss and the reset button: a live chain is ended, a new playable field, counters 0.
  void Restart(engine::Random& random);

  // ---- the chain being dragged ----
  bool Dragging() const { return !chain_.empty(); }
  // The drag starts on the pressed cell; false for a cell outside the field.
  bool StartChain(ChipCell cell);
  enum class Over {
    kStop,    // another kind, or not a neighbour of the end: the visit of this movement ends here
    kAtEnd,   // the chain's end itself: skipped
    kCut,     // a chip already in the chain: the chain is cut back to it
    kJoined,  // a neighbour of the end of the chain's kind: it joins as the new end
  };
  // The handle touched this cell during a movement. The caller visits the touched cells row by row and stops
  // at the first kStop.
  Over DragOver(ChipCell cell);
  const std::vector<ChipCell>& Chain() const { return chain_; }
  int ChainKind() const { return chain_kind_; }
  ChipCell ChainEnd() const { return chain_.empty() ? ChipCell{} : chain_.back(); }
  // The release: hands back the chain when it scores (three chips or more) and an empty list otherwise; the
  // drag is over either way.
  std::vector<ChipCell> Drop();

  // ---- scoring ----
  // A chip's new kind after it was scored or redrawn.
  void SetKind(ChipCell cell, int kind);
  // The fill of a counter's bar, 0 to 1.
  double Fill(int kind) const;
  struct BarMove {
    int kind = 0;
    double from = 0, to = 0;
  };
  // Adds a scored chain to its kind's counter; the bar runs from where it stood to the new fill.
  BarMove Score(int kind, int length);
  bool IsWin() const;   // kinds 4, 5 and 6 all at 15 or more
  bool IsLose() const;  // kinds 1, 2 and 3 all at 15 or more
  enum class After { kWin, kLose, kRedraw, kSave };
  // What follows a scored chain, the first that applies.
  After AfterScore() const;

  int At(ChipCell cell) const { return field_[cell.row - 1][cell.col - 1]; }
  const Field& field() const { return field_; }
  void set_field(const Field& field) { field_ = field; }
  int Count(int kind) const { return count_[kind - 1]; }
  void SetCount(int kind, int value) { count_[kind - 1] = value; }

  // The saved fields `field` (5 rows of 6 kinds) and `count` (six counters).
  void Save(engine::Json& entry) const;
  // Takes both fields when they are whole: a field of 5 rows of 6 kinds from 1 to 6 and six whole counters of
  // 0 or more. Anything else leaves the board as it was and answers false.
  bool Load(const engine::Json& entry);

 private:
  static bool Inside(ChipCell cell) { return cell.row >= 1 && cell.row <= kRows && cell.col >= 1 && cell.col <= kCols; }
  void EndChain() {
    chain_.clear();
    chain_kind_ = 0;
  }

  Field field_{};
  std::array<int, kKinds> count_{};
  std::vector<ChipCell> chain_;
  int chain_kind_ = 0;
};

}  // namespace curio::game
