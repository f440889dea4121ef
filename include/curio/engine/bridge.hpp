#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curio/engine/json.hpp>

namespace curio::engine {

// Names of the phone bridge's requests. Every call of the game is one named request with a record of fields,
// through `Bridge::Request`; the typed helpers below build those records and read the answers.
namespace bridge_req {
// Port dispatcher: {kind, action, param}; kind "init" initialises the port modules (asked again and again).
inline constexpr const char* kPort = "port.request";
inline constexpr const char* kPortStatus = "port.status";  // {marker}
// Energy and coins ledger.
inline constexpr const char* kLedgerCheck = "ledger.check";  // {kind, action, progress, check: true when check-only}
inline constexpr const char* kLedgerCosts = "ledger.costs";  // answers {kind: price}
inline constexpr const char* kLedgerType = "ledger.type";    // "energy" or "coins"
inline constexpr const char* kEnergy = "ledger.energy";
inline constexpr const char* kEnergyMax = "ledger.energy_max";
inline constexpr const char* kEnergyDelay = "ledger.energy_delay";  // seconds between two automatic increments
inline constexpr const char* kEnergyNext = "ledger.energy_next";    // seconds to the next increment, -1 when none
inline constexpr const char* kCoins = "ledger.coins";
// {amount}: a spend. The ledger refuses a negative amount; a cheat build's test ledger books it as a gain.
inline constexpr const char* kSpendCoins = "ledger.spend";
inline constexpr const char* kSpendEnergy = "ledger.spend_energy";  // {amount}, as kSpendCoins
inline constexpr const char* kAddCoins = "ledger.add_coins";        // {amount}: coins the game grants, not negative
inline constexpr const char* kAddEnergy = "ledger.add_energy";      // {amount}: energy the game grants, not negative
inline constexpr const char* kSetEnergy = "ledger.set_energy";      // {amount}, not negative
inline constexpr const char* kSetCoins = "ledger.set_coins";        // {amount}, not negative
inline constexpr const char* kBalance = "ledger.balance";           // answers the economy's balance record
inline constexpr const char* kFreeAvailable = "ledger.free_available";
inline constexpr const char* kFreeIn = "ledger.free_in";        // seconds until the free offer is back
inline constexpr const char* kFreeTaken = "ledger.free_taken";  // the free offer was taken now
inline constexpr const char* kPurchaseMade = "ledger.purchase_made";
inline constexpr const char* kTutorialSteps = "ledger.tutorial_steps";
inline constexpr const char* kSetTutorialSteps = "ledger.set_tutorial_steps";  // {steps}
inline constexpr const char* kAskBeforeSpending = "ledger.ask_spend";
inline constexpr const char* kSetAskBeforeSpending = "ledger.set_ask_spend";  // {value}
// Store.
inline constexpr const char* kBuy = "store.buy";  // {offer}; the result comes by callback
inline constexpr const char* kOffers = "store.offers";
inline constexpr const char* kProducts = "store.products";
inline constexpr const char* kConversion = "store.conversion";
inline constexpr const char* kServerReachable = "store.reachable";
// Analytics and marketing.
inline constexpr const char* kStatistics = "analytics.stat";   // {id, fields}
inline constexpr const char* kNamedEvent = "analytics.event";  // {name, fields}
inline constexpr const char* kMarketingPresent = "marketing.present";
inline constexpr const char* kPlacement = "marketing.placement";  // {name}
// Local notifications.
inline constexpr const char* kScheduleNotifications = "notifications.schedule";  // {events: [...]}
inline constexpr const char* kNotificationPermission = "notifications.permission";
inline constexpr const char* kNotificationFlag = "notifications.flag";
inline constexpr const char* kSetNotificationFlag = "notifications.set_flag";  // {value}
// Account.
inline constexpr const char* kSignIn = "account.signin";  // {source} or {source: "", name, password}
// A change the player typed on an account screen: {field, ...values}; answers true when the platform made it.
inline constexpr const char* kAccountChange = "account.change";
inline constexpr const char* kUserId = "account.user_id";
// Consent and personal data.
inline constexpr const char* kConsent = "consent.get";
inline constexpr const char* kSetConsent = "consent.set";  // {value}
inline constexpr const char* kExportData = "consent.export";
inline constexpr const char* kDeleteData = "consent.delete";
// Texts and links.
inline constexpr const char* kPolicyText = "texts.policy";  // {type: "policy"|"terms", language}
inline constexpr const char* kStoreName = "links.store_name";
inline constexpr const char* kOpenSupport = "links.support";
inline constexpr const char* kOpenStorePage = "links.store_page";
inline constexpr const char* kOpenBrowser = "links.browser";  // {url}
// Network.
inline constexpr const char* kReachable = "network.reachable";
inline constexpr const char* kReconnect = "network.reconnect";
inline constexpr const char* kAnotherUserRetry = "network.another_user_retry";
// Device and application.
inline constexpr const char* kKeepAwake = "device.keep_awake";   // {on}
inline constexpr const char* kDragSwitch = "device.drag";        // {value}
inline constexpr const char* kMultiTouch = "device.multitouch";  // {on}
inline constexpr const char* kOsVersion = "device.os_version";
inline constexpr const char* kLanguage = "device.language";
inline constexpr const char* kCanStart = "app.can_start";
// The game's menu has loaded: the platform runs its start-up checks and then sends bridge_msg::kLoadingComplete.
inline constexpr const char* kMenuLoadingComplete = "app.menu_loading_complete";
inline constexpr const char* kLocation = "app.location";  // {room}
inline constexpr const char* kVersion = "app.version";    // {component}
inline constexpr const char* kExit = "app.exit";
}  // namespace bridge_req

// Notifications the bridge sends to the game (through the notifier the engine binds to its bus).
namespace bridge_msg {
inline constexpr const char* kEnergyUpdated = "Event_Bridge_EnergyUpdated";
inline constexpr const char* kCoinsUpdated = "Event_Bridge_CoinsUpdated";
inline constexpr const char* kShopUpdated = "Event_Bridge_ShopUpdated";
inline constexpr const char* kSignInReply = "Event_Bridge_SignInReply";  // {source, result, username, id, email}
inline constexpr const char* kInternetRestored = "Event_Bridge_InternetRestored";
inline constexpr const char* kNotificationInfo = "Event_Bridge_LocalNotificationInfo";  // asks for the schedule
inline constexpr const char* kLoadingComplete = "Event_Bridge_LoadingComplete";         // the start-up checks are done
}  // namespace bridge_msg

// The phone bridge: store, energy and coins ledger, analytics, marketing, local notifications, account, consent,
// texts and links, network, device. This base class is what a desktop build has: every request answers "no
// answer" (null), every helper gives std::nullopt, and a purchase fails at once. A studio binds its platform by
// overriding `Request` (and `Buy`); `ScriptedBridge` is the stand-in for tests and the free-to-play mode.
class Bridge {
 public:
  using Notifier = std::function<void(std::string_view message, const Json& fields)>;
  using PortDispatcher = std::function<void(std::string_view kind, std::string_view action, const Json& param)>;
  using PurchaseDone = std::function<void(bool ok)>;

  Bridge() = default;
  virtual ~Bridge() = default;
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // The one entry point: a named request (bridge_req) with fields; null is "no answer".
  virtual Json Request(std::string_view name, const Json& fields = Json::object());
  // Buys an offer by name; `done` is called with the result exactly once, now or later.
  virtual void Buy(std::string_view offer, PurchaseDone done);
  // Moves the bridge's own timers (energy refill, free offer) by simulated seconds.
  virtual void Tick(double seconds);

  // Where the bridge's notifications go; the engine binds its bus here.
  void SetNotifier(Notifier notifier) { notifier_ = std::move(notifier); }
  // Sends a notification to the game, as the platform does.
  void Notify(std::string_view message, const Json& fields = Json::object()) const;
  // The game's port layer: the platform's port requests ("init", "shop" "show", ...) are handed to it.
  void SetPortDispatcher(PortDispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }

  // ---- typed helpers over Request ----
  // Port dispatcher: recorded as a request, then handed to the game's port layer when one is bound.
  void PortRequest(std::string_view kind, std::string_view action = {}, const Json& param = nullptr);
  void PortStatus(std::string_view marker);

  // Economy check of an action kind ("get", "use", "clk", "openho", "hint", "skip", "reset"); `action_text` is
  // what the ledger sees (the kind when empty). Charge takes the price on a yes; Check only asks.
  std::optional<bool> Charge(std::string_view kind, std::string_view action_text = {}, std::string_view progress = {});
  std::optional<bool> Check(std::string_view kind, std::string_view action_text = {}, std::string_view progress = {});
  // Price of an action kind from the cost table; nullopt when the table has none.
  std::optional<double> Cost(std::string_view kind);
  Json CostTable();
  std::optional<std::string> EconomyType();
  std::optional<double> Energy();
  std::optional<double> EnergyMax();
  std::optional<double> EnergyDelay();
  std::optional<double> EnergyNextIn();
  std::optional<double> Coins();
  std::optional<bool> SpendCoins(double amount);
  std::optional<bool> SpendEnergy(double amount);
  std::optional<bool> AddCoins(double amount);
  std::optional<bool> AddEnergy(double amount);
  std::optional<bool> SetEnergy(double amount);
  std::optional<bool> SetCoins(double amount);
  Json Balance();
  std::optional<bool> FreeOfferAvailable();
  std::optional<double> FreeOfferIn();
  void FreeOfferTaken();
  void PurchaseMade();
  std::optional<int> TutorialSteps();
  void SetTutorialSteps(int steps);
  std::optional<bool> AskBeforeSpending();
  void SetAskBeforeSpending(bool ask);

  Json Offers();
  Json Products();
  Json Conversion();
  std::optional<bool> ServerReachable();

  // Statistics channel: an event id from the platform's list with named fields.
  void Analytics(std::string_view id, const Json& fields = Json::object());
  // Named-event channel: an event the game names.
  void NamedEvent(std::string_view name, const Json& fields = Json::object());
  std::optional<bool> MarketingPresent();
  void Placement(std::string_view name);

  void ScheduleNotifications(const Json& events);
  void AskNotificationPermission();
  std::optional<int> NotificationFlag();
  void SetNotificationFlag(int value);

  // Sign-in through an outside identity provider ("fb", "apple", "google"), or by name and password with an
  // empty source. The reply comes as the notification bridge_msg::kSignInReply.
  void SignIn(std::string_view source);
  void SignInWithPassword(std::string_view name, std::string_view password);
  std::optional<std::string> UserId();

  std::optional<int> Consent();
  void SetConsent(int value);
  std::optional<std::string> ExportPersonalData();
  // True when the platform deleted the data; false or nothing when it did not.
  std::optional<bool> DeletePersonalData();

  std::optional<std::string> PolicyText(std::string_view type, std::string_view language);
  std::optional<std::string> StoreName();
  void OpenSupport();
  void OpenStorePage();
  void OpenBrowser(std::string_view url);

  std::optional<bool> Reachable();
  void Reconnect();
  void AnotherUserRetry();

  void KeepScreenAwake(bool on);
  void SetDragSwitch(int value);
  void SetMultiTouch(bool on);
  std::optional<std::string> OsVersion();
  std::optional<std::string> Language();
  std::optional<int> CanStart();
  void ReportLocation(std::string_view room);
  std::optional<std::string> Version(std::string_view component);
  void Exit();

  // A copy of a request's fields with every secret (password, token, secret, credential) and the player's e-mail
  // address masked, for logs, records and traces.
  static Json Masked(const Json& fields);

 private:
  Notifier notifier_;
  PortDispatcher dispatcher_;
};

// The scripted stand-in: answers what a test or the program sets, keeps a working ledger (costs, balances, caps,
// refill and free-offer timers driven by Tick), and records every request with its secrets masked. Purchases,
// sign-in replies and reconnects are answered later, by Pump, as a platform would.
class ScriptedBridge : public Bridge {
 public:
  struct Call {
    std::string name;
    Json fields;  // masked
  };
  struct Ledger {
    std::string type = "energy";  // "energy" or "coins"
    // A cheat build's test ledger, which books a negative spend as a gain for the developer panel's rows.
    bool test = false;
    double energy = 100, energy_max = 100;
    double energy_delay = 300;  // seconds per automatic increment, up to the maximum
    double coins = 50;
    double coins_max = -1;  // no cap when negative
    std::map<std::string, double, std::less<>> costs{{"get", 1},   {"use", 1},   {"clk", 1},   {"openho", 5},
                                                     {"hint", 10}, {"skip", 20}, {"reset", 15}};
    double free_wait = 4 * 3600;  // seconds until a taken free offer is back
    int tutorial_steps = 0;       // the economy tutorial's completed steps, as the tutorial stored them
    int purchases = 0;            // purchases the game reported made
    // Offers the ledger sells: name -> {"coins": n} (store coin pack) or {"energy": n, "price": coins}; the free
    // offer's coins and the tutorial's free energy are granted by the game.
    Json offers = {{"lot_1", {{"coins", 30}}},
                   {"lot_2", {{"coins", 95}}},
                   {"lot_3", {{"coins", 175}}},
                   {"lot_4", {{"coins", 365}}},
                   {"lot_5", {{"coins", 580}}},
                   {"free", Json::object()},
                   {"free_tutorial", {{"energy", 300}}},  // the tutorial's gift, shown and given
                   {"energy_1", {{"energy", 763}, {"price", 60}}},
                   {"energy_2", {{"energy", 3050}, {"price", 260}}},
                   {"energy_3", {{"energy", 4625}, {"price", 559}}}};
  };

  ScriptedBridge() = default;
  // A bridge that answers like a connected phone with the default ledger (the program's free-to-play mode).
  static std::unique_ptr<ScriptedBridge> FreeToPlay();

  Json Request(std::string_view name, const Json& fields = Json::object()) override;
  void Buy(std::string_view offer, PurchaseDone done) override;
  void Tick(double seconds) override;

  // Fixed answer to a request (overrides the ledger and the stored state).
  void SetAnswer(std::string_view name, Json answer);
  // Answers given once each, in order, before the fixed answer applies.
  void QueueAnswer(std::string_view name, Json answer);
  // Answer computed from the request's fields (the real ones, secrets included: keep them out of logs).
  void SetAnswerFn(std::string_view name, std::function<Json(const Json& fields)> fn);
  void ClearAnswer(std::string_view name);
  // What `Version` answers for a component ("build", "game", ...) when no answer above is set.
  void SetVersion(std::string_view component, std::string text) { versions_[std::string(component)] = std::move(text); }

  // Switches the working ledger on (it answers the ledger and store requests).
  void UseLedger(Ledger ledger);
  void UseLedger();  // the default ledger
  bool HasLedger() const { return ledger_.has_value(); }
  Ledger& ledger() { return *ledger_; }
  const Ledger& ledger() const { return *ledger_; }
  // The ledger's running clocks: seconds to the next energy increment (-1 when full) and until the free offer is
  // back (0 when it is there).
  double RefillIn() const { return refill_left_; }
  double FreeIn() const { return free_left_; }
  // Carries on clocks a ledger kept from an earlier run: a refill never longer than one step, and none at full
  // energy; a free-offer wait never longer than the ledger's own.
  void ResumeClocks(double refill_in, double free_in);
  // Scripted outcome of buying an offer: false makes the store fail it (a coin pack "payment error").
  void SetPurchaseOutcome(std::string_view offer, bool ok) { purchase_outcome_[std::string(offer)] = ok; }
  // The sign-in reply sent (by Pump) for a source; without one the reply is {result: "unknown"}.
  void SetSignInReply(std::string_view source, Json reply) { signin_reply_[std::string(source)] = std::move(reply); }
  void SetReachableNetwork(bool on) { network_ = on; }
  // Whether the start-up checks end at once when the menu reports it has loaded (on by default).
  void SetLoadingCompleteReply(bool on) { loading_complete_reply_ = on; }

  // Delivers what the platform answers later: purchase results, sign-in replies, connection restored. Returns how
  // many were delivered.
  int Pump();
  size_t Pending() const { return pending_.size(); }
  // Delivers those answers by itself at every tick of the clock, as a live platform would (the program's
  // scripted phone); tests leave it off and pump.
  void SetDeliverOnTick(bool on) { deliver_on_tick_ = on; }

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> CallsOf(std::string_view name) const;
  int Count(std::string_view name) const;
  // The last call of that name; null fields when there was none.
  const Call* Last(std::string_view name) const;
  void ClearCalls() { calls_.clear(); }
  // State the game set (consent, flags, switches): by request name of the setter's getter, e.g. "consent.get".
  Json State(std::string_view name) const;

 private:
  std::optional<Json> LedgerAnswer(std::string_view name, const Json& fields);
  bool Pay(const std::string& currency, double price, bool take);
  void Add(const std::string& currency, double amount);

  std::vector<Call> calls_;
  std::map<std::string, Json, std::less<>> answers_;
  std::map<std::string, std::deque<Json>, std::less<>> queued_;
  std::map<std::string, std::function<Json(const Json&)>, std::less<>> answer_fns_;
  std::map<std::string, Json, std::less<>> state_;
  std::map<std::string, std::string, std::less<>> versions_;
  std::optional<Ledger> ledger_;
  double refill_left_ = -1;  // seconds to the next energy increment, -1 when full
  double free_left_ = 0;     // seconds until the free offer is back
  std::map<std::string, bool, std::less<>> purchase_outcome_;
  std::map<std::string, Json, std::less<>> signin_reply_;
  bool network_ = true;
  bool loading_complete_reply_ = true;
  bool deliver_on_tick_ = false;
  std::deque<std::function<void()>> pending_;
};

}  // namespace curio::engine
