#pragma once
// This game's look of the zoom-zone frame, `int_frame_subroom_impl` ("assets/interface/int_frame_subroom_impl"):
// the grid sizes and the bindings of the close controls.
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntFrameSubroomImpl : public WidgetImpl {
 public:
  static constexpr const char* kName = "int_frame_subroom_impl";
  static constexpr const char* kPath = "assets/interface/int_frame_subroom_impl";
  explicit IntFrameSubroomImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
};

}  // namespace curio::game
