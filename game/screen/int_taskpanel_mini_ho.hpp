#pragma once
// The host panel of the mini hidden-object task lists, `int_taskpanel_mini_ho`
// ("assets/interface/int_taskpanel_mini_ho"): a small panel that hangs on the zoom-zone frame's holder
// "obj_int_frame_subroom_panel_ho", holds every puzzle's task list and publishes the lists' font colour.
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntTaskpanelMiniHo : public Widget {
 public:
  static constexpr const char* kName = "int_taskpanel_mini_ho";
  static constexpr const char* kPath = "assets/interface/int_taskpanel_mini_ho";
  static constexpr const char* kHolder = "obj_int_frame_subroom_panel_ho";
  static constexpr const char* kPanelRoot = "obj_int_taskpanel_mini_ho_root";
  explicit IntTaskpanelMiniHo(Game& game) : Widget(game, kName) {}

  // The z is not used: the panel lies inside the frame.
  void Init(int z) override;
  void Destroy() override;
};

}  // namespace curio::game
