#include "game/levels/levelext/mod_levelext.hpp"
#include "game/levels/levelext/mod_levelext_inv.hpp"
#include "game/levels/levelext/rm_worldshall4/rm_worldshall4.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// The chapter's rooms, scenes and mini-games join here as they are built; the level load logs each module it
// does not find and goes on.
void RegisterLevelext(Game& game) {
  RegisterModule<Levelext>(game, Levelext::kPath);
  RegisterModule<LevelextInv>(game, LevelextInv::kPath);
  RegisterModule<RmWorldshall4>(game, ModulePath("levelext", RmWorldshall4::kName));
}

}  // namespace curio::game
