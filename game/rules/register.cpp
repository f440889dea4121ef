/*
 * Registers three module classes of the rules with the game, each tied to the path constant it is
 * registered under.
 */
#include "game/rules/common_impl.hpp"
#include "game/rules/mod_subroom_impl.hpp"
#include "game/shell/module.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/mod_room.hpp"

namespace curio::game {

void RegisterRules(Game& game) {
  RegisterModule<CommonImpl>(game, path::kCommonImpl);
  RegisterModule<RoomImpl>(game, path::kRoomImpl);
  RegisterModule<SubroomImpl>(game, path::kSubroomImpl);
}

}  // namespace curio::game
