#pragma once
// This game's look of the inventory lock button, `int_button_lock_impl`
// ("assets/interface/int_button_lock_impl"): the "open" pair shows while the strip hides itself, the "close"
// pair while it is pinned.
#include "game/screen/hud_button_impl.hpp"
#include "game/widgets/int_button_lock.hpp"

namespace curio::game {

class IntButtonLockImpl : public HudButtonImpl, public ButtonLockLook {
 public:
  static constexpr const char* kName = "int_button_lock_impl";
  static constexpr const char* kPath = "assets/interface/int_button_lock_impl";
  explicit IntButtonLockImpl(Game& game)
      : HudButtonImpl(game, kName,
                      {"obj_int_button_lock", std::nullopt, std::nullopt, false, "spr_int_button_lock_light"}) {}

  static constexpr double BUTTON_MOUSE_OVER_ANIM_TIME = 0.3;
  // The face at once, without animation; its end is not reported.
  void LockAnim(bool locked, const std::string& id) override;

 protected:
  void MouseEnter(const std::string& sender) override;
  void MouseLeave(const std::string& sender) override;
};

}  // namespace curio::game
