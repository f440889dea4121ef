#pragma once
// This game's look of the map button, `int_button_map_impl` ("assets/interface/int_button_map_impl"): placed at
// the right edge, 0.3 s fades, and the flight of a map piece into the button.
#include "game/interface/hud_button_impl.hpp"

namespace curio::game {

class IntButtonMapImpl : public HudButtonImpl {
 public:
  static constexpr const char* kName = "int_button_map_impl";
  static constexpr const char* kPath = "assets/interface/int_button_map_impl";
  static constexpr const char* kButton = "obj_int_button_map_button";
  static constexpr double kFadeTime = 0.3;
  static constexpr double kShrinkTime = 0.4;
  static constexpr double kCurveStep = 0.01;
  explicit IntButtonMapImpl(Game& game) : HudButtonImpl(game, kName, {kButton, 1, 944, true}) {}

  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  // Flies the piece along a curve into the button, shrinking it, then deletes it and runs `on_end`.
  void GetButtonMap(const std::string& piece, std::function<void()> on_end);
};

}  // namespace curio::game
