#pragma once
// This game's look of the pause overlay, `int_pause_impl` ("assets/interface/int_pause_impl"): the pause picture
// is there at once and fades out over 0.3 s.
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntPauseImpl : public WidgetImpl {
 public:
  static constexpr const char* kName = "int_pause_impl";
  static constexpr const char* kPath = "assets/interface/int_pause_impl";
  static constexpr double kFadeTime = 0.3;
  explicit IntPauseImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
};

}  // namespace curio::game
