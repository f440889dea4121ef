#pragma once
// The loading screen `int_loading` ("assets/shared/interface/int_loading"): the spinning icon that covers a
// level while the engine loads it. The game never adds or shows it; the engine's level loader loads this module,
// calls Init once the scene object "int_loading" exists and Destroy when the level is shown.
#include "game/shell/module.hpp"

namespace curio::game {

class IntLoading : public GameModule {
 public:
  static constexpr const char* kName = "int_loading";
  static constexpr const char* kPath = "assets/shared/interface/int_loading";
  static constexpr const char* kImplPath = "assets/interface/int_loading_impl";
  static constexpr const char* kImpl = "int_loading_impl";
  explicit IntLoading(Game& game) : GameModule(game, kName) {}

  void Init() override;
  void Destroy() override {}
};

}  // namespace curio::game
