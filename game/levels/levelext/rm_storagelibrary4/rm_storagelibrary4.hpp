#pragma once
// The storage library `rm_storagelibrary4`: the bird and cat freed by the laser pointer, the clavichord whose door
// the treble-clef monogram opens and whose four-part key leads into the forge sounds, the globe opened by its two
// constellations in either order, and the portal opened by its two runes in either order, whose second use plays
// the forge video and ends in the magical forge.
#include <string>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmStoragelibrary4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_storagelibrary4";
  explicit RmStoragelibrary4(Game& game);

  void PreOpen() override;
  // The forge video after the rune use `event` that completes the portal: that use is done only at its end.
  void PlayGotoForgeVideo(const std::string& event);

 private:
  void PortalOpening();
};

}  // namespace curio::game
