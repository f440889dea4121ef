/*
 * Runs a button that has to recharge after use: a timer measures the wait, charging_ says whether
 * one is running, and a click reports readiness in a bus message. Reload gathers the mode,
 * settings and custom values, has ComputeRecharge turn them into seconds, then starts the timer or
 * leaves the button ready. The timer's end and the ends of showing and hiding come back through
 * EventAnimEnd. Init has to run first, as it creates the timer and clears the state.
 */
#include "game/widgets/recharge_button.hpp"

#include <algorithm>
#include <cmath>

#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kReload = "reload";
constexpr double kDefaultSeconds = 60;
constexpr double kFreeToPlaySeconds = 5;
constexpr const char* kCoinCheck = "coincheck";
// Whole seconds and frames are cut down from values that carry rounding of their own (40 / 60 * 30).
constexpr double kCutSlack = 1e-9;
}  // namespace

// The first source that applies gives the full time: custom seconds, then the custom record (both
// in mode 3 only), then the configured value, then the default of 60. Mode 0 halves whichever was
// chosen, so a fraction of 0.5 on the default gives 30 full and 15 remaining.
RechargeTimes ComputeRecharge(const RechargeInputs& in) {
  double full = kDefaultSeconds;
  if (in.mode == 3 && in.custom_seconds)
    full = *in.custom_seconds;
  else if (in.mode == 3 && in.custom_record)
    full = *in.custom_record;
  else if (in.configured)
    full = *in.configured;
  if (in.mode == 0) full /= 2;
  if (!(full > 0)) full = 0;
  // std::clamp would let NaN through, so a fraction that is not finite becomes 0, meaning no wait.
  const double fraction = std::clamp(std::isfinite(in.fraction) ? in.fraction : 0.0, 0.0, 1.0);
  double remaining = full > 0 ? std::floor(fraction * full + kCutSlack) : 0;
  if (in.free_to_play) {
    full = kFreeToPlaySeconds;
    // The remaining time is capped, not rescaled: 30 of 60 seconds become 5 of 5, while 3 of 60
    // become 3 of 5.
    remaining = std::min(remaining, kFreeToPlaySeconds);
  }
  return {full, remaining};
}

RechargeButton::RechargeButton(Game& game, std::string name, std::string kind, std::string message,
                               std::string ready_field, int hot_key)
    : Widget(game, std::move(name)),
      kind_(std::move(kind)),
      message_(std::move(message)),
      ready_field_(std::move(ready_field)),
      timer_("tmr_" + Name() + "_reload"),
      hot_key_(hot_key) {
  Publish("MouseDown", [this](const engine::Args& args) {
    // Scene data passes the object's name first; a confirmation passes true after it.
    const bool confirmed = args.size() > 1 && args[1].is_boolean() && args[1].get<bool>();
    MouseDown(confirmed);
    return Json();
  });
  Publish("ConfirmedClick", [this](const engine::Args&) {
    MouseDown(true);
    return Json();
  });
  Publish("Reload", [this](const engine::Args& args) {
    // The fraction is the last argument, so an object's name in front of it does not matter;
    // without a number it is 0 and the button is ready at once.
    Reload(!args.empty() && args.back().is_number() ? args.back().get<double>() : 0);
    return Json();
  });
}

RechargeButtonImpl* RechargeButton::Look() const { return dynamic_cast<RechargeButtonImpl*>(impl()); }

void RechargeButton::Init(int z) {
  Setup(z);
  auto& sc = engine().scene;
  if (!sc.Exists(TimerName())) engine().timers.Create(TimerName(), Name());
  Subscribe(engine::msg::kCheatKeyPressed, [this](const Json& f) {
    // A refill by hot key is a developer tool: release builds ignore it.
    if (!engine().settings.cheat) return;
    if (state::Int(f, "key", -1) == hot_key_) Reload(0);
  });
  Subscribe(msg::Command_UpdateGameMode, [this](const Json& f) { OnGameMode(f); });
  full_.reset();
  charging_ = false;
  multiplier_ = 1;
  event_anim_end.clear();
  if (RechargeButtonImpl* look = Look()) look->ChangeToStatic();
}

void RechargeButton::Destroy() { Widget::Destroy(); }

void RechargeButton::Show() {
  auto& e = engine();
  if (engine::Object* o = e.scene.Find(Name())) {
    o->active = o->visible = true;
    o->input = false;
  }
  // Noted before the animation starts, since EventAnimEnd erases it and can run within this same
  // call, as it does without an implementation. Input stays off until then.
  event_anim_end[kShow] = Json();
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void RechargeButton::Hide() {
  widget_util::SetInput(engine(), Name(), false);
  event_anim_end[kHide] = Json();
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void RechargeButton::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    event_anim_end.erase(kShow);
    widget_util::SetInput(e, Name(), true);
  } else if (id == kHide) {
    event_anim_end.erase(kHide);
    widget_util::SetState(e, Name(), false, false, false);
  } else if (id == kReload) {
    // An end that arrives when nothing is charging is ignored.
    if (!charging_) return;
    charging_ = false;
    if (RechargeButtonImpl* look = Look()) look->ChangeToStatic();
  }
}

// The fraction is the share of the wait still ahead: 1 is a full recharge, 0 none. The seconds are
// worked out from the mode and settings of this moment, whatever wait ran before.
void RechargeButton::Reload(double fraction) {
  auto& e = engine();
  const Json& g = game.kelm_global();
  charging_ = false;
  RechargeInputs in;
  in.mode = state::Int(g, "gamemode", 0);
  in.free_to_play = e.settings.free_to_play;
  in.fraction = fraction * multiplier_;
  const std::string mode_name =
      game.interface.GetGameModeDesc ? game.interface.GetGameModeDesc() : (in.mode == 0 ? "casual" : "adv");
  if (const Json v = e.settings.Config(kind_ + "_time_" + mode_name); v.is_number()) in.configured = v.get<double>();
  if (const Json* custom = state::Find(g, "gamemode_custom"))
    if (const Json* s = state::Find(*custom, kind_ + "_value"); s && s->is_number())
      in.custom_seconds = s->get<double>();
  if (const Json* rec = state::Find(g, "custom_gamemode")) {
    const std::string use = "use_" + kind_;
    const std::string time = kind_ == "hint" ? "hint_rechange" : "skip_time";
    if (state::Int(*rec, use) == 1) in.custom_record = state::Num(*rec, time);
  }
  const RechargeTimes t = ComputeRecharge(in);

  const std::string timer = TimerName();
  if (!e.scene.Exists(timer)) e.timers.Create(timer, Name());
  if (t.remaining > 0) {
    charging_ = true;
    full_ = t.full;
    e.timers.SetTime(timer, t.remaining);
    e.scene.Bind(timer, engine::Trigger::End, engine::Handler([this](const engine::PointerEvent&) {
                   EventAnimEnd(kReload);
                   return Json();
                 }));
    e.timers.Play(timer);
    if (RechargeButtonImpl* look = Look()) look->ChangeToReload(t.remaining == t.full);
  } else {
    e.timers.Stop(timer);
    if (RechargeButtonImpl* look = Look()) look->ChangeToStatic();
  }
}

// Carries a running wait over to the new full time by keeping its share: 40 of 60 seconds left
// become 20 of 30. Dividing by multiplier_ cancels the factor that Reload applies again.
void RechargeButton::RechangeReload() {
  const double left = GetTimeRemain();
  if (left > 0 && full_ && *full_ > 0 && left <= *full_) Reload(left / *full_ / multiplier_);
}

double RechargeButton::GetTimeRemain() const { return engine().timers.TimeLeft(TimerName()); }

double RechargeButton::GetTime() const {
  if (!full_ || *full_ <= 0) return 0;
  return GetTimeRemain() / *full_;
}

// Reload reads the mode from the game's global state, not from this message, so that state has to
// hold the new mode by now. Mode 2 leaves a running wait as it is.
void RechargeButton::OnGameMode(const Json& fields) {
  const int mode = state::Int(fields, "mode", 1);
  // The hardcore look shows in hardcore mode.
  if (RechargeButtonImpl* look = Look()) look->SetHardcore(mode == 2);
  if (mode != 2 && charging_) RechangeReload();
}

void RechargeButton::MouseDown(bool confirmed) {
  auto& e = engine();
  if (!confirmed && e.settings.free_to_play && e.bridge().AskBeforeSpending().value_or(false)) {
    // The confirmation clicks the button again (as a confirmed click) when the player agrees.
    game.port_common.SetDialogData(kCoinCheck, Json{{"event", kind_}}, {});
    e.bridge().PortRequest("dialog", "show", kCoinCheck);
    return;
  }
  BeforeClick();
  // The message goes out during a recharge as well, with the field false, so a receiver can tell
  // an early click from a ready one.
  e.bus.Send(message_, Json{{ready_field_, !charging_}});
}

}  // namespace curio::game
