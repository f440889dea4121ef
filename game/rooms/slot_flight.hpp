#pragma once
// Objects that fly on a curve into their slots, one flight at a time. The rule alone, without the engine: the
// curve's control points, which flights hold the input lock and when a release may let it go.
#include <array>
#include <set>
#include <string>

#include "engine/json.hpp"

namespace curio::game {

class SlotFlights {
 public:
  static constexpr double kStep = 0.015;
  // The curve from where the object stands to its slot, bending out by (200, -200) and back.
  static std::array<engine::Point, 4> Curve(engine::Point from, engine::Point to);

  // A tap starts a flight: false while another flight holds the lock, which keeps to one flight at a time.
  bool Start(const std::string& object);
  // The flight ended, landed or not: whether the lock is to be let go now (no other flight holds it).
  bool End(const std::string& object);
  // The late release after the strip's shift: only a lock that no flight holds now is let go.
  bool MayReleaseLate() const { return flying_.empty(); }
  bool Flying(const std::string& object) const { return flying_.count(object) != 0; }
  bool Any() const { return !flying_.empty(); }
  void Clear() { flying_.clear(); }

 private:
  std::set<std::string> flying_;
};

}  // namespace curio::game
