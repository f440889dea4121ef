/*
 * Plays one looping angle animation on the loading icon, and does nothing when the icon is absent.
 */
#include "game/screen/int_loading_impl.hpp"

#include "engine/engine.hpp"

namespace curio::game {

void IntLoadingImpl::Init() {
  auto& e = engine();
  if (!e.scene.Exists(kIcon)) return;
  engine::Keyframes k{engine::Prop::Angle, {}};
  k.Add(0, 0, {0}).Add(kTurnTime, 0, {kTurn});
  e.anim.Play(kIcon, k, {}, true);
}

}  // namespace curio::game
