/*
 * Switches the hint button between a ready face and a recharge face and shows the progress of a
 * recharge as a video frame. ChangeToReload swaps the faces and makes the first tick; ReloadAnim
 * arms the next one until the time has passed, then plays the end videos, and EndAnimReload
 * reports the end. ChangeToStatic can cut in at any point and stops both the core's timer and the
 * tick.
 */
#include "game/screen/int_button_hint_impl.hpp"

#include "game/shell/track.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kReload = "obj_int_button_hint_reload";
constexpr const char* kStatic = "obj_int_button_hint_static";
constexpr const char* kStaticVid = "vid_int_button_hint_static";
constexpr const char* kStaticLight = "vid_int_button_hint_static_light";
constexpr const char* kLoader = "vid_int_button_hint_loader";
constexpr const char* kLoaderEnd = "vid_int_button_hint_loader_end";
constexpr const char* kLoaderEndLight = "vid_int_button_hint_loader_end_light";
constexpr const char* kClose = "obj_int_button_hint_close";
constexpr const char* kCloseVid = "vid_int_button_hint_close";
constexpr const char* kCloseLight = "vid_int_button_hint_close_light";
constexpr const char* kFace = "obj_int_button_hint";
constexpr const char* kActive = "obj_int_button_hint_active";
constexpr const char* kHardcore = "obj_int_button_hint_hardcore";
constexpr const char* kOpenSound = "audio/aud_hint_open";
constexpr const char* kNotReady = "hnt_not_ready";

void Set(engine::Engine& e, const char* name, bool on) { widget_util::SetState(e, name, on, on, false); }
void Alpha(engine::Engine& e, const char* name, double a) {
  if (engine::Object* o = e.scene.Find(name)) o->alpha = a;
}
void StopVideo(engine::Engine& e, const char* name) {
  if (e.scene.Exists(name)) e.video.Stop(name);
}
// Plays a video; without it (or when it cannot play) its end runs at once.
void PlayVideo(engine::Engine& e, const char* name, std::function<void()> on_end = {}) {
  // The callback is not moved into Play, because the next line still needs it when Play returns
  // false.
  if (e.scene.Exists(name) && e.video.Play(name, on_end)) return;
  if (on_end) on_end();
}
}  // namespace

IntButtonHintImpl::IntButtonHintImpl(Game& game)
    : RechargeLook(game, kName, "hint", {"obj_int_button_hint_button", "spr_int_button_hint_button_back"}) {
  Publish("StartAnimReload", [this](const engine::Args&) {
    StartAnimReload();
    return Json();
  });
  Publish("SetShow", [this](const engine::Args&) {
    SetShow();
    return Json();
  });
  Publish("SetHide", [this](const engine::Args&) {
    SetHide();
    return Json();
  });
}

void IntButtonHintImpl::ChangeToStatic() {
  auto& e = engine();
  Set(e, kReload, false);
  Set(e, kStatic, true);
  Set(e, kStaticVid, true);
  Set(e, kStaticLight, true);
  Set(e, kLoader, false);
  Set(e, kClose, false);
  // This stops only the core's timer; the display's own tick needs the separate StopTick below.
  StartAnimStatic();
  // A refill in the middle of a recharge leaves nothing for the display to tick towards.
  StopTick();
  PlayVideo(e, kStaticVid);
  PlayVideo(e, kStaticLight);
  HideBubble(kNotReady);
}

void IntButtonHintImpl::ChangeToReload(bool from_beginning) {
  (void)from_beginning;  // the hint look starts every recharge the same way
  auto& e = engine();
  StopVideo(e, kStaticVid);
  StopVideo(e, kStaticLight);
  Set(e, kStatic, false);
  Set(e, kLoader, true);
  Set(e, kStaticVid, false);
  Set(e, kStaticLight, false);
  Set(e, kReload, true);
  // Has to come last: if the time has already passed and the end video cannot play, this call
  // hides the loader before it returns, and a later Set would show it again.
  ReloadAnim();
}

// Works out the picture from the core's clock on each tick and keeps no count of its own, so a
// late tick causes no drift. With a full time of 60 and 45 remaining, elapsed is 15, a quarter of
// the recharge.
void IntButtonHintImpl::ReloadAnim() {
  RechargeButton* core = Core();
  if (!core) return;
  auto& e = engine();
  const double full = core->GetTimeFull().value_or(0);
  // With no full time, or zero, there is no share to show, and the tick is not armed again.
  if (full <= 0) return;
  const double elapsed = full - core->GetTimeRemain();
  if (e.scene.Exists(kLoader)) e.video.SetFrame(kLoader, Frame(elapsed, full));
  // Left bound, the timer's own end handler could finish the recharge as well as the end videos
  // below.
  e.scene.Unbind(core->TimerName(), engine::Trigger::End);
  // Equality counts as finished: with 0 remaining the end videos play and no further tick is
  // armed.
  if (elapsed < full) {
    ArmTick();
    return;
  }
  Alpha(e, kLoaderEnd, 1);
  Alpha(e, kLoaderEndLight, 1);
  Game& g = game;
  // Only the light video carries the end callback; the other one just plays beside it. If the
  // light video cannot play, the recharge still ends, within this call.
  PlayVideo(e, kLoaderEndLight, [&g] {
    auto& en = g.engine;
    Alpha(en, kLoaderEnd, 0);
    Alpha(en, kLoaderEndLight, 0);
    if (auto* look = en.modules.Get<IntButtonHintImpl>(kName)) look->EndAnimReload();
    Set(en, kLoader, false);
  });
  PlayVideo(e, kLoaderEnd);
}

void IntButtonHintImpl::EndAnimReload() {
  auto& e = engine();
  Sfx(game, kOpenSound);
  Report("reload");
  for (const char* v : {kLoader, kLoaderEnd, kLoaderEndLight}) StopVideo(e, v);
  Alpha(e, kFace, 1);
  // Rewound after being stopped, so the next recharge does not open on the last frame of this one.
  for (const char* v : {kLoader, kLoaderEnd, kLoaderEndLight})
    if (e.scene.Exists(v)) e.video.SetFrame(v, 0);
}

// Shows the closing video first and brings the loader in only when that video ends or cannot play.
void IntButtonHintImpl::StartAnimReload() {
  auto& e = engine();
  if (engine::Object* c = e.scene.Find(kClose)) {
    c->alpha = 1;
    c->active = c->visible = true;
  }
  if (engine::Object* l = e.scene.Find(kLoader)) {
    // Alpha is dropped along with the two flags, because ChangeToReload switches the loader's
    // state back on while the closing video may still be running. The callback below has to
    // restore it.
    l->alpha = 0;
    l->active = l->visible = false;
  }
  Set(e, kStaticVid, false);
  Set(e, kStaticLight, false);
  // A closing video still running from an earlier hint is stopped before both are started again.
  StopVideo(e, kCloseVid);
  StopVideo(e, kCloseLight);
  Game& g = game;
  PlayVideo(e, kCloseVid, [&g] {
    auto& en = g.engine;
    Set(en, kClose, false);
    if (engine::Object* l = en.scene.Find(kLoader)) {
      l->alpha = 1;
      l->active = l->visible = true;
    }
  });
  PlayVideo(e, kCloseLight);
}

void IntButtonHintImpl::StartAnimStatic() {
  // No core, or no timer object yet, means nothing to stop.
  if (RechargeButton* core = Core(); core && engine().scene.Exists(core->TimerName()))
    engine().timers.Stop(core->TimerName());
}

// The active face and the hard-mode face exclude each other: one is shown exactly when the other
// is not.
void IntButtonHintImpl::SetHardcore(bool on) {
  auto& e = engine();
  if (engine::Object* a = e.scene.Find(kActive)) a->visible = !on;
  Set(e, kHardcore, on);
}

void IntButtonHintImpl::SetShow() {
  if (engine::Object* o = engine().scene.Find(Name())) o->input = o->visible = true;
}

// Input goes together with visibility on the root, so a hidden button is not left taking presses.
void IntButtonHintImpl::SetHide() {
  if (engine::Object* o = engine().scene.Find(Name())) o->input = o->visible = false;
}

}  // namespace curio::game
