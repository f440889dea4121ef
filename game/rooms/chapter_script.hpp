#pragma once
// The start every chapter script shares: the game screen, the chapter description, the chapter inventory module,
// the level load with the saved state, then the deploy relations, the tutorial, the key task and the bonus finds
// made in an earlier play. A chapter gives only what is its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

struct ChapterStart {
  std::string level;           // "level2"
  std::string type = "std";    // the progress type it is played in
  int number = 0;              // names its bonus finds: get_collect_<n>_1..3, get_screensaver_<n>_1..6
  std::string inventory_path;  // "assets/levels/level2/mod_level2_inv"
  std::string start_room;
  std::vector<std::string> modules;
  // The chapter's table, which outlives every load.
  const std::vector<ProgressRow>* rows = nullptr;
  bool hide_map = false;  // the map button starts hidden
  // After the inventory module and the late widgets, before the level load.
  std::function<void()> before_load;
  // Right after the level load, before the deploy relations.
  std::function<void()> after_load;
};

// Runs a chapter's start with the parameter of the start trigger (a cheat key's jump index, or none).
void StartChapter(Game& game, const ChapterStart& start, const std::optional<std::string>& param);

// The set-up every chapter's inventory module (`level<n>_inv`) begins its Init with: the deploy items' plus
// markers, the deploy view's sparkles turned with the game mode, the strip's popup and enlarged videos on touch
// screens, and the cameo button shown unless the chapter has no cameo. `gfx_cache`/`gfx_gathered` keep the view's
// sparkles for the level.
void InitChapterInventory(Game& game, const std::string& module, const std::string& digit,
                          std::vector<std::string>& gfx_cache, bool& gfx_gathered, bool cameo = true);

// The tutorial pages every chapter of the main story offers (a page whose target is not in the chapter on
// screen is not shown).
std::vector<TutorialPage> StoryTutorialPages();

}  // namespace curio::game
