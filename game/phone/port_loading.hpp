#pragma once
// The port's waiting overlay `port_loading` ("assets/levels/common/port/mod_port_loading"): a full-screen backdrop
// with a turning spinner, laid over the game while it waits for the network.
#include "game/phone/port_module.hpp"

namespace curio::game {

class PortLoading : public PortModule {
 public:
  static constexpr const char* kName = "port_loading";
  static constexpr double kFade = 0.3;
  explicit PortLoading(Game& game) : PortModule(game, kName) {}

  void Init() override;
  void Show(const Json& param) override;
  void Hide() override;
  bool Shown() const { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace curio::game
