#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/payload.hpp"
#include "support/fixture.hpp"

using namespace curio::engine;
namespace req = curio::engine::bridge_req;
namespace bmsg = curio::engine::bridge_msg;

namespace {

TEST(BridgeDesktop, EveryQueryHasNoAnswerAndAPurchaseFailsAtOnce) {
  Engine e;
  Bridge& b = e.bridge();
  EXPECT_FALSE(b.Charge("get"));
  EXPECT_FALSE(b.Check("hint", "rm_x"));
  EXPECT_FALSE(b.Cost("hint"));
  EXPECT_TRUE(b.CostTable().is_null());
  EXPECT_FALSE(b.EconomyType());
  EXPECT_FALSE(b.Energy());
  EXPECT_FALSE(b.Coins());
  EXPECT_FALSE(b.TutorialSteps());
  EXPECT_FALSE(b.Consent());
  EXPECT_FALSE(b.CanStart());
  EXPECT_FALSE(b.UserId());
  EXPECT_FALSE(b.Reachable());
  EXPECT_FALSE(b.PolicyText("terms", "en"));
  EXPECT_TRUE(b.Offers().is_null());
  // Requests that answer nothing are harmless.
  b.Analytics("LevelUp", {{"level", 1}});
  b.NamedEvent("levelUp");
  b.KeepScreenAwake(true);
  b.SignInWithPassword("anna", "hunter2");
  b.Tick(100);

  int results = 0;
  bool ok = true;
  b.Buy("lot_1", [&](bool r) {
    ++results;
    ok = r;
  });
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(ok);
}

TEST(BridgeDesktop, PortRequestsReachTheBoundDispatcher) {
  Bridge b;
  std::vector<std::string> seen;
  b.PortRequest("init");  // nothing bound yet
  b.SetPortDispatcher([&](std::string_view kind, std::string_view action, const Json& param) {
    seen.push_back(std::string(kind) + "/" + std::string(action) + "/" + param.dump());
  });
  b.PortRequest("init");
  b.PortRequest("tutorial", "show", 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"init//null", "tutorial/show/3"}));
}

TEST(BridgeScripted, RecordsEveryRequestWithSecretsMasked) {
  ScriptedBridge b;
  Json seen_by_fn;
  b.SetAnswerFn(req::kSignIn, [&](const Json& fields) {
    seen_by_fn = fields;
    return Json();
  });
  b.SignInWithPassword("anna", "hunter2");
  EXPECT_EQ(seen_by_fn["password"], "hunter2");  // the platform itself gets the real value
  b.Analytics("Login", {{"auth_token", "tok-123"}, {"nested", {{"Secret", "s3"}, {"list", {{{"pin", "1234"}}}}}}});
  b.SignIn("fb");

  ASSERT_EQ(b.Calls().size(), 3u);
  const auto* signin = b.Calls().data();
  EXPECT_EQ(signin->name, req::kSignIn);
  EXPECT_EQ(signin->fields["name"], "anna");
  EXPECT_EQ(signin->fields["password"], "***");
  for (const auto& c : b.Calls()) {
    const std::string text = c.fields.dump();
    for (const char* secret : {"hunter2", "tok-123", "s3", "1234"})
      EXPECT_EQ(text.find(secret), std::string::npos) << c.name << " " << text;
  }
  EXPECT_EQ(b.Last(req::kStatistics)->fields["id"], "Login");
  EXPECT_EQ(b.Last(req::kSignIn)->fields["source"], "fb");
  EXPECT_EQ(b.Count(req::kSignIn), 2);
  EXPECT_EQ(b.Last(req::kExit), nullptr);
}

TEST(BridgeScripted, AnswersComeFromFunctionsQueuesFixedValuesThenState) {
  ScriptedBridge b;
  b.SetAnswer(req::kCanStart, 1);
  b.QueueAnswer(req::kCanStart, 0);
  b.QueueAnswer(req::kCanStart, 0);
  EXPECT_EQ(b.CanStart(), 0);
  EXPECT_EQ(b.CanStart(), 0);
  EXPECT_EQ(b.CanStart(), 1);

  // Setters are remembered and answered by their getters.
  EXPECT_FALSE(b.Consent());
  b.SetConsent(1);
  EXPECT_EQ(b.Consent(), 1);
  b.SetTutorialSteps(2);
  EXPECT_EQ(b.TutorialSteps(), 2);
  b.SetAskBeforeSpending(true);
  EXPECT_EQ(b.AskBeforeSpending(), true);
  b.KeepScreenAwake(true);
  b.ReportLocation("rm_policestation1");
  EXPECT_EQ(b.State(req::kKeepAwake), true);
  EXPECT_EQ(b.State(req::kLocation), "rm_policestation1");
  b.SetAnswer(req::kConsent, 0);
  EXPECT_EQ(b.Consent(), 0);
  b.ClearAnswer(req::kConsent);
  EXPECT_EQ(b.Consent(), 1);
  // Numbers beyond what the game can hold are clamped, never cast past their range.
  const std::pair<Json, int> whole[] = {
      {Json(1e300), INT_MAX}, {Json(-1e300), INT_MIN}, {Json(2147483648.0), INT_MAX}, {Json(-7.4), -7}};
  for (const auto& [answer, read] : whole) {
    b.SetAnswer(req::kCanStart, answer);
    EXPECT_EQ(b.CanStart(), read) << answer.dump();
  }
  for (const Json& answer : {Json(1e300), Json(-1e300)}) {
    b.SetAnswer(req::kCoins, answer);
    EXPECT_EQ(std::fabs(*b.Coins()), kMaxPlatformNumber) << answer.dump();
  }
  b.SetAnswer(req::kCanStart, 2.6);
  EXPECT_EQ(b.CanStart(), 3);
}

class LedgerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptedBridge::Ledger l;
    l.energy = 5;
    l.energy_max = 10;
    l.energy_delay = 300;
    l.coins = 25;
    l.costs = {{"get", 1}, {"openho", 3}, {"hint", 10}, {"skip", 20}};
    b.UseLedger(l);
    b.SetNotifier([this](std::string_view m, const Json& f) { notes.push_back(std::string(m) + " " + f.dump()); });
  }
  ScriptedBridge b;
  std::vector<std::string> notes;
};

TEST_F(LedgerTest, ChargeTakesThePriceCheckOnlyAsksAndShortBalancesRefuse) {
  EXPECT_EQ(b.Cost("hint"), 10);
  EXPECT_FALSE(b.Cost("reset"));
  EXPECT_EQ(b.EconomyType(), "energy");

  EXPECT_EQ(b.Check("openho", "ho_x"), true);
  EXPECT_EQ(b.Energy(), 5);
  EXPECT_EQ(b.Charge("openho", "ho_x"), true);
  EXPECT_EQ(b.Energy(), 2);
  EXPECT_EQ(b.Charge("openho", "ho_y"), false);
  EXPECT_EQ(b.Energy(), 2);

  EXPECT_EQ(b.Charge("hint", "rm_x"), true);  // coin kinds are paid in coins, whatever the action text
  EXPECT_EQ(b.Coins(), 15);
  EXPECT_EQ(b.Charge("skip"), false);
  EXPECT_EQ(b.Charge("reset", "rm_x"), true);  // no price, nothing taken
  EXPECT_EQ(b.Coins(), 15);

  EXPECT_EQ(b.SpendCoins(20), false);
  EXPECT_EQ(b.AddCoins(10), true);
  EXPECT_EQ(b.SpendCoins(20), true);
  EXPECT_EQ(b.Coins(), 5);
  EXPECT_EQ(notes.front(), "Event_Bridge_EnergyUpdated {\"energy\":2.0}");

  b.ledger().type = "coins";  // coins only: energy-priced actions are free
  EXPECT_EQ(b.Charge("openho", "ho_y"), true);
  EXPECT_EQ(b.Energy(), 2);
}

// A spend never pays out on the real ledger; the test ledger of a cheat build takes a negative spend as a gain
// (the developer panel's rows that add), and a grant or a set below zero is refused by both.
TEST_F(LedgerTest, TheLedgerRefusesANegativeSpendThatOnlyTheTestLedgerBooksAsAGain) {
  for (bool test : {false, true}) {
    SCOPED_TRACE(test ? "test ledger" : "real ledger");
    b.ledger().test = test;
    b.ledger().coins = 25;
    b.ledger().energy = 5;
    EXPECT_EQ(b.SpendCoins(-10), test);
    EXPECT_EQ(b.SpendEnergy(-3), test);
    EXPECT_EQ(b.Coins(), test ? 35 : 25);
    EXPECT_EQ(b.Energy(), test ? 8 : 5);
    EXPECT_EQ(b.AddCoins(-1), false);
    EXPECT_EQ(b.SetCoins(-1), false);
    EXPECT_EQ(b.SetEnergy(-1), false);
    EXPECT_EQ(b.Coins(), test ? 35 : 25);
  }
  EXPECT_EQ(b.SpendEnergy(2), true);
  EXPECT_EQ(b.SetCoins(0), true);
  EXPECT_EQ(b.SetEnergy(10), true);
  EXPECT_EQ(b.Balance(), (Json{{"type", "energy"}, {"energy", 10.0}, {"energy_max", 10.0}, {"coins", 0.0}}));
  EXPECT_EQ(b.EnergyNextIn(), -1);
}

TEST_F(LedgerTest, EnergyRefillsOnTheSimulatedClockUpToItsCap) {
  EXPECT_EQ(b.EnergyNextIn(), 300);
  b.Tick(299);
  EXPECT_EQ(b.Energy(), 5);
  EXPECT_EQ(b.EnergyNextIn(), 1);
  b.Tick(1);
  EXPECT_EQ(b.Energy(), 6);
  EXPECT_EQ(b.EnergyNextIn(), 300);
  b.Tick(100000);
  EXPECT_EQ(b.Energy(), 10);
  EXPECT_EQ(b.EnergyNextIn(), -1);
  EXPECT_EQ(notes.size(), 2u);

  // Spending below the cap starts the refill again.
  b.Charge("get");
  EXPECT_EQ(b.EnergyNextIn(), 300);
  b.Tick(300);
  EXPECT_EQ(b.Energy(), 10);
}

// The refill is counted at once from the time that passed, one tick or many alike, and whatever the figures: a
// delay far below a tick with a cap far above any balance fills the cap at the first tick.
TEST(LedgerRefill, ARefillIsCountedAtOnceWhateverTheFigures) {
  struct Case {
    double energy, energy_max, delay, seconds, energy_after, next_after;
  } cases[] = {
      {0, 10, 3, 7, 2, 2},      // steps at 3 and 6, the next one 2 s on
      {0, 10, 3, 6, 2, 3},      // a step just reached starts a whole delay
      {0, 10, 3, 2.5, 0, 0.5},  // none yet
      {2.5, 5, 1, 2.2, 4.5, 0.8},
      {2.5, 5, 1, 3, 5, -1},  // the last step fills the cap, fraction and all
      {0, 1e9, 0.125, 10, 80, 0.125},
      {0, 1e12, 1e-300, 1, 1e12, -1},
      {0, 1e12, 1e-9, 1e6, 1e12, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} of {}, a step every {} s, {} s", c.energy, c.energy_max, c.delay, c.seconds));
    for (int ticks : {1, 4}) {
      ScriptedBridge b;
      ScriptedBridge::Ledger l;
      l.energy = c.energy;
      l.energy_max = c.energy_max;
      l.energy_delay = c.delay;
      b.UseLedger(l);
      for (int i = 0; i < ticks; ++i) b.Tick(c.seconds / ticks);
      EXPECT_NEAR(b.ledger().energy, c.energy_after, 1e-9);
      EXPECT_NEAR(b.RefillIn(), c.next_after, 1e-6);
    }
  }
}

TEST_F(LedgerTest, PurchasesResolveWhenPumpedAndEachReportsOnce) {
  std::vector<std::string> results;
  auto record = [&](const char* name) {
    return [&results, name](bool ok) { results.push_back(std::string(name) + (ok ? " ok" : " failed")); };
  };
  b.Buy("lot_1", record("lot_1"));
  b.Buy("energy_1", record("energy_1"));  // 60 coins, 25 held (before lot_1 arrives: 55)
  b.SetPurchaseOutcome("lot_2", false);
  b.Buy("lot_2", record("lot_2"));
  b.Buy("nothing", record("nothing"));
  EXPECT_TRUE(results.empty());  // the platform answers later
  EXPECT_EQ(b.Pending(), 4u);
  EXPECT_EQ(b.Pump(), 4);
  EXPECT_EQ(results, (std::vector<std::string>{"lot_1 ok", "energy_1 failed", "lot_2 failed", "nothing failed"}));
  EXPECT_EQ(b.Coins(), 55);
  EXPECT_EQ(b.Pump(), 0);

  b.AddCoins(5);
  b.Buy("energy_1", record("energy_1"));
  b.Pump();
  EXPECT_EQ(results.back(), "energy_1 ok");
  EXPECT_EQ(b.Coins(), 0);
  EXPECT_EQ(b.Energy(), 768);  // bought energy goes past the refill cap
  EXPECT_EQ(b.Count(req::kBuy), 5);
}

TEST_F(LedgerTest, FreeOfferWaitsAfterItIsTaken) {
  EXPECT_EQ(b.FreeOfferAvailable(), true);
  b.FreeOfferTaken();
  EXPECT_EQ(b.FreeOfferAvailable(), false);
  EXPECT_EQ(b.FreeOfferIn(), 4 * 3600);
  bool ok = true;
  b.Buy("free", [&](bool r) { ok = r; });
  b.Pump();
  EXPECT_FALSE(ok);
  notes.clear();
  b.Tick(4 * 3600);
  EXPECT_EQ(b.FreeOfferAvailable(), true);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "Event_Bridge_ShopUpdated {}"), 1);
}

// As a phone does, the ledger answers the economy tutorial's completed steps from the start (none) and keeps what
// the tutorial stores; a bad count changes nothing.
TEST_F(LedgerTest, TheLedgerCountsTheTutorialsStepsFromNone) {
  EXPECT_EQ(b.TutorialSteps(), 0);
  b.SetTutorialSteps(1);
  EXPECT_EQ(b.TutorialSteps(), 1);
  b.Request(req::kSetTutorialSteps, {{"steps", -3}});
  b.Request(req::kSetTutorialSteps, {{"steps", "2"}});
  EXPECT_EQ(b.TutorialSteps(), 1);
  EXPECT_EQ(b.ledger().tutorial_steps, 1);
  b.PurchaseMade();
  EXPECT_EQ(b.ledger().purchases, 1);
}

// Clocks carried over from an earlier run go on where they were, never past one refill step or the free offer's
// own wait, and no refill runs at full energy.
TEST_F(LedgerTest, ResumedClocksGoOnWhereTheyWere) {
  b.ResumeClocks(120, 600);
  EXPECT_EQ(b.EnergyNextIn(), 120);
  EXPECT_EQ(b.FreeOfferIn(), 600);
  EXPECT_EQ(b.FreeOfferAvailable(), false);
  b.Tick(120);
  EXPECT_EQ(b.Energy(), 6);
  b.ResumeClocks(1e9, 1e9);
  EXPECT_EQ(b.EnergyNextIn(), 300);
  EXPECT_EQ(b.FreeOfferIn(), 4 * 3600);
  b.ResumeClocks(-1, -5);
  EXPECT_EQ(b.EnergyNextIn(), 300);  // a kept "full" clock leaves the step the ledger started
  EXPECT_EQ(b.FreeOfferAvailable(), true);
  b.ledger().energy = 10;
  b.ResumeClocks(50, 0);
  EXPECT_EQ(b.EnergyNextIn(), -1);
}

TEST(BridgeScripted, SignInRepliesAndReconnectsArriveAsNotifications) {
  ScriptedBridge b;
  std::vector<Json> notes;
  b.SetNotifier([&](std::string_view m, const Json& f) { notes.push_back({{"m", m}, {"f", f}}); });
  b.SetSignInReply("fb", {{"result", "complete"}, {"username", "anna"}, {"id", "7"}});
  b.SignIn("fb");
  b.SignInWithPassword("anna", "pw");
  EXPECT_TRUE(notes.empty());
  b.Pump();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0]["m"], bmsg::kSignInReply);
  EXPECT_EQ(notes[0]["f"]["result"], "complete");
  EXPECT_EQ(notes[0]["f"]["username"], "anna");
  EXPECT_EQ(notes[0]["f"]["source"], "fb");
  EXPECT_EQ(notes[1]["f"]["result"], "unknown");
  EXPECT_EQ(notes[1]["f"].dump().find("pw"), std::string::npos);

  notes.clear();
  b.SetReachableNetwork(false);
  b.Reconnect();
  b.Pump();
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(b.Reachable(), false);
  b.SetReachableNetwork(true);
  b.Reconnect();
  b.Pump();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["m"], bmsg::kInternetRestored);
}

TEST(BridgeScripted, TheEngineTakesAScriptedBridge) {
  Engine e;
  auto scripted = ScriptedBridge::FreeToPlay();
  ScriptedBridge* s = scripted.get();
  e.SetBridge(std::move(scripted));
  EXPECT_EQ(&e.bridge(), s);
  EXPECT_EQ(e.bridge().CanStart(), 1);
  EXPECT_EQ(e.bridge().Charge("get"), true);
  e.bridge().NamedEvent("startProgressionEvent", {{"name", "level1"}});
  EXPECT_EQ(s->Last(req::kNamedEvent)->fields["fields"]["name"], "level1");
  // It knows its own build, as a phone does, and nothing of a component it was not given; a set answer wins.
  EXPECT_EQ(e.bridge().Version("build"), "1");
  EXPECT_EQ(e.bridge().Version("server"), std::nullopt);
  s->SetAnswer(req::kVersion, "7");
  EXPECT_EQ(e.bridge().Version("build"), "7");
}

}  // namespace
