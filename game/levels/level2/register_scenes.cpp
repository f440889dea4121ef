// The chapter's hidden-object scenes and mini-games, each under its module path: one line per module.
#include "game/levels/level2/mod_level2.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

void RegisterLevel2Scenes(Game& game) { (void)game; }

}  // namespace curio::game
