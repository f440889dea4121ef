#pragma once
// The expedition level `levelexp` ("assets/levels/levelexp/mod_levelexp"): after the bonus chapter the player walks
// again through the revisitable rooms of the four chapters to pick up the collectibles and wallpaper pieces missed.
// It has one room of its own, the hub `rm_expeditionroom`, and loads the chapter rooms beside it in the "exp" track.
#include <optional>
#include <string>

#include "game/shell/module.hpp"

namespace curio::game {

void RegisterLevelexp(Game& game);

class Levelexp : public LevelModule {
 public:
  static constexpr const char* kName = "levelexp";
  static constexpr const char* kPath = "assets/levels/levelexp/mod_levelexp";

  explicit Levelexp(Game& game) : LevelModule(game, kName) {}
  void Start(const std::optional<std::string>& param) override;

 private:
  // Loads each revisitable room whose module is registered; the others stay out until they are.
  void LoadRooms();
};

}  // namespace curio::game
