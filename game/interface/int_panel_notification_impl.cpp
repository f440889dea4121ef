/*
 * Sets the panel's timing and anchoring, slides it between its hidden and shown x, and applies
 * extra text properties to a notice. Showing and hiding are the same slide with the ends swapped,
 * so both report through Slide. The text object's name is a fixed prefix plus the notice type, so
 * a new type needs a matching object in the scene.
 */
#include "game/interface/int_panel_notification_impl.hpp"

#include "game/shared/interface/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kGotoButtons[] = {"btn_int_panel_notification_achievement_goto",
                                        "btn_int_panel_notification_coin_goto"};
constexpr const char* kMouseDown = "int_panel_notification.MouseDown";
}  // namespace

void IntPanelNotificationImpl::Init() {
  DELAY_TIME = 4;
  DIRECTION = -1;
  POSITION = 0;
  for (const char* b : kGotoButtons) game.engine.scene.Bind(b, engine::Trigger::Down, engine::Handler::Named(kMouseDown));
}

void IntPanelNotificationImpl::Slide(double from, double to, const std::string& id) {
  auto& e = engine();
  engine::Object* root = e.scene.Find(IntPanelNotification::kSlidingRoot);
  // Without the root no animation can carry the report, so it is made here.
  if (!root) {
    Report(id);
    return;
  }
  engine::Keyframes k{engine::Prop::Pos, {}};
  // Both keys use the root's present y, so only x moves: showing goes from -128 to 128.
  k.Add(0, 0, {from, root->y}).Add(kSlideTime, 0, {to, root->y});
  e.anim.Play(IntPanelNotification::kSlidingRoot, k, widget_util::Reporter(game, CoreName(), id));
}

void IntPanelNotificationImpl::ShowAnim(const std::string& id) { Slide(kHiddenX, kShownX, id); }

void IntPanelNotificationImpl::HideAnim(const std::string& id) { Slide(kShownX, kHiddenX, id); }

void IntPanelNotificationImpl::SetExtended(const std::string& type, const Json& data) {
  if (!data.is_object() || data.empty()) return;
  engine::Object* text = engine().scene.Find("txt_int_panel_notification_" + type);
  if (!text) return;
  // Fields that are no property of a text object are left out.
  engine::PropertiesFromJson(*text, data);
}

}  // namespace curio::game
