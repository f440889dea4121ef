#pragma once
// The check of a saved state the profile store has read, before the game takes it.
#include <string>

#include "engine/json.hpp"

namespace curio::engine {
class Engine;
class Log;
}  // namespace curio::engine

namespace curio::game::state {

// What is wrong with a saved state, or empty. Every record that the game reads out of the state as a table (the
// progress, its tracks, each track's `common` and rows, the shell's and the rules' own records) must be a record,
// or a list where the game keeps one, whenever it is there: its readers would go on from a table they do not have.
// A damaged field is mended here with a log line instead: a game mode that is not a whole number from 0 to 3 reads
// as the default mode.
std::string CheckSaved(engine::Json& global, engine::Log& log);

// Checks the state the current profile's load has just taken. False when a record is of the wrong type: the save
// is damaged as an unreadable one is, so the line says what is wrong and its file is kept aside at once; the state
// in memory is still the damaged one, and the caller starts a fresh one.
bool CheckLoaded(engine::Engine& e);

}  // namespace curio::game::state
