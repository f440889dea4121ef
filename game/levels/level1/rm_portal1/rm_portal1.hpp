#pragma once
// The portal `rm_portal1`: four zones whose chain of pickups and uses ends with the crystals on the control
// column, the keeper video and the battle; back from the spring, the essence vessel plays the transfer video to
// the worlds hall.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmPortal1 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_portal1";
  explicit RmPortal1(Game& game);

  void PreOpen() override;
  void KeeperVideo();
  void TransferVideo();

 protected:
  void Story() override;
  void OnPreOpen() override;
};

}  // namespace curio::game
