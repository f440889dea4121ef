#pragma once
// Ladya's house `rm_ladyashouse4` of the bonus chapter: the mirror portal whose note and cartouch make way for the
// mirror shard and its video into the other store, the wardrobe opened by Richard's reward and later by his ring,
// the stuffed wyvern whose mouth opens for its scale and horn, and the Evermoore layout whose door opens for three
// items and whose seals the seal remover takes off, into the scene of the diligent student.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmLadyashouse4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_ladyashouse4";
  explicit RmLadyashouse4(Game& game);

  void PreOpen() override;

 protected:
  void OnPreOpen() override;

 private:
  // The mirror shard's end: the zone closed, the portal video, the way into the other store.
  void PortalVideo(Step use_done);
};

}  // namespace curio::game
