#include "game/screen/int_popup_impl.hpp"

#include "game/shell/once_timer.hpp"
#include "game/widgets/int_popup.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_popup";
constexpr const char* kAutoHideTimer = "tmr_int_popup_autohide";
}  // namespace

void IntPopupImpl::Init() {
  grid.GRID_CORNER_W = 30;
  grid.GRID_CORNER_H = 18;
  grid.GRID_MID_W = 2;
  grid.GRID_MID_H = 2;
  grid.GRID_BORDER_W = 48;
  grid.GRID_BORDER_H = 5;
  OFFSET_POS_X = 0;
  OFFSET_POS_Y = 20;
}

void IntPopupImpl::ShowAnimFrom(engine::Point start, engine::Point end, const std::string& id) {
  auto& anim = engine().anim;
  engine::Keyframes alpha{engine::Prop::Alpha, {}};
  alpha.Add(0, 1, {0}).Add(kAnimTime, 1, {1});
  engine::Keyframes scale{engine::Prop::Scale, {}};
  scale.Add(0, 1, {0, 0}).Add(kAnimTime, 1, {1, 1});
  engine::Keyframes pos{engine::Prop::Pos, {}};
  pos.Add(0, 1, {start.x, start.y}).Add(kAnimTime, 1, {end.x, end.y});
  anim.Play(kCore, scale);
  anim.Play(kCore, pos);
  anim.Play(kCore, alpha, widget_util::Reporter(game, kCore, id));
  // The popup hides itself after a while in every build; the core hides it, so it knows it is hidden. A newer
  // popup re-arms the delay.
  Game& g = game;
  StartOnceTimer(game, kAutoHideTimer, kAutoHideTime, [&g] {
    if (auto* core = g.engine.modules.Get<IntPopup>(kCore)) core->Hide();
  });
}

void IntPopupImpl::HideAnim(const std::string& id) {
  auto& anim = engine().anim;
  // A hide before the delay ends cancels it, so it cannot cut a later popup short.
  engine().scene.Delete(kAutoHideTimer);
  engine::Keyframes scale{engine::Prop::Scale, {}};
  scale.Add(0, 2, {1, 1}).Add(kAnimTime, 2, {0, 0});
  engine::Keyframes alpha{engine::Prop::Alpha, {}};
  alpha.Add(0, 2, {1}).Add(kAnimTime, 2, {0});
  anim.Play(kCore, scale);
  anim.Play(kCore, alpha, widget_util::Reporter(game, kCore, id));
}

}  // namespace curio::game
