/*
 * Gathers the chapter's name, number, paths, module list and progress rows into one ChapterStart
 * and hands it to StartChapter with the caller's parameter.
 */
#include "game/levels/level3/mod_level3.hpp"

#include "game/rooms/chapter_script.hpp"

namespace curio::game {

const std::vector<std::string>& Level3Modules() {
  // Built on the first call; later calls return a reference to the same list.
  static const std::vector<std::string> modules = {"ho_historyofevents3", "ho_reserveelements3", "ho_powersremoval3",
                                                   "mg_elements3",        "mg_corerestoration3", "mg_absorption3",
                                                   "rm_worldshall3",      "rm_backyard3",        "rm_housebasement3",
                                                   "rm_magicalreserve3",  "rm_sourcecore3",      "rm_souvenirstore3"};
  return modules;
}

void Level3::Start(const std::optional<std::string>& param) {
  ChapterStart start;
  start.level = kName;
  start.number = 3;
  start.inventory_path = kInvPath;
  start.start_room = kStartRoom;
  start.modules = Level3Modules();
  // Only the address is passed, so the rows must outlive its use.
  start.rows = &Level3ProgressRows();
  StartChapter(game, start, param);
}

}  // namespace curio::game
