#pragma once
#include "game/shell/game.hpp"

namespace curio::game {

// The chapter's hidden-object scenes and mini-games under their module paths.
void RegisterLevel1Scenes(Game& game);

}  // namespace curio::game
