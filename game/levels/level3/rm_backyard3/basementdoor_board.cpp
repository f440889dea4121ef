/*
 * Keeps the lock's position in two forms: anchors_ says where each block stands and field_ which
 * cells are covered. CanMove reads both, Move updates both in step, and Reset and Load go through
 * Rebuild, which derives the field from the anchors.
 */
#include "game/levels/level3/rm_backyard3/basementdoor_board.hpp"

namespace curio::game {

namespace {
using Cell = BasementDoorBoard::Cell;
// In block order: 1 to 6 are single cells, 7 and 8 are two wide, and 9 is two by two. Together
// they cover 6 + 4 + 4 = 14 of the 16 cells.
constexpr std::array<Cell, BasementDoorBoard::kBlocks> kStart = {
    {{1, 1}, {4, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 2}, {4, 2}, {2, 2}}};
bool OnField(int r, int c) {
  return r >= 1 && r <= BasementDoorBoard::kSize && c >= 1 && c <= BasementDoorBoard::kSize;
}
}  // namespace

// The anchor cell is not listed, so a single block has no offsets.
const std::vector<Cell>& BasementDoorBoard::Cells(int block) {
  static const std::vector<Cell> kNone{}, kWide{{0, 1}}, kBig{{0, 1}, {1, 0}, {1, 1}};
  return block == 9 ? kBig : block >= 7 ? kWide : kNone;
}

bool BasementDoorBoard::HasDir(int block, Dir d) {
  // CanMove relies on this check before it uses the block number as an index.
  if (block < 1 || block > kBlocks) return false;
  return block <= 6 || d == Dir::Left || d == Dir::Right;
}

Cell BasementDoorBoard::Step(Dir d) {
  switch (d) {
    case Dir::Up:
      return {-1, 0};
    case Dir::Down:
      return {1, 0};
    case Dir::Right:
      return {0, 1};
    case Dir::Left:
      break;
  }
  return {0, -1};
}

void BasementDoorBoard::Reset() { Rebuild(kStart); }

// Tests just the cells newly entered, as the rest are the block's own. At the start block 9 at (2,
// 2) needs (2, 1) and (3, 1) to go left, both free; to the right (2, 4) and (3, 4) are taken.
bool BasementDoorBoard::CanMove(int block, Dir d) const {
  if (!HasDir(block, d)) return false;
  const auto [r, c] = anchors_[block - 1];
  const auto [dr, dc] = Step(d);
  // The cells the block enters: its leading edge in the direction of the move.
  std::vector<Cell> need;
  const int width = block >= 7 ? 2 : 1, height = block == 9 ? 2 : 1;
  if (dc > 0)
    for (int k = 0; k < height; ++k) need.push_back({r + k, c + width});
  else if (dc < 0)
    for (int k = 0; k < height; ++k) need.push_back({r + k, c - 1});
  else
    need.push_back({dr > 0 ? r + height : r - 1, c});
  for (const auto& [nr, nc] : need)
    if (!OnField(nr, nc) || field_[nr - 1][nc - 1] != 0) return false;
  return true;
}

bool BasementDoorBoard::Move(int block, Dir d) {
  if (!CanMove(block, d)) return false;
  auto mark = [this, block](int value) {
    const auto [r, c] = anchors_[block - 1];
    field_[r - 1][c - 1] = value;
    for (const auto& [dr, dc] : Cells(block))
      if (OnField(r + dr, c + dc)) field_[r + dr - 1][c + dc - 1] = value;
  };
  // Cleared before the anchor moves: the old and new places of a wide block overlap, and clearing
  // afterwards would wipe cells it still covers.
  mark(0);
  const auto [dr, dc] = Step(d);
  anchors_[block - 1].first += dr;
  anchors_[block - 1].second += dc;
  mark(1);
  return true;
}

bool BasementDoorBoard::Rebuild(const std::array<Cell, kBlocks>& anchors) {
  // Built aside and copied over at the end, so a refused layout changes nothing.
  std::array<std::array<int, kSize>, kSize> field{};
  for (int i = 1; i <= kBlocks; ++i) {
    const auto [r, c] = anchors[i - 1];
    std::vector<Cell> cells{{r, c}};
    for (const auto& [dr, dc] : Cells(i)) cells.push_back({r + dr, c + dc});
    for (const auto& [cr, cc] : cells) {
      if (!OnField(cr, cc) || field[cr - 1][cc - 1] != 0) return false;
      field[cr - 1][cc - 1] = 1;
    }
  }
  anchors_ = anchors;
  field_ = field;
  return true;
}

// The field is written too, but Load reads just the items.
void BasementDoorBoard::Save(engine::Json& entry) const {
  engine::Json items = engine::Json::array(), field = engine::Json::array();
  for (const auto& [r, c] : anchors_) items.push_back(engine::Json::array({r, c}));
  for (const auto& row : field_) field.push_back(engine::Json(row));
  entry["items"] = std::move(items);
  entry["field"] = std::move(field);
}

bool BasementDoorBoard::Load(const engine::Json& entry) {
  if (!entry.is_object() || !entry.contains("items")) return false;
  const engine::Json& items = entry["items"];
  if (!items.is_array() || items.size() != kBlocks) return false;
  std::array<Cell, kBlocks> anchors{};
  for (int i = 0; i < kBlocks; ++i) {
    const engine::Json& p = items[i];
    // Checks the shape of a pair; its range and overlaps are tested in Rebuild.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer()) return false;
    anchors[i] = {p[0].get<int>(), p[1].get<int>()};
  }
  return Rebuild(anchors);
}

}  // namespace curio::game
