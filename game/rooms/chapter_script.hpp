#pragma once
// The start every chapter script shares: the game screen, the chapter description, the chapter inventory module,
// the level load with the saved state, then the deploy relations, the tutorial, the key task and the bonus finds
// made in an earlier play. A chapter gives only what is its own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// Runs a chapter's start from its description with the parameter of the start trigger (a cheat key's jump index,
// or none).
void StartChapter(Game& game, const Chapter& chapter, const std::optional<std::string>& param);

// The level module of every chapter ("assets/levels/<id>/mod_<id>"): starts the chapter its name describes.
class ChapterLevel : public LevelModule {
 public:
  using LevelModule::LevelModule;
  void Start(const std::optional<std::string>& param) override;
};

// Registers a built chapter's level module, inventory module and module table, each under its module path (a
// description without a table registers nothing; every chapter of the game has one). With a prefix ("ho_", "mg_"), only
// the table's modules of that kind.
void RegisterChapter(Game& game, const Chapter& chapter);
void RegisterChapterModules(Game& game, const Chapter& chapter, std::string_view prefix);

// The set-up every chapter's inventory module (`level<n>_inv`) begins its Init with: the deploy items' plus
// markers, the deploy view's sparkles turned with the game mode, the strip's popup and enlarged videos on touch
// screens, and the cameo button shown unless the chapter has no cameo. `gfx_cache`/`gfx_gathered` keep the view's
// sparkles for the level.
void InitChapterInventory(Game& game, const std::string& module, const std::string& digit,
                          std::vector<std::string>& gfx_cache, bool& gfx_gathered, bool cameo = true);

}  // namespace curio::game
