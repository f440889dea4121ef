#include "game/shell/saved_check.hpp"

#include <fmt/printf.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace curio::game::state {

namespace {

using engine::Json;

// The records the game reads as tables, by their path ("*" is any key; a path names only what is there).
struct Record {
  std::string_view path;
  bool list = false;
};
constexpr Record kRecords[] = {
    {"progress"},
    {"progress/*"},               // a track
    {"progress/*/*"},             // its `common` and its rows
    {"progress/*/common/map"},    // the map's visits
    {"progress/*/common/diary"},  // the diary's pages
    {"achievements"},
    {"secret"},
    {"secret/achiev"},
    {"secret/achiev_temp"},
    {"collect"},
    {"screensavers"},
    {"morphings"},
    {"openho"},
    {"ho_and_mg"},
    {"gamemode_custom"},
    {"map"},
    {"bbt"},
    {"wrongapply"},
    {"system_with_check"},
    {"project"},
    {"bot"},
    {"task_array", true},
};
constexpr int kDefaultGameMode = 0, kLastGameMode = 3;
constexpr size_t kShownBytes = 40;  // a damaged value may be long; a line shows its start

std::string TypeWord(const Json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a flag";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a text";
  if (v.is_array()) return "a list";
  return "a record";
}

// "a/b/c" of the keys walked down to a value.
std::string PathOf(const std::vector<std::string_view>& keys) {
  std::string path;
  for (std::string_view k : keys) {
    if (!path.empty()) path += '/';
    path += k;
  }
  return path;
}

// The first value under the path's remaining segments that is not of the record's kind ("a/b is a text, not a
// record"), or empty. `at` holds the keys walked so far; a path is only written out for a value that is wrong,
// since a whole saved game is walked at every level start.
std::string WrongUnder(const Json& v, std::string_view rest, std::vector<std::string_view>& at, bool list) {
  if (!v.is_object()) return {};  // the parent's own rule reports it
  const size_t cut = rest.find('/');
  const std::string_view key = rest.substr(0, cut);
  const std::string_view more = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  auto check = [&](std::string_view name, const Json& child) -> std::string {
    if (!more.empty()) {
      at.push_back(name);
      std::string w = WrongUnder(child, more, at, list);
      at.pop_back();
      return w;
    }
    if (list ? child.is_array() : child.is_object()) return {};
    at.push_back(name);
    std::string path = PathOf(at);
    at.pop_back();
    return path + " is " + TypeWord(child) + ", not " + (list ? "a list" : "a record");
  };
  if (key == "*") {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (std::string w = check(it.key(), it.value()); !w.empty()) return w;
    return {};
  }
  auto it = v.find(key);
  return it == v.end() ? std::string() : check(key, *it);
}

bool IsGameMode(const Json& v) {
  if (!v.is_number()) return false;
  const double m = v.get<double>();
  return m >= 0 && m <= kLastGameMode && m == std::floor(m);
}

}  // namespace

std::string CheckSaved(Json& global, engine::Log& log) {
  if (!global.is_object()) return "the saved state is " + TypeWord(global) + ", not a record";
  std::vector<std::string_view> at;
  for (const Record& r : kRecords)
    if (std::string wrong = WrongUnder(global, r.path, at, r.list); !wrong.empty()) return wrong;
  if (auto it = global.find("gamemode"); it != global.end() && !IsGameMode(*it)) {
    log.Write(fmt::sprintf("Saved game mode %s is no game mode; the game goes on in mode %d",
                           it->dump().substr(0, kShownBytes), kDefaultGameMode));
    *it = kDefaultGameMode;
  }
  return {};
}

bool CheckLoaded(engine::Engine& e) {
  const std::string wrong = CheckSaved(e.profiles.Global(), e.log);
  if (wrong.empty()) return true;
  const std::string current = e.profiles.Current();
  e.log.Write(
      fmt::sprintf("Profiles: profile \"%s\" is damaged (%s): %s", current, e.profiles.FilePath(current), wrong));
  e.profiles.KeepDamaged(current);
  return false;
}

}  // namespace curio::game::state
