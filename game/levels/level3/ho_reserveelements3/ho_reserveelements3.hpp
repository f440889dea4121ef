#pragma once
// The list scene `ho_reserveelements3` of the house basement: twelve objects, two of them behind parts to set
// in. The won dialog gives Anna's locket.
#include "game/levels/level3/marked_list.hpp"

namespace curio::game {

class HoReserveelements3 : public MarkedList {
 public:
  static constexpr const char* kName = "ho_reserveelements3";
  explicit HoReserveelements3(Game& game);
};

}  // namespace curio::game
