/*
 * Binds the dialog's click areas to one named handler and plays its opening and closing: alpha on
 * the look's own object and scale on a separate root object. The scale animation carries the
 * report to the core; when the root is missing the report is made directly, so the caller is not
 * left waiting.
 */
#include "game/interface/int_dialog_ho_impl.hpp"

#include "game/shared/interface/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoot = "obj_int_dialog_ho_root";
constexpr const char* kMouseDown = "int_dialog_ho.MouseDown";
constexpr const char* kWinSound = "audio/aud_ho_win";
const char* const kClickAreas[] = {"obj_int_dialog_ho_button", "obj_int_dialog_ho", "obj_int_dialog_ho_exit"};
}  // namespace

void IntDialogHoImpl::Init() {
  for (const char* area : kClickAreas)
    engine().scene.Bind(area, engine::Trigger::Down, engine::Handler::Named(kMouseDown));
}

void IntDialogHoImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  e.audio.Play(engine::Channel::Effects, kWinSound);
  auto report = widget_util::Reporter(game, CoreName(), id);
  engine::Keyframes alpha;
  alpha.prop = engine::Prop::Alpha;
  // The second key holds alpha at 0 until 0.3 s, while the root already grows from the start.
  alpha.Add(0, 0, {0}).Add(0.3, 0, {0}).Add(kTime, 0, {1});
  if (e.scene.Exists(Name())) e.anim.Play(Name(), alpha);
  if (!e.scene.Exists(kRoot)) {
    if (e.scene.Exists(Name())) e.scene.At(Name()).alpha = 1;
    report();
    return;
  }
  engine::Keyframes grow;
  grow.prop = engine::Prop::Scale;
  grow.Add(0, 0, {0, 0}).Add(kTime, 0, {1, 1});
  e.anim.Play(kRoot, grow, report);
}

void IntDialogHoImpl::HideAnim(const std::string& id) {
  auto& e = engine();
  // The lock is taken before the animation begins, and this method does not release it, not even
  // when it reports early.
  game.int_.Lock(true);
  auto report = widget_util::Reporter(game, CoreName(), id);
  engine::Keyframes alpha;
  alpha.prop = engine::Prop::Alpha;
  // The fade is over at 0.3 s, but the end is reported by the shrink, which runs for kTime.
  alpha.Add(0, 0, {1}).Add(0.3, 0, {0});
  if (e.scene.Exists(Name())) e.anim.Play(Name(), alpha);
  if (!e.scene.Exists(kRoot)) {
    report();
    return;
  }
  engine::Keyframes shrink;
  shrink.prop = engine::Prop::Scale;
  shrink.Add(0, 0, {1, 1}).Add(kTime, 0, {0, 0});
  e.anim.Play(kRoot, shrink, report);
}

}  // namespace curio::game
