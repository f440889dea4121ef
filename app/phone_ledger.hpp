#pragma once
// The scripted phone's ledger as the program's --phone-ledger settings give it, and as the program keeps it in the
// profile folder from one run to the next, as a phone's platform keeps its own.
#include <string>
#include <vector>

#include "engine/bridge.hpp"
#include "engine/engine.hpp"

namespace curio::app {

// Applies one "key=value" setting: type (energy or coins), energy, energy_max, energy_delay (seconds per refill
// step: 0 for none, else at least 0.001), coins, cost.<action kind>; a number from 0 to 1e9. Answers why it is
// none (empty when applied).
std::string SetLedger(engine::ScriptedBridge::Ledger& ledger, const std::string& setting);

// The file in the profile folder that keeps the ledger.
inline constexpr const char* kLedgerFile = "phone_ledger.json";

// What the file keeps: the ledger's balances, prices, tutorial steps and purchases, with its running clocks.
struct KeptLedger {
  engine::ScriptedBridge::Ledger ledger;
  double refill_in = -1;  // seconds to the next energy increment, -1 when full
  double free_in = 0;     // seconds until the free offer is back
};
engine::Json LedgerRecord(const engine::ScriptedBridge& bridge);
// Reads a kept record over `kept` (the defaults); false with `why` set, and `kept` unchanged, when the record is
// damaged in any part.
bool ReadLedgerRecord(const engine::Json& record, KeptLedger& kept, std::string& why);

// Keeps the scripted phone's ledger in the profile folder as a profile's save is kept: `Start` reads what an earlier
// run kept (the defaults for a fresh folder; for a damaged file the defaults, a log line, and the file kept aside;
// for a file that cannot be read now the defaults, and the file is left as it is and never written in this run),
// lays the command line's settings over it and hands it to the bridge; `Keep` writes it whole whenever it has
// changed since it was last written, or its last write failed (told as a failed save is).
class LedgerKeeper {
 public:
  LedgerKeeper(engine::Engine& engine, engine::ScriptedBridge& bridge) : engine_(engine), bridge_(bridge) {}
  // `settings` have been checked by SetLedger already.
  void Start(const engine::ScriptedBridge::Ledger& defaults, const std::vector<std::string>& settings);
  void Keep();

 private:
  engine::Engine& engine_;
  engine::ScriptedBridge& bridge_;
  engine::Json kept_;  // what the file holds, as far as this run knows
  bool held_ = false;  // the file could not be read: it is not written in this run
};

}  // namespace curio::app
