#include "game/levels/levelext/mod_levelext.hpp"
#include "game/levels/levelext/mod_levelext_inv.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// The chapter's rooms, scenes and mini-games join here as they are built; the level load logs each module it
// does not find and goes on.
void RegisterLevelext(Game& game) {
  RegisterModule<Levelext>(game, Levelext::kPath);
  RegisterModule<LevelextInv>(game, LevelextInv::kPath);
  RegisterLevelextScenes(game);
}

}  // namespace curio::game
