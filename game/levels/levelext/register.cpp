#include "game/levels/levelext/mod_levelext.hpp"
#include "game/levels/levelext/mod_levelext_inv.hpp"
#include "game/levels/levelext/mg_cleansingfromfilth4/mg_cleansingfromfilth4.hpp"
#include "game/levels/levelext/mg_forgesounds4/mg_forgesounds4.hpp"
#include "game/levels/levelext/mg_imprisonment4/mg_imprisonment4.hpp"
#include "game/levels/levelext/mg_sourceoffilth4/mg_sourceoffilth4.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// The chapter's rooms, scenes and mini-games join here as they are built; the level load logs each module it
// does not find and goes on.
void RegisterLevelext(Game& game) {
  RegisterModule<Levelext>(game, Levelext::kPath);
  RegisterModule<LevelextInv>(game, LevelextInv::kPath);
  RegisterModule<MgSourceoffilth4>(game, ModulePath("levelext", MgSourceoffilth4::kName));
  RegisterModule<MgCleansingfromfilth4>(game, ModulePath("levelext", MgCleansingfromfilth4::kName));
  RegisterModule<MgForgesounds4>(game, ModulePath("levelext", MgForgesounds4::kName));
  RegisterModule<MgImprisonment4>(game, ModulePath("levelext", MgImprisonment4::kName));
}

}  // namespace curio::game
