#pragma once
// The inventory lock button `int_button_lock` ("assets/shared/interface/int_button_lock"), in the inventory
// strip's slot "obj_int_inventory_lock": pins the strip open or lets it hide itself. Its lock state follows the
// strip's auto-hide (true: the strip hides itself).
#include "game/widgets/hud_button.hpp"

namespace curio::game {

// What the lock button needs of its look (`int_button_lock_impl`, provided by a higher layer): the lock's
// animation, which reports the id at its end.
class ButtonLockLook {
 public:
  static constexpr const char* kName = "int_button_lock_impl";
  virtual ~ButtonLockLook() = default;
  virtual void LockAnim(bool locked, const std::string& id) = 0;
};

class IntButtonLock : public HudButton {
 public:
  static constexpr const char* kName = "int_button_lock";
  static constexpr const char* kPath = "assets/shared/interface/int_button_lock";
  static constexpr const char* kSlot = "obj_int_inventory_lock";
  explicit IntButtonLock(Game& game);

  void Init(int z) override;
  void MouseDown() override;
  void SetLock(bool locked);
  bool lock() const { return lock_; }
  void MouseEnter() {}
  void MouseLeave() {}

 private:
  bool lock_ = false;
};

}  // namespace curio::game
