#pragma once
// The replay level `levelrpl` ("assets/levels/levelrpl/mod_levelrpl"): the game screen without inventory, map or
// story widgets, a chapter description with the one hub room and the progress rows of the 26 replayable scenes,
// and the level load in the progress type "rpl". The scenes themselves are loaded later, one by one, by the hub.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

class LevelRpl : public LevelModule {
 public:
  static constexpr const char* kName = "levelrpl";
  static constexpr const char* kPath = "assets/levels/levelrpl/mod_levelrpl";
  static constexpr const char* kType = "rpl";
  explicit LevelRpl(Game& game);

  void Start(const std::optional<std::string>& param) override;
  // Hides the hint, menu, skip and guide buttons and takes their input.
  void InterfaceDisable();

  // The progress rows of the level, in the order the level load creates their entries.
  static std::vector<std::string> Rows();
};

// Registers the replay level and its hub room.
void RegisterLevelrpl(Game& game);

}  // namespace curio::game
