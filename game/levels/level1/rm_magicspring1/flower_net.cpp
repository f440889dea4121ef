/*
 * Holds the net puzzle's state as a leg number per target, the decoy cells and the net's column,
 * and works out what a click does to them. A turn runs Move for the targets, Catch on the clicked
 * cell, then SetNet and IsWin, with the caller animating in between from the times that Move,
 * Across and Down give. Items, Wrong and Load carry the state to and from the saved entry.
 */
#include "game/levels/level1/rm_magicspring1/flower_net.hpp"

#include <cstdlib>

namespace curio::game {

namespace {
using Path = std::array<std::vector<GridCell>, FlowerNet::kLegs>;
// A leg starts on the cell where the one before it ended, and leg 3 ends where leg 1 starts, so
// the walk closes. Neighbouring cells in a leg share a row or a column; Move measures one axis per
// step and relies on that.
const std::array<Path, FlowerNet::kTargets> kPaths = {{
    {{{{1, 3}, {1, 4}, {3, 4}}, {{3, 4}, {4, 4}, {4, 3}}, {{4, 3}, {1, 3}}}},
    {{{{3, 1}, {3, 3}, {2, 3}}, {{2, 3}, {1, 3}, {1, 2}}, {{1, 2}, {1, 1}, {3, 1}}}},
    {{{{4, 3}, {4, 2}, {3, 2}}, {{3, 2}, {4, 2}, {4, 1}}, {{4, 1}, {4, 3}}}},
    {{{{3, 4}, {3, 5}, {1, 5}}, {{1, 5}, {1, 4}}, {{1, 4}, {3, 4}}}},
    {{{{2, 2}, {1, 2}, {1, 1}}, {{1, 1}, {3, 1}}, {{3, 1}, {3, 2}, {2, 2}}}},
}};
const std::array<GridCell, FlowerNet::kDecoys> kDecoyCells = {{{4, 2}, {2, 5}}};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

void FlowerNet::Reset() {
  legs_.fill(1);
  decoys_ = kDecoyCells;
  net_ = 1;
}

const std::vector<GridCell>& FlowerNet::Leg(int t, int k) {
  return kPaths[Clamp(t, 0, kTargets - 1)][Clamp(k, 1, kLegs) - 1];
}
const std::array<GridCell, FlowerNet::kDecoys>& FlowerNet::StartDecoys() { return kDecoyCells; }

// From leg 1 the first target gets keys at 0 s on (1, 3), 0.5 s on (1, 4) and 1.5 s on (3, 4). Its
// stored leg is then 2, so Standing names the walk's end before the animation has played.
std::vector<FlowerNet::Key> FlowerNet::Move(int t) {
  std::vector<Key> keys;
  if (t < 0 || t >= kTargets || !InPlay(t)) return keys;
  const std::vector<GridCell>& leg = Leg(t, legs_[t]);
  legs_[t] = legs_[t] % kLegs + 1;
  double time = 0;
  keys.push_back({0, leg.front()});
  for (size_t i = 1; i < leg.size(); ++i) {
    const GridCell& a = leg[i - 1];
    const GridCell& b = leg[i];
    time += (a.row != b.row ? std::abs(a.row - b.row) : std::abs(a.col - b.col)) * kStep;
    keys.push_back({time, b});
  }
  return keys;
}

double FlowerNet::Across(int col) const { return std::abs(net_ - col) * kStep; }

int FlowerNet::Catch(int row, int col) {
  const GridCell at{row, col};
  for (const GridCell& d : decoys_)
    if (d == at) return -1;
  for (int t = 0; t < kTargets; ++t) {
    if (InPlay(t) && Standing(t) == at) {
      legs_[t] = 0;
      return t;
    }
  }
  return -1;
}

bool FlowerNet::IsWin() const {
  for (int t = 0; t < kTargets; ++t)
    if (InPlay(t)) return false;
  return true;
}

engine::Json FlowerNet::Items() const {
  engine::Json items = engine::Json::array();
  for (int l : legs_) items.push_back(l > 0 ? engine::Json(l) : engine::Json(false));
  return items;
}

engine::Json FlowerNet::Wrong() const {
  engine::Json wrong = engine::Json::array();
  for (const GridCell& d : decoys_) wrong.push_back({d.row, d.col});
  return wrong;
}

// Integer legs are clamped to 1 to 3, so a saved 0 loads as leg 1 and a 7 as leg 3. A target loads
// as caught from false alone, which is what Items writes for it.
void FlowerNet::Load(const engine::Json& entry) {
  Reset();
  if (!entry.is_object()) return;
  // A damaged entry keeps the start state for what it cannot give.
  if (auto it = entry.find("items"); it != entry.end() && it->is_array()) {
    for (int t = 0; t < kTargets && t < static_cast<int>(it->size()); ++t) {
      const engine::Json& v = (*it)[t];
      if (v.is_boolean() && !v.get<bool>())
        legs_[t] = 0;
      else if (v.is_number_integer())
        legs_[t] = Clamp(v.get<int>(), 1, kLegs);
    }
  }
  if (auto it = entry.find("wrong"); it != entry.end() && it->is_array()) {
    for (int d = 0; d < kDecoys && d < static_cast<int>(it->size()); ++d) {
      const engine::Json& v = (*it)[d];
      if (v.is_array() && v.size() == 2 && v[0].is_number_integer() && v[1].is_number_integer())
        decoys_[d] = {Clamp(v[0].get<int>(), 1, kRows), Clamp(v[1].get<int>(), 1, kCols)};
    }
  }
  if (auto it = entry.find("net"); it != entry.end() && it->is_number_integer()) net_ = Clamp(it->get<int>(), 1, kCols);
}

}  // namespace curio::game
