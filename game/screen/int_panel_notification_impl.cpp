/*
 * Slides the notification panel between its hidden and shown x, puts a notice's properties on its
 * text object and lights the go buttons under the cursor. Slide serves both ShowAnim and HideAnim
 * and reports the caller's id to the panel's core when the movement ends.
 */
#include "game/screen/int_panel_notification_impl.hpp"

#include "game/shell/cursors.hpp"
#include "game/widgets/widget_util.hpp"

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
  auto& scene = game.engine.scene;
  for (const char* b : kGotoButtons) {
    scene.Bind(b, engine::Trigger::Down, engine::Handler::Named(kMouseDown));
    scene.Bind(b, engine::Trigger::Enter, engine::Handler::Named("int_panel_notification_impl.GotoHover", {true}));
    scene.Bind(b, engine::Trigger::Leave, engine::Handler::Named("int_panel_notification_impl.GotoHover", {false}));
  }
}

// Runs from the highlight's present alpha, so a cursor that turns back midway causes no jump. At
// alpha 0.25 the way in takes 0.3 * 0.75 = 0.225 s and the way out 0.075 s.
void IntPanelNotificationImpl::Hover(const std::string& button, bool in) {
  auto& e = engine();
  e.cursor.Set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  // "btn_int_panel_notification_<type>_goto" lights "spr_int_panel_notification_<type>_goto_focus".
  const std::string focus = "spr_" + button.substr(4) + "_focus";
  engine::Object* f = e.scene.Find(focus);
  if (!f) return;
  const double a = f->alpha;
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0, 3, {a}).Add(kHoverTime * (in ? 1 - a : a), 3, {in ? 1.0 : 0.0});
  e.anim.Play(focus, k);
}

// A missing sliding object is reported as finished at once, so a caller waiting for the id isn't
// held up. The slide changes x and keeps y.
void IntPanelNotificationImpl::Slide(double from, double to, int kind, const std::string& id) {
  auto& e = engine();
  engine::Object* root = e.scene.Find(IntPanelNotification::kSlidingRoot);
  if (!root) {
    Report(id);
    return;
  }
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, kind, {from, root->y}).Add(kSlideTime, kind, {to, root->y});
  e.anim.Play(IntPanelNotification::kSlidingRoot, k, widget_util::Reporter(game, CoreName(), id));
}

void IntPanelNotificationImpl::ShowAnim(const std::string& id) { Slide(kHiddenX, kShownX, 2, id); }

void IntPanelNotificationImpl::HideAnim(const std::string& id) { Slide(kShownX, kHiddenX, 1, id); }

void IntPanelNotificationImpl::SetExtended(const std::string& type, const Json& data) {
  // Empty or non-object data leaves the text as it stands.
  if (!data.is_object() || data.empty()) return;
  engine::Object* text = engine().scene.Find("txt_int_panel_notification_" + type);
  if (!text) return;
  // Fields that are no property of a text object are left out.
  engine::PropertiesFromJson(*text, data);
}

}  // namespace curio::game
