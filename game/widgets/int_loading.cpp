/*
 * Loads the icon's implementation, runs its Init and attaches its object to the holder, which is
 * created if missing and then activated.
 */
#include "game/widgets/int_loading.hpp"

#include "engine/engine.hpp"

namespace curio::game {

void IntLoading::Init() {
  auto& e = engine();
  if (auto* impl = dynamic_cast<GameModule*>(e.modules.Load(kImplPath))) impl->Init();
  if (!e.scene.Exists(Name())) e.scene.Create(Name(), engine::Scene::kInterface);
  if (e.scene.Exists(kImpl)) e.scene.Attach(kImpl, Name());
  e.scene.At(Name()).active = true;
}

}  // namespace curio::game
