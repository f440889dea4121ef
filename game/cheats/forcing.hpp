#pragma once
// Progress forcing as both developer panels do it: completing story rows without playing them, so that the forced
// events take effect as if played. The desktop panel and the phone panel call these same operations.
#include <functional>
#include <string>
#include <vector>

#include "game/shell/chapters.hpp"
#include "game/shell/game.hpp"

namespace curio::game::forcing {

// The chapter's progress rows in story order: its registered description when the chapter in play is
// registered, else what the chapter script built.
std::vector<ProgressRow> Rows(Game& game);
// The chapter's rooms, read the same way.
std::vector<std::string> RoomNames(Game& game);
// The progress type the tools work on: the track of the level on screen, which a developer key that loads no
// level (the timed search's, say) does not change; the saved current type while no level has set one.
std::string TrackType(Game& game);
// That track of the saved state; null when there is none.
engine::Json* Track(Game& game);
// Rows counted from 1.
bool RowDone(Game& game, const std::vector<ProgressRow>& rows, int row);
// Marks the row done and queues its event's subscribers; false, and nothing done, when the row is done already or
// there is no such row. Sets nothing else: no start, no counting, no analytics, no save.
bool ForceRow(Game& game, const std::vector<ProgressRow>& rows, int row);
// Runs `run` with the forcing flag up, so that an item a handler adds with a scene object drops the object and
// joins the strip without its flight, whichever panel forces.
void WithFlag(Game& game, const std::function<void()>& run);
// A jump to a place from a panel's list: an open zoom zone closes first, as a room change of the game does, so
// that no zone of the old room stays over the new one.
void JumpTo(Game& game, const std::string& room, int fade);

}  // namespace curio::game::forcing
