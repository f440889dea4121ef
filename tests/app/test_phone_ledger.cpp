#include <gtest/gtest.h>

#include "app/phone_ledger.hpp"

namespace curio::app {
namespace {

TEST(PhoneLedger, SettingsAreAppliedOrRefusedWithTheReason) {
  engine::ScriptedBridge::Ledger ledger;
  for (const char* ok : {"type=coins", "energy=2", "energy_max=5", "energy_delay=0.5", "coins=40", "cost.hint=7"})
    EXPECT_EQ(SetLedger(ledger, ok), "") << ok;
  EXPECT_EQ(ledger.type, "coins");
  EXPECT_EQ(ledger.energy, 2);
  EXPECT_EQ(ledger.energy_max, 5);
  EXPECT_EQ(ledger.energy_delay, 0.5);
  EXPECT_EQ(ledger.coins, 40);
  EXPECT_EQ(ledger.costs.at("hint"), 7);
  struct Case {
    const char* setting;
    const char* why;
  } refused[] = {
      {"energy", "not key=value"},
      {"=3", "not key=value"},
      {"type=gems", "the type is energy or coins"},
      {"energy=", "not a number from 0 to 1e9"},
      {"energy=-1", "not a number from 0 to 1e9"},
      {"energy=2x", "not a number from 0 to 1e9"},
      {"energy=1e300", "not a number from 0 to 1e9"},
      {"energy=nan", "not a number from 0 to 1e9"},
      {"gems=3", "no such setting"},
      {"cost.=3", "no such setting"},
  };
  const engine::ScriptedBridge::Ledger before = ledger;
  for (const Case& c : refused) EXPECT_EQ(SetLedger(ledger, c.setting), c.why) << c.setting;
  EXPECT_EQ(ledger.energy, before.energy);
  EXPECT_EQ(ledger.costs, before.costs);
}

}  // namespace
}  // namespace curio::app
