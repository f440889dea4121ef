#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/phone_ledger.hpp"
#include "support/fixture.hpp"
#include "support/program.hpp"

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

using engine::Json;

// One start of the program's scripted phone on a profile folder: its ledger read from what the folder kept, with
// the command line's settings over it.
class KeptLedgerTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  engine::Settings settings = test::TestSettings(dir);

  std::string LedgerPath() const { return settings.profile_dir + "/" + kLedgerFile; }
  void WriteLedgerFile(const std::string& text) {
    std::ofstream out(LedgerPath(), std::ios::binary | std::ios::trunc);
    out << text;
  }
  struct Phone {
    test::Program program;
    engine::ScriptedBridge* bridge;
    LedgerKeeper keeper;
    Phone(const engine::Settings& s, const std::vector<std::string>& given)
        : program(s), bridge(Bridge(program.engine)), keeper(program.engine, *bridge) {
      keeper.Start(engine::ScriptedBridge::Ledger{}, given);
      program.host.KeepLedger(&keeper);
    }
    static engine::ScriptedBridge* Bridge(engine::Engine& e) {
      auto b = engine::ScriptedBridge::FreeToPlay();
      engine::ScriptedBridge* raw = b.get();
      e.SetBridge(std::move(b));
      return raw;
    }
    bool Logged(const std::string& text) const {
      for (const std::string& l : program.engine.log.Lines())
        if (l.find(text) != std::string::npos) return true;
      return false;
    }
  };
};

// Spent energy and coins, the refill clock, the free offer's wait, the tutorial's steps and the purchases made come
// back at the next start as they were left; a setting given on the command line replaces the kept value alone.
TEST_F(KeptLedgerTest, ALedgerLeftAtAQuitComesBackAtTheNextStart) {
  double refill = 0, free_in = 0;
  {
    Phone phone(settings, {});
    engine::ScriptedBridge& b = *phone.bridge;
    EXPECT_EQ(b.TutorialSteps(), 0);
    ASSERT_EQ(b.SpendEnergy(4), true);
    ASSERT_EQ(b.SpendCoins(10), true);
    b.Tick(100);
    b.FreeOfferTaken();
    b.Tick(60);
    b.SetTutorialSteps(1);
    b.PurchaseMade();
    // Kept after a command, and again at the close.
    std::istringstream commands("wait 1\n");
    phone.program.console.Loop(commands, false);
    phone.program.engine.profiles.Flush();
    EXPECT_TRUE(std::filesystem::exists(LedgerPath()));
    refill = b.RefillIn();
    free_in = b.FreeIn();
    ASSERT_GT(refill, 0);
    ASSERT_LT(refill, 300);
    b.SpendCoins(5);
    phone.program.host.Close();
  }
  {
    Phone phone(settings, {});
    const engine::ScriptedBridge& b = *phone.bridge;
    EXPECT_EQ(b.ledger().energy, 96);
    EXPECT_EQ(b.ledger().coins, 35);
    EXPECT_DOUBLE_EQ(b.RefillIn(), refill);
    EXPECT_DOUBLE_EQ(b.FreeIn(), free_in);
    EXPECT_EQ(phone.bridge->TutorialSteps(), 1);
    EXPECT_EQ(phone.bridge->FreeOfferAvailable(), false);
    EXPECT_EQ(b.ledger().purchases, 1);
    EXPECT_FALSE(phone.Logged("Phone ledger"));
  }
  {
    Phone phone(settings, {"coins=7", "energy_delay=30"});
    const engine::ScriptedBridge& b = *phone.bridge;
    EXPECT_EQ(b.ledger().coins, 7);
    EXPECT_EQ(b.ledger().energy, 96);
    EXPECT_EQ(b.ledger().energy_delay, 30);
    EXPECT_LE(b.RefillIn(), 30);  // never longer than a step
    phone.program.host.Close();
  }
  Phone phone(settings, {});
  EXPECT_EQ(phone.bridge->ledger().coins, 7);
}

TEST_F(KeptLedgerTest, AFreshFolderStartsAtTheDefaults) {
  Phone phone(settings, {});
  const engine::ScriptedBridge& b = *phone.bridge;
  EXPECT_EQ(b.ledger().energy, 100);
  EXPECT_EQ(b.ledger().coins, 50);
  EXPECT_EQ(b.RefillIn(), -1);
  EXPECT_EQ(b.FreeIn(), 0);
  EXPECT_EQ(phone.bridge->TutorialSteps(), 0);
  EXPECT_FALSE(phone.Logged("Phone ledger"));
}

// A damaged ledger file is bad input: a log line, the defaults (with the settings given), and at the next keep a
// whole file in its place.
TEST_F(KeptLedgerTest, ADamagedLedgerFileGivesTheDefaultsAndALogLine) {
  Json good;
  {
    Phone phone(settings, {"coins=3"});
    phone.program.host.Close();
    good = Json::parse(test::ReadWhole(LedgerPath()));
  }
  const std::string whole = good.dump();
  auto with = [&good](const char* key, Json value) {
    Json j = good;
    j[key] = std::move(value);
    return j.dump();
  };
  const std::string damaged[] = {
      "",
      "not json",
      whole.substr(0, whole.size() / 2),
      "[1,2]",
      with("format", 2),
      with("type", "gems"),
      with("energy", "96"),
      with("coins", -5),
      with("energy_max", 1e300),
      with("refill_in", -2),
      with("tutorial_steps", 1.5),
      with("purchases", nullptr),
      with("costs", Json::array()),
      with("costs", Json{{"hint", "ten"}}),
      std::string(300, '['),
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 60));
    WriteLedgerFile(text);
    Phone phone(settings, {"energy=9"});
    EXPECT_TRUE(phone.Logged("Phone ledger: phone_ledger.json is damaged"));
    EXPECT_EQ(phone.bridge->ledger().coins, 50);
    EXPECT_EQ(phone.bridge->ledger().energy, 9);
    EXPECT_EQ(phone.bridge->ledger().costs.at("hint"), 10);
    phone.program.host.Close();
    EXPECT_TRUE(Json::parse(test::ReadWhole(LedgerPath()), nullptr, false).is_object());
  }
  // A folder in the file's place is not read, and is not taken for a ledger.
  std::filesystem::remove(LedgerPath());
  std::filesystem::create_directory(LedgerPath());
  Phone phone(settings, {});
  EXPECT_TRUE(phone.Logged("is damaged (not a regular file)"));
  EXPECT_EQ(phone.bridge->ledger().coins, 50);
}

// The file is written as the saves are: a write that fails half-way leaves the ledger kept before it whole.
TEST_F(KeptLedgerTest, AFailedWriteLeavesTheLedgerKeptBeforeIt) {
  {
    Phone phone(settings, {"coins=20"});
    phone.program.host.Close();
    phone.program.engine.profiles.SetWriteFailure([](std::string_view f) { return f == kLedgerFile; });
    phone.bridge->SpendCoins(15);
    phone.program.host.Close();
    EXPECT_TRUE(phone.Logged("cannot save"));
  }
  Phone phone(settings, {});
  EXPECT_FALSE(phone.Logged("Phone ledger"));
  EXPECT_EQ(phone.bridge->ledger().coins, 20);
}

}  // namespace
}  // namespace curio::app
