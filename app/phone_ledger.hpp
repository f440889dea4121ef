#pragma once
// The scripted phone's ledger as the program's --phone-ledger settings give it.
#include <string>

#include "engine/bridge.hpp"

namespace curio::app {

// Applies one "key=value" setting: type (energy or coins), energy, energy_max, energy_delay (seconds per refill
// step), coins, cost.<action kind>; a number from 0 to 1e9. Answers why it is none (empty when applied).
std::string SetLedger(engine::ScriptedBridge::Ledger& ledger, const std::string& setting);

}  // namespace curio::app
