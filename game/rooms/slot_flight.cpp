/*
 * Keeps the set of objects in flight: Start refuses while it holds anything, and End reports
 * whether it has become empty.
 */
#include "game/rooms/slot_flight.hpp"

namespace curio::game {

std::array<engine::Point, 4> SlotFlights::Curve(engine::Point from, engine::Point to) {
  // From (500, 400) the inner points are (700, 200) and (300, 600); both depend on the start
  // alone.
  return {from, engine::Point{from.x + 200, from.y - 200}, engine::Point{from.x - 200, from.y + 200}, to};
}

bool SlotFlights::Start(const std::string& object) {
  if (!flying_.empty()) return false;
  flying_.insert(object);
  return true;
}

bool SlotFlights::End(const std::string& object) {
  flying_.erase(object);
  return flying_.empty();
}

}  // namespace curio::game
