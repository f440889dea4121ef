#pragma once
// The world hall `rm_worldshall4`, the bonus chapter's start room: its intro, four zones whose finds open the map
// of realities to the scene behind it and the microscope to its mini-game, the drawer the won mini-game opens,
// Ladya's reality after its two rewards, and the portal failure that throws the player into the storage control.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmWorldshall4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_worldshall4";
  explicit RmWorldshall4(Game& game);

  void PreOpen() override;

 protected:
  void Story() override;
  void OnPreOpen() override;

 private:
  void Intro();
  void PortalFailure();
  void LadyasReality();
  // Opens the alchemy table from the room's lower right, as the returns from its mini-game do.
  void OpenTable();
  bool RealityOwed() const;
};

}  // namespace curio::game
