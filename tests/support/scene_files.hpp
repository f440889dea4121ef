#pragma once
// The game's scene files as the tests read them: every ".json" under a folder, parsed; a file that does not parse
// comes as discarded JSON, for the test to judge.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace curio::test {

inline void ForEachSceneFile(
    const std::filesystem::path& root,
    const std::function<void(const std::filesystem::path& file, const engine::Json& doc)>& fn) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    fn(entry.path(), engine::Json::parse(text.str(), nullptr, false));
  }
}

// A close-up of the scene data (an `obj_..._big` with its small `spr_...`): the place it lies in and the zone, if any.
struct SceneNote {
  std::string big, small, place, zone;
};

// The zones of a chapter, each with the place it opens from, as the chapter's scene files hold them, in order.
inline std::vector<std::pair<std::string, std::string>> SceneZones(const std::string& assets,
                                                                   const std::string& level) {
  std::vector<std::pair<std::string, std::string>> out;
  ForEachSceneFile(std::filesystem::path(assets) / "scenes" / "levels" / level,
                   [&](const std::filesystem::path&, const engine::Json& doc) {
                     if (doc.is_discarded() || !doc.contains("objects")) return;
                     std::string place;
                     for (const auto& top : doc["objects"])
                       if (const std::string name = top.value("name", ""); name.rfind("zz_", 0) != 0) place = name;
                     std::vector<const engine::Json*> todo;
                     for (const auto& top : doc["objects"]) todo.push_back(&top);
                     while (!todo.empty()) {
                       const engine::Json* o = todo.back();
                       todo.pop_back();
                       if (const std::string name = o->value("name", ""); name.rfind("zz_", 0) == 0)
                         out.emplace_back(place, name);
                       if (auto kids = o->find("children"); kids != o->end())
                         for (const auto& kid : *kids) todo.push_back(&kid);
                     }
                   });
  std::sort(out.begin(), out.end());
  return out;
}

// Every close-up of a level's scene files.
inline std::vector<SceneNote> SceneNotes(const std::string& assets, const std::string& level) {
  std::vector<SceneNote> out;
  ForEachSceneFile(std::filesystem::path(assets) / "scenes" / "levels" / level,
                   [&](const std::filesystem::path&, const engine::Json& doc) {
                     if (doc.is_discarded() || !doc.contains("objects")) return;
                     std::string room;
                     for (const auto& top : doc["objects"])
                       if (const std::string n = top.value("name", ""); n.rfind("zz_", 0) != 0) room = n;
                     for (const auto& top : doc["objects"]) {
                       const std::string name = top.value("name", "");
                       const bool zone = name.rfind("zz_", 0) == 0;
                       std::vector<const engine::Json*> todo{&top};
                       while (!todo.empty()) {
                         const engine::Json* o = todo.back();
                         todo.pop_back();
                         const std::string n = o->value("name", "");
                         if (n.rfind("obj_", 0) == 0 && n.ends_with("_big"))
                           out.push_back({n, "spr_" + n.substr(4, n.size() - 8), zone ? room : name, zone ? name : ""});
                         if (auto c = o->find("children"); c != o->end())
                           for (const auto& kid : *c) todo.push_back(&kid);
                       }
                     }
                   });
  return out;
}

// What a scene holds under its roots, in its order, as one text: each object's properties (numbers with their
// kinds), kind, parent, handlers and whether its rarely set block was made.
inline std::string SceneBuilt(const engine::Scene& scene) {
  engine::Json out = engine::Json::array();
  std::function<void(const std::string&)> walk = [&](const std::string& name) {
    for (const std::string& child : scene.Children(name)) {
      const engine::Object& o = *scene.Find(child);
      engine::Json r = engine::PropertiesToJson(o);
      r["name"] = child;
      r["parent"] = name;
      r["kind"] = static_cast<int>(o.kind);
      r["rare"] = o.more.set();
      engine::Json on = engine::Json::array();
      for (const auto& [trigger, h] : o.triggers)
        on.push_back(engine::Json::array({static_cast<int>(trigger), h.target, h.args}));
      r["on"] = std::move(on);
      out.push_back(std::move(r));
      walk(child);
    }
  };
  for (const char* root : engine::Scene::kFixedRoots) walk(root);
  return out.dump();
}

// For each object of the scene that a record of the document names (the last record of each name), the properties
// PropertiesFromJson gives a new object from that record, next to those the object has: a text of each, to compare.
inline std::vector<std::pair<std::string, std::string>> PropertiesAsRecordsGive(const engine::Scene& scene,
                                                                                const engine::Json& doc) {
  std::map<std::string, const engine::Json*> last;
  std::vector<const engine::Json*> todo;
  if (doc.contains("objects") && doc["objects"].is_array())
    for (const auto& o : doc["objects"]) todo.push_back(&o);
  for (size_t i = 0; i < todo.size(); ++i) {
    const engine::Json& o = *todo[i];
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) continue;
    last[o["name"].get<std::string>()] = &o;
    if (auto c = o.find("children"); c != o.end() && c->is_array())
      for (const auto& kid : *c) todo.push_back(&kid);
  }
  std::vector<std::pair<std::string, std::string>> out;
  auto text = [](const engine::Object& o) {
    return engine::PropertiesToJson(o).dump() + (o.more.set() ? " rare" : "");
  };
  for (const auto& [name, record] : last) {
    const engine::Object* built = scene.Find(name);
    if (!built) continue;
    engine::Object fresh;
    engine::PropertiesFromJson(fresh, *record);
    // Times out of range are put right, as the file's load says.
    auto fit = [](double v) {
      return v > 0 ? std::clamp(v, engine::SceneData::kMinTime, engine::SceneData::kMaxTime) : v;
    };
    fresh.duration = fit(fresh.duration);
    if (const double t = fit(fresh.more->frame_time); t != fresh.more->frame_time) fresh.more.edit().frame_time = t;
    out.emplace_back(name + " " + text(fresh), name + " " + text(*built));
  }
  return out;
}

// The object a companion belongs to, by the names: a sparkle area `gfx_<x>` to its pickup `spr_<x>` (or the pickup
// area `obj_<x>` where there is no such sprite), an item's shadow `spr_<x>_shadow` (and its numbered or state
// variants, "_shadow_1", "_shadow2", "_shadow_idle") to the item `spr_<x>` (or `obj_<x>`), a gate's highlight
// `<gate>_focus` to the gate. Empty for every other object and when the owner is not there.
inline std::string CompanionOwner(const std::string& name, const std::function<bool(const std::string&)>& exists) {
  auto item = [&](const std::string& x) -> std::string {
    for (const char* prefix : {"spr_", "obj_"})
      if (exists(prefix + x)) return prefix + x;
    return {};
  };
  if (name.rfind("gfx_", 0) == 0) return item(name.substr(4));
  if (name.rfind("spr_", 0) == 0)
    if (const auto at = name.rfind("_shadow"); at != std::string::npos && at > 4) {
      const std::string tail = name.substr(at + 7);
      const bool variant = std::all_of(tail.begin(), tail.end(), [](char c) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      });
      if (variant && tail.find('_', 1) == std::string::npos) return item(name.substr(4, at - 4));
    }
  if (name.ends_with("_focus"))
    for (const char* gate : {"grm_", "gho_", "gmg_", "gzz_"})
      if (name.rfind(gate, 0) == 0 && exists(name.substr(0, name.size() - 6))) return name.substr(0, name.size() - 6);
  return {};
}

}  // namespace curio::test
