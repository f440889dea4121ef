/*
 * Registers the chapter's script, its inventory and its six rooms under their module paths, then
 * calls the two functions that add the hidden-object scenes and the mini-games.
 */
#include "game/levels/level3/mod_level3.hpp"
#include "game/levels/level3/mod_level3_inv.hpp"
#include "game/levels/level3/rm_backyard3/rm_backyard3.hpp"
#include "game/levels/level3/rm_housebasement3/rm_housebasement3.hpp"
#include "game/levels/level3/rm_magicalreserve3/rm_magicalreserve3.hpp"
#include "game/levels/level3/rm_worldshall3/rm_worldshall3.hpp"
#include "game/levels/level3/rm_sourcecore3/rm_sourcecore3.hpp"
#include "game/levels/level3/rm_souvenirstore3/rm_souvenirstore3.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

namespace {
constexpr const char* kLevel = "level3";
}  // namespace

void RegisterLevel3(Game& game) {
  RegisterModule<Level3>(game, Level3::kPath);
  RegisterModule<Level3Inv>(game, Level3Inv::kPath);
  // A room's path is built from the level name and the room's own kName, so changing either
  // changes the path it is registered under.
  RegisterModule<RmWorldshall3>(game, ModulePath(kLevel, RmWorldshall3::kName));
  RegisterModule<RmBackyard3>(game, ModulePath(kLevel, RmBackyard3::kName));
  RegisterModule<RmSourcecore3>(game, ModulePath(kLevel, RmSourcecore3::kName));
  RegisterModule<RmSouvenirstore3>(game, ModulePath(kLevel, RmSouvenirstore3::kName));
  RegisterModule<RmHousebasement3>(game, ModulePath(kLevel, RmHousebasement3::kName));
  RegisterModule<RmMagicalreserve3>(game, ModulePath(kLevel, RmMagicalreserve3::kName));
  // A new scene or mini-game belongs in these functions, not in the list above.
  RegisterLevel3Scenes(game);
  RegisterLevel3Games(game);
}

}  // namespace curio::game
