#pragma once
// The shop `port_shop` ("assets/levels/common/port/mod_port_shop"): coin packs bought through the store, a free
// offer of coins that comes back after a wait, and energy packs bought with coins. It opens on the shop page the
// gate or the coins panel chose last, in the window "port_shop".
#include <optional>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "game/phone/port_module.hpp"

namespace curio::game {

class PortShop : public PortModule {
 public:
  static constexpr const char* kName = "port_shop";
  static constexpr const char* kDialog = "port_shop";
  // How long a purchase may stay without its result before the shop takes input again.
  static constexpr double kPurchaseLimit = 30.0;

  struct Offer {
    int id = 0;
    std::string name;
    double currency_count = 0;
    Json price;  // a text for store packs, a number of coins for energy packs
    std::string productID, title, description, currency;
    double priceValue = 0;
  };

  explicit PortShop(Game& game);
  ~PortShop() override;

  void Init() override;
  void Destroy() override;
  void Show(const Json& param) override;
  void Hide() override;
  void MouseDown(const std::string& offer) override;
  void BtnCloseDown();
  void CallPurchaseItem(const std::string& offer);
  void CallPurchaseFailItem(const std::string& offer);
  void NotEnoughCoins();
  void ScrollTo(const std::string& page);
  // The free-offer check: "FREE" and green when it is there, else the countdown.
  void Update();
  void FillLots();

  bool Shown() const { return shown_; }
  const std::vector<Offer>& offers() const { return offers_; }
  // The scroller's position, from -1 (the coin packs' end) to 1 (the energy packs' end): the offers move with it,
  // and only the offers wholly inside the scroller's view are drawn.
  double ScrollPos() const;
  void SetScrollPos(double pos);
  // "hh:mm:ss" of a wait, each part with at least two digits.
  static std::string WaitText(double seconds);
  static bool IsFree(const std::string& offer) { return offer == "free" || offer == "free_tutorial"; }
  static bool IsEnergy(const std::string& offer) { return offer.find("energy") != std::string::npos; }
  // The energy the tutorial's gift ("free_tutorial") shows and gives: the entry of the energy part of the
  // platform's offer information, else 300.
  static constexpr double kTutorialGift = 300;
  static double TutorialGift(engine::Bridge& bridge);

 private:
  void LoadData();
  void MarkPage(const std::string& page);
  void DragPoll();
  // The scroller dragged by the finger: held on its track between its ends, its position following it.
  void FollowDrag();
  void Clip();
  void Block(bool on);
  void Report(const std::string& offer, bool ok);
  Offer* Find(const std::string& offer);
  int BalanceType() const;

  std::vector<Offer> offers_;
  bool shown_ = false;
  bool from_tutorial_ = false;
  bool drag_poll_ = false;
  // The pending purchase: its offer and a number that tells its limit timer from a later one's.
  std::optional<std::string> pending_;
  int purchase_ = 0;
  engine::Bus& bus_;
  engine::Bus::SubId update_sub_ = 0;
};

}  // namespace curio::game
