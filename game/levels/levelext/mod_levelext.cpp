#include "game/levels/levelext/mod_levelext.hpp"

#include "game/rooms/chapter_script.hpp"

namespace curio::game {

const std::vector<std::string>& LevelextModules() {
  static const std::vector<std::string> modules = {
      "ho_pastevents4",    "ho_realitycomparison4",  "ho_diligentstudent4", "ho_barriermagic4",
      "mg_sourceoffilth4", "mg_cleansingfromfilth4", "mg_imprisonment4",    "mg_forgesounds4",
      "rm_worldshall4",    "rm_storagecontrol4",     "rm_anothersource4",   "rm_ladyashouse4",
      "rm_anotherstore4",  "rm_changedhall4",        "rm_changedcontrol4",  "rm_storagelibrary4",
      "rm_magicalforge4"};
  return modules;
}

void Levelext::Start(const std::optional<std::string>& param) {
  ChapterStart start;
  start.level = kName;
  start.type = kTrack;
  start.number = kNumber;
  start.inventory_path = kInvPath;
  start.start_room = kStartRoom;
  start.modules = LevelextModules();
  start.rows = &LevelextProgressRows();
  StartChapter(game, start, param);
}

}  // namespace curio::game
