// Progress forcing: completing the story's next event, every event up to a row, one bonus row alone, and the
// revert that restarts the chapter and forces it again up to an earlier row.
#include <string>

#include "engine/engine.hpp"
#include "game/cheats/cheater.hpp"
#include "game/cheats/forcing.hpp"
#include "game/rules/mod_subroom_impl.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
using engine::Json;

// Revert fields of the saved state; they carry a revert over the level switch.
constexpr const char* kWaitingRow = "is_waiting_to_revert_progress";
constexpr const char* kGoToRoom = "cheater_go_to_room";
constexpr const char* kSavedMap = "saved_map_progress";
// What the player earned outside the story: a revert of the story keeps it.
const char* const kEarned[] = {"collect", "screensavers", "achievements", "map"};
constexpr int kKeyBeforeF1 = 111;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The number that ends an event name ("get_screensaver_2_3" gives 3); 0 when it ends otherwise.
int TrailingNumber(const std::string& event) {
  const size_t at = event.find_last_not_of("0123456789");
  const std::string digits = at == std::string::npos ? event : event.substr(at + 1);
  if (digits.empty() || digits.size() > 6) return 0;
  return std::stoi(digits);
}
}  // namespace

Json* Cheater::Track() { return forcing::Track(game); }

bool Cheater::RowDone(int row) { return forcing::RowDone(game, rows_, row); }

bool Cheater::ForceRow(int row) { return forcing::ForceRow(game, rows_, row); }

void Cheater::RunQueued() {
  if (currentroom_.empty()) currentroom_ = game.room.GetCurrent();
  game.common.CallRoomEventHandlers(currentroom_);
}

int Cheater::ProgressFind() {
  const int m = static_cast<int>(ReadRows().size());
  for (int i = 1; i <= m; ++i)
    if (!RowDone(i)) return i;
  return m;
}

void Cheater::Step() {
  if (auto* zone = engine().modules.Get<SubroomImpl>(SubroomImpl::kName); zone && zone->subroom_anim) return;
  ProgressStep();
}

void Cheater::ProgressStep() {
  // The menu level has no story of its own: the chapter description there is the last chapter's, and its rows
  // would be written into whatever track the menu holds.
  if (game.cmn.is_inmenunow) {
    Log("no chapter is played in the menu, so no progress is forced");
    return;
  }
  is_progress_executing_now = true;
  const int m = static_cast<int>(ReadRows().size());
  for (int i = 1; i <= m; ++i)
    if (ForceRow(i)) break;
  RunQueued();
  is_progress_executing_now = false;
}

void Cheater::ProgressExecute(int first, int last) {
  if (game.cmn.is_inmenunow) {
    Log("no chapter is played in the menu, so no progress is forced");
    return;
  }
  if (first > last) {
    RevertTo(last);
    return;
  }
  is_progress_executing_now = true;
  ReadRows();
  for (int i = first; i <= last; ++i) ForceRow(i);
  RunQueued();
  is_progress_executing_now = false;
}

void Cheater::ProgressExecuteOne(int row) {
  if (game.cmn.is_inmenunow) {
    Log("no chapter is played in the menu, so no progress is forced");
    return;
  }
  is_progress_executing_now = true;
  const auto& rows = ReadRows();
  if (row >= 1 && row <= static_cast<int>(rows.size()) && !RowDone(row)) {
    const std::string event = rows[row - 1].event;
    Json& g = game.kelm_global();
    if (Contains(event, "get_collect_")) {
      state::Obj(g, "collect")[event] = Json{{"done", 1}};
    } else if (Contains(event, "get_morphobject_")) {
      state::Obj(g, "morphings")[event] = Json{{"done", 1}};
    } else if (Contains(event, "get_screensaver_")) {
      state::Obj(g, "screensavers")[event] = Json{{"done", 1}, {"idx", TrailingNumber(event)}};
    }
    ForceRow(row);
  }
  RunQueued();
  is_progress_executing_now = false;
}

void Cheater::RevertTo(int row) {
  Json& g = game.kelm_global();
  Json* track = Track();
  const Json* common = track ? state::Find(*track, "common") : nullptr;
  const std::string chapter = common ? state::Text(*common, "chapter") : std::string();
  const std::string key = game.common.GetCheaterLevelNumByLevelName(chapter);
  // The expedition and replay tracks name no chapter with a key: there is no level to restart.
  if (key.empty()) {
    Log("the progress of \"" + chapter + "\" cannot be reverted: no chapter key restarts it");
    return;
  }
  const Json map = common && common->contains("map") ? (*common)["map"] : Json::object();
  const std::string room = game.room.GetCurrent();

  Json earned = Json::object();
  for (const char* k : kEarned)
    if (const Json* v = state::Find(g, k)) earned[k] = *v;
  game.rules.CheaterKeyPress(kKeyBeforeF1 + std::stoi(key));
  // The chapter key starts the whole game over; a rewind of the story leaves the finds and honours alone.
  for (auto it = earned.begin(); it != earned.end(); ++it) g[it.key()] = it.value();

  game.SwitchLevel(chapter, key);
  is_progress_executing_now = false;
  g[kWaitingRow] = row;
  g[kGoToRoom] = room;
  g[kSavedMap] = map;
}

void Cheater::TryToRevertProgress() {
  Json& g = game.kelm_global();
  if (!g.is_object() || !g.contains(kWaitingRow)) return;
  const int row = state::Int(g, kWaitingRow);
  if (Json* track = Track()) {
    Json& common = state::Obj(*track, "common");
    common["map"] = g.contains(kSavedMap) ? g[kSavedMap] : Json::object();
  }
  g.erase(kSavedMap);
  // A row below the first would read as another revert, over and over.
  if (row >= 1) ProgressExecute(1, row);
  g.erase(kWaitingRow);
  HandleAltF1();
  if (g.contains(kGoToRoom)) {
    const std::string room = state::Text(g, kGoToRoom);
    g.erase(kGoToRoom);
    if (!room.empty()) game.common.GotoRoom(room, 0, false);
  }
}

}  // namespace curio::game
