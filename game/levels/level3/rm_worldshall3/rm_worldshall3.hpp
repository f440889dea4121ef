#pragma once
// The worlds hall `rm_worldshall3`, chapter 3's start room: four zones whose pickups assemble the yellow crystal
// shard for the alchemical device's pump, whose healing crystal opens the keeper's scene, and whose two runes open
// the portal that teleports the player to the backyard.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmWorldshall3 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_worldshall3";
  explicit RmWorldshall3(Game& game);

  void PreOpen() override;

 protected:
  void Story() override;

 private:
  void Teleport();
};

}  // namespace curio::game
