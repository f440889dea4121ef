#include "port_fixture.hpp"

namespace curio::test {
namespace {

class EconomyGate : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    Play({"rm_a", "ho_a", "ho_b"}, {"opn_a", "get_b"});
    rules().balance_type = 1;  // energy and coins
    bridge().ClearCalls();
  }
  bool Ask(const std::string& action, bool check_only = false) {
    return game.port_common.CheckEnergy(action, check_only);
  }
  // The ledger answers with the queued answers, then with `rest`.
  void Answers(std::vector<Json> answers, Json rest = true) {
    for (Json& a : answers) bridge().QueueAnswer(req::kLedgerCheck, std::move(a));
    bridge().SetAnswer(req::kLedgerCheck, std::move(rest));
  }
  Json& openho() { return global()["openho"]; }
};

TEST_F(EconomyGate, WithoutAnswerEveryActionPassesAndNoPortWindowIsAskedFor) {
  // The scripted bridge without a ledger answers nothing, as a desktop does.
  for (const char* kind : {"get", "use", "clk", "openho", "hint", "skip", "reset"}) {
    EXPECT_TRUE(Ask(kind)) << kind;
    EXPECT_TRUE(Ask(kind, true)) << kind;
  }
  EXPECT_TRUE(TutorialSteps().empty());
  EXPECT_TRUE(Named("virtualCurrencyPayment").empty());
  EXPECT_EQ(global()["energy_count"], 0);
  EXPECT_EQ(global()["coins_count"], 0);
  EXPECT_TRUE(LogHas("[PORT COMMON] CheckEnergy for action:get prefix: get complete:nil"));
}

TEST_F(EconomyGate, ChargesFromTheCostTableInBothEconomies) {
  bridge().UseLedger();
  const double energy = bridge().ledger().energy, coins = bridge().ledger().coins;
  EXPECT_TRUE(Ask("get"));
  EXPECT_EQ(port_common().GetShopPage(), "energy");
  EXPECT_TRUE(Ask("hint"));
  EXPECT_EQ(port_common().GetShopPage(), "coins");
  EXPECT_EQ(bridge().ledger().energy, energy - 1);
  EXPECT_EQ(bridge().ledger().coins, coins - 10);
  EXPECT_EQ(global()["energy_count"], 1);
  EXPECT_EQ(global()["coins_count"], 10);
  EXPECT_EQ(global()["last_energy_event"], "hint");
  EXPECT_EQ(game.port_common.ChargedTotal(), 11);

  // What the ledger sees: the bare kind, or the location for a hint; and where the player stands.
  auto checks = bridge().CallsOf(req::kLedgerCheck);
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0].fields["action"], "get");
  EXPECT_EQ(checks[1].fields["action"], "rm_a");
  EXPECT_EQ(checks[1].fields["progress"], "location:rm_a, step:opn_a");
  auto pay = Named("virtualCurrencyPayment");
  ASSERT_EQ(pay.size(), 2u);
  EXPECT_EQ(pay[0], (Json{{"purchaseId", ""},
                          {"purchaseType", "get"},
                          {"purchaseAmount", 1},
                          {"purchasePrice", 10},
                          {"purchaseCurrency", "energy"}}));
  EXPECT_EQ(pay[1]["purchaseId"], "rm_a");

  // Every event done: the step is "not_progress".
  track()["opn_a"]["done"] = 1;
  track()["get_b"]["done"] = 1;
  Ask("use");
  EXPECT_EQ(bridge().Last(req::kLedgerCheck)->fields["progress"], "location:rm_a, step:not_progress");
}

TEST_F(EconomyGate, CoinsOnlyLetsEnergyKindsPassUnasked) {
  rules().balance_type = 3;
  port_common().SetShopPage("coins");
  for (const char* kind : {"get", "use", "clk", "openho"}) EXPECT_TRUE(Ask(kind)) << kind;
  EXPECT_EQ(port_common().GetShopPage(), "energy");
  EXPECT_TRUE(bridge().CallsOf(req::kLedgerCheck).empty());
  EXPECT_FALSE(LogHas("CheckEnergy"));
  Ask("hint");
  EXPECT_EQ(bridge().Last(req::kLedgerCheck)->fields["action"], "rm_a");
}

TEST_F(EconomyGate, ARefusalAsksForTheTutorialStepOfItsPage) {
  struct Case {
    const char* action;
    int balance;
    int steps_done;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"get", 1, 0, {2}},
      {"get", 1, 2, {2, 3}},
      {"hint", 1, 2, {3, 3}},
      {"hint", 3, 2, {3}},
  };
  for (const Case& c : cases) {
    bridge().ClearCalls();
    rules().balance_type = c.balance;
    bridge().SetAnswer(req::kTutorialSteps, c.steps_done);
    bridge().SetAnswer(req::kLedgerCheck, false);
    EXPECT_FALSE(Ask(c.action)) << c.action;
    EXPECT_EQ(TutorialSteps(), c.steps) << c.action << " " << c.steps_done;
    EXPECT_TRUE(Named("virtualCurrencyPayment").empty());
  }
  // A refused skip still counts and names the cause.
  rules().balance_type = 1;
  global()["skip_count"] = 4;
  EXPECT_FALSE(Ask("skip"));
  EXPECT_EQ(global()["skip_count"], 5);
  EXPECT_EQ(global()["last_energy_event"], "skip");
  // A check-only refusal has no follow-up and reports no payment, but opens the entry record.
  bridge().ClearCalls();
  openho()["open_status"] = "closed";
  EXPECT_FALSE(Ask("use", true));
  EXPECT_TRUE(TutorialSteps().empty());
  EXPECT_EQ(openho()["open_status"], "opened");
  EXPECT_TRUE(Named("virtualCurrencyPayment").empty());
}

TEST_F(EconomyGate, AnAskThatOnlyChecksCountsAndReportsNothingSoOneSpendIsOne) {
  // The coin-spend confirmation asks check-only and then the hint charges.
  bridge().UseLedger();
  const double coins = bridge().ledger().coins;
  EXPECT_TRUE(Ask("hint", true));
  EXPECT_EQ(bridge().ledger().coins, coins);
  EXPECT_EQ(global()["coins_count"], 0);
  EXPECT_TRUE(Ask("hint"));
  EXPECT_EQ(global()["coins_count"], 10);
  EXPECT_EQ(bridge().ledger().coins, coins - 10);
  EXPECT_EQ(Named("virtualCurrencyPayment").size(), 1u);
  EXPECT_EQ(game.port_common.ChargedTotal(), 10);
}

TEST_F(EconomyGate, ReenteringTheLastSceneIsFree) {
  bridge().UseLedger();
  auto enter = [&](const std::string& scene) {
    openho()["next_step_name"] = scene;
    return Ask("openho");
  };
  EXPECT_TRUE(enter("ho_a"));
  EXPECT_TRUE(enter("ho_a"));
  EXPECT_EQ(Charges(), 1);
  EXPECT_TRUE(enter("ho_b"));
  EXPECT_TRUE(enter("ho_a"));
  EXPECT_EQ(Charges(), 3);
  EXPECT_EQ(global()["energy_count"], 15);

  // A check-only ask followed by a charging one for the same scene: the second is free.
  bridge().ClearCalls();
  openho() = Json{{"open_status", "closed"}, {"previous_ho_name", "empty"}, {"next_step_name", "ho_b"}};
  EXPECT_TRUE(Ask("openho", true));
  EXPECT_TRUE(Ask("openho"));
  EXPECT_EQ(Charges(), 0);
}

TEST_F(EconomyGate, ARefusedEntryDoesNotMakeTheNextEntryFree) {
  openho() = Json{{"open_status", "opened"}, {"previous_ho_name", "ho_a"}, {"next_step_name", "ho_b"}};
  bridge().SetAnswer(req::kLedgerCheck, false);
  EXPECT_FALSE(Ask("openho"));
  // Any other ask that passes in between opens the record again.
  bridge().SetAnswer(req::kLedgerCheck, true);
  EXPECT_TRUE(Ask("get"));
  EXPECT_EQ(openho()["open_status"], "opened");
  bridge().ClearCalls();
  EXPECT_TRUE(Ask("openho"));
  EXPECT_EQ(Charges(), 1);
}

TEST_F(EconomyGate, TheRoomSwitchChargesSceneEntriesOnce) {
  bridge().UseLedger();
  const double energy = bridge().ledger().energy;
  game.common.GotoRoom("ho_a", 1, false);
  FinishSwitch();
  game.common.GotoRoom("rm_a", 1, false);
  FinishSwitch();
  game.common.GotoRoom("ho_a", 1, false);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "ho_a");
  EXPECT_EQ(bridge().ledger().energy, energy - 5);
  // Without the energy to pay, the switch does not happen and the tutorial is asked for.
  bridge().ledger().energy = 0;
  game.common.GotoRoom("ho_b", 1, false);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "ho_a");
  EXPECT_EQ(TutorialSteps(), (std::vector<int>{2}));
}

// The economy's kind as the platform names it at the start, not as a test sets it by hand.
class EconomyKind : public PortTest {
 protected:
  // `type`: the ledger's economy type, null when the platform names none; `record`: its energy balance record.
  void Expect(const Json& type, const Json& record, int balance) {
    auto& b = bridge();
    b.UseLedger();
    b.SetAnswer(req::kLedgerType, type);
    b.SetAnswer("ledger.balance", record);
    Play({"rm_a"});
    EXPECT_EQ(rules().balance_type, balance);
    // An energy economy charges the room's actions; the coins economy lets them pass.
    const double energy = b.ledger().energy;
    EXPECT_TRUE(game.port_common.CheckEnergy("get", false));
    EXPECT_EQ(b.ledger().energy, balance == 3 ? energy : energy - 1);
  }
};

TEST_F(EconomyKind, AnEnergyEconomyWithoutABalanceRecordIsOne) { Expect("energy", nullptr, 1); }
TEST_F(EconomyKind, AnEnergyEconomyTakesTheKindOfItsBalanceRecord) {
  Expect("energy", Json{{"type", {{"value", 2}}}}, 2);
}
TEST_F(EconomyKind, TheCoinsEconomyIsThree) { Expect("coins", nullptr, 3); }
TEST_F(EconomyKind, APlatformThatNamesNoEconomyIsThree) { Expect(nullptr, nullptr, 3); }

}  // namespace
}  // namespace curio::test
