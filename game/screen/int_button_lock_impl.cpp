/*
 * Shows one of two faces of the lock button and tells the core widget of pointer moves before the
 * shared button behaviour runs.
 */
#include "game/screen/int_button_lock_impl.hpp"

#include "game/widgets/int_button_lock.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen[] = {"spr_int_button_lock_open", "txt_int_button_lock_open"};
constexpr const char* kClose[] = {"spr_int_button_lock_close", "txt_int_button_lock_close"};
}  // namespace

// The flag and the names run crosswise: locked shows the open pair and hides the close pair. A
// missing object is skipped.
void IntButtonLockImpl::LockAnim(bool locked, const std::string& id) {
  (void)id;
  auto& scene = engine().scene;
  for (const char* n : kOpen)
    if (engine::Object* o = scene.Find(n)) o->alpha = locked ? 1 : 0;
  for (const char* n : kClose)
    if (engine::Object* o = scene.Find(n)) o->alpha = locked ? 0 : 1;
}

void IntButtonLockImpl::MouseEnter(const std::string& sender) {
  if (auto* c = engine().modules.Get<IntButtonLock>(IntButtonLock::kName)) c->MouseEnter();
  HudButtonImpl::MouseEnter(sender);
}

void IntButtonLockImpl::MouseLeave(const std::string& sender) {
  if (auto* c = engine().modules.Get<IntButtonLock>(IntButtonLock::kName)) c->MouseLeave();
  HudButtonImpl::MouseLeave(sender);
}

}  // namespace curio::game
