#pragma once
// The other source `rm_anothersource4`: the trap that brings the player from the storage control, Ladya's
// conversation and her leaving; the spell and the cube that open the folio to the reality comparison, the dagger
// and the cane that free the desecrated source's finds; the photo that starts the trip to Ladya's house, and the
// purification after the cleansing's win that leads into the changed hall.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmAnothersource4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_anothersource4";
  explicit RmAnothersource4(Game& game);

  void PreOpen() override;

 protected:
  void Story() override;
  void OnPreOpen() override;

 private:
  void Trap();
  void LadyaLeaves();
  void Trip();
  void Purification();
  void KeeperVoice();
};

}  // namespace curio::game
