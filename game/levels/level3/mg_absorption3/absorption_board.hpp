#pragma once
// The rules of the final fight: the power that stage 1's catches and misses build, and stage 2's board of 26
// tiles turned a sixth of a turn per click until the three lines through them are lit. No engine calls.
#include <array>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

class AbsorptionBoard {
 public:
  static constexpr int kTiles = 26, kLines = 3, kPowerNeeded = 4, kSpots = 3;
  static constexpr double kTurn = -1.047;
  using Angles = std::array<double, kTiles>;

  static const Angles& StartAngles();
  // The tiles of line n (1 to 3), in the order the test walks them.
  static const std::vector<int>& Line(int n);
  // A tile's angle after one click: a sixth of a turn on, and back to 0 past -6.
  static double Turned(double angle);
  static bool HalfTurn(double angle) { return angle > -3.2 && angle < -3; }

  // Whether tile i (1 to 26) stands in place for line n; line 0 asks for the win.
  bool InPlace(int tile, int line) const;
  bool LineLit(int line) const;
  bool IsWin() const;

  double Angle(int tile) const { return angles_[tile - 1]; }
  void SetAngle(int tile, double a) { angles_[tile - 1] = a; }
  const Angles& angles() const { return angles_; }
  void ResetTiles() { angles_ = StartAngles(); }

  // Power after a catch (+1) or a miss (-1); never below 0.
  int AddPower(int change);
  int power() const { return power_; }
  void set_power(int p) { power_ = p; }
  int stage() const { return stage_; }
  void set_stage(int s) { stage_ = s; }

  // The saved fields `stage`, `power` and `angs`.
  void Save(engine::Json& entry) const;
  // Takes the fields when they are whole: stage 1 or 2, power 0 to 3, and 26 angles each one of the six turns.
  // Anything else leaves the board as it was and answers false.
  bool Load(const engine::Json& entry);

 private:
  int stage_ = 1;
  int power_ = 0;
  Angles angles_ = StartAngles();
};

}  // namespace curio::game
