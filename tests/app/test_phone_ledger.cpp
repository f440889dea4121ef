#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "app/phone_ledger.hpp"
#include "support/fixture.hpp"
#include "support/program.hpp"

namespace curio::app {
namespace {

TEST(PhoneLedger, SettingsAreAppliedOrRefusedWithTheReason) {
  engine::ScriptedBridge::Ledger ledger;
  for (const char* ok : {"type=coins", "energy=2", "energy_max=5", "energy_delay=0", "energy_delay=0.001",
                         "energy_delay=0.5", "coins=40", "cost.hint=7"})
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
      {"energy_delay=1e-9", "a refill delay is 0 (none) or from 0.001 to 1e9 seconds"},
      {"energy_delay=1e-300", "a refill delay is 0 (none) or from 0.001 to 1e9 seconds"},
      {"energy_delay=2e9", "not a number from 0 to 1e9"},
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
    // `before` readies the store (a test's faults) before the ledger is read.
    Phone(const engine::Settings& s, const std::vector<std::string>& given,
          const std::function<void(engine::Profiles&)>& before = {})
        : program(s), bridge(Bridge(program.engine)), keeper(program.engine, *bridge) {
      if (before) before(program.engine.profiles);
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
      // Beyond what a phone holds, and what the settings take.
      with("energy_max", 1e12),
      with("energy_delay", 1e-300),
      with("energy_delay", 1e-9),
      with("energy_delay", 1e10),
      with("costs", Json{{"hint", 1e12}}),
      with("coins", 1e13),
      with("refill_in", -2),
      with("tutorial_steps", 1.5),
      with("purchases", nullptr),
      with("costs", Json::array()),
      with("costs", Json{{"hint", "ten"}}),
      std::string(300, '['),
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 60));
    std::filesystem::remove(LedgerPath() + ".damaged-1");
    WriteLedgerFile(text);
    Phone phone(settings, {"energy=9"});
    EXPECT_TRUE(phone.Logged("Phone ledger: phone_ledger.json is damaged"));
    // Its bytes are kept beside it, as a damaged profile's are.
    EXPECT_EQ(test::ReadWhole(LedgerPath() + ".damaged-1"), text);
    EXPECT_EQ(phone.bridge->ledger().coins, 50);
    EXPECT_EQ(phone.bridge->ledger().energy, 9);
    EXPECT_EQ(phone.bridge->ledger().costs.at("hint"), 10);
    phone.program.host.Close();
    EXPECT_TRUE(Json::parse(test::ReadWhole(LedgerPath()), nullptr, false).is_object());
  }
  // A folder in the file's place is not read, and is not taken for a ledger.
  std::filesystem::remove(LedgerPath());
  std::filesystem::remove(LedgerPath() + ".damaged-1");
  std::filesystem::create_directory(LedgerPath());
  Phone phone(settings, {});
  EXPECT_TRUE(phone.Logged("is damaged (not a regular file)"));
  EXPECT_EQ(phone.bridge->ledger().coins, 50);
  EXPECT_TRUE(std::filesystem::is_directory(LedgerPath() + ".damaged-1"));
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

// A ledger kept with everything a run changes in it, and its bytes on disk.
std::string KeepALedger(const engine::Settings& settings, const std::string& path) {
  test::Program program(settings);
  auto bridge = engine::ScriptedBridge::FreeToPlay();
  engine::ScriptedBridge& b = *bridge;
  program.engine.SetBridge(std::move(bridge));
  LedgerKeeper keeper(program.engine, b);
  keeper.Start(engine::ScriptedBridge::Ledger{}, {"coins=7", "energy=33"});
  program.host.KeepLedger(&keeper);
  b.SetTutorialSteps(2);
  b.PurchaseMade();
  program.host.Close();
  return test::ReadWhole(path);
}

// A read of the ledger that fails for a reason outside the file (at any call of its path, lasting or once, by any
// error) is no damage: tried once more, it then leaves the file as it is, writes nothing over it in that run, says
// so, and the next start that can read it finds the ledger as it was.
TEST_F(KeptLedgerTest, AReadThatFailsIsNoDamageAndNothingIsWrittenOverIt) {
  const std::string kept = KeepALedger(settings, LedgerPath());
  for (int err : {EIO, EACCES, EINTR})
    for (bool lasting : {true, false})
      for (int at = 1;; ++at) {
        SCOPED_TRACE(fmt::format("{} from call {}, {}", std::strerror(err), at, lasting ? "lasting" : "once"));
        WriteLedgerFile(kept);
        bool fired = false;
        {
          Phone phone(settings, {}, [&](engine::Profiles& p) {
            int calls = 0;
            p.SetReadFault([&, calls](const std::string& path, std::string_view) mutable {
              if (std::filesystem::path(path).filename() != kLedgerFile) return 0;
              ++calls;
              if (calls < at || (!lasting && calls > at)) return 0;
              fired = true;
              return err;
            });
          });
          const bool unread = fired && lasting;
          EXPECT_EQ(phone.program.engine.profiles.OwnFileUnreadable(), unread);
          EXPECT_EQ(phone.Logged("cannot be read now"), unread);
          EXPECT_FALSE(phone.Logged("is damaged"));
          EXPECT_EQ(phone.bridge->ledger().coins, unread ? 50 : 7);
          phone.bridge->SpendCoins(1);
          std::istringstream commands("wait 1\n");
          phone.program.console.Loop(commands, false);
          // What could not be read is no failed save.
          EXPECT_TRUE(phone.program.host.Close());
          if (unread) {
            EXPECT_EQ(test::ReadWhole(LedgerPath()), kept);
          }
        }
        if (!fired) break;
        Phone next(settings, {});
        EXPECT_EQ(next.bridge->ledger().coins, lasting ? 7 : 6);
        EXPECT_EQ(next.bridge->ledger().energy, 33);
        EXPECT_EQ(next.bridge->TutorialSteps(), 2);
        EXPECT_EQ(next.bridge->ledger().purchases, 1);
        next.program.host.Close();
      }
}

// A write of the ledger that fails, at any call of its path, lasting or once (or a folder standing at its temporary
// file's name), is told as a failed save is: the notice on the bus, once, and the close's answer (the program's
// standard error and exit code 1); it is made again at the next keep, changed or not, and the file meanwhile holds
// the ledger kept before it.
TEST_F(KeptLedgerTest, AFailedWriteIsToldAsAFailedSaveAndMadeAgain) {
  const std::string kept = KeepALedger(settings, LedgerPath());
  const std::string tmp = LedgerPath() + ".tmp";
  for (const char* call : {"open", "write", "fsync", "close", "rename", "a folder at the temporary name"})
    for (bool lasting : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, {}", call, lasting ? "lasting" : "once"));
      WriteLedgerFile(kept);
      const bool folder = std::string_view(call).starts_with("a folder");
      {
        int failed = 0;
        Phone phone(settings, {}, [&](engine::Profiles& p) {
          p.SetWriteFault([&](const std::string& path, std::string_view c) {
            if (folder || c != call || std::filesystem::path(path).filename() != kLedgerFile) return 0;
            if (!lasting && failed) return 0;
            ++failed;
            return EIO;
          });
        });
        engine::Engine& e = phone.program.engine;
        int told = 0;
        e.bus.Subscribe(engine::msg::kSaveFailed, [&told](const Json&) { ++told; });
        if (folder) std::filesystem::create_directory(tmp);
        phone.bridge->SpendCoins(2);
        std::istringstream first("wait 1\n");
        phone.program.console.Loop(first, false);
        e.profiles.Flush();
        e.profiles.Poll();
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(e.profiles.SaveFailing());
        EXPECT_EQ(test::ReadWhole(LedgerPath()), kept);
        if (folder && !lasting) std::filesystem::remove(tmp);
        std::istringstream next("wait 1\nwait 1\n");
        phone.program.console.Loop(next, false);
        EXPECT_EQ(phone.program.host.Close(), !lasting);
        EXPECT_EQ(told, 1);
        if (lasting) {
          EXPECT_NE(phone.program.host.SaveProblem().find(kLedgerFile), std::string::npos);
        }
        std::filesystem::remove(tmp);
      }
      Phone phone(settings, {});
      EXPECT_EQ(phone.bridge->ledger().coins, lasting ? 7 : 5);
    }
}

}  // namespace
}  // namespace curio::app
