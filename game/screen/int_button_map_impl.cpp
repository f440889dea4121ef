/*
 * Places the map button, fades it, animates its book under the pointer and flies a won map piece
 * into it. ShowAnim and HideAnim fade the core's object, not this look's own, and hand the
 * caller's id to the reporter run at the end. The flight of a piece is a chain of curve, shrink,
 * deletion and the caller's callback.
 */
#include "game/screen/int_button_map_impl.hpp"

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_button_map";
constexpr const char* kEnterSound = "audio/aud_buttonmap_enter";
constexpr const char* kLeaveSound = "audio/aud_buttonmap_leave";
constexpr double kShrinkTo = 0.8;
constexpr Point kNarrow{70, 690}, kWide{-99, 734};
}  // namespace

void IntButtonMapImpl::Init() {
  HudButtonImpl::Init();
  auto& scene = game.engine.scene;
  engine::Object* o = scene.Find(kButton);
  if (!o) return;
  Game& g = game;
  // Makes both handlers, with the direction fixed at binding; each looks the look up by name when
  // it fires.
  auto hover = [&g](bool in) {
    return engine::Handler([&g, in](const engine::PointerEvent&) {
      if (auto* im = g.engine.modules.Get<IntButtonMapImpl>(kName)) im->Hover(in);
      return Json();
    });
  };
  engine::Scene::Bind(*o, engine::Trigger::Enter, hover(true));
  engine::Scene::Bind(*o, engine::Trigger::Leave, hover(false));
}

void IntButtonMapImpl::WideScreenUpdate() {
  engine::Object* root = game.engine.scene.Find(Name());
  if (!root) return;
  const Point at = widget_util::WideScreen(game.engine) ? kWide : kNarrow;
  root->x = at.x;
  root->y = at.y;
}

void IntButtonMapImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  // FadeTo names only the end value, so the start is set by hand and showing begins from fully
  // clear.
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 0;
  e.anim.FadeTo(kCore, 1, kFadeTime, 3, widget_util::Reporter(game, kCore, id));
}

void IntButtonMapImpl::HideAnim(const std::string& id) {
  auto& e = engine();
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 1;
  e.anim.FadeTo(kCore, 0, kFadeTime, 3, widget_util::Reporter(game, kCore, id));
}

void IntButtonMapImpl::Hover(bool in) {
  auto& e = engine();
  // Always the hand, whatever the game mode.
  e.cursor.Set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  if (engine::Object* f = e.scene.Find(kFocus)) {
    // The light fades from its present alpha in a time scaled to the way left: from 0.4, 0.18 s up
    // or 0.12 s down.
    const double a = f->alpha;
    engine::Keyframes k{engine::Prop::Alpha, {}};
    if (in)
      k.Add(0, 2, {a}).Add((1 - a) * kFadeTime, 2, {1});
    else
      k.Add(0, 1, {a}).Add(a * kFadeTime, 1, {0});
    e.anim.Play(kFocus, k);
  }
  const int kind = in ? 3 : 1;
  // Unlike the light above, these fades run between fixed ends over the full 0.3 s.
  auto fade = [&e, kind](const char* object, double from, double to) {
    engine::Object* o = e.scene.Find(object);
    if (!o) return;
    engine::Keyframes k{engine::Prop::Alpha, {}};
    k.Add(0, kind, {from}).Add(kFadeTime, kind, {to});
    e.anim.Play(object, k);
  };
  fade(kOpened, in ? 0 : 1, in ? 1 : 0);
  fade(kSparkles, in ? 0 : 1, in ? 1 : 0);
  // Runs opposite to the other two, so the closed and opened books cross over.
  fade(kClosed, in ? 1 : 0, in ? 0 : 1);
  Sfx(game, in ? kEnterSound : kLeaveSound);
}

void IntButtonMapImpl::GetButtonMap(const std::string& piece, std::function<void()> on_end) {
  auto& e = engine();
  auto& scene = e.scene;
  if (!scene.Exists(piece)) {
    // With no piece to fly the callback still runs, so a caller waiting for it can go on.
    if (on_end) on_end();
    return;
  }
  const char* layer = engine::Scene::kTransporter;
  // Measured in the new layer before the piece is attached there, then written back as its
  // position, so it does not jump when its parent changes.
  const Point p1 = scene.PositionIn(piece, layer);
  scene.Attach(piece, layer);
  scene.At(piece).x = p1.x;
  scene.At(piece).y = p1.y;
  const Point p4 = scene.Exists(kButton) ? scene.PositionIn(kButton, engine::Scene::kInterface) : p1;
  // Start, two control points and end. From p1 at (500, 300) the middle points are (300, 500) and
  // (700, 450). Without a button the curve returns to p1.
  const std::array<Point, 4> curve = {p1, Point{p1.x - 200, p1.y + 200}, Point{p1.x + 200, p1.y + 150}, p4};
  engine::Engine& eng = e;
  // The piece is deleted only once the shrink has ended, and on_end runs after that, when the
  // piece is gone from the scene.
  auto arrived = [&eng, piece, on_end] {
    engine::Keyframes shrink{engine::Prop::Scale, {}};
    shrink.Add(0, 3, {1, 1}).Add(kShrinkTime, 3, {kShrinkTo, kShrinkTo});
    eng.anim.Play(piece, shrink, [&eng, piece, on_end] {
      eng.scene.Delete(piece);
      if (on_end) on_end();
    });
  };
  // Without the curve operation the piece arrives at once.
  if (!game.cmn.CubicInterpolation) {
    arrived();
    return;
  }
  game.cmn.CubicInterpolation(piece, 0, kCurveStep, curve, arrived);
}

}  // namespace curio::game
