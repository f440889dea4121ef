#pragma once
// The rules of the imprisonment: three boards of 6, 12 and 8 dials that turn together through six positions,
// the cells each dial fills at each position, the dials fixed and the cells filled, and the saved fields. No
// engine calls; the turns, fades and Ladya's animations are the module's.
#include <array>
#include <optional>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

class DialsBoard {
 public:
  static constexpr int kStages = 3, kPositions = 6;
  static int Dials(int stage);
  // The cells a click on a dial at a position fills; none, one or two.
  static const std::vector<int>& CellsOf(int stage, int dial, int position);
  // A position's angle in radians, a sixth of 6.28 less for each step on; 7 is the end of the turn from 6.
  static double Angle(int position);

  int stage() const { return stage_; }
  int position(int stage, int dial) const { return boards_[stage - 1].position[dial - 1]; }
  bool active(int stage, int dial) const { return boards_[stage - 1].active[dial - 1]; }
  bool filled(int stage, int cell) const { return boards_[stage - 1].filled[cell - 1]; }

  struct Click {
    int from = 1;             // the position the active dials turn on from
    std::vector<int> cells;   // the cells filled
    std::vector<int> turned;  // the active dials that turn on by one
  };
  // A click on a dial of the current stage: refused (none) when the dial is fixed, or its cells at its position
  // are none or not all empty; else the dial is fixed, its cells filled and the other active dials turn on.
  std::optional<Click> Press(int dial);
  bool StageFilled() const;
  void NextStage();
  // The current stage's dials back at position 1, active, and its cells empty; the stage kept.
  void RestartStage();

  // The current stage's lists into `items`, `active` and `cells`; the other stages' stay as written.
  void Save(engine::Json& entry) const;
  // `stage` 1 and fresh lists of every stage.
  static void SaveFresh(engine::Json& entry);
  // Fresh lists of every stage, `stage` kept.
  static void SaveFreshLists(engine::Json& entry);
  // Takes `stage` and that stage's lists when they are whole; anything else leaves the board as it was and
  // answers false.
  bool Load(const engine::Json& entry);

 private:
  struct Board {
    std::vector<int> position;
    std::vector<bool> active, filled;
  };
  static Board Fresh(int stage);
  int stage_ = 1;
  std::array<Board, kStages> boards_{Fresh(1), Fresh(2), Fresh(3)};
};

}  // namespace curio::game
