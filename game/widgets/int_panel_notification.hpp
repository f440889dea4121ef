#pragma once
// The notification panel `int_panel_notification` ("assets/shared/interface/int_panel_notification"): a small
// panel that slides in from the left edge, stays a few seconds and slides out; notifications that arrive
// meanwhile wait in a queue, first in first out. A click on the panel's go-to button sends
// `Event_PanelNotification_Click` with the notification's type.
#include <deque>
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the panel needs of its implementation module: how long a notice stays, and how the data of a
// notification dresses the text of its type's group.
class PanelNotificationLook : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  // Seconds a notice stays on the panel.
  double DELAY_TIME = 4;
  // Applies the data record as properties of "txt_int_panel_notification_<type>".
  virtual void SetExtended(const std::string& type, const Json& data) = 0;
};

class IntPanelNotification : public Widget {
 public:
  static constexpr const char* kName = "int_panel_notification";
  static constexpr const char* kPath = "assets/shared/interface/int_panel_notification";
  static constexpr const char* kTimer = "tmr_int_panel_notification";
  static constexpr const char* kStorage = "int_panel_notification_storage";
  static constexpr const char* kImplStorage = "int_panel_notification_storage_impl";
  static constexpr const char* kSlidingRoot = "int_panel_notification_impl_root";

  enum class State { Hidden, SlidingIn, Shown, SlidingOut };

  explicit IntPanelNotification(Game& game);

  void Init(int z) override;
  using Widget::Show;
  // Shows the notification, or queues it when the panel is busy.
  void Show(const std::string& type, const Json& data);
  // Slides the panel out when it is fully shown; otherwise nothing.
  void Hide() override;
  // The go-to button.
  void MouseDown();
  void EventAnimEnd(const std::string& id) override;

  State state() const { return state_; }
  const std::string& current_type() const { return current_; }
  size_t queued() const { return queue_.size(); }

 private:
  struct Notice {
    std::string type;
    Json data;
  };
  void Prepare(const Notice& n);
  void SlideIn();
  static std::string Group(const std::string& type) { return "obj_int_panel_notification_" + type; }

  State state_ = State::Hidden;
  std::string current_;
  std::deque<Notice> queue_;
};

}  // namespace curio::game
