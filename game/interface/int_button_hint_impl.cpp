/*
 * Publishes the hint look's show, hide and reload operations by name and runs the videos around a
 * recharge. StartAnimReload hides the active sprite and plays the closing videos, with the loader
 * appearing at the end of one of them; ReloadEnd stops both videos and plays the opening sound.
 */
#include "game/interface/int_button_hint_impl.hpp"

#include "game/shared/interface/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kClose = "vid_int_button_hint_close";
constexpr const char* kCloseLight = "vid_int_button_hint_close_light";
constexpr const char* kLoader = "vid_int_button_hint_loader";
constexpr const char* kActive = "spr_int_button_hint_active";
constexpr const char* kOpenSound = "audio/aud_hint_open";
}  // namespace

IntButtonHintImpl::IntButtonHintImpl(Game& game) : RechargeButtonImpl(game, kName) {
  // The published handlers capture this widget and return a null Json, as the operations have no
  // result.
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
  // The base runs first; the timer's name comes from the core, so a core that is not a
  // RechargeButton has no timer stopped here.
  RechargeButtonImpl::ChangeToStatic();
  // The hint look also stops the recharge timer.
  if (auto* core = dynamic_cast<RechargeButton*>(this->core())) engine().timers.Stop(core->TimerName());
}

void IntButtonHintImpl::StartAnimReload() {
  auto& e = engine();
  if (engine::Object* a = e.scene.Find(kActive)) a->visible = false;
  if (e.scene.Exists(kCloseLight)) e.video.Play(kCloseLight);
  // g refers to the game itself, so the callback holds no pointer to this widget.
  Game& g = game;
  auto loader = [&g] { widget_util::SetState(g.engine, kLoader, true, true, false); };
  // If the video is missing or Play returns false, no end callback can be counted on, so the
  // loader is shown directly.
  if (!e.scene.Exists(kClose) || !e.video.Play(kClose, loader)) loader();
}

void IntButtonHintImpl::ReloadEnd() {
  auto& e = engine();
  if (e.scene.Exists(kClose)) e.video.Stop(kClose);
  if (e.scene.Exists(kCloseLight)) e.video.Stop(kCloseLight);
  e.audio.Play(engine::Channel::Effects, kOpenSound);
}

void IntButtonHintImpl::SetShow() { widget_util::SetState(engine(), Name(), true, true, true); }

void IntButtonHintImpl::SetHide() { widget_util::SetState(engine(), Name(), false, false, false); }

}  // namespace curio::game
