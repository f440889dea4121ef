/*
 * Registers the level and its hub room under their paths, by which modules are loaded.
 */
#include "game/levels/levelexp/mod_levelexp.hpp"
#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"

namespace curio::game {

void RegisterLevelexp(Game& game) {
  RegisterModule<Levelexp>(game, Levelexp::kPath);
  RegisterModule<RmExpeditionroom>(game, RmExpeditionroom::kPath);
}

}  // namespace curio::game
