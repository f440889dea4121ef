/*
 * Runs a puzzle in stages, where pressing a dial fills the cells its present position points to,
 * takes that dial out of play and turns the others still in play one position on. A stage is done
 * when its cells are all filled. Each stage has its own board in boards_, and stage_ picks the one
 * that Press, StageFilled, RestartStage and Save work on. Load puts back the saved stage with its
 * board and leaves the other boards as they were.
 */
#include "game/levels/levelext/mg_imprisonment4/dials_board.hpp"

#include <algorithm>

namespace curio::game {

namespace {
using Row = std::array<std::vector<int>, DialsBoard::kPositions>;

// One row for each dial, holding the cells for positions 1 to 6. Fresh sizes the cells by the
// number of rows, so a cell number here must not exceed the number of dials in its stage, or Press
// would index past the end.
const std::vector<Row>& Table(int stage) {
  static const std::array<std::vector<Row>, DialsBoard::kStages> kTables = [] {
    auto ones = [](std::initializer_list<int> cells) {
      Row r;
      int k = 0;
      for (int c : cells) r[k++] = {c};
      return r;
    };
    std::array<std::vector<Row>, DialsBoard::kStages> t;
    t[0] = {ones({4, 5, 6, 1, 2, 3}), ones({2, 3, 4, 5, 6, 1}), ones({2, 3, 4, 5, 6, 1}),
            ones({6, 1, 2, 3, 4, 5}), ones({3, 4, 5, 6, 1, 2}), ones({1, 2, 3, 4, 5, 6})};
    const std::vector<Row> half = {ones({11, 12, 7, 8, 9, 10}), ones({5, 6, 1, 2, 3, 4}),
                                   ones({8, 9, 10, 11, 12, 7}), ones({3, 4, 5, 6, 1, 2}),
                                   ones({8, 9, 10, 11, 12, 7}), ones({4, 5, 6, 1, 2, 3})};
    // The six rows are used twice: dials 7 to 12 point to the same cells as dials 1 to 6.
    t[1] = half;
    t[1].insert(t[1].end(), half.begin(), half.end());
    // Some positions here point to no cell and some to two; Press refuses the empty ones.
    t[2] = {
        Row{{{}, {8}, {1}, {}, {4}, {5}}},
        Row{{{}, {7, 8}, {}, {}, {3, 4}, {}}},
        Row{{{}, {2, 6}, {3, 7}, {}, {2, 6}, {3, 7}}},
        Row{{{7}, {}, {2}, {3}, {}, {6}}},
        Row{{{4}, {5}, {}, {8}, {1}, {}}},
        Row{{{3, 4}, {}, {}, {7, 8}, {}, {}}},
        Row{{{2, 6}, {3, 7}, {}, {2, 6}, {3, 7}, {}}},
        Row{{{3}, {}, {6}, {7}, {}, {2}}},
    };
    return t;
  }();
  return kTables[stage - 1];
}

bool ReadList(const engine::Json& entry, const char* key, int stage, size_t size, engine::Json& out) {
  if (!entry.contains(key)) return false;
  const engine::Json& all = entry[key];
  if (!all.is_array() || all.size() != DialsBoard::kStages) return false;
  out = all[stage - 1];
  return out.is_array() && out.size() == size;
}
}  // namespace

int DialsBoard::Dials(int stage) { return static_cast<int>(Table(stage).size()); }

const std::vector<int>& DialsBoard::CellsOf(int stage, int dial, int position) {
  return Table(stage)[dial - 1][position - 1];
}

// Position 7 is accepted too, as the full turn of -6.28; numbers outside 1 to 7 give 0.
double DialsBoard::Angle(int position) {
  static constexpr double kAngles[kPositions + 1] = {0, -1.04667, -2.09333, -3.14, -4.18667, -5.23333, -6.28};
  return position >= 1 && position <= kPositions + 1 ? kAngles[position - 1] : 0;
}

DialsBoard::Board DialsBoard::Fresh(int stage) {
  const size_t n = Table(stage).size();
  return Board{std::vector<int>(n, 1), std::vector<bool>(n, true), std::vector<bool>(n, false)};
}

// The refusals come before the first change, so a press that answers nothing leaves the board as
// it was. On a fresh stage 1, dial 1 fills cell 4 and the other five dials go to position 2, where
// dial 2 points to cell 3 instead of 2.
std::optional<DialsBoard::Click> DialsBoard::Press(int dial) {
  Board& b = boards_[stage_ - 1];
  if (dial < 1 || dial > Dials(stage_) || !b.active[dial - 1]) return std::nullopt;
  const int p = b.position[dial - 1];
  const std::vector<int>& cells = CellsOf(stage_, dial, p);
  if (cells.empty()) return std::nullopt;
  for (int c : cells)
    if (b.filled[c - 1]) return std::nullopt;
  Click click{p, cells, {}};
  b.active[dial - 1] = false;
  for (int c : cells) b.filled[c - 1] = true;
  // The pressed dial is already inactive here, so it does not turn. Position 6 goes round to 1, as
  // 6 % 6 + 1.
  for (int i = 1; i <= Dials(stage_); ++i)
    if (b.active[i - 1]) {
      b.position[i - 1] = b.position[i - 1] % kPositions + 1;
      click.turned.push_back(i);
    }
  return click;
}

bool DialsBoard::StageFilled() const {
  const Board& b = boards_[stage_ - 1];
  return std::all_of(b.filled.begin(), b.filled.end(), [](bool f) { return f; });
}

void DialsBoard::NextStage() {
  if (stage_ < kStages) ++stage_;
}

void DialsBoard::RestartStage() { boards_[stage_ - 1] = Fresh(stage_); }

void DialsBoard::Save(engine::Json& entry) const {
  for (const char* key : {"items", "active", "cells"})
    if (!entry[key].is_array() || entry[key].size() != kStages) {
      // One damaged list renews all three, so they keep matching each other. SaveFresh would not
      // do here, as it also sets the stage back to 1.
      SaveFreshLists(entry);
      break;
    }
  const Board& b = boards_[stage_ - 1];
  entry["items"][stage_ - 1] = b.position;
  entry["active"][stage_ - 1] = b.active;
  entry["cells"][stage_ - 1] = b.filled;
}

void DialsBoard::SaveFreshLists(engine::Json& entry) {
  engine::Json items = engine::Json::array(), active = engine::Json::array(), cells = engine::Json::array();
  for (int s = 1; s <= kStages; ++s) {
    const Board b = Fresh(s);
    items.push_back(b.position);
    active.push_back(b.active);
    cells.push_back(b.filled);
  }
  entry["items"] = items;
  entry["active"] = active;
  entry["cells"] = cells;
}

void DialsBoard::SaveFresh(engine::Json& entry) {
  entry["stage"] = 1;
  SaveFreshLists(entry);
}

bool DialsBoard::Load(const engine::Json& entry) {
  if (!entry.is_object() || !entry.contains("stage") || !entry["stage"].is_number_integer()) return false;
  const int s = entry["stage"].get<int>();
  if (s < 1 || s > kStages) return false;
  const size_t n = static_cast<size_t>(Dials(s));
  engine::Json items, active, cells;
  if (!ReadList(entry, "items", s, n, items) || !ReadList(entry, "active", s, n, active) ||
      !ReadList(entry, "cells", s, n, cells))
    return false;
  // Built aside and moved in once every element has passed, so a refusal halfway changes neither
  // the board nor the stage.
  Board b = Fresh(s);
  for (size_t i = 0; i < n; ++i) {
    if (!items[i].is_number_integer() || items[i].get<int>() < 1 || items[i].get<int>() > kPositions ||
        !active[i].is_boolean() || !cells[i].is_boolean())
      return false;
    b.position[i] = items[i].get<int>();
    b.active[i] = active[i].get<bool>();
    b.filled[i] = cells[i].get<bool>();
  }
  boards_[s - 1] = std::move(b);
  stage_ = s;
  return true;
}

}  // namespace curio::game
