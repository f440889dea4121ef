/*
 * Fades the map button's core object in and out and flies a map piece into the button. The fades
 * report their end under the caller's id; the flight instead runs its own callback after deleting
 * the piece.
 */
#include "game/interface/int_button_map_impl.hpp"

#include "engine/engine.hpp"
#include "game/shared/interface/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_button_map";
constexpr double kShrinkTo = 0.8;
constexpr double kArc = 150;  // how far the curve bows upwards
}  // namespace

void IntButtonMapImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 0;
  widget_util::Fade(e, kCore, 1, kFadeTime, widget_util::Reporter(game, kCore, id));
}

void IntButtonMapImpl::HideAnim(const std::string& id) {
  widget_util::Fade(engine(), kCore, 0, kFadeTime, widget_util::Reporter(game, kCore, id));
}

void IntButtonMapImpl::GetButtonMap(const std::string& piece, std::function<void()> on_end) {
  auto& e = engine();
  auto& scene = e.scene;
  // A missing piece counts as delivered, so the caller's sequence still goes on.
  if (!scene.Exists(piece)) {
    if (on_end) on_end();
    return;
  }
  const char* layer = engine::Scene::kTransporter;
  const Point from = scene.PositionIn(piece, layer);
  const Point to = scene.Exists(kButton) ? scene.PositionIn(kButton, layer) : from;
  scene.Attach(piece, layer);
  // The position was measured in the transporter layer before attaching; writing it back keeps the
  // piece where it was under its new parent.
  scene.At(piece).x = from.x;
  scene.At(piece).y = from.y;
  engine::Keyframes shrink{engine::Prop::Scale, {}};
  shrink.Add(0, 0, {1, 1}).Add(kShrinkTime, 0, {kShrinkTo, kShrinkTo});
  e.anim.Play(piece, shrink);
  // For a piece at (200, 500) and a button at (900, 700) the points are (200, 500), (200, 350),
  // (900, 550) and (900, 700).
  const std::array<Point, 4> curve = {from, Point{from.x, from.y - kArc}, Point{to.x, to.y - kArc}, to};
  engine::Engine& eng = e;
  game.cmn.CubicInterpolation(piece, 0, kCurveStep, curve, [&eng, piece, on_end] {
    eng.scene.Delete(piece);
    if (on_end) on_end();
  });
  // Without the curve operation the piece arrives at once.
  if (!game.cmn.CubicInterpolation) {
    scene.Delete(piece);
    if (on_end) on_end();
  }
}

}  // namespace curio::game
