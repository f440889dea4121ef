// Progress events: mark and test the entries of the current progress type. A step newly done is handed to
// `cmn.StepDone`, whose subscriber reports it (progress_report.cpp).
#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kNoTrack = "Progress: no progress type in play for ";
constexpr const char* kNoEntry = "Progress: no entry for the event ";
}  // namespace

// The entry of an event in the current track: null when there is none (nothing is created).
static Json* FindEntry(Game& game, const std::string& event) {
  Json* track = state::Track(game.kelm_global(), game.prg.current);
  Json* entry = track ? state::Find(*track, event) : nullptr;
  return entry && entry->is_object() ? entry : nullptr;
}

// An event without an entry is no row of the chapter: it reads as not done, and cheat builds say so.
static void NoEntry(Game& game, const std::string& event) {
  if (game.engine.settings.cheat && !game.prg.current.empty())
    game.engine.log.Write(kNoEntry + event + " in \"" + game.prg.current + "\"; it reads as not done");
}

bool CommonImpl::IsEventDone(const std::string& event) {
  const Json* entry = FindEntry(game, event);
  if (!entry) NoEntry(game, event);
  return entry && state::Num(*entry, "done") == 1;
}

bool CommonImpl::IsEventStart(const std::string& event) {
  const Json* entry = FindEntry(game, event);
  if (!entry) NoEntry(game, event);
  return entry && state::Num(*entry, "start") > 0;
}

void CommonImpl::SetEventStart(const std::string& event) {
  if (game.prg.current.empty()) {
    engine().log.Write(kNoTrack + event);
    return;
  }
  Json& track = state::Obj(state::Obj(game.kelm_global(), "progress"), game.prg.current);
  state::Obj(track, event)["start"] = 1;
  if (!track[event].contains("done")) track[event]["done"] = 0;
}

void CommonImpl::SetEventDone(const std::string& event) {
  if (game.prg.current.empty()) {
    engine().log.Write(kNoTrack + event);
    return;
  }
  Json& track = state::Obj(state::Obj(game.kelm_global(), "progress"), game.prg.current);
  Json& entry = state::Obj(track, event);
  // A step is reported once: marking it again (a handler run twice, a replayed save) counts nothing more.
  const bool again = state::Num(entry, "done") == 1;
  entry["done"] = 1;
  if (!entry.contains("start")) entry["start"] = 0;
  if (!again) game.cmn.StepDone(event);
}

}  // namespace curio::game
