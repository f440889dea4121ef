/*
 * Shows a text bubble fitted to its text. Show sets and measures the text, lays out the frame and
 * click area, then starts the opening; EventAnimEnd marks the bubble as shown when that ends. Hide
 * takes input away first and leaves the root active until the closing animation reports its end.
 */
#include "game/widgets/int_dialog.hpp"

#include <algorithm>

#include "game/widgets/frame_grid.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kImplRoot = "int_dialog_impl";
// This game's text colour of the bubble.
constexpr double kTextR = 0.906, kTextG = 0.875, kTextB = 0.808;
// The implementation's sizes when it gives none.
constexpr double kBorderW = 146, kBorderH = 140, kMinW = 200, kMaxW = 400, kMinH = 100, kMaxH = 500;
constexpr double kCornerW = 71, kCornerH = 68, kMidW = 4, kMidH = 4;
}  // namespace

IntDialog::IntDialog(Game& game) : Widget(game, kName) {
  Publish("MouseDown", [this](const engine::Args&) {
    MouseDown();
    return Json();
  });
}

void IntDialog::Init(int z) {
  Setup(z);
  shown_ = false;
  Game& g = game;
  DialogOps& port = game.interface.widgets.dialog;
  port.Show = [&g](const std::string& key, engine::Point at, const Json& ext) {
    if (auto* w = g.engine.modules.Get<IntDialog>(kName)) w->Show(key, at.x, at.y, ext);
  };
  port.Hide = [&g](const Json& ext) {
    if (auto* w = g.engine.modules.Get<IntDialog>(kName)) w->Hide(ext);
  };
}

engine::Point IntDialog::SizeFor(double text_w, double text_h) const {
  const WidgetImpl* im = impl();
  const GridConstants c = im ? im->grid : GridConstants{};
  // The border is added first, then the lower limit and the upper limit are applied, so the upper
  // one wins if they cross. With the fallback sizes a text 300 wide gives 300 + 146 = 446, cut to
  // 400, and one 20 high gives 20 + 140 = 160, which stands.
  const double w =
      std::min(std::max(text_w + c.GRID_BORDER_W.value_or(kBorderW), c.MIN_W.value_or(kMinW)), c.MAX_W.value_or(kMaxW));
  const double h =
      std::min(std::max(text_h + c.GRID_BORDER_H.value_or(kBorderH), c.MIN_H.value_or(kMinH)), c.MAX_H.value_or(kMaxH));
  return {w, h};
}

void IntDialog::Show(const std::string& key, double x, double y, const Json& extended) {
  (void)extended;  // handed to the animations, which do not read it
  auto& e = engine();
  // The text must be in place before TextSize measures it, or the frame would fit the previous
  // message.
  widget_util::SetTextKey(e, kText, key);
  if (engine::Object* t = e.scene.Find(kText)) {
    t->r = kTextR;
    t->g = kTextG;
    t->b = kTextB;
  }
  const engine::Point text = e.scene.TextSize(kText);
  const engine::Point size = SizeFor(text.x, text.y);
  const WidgetImpl* im = impl();
  const GridConstants c = im ? im->grid : GridConstants{};
  game.interface.FrameGridSet(Name(), GridParams::Of(size.x, size.y, c.Pieces({kCornerW, kCornerH, kMidW, kMidH})));
  if (engine::Object* root = e.scene.Find(Name())) {
    root->active = root->visible = root->input = true;
    // The click area is centred on the root's origin: a bubble of 400 by 160 starts at -200, -80.
    root->input_rect = engine::Rect{-size.x / 2, -size.y / 2, size.x, size.y};
    root->x = x;
    root->y = y;
  }
  if (engine::Object* skin = e.scene.Find(kImplRoot)) {
    skin->x = 0;
    skin->y = 0;
  }
  if (WidgetImpl* w = impl())
    w->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntDialog::Hide(const Json& extended) {
  (void)extended;
  // Ignores a second click during the closing, and a click on a newly opened bubble before its
  // opening has ended.
  if (!shown_) return;
  shown_ = false;
  widget_util::SetInput(engine(), Name(), false);
  if (WidgetImpl* w = impl())
    w->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntDialog::EventAnimEnd(const std::string& id) {
  if (id == kShow) {
    shown_ = true;
    widget_util::SetState(engine(), Name(), true, true, true);
  } else if (id == kHide) {
    widget_util::SetState(engine(), Name(), false, false, false);
  }
}

}  // namespace curio::game
