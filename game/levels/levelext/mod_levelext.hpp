#pragma once
// The bonus chapter script `levelext` ("assets/levels/levelext/mod_levelext"): builds the game screen and the
// chapter description, loads the chapter inventory module and has the shell load the chapter in the "ext" track.
// What it starts with (track, number, start room, modules, rows) is read from the chapter's description.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

// The chapter's progress rows in story order (levelext_progress.cpp).
const std::vector<ProgressRow>& LevelextProgressRows();
// The chapter's modules in load order (levelext_chapter.cpp).
const std::vector<std::string>& LevelextModules();
// The chapter's description (registered in game/register_chapters.cpp) and the registration of its modules
// (register.cpp), which the description hands on.
Chapter LevelextChapter();
void RegisterLevelext(Game& game);
// The chapter's hidden-object scenes.
void RegisterLevelextScenes(Game& game);

class Levelext : public LevelModule {
 public:
  static constexpr const char* kName = "levelext";
  static constexpr const char* kPath = "assets/levels/levelext/mod_levelext";

  explicit Levelext(Game& game) : LevelModule(game, kName) {}
  void Start(const std::optional<std::string>& param) override;
};

}  // namespace curio::game
