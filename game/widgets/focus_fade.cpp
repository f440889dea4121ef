/*
 * Fades a picture's alpha from its present value, with the time scaled to the distance left.
 */
#include "game/widgets/focus_fade.hpp"

namespace curio::game {

engine::Object* FadeFocus(engine::Engine& e, const std::string& sprite, double to, double full_time, int kind,
                          std::function<void()> on_end) {
  engine::Object* o = e.scene.Find(sprite);
  if (!o) return nullptr;
  const double a = o->alpha;
  engine::Keyframes k{engine::Prop::Alpha, {}};
  // From alpha 0.25 to 1 with full_time 0.4, the fade lasts 0.4 * 0.75 = 0.3.
  k.Add(0, 0, {a}).Add(full_time * (to > a ? to - a : a - to), kind, {to});
  e.anim.Play(sprite, k, std::move(on_end));
  return o;
}

}  // namespace curio::game
