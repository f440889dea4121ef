/*
 * Keeps the selected half and the state of the leaves, and answers what a press or a taken leaf
 * means. `Select` works as a two-step switch: the first press stores a half, and the second
 * empties the selection whatever it hits. Leaves go from 1 to 0 and come back only through a reset
 * or a load.
 */
#include "game/levels/level2/ho_poisonousplants2/pairs_board.hpp"

#include "engine/json_input.hpp"
#include "game/levels/level2/saved_fields.hpp"

namespace curio::game {

PairsBoard::Half PairsBoard::Covered(int leaf) {
  switch (leaf) {
    case 1:
      return {2, false};
    case 2:
      return {1, false};
    case 3:
      return {4, true};
    default:
      // An unknown leaf gives pair 0, which stands for no half.
      return {};
  }
}

int PairsBoard::Left(int found_entries) {
  // Integer division drops a lone half: 5 entries count as 2 pairs, leaving 6.
  const int left = kPairs - found_entries / 2;
  return left < 0 ? 0 : left;
}

PairsBoard::Press PairsBoard::Select(Half half, Half* was) {
  if (was) *was = selected_;
  if (selected_.pair == 0) {
    selected_ = half;
    return Press::kSelected;
  }
  const bool other_half = half.pair == selected_.pair && half.second != selected_.second;
  selected_ = {};
  return other_half ? Press::kFound : Press::kCleared;
}

bool PairsBoard::TakeLeaf(int leaf) {
  // `Covers` also checks the range, so the index below stays within the array.
  if (!Covers(leaf)) return false;
  leaves_[leaf - 1] = 0;
  return true;
}

void PairsBoard::SaveLeaves(engine::Json& entry) const { entry["leaves_states"] = leaves_; }

bool PairsBoard::LoadLeaves(const engine::Json& entry) {
  // Reset first, so each early `return false` leaves all leaves covering.
  ResetLeaves();
  const engine::Json* list = level2::Field(entry, "leaves_states");
  if (!list || !list->is_array() || list->size() != kLeaves) return false;
  // Read aside and copied at the end: a list such as 0, 1, 7 changes nothing.
  std::array<int, kLeaves> read{};
  for (int i = 0; i < kLeaves; ++i) {
    const std::optional<int> v = engine::IntFromJson((*list)[i]);
    if (!v || (*v != 0 && *v != 1)) return false;
    read[i] = *v;
  }
  leaves_ = read;
  return true;
}

}  // namespace curio::game
