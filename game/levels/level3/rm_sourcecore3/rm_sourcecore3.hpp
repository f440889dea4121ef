#pragma once
// The source core `rm_sourcecore3`: the source heart takes the ritual scroll and the two crystals and leads into
// the core restoration game, the deity idol melts under the sun pendant and vambraces and, with the sighted mask,
// floods the room and opens the powers-removal scene, the archaeologist's remains and the ice stalagmites give up
// their finds, and the battle bas-relief holds a mini hidden-object search for the scissors. After the game the
// keeper hands over the staff body and the sword; the discharged staff yields the staff of absorption, whose
// video carries the player to the souvenir store.
#include <memory>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmSourcecore3 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_sourcecore3";
  explicit RmSourcecore3(Game& game);

  MiniHoBase* basrelief() { return basrelief_.get(); }
  // True from the end of the sighted mask's use animation until the idol zone's close plays the water.
  bool MaskClosing() const { return mask_closing_; }

 protected:
  void Story() override;
  void ExpeditionCorrection() override;
  void InitPuzzles() override;

 private:
  void FirstVisitZoom();
  void RestoreVideo();
  void TransferVideo();
  bool BasreliefRunning() const;
  void BasreliefHandler();
  void Water();

  std::unique_ptr<MiniHoBase> basrelief_;
  // Kept apart from the drop operation `use_sighteddeitymask3`, whose name the event shares.
  bool mask_closing_ = false;
  Step mask_end_;
};

}  // namespace curio::game
