#include "app/phone_ledger.hpp"

#include <charconv>
#include <cmath>

namespace curio::app {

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

}  // namespace curio::app
