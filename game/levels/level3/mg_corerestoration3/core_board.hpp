#pragma once
// The rules of the core restoration: the colours each stage needs and the slots caught, the three lives, the
// disc's angle with its wrap, and the saved fields. No engine calls; the crystals' flights and timers are the
// module's.
#include <array>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

class CoreBoard {
 public:
  static constexpr int kStages = 2, kColours = 9, kPoints = 6, kLives = 3;

  // The colour's picture name, 1 to 9 ("yellow" ... "pinc").
  static const char* ColourName(int colour);
  // The colours stage s (1 or 2) needs, slot by slot.
  static const std::vector<int>& Needed(int stage);
  // The disc's angle after a release. The wrap takes 6.28 off above 6 and adds 6.28 below 0, so an angle
  // between 6 and 6.28 comes out a little below 0 (6.1 gives -0.18); the saved angles rely on it.
  static double Wrap(double angle);
  // The pointer's bearing from the disc: the arc tangent of the horizontal over the vertical offset, 0 straight
  // below the disc and growing towards the right.
  static double Bearing(double dx, double dy);
  // The life bar's crop width for a number of lives (none or fewer: 1).
  static double BarWidth(int lives);

  enum class Catch {
    kSlot,       // a slot filled; the stage goes on
    kStageDone,  // the stage's last slot: the next stage begins
    kWon,        // the last stage's last slot
    kWrong,      // no free slot needs the colour: a life is lost
  };
  struct Caught {
    Catch kind = Catch::kWrong;
    int slot = 0;  // from 1, for the three kinds that fill one
  };
  // A crystal of the colour met the catch area in the current stage.
  Caught CatchColour(int colour);
  // One life less; answers the lives left (below one restarts the stage once the bar has run).
  int LoseLife() { return --health_; }
  // The stage starts again: three lives, the slots of this and later stages empty.
  void RestartStage();
  void NextStage();
  // Three lives, the disc at 0 and nothing caught; the stage stays.
  void Reset();

  int stage() const { return stage_; }
  int health() const { return health_; }
  double angle() const { return angle_; }
  void set_angle(double a) { angle_ = a; }
  bool IsCaught(int stage, int slot) const { return caught_[stage - 1][slot - 1]; }

  // The saved fields `stage`, `health`, `ang` and `value` (two lists of two and four flags).
  void Save(engine::Json& entry) const;
  // A fresh game's fields.
  static void SaveFresh(engine::Json& entry);
  // Takes the four fields when they are whole: stage 1 or 2, lives 1 to 3, a finite angle, and two lists of two
  // and four flags. Anything else leaves the board as it was and answers false.
  bool Load(const engine::Json& entry);

 private:
  int stage_ = 1;
  int health_ = kLives;
  double angle_ = 0;
  std::array<std::vector<bool>, kStages> caught_{std::vector<bool>(2, false), std::vector<bool>(4, false)};
};

}  // namespace curio::game
