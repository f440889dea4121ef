/*
 * Splits text, starts one-shot timers, and searches, sums, copies and prints JSON lists and maps.
 * Splitting and timers are forwarded to shared helpers, while the rest is worked out here. List
 * positions are handed out and printed from 1, though the arrays are indexed from 0. LogTrace
 * builds its text with TableString, which calls itself for nested records, and a flag on the game
 * picks where that text goes.
 */
#include "game/cheats/ld.hpp"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/engine.hpp"
#include "game/shell/once_timer.hpp"
#include "game/rules/common_impl.hpp"

namespace curio::game::ld {

std::vector<std::string> StringDivide(const std::string& text, const std::string& separator) {
  return CommonImpl::StringDivide(text, separator);
}

void StartTimer(Game& game, double seconds, std::function<void()> fn) { StartOnceTimer(game, seconds, std::move(fn)); }

void StartTimer(Game& game, const std::string& name, double seconds, std::function<void()> fn) {
  StartOnceTimer(game, name, seconds, std::move(fn));
}

engine::Json TableContains(const engine::Json& collection, const engine::Json& value, bool want_key) {
  engine::Json key = 0;
  bool found = false;
  // The walk goes on after a match, so 5 in [5, 7, 5] gives key 3. A nested record is compared by
  // its elements, not as a whole: [1, 2] is not found in [[1, 2]].
  auto visit = [&](const engine::Json& k, const engine::Json& entry) {
    bool match = false;
    if (entry.is_array() || entry.is_object()) {
      for (const engine::Json& inner : entry) match = match || inner == value;
    } else {
      match = entry == value;
    }
    if (match) {
      found = true;
      key = k;
    }
  };
  if (collection.is_array()) {
    for (size_t i = 0; i < collection.size(); ++i) visit(engine::Json(i + 1), collection[i]);
  } else if (collection.is_object()) {
    for (auto it = collection.begin(); it != collection.end(); ++it) visit(engine::Json(it.key()), it.value());
  }
  if (want_key) return key;
  return found;
}

namespace {
// The record's address, so a copy prints a different identity.
std::string Identity(const engine::Json& record) { return fmt::format("table: {}", static_cast<const void*>(&record)); }
// Strings are taken as they are, since dump would put quotes around them.
std::string TextOf(const engine::Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }
}  // namespace

// The result starts with the indent itself, even for a nested or empty record. With no indent,
// {"a": [5]} gives "a :: " and the identity one tab deep, then "1 => 5" two tabs deep.
std::string TableString(const engine::Json& record, const std::string& indent) {
  std::string out = indent;
  if (!record.is_object() && !record.is_array()) return out;
  const std::string inner = indent + "\t";
  auto entry = [&](const std::string& key, const engine::Json& v) {
    out += "\n" + inner;
    if (v.is_object() || v.is_array())
      out += key + " :: " + Identity(v) + TableString(v, inner);
    else
      out += key + " => " + TextOf(v);
  };
  if (record.is_array()) {
    for (size_t i = 0; i < record.size(); ++i) entry(std::to_string(i + 1), record[i]);
  } else {
    for (auto it = record.begin(); it != record.end(); ++it) entry(it.key(), it.value());
  }
  return out;
}

void LogTrace(Game& game, const engine::Args& values) {
  if (game.ld_trace_to_common) {
    std::string text;
    for (const engine::Json& v : values) text += TextOf(v) + "; ";
    game.common.SilentLogTrace(0, text);
    return;
  }
  std::string line;
  auto is_record = [](const engine::Json& v) { return v.is_object() || v.is_array(); };
  if (values.size() == 1) {
    line = is_record(values[0]) ? TableString(values[0], "\t") : TextOf(values[0]);
  } else {
    for (const engine::Json& v : values)
      line += is_record(v) ? "\n" + Identity(v) + TableString(v, "\t") + "\n" : TextOf(v) + "; ";
  }
  game.engine.log.Write(line);
}

// Numeric text counts up to its first unreadable character: [1, "2.5x", true] sums to 3.5, as
// booleans and nested records are skipped.
double TableSum(const engine::Json& collection) {
  double sum = 0;
  for (const engine::Json& v : collection) {
    if (v.is_number())
      sum += v.get<double>();
    else if (v.is_string())
      sum += std::strtod(v.get<std::string>().c_str(), nullptr);
  }
  return sum;
}

engine::Json TableCopy(const engine::Json& value) { return value; }

}  // namespace curio::game::ld
