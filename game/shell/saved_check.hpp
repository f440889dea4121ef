#pragma once
// The check of a saved state the profile store has read, before the game takes it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.hpp"

namespace curio::engine {
class Engine;
class Log;
}  // namespace curio::engine

namespace curio::game {
class ChapterRegistry;
}  // namespace curio::game

namespace curio::game::state {

// Every record that the game reads out of the state as a table (the progress, its tracks, each track's `common`
// and rows, the shell's and the rules' own records) must be a record, or a list where the game keeps one, whenever
// it is there: its readers would go on from a table they do not have. One that is not costs only itself: it takes
// the value a fresh state has there (a track, a track's `common`, the achievements record start afresh), or is
// dropped where a fresh state has none (a track's row, which the level load makes anew). A game mode that is not a
// whole number from 0 to 3 reads as the default mode. `fresh` makes a fresh state; it is asked only when something
// is mended. Answers the log line of each place mended ("Saved state of profile "Ann": progress/ext/use_x is a
// number, not a record; it is dropped"); a state that is not a record at all is left to the caller.
// Given the chapters, a mend leaves no story stuck and moves none back. A row of a chapter dropped, or whose `done`
// or `start` is of the wrong type, takes what the rest of the chapter says: once its steps before it are done, it
// is done when a step that needs it is done or under way (or, for a step that is no pickup, find, use or
// dialogue, a step after it), a win is under way and a film seen. A track's `common` that starts afresh, or whose
// `chapter` is not a text or names no chapter of the track's story, takes the chapter the track's rows say (the
// furthest begun), its saved room when that is one of the chapter's own, else the chapter's start room, and for a
// fresh `common` the game started or won as the rows show it.
std::vector<std::string> MendSaved(engine::Json& global, std::string_view profile,
                                   const std::function<engine::Json()>& fresh,
                                   const ChapterRegistry* chapters = nullptr);

enum class Loaded {
  kWhole,    // nothing was wrong
  kMended,   // a part was mended; the rest is the saved state
  kDamaged,  // the state is not a record: its file is kept aside, and the caller starts a fresh one
};

// Checks the state the current profile's load has just taken. Each mended place gets its own log line, and a copy
// of the file as it was read is kept aside ("<file>.damaged-<n>") before the mended state is saved over it. Where
// no copy can be written, the store holds the file as damaged (`IsDamaged`): the mended state is played on in
// memory, and a save moves the file aside before it writes, or leaves it as it is.
Loaded CheckLoaded(engine::Engine& e, const std::function<engine::Json()>& fresh,
                   const ChapterRegistry* chapters = nullptr);

}  // namespace curio::game::state
