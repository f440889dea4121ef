/*
 * Answers questions about the registered chapters by searching them in registration order, where
 * the first match wins. The pointers and references handed out lead into the registry's own
 * vector, so a later Add may leave them dangling; the track functions at the end go from a track's
 * saved record to its chapter.
 */
#include "game/shell/chapters.hpp"

#include <algorithm>

#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

// The result refers into `rows` or to the static empty string, so the table must outlive it.
const std::string& KeyTaskOf(const std::vector<ProgressRow>& rows, std::string_view event) {
  static const std::string kNone;
  for (const ProgressRow& row : rows)
    if (row.event == event) return row.key_task;
  return kNone;
}

std::vector<std::string> Chapter::DeployItems() const {
  std::vector<std::string> items;
  if (!progress_rows) return items;
  // rfind with position 0 tests the prefix only: "inv_lamp" passes, "my_inv_lamp" does not. An
  // owner of several rows is listed once.
  for (const ProgressRow& row : progress_rows())
    if (row.owner.rfind("inv_", 0) == 0 && std::find(items.begin(), items.end(), row.owner) == items.end())
      items.push_back(row.owner);
  return items;
}

std::string Chapter::LevelPath() const { return LevelModulePath(id); }

std::string Chapter::InventoryPath() const { return InventoryModulePath(id, inventory); }

std::vector<std::string> Chapter::ModuleNames() const {
  std::vector<std::string> names;
  names.reserve(modules.size());
  for (const ChapterModule& m : modules) names.push_back(m.name);
  return names;
}

const PartCounter* Chapter::FindCounter(std::string_view item) const {
  for (const PartCounter& c : counters)
    if (c.item == item) return &c;
  return nullptr;
}

void ChapterRegistry::Add(Chapter chapter) {
  for (Chapter& c : chapters_)
    if (c.id == chapter.id) {
      // Replacing in place keeps the chapter's rank in the story order.
      c = std::move(chapter);
      return;
    }
  chapters_.push_back(std::move(chapter));
}

const Chapter* ChapterRegistry::Find(std::string_view id) const {
  for (const Chapter& c : chapters_)
    if (c.id == id) return &c;
  return nullptr;
}

const Chapter* ChapterRegistry::ByInventory(std::string_view module) const {
  // Chapters without an inventory are skipped, or an empty name would match the first of them.
  for (const Chapter& c : chapters_)
    if (!c.inventory.empty() && c.inventory == module) return &c;
  return nullptr;
}

const Chapter* ChapterRegistry::ByNumber(int number) const {
  for (const Chapter& c : chapters_)
    if (c.number == number) return &c;
  return nullptr;
}

const std::vector<TutorialPage>& ChapterRegistry::TutorialOf(const Chapter& chapter) const {
  // Own pages win over borrowed ones.
  if (!chapter.tutorial.empty() || chapter.tutorial_of.empty()) return chapter.tutorial;
  const Chapter* from = Find(chapter.tutorial_of);
  // Borrowing goes one step: the named chapter's own list is returned even if it borrows in turn.
  // An unknown name or the chapter itself gives the empty own list.
  return from && from != &chapter ? from->tutorial : chapter.tutorial;
}

const PartCounter* ChapterRegistry::FindCounter(std::string_view item) const {
  for (const Chapter& c : chapters_)
    if (const PartCounter* counter = c.FindCounter(item)) return counter;
  return nullptr;
}

bool ChapterRegistry::Plays(std::string_view level) const {
  return Find(level) != nullptr || level == "levelexp" || level == "levelrpl";
}

std::string ChapterRegistry::FirstOf(std::string_view track) const {
  for (const Chapter& c : chapters_)
    if (c.track == track) return c.id;
  // With no chapter on the track "exp", this gives "levelexp", a level Plays accepts.
  return "level" + std::string(track);
}

const Chapter* ChapterOfTrack(Game& game, const std::string& type) {
  // A track without a common record has no chapter, and neither has one whose record names an
  // unregistered level.
  const Json* common = state::TrackCommon(game.kelm_global(), type);
  return common ? game.chapters.Find(state::Text(*common, "chapter")) : nullptr;
}

const Chapter* CurrentChapter(Game& game) { return ChapterOfTrack(game, game.prg.current); }

}  // namespace curio::game
