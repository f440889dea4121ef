/*
 * Switches the skip button between its ready look and its recharge look, and keeps the recharge
 * video in step with the core's timer. A recharge either plays a closing video first or goes
 * straight to Tick, which reads the core's times, sets the matching video frame and arms another
 * tick while time remains. Going back to the ready look stops that chain. The flag first_tick_ is
 * the only state kept here, and it carries a one-time picture swap from ChangeToReload to Tick.
 */
#include "game/screen/int_button_skip_impl.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kStatic = "obj_int_button_skip_static";
constexpr const char* kStaticVid = "vid_int_button_skip_static";
constexpr const char* kStaticLight = "vid_int_button_skip_static_light";
constexpr const char* kReload = "obj_int_button_skip_reload";
constexpr const char* kReloadVid = "vid_int_button_skip_reload";
constexpr const char* kClose = "obj_int_button_skip_close";
constexpr const char* kCloseVid = "vid_int_button_skip_close";
constexpr const char* kCloseLight = "vid_int_button_skip_close_light";
constexpr const char* kActive = "obj_int_button_skip_active";
constexpr const char* kHardcore = "obj_int_button_skip_hardcore";
constexpr const char* kNotReady = "str_skip_not_ready";

void Set(engine::Object& o, bool on) { widget_util::SetState(o, on, on, false); }
void Set(engine::Engine& e, const char* name, bool on) { widget_util::SetState(e, name, on, on, false); }
void StopVideo(engine::Engine& e, const char* name) {
  if (e.scene.Exists(name)) e.video.Stop(name);
}
}  // namespace

void IntButtonSkipImpl::ChangeToStatic() {
  auto& e = engine();
  Set(e, kStatic, true);
  Set(e, kReload, false);
  // A refill in the middle of a recharge leaves nothing for the display to tick towards.
  StopTick();
  for (const char* v : {kStaticVid, kStaticLight})
    if (e.scene.Exists(v)) e.video.Play(v, [] {});
  HideBubble(kNotReady);
}

void IntButtonSkipImpl::ChangeToReload(bool from_beginning) {
  auto& e = engine();
  for (const char* v : {kStaticVid, kStaticLight, kCloseVid, kCloseLight}) StopVideo(e, v);
  Set(e, kReload, true);
  Set(e, kStatic, false);
  // Set before the two paths split, so the next Tick that finds a core swaps the closing picture
  // for the recharge video, and later ticks leave both alone.
  first_tick_ = true;
  if (!from_beginning) {
    Tick();
    return;
  }
  Set(e, kReloadVid, false);
  Set(e, kClose, true);
  Game& g = game;
  // Looks the widget up again when the video ends instead of capturing it, so an end that comes
  // after the widget has gone does nothing.
  auto first = [&g] {
    if (auto* look = g.engine.modules.Get<IntButtonSkipImpl>(kName)) look->Tick();
  };
  // If there is no closing video or Play reports failure, the first tick runs at once; otherwise
  // the recharge would never start moving.
  if (!e.scene.Exists(kCloseVid) || !e.video.Play(kCloseVid, first)) first();
  if (e.scene.Exists(kCloseLight)) e.video.Play(kCloseLight);
}

void IntButtonSkipImpl::Tick() {
  RechargeButton* core = Core();
  if (!core) return;
  auto& e = engine();
  if (first_tick_) {
    first_tick_ = false;
    Set(e, kClose, false);
    Set(e, kReloadVid, true);
  }
  const double full = core->GetTimeFull().value_or(0);
  // Without a positive full time there is no progress to show, and no further tick is armed.
  if (full <= 0) return;
  const double elapsed = full - core->GetTimeRemain();
  // Setting a video's frame touches neither the scene nor the modules: what was found before it stands after it.
  if (engine::Object* reload = e.scene.Find(kReloadVid)) {
    e.video.SetFrame(kReloadVid, Frame(elapsed, full) - kFramesBehind);
    Set(*reload, true);
  }
  if (elapsed < full) ArmTick(core);
}

void IntButtonSkipImpl::SetHardcore(bool on) {
  auto& e = engine();
  if (engine::Object* h = e.scene.Find(kHardcore)) h->visible = on;
  if (engine::Object* a = e.scene.Find(kActive)) {
    a->active = !on;
    a->alpha = on ? 0 : 1;
  }
}

}  // namespace curio::game
