#pragma once
// The magical reserve `rm_magicalreserve3`: the keeper's welcome that hands over the clay tree, the altar whose
// four elements lead into the elements mini-game, the desk's casket, the hearth's cat, the book rack's sun and
// the star chart that opens the way to the source core.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmMagicalreserve3 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_magicalreserve3";
  explicit RmMagicalreserve3(Game& game);

 protected:
  void Story() override;

 private:
  // Whether every element but `but` lies on the altar.
  bool AltarFull(const std::string& but = {}) const;
  void AltarOpens();
  void EnterElements();
};

}  // namespace curio::game
