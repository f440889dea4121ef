/*
 * Switches the lock button between two picture sets by alpha alone and reports at once, because
 * nothing is animated.
 */
#include "game/interface/int_button_lock_impl.hpp"

#include "game/shared/interface/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen[] = {"spr_int_button_lock_open", "txt_int_button_lock_open"};
constexpr const char* kClose[] = {"spr_int_button_lock_close", "txt_int_button_lock_close"};
}  // namespace

void IntButtonLockImpl::LockAnim(bool locked, const std::string& id) {
  auto& scene = engine().scene;
  // The open set is shown while locked is true and the close set while it is false; missing
  // objects are skipped.
  for (const char* n : kOpen)
    if (engine::Object* o = scene.Find(n)) o->alpha = locked ? 1 : 0;
  for (const char* n : kClose)
    if (engine::Object* o = scene.Find(n)) o->alpha = locked ? 0 : 1;
  Report(id);
}

}  // namespace curio::game
