#pragma once
// The economy tutorial `port_tutorial` ("assets/levels/common/port/mod_port_tutorial"): four small steps that
// teach the free offer, running out of energy, later shortages and the free energy gift. Some steps take over
// the shop's or the panels' controls until the player has done what the step asks.
#include <optional>
#include <string>

#include "engine/scene.hpp"
#include "game/phone/port_module.hpp"

namespace curio::game {

class PortTutorial : public PortModule {
 public:
  static constexpr const char* kName = "port_tutorial";
  static constexpr double kFade = 0.3;
  // Saved: step 4's gift, left on offer when its step closed, is still to be taken.
  static constexpr const char* kGiftOwed = "tutorial_gift_owed";

  explicit PortTutorial(Game& game) : PortModule(game, kName) {}

  void Init() override;
  void Show(const Json& param) override;
  void Hide() override;
  void MouseDown(const std::string& object) override;
  void EventAnimEnd(const std::string& id) override;

  int Current() const { return current_; }
  bool Shown() const { return shown_; }
  // Whether a step still holds the shop locked, or the panels' taps.
  bool ShopLocked() const { return shop_lock_; }
  bool PanelsTaken() const { return panels_taken_; }
  // The free offer's button while a step holds the shop: takes the offer, releases the shop, closes the step.
  void OnFreeOffer();
  // The shop laid its lots out anew (opened again): a step that still holds it locks them again and, for the
  // gift, shows it again, so that the free offer shows what taking it gives.
  void HoldAgain();
  // The shop is laid out: a gift the saved state still owes (its step closed before a quit) holds it again.
  void ResumeGift();
  // The back key: a step on screen closes as its close mark closes it; false when none is up.
  bool Back();
  // Puts the step's arrow beside what the step names, pointing at it: the shop's free offer or the energy panel.
  void PlaceArrow();
  // Keeps the arrow there while its step is up: what it names may slide in or move (a panel, a window).
  void FollowArrow();

 private:
  void SizeWindow(int step, bool button);
  void LockShop(bool lock);
  void HoldShop(int step);
  void ShowGift();
  void TakePanels();
  void OpenShopForTutorial();

  int current_ = 0;
  bool shown_ = false;
  bool closing_ = false;  // the step on screen is fading out
  bool shop_lock_ = false;
  int lock_step_ = 0;
  bool panels_taken_ = false;
  bool gift_owed_ = false;  // step 2 closed with no shop open: the panels' shop opening brings the gift
  engine::Handler energy_handler_, coins_handler_;
};

}  // namespace curio::game
