#pragma once
// `ld`: small general operations of the autoplay bot that the game calls too (the popup's delayed hide, the
// inventory-marker rules), so they are plain functions present in every build, not only where the bot runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/json.hpp"
#include "game/shell/game.hpp"

namespace curio::game::ld {

// The pieces of a text between separators, empty pieces included; a separator of more than one character never
// matches.
std::vector<std::string> StringDivide(const std::string& text, const std::string& separator = "_");

// A one-shot timer under `cmn_timers` that deletes itself and then calls fn. Without a name it is
// "tmr_global_temp_timer_<n>" with a free n from 1 to 100000; a named timer replaces a pending one of that name.
void StartTimer(Game& game, double seconds, std::function<void()> fn);
void StartTimer(Game& game, const std::string& name, double seconds, std::function<void()> fn);

// Whether the value is an entry of the list or map, or of a list or map inside it (one level deep). With
// want_key: the key (a list's position from 1) of the last match, 0 when none.
engine::Json TableContains(const engine::Json& collection, const engine::Json& value, bool want_key = false);

// One entry in the debug log, without a stamp: a single record as TableString of it, else each value's text
// followed by "; " (records between line breaks). Once the bot has started, the entry goes where `LogTrace` of
// `common` sends it, which is nowhere.
void LogTrace(Game& game, const engine::Args& values);
// A record as indented lines: "key => value", nested records as "key :: <identity>" and their own lines.
std::string TableString(const engine::Json& record, const std::string& indent = "");
// The sum of numbers and numeric texts; 0 for an empty collection.
double TableSum(const engine::Json& collection);
// A deep copy (JSON values are copied whole).
engine::Json TableCopy(const engine::Json& value);

}  // namespace curio::game::ld
