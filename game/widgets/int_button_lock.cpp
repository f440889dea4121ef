#include "game/widgets/int_button_lock.hpp"

#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kSetLock = "set_lock";
}  // namespace

IntButtonLock::IntButtonLock(Game& game) : HudButton(game, kName, msg::Event_ButtonLock_Click, kSlot) {}

void IntButtonLock::Init(int z) {
  HudButton::Init(z);
  lock_ = false;
  Game& g = game;
  ButtonLockOps& port = game.interface.widgets.button_lock;
  port.SetLock = [&g](bool locked) {
    if (auto* w = g.engine.modules.Get<IntButtonLock>(kName)) w->SetLock(locked);
  };
  port.GetLock = [&g] {
    auto* w = g.engine.modules.Get<IntButtonLock>(kName);
    return w && w->lock();
  };
}

void IntButtonLock::MouseDown() {
  // The shell's handler turns the auto-hide over and sets the new lock state before the send returns.
  SendClick();
  if (lock_)
    game.interface.InventoryClose();
  else
    game.interface.InventoryOpen();
}

void IntButtonLock::SetLock(bool locked) {
  lock_ = locked;
  if (auto* im = engine().modules.Get<ButtonLockLook>(ButtonLockLook::kName)) im->LockAnim(locked, kSetLock);
}

}  // namespace curio::game
