/*
 * Registers the shared base modules, common, room and subroom, each under its fixed path constant.
 */
#include "game/register.hpp"
#include "game/shared/mod_common.hpp"
#include "game/shared/mod_room.hpp"
#include "game/shared/mod_subroom.hpp"

namespace curio::game {

void RegisterShared(Game& game) {
  RegisterModule<Common>(game, path::kCommon);
  RegisterModule<Room>(game, path::kRoom);
  RegisterModule<Subroom>(game, path::kSubroom);
}

}  // namespace curio::game
