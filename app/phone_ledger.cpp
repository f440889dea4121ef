#include "app/phone_ledger.hpp"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/json_input.hpp"
#include "engine/payload.hpp"

namespace curio::app {

namespace {
constexpr int kFormat = 1;
// What a phone's ledger holds: its settings (caps, prices, the refill delay) are at most 1e9, its balances, which
// purchases and grants add to, at most the platform's largest number; a refill delay other than none (0) is at
// least a millisecond.
constexpr double kMaxSetting = 1e9;
constexpr double kMinRefillDelay = 0.001;
bool RefillDelay(double n) { return n == 0 || (n >= kMinRefillDelay && n <= kMaxSetting); }
}  // namespace

std::string SetLedger(engine::ScriptedBridge::Ledger& ledger, const std::string& setting) {
  const auto eq = setting.find('=');
  if (eq == std::string::npos || eq == 0) return "not key=value";
  const std::string key = setting.substr(0, eq), value = setting.substr(eq + 1);
  if (key == "type") {
    if (value != "energy" && value != "coins") return "the type is energy or coins";
    ledger.type = value;
    return {};
  }
  double n = 0;
  const char* end = value.data() + value.size();
  auto [p, ec] = std::from_chars(value.data(), end, n);
  if (value.empty() || ec != std::errc() || p != end || !std::isfinite(n) || n < 0 || n > 1e9)
    return "not a number from 0 to 1e9";
  if (key == "energy")
    ledger.energy = n;
  else if (key == "energy_max")
    ledger.energy_max = n;
  else if (key == "energy_delay" && !RefillDelay(n))
    return "a refill delay is 0 (none) or from 0.001 to 1e9 seconds";
  else if (key == "energy_delay")
    ledger.energy_delay = n;
  else if (key == "coins")
    ledger.coins = n;
  else if (key.starts_with("cost.") && key.size() > 5)
    ledger.costs[key.substr(5)] = n;
  else
    return "no such setting";
  return {};
}

engine::Json LedgerRecord(const engine::ScriptedBridge& bridge) {
  const engine::ScriptedBridge::Ledger& l = bridge.ledger();
  engine::Json costs = engine::Json::object();
  for (const auto& [kind, price] : l.costs) costs[kind] = price;
  return engine::Json{{"format", kFormat},
                      {"type", l.type},
                      {"energy", l.energy},
                      {"energy_max", l.energy_max},
                      {"energy_delay", l.energy_delay},
                      {"coins", l.coins},
                      {"costs", costs},
                      {"refill_in", bridge.RefillIn()},
                      {"free_in", bridge.FreeIn()},
                      {"tutorial_steps", l.tutorial_steps},
                      {"purchases", l.purchases}};
}

bool ReadLedgerRecord(const engine::Json& record, KeptLedger& kept, std::string& why) {
  if (!record.is_object()) {
    why = "not a record";
    return false;
  }
  KeptLedger out = kept;
  // A number of the record within [low, high]; the field's name in `why` when it is none.
  auto number = [&](const char* key, double low, double& into, double high = kMaxSetting) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < low ||
        it->get<double>() > high) {
      why = std::string("no number ") + key;
      return false;
    }
    into = it->get<double>();
    return true;
  };
  auto count = [&](const char* key, int& into) {
    double n = 0;
    if (!number(key, 0, n, engine::kMaxPlatformNumber)) return false;
    if (n != std::floor(n) || n > INT_MAX) {
      why = std::string("no count ") + key;
      return false;
    }
    into = static_cast<int>(n);
    return true;
  };
  if (record.value("format", engine::Json()) != kFormat) {
    why = "not format " + std::to_string(kFormat);
    return false;
  }
  const auto type = record.find("type");
  if (type == record.end() || !type->is_string() || (*type != "energy" && *type != "coins")) {
    why = "the type is not energy or coins";
    return false;
  }
  out.ledger.type = type->get<std::string>();
  engine::ScriptedBridge::Ledger& l = out.ledger;
  if (!number("energy", 0, l.energy, engine::kMaxPlatformNumber) || !number("energy_max", 0, l.energy_max) ||
      !number("energy_delay", 0, l.energy_delay) || !number("coins", 0, l.coins, engine::kMaxPlatformNumber) ||
      !number("refill_in", -1, out.refill_in) || !number("free_in", 0, out.free_in) ||
      !count("tutorial_steps", l.tutorial_steps) || !count("purchases", l.purchases))
    return false;
  if (!RefillDelay(l.energy_delay)) {
    why = "no refill delay energy_delay";
    return false;
  }
  const auto costs = record.find("costs");
  if (costs == record.end() || !costs->is_object()) {
    why = "no costs";
    return false;
  }
  l.costs.clear();
  for (const auto& [kind, price] : costs->items()) {
    if (kind.empty() || !price.is_number() || !std::isfinite(price.get<double>()) || price.get<double>() < 0 ||
        price.get<double>() > kMaxSetting) {
      why = "a cost that is no number";
      return false;
    }
    l.costs[kind] = price.get<double>();
  }
  kept = std::move(out);
  return true;
}

void LedgerKeeper::Start(const engine::ScriptedBridge::Ledger& defaults, const std::vector<std::string>& settings) {
  KeptLedger kept{defaults};
  std::string text, why;
  const engine::Profiles::ReadResult got = engine_.profiles.ReadKeptFile(kLedgerFile, text, why);
  if (got == engine::Profiles::ReadResult::kRead) {
    engine::JsonFault fault;
    const std::optional<engine::Json> record = engine::ParseJson(text, fault);
    if (!record) why = fault.what;
    if (record && ReadLedgerRecord(*record, kept, why)) kept_ = *record;
  }
  if (got == engine::Profiles::ReadResult::kFailed) {
    // Not damage: the file stays as it is and nothing is written over it in this run; the game tells the player.
    held_ = true;
    engine_.log.Write("Phone ledger: " + std::string(kLedgerFile) + " cannot be read now (" + why +
                      "); the ledger starts from its defaults and is not kept in this run");
  } else if (kept_.is_null() && !why.empty()) {
    engine_.log.Write("Phone ledger: " + std::string(kLedgerFile) + " is damaged (" + why +
                      "); the ledger starts from its defaults");
    // The damaged bytes are kept beside it before a whole ledger takes its name.
    engine_.profiles.KeepOwnFileAside(kLedgerFile);
  }
  // What the build is, not what the phone kept: a cheat build's test ledger.
  kept.ledger.test = defaults.test;
  for (const std::string& setting : settings) SetLedger(kept.ledger, setting);
  bridge_.UseLedger(kept.ledger);
  bridge_.ResumeClocks(kept.refill_in, kept.free_in);
}

void LedgerKeeper::Keep() {
  if (held_) return;
  engine::Json now = LedgerRecord(bridge_);
  // A write that failed is made again at the next keep, changed or not.
  if (now == kept_ && !engine_.profiles.OwnFileFailing(kLedgerFile)) return;
  if (engine_.profiles.KeepOwnFile(kLedgerFile, now.dump(1) + "\n")) kept_ = std::move(now);
}

}  // namespace curio::app
