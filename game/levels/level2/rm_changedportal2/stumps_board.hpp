#pragma once
// The rules of the twisted stumps: two markers swing in turn between -60 and 60; a press stops the swinging one
// and the point (marker 1's position, marker 2's position) is tested against five leaf rectangles. Each leaf is
// hit once; five hits win. No engine calls.
#include <array>

#include "engine/json.hpp"

namespace curio::game {

class StumpsBoard {
 public:
  static constexpr int kLeaves = 5;
  static constexpr double kMin = -60, kMax = 60;
  struct Box {
    double min_x, max_x, min_y, max_y;  // inclusive
  };
  using State = std::array<bool, kLeaves>;

  static const std::array<Box, kLeaves>& Boxes();

  // The marker that swings now: 1 or 2.
  int arrow() const { return arrow_; }
  // Stops the swinging marker: the other one swings next.
  void Swap() { arrow_ = arrow_ == 1 ? 2 : 1; }
  // The first leaf not yet hit whose box holds the point, counted from 1; 0 for a miss. The hit is recorded.
  int Press(double x, double y);
  // Leaves hit so far.
  int Roots() const;
  bool IsWin() const { return Roots() == kLeaves; }
  bool Hit(int leaf) const { return leaf >= 1 && leaf <= kLeaves && state_[leaf - 1]; }
  const State& state() const { return state_; }
  void Solve() { state_.fill(true); }
  // Fresh leaves, marker 1 first.
  void Reset();

  // The saved `state`: five booleans.
  static engine::Json Saved(const State& s);
  engine::Json Saved() const { return Saved(state_); }
  // Reads a saved `state`; anything that is not a boolean counts as not hit.
  void Load(const engine::Json& saved);

  // Seconds a marker at `from` takes back to -60 before it swings.
  static double BackTime(double from);

 private:
  int arrow_ = 1;
  State state_{};
};

}  // namespace curio::game
