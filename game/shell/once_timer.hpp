#pragma once
#include <functional>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

// A one-shot timer under `cmn_timers` that deletes itself and then calls fn. Without a name it is
// "tmr_global_temp_timer_<n>" with a free n from 1 to 100000; a named timer replaces a pending one of that name.
void StartOnceTimer(Game& game, double seconds, std::function<void()> fn);
void StartOnceTimer(Game& game, const std::string& name, double seconds, std::function<void()> fn);

}  // namespace curio::game
