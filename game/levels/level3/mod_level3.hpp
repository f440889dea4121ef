#pragma once
// The chapter 3 script `level3` ("assets/levels/level3/mod_level3"): builds the game screen and the chapter
// description, loads the chapter inventory module and has the shell load the chapter with the saved state.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

// The chapter's progress rows in story order (level3_progress.cpp).
const std::vector<ProgressRow>& Level3ProgressRows();
// The chapter's modules in load order.
const std::vector<std::string>& Level3Modules();
// The chapter's description (registered in game/register_chapters.cpp) and the registration of its modules
// (register.cpp), which the description hands on.
Chapter Level3Chapter();
void RegisterLevel3(Game& game);
// The chapter's hidden-object scenes (register_scenes.cpp) and mini-games (register_games.cpp) under their
// module paths.
void RegisterLevel3Scenes(Game& game);
void RegisterLevel3Games(Game& game);

class Level3 : public LevelModule {
 public:
  static constexpr const char* kName = "level3";
  static constexpr const char* kPath = "assets/levels/level3/mod_level3";
  static constexpr const char* kInvPath = "assets/levels/level3/mod_level3_inv";
  static constexpr const char* kStartRoom = "rm_worldshall3";

  explicit Level3(Game& game) : LevelModule(game, kName) {}
  void Start(const std::optional<std::string>& param) override;
};

}  // namespace curio::game
