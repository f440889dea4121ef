/*
 * Delays, measures and places the tooltip. A request is either placed at once or kept in pending_
 * until the timer ends; Place then fills the text, measures it, sizes the frame and asks
 * EndPosition where it rests. The text has to be filled before it is measured, because frame and
 * resting point both derive from its size.
 */
#include "game/widgets/int_popup.hpp"

#include "game/widgets/frame_grid.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kFast = "fast";
constexpr double kBorderW = 48, kBorderH = 5, kCornerW = 30, kCornerH = 18, kMidW = 2, kMidH = 2;
// On phones a gate's or an item's tooltip stands at a fixed place above the inventory.
const engine::Point kPhoneAnchor{512, 645};
constexpr double kCursorWidth = 32;
}  // namespace

IntPopup::IntPopup(Game& game) : Widget(game, kName) {}

void IntPopup::Init(int z) {
  Setup(z);
  hidden_ = true;
  pending_.reset();
  auto& e = engine();
  // A timer left from an earlier Init is attached again instead of being created twice.
  if (!e.scene.Exists(kTimer))
    e.timers.Create(kTimer, InterfaceWidget_Top_Name);
  else
    e.scene.Attach(kTimer, InterfaceWidget_Top_Name);
  Game& g = game;
  e.scene.Bind(kTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 if (auto* w = g.engine.modules.Get<IntPopup>(kName)) {
                   if (w->pending_) {
                     auto p = std::move(*w->pending_);
                     // Emptied before Place runs, so that one request is placed once.
                     w->pending_.reset();
                     w->Place(p.first, p.second);
                   }
                 }
                 return Json();
               }));
  PopupOps& port = game.interface.widgets.popup;
  port.Show = [&g](const std::string& key, const Params& params) {
    if (auto* w = g.engine.modules.Get<IntPopup>(kName)) w->Show(key, params);
  };
  port.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntPopup>(kName)) w->Hide();
  };
  port.SetOffsetY = [&g](double y) {
    if (auto* im = g.engine.modules.Get<PopupLook>(PopupLook::kName)) im->OFFSET_POS_Y = y;
  };
}

void IntPopup::Show(const std::string& key, const Params& params) {
  auto& e = engine();
  // With "fast" as the first parameter the delay is skipped; a request still waiting is dropped,
  // or it would replace this one later.
  if (params[0] == kFast) {
    e.timers.Stop(kTimer);
    pending_.reset();
    Place(key, params);
    return;
  }
  pending_ = std::make_pair(key, params);
  e.timers.SetTime(kTimer, kShowDelay);
  e.timers.Play(kTimer);
}

engine::Point IntPopup::EndPosition(engine::Point anchor, double w, double h) const {
  const auto* im = game.engine.modules.Get<PopupLook>(PopupLook::kName);
  const double off_x = im ? im->OFFSET_POS_X : 0;
  const double off_y = im ? im->OFFSET_POS_Y : 20;
  // Half of the width beyond 1024: the screen's x runs from -off to 1024 + off. An app_width of
  // 1366 gives 171.
  const double off = (game.engine.settings.app_width - 1024) / 2;
  engine::Point end = anchor;
  // Keeps the frame inside the side edges: with off 0, OFFSET_POS_X 0, w 200 and anchor.x 50,
  // end.x is 100 and the left edge lies at 0.
  if (anchor.x < -off + w / 2) end.x = -off + w / 2 + off_x;
  if (anchor.x > 1024 + off - w / 2) end.x = 1024 + off - w / 2 - off_x;
  if (anchor.y < h) {
    // Near the top it goes below the pointer, beside a cursor-wide gap.
    end.y = anchor.y + h / 2 + off_y;
    // Replaces the x worked out above. With off 0, offsets 0 and 20, w 200 and h 40, the anchor
    // (500, 30) gives (400, 70), to the left of the pointer; at anchor.x 100 there is no room
    // there, so x becomes 232.
    end.x = anchor.x < -off + w ? anchor.x + w / 2 + off_x + kCursorWidth : anchor.x - w / 2 - off_x;
  } else {
    end.y = anchor.y - h / 2 - off_y;
  }
  return end;
}

void IntPopup::Place(const std::string& key, const Params& params) {
  auto& e = engine();
  hidden_ = false;
  widget_util::SetTextKey(e, kText, key);
  if (engine::Object* t = e.scene.Find(kText)) t->more.edit().params = params;
  engine::Point anchor = e.cursor.PositionInScene();
  // The marks count anywhere in the key, not only at its start.
  const bool phone_key = key.find("inv_") != std::string::npos || key.find("pop_") != std::string::npos;
  if (widget_util::OnPhone(e) && phone_key) {
    anchor = kPhoneAnchor;
    if (!game.port.active_popup) game.port.ShowPopUp();
  }
  if (engine::Object* root = e.scene.Find(Name())) {
    root->active = root->visible = true;
    root->x = anchor.x;
    root->y = anchor.y;
  }
  const engine::Point text = e.scene.TextSize(kText);
  const double w = text.x + kBorderW;
  const double h = text.y + kBorderH;
  const engine::Point end = EndPosition(anchor, w, h);
  const WidgetImpl* base = impl();
  const GridConstants c = base ? base->grid : GridConstants{};
  game.interface.FrameGridSet(Name(), GridParams::Of(w, h, c.Pieces({kCornerW, kCornerH, kMidW, kMidH})));
  if (auto* im = e.modules.Get<PopupLook>(PopupLook::kName))
    im->ShowAnimFrom(anchor, end, kShow);
  else if (engine::Object* root = e.scene.Find(Name())) {
    root->x = end.x;
    root->y = end.y;
  }
}

void IntPopup::Hide() {
  auto& e = engine();
  e.timers.Stop(kTimer);
  pending_.reset();
  // Checked after the timer is stopped, so a hide during the delay still cancels a tooltip that is
  // not on screen yet.
  if (hidden_) return;
  hidden_ = true;
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntPopup::EventAnimEnd(const std::string& id) {
  if (id == kHide) widget_util::SetState(engine(), Name(), false, false, false);
}

}  // namespace curio::game
