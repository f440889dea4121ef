#pragma once
// The menu level `menu` ("assets/levels/menu/mod_menu"): the level whose start point is "menu". Its Start adds
// the widgets the menu rooms need and hands the menu rooms to the shell's menu load, which enters the start-up
// room on a first start and the main menu when a game returns to the menu.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

class MenuLevel : public LevelModule {
 public:
  static constexpr const char* kName = "menu";
  static constexpr const char* kPath = "assets/levels/menu/mod_menu";
  explicit MenuLevel(Game& game) : LevelModule(game, kName) {}

  void Start(const std::optional<std::string>& param) override;

  // The menu rooms, in the order their Init runs.
  static const std::vector<std::string>& Rooms();
};

// Registers the menu level, its rooms and the shell's dialogs.
void RegisterMenuModules(Game& game);

}  // namespace curio::game
