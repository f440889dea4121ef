#pragma once
// The rules of the ancient clock: two hands turned about their pivots by the pointer's angle, each wrapped on
// release and kept, and the clock opens when both stand in their ranges. No engine calls.
#include <array>
#include <string>

#include "engine/json.hpp"

namespace curio::game {

class AncientClock {
 public:
  static constexpr int kHands = 2;
  struct Range {
    double low, high;  // both ends included
  };
  static const std::array<Range, kHands>& WinRanges();
  // The pivot of a hand lies this far from its sprite's position, in pointer coordinates.
  static constexpr double kPivotX = 508, kPivotY = 185;

  // The pointer's angle about a pivot: atan2 of the x difference over the y difference.
  static double PointerAngle(double pivot_x, double pivot_y, double x, double y);
  // A released angle brought near one turn: above 6 it loses 6.28 while above 6; below 0 it gains 6.28 while
  // below 0. The limits are the clock's own (not a whole turn of 2 pi), and the result is not tested again.
  static double Wrap(double angle);

  // A press on hand `hand` starts a turn: the hand's angle and position and the pointer's position then.
  void StartTurn(int hand, double hand_angle, double hand_x, double hand_y, double pointer_x, double pointer_y);
  // Whether the turn in progress is hand `hand`'s, taken by a press at this point with the hand at this angle: the
  // drag that follows a press starts nothing again.
  bool Taken(int hand, double hand_angle, double pointer_x, double pointer_y) const {
    return hand_ == hand && start_angle_ == hand_angle && press_x_ == pointer_x && press_y_ == pointer_y;
  }
  // The hand's angle for a drag movement: unchanged while the pointer is where it was pressed.
  double Turn(double pointer_x, double pointer_y) const;
  struct Stop {
    double angle = 0;  // the wrapped angle the hand is set to
    bool won = false;
  };
  // The hand is released at `angle`: wrapped, kept and tested.
  Stop Release(int hand, double angle);

  bool InRange(int hand) const;
  bool IsWin() const { return InRange(1) && InRange(2); }
  double Value(int hand) const { return value_[hand - 1]; }
  // The hint marks: those of hand 1 until it stands in its range, then those of hand 2.
  int HintHand() const { return InRange(1) ? 2 : 1; }
  std::string HintObject() const;  // "obj_ancientclock2_arrow_<i>_hint_1"
  std::string HintPlace() const;   // "obj_ancientclock2_arrow_<i>_hint_2"

  // The saved `value`: both hands' angles, written whole.
  void Save(engine::Json& entry) const;
  // A release that does not win writes its hand's angle into the saved list. The list is made at the puzzle's
  // start; a hand released before it (scene data giving input early) finds none, and the whole list is written.
  void SaveRelease(engine::Json& entry, int hand) const;
  // Takes the saved list of two angles. A hand whose saved value is not a number (a text, null) starts at the
  // start's angle 0, as does every hand when there is no list of two; the save is written so and the answer is
  // false. A number of any size is taken as it is: its release wraps it.
  bool Load(engine::Json& entry);
  void Start() { value_ = {0, 0}; }

 private:
  std::array<double, kHands> value_{};
  int hand_ = 0;  // the hand being turned, 0 between turns
  double press_x_ = 0, press_y_ = 0;
  double start_angle_ = 0;
  double pivot_x_ = 0, pivot_y_ = 0;
  double start_pointer_angle_ = 0;
};

}  // namespace curio::game
