#include <memory>

#include "game/levels/level1/mod_level1.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"
#include "game/levels/level1/rm_artifactsstock1/rm_artifactsstock1.hpp"
#include "game/levels/level1/rm_magicspring1/rm_magicspring1.hpp"
#include "game/levels/level1/rm_magicstore1/rm_magicstore1.hpp"
#include "game/levels/level1/rm_policestation1/rm_policestation1.hpp"
#include "game/levels/level1/rm_portal1/rm_portal1.hpp"
#include "game/levels/level1/rm_souvenirshop1/rm_souvenirshop1.hpp"
#include "game/levels/level1/rm_worldshall1/rm_worldshall1.hpp"
#include "game/levels/level1/register_scenes.hpp"
#include "game/register.hpp"
#include "game/shared/mod_common.hpp"

namespace curio::game {

namespace {
template <class T>
void Add(Game& game) {
  game.engine.modules.Register(T::kPath, [&game] { return std::make_unique<T>(game); });
}
template <class T>
void AddRoom(Game& game) {
  game.engine.modules.Register(ModulePath("level1", T::kName), [&game] { return std::make_unique<T>(game); });
}
}  // namespace

void RegisterLevel1(Game& game) {
  Add<Level1>(game);
  Add<Level1Inv>(game);
  Add<RmArtifactsstock1>(game);
  Add<RmPolicestation1>(game);
  AddRoom<RmPortal1>(game);
  AddRoom<RmMagicspring1>(game);
  AddRoom<RmWorldshall1>(game);
  AddRoom<RmMagicstore1>(game);
  AddRoom<RmSouvenirshop1>(game);
  RegisterLevel1Scenes(game);
}

}  // namespace curio::game
