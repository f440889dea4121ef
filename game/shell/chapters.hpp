#pragma once
// The chapters of the game. Each chapter's folder registers one description of itself; the shell, the rules, the
// widgets and the port layer loop over the registered chapters instead of naming them, so adding a chapter is its
// folder and one registration line.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curio::engine {
class Module;
}

namespace curio::game {

class Game;

// How a module of a chapter's folder is made on the game (`MakerOf<T>`, game/shell/module.hpp).
using ModuleMaker = std::function<std::unique_ptr<engine::Module>(Game&)>;

// A room, hidden-object scene or mini-game of a chapter: its name ("rm_portal1") and how it is made. The chapter's
// registration puts it under its module path.
struct ChapterModule {
  std::string name;
  ModuleMaker make;
};

// A multi-part item of the chapter: the parts its inventory icon counts, and whether each found part shows its
// picture.
struct PartCounter {
  std::string item;
  int parts = 0;
  bool pictures = true;
};

// A scene or mini-game and the room it returns to, known from the chapter's start on (its own Init names it once
// it has been entered).
struct ChapterExit {
  std::string module;
  std::string room;
};

// A row of the chapter's progress table, in story order.
struct ProgressRow {
  std::string event;
  std::string owner;  // empty, a module name, or a deploy item's `inv_` name
  std::vector<std::string> needs;
  // The last row of a chapter may have no prerequisite list at all (not even an empty one).
  bool no_needs = false;
  // Flags of the row's saved entry that the rest of the track implies: `flag` is true once `once` is done. A
  // mend that makes the entry anew gives them back.
  struct ImpliedFlag {
    std::string flag;
    std::string once;
  };
  std::vector<ImpliedFlag> flags{};
  // What the row's play hands out besides its handlers' scene changes, so that a forced row takes effect as if
  // played: the key task that is current from then on, the entry whose flag named like the task the play sets
  // (the note taken), and the tutorial page the player has answered by the next step. Empty for none.
  std::string key_task{};
  std::string task_entry{};
  std::string tutorial_page{};
  ProgressRow HandsOut(std::string task, std::string entry = {}, std::string page = {}) && {
    key_task = std::move(task);
    task_entry = std::move(entry);
    tutorial_page = std::move(page);
    return std::move(*this);
  }
};

// The key task a row of the table hands out; empty for none or an unknown row.
const std::string& KeyTaskOf(const std::vector<ProgressRow>& rows, std::string_view event);

// A gate of the phone highlight list: the module it lies in, the short name of the room it leads to, and
// 1 when it is usable from the start.
struct ChapterGate {
  std::string owner;
  std::string to;
  int lit = 0;
};

// Videos a room enlarges on phones: the room's lookup name ("portal1", "level1_inv") and per video the horizontal
// scale scene data places it at.
struct ChapterVideos {
  std::string room;
  std::vector<std::pair<std::string, std::string>> videos;
};

// A dialogue the cameo button starts, tested in order: once `trigger` is done and `dialogue` is not, the press
// calls the operation `dialogue` of `module`.
struct CameoDialogue {
  std::string trigger;
  std::string dialogue;
  std::string module;
};

// A page of the tutorial: its bubble's place, whether the player may skip it, and the arrows it points with.
struct TutorialArrow {
  std::string target;  // empty: placed in the bubble's layer
  double x = 0, y = 0, angle = 0;
  bool attach = false;
};
struct TutorialPage {
  std::string name;
  bool noskip = false;
  double x = 0, y = 0;
  bool input = false;
  std::string next;  // empty for none
  std::vector<TutorialArrow> arrows;
};

// Which story a chapter belongs to: the main story's chapters share one completion percentage, a bonus chapter
// has its own.
enum class ChapterStory { Main, Bonus };

struct Chapter {
  std::string id;             // the level's name and the `chapter` of a track's common record ("level1", "levelext")
  int number = 0;             // the map page, the cheat key F<number>
  std::string track = "std";  // the progress type it is played in
  ChapterStory story = ChapterStory::Main;
  // Its steps count in every chapter of the story, not only while it is the track's chapter.
  bool counted_always = false;
  std::string inventory;  // the chapter inventory module ("level1_inv")
  ModuleMaker make_inventory;
  std::string start_room;  // every chapter of the game has one; empty only in a description without rooms
  // Rooms, scenes and mini-games in load order; the chapter registers each of them (a description without a table,
  // as a test may register, has none).
  std::vector<ChapterModule> modules;
  const std::vector<ProgressRow>& (*progress_rows)() = nullptr;
  // The story steps analytics count completion against, in story order; the finale reports 100 % whatever the
  // count.
  std::vector<std::string> milestones;
  std::string finale;
  std::vector<ChapterGate> gates;
  std::vector<ChapterVideos> videos;
  std::vector<CameoDialogue> cameo;
  std::vector<TutorialPage> tutorial;
  // A chapter that offers an earlier chapter's pages names it here instead of listing them (a player coming from
  // there keeps the pages already shown).
  std::string tutorial_of;
  // The step after which the deploy view's tutorial offers the page of a used deploy item (empty for none).
  std::string deploy_tutorial_event;
  // What the outro hands on: the next level and the room it starts in (empty at the end of a story).
  std::string next_level;
  std::string next_room;
  // The rooms of its map page (short names, in the page's order).
  std::vector<std::string> map_rooms;
  // The fight mini-games (short names), where the map may not be opened.
  std::vector<std::string> fights;
  std::vector<PartCounter> counters;
  std::vector<ChapterExit> exits;
  bool hide_map = false;  // the map button starts hidden
  // Reports the analytics step "LevelUp" before its load.
  bool level_up = false;

  // The saved-state counter of the steps analytics counted.
  std::string Counter() const { return id + "_progress_count"; }
  // Whether it has rooms: every chapter of the game does; a description without a table registers only itself.
  bool Built() const { return !modules.empty(); }
  std::vector<std::string> ModuleNames() const;
  // The paths of its level module ("assets/levels/level1/mod_level1") and its inventory module.
  std::string LevelPath() const;
  std::string InventoryPath() const;
  // The multi-part item's counter; null for none of this chapter.
  const PartCounter* FindCounter(std::string_view item) const;
  // The deploy items of the chapter: the `inv_` owners of its progress rows, in the order they first appear.
  std::vector<std::string> DeployItems() const;
};

// The registered chapters, in story order (the order they are registered in).
class ChapterRegistry {
 public:
  // A chapter registered again replaces the earlier description in its place.
  void Add(Chapter chapter);
  const std::vector<Chapter>& All() const { return chapters_; }
  const Chapter* Find(std::string_view id) const;
  // The chapter whose inventory module this is; null for none.
  const Chapter* ByInventory(std::string_view module) const;
  // The chapter of this map page and cheat key; null for none.
  const Chapter* ByNumber(int number) const;
  // The tutorial pages the chapter offers: its own, or those of the chapter it names.
  const std::vector<TutorialPage>& TutorialOf(const Chapter& chapter) const;
  // The counter of a multi-part item of any chapter; null for none.
  const PartCounter* FindCounter(std::string_view item) const;
  // The chapter a fresh track starts at: the first chapter played in it, else "level" + the track (the levels of
  // the other modes).
  std::string FirstOf(std::string_view track) const;
  // Whether a level name is one the game plays: a registered chapter, or the level of a game mode that is no
  // chapter ("levelexp", "levelrpl").
  bool Plays(std::string_view level) const;

 private:
  std::vector<Chapter> chapters_;
};

// The registered chapter a track plays now (the `chapter` of its common record); null when it is none.
const Chapter* ChapterOfTrack(Game& game, const std::string& type);
// The chapter of the track in play.
const Chapter* CurrentChapter(Game& game);

}  // namespace curio::game
