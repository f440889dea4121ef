/*
 * Makes chapter 1's script, its inventory module and its seven rooms known to the game under their
 * module paths, then hands over to RegisterLevel1Scenes for the hidden-object scenes and
 * mini-games.
 */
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
#include "game/shell/module.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

void RegisterLevel1(Game& game) {
  // Four of the classes bring their full path along as kPath; for the others ModulePath builds it
  // from the level and the class's kName. The path is the key a module is registered under, so a
  // new room needs a line here as well as its name in Level1Modules.
  RegisterModule<Level1>(game, Level1::kPath);
  RegisterModule<Level1Inv>(game, Level1Inv::kPath);
  RegisterModule<RmArtifactsstock1>(game, RmArtifactsstock1::kPath);
  RegisterModule<RmPolicestation1>(game, RmPolicestation1::kPath);
  RegisterModule<RmPortal1>(game, ModulePath("level1", RmPortal1::kName));
  RegisterModule<RmMagicspring1>(game, ModulePath("level1", RmMagicspring1::kName));
  RegisterModule<RmWorldshall1>(game, ModulePath("level1", RmWorldshall1::kName));
  RegisterModule<RmMagicstore1>(game, ModulePath("level1", RmMagicstore1::kName));
  RegisterModule<RmSouvenirshop1>(game, ModulePath("level1", RmSouvenirshop1::kName));
  RegisterLevel1Scenes(game);
}

}  // namespace curio::game
