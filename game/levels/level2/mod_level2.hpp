#pragma once
// The chapter 2 script `level2` ("assets/levels/level2/mod_level2"): builds the game screen and the chapter
// description, loads the chapter inventory module and has the shell load the chapter with the saved state.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

// The chapter's progress rows in story order (level2_progress.cpp).
const std::vector<ProgressRow>& Level2ProgressRows();
// The chapter's modules in load order.
const std::vector<std::string>& Level2Modules();
// The chapter's description (registered in game/register_chapters.cpp) and the registration of its modules
// (register.cpp), which the description hands on.
Chapter Level2Chapter();
void RegisterLevel2(Game& game);
// The chapter's hidden-object scenes and mini-games under their module paths (register_scenes.cpp).
void RegisterLevel2Scenes(Game& game);

class Level2 : public LevelModule {
 public:
  static constexpr const char* kName = "level2";
  static constexpr const char* kPath = "assets/levels/level2/mod_level2";
  static constexpr const char* kInvPath = "assets/levels/level2/mod_level2_inv";
  static constexpr const char* kStartRoom = "rm_anotherportal2";

  explicit Level2(Game& game) : LevelModule(game, kName) {}
  void Start(const std::optional<std::string>& param) override;
};

}  // namespace curio::game
