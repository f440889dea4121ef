#pragma once
// The chapter map's visit list as the room hook of the rules writes it (`VisitMapRoom`): each story room the
// player enters is added once to `room` of the current track's `map` record, with an empty task list under its
// name in `task`. The chapter map records its visits through this and then draws them; in a level without the
// map the hook keeps the list alone.
#include <string>

#include "game/shell/game.hpp"

namespace curio::game::dialogs {

// False when the room never counts as a visit (menu rooms, the tracks "scr", "rpl" and "exp").
bool VisitMapRoom(Game& game, const std::string& room);

}  // namespace curio::game::dialogs
