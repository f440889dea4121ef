/*
 * Fills the shared chapter description with chapter 2's name, number, first room, modules and
 * progress rows, then hands it to StartChapter() with the caller's optional parameter.
 */
#include "game/levels/level2/mod_level2.hpp"

#include "game/rooms/chapter_script.hpp"

namespace curio::game {

const std::vector<std::string>& Level2Modules() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> modules = {
      "ho_whoarethesepeople2", "ho_bookpicture2",   "ho_poisonousplants2", "mg_perfumemaking2", "mg_codecracking2",
      "mg_fightwithladya2",    "rm_anotherportal2", "rm_ladyashouse2",     "rm_attic2",         "rm_anotherstore2",
      "rm_storeroom2",         "rm_changedportal2", "rm_anothersource2"};
  return modules;
}

void Level2::Start(const std::optional<std::string>& param) {
  ChapterStart start;
  start.level = kName;
  start.number = 2;
  start.inventory_path = kInvPath;
  start.start_room = kStartRoom;
  start.modules = Level2Modules();
  start.rows = &Level2ProgressRows();
  StartChapter(game, start, param);
}

}  // namespace curio::game
