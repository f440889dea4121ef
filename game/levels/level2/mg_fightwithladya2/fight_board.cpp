/*
 * Holds the field of chips, the dragged chain and the six counters of a chain-matching fight, and
 * decides what each step means. A chain begins with StartChain, grows or shrinks through DragOver
 * and is handed back by Drop, which ends it. The caller then gives the scored chips new kinds and
 * calls Score, and only after both asks AfterScore whether to win, lose, redraw or save. Cells
 * count from 1 while the arrays count from 0, and At does not check its cell, so the methods here
 * test Inside first.
 */
#include "game/levels/level2/mg_fightwithladya2/fight_board.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/json_input.hpp"
#include "game/levels/level2/saved_fields.hpp"

namespace curio::game {

namespace {
// The last number of each kind's share of 1 to 100.
constexpr int kKindTop[FightBoard::kKinds] = {16, 33, 49, 66, 83, 100};

// One direction from a cell to its neighbour: the row and column step, the angle in radians and
// the line's x-scale.
struct LineRow {
  int dr, dc;
  double angle, x_scale;
};
// Each row turns a further eighth of a circle, about -0.785, starting from the step to the right.
constexpr LineRow kLines[] = {
    {0, 1, 0, 0.7},      {1, 1, -0.785, 1.0},   {1, 0, -1.57, 0.7},  {1, -1, -2.355, 1.0},
    {0, -1, -3.14, 0.7}, {-1, -1, -3.925, 1.0}, {-1, 0, -4.71, 0.7}, {-1, 1, -5.495, 1.0},
};

// Calls fn for the eight cells around c, including those off the field, so fn has to test Inside
// itself.
template <typename Fn>
void ForNeighbours(ChipCell c, Fn&& fn) {
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (dr != 0 || dc != 0) fn(ChipCell{c.row + dr, c.col + dc});
}
}  // namespace

// Takes the first share whose top is not below r: 16 gives kind 1, 17 gives kind 2 and 34 gives
// kind 3. Numbers above 100 fall through to the last kind.
int FightBoard::KindFor(int r) {
  for (int k = 0; k < kKinds; ++k)
    if (r <= kKindTop[k]) return k + 1;
  return kKinds;
}

bool FightBoard::AreNeighbours(ChipCell a, ChipCell b) {
  return !(a == b) && std::abs(a.row - b.row) <= 1 && std::abs(a.col - b.col) <= 1;
}

std::array<double, 2> FightBoard::CellPos(ChipCell cell) {
  // Columns are 95 units apart and rows 100: row 2, column 3 lies at x = -60 + 190 = 130, y = -120
  // + 100 = -20.
  return {-60.0 + 95.0 * (cell.col - 1), -120.0 + 100.0 * (cell.row - 1)};
}

FightBoard::Line FightBoard::LineTo(ChipCell from, ChipCell to) {
  for (const LineRow& l : kLines)
    if (to.row - from.row == l.dr && to.col - from.col == l.dc) return {l.angle, l.x_scale};
  // Cells that are not neighbours get angle 0 and x-scale 0.
  return {};
}

bool FightBoard::IsValidField(const Field& field) {
  const auto kind = [&field](ChipCell c) { return field[c.row - 1][c.col - 1]; };
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const ChipCell a{r, c};
      bool found = false;
      // Here b is the middle of a possible chain: it must match a and have another matching
      // neighbour n. Excluding a from n keeps a mere pair from counting as three.
      ForNeighbours(a, [&](ChipCell b) {
        // Inside must be tested before kind, which would index outside the field for a border
        // cell's neighbours.
        if (found || !Inside(b) || kind(b) != kind(a)) return;
        ForNeighbours(b, [&](ChipCell n) {
          if (!found && Inside(n) && !(n == a) && kind(n) == kind(a)) found = true;
        });
      });
      if (found) return true;
    }
  return false;
}

bool FightBoard::DrawOnce(engine::Random& random) {
  for (auto& row : field_)
    for (int& cell : row) cell = RandomChip(random);
  return IsValidField(field_);
}

void FightBoard::DrawPlayable(engine::Random& random) {
  // An unplayable field is thrown away whole and all 30 cells are drawn again.
  while (!DrawOnce(random)) {}
}

void FightBoard::Restart(engine::Random& random) {
  // The restart comes on a timer while the player may still hold a chain: that chain belongs to the old
  // field and must not score on the new one.
  EndChain();
  DrawPlayable(random);
  count_ = {};
}

bool FightBoard::StartChain(ChipCell cell) {
  if (!Inside(cell)) return false;
  chain_ = {cell};
  chain_kind_ = At(cell);
  return true;
}

FightBoard::Over FightBoard::DragOver(ChipCell cell) {
  if (chain_.empty() || !Inside(cell) || At(cell) != chain_kind_) return Over::kStop;
  if (cell == chain_.back()) return Over::kAtEnd;
  // Looked up before the neighbour test, since a chip further back in the chain need not touch its
  // end. With A, B, C, D in the chain, touching B drops C and D and makes B the end.
  if (auto it = std::find(chain_.begin(), chain_.end(), cell); it != chain_.end()) {
    chain_.erase(it + 1, chain_.end());
    return Over::kCut;
  }
  if (!AreNeighbours(cell, chain_.back())) return Over::kStop;
  chain_.push_back(cell);
  return Over::kJoined;
}

std::vector<ChipCell> FightBoard::Drop() {
  std::vector<ChipCell> out;
  // The chain is copied out before EndChain clears it.
  if (static_cast<int>(chain_.size()) >= kMinChain) out = chain_;
  EndChain();
  return out;
}

void FightBoard::SetKind(ChipCell cell, int kind) {
  if (Inside(cell) && kind >= 1 && kind <= kKinds) field_[cell.row - 1][cell.col - 1] = kind;
}

double FightBoard::Fill(int kind) const { return std::min(1.0, static_cast<double>(Count(kind)) / kCountToWin); }

FightBoard::BarMove FightBoard::Score(int kind, int length) {
  if (kind < 1 || kind > kKinds || length <= 0) return {};
  BarMove move{kind, Fill(kind), 0};
  // The count runs on past 15 while the bar stops at 1: a count of 13 and a chain of 4 give 17,
  // and the bar moves from about 0.87 to 1.
  count_[kind - 1] += length;
  move.to = Fill(kind);
  return move;
}

bool FightBoard::IsWin() const { return Count(4) >= kCountToWin && Count(5) >= kCountToWin && Count(6) >= kCountToWin; }

bool FightBoard::IsLose() const {
  return Count(1) >= kCountToWin && Count(2) >= kCountToWin && Count(3) >= kCountToWin;
}

FightBoard::After FightBoard::AfterScore() const {
  if (IsWin()) return After::kWin;
  if (IsLose()) return After::kLose;
  // Reads the field as it is now, so the scored chips must have their new kinds by this call.
  if (!IsValidField(field_)) return After::kRedraw;
  return After::kSave;
}

void FightBoard::Save(engine::Json& entry) const {
  engine::Json rows = engine::Json::array();
  for (const auto& row : field_) rows.push_back(row);
  entry["field"] = std::move(rows);
  entry["count"] = count_;
}

bool FightBoard::Load(const engine::Json& entry) {
  const engine::Json* f = level2::Field(entry, "field");
  const engine::Json* c = level2::Field(entry, "count");
  if (!f || !c || !f->is_array() || f->size() != kRows || !c->is_array() || c->size() != kKinds) return false;
  // Both fields are read into locals and committed only at the end, so a bad value found late
  // cannot leave the board half changed.
  Field field{};
  for (int r = 0; r < kRows; ++r) {
    const engine::Json& row = (*f)[r];
    if (!row.is_array() || row.size() != kCols) return false;
    for (int col = 0; col < kCols; ++col) {
      const std::optional<int> v = engine::IntFromJson(row[col]);
      if (!v || *v < 1 || *v > kKinds) return false;
      field[r][col] = *v;
    }
  }
  std::array<int, kKinds> count{};
  for (int k = 0; k < kKinds; ++k) {
    const std::optional<int> v = engine::IntFromJson((*c)[k]);
    if (!v || *v < 0) return false;
    count[k] = *v;
  }
  // A chain still held would point at cells whose kinds are about to change.
  EndChain();
  field_ = field;
  count_ = count;
  return true;
}

}  // namespace curio::game
