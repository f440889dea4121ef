#include "engine/scenedata.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cmath>
#include <cstdint>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/asset_watch.hpp"
#include "engine/engine.hpp"
#include <fmt/format.h>
#include "engine/json_input.hpp"
#include "engine/scene_prepare.hpp"

namespace curio::engine {

namespace {

struct Bad {
  std::string where;
  std::string what;
};

// Where a check stands in the document: a chain of keys and indexes on the stack, spelled out only when a
// check fails.
struct Where {
  const Where* up = nullptr;
  const std::string* key = nullptr;  // a member name, or null for an index
  const char* name = nullptr;        // a fixed member name
  size_t index = 0;

  std::string Text() const {
    std::string out = up ? up->Text() : std::string();
    if (key || name) {
      if (!out.empty()) out += '.';
      out += key ? *key : std::string(name);
    } else {
      out += "[" + std::to_string(index) + "]";
    }
    return out;
  }
};

[[noreturn]] void Fail(const Where& at, std::string what) { throw Bad{at.Text(), std::move(what)}; }

// Views, so that a key is told from each by its length before any byte is compared.
constexpr std::string_view kFlags[] = {"visible", "active", "input", "drag", "endless"};
constexpr std::string_view kNumbers[] = {"x", "y", "z",        "sx", "sy", "angle",    "alpha",     "r",
                                         "g", "b", "maxwidth", "dx", "dy", "duration", "frame_time"};
constexpr std::string_view kTexts[] = {"picture", "text_key", "text", "font", "blend", "resource", "mask", "sequence"};
constexpr std::string_view kRects[] = {"rect", "input_rect", "crop"};

// A record as it will be built: its name, the parent it goes under and where the file holds it (the indexes
// through "objects" and each "children", spelled out only for an error).
struct Planned {
  std::string name;
  std::string parent;
  std::vector<std::uint32_t> path;
  bool root_name = false;  // it takes the name of a scene root

  std::string At() const {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) out += (i ? ".children[" : "objects[") + std::to_string(path[i]) + "]";
    return out;
  }
};

// Checks one object record (and its children) before anything is built, so a bad file builds nothing.
void Check(const Json& o, const Where& at, std::vector<std::uint32_t>& path, const std::string& parent,
           std::vector<Planned>& plan) {
  if (!o.is_object()) Fail(at, "an object record must be a JSON object");
  auto name = o.find("name");
  if (name == o.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
    Fail(at, "\"name\" must be a non-empty text");
  auto own_parent = o.find("parent");
  if (own_parent != o.end() && !own_parent->is_string()) Fail(Where{&at, nullptr, "parent"}, "must be a text");
  plan.push_back({name->get<std::string>(), own_parent != o.end() ? own_parent->get<std::string>() : parent, path,
                  Scene::IsFixedRoot(name->get_ref<const std::string&>())});
  const std::string self = plan.back().name;
  for (auto it = o.begin(); it != o.end(); ++it) {
    const std::string& key = it.key();
    const std::string_view k = key;
    const Json& v = it.value();
    const Where place{&at, &key};
    bool known = k == "name" || k == "parent" || k == "children" || k == "on" || k == "user" || k == "params";
    for (std::string_view f : kFlags)
      if (k == f) {
        known = true;
        if (!v.is_boolean()) Fail(place, "must be true or false");
      }
    for (std::string_view f : kNumbers)
      if (k == f) {
        known = true;
        if (!v.is_number()) Fail(place, "must be a number");
      }
    for (std::string_view f : kTexts)
      if (k == f) {
        known = true;
        if (!v.is_string()) Fail(place, "must be a text");
      }
    for (std::string_view f : kRects)
      if (k == f) {
        known = true;
        bool ok = v.is_array() && v.size() == 4;
        if (ok)
          for (const auto& n : v) ok = ok && n.is_number();
        if (!ok) Fail(place, "must be four numbers [x, y, w, h]");
      }
    if (!known) Fail(place, "unknown property");
    // The order among siblings is a whole number: 1.5 is no place to cut down to 1 unseen.
    if (k == "z" && (!IntFromJson(v) || (v.is_number_float() && std::trunc(v.get<double>()) != v.get<double>())))
      Fail(place, "must be a whole number within the range of int");
    if (k == "params") {
      if (!v.is_array() || v.size() > 5) Fail(place, "must be a list of up to five texts");
      for (const auto& p : v)
        if (!p.is_string()) Fail(place, "must be a list of up to five texts");
    }
    if (k == "on") {
      if (!v.is_object()) Fail(place, "must map trigger names to handlers");
      for (auto t = v.begin(); t != v.end(); ++t) {
        const Where tp{&place, &t.key()};
        if (!TriggerFromName(t.key()))
          Fail(tp, "unknown trigger (down, up, enter, leave, dragstart, drop, end, dragmove)");
        const Json& h = t.value();
        const std::string* target = nullptr;
        if (h.is_string()) {
          target = &h.get_ref<const std::string&>();
        } else if (h.is_object() && h.contains("call") && h["call"].is_string()) {
          target = &h["call"].get_ref<const std::string&>();
          if (h.contains("args") && !h["args"].is_array()) Fail(Where{&tp, nullptr, "args"}, "must be a list");
        } else {
          Fail(tp, "must be \"module.operation\" or {\"call\": ..., \"args\": [...]}");
        }
        auto dot = target->find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == target->size())
          Fail(tp, "must name \"module.operation\"");
      }
    }
    if (k == "children") {
      if (!v.is_array()) Fail(place, "must be a list of object records");
      for (size_t i = 0; i < v.size(); ++i) {
        path.push_back(static_cast<std::uint32_t>(i));
        Check(v[i], Where{&place, nullptr, nullptr, i}, path, self, plan);
        path.pop_back();
      }
    }
  }
}

// A checked scene document as the objects it builds, in build order (each parent before its children).
struct Template {
  struct Item {
    Object proto;  // every property and trigger, as PropertiesFromJson and the handlers give them
    std::string parent;
    std::uint32_t children = 0;  // records listed under it, to size its list of children once
    size_t hash = 0;             // the scene's hash of its name
    // The item of this file built last before this one with the name of its parent (kNoItem when none), so that a
    // load finds the parent by its place instead of its name while nothing it built is gone.
    std::uint32_t parent_item = kNoItem;
  };
  static constexpr std::uint32_t kNoItem = UINT32_MAX;
  std::vector<Item> items;
  std::vector<Planned> plan;
  // Where each name stands in `plan`, in order: which record of a name was built last before a given one.
  std::unordered_map<std::string_view, std::vector<std::uint32_t>, TextHash> positions;
  std::vector<std::string> notes;  // values put right while compiling, logged at every load

  // The record of that name built last before record `before`, or null.
  const Planned* LastBefore(std::string_view name, std::uint32_t before) const {
    auto it = positions.find(name);
    if (it == positions.end()) return nullptr;
    auto at = std::lower_bound(it->second.begin(), it->second.end(), before);
    return at == it->second.begin() ? nullptr : &plan[*(at - 1)];
  }
};

// What a placement check read of the scene: for each name it looked at, the name of that object's parent (empty for
// a root), or nothing when no object has that name. While each still holds, the check walks the same way again,
// with the same answer.
using SceneFacts = std::unordered_map<std::string, std::optional<std::string>, TextHash, std::equal_to<>>;

bool FactsHold(const Scene& scene, const SceneFacts& facts) {
  for (const auto& [name, parent] : facts) {
    const Object* o = scene.Find(name);
    if (!o || !parent) {
      if (o || parent) return false;
      continue;
    }
    if ((o->parent ? std::string_view(o->parent->name) : std::string_view()) != *parent) return false;
  }
  return true;
}

void Note(SceneFacts& facts, std::string_view name, std::optional<std::string_view> parent) {
  if (facts.find(name) == facts.end())
    facts.emplace(std::string(name), parent ? std::optional<std::string>(*parent) : std::nullopt);
}

// Building replaces an object of the same name, and everything under it, so a record may neither take the name
// of a scene root nor that of its own parent or of any object above it: the level root would be replaced, or
// the record would end up under itself. The chain above a parent is followed through the records built before
// it and then through the scene as it stands, so this check depends on the scene; what it read of the scene goes
// to `facts` when given.
void CheckPlacement(const Scene& scene, const Template& t, SceneFacts* facts) {
  const std::vector<Planned>& plan = t.plan;
  const size_t bound = plan.size() + scene.Size() + 1;
  // The chain above the last parent seen. Siblings share it: a record that passes is in no chain it checked, so
  // adding it changes none of that chain's steps.
  std::vector<std::string_view> chain;
  const std::string* chain_of = nullptr;
  for (std::uint32_t i = 0; i < plan.size(); ++i) {
    const Planned& r = plan[i];
    if (r.root_name) throw Bad{r.At(), "\"" + r.name + "\" is the name of a scene root"};
    if (!chain_of || *chain_of != r.parent) {
      chain.clear();
      chain_of = &r.parent;
      std::string_view above = r.parent;
      // The scene's object named `above`, once the chain runs through the scene: its parent is the next step,
      // with no look-up by name.
      const Object* in_scene = nullptr;
      for (size_t steps = 0; !above.empty() && steps < bound; ++steps) {
        chain.push_back(above);
        if (above == r.name) break;
        if (const Planned* before = t.LastBefore(above, i)) {
          above = before->parent;
          in_scene = nullptr;
        } else if (const Object* o = in_scene ? in_scene : scene.Find(above)) {
          in_scene = o->parent;
          above = in_scene ? std::string_view(in_scene->name) : std::string_view();
          if (facts) Note(*facts, o->name, above);
        } else {
          if (facts) Note(*facts, above, std::nullopt);
          break;
        }
      }
    }
    if (std::find(chain.begin(), chain.end(), r.name) != chain.end())
      throw Bad{r.At(), "\"" + r.name + "\" would be placed under itself (it is its parent or above it)"};
  }
}

// A time in scene data below what the clock can step through, or beyond a simulated day, is put right: a looping
// frame animation re-armed at a tiny length would otherwise never let the clock leave its span.
void FitTime(const std::string& name, const char* key, double& v, std::vector<std::string>& notes) {
  if (!(v > 0)) return;  // zero and below mean the default length or "at once"
  double fitted = std::clamp(v, SceneData::kMinTime, SceneData::kMaxTime);
  if (fitted == v) return;
  notes.push_back(fmt::format("{}.{}: {} is out of range, {} is used", name, key, v, fitted));
  v = fitted;
}

void Flatten(const Json& o, const std::string& parent, Template& out) {
  Template::Item item;
  Object& obj = item.proto;
  obj.name = o["name"].get<std::string>();
  obj.kind = KindFromName(obj.name);
  item.hash = Scene::NameHash(obj.name);
  item.parent = o.contains("parent") ? o["parent"].get<std::string>() : parent;
  PropertiesFromJson(obj, o);
  double frame_time = obj.more->frame_time;
  FitTime(obj.name, "frame_time", frame_time, out.notes);
  if (frame_time != obj.more->frame_time) obj.more.edit().frame_time = frame_time;
  FitTime(obj.name, "duration", obj.duration, out.notes);
  if (auto on = o.find("on"); on != o.end()) {
    for (auto t = on->begin(); t != on->end(); ++t) {
      const Json& h = t.value();
      if (h.is_string()) {
        obj.triggers[*TriggerFromName(t.key())] = Handler::Named(h.get<std::string>());
      } else {
        Args args;
        if (h.contains("args"))
          for (const auto& a : h["args"]) args.push_back(a);
        obj.triggers[*TriggerFromName(t.key())] = Handler::Named(h["call"].get<std::string>(), std::move(args));
      }
    }
  }
  const std::string name = obj.name;
  auto kids = o.find("children");
  if (kids != o.end()) item.children = static_cast<std::uint32_t>(kids->size());
  out.items.push_back(std::move(item));
  if (kids != o.end())
    for (const auto& k : *kids) Flatten(k, name, out);
}

// Checks a document and turns it into a template; throws Bad or a JSON error.
std::shared_ptr<const Template> Compile(const Json& doc) {
  if (!doc.is_object()) throw Bad{"(top)", "a scene file must be a JSON object"};
  if (doc.contains("parent") && !doc["parent"].is_string()) throw Bad{"parent", "must be a text"};
  auto objs = doc.find("objects");
  if (objs == doc.end() || !objs->is_array()) throw Bad{"objects", "must be a list of object records"};
  auto t = std::make_shared<Template>();
  const std::string parent = doc.value("parent", std::string(Scene::kLevel));
  static const std::string kObjects = "objects";
  const Where top{nullptr, &kObjects};
  std::vector<std::uint32_t> path;
  for (size_t i = 0; i < objs->size(); ++i) {
    path.assign(1, static_cast<std::uint32_t>(i));
    Check((*objs)[i], Where{&top, nullptr, nullptr, i}, path, parent, t->plan);
  }
  for (std::uint32_t i = 0; i < t->plan.size(); ++i) t->positions[t->plan[i].name].push_back(i);
  // One item a record: laid out once at its size, it is neither moved while it grows nor kept with room to spare
  // for as long as the file is loaded.
  t->items.reserve(t->plan.size());
  for (const auto& o : *objs) Flatten(o, parent, *t);
  // Items are the records in the same order, so a record's place in the plan is its item's.
  for (std::uint32_t i = 0; i < t->items.size(); ++i) {
    Template::Item& item = t->items[i];
    if (item.parent.empty()) continue;
    if (const Planned* p = t->LastBefore(item.parent, i))
      item.parent_item = static_cast<std::uint32_t>(p - t->plan.data());
  }
  return t;
}

void Build(Engine& e, const Template& t, const std::string& where) {
  // A record whose parent is nowhere would become a root of its own, drawn and picked over everything: it is not
  // built, and neither is anything under it.
  std::unordered_set<std::string_view, TextHash> skipped;
  // The parent the last record was built under, and what that record built: both are still there while building
  // deleted nothing (the scene grew by one object each time), so siblings and a first child look up no parent.
  Object* under = nullptr;
  Object* made = nullptr;
  size_t size_then = 0;
  // What each item built (null when it was left out), and the first item whose object may still stand: a creation
  // that did not grow the scene by one replaced an object, and with it maybe what earlier items built. An item
  // built since is the scene's object of that name, as no later item of this file bears it.
  const size_t n = t.items.size();
  std::vector<Object*> built(n, nullptr);
  size_t standing_from = 0;
  size_t last = 0;
  // A few records ahead, the name table's place for the record is fetched, so that filing each new object
  // does not wait for memory.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < std::min(kAhead, n); ++i) e.scene.Prefetch(t.items[i].hash);
  for (size_t i = 0; i < n; ++i) {
    const Template::Item& item = t.items[i];
    if (i + kAhead < n) e.scene.Prefetch(t.items[i + kAhead].hash);
    if (!skipped.empty() && skipped.count(item.parent)) {
      skipped.insert(item.proto.name);
      continue;
    }
    // Nothing below changes the scene before the object is made: its size now is the size it is made at.
    const size_t size_now = e.scene.Size();
    const bool intact = size_now == size_then;
    if (!intact) standing_from = last;
    if (item.parent.empty()) {
      under = nullptr;
    } else if (item.parent_item != Template::kNoItem && item.parent_item >= standing_from && built[item.parent_item]) {
      under = built[item.parent_item];
    } else if (intact && made && made->name == item.parent) {
      under = made;
    } else if (!(intact && under && under->name == item.parent)) {
      under = e.scene.Find(item.parent);
      if (!under) {
        e.log.Error("Scene data: " + where + ": \"" + item.proto.name + "\" is not built: its parent \"" + item.parent +
                    "\" does not exist");
        skipped.insert(item.proto.name);
        continue;
      }
    }
    size_then = size_now + 1;
    Object& obj =
        under ? e.scene.CreateFrom(item.proto, *under, item.hash) : e.scene.CreateFrom(item.proto, {}, item.hash);
    if (item.children) obj.children.reserve(item.children);
    made = &obj;
    built[i] = &obj;
    last = i;
  }
}

// Scene files are parsed and checked once per process: each file's template (or its error) is kept with the text
// it came from and the file's version (identity, size and time on disk) when it was read. A load whose file still
// shows that version reads nothing; otherwise the file is read, and compiled again only when its text changed.
using Stamp = std::uint64_t;

struct Compiled {
  std::optional<Stamp> stamp;
  std::string text;
  std::shared_ptr<const Template> templ;
  std::string error;  // the message, when the file is bad
};

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

// Entries are never taken out: a file that has one keeps it for the rest of the process.
using CompiledFiles = std::unordered_map<std::string, Compiled, TextHash, std::equal_to<>>;
CompiledFiles& Cache() {
  static CompiledFiles cache;
  return cache;
}

std::string Message(const std::string& where, const Bad& b) {
  return "Scene data: " + where + ": " + b.where + ": " + b.what;
}

Compiled CompileText(const std::string& file, std::string text) {
  Compiled c;
  JsonFault fault;
  std::optional<Json> doc = ParseJson(text, fault);
  if (!doc) {
    c.error = "Scene data: " + file + ": cannot parse" +
              (fault.byte ? " at byte " + std::to_string(fault.byte) : std::string()) + ": " + fault.what;
  } else {
    try {
      c.templ = Compile(*doc);
    } catch (const Bad& b) {
      c.error = Message(file, b);
    } catch (const Json::exception& ex) {
      c.error = "Scene data: " + file + ": " + ex.what();
    }
  }
  c.text = std::move(text);
  return c;
}

// A file's template as it was last placed by this engine, with what its check read of the scene then.
struct PlacementMemo {
  std::shared_ptr<const Template> templ;
  SceneFacts facts;
};

// The per-load part: where the records go in the scene as it stands now; then the objects are built. With a memo,
// the check is left out while the template and what the check read of the scene are those of its last pass.
bool Place(Engine& e, const std::shared_ptr<const Template>& shared, const std::string& where, std::string* error,
           PlacementMemo* memo = nullptr) {
  const Template& templ = *shared;
  try {
    if (!memo) {
      CheckPlacement(e.scene, templ, nullptr);
    } else if (memo->templ != shared || !FactsHold(e.scene, memo->facts)) {
      memo->templ.reset();
      memo->facts.clear();
      CheckPlacement(e.scene, templ, &memo->facts);
      memo->templ = shared;
    }
  } catch (const Bad& b) {
    std::string msg = Message(where, b);
    e.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  for (const std::string& note : templ.notes) e.log.Write("Scene data: " + where + ": " + note);
  Build(e, templ, where);
  return true;
}

}  // namespace

// By file: one entry each, replaced when the file's template is.
struct SceneData::Memos {
  std::unordered_map<std::string, PlacementMemo, TextHash, std::equal_to<>> by_file;
  // By asset path: the version a level start saw (nullopt: no such file), which start it was, and the source's
  // generation before it asked.
  struct Seen {
    int start = -1;
    std::optional<std::uint64_t> version;
    std::optional<std::uint64_t> generation;
  };
  std::unordered_map<std::string, Seen, TextHash, std::equal_to<>> seen;
  // The source's generation as this start found it, asked once a start.
  int generation_start = -1;
  std::optional<std::uint64_t> generation;

  std::optional<std::uint64_t> Generation(Engine& e) {
    if (generation_start != e.Switches()) {
      generation_start = e.Switches();
      generation = AssetGeneration(e.assets());
    }
    return generation;
  }

  // By module path: its scene file's asset path, worked out once (empty when the path names none), and what a level
  // start found of it. The source's generation stands only while the folder it names its files under does, so the
  // file's name found under a generation holds as long as that generation, and so does its having been compiled.
  struct ModuleFile {
    std::string rel;
    Seen* seen = nullptr;
    std::optional<std::uint64_t> file_generation;
    std::string file;
    bool compiled = false;  // the process has an entry for `file`
  };
  std::unordered_map<std::string, ModuleFile, TextHash, std::equal_to<>> by_module;

  ModuleFile& Module(std::string_view path) {
    auto it = by_module.find(path);
    if (it != by_module.end()) return it->second;
    ModuleFile m;
    const std::string rest = AssetRelativePath(path);
    if (!rest.empty()) m.rel = "scenes/" + rest + ".json";
    return by_module.emplace(std::string(path), std::move(m)).first->second;
  }

  // Whether a module's file was found compiled under this generation (and so still is).
  bool KnownCompiled(std::string_view path, std::uint64_t generation) const {
    auto it = by_module.find(path);
    return it != by_module.end() && it->second.compiled && it->second.file_generation == generation;
  }
};

SceneData::SceneData(Engine& engine) : engine_(engine), memos_(std::make_unique<Memos>()) {}

SceneData::~SceneData() = default;

std::string SceneData::FileFor(const std::string& assets_dir, std::string_view module_path) {
  std::string_view rest = module_path;
  if (rest.substr(0, 7) == "assets/") rest.remove_prefix(7);
  return assets_dir + "/scenes/" + std::string(rest) + ".json";
}

bool SceneData::LoadForModule(std::string_view module_path) {
  Memos::ModuleFile& m = memos_->Module(module_path);
  if (m.rel.empty()) return true;
  const std::string& rel = m.rel;
  AssetSource& source = engine_.assets();
  std::optional<std::uint64_t> version;
  std::optional<std::uint64_t> generation;
  const bool starting = source.Versioned() && engine_.StartingLevel();
  if (starting) {
    // A level start that loads a file twice looks at it once, and places both times what that look found.
    // While the source's generation stands, what an earlier start saw still holds.
    const int start = engine_.Switches();
    generation = memos_->Generation(engine_);
    if (!m.seen) m.seen = &memos_->seen[rel];
    Memos::Seen& seen = *m.seen;
    if (seen.start != start) {
      if (seen.generation && seen.generation == generation)
        seen.start = start;
      else
        seen = {start, source.Version(rel), generation};
    }
    version = seen.version;
  } else {
    version = source.Version(rel);
  }
  // A versioned source tells every file there is; another one may give no version for a file it has.
  if (!version && (source.Versioned() || !source.Exists(rel))) return true;
  auto read = [&](std::string& text) { return source.Read(rel, text); };
  if (!starting) return Load(source.Where(rel), version, read, nullptr);
  if (!generation || m.file_generation != generation) {
    m.file = source.Where(rel);
    m.file_generation = generation;
    m.compiled = false;
  }
  const bool loaded = Load(m.file, version, read, nullptr);
  if (generation && !m.compiled) {
    std::lock_guard<std::mutex> lock(CacheMutex());
    m.compiled = Cache().find(m.file) != Cache().end();
  }
  return loaded;
}

bool SceneData::LoadFile(const std::string& file, std::string* error) {
  return Load(
      file, FileVersion(file),
      [&](std::string& text) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::stringstream ss;
        ss << in.rdbuf();
        text = std::move(ss).str();
        return true;
      },
      error);
}

bool SceneData::Load(const std::string& file, std::optional<std::uint64_t> stamp,
                     const std::function<bool(std::string&)>& read, std::string* error) {
  std::shared_ptr<const Template> templ;
  std::string msg;
  if (preparing_) preparing_->Settle(file);
  if (stamp) {
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = Cache().find(file);
    if (it != Cache().end() && it->second.stamp == stamp) {
      templ = it->second.templ;
      msg = it->second.error;
    }
  }
  if (templ) return Place(engine_, templ, file, error, &memos_->by_file[file]);
  if (!msg.empty()) {
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  std::string text;
  if (!read(text)) {
    std::string msg = "Scene data: cannot read " + file;
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(CacheMutex());
    Compiled& c = Cache()[file];
    if (c.text != text || (!c.templ && c.error.empty())) c = CompileText(file, std::move(text));
    c.stamp = stamp;
    templ = c.templ;
    msg = c.error;
  }
  if (!templ) {
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  return Place(engine_, templ, file, error, &memos_->by_file[file]);
}

bool SceneData::LoadJson(const Json& doc, const std::string& where, std::string* error) {
  if (!JsonDepthWithin(doc)) {
    std::string msg = "Scene data: " + where + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  std::shared_ptr<const Template> templ;
  std::string msg;
  try {
    templ = Compile(doc);
  } catch (const Bad& b) {
    msg = Message(where, b);
  } catch (const Json::exception& ex) {
    msg = "Scene data: " + where + ": " + ex.what();
  }
  if (!templ) {
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  return Place(engine_, templ, where, error);
}

// One file being compiled ahead: queued, taken by one thread, then done (its result in the cache, or nothing
// when it could not be compiled, and its load compiles it as without this).
struct ScenePreparation::Job {
  std::string file;
  std::string rel;
  Stamp stamp = 0;
  std::string text;
  bool read = false;
  enum State : int { kQueued, kTaken, kDone };
  std::atomic<int> state{kQueued};
};

struct ScenePreparation::Shared {
  AssetSource* source = nullptr;
  std::vector<std::unique_ptr<Job>> jobs;
  std::unordered_map<std::string_view, Job*> by_file;
  std::atomic<size_t> next{0};
  std::mutex done_mutex;
  std::condition_variable done;

  // Compiles the job on this thread when no thread has taken it yet; false when another one has.
  bool Run(Job& j) {
    int queued = Job::kQueued;
    if (!j.state.compare_exchange_strong(queued, Job::kTaken)) return false;
    std::optional<Compiled> made;
    try {
      if (j.read || source->Read(j.rel, j.text)) made = CompileText(j.file, std::move(j.text));
    } catch (...) {
      made.reset();
    }
    if (made) {
      std::lock_guard<std::mutex> lock(CacheMutex());
      Compiled& c = Cache()[j.file];
      // A load on another engine may have compiled it meanwhile: its entry stands.
      if (!c.templ && c.error.empty()) {
        c = std::move(*made);
        c.stamp = j.stamp;
      }
    }
    {
      std::lock_guard<std::mutex> lock(done_mutex);
      j.state = Job::kDone;
    }
    done.notify_all();
    return true;
  }

  void Work() {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) Run(*jobs[i]);
  }

  // The file's compiling over: done here when nobody had taken it, waited for when another thread has.
  void Settle(Job& j) {
    if (Run(j)) return;
    std::unique_lock<std::mutex> lock(done_mutex);
    done.wait(lock, [&j] { return j.state == Job::kDone; });
  }
};

ScenePreparation::ScenePreparation(Engine& engine, const std::vector<std::string>& module_paths) : engine_(engine) {
  AssetSource& source = engine.assets();
  if (!source.Versioned()) return;
  // The plain folder reads its files on any thread; another source is asked from this thread alone.
  const bool read_anywhere = typeid(source) == typeid(AssetFolder);
  auto shared = std::make_unique<Shared>();
  shared->source = &source;
  SceneData::Memos& memos = *engine.scenedata.memos_;
  const std::optional<std::uint64_t> generation =
      engine.StartingLevel() ? memos.Generation(engine) : std::optional<std::uint64_t>();
  for (const std::string& path : module_paths) {
    // A file this engine's loads found compiled under the standing generation is still compiled, under that name.
    if (generation && memos.KnownCompiled(path, *generation)) continue;
    if (!engine.modules.Registered(path)) continue;
    const std::string& rel = memos.Module(path).rel;
    if (rel.empty()) continue;
    std::string file = source.Where(rel);
    {
      std::lock_guard<std::mutex> lock(CacheMutex());
      if (Cache().count(file)) continue;
    }
    if (shared->by_file.count(file)) continue;
    const std::optional<std::uint64_t> version = source.Version(rel);
    if (!version) continue;
    auto job = std::make_unique<Job>();
    job->file = std::move(file);
    job->rel = rel;
    job->stamp = *version;
    // A file that cannot be read is left to its load, which looks again and tells.
    if (!read_anywhere && !(job->read = source.Read(rel, job->text))) continue;
    shared->by_file.emplace(job->file, job.get());
    shared->jobs.push_back(std::move(job));
  }
  if (shared->jobs.size() < 2) return;  // a lone file is compiled by its load
  // Parsing and checking a file touches nothing shared: a few threads take the files in turn while this one goes
  // on, and a load of a file none of them has reached compiles it here.
  constexpr size_t kHelpers = 3;
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t helpers = std::min({kHelpers, shared->jobs.size(), cores - 1});
  shared_ = std::move(shared);
  threads_.reserve(helpers);
  try {
    for (size_t i = 0; i < helpers; ++i) threads_.emplace_back([s = shared_.get()] { s->Work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: the ones there, and the loads, do the rest.
  }
  // A start within a start settles the outer one's files too, and gives them back to it at its end.
  outer_ = engine_.scenedata.preparing_;
  engine_.scenedata.preparing_ = this;
}

ScenePreparation::~ScenePreparation() {
  if (engine_.scenedata.preparing_ == this) engine_.scenedata.preparing_ = outer_;
  // What no load asked for is still compiled, for the loads to come.
  if (shared_) shared_->Work();
  for (std::thread& t : threads_) t.join();
}

void ScenePreparation::Settle(const std::string& file) {
  auto it = shared_->by_file.find(file);
  if (it != shared_->by_file.end())
    shared_->Settle(*it->second);
  else if (outer_)
    outer_->Settle(file);
}

void PrepareSceneFiles(Engine& engine, const std::vector<std::string>& module_paths) {
  const ScenePreparation prepared(engine, module_paths);
}

}  // namespace curio::engine
