// The chapter's mini-games, each under its module path: one line per module.
#include "game/levels/level3/mod_level3.hpp"

namespace curio::game {

void RegisterLevel3Games(Game& /*game*/) {}

}  // namespace curio::game
