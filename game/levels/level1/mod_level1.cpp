/*
 * Describes chapter 1 to the shared chapter start: its modules, progress rows, first room and two
 * hooks around loading. The hook before the load makes sure a progress count exists and reports
 * it; the hook after it fills in the room that each hidden-object scene or mini-game returns to.
 */
#include "game/levels/level1/mod_level1.hpp"

#include "engine/engine.hpp"
#include "game/rooms/chapter_script.hpp"

namespace curio::game {

namespace {
constexpr const char* kType = "std";
constexpr const char* kLevelUp = "LevelUp";

// The scenes and mini-games with the room each returns to.
struct ExitRow {
  const char* module;
  const char* exitroom;
};
const ExitRow kExits[] = {
    {"ho_hopersonalfile1", "rm_policestation1"},
    {"ho_homoney1", "rm_artifactsstock1"},
    {"ho_hoidentification1", "rm_worldshall1"},
    {"mg_mgdomino1", "rm_souvenirshop1"},
    {"mg_mgbattle1", "rm_portal1"},
    {"mg_mgcoordinates1", "rm_worldshall1"},
};

}  // namespace

const std::vector<std::string>& Level1Modules() {
  static const std::vector<std::string> modules = {
      "ho_hopersonalfile1", "ho_homoney1",       "ho_hoidentification1", "mg_mgdomino1",       "mg_mgbattle1",
      "mg_mgcoordinates1",  "rm_policestation1", "rm_souvenirshop1",     "rm_artifactsstock1", "rm_portal1",
      "rm_magicspring1",    "rm_worldshall1",    "rm_magicstore1"};
  return modules;
}

void Level1::Start(const std::optional<std::string>& param) {
  ChapterStart start;
  start.level = kName;
  start.type = kType;
  start.number = 1;
  start.inventory_path = kInvPath;
  start.start_room = kStartRoom;
  start.modules = Level1Modules();
  start.rows = &Level1ProgressRows();
  start.hide_map = true;
  start.before_load = [this] {
    Json& g = game.kelm_global();
    // The default must be set first, so the report carries 0 for a new game and not a null.
    if (!g.contains("progress_count")) g["progress_count"] = 0;
    engine().bridge().Analytics(kLevelUp, Json{{"level", g["progress_count"]}});
  };
  // The scenes name the rooms they return to (their own Init does it when they are there).
  start.after_load = [this] {
    if (!game.game.relations.is_object()) return;
    for (const ExitRow& x : kExits) {
      // Indexing creates a null record for a module that has none, and the next line turns it into
      // an object. An exitroom that is already there is kept, so the table supplies defaults only.
      Json& rec = game.game.relations[x.module];
      if (!rec.is_object()) rec = Json::object();
      if (!rec.contains("exitroom")) rec["exitroom"] = x.exitroom;
    }
  };
  StartChapter(game, start, param);
}

}  // namespace curio::game
