#pragma once
// This game's look of the map button, `int_button_map_impl` ("assets/interface/int_button_map_impl"): a closed
// book in the lower left corner that opens with sparkles under the pointer, 0.3 s fades, and the flight of a won
// map piece into the button.
#include "game/screen/hud_button_impl.hpp"
#include "game/widgets/int_button_map.hpp"

namespace curio::game {

class IntButtonMapImpl : public HudButtonImpl, public ButtonMapLook {
 public:
  static constexpr const char* kName = "int_button_map_impl";
  static constexpr const char* kPath = "assets/interface/int_button_map_impl";
  static constexpr const char* kButton = "obj_int_button_map_button";
  static constexpr const char* kFocus = "spr_int_button_map_button_focus";
  static constexpr const char* kClosed = "spr_int_button_map_diary_closed";
  static constexpr const char* kOpened = "spr_int_button_map_diary_opened";
  static constexpr const char* kSparkles = "pfx_int_button_map_diary_focus";
  static constexpr double kFadeTime = 0.3;
  static constexpr double kShrinkTime = 0.4;
  static constexpr double kCurveStep = 0.01;
  explicit IntButtonMapImpl(Game& game) : HudButtonImpl(game, kName, {kButton, 1, 944, true}) {}

  void Init() override;
  // (70, 690) on a 4:3 screen, (-99, 734) on a wide one.
  void WideScreenUpdate() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void Hover(bool in);
  // Flies the piece along a curve into the button, then shrinks it, deletes it and runs `on_end`.
  void GetButtonMap(const std::string& piece, std::function<void()> on_end) override;
};

}  // namespace curio::game
