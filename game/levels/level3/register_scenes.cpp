// The chapter's hidden-object scenes, each under its module path: one line per module.
#include "game/levels/level3/mod_level3.hpp"

namespace curio::game {

void RegisterLevel3Scenes(Game& /*game*/) {}

}  // namespace curio::game
