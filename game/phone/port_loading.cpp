/*
 * Lays a waiting overlay over the game, fading it in and out while a spinner turns. Init attaches
 * it and has to come first, since Show and Hide do nothing to the scene without its root. The
 * shown flag rises only when the fade in has ended but falls as soon as Hide is called.
 */
#include "game/phone/port_loading.hpp"

#include <numbers>

#include "engine/engine.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoot = "port_loading";
constexpr const char* kWrapper = "obj_port_loading_wrapper";
constexpr const char* kBack = "spr_port_loading_back";
constexpr const char* kSpinner = "spr_port_loading";
constexpr int kZ = 99;
constexpr double kTurn = 2.0;  // seconds per turn of the spinner
}  // namespace

void PortLoading::Init() {
  AttachRoot(kZ);
  shown_ = false;
  FitToApp(kWrapper, kBack);
}

void PortLoading::Show(const Json&) {
  auto& e = engine();
  engine::Object* root = e.scene.Find(kRoot);
  if (!root) return;
  root->input = root->visible = root->active = true;
  Game* g = &game;
  e.anim.Play(kRoot, engine::Keyframes::Of(engine::Prop::Alpha, 2, {{0, 0}, {PortLoading::kFade, 1}}), [g] {
    if (auto* m = g->engine.modules.Get<PortLoading>(kName)) m->shown_ = true;
  });
  engine::Keyframes spin{engine::Prop::Angle, {}};
  // A full turn ends at the angle it began with, so the repeat shows no jump.
  spin.Add(0, 0, {0}).Add(kTurn, 0, {-2 * std::numbers::pi});
  e.anim.Play(kSpinner, spin, {}, true);
}

void PortLoading::Hide() {
  auto& e = engine();
  shown_ = false;
  engine::Object* root = e.scene.Find(kRoot);
  if (!root) return;
  // Input goes at once, so taps reach the game while the overlay fades.
  root->input = false;
  e.anim.Play(kRoot, engine::Keyframes::Of(engine::Prop::Alpha, 2, {{0, 1}, {PortLoading::kFade, 0}}));
}

}  // namespace curio::game
