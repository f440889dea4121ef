#pragma once
// The list scene `ho_powersremoval3` of the source core: twelve objects, three of them behind parts to set in.
// Its own win animation plays before the won dialog gives the blind skull.
#include "game/levels/level3/marked_list.hpp"

namespace curio::game {

class HoPowersremoval3 : public MarkedList {
 public:
  static constexpr const char* kName = "ho_powersremoval3";
  explicit HoPowersremoval3(Game& game);

  void Win() override;
};

}  // namespace curio::game
