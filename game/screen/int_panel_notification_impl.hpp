#pragma once
// This game's look of the notification panel, `int_panel_notification_impl`
// ("assets/interface/int_panel_notification_impl"): anchored to the left edge, a 0.6 s slide in and out, and a
// notice stays 4 s. Its types are "achievement" and "coin".
#include "game/widgets/int_panel_notification.hpp"

namespace curio::game {

class IntPanelNotificationImpl : public PanelNotificationLook {
 public:
  static constexpr const char* kName = "int_panel_notification_impl";
  static constexpr const char* kPath = "assets/interface/int_panel_notification_impl";
  static constexpr double kSlideTime = 0.6;
  static constexpr double kHiddenX = -128;
  static constexpr double kShownX = 128;
  static constexpr double kHoverTime = 0.3;
  explicit IntPanelNotificationImpl(Game& game) : PanelNotificationLook(game, kName) {
    // Bound on the go buttons: the button's name, then true on enter and false on leave.
    Publish("GotoHover", [this](const engine::Args& a) {
      if (a.size() > 1 && a[0].is_string() && a[1].is_boolean()) Hover(a[0].get<std::string>(), a[1].get<bool>());
      return Json();
    });
  }

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void SetExtended(const std::string& type, const Json& data) override;

 private:
  void Slide(double from, double to, int kind, const std::string& id);
  // The go button's highlight: the remaining share of 0.3 s, ease in and out both ways.
  void Hover(const std::string& button, bool in);
};

}  // namespace curio::game
