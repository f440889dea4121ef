#pragma once
// The economy's two small panels under the port root: energy (`port_energy_panel`, amount, fill bar and the
// countdown to the next refill step) and coins (`port_coins_panel`). Both slide down from the top edge, refresh
// on the platform's balance notifications and open the shop when tapped.
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "game/phone/port_module.hpp"

namespace curio::game {

// The panels' one holder stands above every window that hangs them, and shows while one of them does: the options
// window or the shop on the window stack, or the main menu on screen (whose play button hangs the coins panel), and
// while a step of the economy tutorial holds the panels. A panel hung through a window that has gone is gone with
// it, as it would be inside that window.
void ShowPanelHolderWithItsWindows(Game& game);

class PortPanel : public PortModule {
 public:
  static constexpr double kSlide = 0.3;
  static constexpr double kFullWidth = 120;

  PortPanel(Game& game, const char* name, const char* prefix, bool energy);
  ~PortPanel() override;

  void Init() override;
  void Destroy() override;
  void Show(const Json& param) override;
  void Hide() override;
  void EventAnimEnd(const std::string& id) override;
  void MouseDown(const std::string& object) override;
  bool GetShowState() const;

 protected:
  // Off in the coins-only economy, for the energy panel.
  bool Off() const;
  double Amount() const;
  void SetAmount(double amount);
  void Update();
  void Refresh();
  // The application went to the background (or the pause picture came up): the balances are read again when
  // it is back.
  void OnPauseShow();
  void OnPauseResume();
  void Unsubscribe(std::vector<engine::Bus::SubId>& subs);
  std::string Root() const { return std::string("obj_") + prefix_; }
  // The root's own holder under the port root, where it hangs unless a window takes it.
  std::string Wrapper() const { return Root() + "_wrapper"; }
  std::string Obj(const char* kind) const { return std::string(kind) + prefix_; }

  const char* prefix_;
  bool energy_;
  bool shown_ = false;
  engine::Bus& bus_;
  engine::Bus::SubId refresh_sub_ = 0;
  std::vector<engine::Bus::SubId> pause_subs_, resume_subs_;
};

class PortEnergyPanel : public PortPanel {
 public:
  static constexpr const char* kName = "port_energy_panel";
  static constexpr double kDefaultCap = 1000;
  explicit PortEnergyPanel(Game& game) : PortPanel(game, kName, "energy_panel", true) {}
  // A hide request leaves the energy panel shown, where it hangs.
  void Hide() override { ShowPanelHolderWithItsWindows(game); }
  void ShowTimer();
  void HideTimer();
  double Cap() const { return cap_; }
  // "mm:ss", minutes not folded into hours; -1 reads 0.
  static std::string Countdown(double seconds);

 private:
  friend class PortPanel;
  void Tick();
  void StopTick();
  double cap_ = kDefaultCap;
  bool timer_shown_ = false;
};

class PortCoinsPanel : public PortPanel {
 public:
  static constexpr const char* kName = "port_coins_panel";
  explicit PortCoinsPanel(Game& game) : PortPanel(game, kName, "coins_panel", false) {}
  // Re-parenting around the shop window.
  void showshop();
  void showafter();
};

}  // namespace curio::game
