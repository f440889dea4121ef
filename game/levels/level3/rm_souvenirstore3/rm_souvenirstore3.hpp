#pragma once
// The souvenir store `rm_souvenirstore3`, the last room of the story: the transfer from the source core arrives
// here, the room zooms in on the first entry and the chapter map locks every other room; the staff of absorption
// dropped on Ladya leads into the final fight, and the fight's win comes back to the outro, the save and the
// credits.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmSouvenirstore3 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_souvenirstore3";
  // How long the staff's use holds input before the fight starts, whatever its animation's length.
  static constexpr double kUseTime = 1.0;
  explicit RmSouvenirstore3(Game& game);

  void Init() override;

 protected:
  void Story() override;
  void OnPreOpen() override;

 private:
  void PublishStaffDrop();
  Json StaffDrop();
  void StaffUsed();
  void FirstVisitZoom();
  void ZoomEnd();
  void SeeOutro3();
  void OutroEnd(bool skipped);
};

}  // namespace curio::game
