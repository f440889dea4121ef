#include "engine/scenedata.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"

namespace curio::engine {

namespace {

struct Bad {
  std::string where;
  std::string what;
};

const char* const kFlags[] = {"visible", "active", "input", "drag", "endless"};
const char* const kNumbers[] = {"x", "y", "z", "sx", "sy", "angle", "alpha", "r", "g", "b", "maxwidth", "dx", "dy",
                                "duration", "frame_time"};
const char* const kTexts[] = {"picture", "text_key", "text", "font", "blend", "resource", "mask", "sequence"};
const char* const kRects[] = {"rect", "input_rect", "crop"};

// A record as it will be built: its name, the parent it goes under and where the file holds it.
struct Planned {
  std::string name;
  std::string parent;
  std::string at;
};

// Checks one object record (and its children) before anything is built, so a bad file builds nothing.
void Check(const Json& o, const std::string& at, const std::string& parent, std::vector<Planned>& plan) {
  if (!o.is_object()) throw Bad{at, "an object record must be a JSON object"};
  auto name = o.find("name");
  if (name == o.end() || !name->is_string() || name->get<std::string>().empty())
    throw Bad{at, "\"name\" must be a non-empty text"};
  auto own_parent = o.find("parent");
  if (own_parent != o.end() && !own_parent->is_string()) throw Bad{at + ".parent", "must be a text"};
  plan.push_back({name->get<std::string>(), own_parent != o.end() ? own_parent->get<std::string>() : parent, at});
  const std::string self = plan.back().name;
  for (auto it = o.begin(); it != o.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    std::string place = at + "." + k;
    bool known = k == "name" || k == "parent" || k == "children" || k == "on" || k == "user" || k == "params";
    for (const char* f : kFlags)
      if (k == f) {
        known = true;
        if (!v.is_boolean()) throw Bad{place, "must be true or false"};
      }
    for (const char* f : kNumbers)
      if (k == f) {
        known = true;
        if (!v.is_number()) throw Bad{place, "must be a number"};
      }
    for (const char* f : kTexts)
      if (k == f) {
        known = true;
        if (!v.is_string()) throw Bad{place, "must be a text"};
      }
    for (const char* f : kRects)
      if (k == f) {
        known = true;
        bool ok = v.is_array() && v.size() == 4;
        if (ok)
          for (const auto& n : v) ok = ok && n.is_number();
        if (!ok) throw Bad{place, "must be four numbers [x, y, w, h]"};
      }
    if (!known) throw Bad{place, "unknown property"};
    if (k == "z" && !IntFromJson(v)) throw Bad{place, "must be a whole number within the range of int"};
    if (k == "params") {
      if (!v.is_array() || v.size() > 5) throw Bad{place, "must be a list of up to five texts"};
      for (const auto& p : v)
        if (!p.is_string()) throw Bad{place, "must be a list of up to five texts"};
    }
    if (k == "on") {
      if (!v.is_object()) throw Bad{place, "must map trigger names to handlers"};
      for (auto t = v.begin(); t != v.end(); ++t) {
        std::string tp = place + "." + t.key();
        if (!TriggerFromName(t.key())) throw Bad{tp, "unknown trigger (down, up, enter, leave, dragstart, drop, end)"};
        const Json& h = t.value();
        std::string target;
        if (h.is_string()) target = h.get<std::string>();
        else if (h.is_object() && h.contains("call") && h["call"].is_string()) {
          target = h["call"].get<std::string>();
          if (h.contains("args") && !h["args"].is_array()) throw Bad{tp + ".args", "must be a list"};
        } else {
          throw Bad{tp, "must be \"module.operation\" or {\"call\": ..., \"args\": [...]}"};
        }
        auto dot = target.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
          throw Bad{tp, "must name \"module.operation\""};
      }
    }
    if (k == "children") {
      if (!v.is_array()) throw Bad{place, "must be a list of object records"};
      for (size_t i = 0; i < v.size(); ++i) Check(v[i], place + "[" + std::to_string(i) + "]", self, plan);
    }
  }
}

// Building replaces an object of the same name, and everything under it, so a record may neither take the name
// of a scene root nor that of its own parent or of any object above it: the level root would be replaced, or
// the record would end up under itself. The chain above a parent is followed through the records built before
// it and then through the scene as it stands.
void CheckPlacement(const Scene& scene, const std::vector<Planned>& plan) {
  std::unordered_map<std::string, std::string> placed;
  const size_t bound = plan.size() + scene.Size() + 1;
  for (const Planned& r : plan) {
    if (Scene::IsFixedRoot(r.name)) throw Bad{r.at, "\"" + r.name + "\" is the name of a scene root"};
    std::string above = r.parent;
    for (size_t steps = 0; !above.empty() && steps < bound; ++steps) {
      if (above == r.name)
        throw Bad{r.at, "\"" + r.name + "\" would be placed under itself (it is its parent or above it)"};
      if (auto it = placed.find(above); it != placed.end()) {
        above = it->second;
      } else if (const Object* o = scene.Find(above)) {
        above = o->parent ? o->parent->name : std::string();
      } else {
        break;
      }
    }
    placed[r.name] = r.parent;
  }
}

void Build(Engine& e, const Json& o, const std::string& parent) {
  std::string name = o["name"].get<std::string>();
  std::string p = o.contains("parent") ? o["parent"].get<std::string>() : parent;
  Object& obj = e.scene.Create(name, p);
  PropertiesFromJson(obj, o);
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
  if (auto kids = o.find("children"); kids != o.end())
    for (const auto& k : *kids) Build(e, k, name);
}

}  // namespace

SceneData::SceneData(Engine& engine) : engine_(engine) {}

std::string SceneData::FileFor(const std::string& assets_dir, std::string_view module_path) {
  std::string_view rest = module_path;
  if (rest.substr(0, 7) == "assets/") rest.remove_prefix(7);
  return assets_dir + "/scenes/" + std::string(rest) + ".json";
}

bool SceneData::LoadForModule(std::string_view module_path) {
  std::string file = FileFor(engine_.settings.assets_dir, module_path);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  return LoadFile(file);
}

bool SceneData::LoadFile(const std::string& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::string msg = "Scene data: cannot read " + file;
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  JsonFault fault;
  std::optional<Json> doc = ParseJson(ss.str(), fault);
  if (!doc) {
    std::string msg = "Scene data: " + file + ": cannot parse" +
                      (fault.byte ? " at byte " + std::to_string(fault.byte) : std::string()) + ": " + fault.what;
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  return Load(*doc, file, error);
}

bool SceneData::LoadJson(const Json& doc, const std::string& where, std::string* error) {
  if (!JsonDepthWithin(doc)) {
    std::string msg = "Scene data: " + where + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  return Load(doc, where, error);
}

bool SceneData::Load(const Json& doc, const std::string& where, std::string* error) {
  try {
    if (!doc.is_object()) throw Bad{"(top)", "a scene file must be a JSON object"};
    if (doc.contains("parent") && !doc["parent"].is_string()) throw Bad{"parent", "must be a text"};
    auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array()) throw Bad{"objects", "must be a list of object records"};
    std::string parent = doc.value("parent", std::string(Scene::kLevel));
    std::vector<Planned> plan;
    for (size_t i = 0; i < objs->size(); ++i) Check((*objs)[i], "objects[" + std::to_string(i) + "]", parent, plan);
    CheckPlacement(engine_.scene, plan);
    for (const auto& o : *objs) Build(engine_, o, parent);
    return true;
  } catch (const Bad& b) {
    std::string msg = "Scene data: " + where + ": " + b.where + ": " + b.what;
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  } catch (const Json::exception& ex) {
    std::string msg = "Scene data: " + where + ": " + ex.what();
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
}

}  // namespace curio::engine
