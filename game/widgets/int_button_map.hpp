#pragma once
// The map button `int_button_map` ("assets/shared/interface/int_button_map"): its press sends
// `Event_ButtonMap_Click` and the rules open the chapter map. Chapter 1 hides it until the map is earned.
#include "game/widgets/hud_button.hpp"

namespace curio::game {

// What the map button needs of its look (`int_button_map_impl`, provided by a higher layer): a map piece flying
// into the button, which runs `on_end` when it has arrived.
class ButtonMapLook {
 public:
  static constexpr const char* kName = "int_button_map_impl";
  virtual ~ButtonMapLook() = default;
  virtual void GetButtonMap(const std::string& piece, std::function<void()> on_end) = 0;
};

class IntButtonMap : public HudButton {
 public:
  static constexpr const char* kName = "int_button_map";
  static constexpr const char* kPath = "assets/shared/interface/int_button_map";
  static constexpr const char* kImplRoot = "int_button_map_impl";
  explicit IntButtonMap(Game& game);

  void Init(int z) override;
  // Fades the button in or out.
  void Show() override;
  void Hide() override;
  // Shows or hides it at once.
  void SetShow();
  void SetHide();
  void EventAnimEnd(const std::string& id) override;
};

}  // namespace curio::game
