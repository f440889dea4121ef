#pragma once
// The shape every port module has: a root object from scene data under `port_common`, and the operations the
// platform's port requests reach ("init" runs Init of every port module; "<kind>" "show" and "hide" run Show and
// Hide of `port_<kind>`).
#include <string>

#include "game/shell/module.hpp"

namespace curio::game {

namespace port_path {
inline constexpr const char* kCommon = "assets/levels/common/port/mod_port_common";
inline constexpr const char* kEnergyPanel = "assets/levels/common/port/mod_port_energy_panel";
inline constexpr const char* kCoinsPanel = "assets/levels/common/port/mod_port_coins_panel";
inline constexpr const char* kShop = "assets/levels/common/port/mod_port_shop";
inline constexpr const char* kTutorial = "assets/levels/common/port/mod_port_tutorial";
inline constexpr const char* kLoading = "assets/levels/common/port/mod_port_loading";
inline constexpr const char* kDialog = "assets/levels/common/port/mod_port_dialog";
}  // namespace port_path

class PortModule : public GameModule {
 public:
  using GameModule::GameModule;
  virtual void Show(const Json& param) { (void)param; }
  virtual void Hide() {}
  virtual void EventAnimEnd(const std::string& id) { (void)id; }
  virtual void MouseDown(const std::string& object) { (void)object; }

 protected:
  // Puts the root object, named as the module, under `port_common` at `z`; without `port_common` it stays
  // where it is, and that is logged.
  void AttachRoot(int z);
  // Scales the content wrapper by the port's rescale and stretches the backdrop picture over the application.
  void FitToApp(const std::string& wrapper, const std::string& back);
};

}  // namespace curio::game
