/*
 * Registers the shell's three modules with the game, each type under its own path: common, room,
 * then subroom.
 */
#include "game/shell/module.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/mod_room.hpp"
#include "game/shell/mod_subroom.hpp"

namespace curio::game {

void RegisterShell(Game& game) {
  RegisterModule<Common>(game, path::kCommon);
  RegisterModule<Room>(game, path::kRoom);
  RegisterModule<Subroom>(game, path::kSubroom);
}

}  // namespace curio::game
