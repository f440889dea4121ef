#pragma once
// This game's look of the notification panel, `int_panel_notification_impl`
// ("assets/interface/int_panel_notification_impl"): anchored to the left edge, a 0.6 s slide in and out, and a
// notice stays 4 s. Its types are "achievement" and "coin".
#include "game/shared/interface/int_panel_notification.hpp"

namespace curio::game {

class IntPanelNotificationImpl : public PanelNotificationLook {
 public:
  static constexpr const char* kName = "int_panel_notification_impl";
  static constexpr const char* kPath = "assets/interface/int_panel_notification_impl";
  static constexpr double kSlideTime = 0.6;
  static constexpr double kHiddenX = -128;
  static constexpr double kShownX = 128;
  explicit IntPanelNotificationImpl(Game& game) : PanelNotificationLook(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void SetExtended(const std::string& type, const Json& data) override;

 private:
  void Slide(double from, double to, const std::string& id);
};

}  // namespace curio::game
