#pragma once
// The backyard `rm_backyard3`, chapter 3's second room: the garage with its suitcase puzzle that gives the kite,
// the pool that gives the figurines, the reserve picture and the last portal fragment, the gazebo table where the
// fragment and the picture raise the portal to the magical reserve, and the basement door's sliding-block lock.
#include <memory>

#include "game/levels/level3/rm_backyard3/basementdoor_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmBackyard3 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_backyard3";
  explicit RmBackyard3(Game& game);

  void Init() override;
  void Open() override;
  void PreClose() override;

  MiniHoBase* Garage() const { return garage_.get(); }
  const BasementDoorBoard& Door() const { return board_; }

  // The lock's drag handles, as the scene reports them.
  void BlockDragStart(int block, double x, double y);
  void BlockDrag(int block, double x, double y);
  void BlockDrop(int block);
  // One move of a block, animated; refused while a block slides or when the cells are taken.
  void TryMove(int block, BasementDoorBoard::Dir d);

 protected:
  void Story() override;
  void InitPuzzles() override;

 private:
  void RoomZoom();
  void NoteClick();
  void NoteRead();
  void PortalEnv();
  void PortalState();
  void PortalAppear();
  // The gazebo's second placement: its animation, then the activation and the zone's closing.
  Stage GazeboStage(const char* other, bool* flag);
  void GarageKite();
  void GarageFinalState();
  void GaragePreclick(int i);
  void PlaceBlocks();
  void DoorFinalState();

  std::unique_ptr<MiniHoBase> garage_;
  BasementDoorBoard board_;
  InZonePuzzle door_;
  bool sliding_ = false;
  double drag_x_ = 0, drag_y_ = 0;
  // Set by the second gazebo placement just before the zone closes; the zone's closing finishes that use.
  bool is_use_portalfragment3_ = false;
  bool is_use_reservepicture3_ = false;
  Step gazebo_end_;
  bool zooming_ = false;
};

}  // namespace curio::game
