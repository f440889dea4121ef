/*
 * Turns the game's questions to the platform into named requests with JSON fields, and the JSON
 * answers into typed optionals. In the plain Bridge, Request answers null, so typed getters give
 * nullopt and the caller must cope without a value. ScriptedBridge stands in for a phone: it logs
 * requests, then looks for an answer among scripted ones, the ledger and stored state. Replies
 * that a platform would send later wait in pending_ until Pump runs them, from Tick if
 * deliver_on_tick_ is set. Tick also moves the ledger's refill and free offer clocks, and changes
 * of balance are announced through Notify.
 */
#include "engine/bridge.hpp"
#include "engine/json_input.hpp"
#include "engine/mask.hpp"
#include "engine/payload.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace curio::engine {

namespace {

// The build number the program's scripted phone reports.
constexpr const char* kScriptedBuild = "1";

// Every number the platform answers is clamped: a balance of 1e300 is shown, counted and cast like any other.
std::optional<double> Num(const Json& a) {
  // Null, text, arrays and objects fall through to nullopt, so "no answer" stays distinct from an
  // answer of 0.
  if (a.is_number()) return PlatformNumber(a.get<double>());
  if (a.is_boolean()) return a.get<bool>() ? 1.0 : 0.0;
  return std::nullopt;
}

std::optional<int> Int(const Json& a) {
  auto n = Num(a);
  if (!n) return std::nullopt;
  // Clamped before the cast, because casting a double outside the range of int is undefined.
  // Halves round away from zero: 2.5 gives 3.
  return static_cast<int>(std::clamp(std::round(*n), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Any number but 0 counts as true. Text such as "true" is not read and gives nullopt.
std::optional<bool> Bool(const Json& a) {
  if (a.is_boolean()) return a.get<bool>();
  if (a.is_number()) return a.get<double>() != 0;
  return std::nullopt;
}

std::optional<std::string> Str(const Json& a) {
  if (a.is_string()) return a.get<std::string>();
  // A number is accepted as its JSON text, so a user id sent as 12 reads "12".
  if (a.is_number()) return a.dump();
  return std::nullopt;
}

// Picks the currency in LedgerAnswer: these kinds are paid in coins, the others in energy.
bool CoinKind(std::string_view kind) { return kind == "hint" || kind == "skip" || kind == "reset"; }

}  // namespace

// ---- Bridge: the desktop answers ----

Json Bridge::Request(std::string_view, const Json&) { return nullptr; }

// Here done runs before Buy returns, while ScriptedBridge calls it from a later Pump. Callers must
// work with both orders.
void Bridge::Buy(std::string_view offer, PurchaseDone done) {
  Json a = Request(bridge_req::kBuy, {{"offer", offer}});
  // Without a store there is nothing to buy; the result still comes, so the shop never stays blocked.
  if (done) done(a.is_boolean() && a.get<bool>());
}

void Bridge::Tick(double) {}

void Bridge::Notify(std::string_view message, const Json& fields) const {
  // Without a notifier the message is dropped, not kept for later.
  if (notifier_) notifier_(message, fields);
}

Json Bridge::Masked(const Json& fields) { return MaskedFields({}, fields); }

void Bridge::PortRequest(std::string_view kind, std::string_view action, const Json& param) {
  Request(bridge_req::kPort, {{"kind", kind}, {"action", action}, {"param", param}});
  // The dispatcher gets the unchanged arguments after the request, and the request's answer is
  // ignored.
  if (dispatcher_) dispatcher_(kind, action, param);
}

void Bridge::PortStatus(std::string_view marker) { Request(bridge_req::kPortStatus, {{"marker", marker}}); }

// Asks for the price to be taken; true means the action may go ahead. An empty action text is
// replaced by the kind, so the action field is filled whenever the kind is.
std::optional<bool> Bridge::Charge(std::string_view kind, std::string_view action_text, std::string_view progress) {
  return Bool(Request(bridge_req::kLedgerCheck,
                      {{"kind", kind}, {"action", action_text.empty() ? kind : action_text}, {"progress", progress}}));
}

// The same request as Charge with "check" set, which makes the ledger compare the balance with the
// price and take nothing.
std::optional<bool> Bridge::Check(std::string_view kind, std::string_view action_text, std::string_view progress) {
  return Bool(Request(
      bridge_req::kLedgerCheck,
      {{"kind", kind}, {"action", action_text.empty() ? kind : action_text}, {"progress", progress}, {"check", true}}));
}

Json Bridge::CostTable() { return Request(bridge_req::kLedgerCosts); }

// Fetches the whole table on each call. A kind that is missing gives nullopt, while a listed price
// of 0 gives 0.
std::optional<double> Bridge::Cost(std::string_view kind) {
  Json table = CostTable();
  if (!table.is_object()) return std::nullopt;
  auto it = table.find(std::string(kind));
  if (it == table.end()) return std::nullopt;
  return Num(*it);
}

std::optional<std::string> Bridge::EconomyType() { return Str(Request(bridge_req::kLedgerType)); }
std::optional<double> Bridge::Energy() { return Num(Request(bridge_req::kEnergy)); }
std::optional<double> Bridge::EnergyMax() { return Num(Request(bridge_req::kEnergyMax)); }
std::optional<double> Bridge::EnergyDelay() { return Num(Request(bridge_req::kEnergyDelay)); }
// The scripted ledger answers -1 when no refill is running, so a negative value is not a time.
std::optional<double> Bridge::EnergyNextIn() { return Num(Request(bridge_req::kEnergyNext)); }
std::optional<double> Bridge::Coins() { return Num(Request(bridge_req::kCoins)); }
std::optional<bool> Bridge::SpendCoins(double amount) {
  return Bool(Request(bridge_req::kSpendCoins, {{"amount", amount}}));
}
std::optional<bool> Bridge::SpendEnergy(double amount) {
  return Bool(Request(bridge_req::kSpendEnergy, {{"amount", amount}}));
}
std::optional<bool> Bridge::AddCoins(double amount) {
  return Bool(Request(bridge_req::kAddCoins, {{"amount", amount}}));
}
std::optional<bool> Bridge::AddEnergy(double amount) {
  return Bool(Request(bridge_req::kAddEnergy, {{"amount", amount}}));
}
std::optional<bool> Bridge::SetEnergy(double amount) {
  return Bool(Request(bridge_req::kSetEnergy, {{"amount", amount}}));
}
std::optional<bool> Bridge::SetCoins(double amount) {
  return Bool(Request(bridge_req::kSetCoins, {{"amount", amount}}));
}
Json Bridge::Balance() { return Request(bridge_req::kBalance); }
std::optional<bool> Bridge::FreeOfferAvailable() { return Bool(Request(bridge_req::kFreeAvailable)); }
std::optional<double> Bridge::FreeOfferIn() { return Num(Request(bridge_req::kFreeIn)); }
void Bridge::FreeOfferTaken() { Request(bridge_req::kFreeTaken); }
void Bridge::PurchaseMade() { Request(bridge_req::kPurchaseMade); }
std::optional<int> Bridge::TutorialSteps() { return Int(Request(bridge_req::kTutorialSteps)); }
void Bridge::SetTutorialSteps(int steps) { Request(bridge_req::kSetTutorialSteps, {{"steps", steps}}); }
std::optional<bool> Bridge::AskBeforeSpending() { return Bool(Request(bridge_req::kAskBeforeSpending)); }
void Bridge::SetAskBeforeSpending(bool ask) { Request(bridge_req::kSetAskBeforeSpending, {{"value", ask}}); }

Json Bridge::Offers() { return Request(bridge_req::kOffers); }
Json Bridge::Products() { return Request(bridge_req::kProducts); }
Json Bridge::Conversion() { return Request(bridge_req::kConversion); }
std::optional<bool> Bridge::ServerReachable() { return Bool(Request(bridge_req::kServerReachable)); }

void Bridge::Analytics(std::string_view id, const Json& fields) {
  Request(bridge_req::kStatistics, {{"id", id}, {"fields", fields}});
}
void Bridge::NamedEvent(std::string_view name, const Json& fields) {
  Request(bridge_req::kNamedEvent, {{"name", name}, {"fields", fields}});
}
std::optional<bool> Bridge::MarketingPresent() { return Bool(Request(bridge_req::kMarketingPresent)); }
void Bridge::Placement(std::string_view name) { Request(bridge_req::kPlacement, {{"name", name}}); }

void Bridge::ScheduleNotifications(const Json& events) {
  Request(bridge_req::kScheduleNotifications, {{"events", events}});
}
void Bridge::AskNotificationPermission() { Request(bridge_req::kNotificationPermission); }
std::optional<int> Bridge::NotificationFlag() { return Int(Request(bridge_req::kNotificationFlag)); }
void Bridge::SetNotificationFlag(int value) { Request(bridge_req::kSetNotificationFlag, {{"value", value}}); }

void Bridge::SignIn(std::string_view source) { Request(bridge_req::kSignIn, {{"source", source}}); }
// Uses the same request name as SignIn, so ScriptedBridge replies to both through the same
// kSignInReply message.
void Bridge::SignInWithPassword(std::string_view name, std::string_view password) {
  Request(bridge_req::kSignIn, {{"source", ""}, {"name", name}, {"password", password}});
}
std::optional<std::string> Bridge::UserId() { return Str(Request(bridge_req::kUserId)); }

std::optional<int> Bridge::Consent() { return Int(Request(bridge_req::kConsent)); }
void Bridge::SetConsent(int value) { Request(bridge_req::kSetConsent, {{"value", value}}); }
std::optional<std::string> Bridge::ExportPersonalData() { return Str(Request(bridge_req::kExportData)); }
std::optional<bool> Bridge::DeletePersonalData() { return Bool(Request(bridge_req::kDeleteData)); }

std::optional<std::string> Bridge::PolicyText(std::string_view type, std::string_view language) {
  return Str(Request(bridge_req::kPolicyText, {{"type", type}, {"language", language}}));
}
std::optional<std::string> Bridge::StoreName() { return Str(Request(bridge_req::kStoreName)); }
void Bridge::OpenSupport() { Request(bridge_req::kOpenSupport); }
void Bridge::OpenStorePage() { Request(bridge_req::kOpenStorePage); }
void Bridge::OpenBrowser(std::string_view url) { Request(bridge_req::kOpenBrowser, {{"url", url}}); }

std::optional<bool> Bridge::Reachable() { return Bool(Request(bridge_req::kReachable)); }
void Bridge::Reconnect() { Request(bridge_req::kReconnect); }
void Bridge::AnotherUserRetry() { Request(bridge_req::kAnotherUserRetry); }

void Bridge::KeepScreenAwake(bool on) { Request(bridge_req::kKeepAwake, {{"on", on}}); }
void Bridge::SetDragSwitch(int value) { Request(bridge_req::kDragSwitch, {{"value", value}}); }
void Bridge::SetMultiTouch(bool on) { Request(bridge_req::kMultiTouch, {{"on", on}}); }
std::optional<std::string> Bridge::OsVersion() { return Str(Request(bridge_req::kOsVersion)); }
std::optional<std::string> Bridge::Language() { return Str(Request(bridge_req::kLanguage)); }
std::optional<int> Bridge::CanStart() { return Int(Request(bridge_req::kCanStart)); }
void Bridge::ReportLocation(std::string_view room) { Request(bridge_req::kLocation, {{"room", room}}); }
std::optional<std::string> Bridge::Version(std::string_view component) {
  return Str(Request(bridge_req::kVersion, {{"component", component}}));
}
void Bridge::Exit() { Request(bridge_req::kExit); }

// ---- ScriptedBridge ----

std::unique_ptr<ScriptedBridge> ScriptedBridge::FreeToPlay() {
  auto b = std::make_unique<ScriptedBridge>();
  b->UseLedger();
  b->SetAnswer(bridge_req::kCanStart, 1);
  b->SetAnswer(bridge_req::kUserId, "local");
  b->SetAnswer(bridge_req::kDeleteData, true);
  // A phone always knows its own build.
  b->SetVersion("build", kScriptedBuild);
  return b;
}

// Stays in force until it is replaced or cleared, and is used only when no function is set and no
// queued answer is left for the name.
void ScriptedBridge::SetAnswer(std::string_view name, Json answer) { answers_[std::string(name)] = std::move(answer); }

// Each queued answer serves one request, first in, first out. When the queue is empty, the answer
// from SetAnswer applies again.
void ScriptedBridge::QueueAnswer(std::string_view name, Json answer) {
  queued_[std::string(name)].push_back(std::move(answer));
}

// Goes before queued and fixed answers, which stay untouched while the function is set.
void ScriptedBridge::SetAnswerFn(std::string_view name, std::function<Json(const Json&)> fn) {
  answer_fns_[std::string(name)] = std::move(fn);
}

// Drops scripted answers only. What the game stored through setters stays in state_, and the
// ledger can answer again.
void ScriptedBridge::ClearAnswer(std::string_view name) {
  const std::string n(name);
  answers_.erase(n);
  queued_.erase(n);
  answer_fns_.erase(n);
}

void ScriptedBridge::UseLedger() { UseLedger(Ledger{}); }

void ScriptedBridge::UseLedger(Ledger ledger) {
  ledger_ = std::move(ledger);
  // A refill_left_ of -1 means that no refill is running. Below the cap the first refill takes a
  // full energy_delay, and the free offer is there at once.
  refill_left_ = ledger_->energy < ledger_->energy_max ? ledger_->energy_delay : -1;
  free_left_ = 0;
}

// Sets the clocks to saved times, for a ledger already in place. With an energy_delay of 300, a
// refill_in of 900 becomes 300, so a wait is never longer than a whole step. A refill_in that is
// zero, negative or not finite leaves the running refill as it is.
void ScriptedBridge::ResumeClocks(double refill_in, double free_in) {
  if (!ledger_) return;
  const Ledger& l = *ledger_;
  if (l.energy >= l.energy_max)
    refill_left_ = -1;
  else if (std::isfinite(refill_in) && refill_in > 0)
    refill_left_ = std::min(refill_in, l.energy_delay);
  // The inner max keeps the upper bound at 0 or more, as clamp needs its bounds in order. A time
  // that is not finite makes the offer available now.
  free_left_ = std::isfinite(free_in) ? std::clamp(free_in, 0.0, std::max(0.0, l.free_wait)) : 0;
}

Json ScriptedBridge::State(std::string_view name) const {
  auto it = state_.find(name);
  return it == state_.end() ? Json(nullptr) : it->second;
}

std::vector<ScriptedBridge::Call> ScriptedBridge::CallsOf(std::string_view name) const {
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

int ScriptedBridge::Count(std::string_view name) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

// Searches from the newest call back. The pointer leads into calls_ itself, which Request appends
// to, and is null when the name was not asked for.
const ScriptedBridge::Call* ScriptedBridge::Last(std::string_view name) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

// The call is logged with masked fields before anything else, so it is seen whatever answer
// follows. Stored state and notices come next, then the search for an answer: function, queue,
// fixed answer, ledger, network, version, state and last null. A scripted answer therefore hides
// the ledger but does not stop a setter from storing its value.
Json ScriptedBridge::Request(std::string_view name, const Json& fields) {
  calls_.push_back({std::string(name), Masked(fields)});
  const std::string n(name);

  // Setters keep what the game stored, so that the matching getter answers it.
  static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kSetters{
      {bridge_req::kSetConsent, {bridge_req::kConsent, "value"}},
      {bridge_req::kSetTutorialSteps, {bridge_req::kTutorialSteps, "steps"}},
      {bridge_req::kSetAskBeforeSpending, {bridge_req::kAskBeforeSpending, "value"}},
      {bridge_req::kSetNotificationFlag, {bridge_req::kNotificationFlag, "value"}},
      {bridge_req::kKeepAwake, {bridge_req::kKeepAwake, "on"}},
      {bridge_req::kDragSwitch, {bridge_req::kDragSwitch, "value"}},
      {bridge_req::kMultiTouch, {bridge_req::kMultiTouch, "on"}},
      {bridge_req::kLocation, {bridge_req::kLocation, "room"}},
  };
  // A setter without its expected field stores nothing, so the earlier value remains.
  if (auto s = kSetters.find(name); s != kSetters.end() && fields.is_object() && fields.contains(s->second.second))
    state_[s->second.first] = fields[s->second.second];
  if (name == bridge_req::kPurchaseMade) {
    Json& count = state_[bridge_req::kPurchaseMade];
    // The first time, count is null and read as 0, which gives 1. Limiting it to INT_MAX - 1
    // before adding makes it stop at INT_MAX instead of overflowing.
    count = std::min(IntFromJson(count).value_or(0), INT_MAX - 1) + 1;
    if (ledger_) ledger_->purchases = std::min(ledger_->purchases, INT_MAX - 1) + 1;
  }

  // Sent at once, so the listener runs before this request returns.
  if (name == bridge_req::kMenuLoadingComplete && loading_complete_reply_) Notify(bridge_msg::kLoadingComplete);

  // Answers that come later, as the platform's would.
  if (name == bridge_req::kSignIn) {
    std::string source = Payload(name, fields, nullptr).TextOr("source");
    Json reply = {{"source", source}, {"result", "unknown"}, {"username", ""}, {"id", ""}, {"email", ""}};
    // Fields set for this source replace the defaults one by one. A reply of only {"result": "ok"}
    // still carries the source and an empty username, id and email.
    if (auto r = signin_reply_.find(source); r != signin_reply_.end() && r->second.is_object()) reply.update(r->second);
    // The reply is captured by value, since the fields belong to the caller and may be gone when
    // Pump runs.
    pending_.push_back([this, reply] { Notify(bridge_msg::kSignInReply, reply); });
  } else if (name == bridge_req::kReconnect && network_) {
    pending_.push_back([this] { Notify(bridge_msg::kInternetRestored); });
  }

  if (auto f = answer_fns_.find(n); f != answer_fns_.end()) return f->second(fields);
  // An emptied queue stays in the map, so it is tested for emptiness too and the search goes on.
  if (auto q = queued_.find(n); q != queued_.end() && !q->second.empty()) {
    Json a = std::move(q->second.front());
    q->second.pop_front();
    return a;
  }
  if (auto a = answers_.find(n); a != answers_.end()) return a->second;
  if (ledger_) {
    // Only nullopt lets the search go on. A JSON null from the ledger is an answer and ends it.
    if (auto a = LedgerAnswer(name, fields)) return *a;
  }
  if (name == bridge_req::kReachable || name == bridge_req::kServerReachable) return network_;
  if (name == bridge_req::kVersion && fields.is_object()) {
    const auto c = fields.find("component");
    if (c != fields.end() && c->is_string())
      if (auto v = versions_.find(c->get<std::string>()); v != versions_.end()) return v->second;
  }
  // Last, so a value the game stored is used only when nothing above answers for that name.
  if (auto s = state_.find(n); s != state_.end()) return s->second;
  return nullptr;
}

// Needs a ledger. Returns whether the balance covers the price; with take false, or a price of 0,
// nothing changes and nothing is announced.
bool ScriptedBridge::Pay(const std::string& currency, double price, bool take) {
  Ledger& l = *ledger_;
  double& balance = currency == "coins" ? l.coins : l.energy;
  if (balance < price) return false;
  if (take && price != 0) {
    balance -= price;
    if (currency == "coins") {
      Notify(bridge_msg::kCoinsUpdated, {{"coins", l.coins}});
    } else {
      // Paying from full energy starts the refill clock: with 5 of 5 and a price of 1, energy is 4
      // and the next point is energy_delay away. A clock already running is kept, so spending does
      // not put off the next point.
      if (l.energy < l.energy_max && refill_left_ < 0) refill_left_ = l.energy_delay;
      Notify(bridge_msg::kEnergyUpdated, {{"energy", l.energy}});
    }
  }
  return true;
}

void ScriptedBridge::Add(const std::string& currency, double amount) {
  Ledger& l = *ledger_;
  // A balance never grows past the largest number the platform answers, so what the ledger keeps reads back.
  if (currency == "coins") {
    l.coins = std::min(l.coins + amount, kMaxPlatformNumber);
    // A negative coins_max means no cap. With a cap of 100, 95 coins plus 10 end at 100.
    if (l.coins_max >= 0) l.coins = std::min(l.coins, l.coins_max);
    Notify(bridge_msg::kCoinsUpdated, {{"coins", l.coins}});
  } else {
    l.energy = std::min(l.energy + amount, kMaxPlatformNumber);  // bought energy may go past the refill cap
    // At or above the cap the refill stops; below it the clock keeps its time.
    if (l.energy >= l.energy_max) refill_left_ = -1;
    Notify(bridge_msg::kEnergyUpdated, {{"energy", l.energy}});
  }
}

// Nullopt means that the ledger does not know the name and Request should look further. A setter
// or an event answers with JSON null, which is final.
std::optional<Json> ScriptedBridge::LedgerAnswer(std::string_view name, const Json& fields) {
  Ledger& l = *ledger_;
  const Payload f(name, fields, nullptr);
  if (name == bridge_req::kLedgerCheck) {
    const std::string kind = f.TextOr("kind");
    const std::string action = f.TextOr("action", kind);
    const bool check = f.Flag("check").value_or(false);
    // Coins-only economy: energy-priced actions are free.
    if (!CoinKind(kind) && l.type == "coins") return Json(true);
    // The price is looked up by kind first, then by action, and an unpriced action is allowed free
    // of charge. The currency depends on the kind even if the action gave the price.
    auto price = l.costs.find(kind);
    if (price == l.costs.end()) price = l.costs.find(action);
    if (price == l.costs.end()) return Json(true);
    return Json(Pay(CoinKind(kind) ? "coins" : "energy", price->second, !check));
  }
  if (name == bridge_req::kLedgerCosts) {
    Json t = Json::object();
    for (const auto& [k, v] : l.costs) t[k] = v;
    return t;
  }
  if (name == bridge_req::kLedgerType) return Json(l.type);
  if (name == bridge_req::kEnergy) return Json(l.energy);
  if (name == bridge_req::kEnergyMax) return Json(l.energy_max);
  if (name == bridge_req::kEnergyDelay) return Json(l.energy_delay);
  // Rounded up, so 12.3 seconds show as 13 and the countdown does not reach 0 while time is left.
  if (name == bridge_req::kEnergyNext) return Json(refill_left_ < 0 ? -1.0 : std::ceil(refill_left_));
  if (name == bridge_req::kCoins) return Json(l.coins);
  if (name == bridge_req::kSpendCoins || name == bridge_req::kSpendEnergy) {
    const std::string currency = name == bridge_req::kSpendCoins ? "coins" : "energy";
    // A missing amount counts as 0.
    const double amount = f.Number("amount").value_or(0);
    if (amount < 0) {
      // A spend never pays out: only the test ledger of a cheat build takes one as a gain.
      if (!l.test) return Json(false);
      Add(currency, -amount);
      return Json(true);
    }
    return Json(Pay(currency, amount, true));
  }
  if (name == bridge_req::kAddCoins || name == bridge_req::kAddEnergy) {
    const double amount = f.Number("amount").value_or(0);
    if (amount < 0) return Json(false);
    Add(name == bridge_req::kAddCoins ? "coins" : "energy", amount);
    return Json(true);
  }
  if (name == bridge_req::kOffers) {
    // The offer information: what the tutorial's free energy gives.
    const auto gift = l.offers.is_object() ? l.offers.find("free_tutorial") : l.offers.end();
    if (gift != l.offers.end() && gift->is_object())
      if (const auto energy = gift->find("energy"); energy != gift->end() && energy->is_number())
        return Json{{"energy", {{"free_tutorial", *energy}}}};
    return Json(nullptr);
  }
  if (name == bridge_req::kSetEnergy || name == bridge_req::kSetCoins) {
    // A missing amount becomes -1 and is refused, so an incomplete request cannot set a balance to
    // 0.
    const double amount = f.Number("amount").value_or(-1);
    if (amount < 0) return Json(false);
    if (name == bridge_req::kSetCoins) {
      l.coins = amount;
      Notify(bridge_msg::kCoinsUpdated, {{"coins", l.coins}});
    } else {
      l.energy = amount;
      // Below the cap the refill clock is left alone; if none is running, the next Tick that moves
      // time starts it.
      if (l.energy >= l.energy_max) refill_left_ = -1;
      Notify(bridge_msg::kEnergyUpdated, {{"energy", l.energy}});
    }
    return Json(true);
  }
  // The ledger counts the tutorial's steps as a phone does: none at first, then what the tutorial stored.
  if (name == bridge_req::kTutorialSteps) return Json(l.tutorial_steps);
  if (name == bridge_req::kSetTutorialSteps) {
    // Anything but a whole-number answer of 0 or more leaves the count alone. The object test
    // comes first because value() throws on other JSON types.
    if (auto steps = IntFromJson(fields.is_object() ? fields.value("steps", Json()) : Json()); steps && *steps >= 0)
      l.tutorial_steps = *steps;
    return Json(nullptr);
  }
  if (name == bridge_req::kBalance)
    return Json{{"type", l.type}, {"energy", l.energy}, {"energy_max", l.energy_max}, {"coins", l.coins}};
  if (name == bridge_req::kFreeAvailable) return Json(free_left_ <= 0);
  if (name == bridge_req::kFreeIn) return Json(std::ceil(free_left_));
  if (name == bridge_req::kFreeTaken) {
    // The wait starts when the game reports the offer as taken, not when Buy succeeds.
    free_left_ = l.free_wait;
    Notify(bridge_msg::kShopUpdated);
    return Json(nullptr);
  }
  return std::nullopt;
}

// The request is made now, so a queued answer is used up in the order of the calls, but the
// outcome is settled on delivery, with the balance and network of that moment. A set purchase
// outcome goes first, then a scripted boolean, then the ledger's offer; otherwise the purchase
// fails. The first two leave the balances as they are.
void ScriptedBridge::Buy(std::string_view offer, PurchaseDone done) {
  const std::string name(offer);
  Json scripted = Request(bridge_req::kBuy, {{"offer", name}});
  pending_.push_back([this, name, scripted, done = std::move(done)] {
    bool ok = false;
    if (auto o = purchase_outcome_.find(name); o != purchase_outcome_.end()) {
      ok = o->second;
    } else if (scripted.is_boolean()) {
      ok = scripted.get<bool>();
    } else if (ledger_ && ledger_->offers.contains(name)) {
      const Json& item = ledger_->offers[name];
      if (name == "free_tutorial") {
        // The tutorial's gift is there whenever the tutorial shows it; the game adds the energy itself.
        ok = true;
      } else if (name == "free") {
        // The game adds the coins of the free offer itself; the ledger only says whether it is there.
        ok = free_left_ <= 0;
      } else if (item.contains("energy")) {
        // Energy is bought with coins: the price is taken first, and the energy is added only if
        // the coins were enough. A missing price counts as 0.
        ok = Pay("coins", item.value("price", 0.0), true);
        if (ok) Add("energy", item.value("energy", 0.0));
      } else {
        // Other offers add coins and take nothing from the ledger; they succeed only while
        // network_ is on.
        ok = network_;
        if (ok) Add("coins", item.value("coins", 0.0));
      }
    }
    if (done) done(ok);
  });
}

void ScriptedBridge::Tick(double seconds) {
  // Waiting answers go first and need neither a ledger nor elapsed time, so Tick(0) delivers them
  // as well.
  if (deliver_on_tick_) Pump();
  if (!ledger_ || seconds <= 0) return;
  Ledger& l = *ledger_;
  if (free_left_ > 0) {
    free_left_ = std::max(0.0, free_left_ - seconds);
    // max gives exactly 0.0 at the end, so the test holds, and the outer condition keeps the
    // notice from being repeated on later ticks.
    if (free_left_ == 0) Notify(bridge_msg::kShopUpdated);
  }
  if (l.energy >= l.energy_max) {
    refill_left_ = -1;
    return;
  }
  // Without a delay energy fills at once. This also keeps the divisions below from dividing by
  // zero.
  if (l.energy_delay <= 0) {
    l.energy = l.energy_max;
    refill_left_ = -1;
    Notify(bridge_msg::kEnergyUpdated, {{"energy", l.energy}});
    return;
  }
  // Starts a clock for energy that fell below the cap without one; the time of this tick already
  // counts towards it.
  if (refill_left_ < 0) refill_left_ = l.energy_delay;
  if (seconds < refill_left_) {
    refill_left_ -= seconds;
    return;
  }
  // Counted at once, whatever the figures: the first step at refill_left_, then one every energy_delay.
  const double after = seconds - refill_left_;
  // With energy 2 of 6, a delay of 10, 4 seconds left and a tick of 15, after is 11 and steps is 1
  // + 1 = 2. Energy becomes 4 and the next point is 10 - 1 = 9 seconds away.
  const double steps = 1 + std::floor(after / l.energy_delay);
  // Rounding up lets a part of a point take a whole step: from 4.5 to a cap of 5 one step is
  // enough, and energy is set to 5 instead of 5.5.
  if (steps >= std::ceil(l.energy_max - l.energy)) {
    l.energy = l.energy_max;
    refill_left_ = -1;
  } else {
    l.energy += steps;
    refill_left_ = l.energy_delay - std::fmod(after, l.energy_delay);
  }
  Notify(bridge_msg::kEnergyUpdated, {{"energy", l.energy}});
}

// Returns how many waiting answers this call ran itself.
int ScriptedBridge::Pump() {
  // Only what is waiting now: an answer delivered here may ask for more, which waits for the next pump.
  size_t n = pending_.size();
  int delivered = 0;
  // The test for an empty queue is needed because an answer may call Pump itself and use up
  // entries counted in n.
  while (n-- > 0 && !pending_.empty()) {
    // Moved out and removed before it runs, so the answer can add to pending_ or pump again
    // without being run twice.
    auto f = std::move(pending_.front());
    pending_.pop_front();
    f();
    ++delivered;
  }
  return delivered;
}

}  // namespace curio::engine
