#pragma once
// The bonus chapter script `levelext` ("assets/levels/levelext/mod_levelext"): builds the game screen and the
// chapter description, loads the chapter inventory module and has the shell load the chapter in the "ext" track.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

// The chapter's progress rows in story order (levelext_progress.cpp).
const std::vector<ProgressRow>& LevelextProgressRows();
// The chapter's modules in load order.
const std::vector<std::string>& LevelextModules();
// The chapter's description (registered in game/register_chapters.cpp) and the registration of its modules
// (register.cpp), which the description hands on.
Chapter LevelextChapter();
void RegisterLevelext(Game& game);

class Levelext : public LevelModule {
 public:
  static constexpr const char* kName = "levelext";
  static constexpr const char* kPath = "assets/levels/levelext/mod_levelext";
  static constexpr const char* kInvPath = "assets/levels/levelext/mod_levelext_inv";
  static constexpr const char* kStartRoom = "rm_worldshall4";
  static constexpr const char* kTrack = "ext";
  static constexpr int kNumber = 4;

  explicit Levelext(Game& game) : LevelModule(game, kName) {}
  void Start(const std::optional<std::string>& param) override;
};

}  // namespace curio::game
