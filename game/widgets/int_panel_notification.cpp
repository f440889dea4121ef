/*
 * Shows one notification at a time and queues the others in order of arrival. state_ runs from
 * Hidden through SlidingIn, Shown and SlidingOut back to Hidden; Show and Hide start the slides
 * and EventAnimEnd completes them. The end of a slide-out takes the next notice from the queue, so
 * with A showing and B and C waiting, B follows A without a new call.
 */
#include "game/widgets/int_panel_notification.hpp"

#include "game/widgets/widget_util.hpp"
#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kHideOp = "int_panel_notification.Hide";
constexpr double kDefaultDelay = 4;

std::string Text(const engine::Args& a, size_t i) {
  return i < a.size() && a[i].is_string() ? a[i].get<std::string>() : std::string();
}
}  // namespace

IntPanelNotification::IntPanelNotification(Game& game) : Widget(game, kName) {
  Publish("Show", [this](const engine::Args& a) {
    // Called by name as (type, data), without a sender.
    Show(Text(a, 0), a.size() > 1 ? a[1] : Json::object());
    return Json();
  });
  Publish("Hide", [this](const engine::Args&) {
    Hide();
    return Json();
  });
  Publish("MouseDown", [this](const engine::Args&) {
    MouseDown();
    return Json();
  });
}

void IntPanelNotification::Init(int z) {
  Setup(z);
  auto& scene = engine().scene;
  // Groups that are not on show are kept under this invisible object.
  if (!scene.Exists(kStorage)) scene.Create(kStorage, Name()).visible = false;
  if (scene.Exists(kImplStorage)) scene.Attach(kImplStorage, kStorage);
  if (!scene.Exists(kTimer)) engine().timers.Create(kTimer, Name());
  queue_.clear();
  current_.clear();
  state_ = State::Hidden;
  Game& g = game;
  PanelNotificationOps& port = game.interface.widgets.panel_notification;
  port.Show = [&g](const std::string& type, const Json& data) {
    if (auto* w = g.engine.modules.Get<IntPanelNotification>(kName)) w->Show(type, data);
  };
  port.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntPanelNotification>(kName)) w->Hide();
  };
}

void IntPanelNotification::Show(const std::string& type, const Json& data) {
  // No test for duplicates: the same notification sent twice is shown twice.
  if (state_ != State::Hidden) {
    queue_.push_back({type, data});
    return;
  }
  // Set before the slide starts, so that a Show arriving meanwhile is queued instead of replacing
  // this notice.
  state_ = State::SlidingIn;
  Prepare({type, data});
  SlideIn();
}

void IntPanelNotification::Prepare(const Notice& n) {
  current_ = n.type;
  auto& scene = engine().scene;
  const std::string group = Group(n.type);
  // A type without a group is logged but still slides in and out, so the queue behind it is not
  // blocked.
  if (!scene.Exists(group)) {
    engine().log.Write("Notification panel: no group for the type \"" + n.type + "\"");
  } else {
    scene.Attach(group, kSlidingRoot);
  }
  if (auto* look = dynamic_cast<PanelNotificationLook*>(impl())) look->SetExtended(n.type, n.data);
}

void IntPanelNotification::SlideIn() {
  widget_util::SetState(engine(), Name(), true, true, false);
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntPanelNotification::Hide() {
  // A request during a slide, or while hidden, is dropped and not remembered.
  if (state_ != State::Shown) return;
  state_ = State::SlidingOut;
  widget_util::SetInput(engine(), Name(), false);
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntPanelNotification::MouseDown() {
  // Stopped so that the delay of this notice cannot run on and hide the next one early.
  engine().timers.Stop(kTimer);
  Hide();
  // The click is reported in every state, also when the panel was not fully shown.
  engine().bus.Send(msg::Event_PanelNotification_Click, Json{{"notification_type", current_}});
}

void IntPanelNotification::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    // An end that does not match the current slide is stale and is ignored.
    if (state_ != State::SlidingIn) return;
    state_ = State::Shown;
    widget_util::SetInput(e, Name(), true);
    if (!e.timers.Playing(kTimer)) {
      const auto* look = dynamic_cast<const PanelNotificationLook*>(impl());
      // The look sets the display time; without one the notice stays for kDefaultDelay. The
      // timer's end calls Hide by its published name.
      e.timers.SetTime(kTimer, look ? look->DELAY_TIME : kDefaultDelay);
      e.scene.Bind(kTimer, engine::Trigger::End, engine::Handler::Named(kHideOp));
      e.timers.Play(kTimer);
    }
  } else if (id == kHide) {
    if (state_ != State::SlidingOut) return;
    state_ = State::Hidden;
    widget_util::SetState(e, Name(), false, false, false);
    // current_ still names the old notice here; Prepare below overwrites it, so its group must go
    // back to storage first.
    const std::string group = Group(current_);
    if (e.scene.Exists(group)) e.scene.Attach(group, kStorage);
    if (queue_.empty()) return;
    Notice next = std::move(queue_.front());
    queue_.pop_front();
    state_ = State::SlidingIn;
    Prepare(next);
    SlideIn();
  }
}

}  // namespace curio::game
