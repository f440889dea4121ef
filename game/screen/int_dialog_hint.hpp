#pragma once
// The teleport hint card `int_dialog_hint` ("assets/interface/int_dialog_hint"): when the next hinted step lies
// in another room, the card shows that room's thumbnail and name; a press on either travels there. The card
// mark of the hint rules (`show_hint.dialog`) stands while the card does.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDialogHint : public Widget {
 public:
  static constexpr const char* kName = "int_dialog_hint";
  static constexpr const char* kPath = "assets/interface/int_dialog_hint";
  static constexpr const char* kImplRoot = "int_dialog_hint_impl";
  static constexpr const char* kThumbnail = "spr_int_dialog_hint";
  static constexpr const char* kRoomName = "txt_int_dialog_hint_room_name";
  static constexpr const char* kTeleport = "obj_int_dialog_hint_teleport";
  static constexpr const char* kTeleportFocus = "spr_int_dialog_hint_teleport_focus";
  static constexpr double SHOW_ANIM_TIME = 0.3;
  static constexpr double BUTTON_CLOSE_MOUSE_OVER_TIME = 0.3;
  explicit IntDialogHint(Game& game);

  void Init(int z) override;
  void Destroy() override {}
  void Show(const std::string& room);
  void Hide() override;
  void MouseDown(const std::string& room);
};

}  // namespace curio::game
