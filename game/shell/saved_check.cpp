#include "game/shell/saved_check.hpp"

#include <fmt/printf.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/engine.hpp"

namespace curio::game::state {

namespace {

using engine::Json;

// The records the game reads as tables, by their path ("*" is any key; a path names only what is there). A
// parent comes before its children, so a child is looked at in the record its parent's mend left.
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

using Keys = std::vector<std::string>;

// "a/b/c" of the keys walked down to a value.
std::string PathOf(const Keys& keys) {
  std::string path;
  for (const std::string& k : keys) {
    if (!path.empty()) path += '/';
    path += k;
  }
  return path;
}

// Collects the keys of every value under the path's remaining segments that is not of the record's kind. Keys are
// only copied out for a value that is wrong, since a whole saved game is walked at every level start.
void WrongUnder(const Json& v, std::string_view rest, std::vector<std::string_view>& at, bool list,
                std::vector<Keys>& wrong) {
  if (!v.is_object()) return;  // the parent's own rule mends it
  const size_t cut = rest.find('/');
  const std::string_view key = rest.substr(0, cut);
  const std::string_view more = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  auto check = [&](std::string_view name, const Json& child) {
    at.push_back(name);
    if (!more.empty())
      WrongUnder(child, more, at, list, wrong);
    else if (!(list ? child.is_array() : child.is_object()))
      wrong.emplace_back(at.begin(), at.end());
    at.pop_back();
  };
  if (key == "*") {
    for (auto it = v.begin(); it != v.end(); ++it) check(it.key(), it.value());
    return;
  }
  if (auto it = v.find(key); it != v.end()) check(key, *it);
}

// The value under the keys, or null when a key is missing on the way.
Json* At(Json& root, const Keys& keys) {
  Json* v = &root;
  for (const std::string& k : keys) {
    if (!v->is_object()) return nullptr;
    auto it = v->find(k);
    if (it == v->end()) return nullptr;
    v = &*it;
  }
  return v;
}

bool IsGameMode(const Json& v) {
  if (!v.is_number()) return false;
  const double m = v.get<double>();
  return m >= 0 && m <= kLastGameMode && m == std::floor(m);
}

}  // namespace

std::vector<std::string> MendSaved(Json& global, std::string_view profile, const std::function<Json()>& fresh) {
  std::vector<std::string> mended;
  if (!global.is_object()) return mended;
  std::optional<Json> start;  // made at the first mend only
  std::vector<std::string_view> at;
  std::vector<Keys> wrong;
  for (const Record& r : kRecords) {
    wrong.clear();
    WrongUnder(global, r.path, at, r.list, wrong);
    for (const Keys& keys : wrong) {
      if (!start) start = fresh ? fresh() : Json::object();
      Json* place = At(global, keys);
      if (!place) continue;
      std::string line = fmt::sprintf("Saved state of profile \"%s\": %s is %s, not %s", std::string(profile),
                                      PathOf(keys), TypeWord(*place), r.list ? "a list" : "a record");
      const Json* own = At(*start, keys);
      if (own && (r.list ? own->is_array() : own->is_object())) {
        *place = *own;
        line += "; it starts afresh";
      } else {
        Keys parent(keys.begin(), keys.end() - 1);
        if (Json* p = At(global, parent)) p->erase(keys.back());
        line += "; it is dropped";
      }
      mended.push_back(std::move(line));
    }
  }
  if (auto it = global.find("gamemode"); it != global.end() && !IsGameMode(*it)) {
    mended.push_back(fmt::sprintf("Saved game mode %s is no game mode; the game goes on in mode %d",
                                  it->dump().substr(0, kShownBytes), kDefaultGameMode));
    *it = kDefaultGameMode;
  }
  return mended;
}

Loaded CheckLoaded(engine::Engine& e, const std::function<Json()>& fresh) {
  Json& global = e.profiles.Global();
  const std::string current = e.profiles.Current();
  if (!global.is_object()) {
    e.log.Write(fmt::sprintf("Profiles: profile \"%s\" is damaged (%s): the saved state is %s, not a record", current,
                             e.profiles.FilePath(current), TypeWord(global)));
    e.profiles.KeepDamaged(current);
    return Loaded::kDamaged;
  }
  const std::vector<std::string> mended = MendSaved(global, current, fresh);
  if (mended.empty()) return Loaded::kWhole;
  for (const std::string& line : mended) e.log.Write(line);
  e.profiles.KeepCopy(current);
  return Loaded::kMended;
}

}  // namespace curio::game::state
