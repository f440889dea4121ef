#include "game/levels/level1/register_scenes.hpp"

#include <memory>

#include "game/levels/level1/ho_hoidentification1/ho_hoidentification1.hpp"
#include "game/levels/level1/ho_homoney1/ho_homoney1.hpp"
#include "game/levels/level1/ho_hopersonalfile1/ho_hopersonalfile1.hpp"
#include "game/levels/level1/mg_mgbattle1/mg_mgbattle1.hpp"
#include "game/levels/level1/mg_mgcoordinates1/mg_mgcoordinates1.hpp"
#include "game/levels/level1/mg_mgdomino1/mg_mgdomino1.hpp"
#include "game/shared/mod_common.hpp"

namespace curio::game {

namespace {
template <class T>
void Add(Game& game) {
  game.engine.modules.Register(ModulePath("level1", T::kName), [&game] { return std::make_unique<T>(game); });
}
}  // namespace

void RegisterLevel1Scenes(Game& game) {
  Add<HoPersonalFile1>(game);
  Add<HoMoney1>(game);
  Add<HoIdentification1>(game);
  Add<MgDomino1>(game);
  Add<MgBattle1>(game);
  Add<MgCoordinates1>(game);
}

}  // namespace curio::game
