/*
 * Turns pointer movement into the angles of the clock's hands and decides when both stand right.
 * StartTurn keeps the hand's angle, its pivot and the pointer's angle as a baseline, Turn adds the
 * pointer's change to that baseline without storing anything, and Release wraps the result, keeps
 * it in value_ and tests both hands. Turn has meaning only after StartTurn, and does not check for
 * it.
 */
#include "game/levels/level2/rm_anotherstore2/ancientclock_board.hpp"

#include <cmath>

#include "engine/angle.hpp"
#include "game/levels/level2/saved_fields.hpp"

namespace curio::game {

namespace {
bool ValidHand(int hand) { return hand >= 1 && hand <= AncientClock::kHands; }
}  // namespace

const std::array<AncientClock::Range, AncientClock::kHands>& AncientClock::WinRanges() {
  // Bounds in radians for hands 1 and 2, compared with released angles: 2.4 and 4.7 win, 2.4 and
  // 5.1 do not.
  static const std::array<Range, kHands> ranges = {{{2.2, 2.6}, {4.5, 5}}};
  return ranges;
}

double AncientClock::PointerAngle(double pivot_x, double pivot_y, double x, double y) {
  // With x as the first argument the angle is 0 towards larger y and grows towards larger x: an
  // offset of (10, 0) gives about 1.57.
  return std::atan2(x - pivot_x, y - pivot_y);
}

double AncientClock::Wrap(double a) { return engine::WrapTurns(a); }

void AncientClock::StartTurn(int hand, double hand_angle, double hand_x, double hand_y, double pointer_x,
                             double pointer_y) {
  if (!ValidHand(hand)) return;
  hand_ = hand;
  press_x_ = pointer_x;
  press_y_ = pointer_y;
  start_angle_ = hand_angle;
  pivot_x_ = hand_x + kPivotX;
  pivot_y_ = hand_y + kPivotY;
  start_pointer_angle_ = PointerAngle(pivot_x_, pivot_y_, pointer_x, pointer_y);
}

double AncientClock::Turn(double pointer_x, double pointer_y) const {
  if (pointer_x == press_x_ && pointer_y == press_y_) return start_angle_;
  // Not wrapped while turning: the release wraps.
  return start_angle_ + (PointerAngle(pivot_x_, pivot_y_, pointer_x, pointer_y) - start_pointer_angle_);
}

AncientClock::Stop AncientClock::Release(int hand, double angle) {
  if (!ValidHand(hand)) return {};
  // Ends the turn for Taken, so the next drag start at the same point takes hold anew.
  hand_ = 0;
  const double a = Wrap(angle);
  value_[hand - 1] = a;
  return {a, IsWin()};
}

bool AncientClock::InRange(int hand) const {
  if (!ValidHand(hand)) return false;
  const Range& r = WinRanges()[hand - 1];
  return value_[hand - 1] >= r.low && value_[hand - 1] <= r.high;
}

std::string AncientClock::HintObject() const {
  return "obj_ancientclock2_arrow_" + std::to_string(HintHand()) + "_hint_1";
}

std::string AncientClock::HintPlace() const {
  return "obj_ancientclock2_arrow_" + std::to_string(HintHand()) + "_hint_2";
}

void AncientClock::Save(engine::Json& entry) const {
  if (!entry.is_object()) entry = engine::Json::object();
  entry["value"] = value_;
}

void AncientClock::SaveRelease(engine::Json& entry, int hand) const {
  if (!ValidHand(hand) || !level2::SetListItem(entry, "value", kHands, hand - 1, value_[hand - 1])) Save(entry);
}

bool AncientClock::Load(engine::Json& entry) {
  const engine::Json* list = level2::Field(entry, "value");
  const bool listed = list && list->is_array() && list->size() == kHands;
  bool whole = listed;
  std::array<double, kHands> value{};  // the start's angles
  for (int h = 0; listed && h < kHands; ++h) {
    // A bad item keeps its 0 while the other is still read: a text and 2.4 load as 0 and 2.4.
    const engine::Json& v = (*list)[h];
    if (v.is_number() && std::isfinite(v.get<double>()))
      value[h] = v.get<double>();
    else
      whole = false;
  }
  value_ = value;
  // The save holds what the hands show from now on, so a value that is not an angle does not outlive the load.
  if (!whole) Save(entry);
  return whole;
}

}  // namespace curio::game
