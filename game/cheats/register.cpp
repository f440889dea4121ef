#include "game/cheats/cheater.hpp"
#include "game/register_all.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

void RegisterCheats(Game& game) { RegisterModule<Cheater>(game, path::kCheater); }

}  // namespace curio::game
