/*
 * Sets the popup's grid sizes and offsets and plays its show and hide animations on the core
 * object. Showing grows and fades it in while it moves from start to end; hiding shrinks and fades
 * it without moving it.
 */
#include "game/interface/int_popup_impl.hpp"

#include "game/shared/interface/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_popup";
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
  alpha.Add(0, 0, {0}).Add(kAnimTime, 0, {1});
  engine::Keyframes scale{engine::Prop::Scale, {}};
  scale.Add(0, 0, {0, 0}).Add(kAnimTime, 0, {1, 1});
  engine::Keyframes pos{engine::Prop::Pos, {}};
  pos.Add(0, 0, {start.x, start.y}).Add(kAnimTime, 0, {end.x, end.y});
  anim.Play(kCore, scale);
  anim.Play(kCore, pos);
  // Only alpha carries the report, so the caller gets one end per request. The three animations
  // have equal length; if one is changed, the reporting one must not end before the others.
  anim.Play(kCore, alpha, widget_util::Reporter(game, kCore, id));
}

void IntPopupImpl::HideAnim(const std::string& id) {
  auto& anim = engine().anim;
  engine::Keyframes scale{engine::Prop::Scale, {}};
  scale.Add(0, 0, {1, 1}).Add(kAnimTime, 0, {0, 0});
  engine::Keyframes alpha{engine::Prop::Alpha, {}};
  alpha.Add(0, 0, {1}).Add(kAnimTime, 0, {0});
  anim.Play(kCore, scale);
  anim.Play(kCore, alpha, widget_util::Reporter(game, kCore, id));
}

}  // namespace curio::game
