/*
 * Records the story rooms the player enters in the current track's `map`, keeping the `room` list
 * and the `task` object in step under the same short names. Rooms and tracks that don't count are
 * turned away before TrackCommon runs, since that call would make a missing record.
 */
#include "game/dialogs/map_visit.hpp"

#include <algorithm>
#include <iterator>

#include "engine/engine.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::dialogs {

namespace {
const char* const kSystemRooms[] = {"rm_menu",       "rm_intro",     "rm_credits",      "rm_achievements",
                                    "rm_extra",      "rm_moregames", "rm_collectibles", "rm_screensavers",
                                    "rm_secretroom", "rm_diary",     "rm_sequel"};
}  // namespace

bool VisitMapRoom(Game& game, const std::string& room) {
  if (room.empty() ||
      std::any_of(std::begin(kSystemRooms), std::end(kSystemRooms), [&](const char* r) { return room == r; }))
    return false;
  const std::string type = state::Text(game.kelm_global(), "currentprogress", "std");
  if (type == "scr" || type == "rpl" || type == "exp") return false;
  const auto cut = room.find('_');
  // Cuts through the first underscore only: "rm_old_house" becomes "old_house", and a name without
  // one stays whole. The system rooms are matched before this, by full name.
  const std::string short_name = cut == std::string::npos ? room : room.substr(cut + 1);
  Json& map = state::Obj(TrackCommon(game, type), "map");
  Json& rooms = map["room"];
  if (!rooms.is_array()) rooms = Json::array();
  Json& tasks = map["task"];
  if (!tasks.is_object()) {
    // An older save kept the lists in visit order: every visited room gets its list back (they were empty).
    tasks = Json::object();
    for (const Json& r : rooms)
      if (r.is_string()) tasks[r.get<std::string>()] = Json::array();
  }
  for (const Json& r : rooms)
    if (r == short_name) return true;
  rooms.push_back(short_name);
  tasks[short_name] = Json::array();
  return true;
}

}  // namespace curio::game::dialogs
