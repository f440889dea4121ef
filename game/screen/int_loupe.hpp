#pragma once
// The loupe `int_loupe` ("assets/interface/int_loupe"): a magnifier that takes the place of the item
// `inv_loupe4` while the player drags it over a room to find hidden footprints; the room's footprint panel rises
// in place of the inventory strip and counts the ones still missing. A level adds it with `InitLoupe` of `int` and
// takes it out with `LoupeShow`.
#include <string>
#include <vector>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntLoupe : public Widget {
 public:
  static constexpr const char* kName = "int_loupe";
  static constexpr const char* kPath = "assets/interface/int_loupe";
  static constexpr const char* kLoupe = "obj_int_loupe";
  static constexpr const char* kLens = "obj_int_loupe_apply";
  static constexpr const char* kItem = "inv_loupe4";
  static constexpr const char* kStrip = "int_inventory";
  static constexpr const char* kFoundSound = "audio/levelext/sfx/aud_rm_annashouse4_found_clue";
  explicit IntLoupe(Game& game);

  void Init(int z) override;
  void LoupeShow();
  void DragStart();
  void DragMove();
  void PutBack();

  bool loupe_show = false;

  // The progress entry that counts the footprints of the room on screen ("opn_<room without rm_>").
  std::string CountEntry() const;

 private:
  std::string RoomShort() const;
  void SetMissing(const std::string& room_short, int missing);

  std::vector<std::string> footprints_;
  std::string r_;
};

}  // namespace curio::game
