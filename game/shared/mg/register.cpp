#include <memory>

#include "game/register.hpp"
#include "game/shared/mg/input_code.hpp"
#include "game/shared/mod_common.hpp"

namespace curio::game {

void RegisterSharedMg(Game& game) {
  game.engine.modules.Register(path::kInputCode, [&game] { return std::make_unique<InputCodeClass>(game); });
}

}  // namespace curio::game
