#include <memory>

#include "game/cheats/cheater.hpp"
#include "game/cheats/cheater_ios.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

// Declared with the other folders' registrations in game/register_all.hpp, which this folder may not include.
void RegisterCheats(Game& game) {
  game.engine.modules.Register(path::kCheater, [&game] { return std::make_unique<Cheater>(game); });
  game.engine.modules.Register(path::kCheaterIos, [&game] { return std::make_unique<CheaterIos>(game); });
}

}  // namespace curio::game
