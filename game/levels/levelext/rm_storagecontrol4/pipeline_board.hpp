#pragma once
// The rules of the energy pipeline: six pipe sections, each in one of six states 60 degrees apart. A tap turns a
// section one step on, always the same way (state 6 goes back to 1); all six in state 1 is solved. No engine calls.
#include <array>
#include <utility>

#include "engine/json.hpp"

namespace curio::game {

class PipelineBoard {
 public:
  static constexpr int kSections = 6;
  static constexpr int kStates = 6;
  static constexpr double kStep = 60;  // degrees
  using States = std::array<int, kSections>;

  static constexpr States kStart{1, 2, 2, 6, 3, 1};
  static constexpr States kSolved{1, 1, 1, 1, 1, 1};

  PipelineBoard() { Reset(); }

  void Reset() { states_ = kStart; }
  void Solve() { states_ = kSolved; }
  // Section i (from 1) one step on; answers the turn in degrees, from where it stood to where it goes (a turn
  // from state 6 ends at 360, which shows as state 1). Out of range: no turn, {0, 0}.
  std::pair<double, double> Turn(int section);
  bool IsWin() const { return states_ == kSolved; }
  int State(int section) const { return states_[section - 1]; }
  const States& states() const { return states_; }

  // Where a section in state s stands: (s - 1) * 60 degrees.
  static double Degrees(int state) { return (state - 1) * kStep; }
  // The angle property of a section in state s: minus its degrees, in radians.
  static double Angle(int state);

  // The saved `pipes_states`: six numbers from 1 to 6.
  void Save(engine::Json& entry) const;
  // Reads the saved `pipes_states`. A list that is missing, of the wrong length or with a state outside 1 to 6
  // is refused (false) and the board is left as it stood.
  bool Load(const engine::Json& entry);
  static bool HasSaved(const engine::Json& entry);

 private:
  States states_{};
};

}  // namespace curio::game
