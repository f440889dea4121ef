/*
 * Looks up the chapter's registered description and copies it field by field into the start record
 * that StartChapter runs; with no description registered, it writes a log line and starts nothing.
 */
#include "game/levels/levelext/mod_levelext.hpp"

#include "engine/engine.hpp"
#include "game/levels/levelext/mod_levelext_inv.hpp"
#include "game/rooms/chapter_script.hpp"

namespace curio::game {

void Levelext::Start(const std::optional<std::string>& param) {
  const Chapter* c = game.chapters.Find(kName);
  if (!c) {
    engine().log.Write("Chapter levelext: no description registered");
    return;
  }
  ChapterStart start;
  start.level = c->id;
  start.type = c->track;
  start.number = c->number;
  start.inventory_path = LevelextInv::kPath;
  start.start_room = c->start_room;
  start.modules = c->modules;
  // progress_rows is a function that may be unset; the start record then gets null instead of a
  // call through nothing.
  start.rows = c->progress_rows ? &c->progress_rows() : nullptr;
  StartChapter(game, start, param);
}

}  // namespace curio::game
