/*
 * Keeps the angles of four rings, tests them against the zero mark and carries them to and from a
 * saved entry. Release is the only way a single ring changes: it wraps the raw angle before
 * storing it, and AllAtZero and SkipTime then read the stored values. Ring numbers run from 1
 * while the array runs from 0, and no method checks the range.
 */
#include "game/levels/levelext/mg_cleansingfromfilth4/rings_board.hpp"

#include <algorithm>
#include <cmath>

#include "engine/angle.hpp"

namespace curio::game {

const std::array<double, RingsBoard::kRings>& RingsBoard::Starts() {
  static constexpr std::array<double, kRings> kStarts{5.28, 3.1, -1.4, -2.7};
  return kStarts;
}

double RingsBoard::Released(double raw) { return engine::WrapTurns(raw); }

bool RingsBoard::AtZero(double a) {
  // A hair of slack for the sums of a drag, so that a bound stays a bound.
  constexpr double kEps = 1e-9;
  return std::abs(a) <= kTolerance + kEps || std::abs(a - kTurn) <= kTolerance + kEps;
}

double RingsBoard::Home(double a) { return a >= 3.14 ? kTurn : 0; }

double RingsBoard::Bearing(double dx, double dy) { return std::atan2(dx, dy); }

double RingsBoard::Release(int ring, double raw) {
  values_[ring - 1] = Released(raw);
  return values_[ring - 1];
}

bool RingsBoard::AllAtZero() const {
  return std::all_of(values_.begin(), values_.end(), [](double v) { return AtZero(v); });
}

// From the start angles the turns are 1.0, 3.1, 1.4 and 2.7, so the answer is 3.1: that ring lies
// just under 3.14 and goes back to 0.
double RingsBoard::SkipTime() const {
  double longest = 0;
  for (double v : values_) longest = std::max(longest, std::abs(Home(v) - v));
  return longest;
}

void RingsBoard::Save(engine::Json& entry) const {
  engine::Json list = engine::Json::array();
  for (double v : values_) list.push_back(v);
  entry["value"] = list;
}

void RingsBoard::SaveRing(engine::Json& entry, int ring) const {
  engine::Json& list = entry["value"];
  // A list of the wrong shape cannot take a single element, so all four angles are written
  // instead.
  if (!list.is_array() || list.size() != kRings) {
    Save(entry);
    return;
  }
  list[ring - 1] = values_[ring - 1];
}

void RingsBoard::SaveFresh(engine::Json& entry) { RingsBoard{}.Save(entry); }

bool RingsBoard::Load(const engine::Json& entry) {
  if (!entry.is_object() || !entry.contains("value")) return false;
  const engine::Json& list = entry["value"];
  if (!list.is_array() || list.size() != kRings) return false;
  // Filled aside, so that a bad fourth number cannot leave the first three rings already changed.
  std::array<double, kRings> read{};
  for (int i = 0; i < kRings; ++i) {
    if (!list[i].is_number() || !std::isfinite(list[i].get<double>())) return false;
    read[i] = list[i].get<double>();
  }
  values_ = read;
  return true;
}

}  // namespace curio::game
