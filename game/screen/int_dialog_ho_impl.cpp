/*
 * Plays the opening and closing of the hidden-object won dialog and binds its pointer handling.
 * Two tracks run side by side: the alpha on the widget's own object and the scale on the root
 * inside it. The scale track carries the report to the caller, so it decides when a step counts as
 * finished. The three press areas share one handler, while their hover effects differ.
 */
#include "game/screen/int_dialog_ho_impl.hpp"

#include "game/shell/track.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoot = "obj_int_dialog_ho_root";
constexpr const char* kMouseDown = "int_dialog_ho.MouseDown";
constexpr const char* kWinSound = "audio/aud_ho_win";
constexpr const char* kButton = "obj_int_dialog_ho_button";
constexpr const char* kButtonFocus = "spr_int_dialog_ho_button_focus";
constexpr const char* kBody = "obj_int_dialog_ho";
constexpr const char* kExit = "obj_int_dialog_ho_exit";
const char* const kClickAreas[] = {kButton, kBody, kExit};
constexpr int kEaseIn = 1, kEaseOut = 2;

// Sets a cursor on enter and the default one on leave.
void BindCursor(Game& game, const std::string& area, int cursor) {
  auto& scene = game.engine.scene;
  engine::Object* o = scene.Find(area);
  // An area that the scene lacks is skipped without an error.
  if (!o) return;
  Game* g = &game;
  engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler([g, cursor](const engine::PointerEvent&) {
    g->engine.cursor.Set(cursor);
    return Json();
  }));
  engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler([g](const engine::PointerEvent&) {
    g->engine.cursor.Set(CURSOR_DEFAULT);
    return Json();
  }));
}
}  // namespace

void IntDialogHoImpl::Init() {
  auto& scene = engine().scene;
  for (const char* area : kClickAreas) scene.Bind(area, engine::Trigger::Down, engine::Handler::Named(kMouseDown));
  if (engine::Object* o = scene.Find(kButton)) {
    InterfaceHub* hub = &game.interface;
    // This handler keeps `this` to reach the scene, so the look has to outlive the binding; the
    // leave handler needs just the hub.
    engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler([this, hub](const engine::PointerEvent& ev) {
      // The highlight is made active before it fades in.
      if (engine::Object* f = engine().scene.Find(kButtonFocus)) {
        f->active = true;
        f->visible = true;
      }
      hub->ButtonMouseEnterAnim(ev.object, "", kButtonFocus);
      return Json();
    }));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler([hub](const engine::PointerEvent& ev) {
      hub->ButtonMouseLeaveAnim(ev.object, "", kButtonFocus);
      return Json();
    }));
  }
  BindCursor(game, kBody, CURSOR_GET);
  BindCursor(game, kExit, CURSOR_DOWN);
}

void IntDialogHoImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  Sfx(game, kWinSound);
  auto report = widget_util::Reporter(game, CoreName(), id);
  engine::Keyframes alpha;
  alpha.prop = engine::Prop::Alpha;
  // The alpha stays at 0 for the first 0.3 s and reaches 1 at 0.6 s, so the reward has already
  // grown part of the way when it starts to appear.
  alpha.Add(0, kEaseOut, {0}).Add(0.3, kEaseOut, {0}).Add(kTime, kEaseOut, {1});
  if (e.scene.Exists(Name())) e.anim.Play(Name(), alpha);
  // Without the root there is no scale track to carry the report, so it is made at once; otherwise
  // a caller waiting for this id would never go on.
  if (!e.scene.Exists(kRoot)) {
    if (e.scene.Exists(Name())) e.scene.At(Name()).alpha = 1;
    report();
    return;
  }
  engine::Keyframes grow;
  grow.prop = engine::Prop::Scale;
  grow.Add(0, 0, {0, 0}).Add(kTime, kEaseOut, {1, 1});
  e.anim.Play(kRoot, grow, report);
}

void IntDialogHoImpl::HideAnim(const std::string& id) {
  auto& e = engine();
  // Input is locked before the tracks start, so no press lands during the shrinking. This class
  // does not release the lock, which still stands when the report is made.
  game.int_.Lock(true);
  auto report = widget_util::Reporter(game, CoreName(), id);
  engine::Keyframes alpha;
  alpha.prop = engine::Prop::Alpha;
  // The reverse of the opening: alpha is 0 from 0.3 s on, yet the report comes with the end of the
  // scale at 0.6 s.
  alpha.Add(0, kEaseIn, {1}).Add(0.3, kEaseIn, {0}).Add(kTime, kEaseIn, {0});
  if (e.scene.Exists(Name())) e.anim.Play(Name(), alpha);
  if (!e.scene.Exists(kRoot)) {
    report();
    return;
  }
  engine::Keyframes shrink;
  shrink.prop = engine::Prop::Scale;
  // Scale goes from full size to nothing on both axes.
  shrink.Add(0, 0, {1, 1}).Add(kTime, kEaseIn, {0, 0});
  e.anim.Play(kRoot, shrink, report);
}

}  // namespace curio::game
