/*
 * Tests the point formed by two stopped markers against five leaf rectangles and keeps one flag
 * per leaf, which Press sets, Roots counts, and Saved and Load turn into JSON and back.
 */
#include "game/levels/level2/rm_changedportal2/stumps_board.hpp"

#include <cmath>

namespace curio::game {

const std::array<StumpsBoard::Box, StumpsBoard::kLeaves>& StumpsBoard::Boxes() {
  static const std::array<Box, kLeaves> boxes = {{
      {10, 28, 16, 40},
      {-16, 6, -50, -24},
      {-40, -20, -26, 0},
      {20, 44, -28, 4},
      {-50, -24, 22, 50},
  }};
  return boxes;
}

// Press(15, 20) lies in the first box and returns 1; the same press again skips that leaf and
// returns 0.
int StumpsBoard::Press(double x, double y) {
  for (int i = 0; i < kLeaves; ++i) {
    const Box& b = Boxes()[i];
    if (state_[i] || x < b.min_x || x > b.max_x || y < b.min_y || y > b.max_y) continue;
    state_[i] = true;
    return i + 1;
  }
  return 0;
}

int StumpsBoard::Roots() const {
  int n = 0;
  for (bool hit : state_) n += hit ? 1 : 0;
  return n;
}

void StumpsBoard::Reset() {
  arrow_ = 1;
  state_.fill(false);
}

engine::Json StumpsBoard::Saved(const State& s) {
  engine::Json out = engine::Json::array();
  for (bool hit : s) out.push_back(hit);
  return out;
}

void StumpsBoard::Load(const engine::Json& saved) {
  // Cleared first, so a saved array shorter than five leaves the remaining leaves not hit.
  state_.fill(false);
  if (!saved.is_array()) return;
  for (int i = 0; i < kLeaves && i < static_cast<int>(saved.size()); ++i)
    state_[i] = saved[i].is_boolean() && saved[i].get<bool>();
}

// From 60 the way back takes 120 / 120 * 1.5 = 1.5 seconds, from 0 it takes 0.75.
double StumpsBoard::BackTime(double from) { return std::abs(kMin - from) / (kMax - kMin) * 1.5; }

}  // namespace curio::game
