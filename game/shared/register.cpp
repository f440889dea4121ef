#include <memory>

#include "game/register.hpp"
#include "game/shared/mod_common.hpp"
#include "game/shared/mod_room.hpp"
#include "game/shared/mod_subroom.hpp"

namespace curio::game {

void RegisterShared(Game& game) {
  auto& modules = game.engine.modules;
  modules.Register(path::kCommon, [&game] { return std::make_unique<Common>(game); });
  modules.Register(path::kRoom, [&game] { return std::make_unique<Room>(game); });
  modules.Register(path::kSubroom, [&game] { return std::make_unique<Subroom>(game); });
}

}  // namespace curio::game
