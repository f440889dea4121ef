#pragma once
// The chapter 1 script `level1` ("assets/levels/level1/mod_level1"): builds the game screen and the chapter
// description, loads the chapter inventory module and has the shell load the chapter with the saved state.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

// The chapter's progress rows in story order.
const std::vector<ProgressRow>& Level1ProgressRows();
// The chapter's modules in load order.
const std::vector<std::string>& Level1Modules();
// The chapter's description (registered in game/register_chapters.cpp) and the registration of its modules
// (register.cpp), which the description hands on.
Chapter Level1Chapter();
void RegisterLevel1(Game& game);

class Level1 : public LevelModule {
 public:
  static constexpr const char* kName = "level1";
  static constexpr const char* kPath = "assets/levels/level1/mod_level1";
  static constexpr const char* kInvPath = "assets/levels/level1/mod_level1_inv";
  static constexpr const char* kStartRoom = "rm_policestation1";

  explicit Level1(Game& game) : LevelModule(game, kName) {}
  void Start(const std::optional<std::string>& param) override;
};

}  // namespace curio::game
