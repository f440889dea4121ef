#pragma once
// This game's look of the loading screen, `int_loading_impl` ("assets/interface/int_loading_impl"): the icon
// turns once every 2 s, linearly, without end.
#include "game/shell/module.hpp"

namespace curio::game {

class IntLoadingImpl : public GameModule {
 public:
  static constexpr const char* kName = "int_loading_impl";
  static constexpr const char* kPath = "assets/interface/int_loading_impl";
  static constexpr const char* kIcon = "spr_int_loading_icon";
  static constexpr double kTurnTime = 2.0;
  static constexpr double kTurn = -6.28;
  explicit IntLoadingImpl(Game& game) : GameModule(game, kName) {}

  void Init() override;
};

}  // namespace curio::game
