#include "game/shell/saved_check.hpp"

#include <fmt/printf.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/engine.hpp"
#include "game/shell/chapters.hpp"
#include "game/shell/saved_state.hpp"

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

// A place of the progress the record mend changed: a track's `common` that started afresh, or a row it dropped.
struct Changed {
  size_t line;  // the log line that says so
  std::string track, key;
};

bool Shows(const Json& track, const std::string& event) {
  const Json* entry = state::Find(track, event);
  return entry && entry->is_object() && (state::Num(*entry, "done") == 1 || state::Num(*entry, "start") > 0);
}

// The registered chapters of a track that have progress rows, in story order.
std::vector<const Chapter*> StoryOf(const ChapterRegistry& chapters, std::string_view track) {
  std::vector<const Chapter*> story;
  for (const Chapter& c : chapters.All())
    if (c.track == track && c.progress_rows) story.push_back(&c);
  return story;
}

bool Begun(const Chapter& c, const Json& track) {
  for (const ProgressRow& row : c.progress_rows())
    if (Shows(track, row.event)) return true;
  return false;
}

bool HasModule(const Chapter& c, const std::string& name) {
  for (const ChapterModule& m : c.modules)
    if (m.name == name) return true;
  return false;
}

const ProgressRow* RowOf(const std::vector<const Chapter*>& story, std::string_view event) {
  for (const Chapter* c : story)
    for (const ProgressRow& row : c->progress_rows())
      if (row.event == event) return &row;
  return nullptr;
}

// What the rest of its chapter says of a row the mend dropped. Only a row whose steps before it are done can have
// been played; such a row is behind the player when a step that needs it, directly or through others, is done or
// under way. A mini-game's, a puzzle's or a scene's win was under way then: it starts as its last step ends, and
// no later visit starts it again. A film has been seen: it plays once, as its steps before it end. A step after it
// in the chapter's order that is done says so too, but not of a pickup, a find, a use or a dialogue: that order is
// the hint's, not what the story needs. Otherwise the level load makes the row anew, to be played again. A row of no
// chapter of the track (a tutorial's, a mode's own) implies nothing.
enum class Implied { kNothing, kStarted, kDone };
Implied ImpliedBy(const std::vector<const Chapter*>& story, const Json& track, const std::string& event) {
  for (const Chapter* c : story) {
    const std::vector<ProgressRow>& rows = c->progress_rows();
    size_t own = rows.size();
    for (size_t i = 0; i < rows.size() && own == rows.size(); ++i)
      if (rows[i].event == event) own = i;
    if (own == rows.size()) continue;
    bool ready = true;
    for (const std::string& n : rows[own].needs) ready = ready && (n.empty() || RowDone(track, n));
    if (!ready) continue;
    std::vector<std::string_view> reached = {event};
    std::vector<bool> seen(rows.size(), false);
    for (size_t at = 0; at < reached.size(); ++at) {
      for (size_t i = 0; i < rows.size(); ++i) {
        if (seen[i]) continue;
        bool needs = false;
        for (const std::string& n : rows[i].needs) needs = needs || n == reached[at];
        if (!needs) continue;
        if (Shows(track, rows[i].event)) return Implied::kDone;
        seen[i] = true;
        reached.push_back(rows[i].event);
      }
    }
    if (event.rfind("win_", 0) == 0) return Implied::kStarted;
    if (event.rfind("see_", 0) == 0) return Implied::kDone;
    // A pickup, a find, a use or a dialogue is the player's own act, which no later step implies: marked done, it
    // would put an item in the strip that was never picked up, delete a wallpaper piece never found, take an item
    // never placed out of the strip, or mark a call never heard as heard and hand out what it gives. Made anew,
    // each is there to be played again (the item still in the strip, the caller still calling). The other steps
    // (the chapter's start, a room's first opening, a click a later step performs) leave nothing in the player's
    // hands, and the game never offers some of them again, so a later step done means they were played.
    if (event.rfind("get_", 0) == 0 || event.rfind("use_", 0) == 0 || event.rfind("dlg_", 0) == 0) continue;
    for (size_t i = own + 1; i < rows.size(); ++i)
      if (Shows(track, rows[i].event)) return Implied::kDone;
  }
  return Implied::kNothing;
}

// Where the rows say a track stands: the furthest chapter begun (or the later chapter the saved room lies in, as
// an outro leaves it before that chapter's first load), and in it the saved room when it is one of its own (empty:
// the chapter's start room). Null for a track of no chapter.
struct Place {
  const Chapter* chapter = nullptr;
  std::string room;
};
Place PlaceOf(const std::vector<const Chapter*>& story, const Json& track, const std::string& saved_room) {
  if (story.empty()) return {};
  size_t at = 0;
  for (size_t i = 0; i < story.size(); ++i)
    if (Begun(*story[i], track) || (!saved_room.empty() && HasModule(*story[i], saved_room))) at = i;
  const Chapter* c = story[at];
  return {c, HasModule(*c, saved_room) ? saved_room : std::string()};
}

bool Won(const std::vector<const Chapter*>& story, const Json& track) {
  for (const Chapter* c : story)
    if (!c->finale.empty() && RowDone(track, c->finale)) return true;
  return false;
}

bool Played(const std::vector<const Chapter*>& story, const Json& track) {
  for (const Chapter* c : story)
    if (Begun(*c, track)) return true;
  return false;
}

// A track's `gamestart` or `gamewin` that is not a flag would read as false: Continue would not be offered, or a
// won game not count as won. Each takes what the track's rows say, as for a `common` made afresh.
void MendStartAndWin(Json& common, std::string_view profile, const std::string& type,
                     const std::vector<const Chapter*>& story, const Json& track, std::vector<std::string>& mended) {
  if (story.empty()) return;
  const bool won = Won(story, track);
  const std::pair<const char*, bool> fields[] = {{"gamewin", won}, {"gamestart", !won && Played(story, track)}};
  for (const auto& [field, value] : fields) {
    auto v = common.find(field);
    if (v == common.end() || v->is_boolean() || v->is_number()) continue;
    mended.push_back(
        fmt::sprintf("Saved state of profile \"%s\": progress/%s/common/%s is %s, not a flag; it is %s, "
                     "as the track's rows say",
                     std::string(profile), type, field, TypeWord(*v), value ? "true" : "false"));
    *v = value;
  }
}

// The story of each track goes on where the rest of the track says: a row the record mend dropped, or whose done
// or start is of the wrong type, takes what its chapter says, and a `common` that started afresh, or whose
// `chapter` is of the wrong type, takes the chapter and room of the track's rows.
void MendStory(Json& global, std::string_view profile, const ChapterRegistry& chapters,
               const std::function<const Json&()>& start, const std::vector<Changed>& changed,
               std::vector<std::string>& mended) {
  Json* progress = state::Find(global, "progress");
  if (!progress || !progress->is_object()) return;
  for (const Changed& c : changed) {
    if (c.key == "common") continue;
    Json* track = state::Find(*progress, c.track);
    if (!track || !track->is_object()) continue;
    const Implied implied = ImpliedBy(StoryOf(chapters, c.track), *track, c.key);
    if (implied == Implied::kNothing) continue;
    const bool done = implied == Implied::kDone;
    Json& entry = (*track)[c.key] = Json{{"done", done ? 1 : 0}, {"start", 1}};
    if (const ProgressRow* row = done ? RowOf(StoryOf(chapters, c.track), c.key) : nullptr)
      for (const ProgressRow::ImpliedFlag& f : row->flags)
        if (RowDone(*track, f.once)) entry[f.flag] = true;
    std::string& line = mended[c.line];
    line = line.substr(0, line.rfind("; ")) + (done ? "; it counts as done, as the rest of its chapter says"
                                                    : "; it is under way, as the steps before it are done");
  }
  // A row's `done` or `start` of no number type would read as 0 and take back a step behind the player: it takes
  // what the rest of the chapter and the row's other field say, and the row keeps its other fields (a puzzle's
  // board, a task's flag).
  for (auto it = progress->begin(); it != progress->end(); ++it) {
    Json& track = it.value();
    const std::vector<const Chapter*> story =
        track.is_object() ? StoryOf(chapters, it.key()) : std::vector<const Chapter*>();
    if (story.empty()) continue;
    for (auto row = track.begin(); row != track.end(); ++row) {
      if (row.key() == "common" || !row->is_object()) continue;
      for (const char* field : {"done", "start"}) {
        auto v = row->find(field);
        if (v == row->end() || v->is_number()) continue;
        const Implied implied = ImpliedBy(story, track, row.key());
        const bool start = std::string_view(field) == "start";
        // Only a win has a running phase: any other step is started as it is done.
        const bool other =
            start ? state::Num(*row, "done") == 1 : state::Num(*row, "start") > 0 && row.key().rfind("win_", 0) != 0;
        const int value = implied == Implied::kDone || other || (start && implied == Implied::kStarted) ? 1 : 0;
        mended.push_back(
            fmt::sprintf("Saved state of profile \"%s\": progress/%s/%s/%s is %s, not a number; it is %d, "
                         "as the rest of its row and chapter says",
                         std::string(profile), it.key(), row.key(), field, TypeWord(*v), value));
        *v = value;
      }
    }
  }
  for (auto it = progress->begin(); it != progress->end(); ++it) {
    Json& track = it.value();
    Json* common = state::Find(track, "common");
    if (!common || !common->is_object()) continue;
    const std::string type = it.key();
    const Changed* afresh = nullptr;
    for (const Changed& c : changed)
      if (c.key == "common" && c.track == type) afresh = &c;
    const std::vector<const Chapter*> story = StoryOf(chapters, type);
    if (!afresh) MendStartAndWin(*common, profile, type, story, track, mended);
    const Json* chapter = state::Find(*common, "chapter");
    // A text that names no chapter of the track's story (none at all, or another track's) would send the story
    // back to its first chapter.
    const Chapter* named = chapter && chapter->is_string() ? chapters.Find(chapter->get<std::string>()) : nullptr;
    const bool names_none = chapter && chapter->is_string() && !story.empty() && (!named || named->track != type);
    if (!afresh && (!chapter || (chapter->is_string() && !names_none))) continue;
    std::string was;  // read before the mend replaces it
    if (chapter && names_none)
      was = "\"" + chapter->get<std::string>() + "\", " +
            (named ? "a chapter of the track \"" + named->track + "\"" : std::string("which names no chapter"));
    else if (chapter)
      was = TypeWord(*chapter) + ", not a text";
    const Place place = PlaceOf(story, track, afresh ? std::string() : state::Text(*common, "currentroom"));
    std::string where;
    if (place.chapter) {
      (*common)["chapter"] = place.chapter->id;
      // Without a room the level load starts the chapter in its start room.
      if (place.room.empty()) common->erase("currentroom");
      where = fmt::sprintf(" at \"%s\" in \"%s\"", place.chapter->id,
                           place.room.empty() ? place.chapter->start_room : place.room);
    } else {
      // A mode that is no chapter plays its own level, the one a fresh track names.
      const Json* own_track = state::Track(start(), type);
      const Json* own = own_track ? state::Find(*own_track, "common") : nullptr;
      const std::string level = own ? state::Text(*own, "chapter", chapters.FirstOf(type)) : chapters.FirstOf(type);
      (*common)["chapter"] = level;
      where = fmt::sprintf(" at \"%s\"", level);
    }
    if (afresh) {
      if (place.chapter) {
        const bool won = Won(story, track);
        (*common)["gamewin"] = won;
        (*common)["gamestart"] = !won && Played(story, track);
      }
      mended[afresh->line] += where;
      continue;
    }
    mended.push_back(
        fmt::sprintf("Saved state of profile \"%s\": progress/%s/common/chapter is %s; the track goes on%s",
                     std::string(profile), type, was, where));
  }
}

}  // namespace

std::vector<std::string> MendSaved(Json& global, std::string_view profile, const std::function<Json()>& fresh,
                                   const ChapterRegistry* chapters) {
  std::vector<std::string> mended;
  if (!global.is_object()) return mended;
  std::optional<Json> start;  // made at the first mend only
  std::vector<std::string_view> at;
  std::vector<Keys> wrong;
  std::vector<Changed> changed;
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
      if (keys.size() == 3 && keys[0] == "progress") changed.push_back({mended.size(), keys[1], keys[2]});
      mended.push_back(std::move(line));
    }
  }
  if (chapters) {
    MendStory(
        global, profile, *chapters,
        [&]() -> const Json& {
          if (!start) start = fresh ? fresh() : Json::object();
          return *start;
        },
        changed, mended);
  }
  if (auto it = global.find("gamemode"); it != global.end() && !IsGameMode(*it)) {
    mended.push_back(fmt::sprintf("Saved game mode %s is no game mode; the game goes on in mode %d",
                                  it->dump().substr(0, kShownBytes), kDefaultGameMode));
    *it = kDefaultGameMode;
  }
  return mended;
}

Loaded CheckLoaded(engine::Engine& e, const std::function<Json()>& fresh, const ChapterRegistry* chapters) {
  Json& global = e.profiles.Global();
  const std::string current = e.profiles.Current();
  if (!global.is_object()) {
    e.log.Write(fmt::sprintf("Profiles: profile \"%s\" is damaged (%s): the saved state is %s, not a record", current,
                             e.profiles.FilePath(current), TypeWord(global)));
    e.profiles.KeepDamaged(current);
    return Loaded::kDamaged;
  }
  const std::vector<std::string> mended = MendSaved(global, current, fresh, chapters);
  if (mended.empty()) return Loaded::kWhole;
  for (const std::string& line : mended) e.log.Write(line);
  e.profiles.KeepCopy(current);
  return Loaded::kMended;
}

}  // namespace curio::game::state
