#pragma once
// The chapter map's visit list as the room hook of the rules writes it (`VisitMapRoom`): each story room the
// player enters is added once to `room` of the current track's `map` record, with an empty entry in its `task`
// list. The map widget draws from this list; while no map widget fills the rules' slot, this keeps the list.
#include <string>

#include "game/shared/game.hpp"

namespace curio::game::dialogs {

void VisitMapRoom(Game& game, const std::string& room);

}  // namespace curio::game::dialogs
