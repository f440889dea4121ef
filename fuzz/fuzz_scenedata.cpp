// Scene data: whatever a file holds, the scene stays a finite tree under its roots, and a refused file builds
// nothing.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "promise.hpp"

using namespace curio::engine;

namespace {

// Every object with its parent, in draw order. Objects that no root leads to are missing from it.
std::vector<std::pair<std::string, std::string>> Tree(const Scene& scene) {
  std::vector<Object*> order;
  scene.DrawOrder(order);
  std::vector<std::pair<std::string, std::string>> out;
  for (const Object* o : order) out.emplace_back(o->name, o->parent ? o->parent->name : std::string());
  return out;
}

void PromiseFiniteTree(const Scene& scene) {
  const auto tree = Tree(scene);
  PROMISE(tree.size() == scene.Size());  // every object hangs under a root, none twice
  std::set<std::string> names;
  for (const auto& [name, parent] : tree) PROMISE(names.insert(name).second);
  for (const char* root :
       {Scene::kLevel, Scene::kLevelInternal, Scene::kInterface, Scene::kTransporter, Scene::kRoomHub})
    PROMISE(scene.Find(root) && scene.Find(root)->IsRoot());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Engine e;
  // A few objects already there, so that records can collide with them.
  e.scene.Create("obj_room", Scene::kLevel);
  e.scene.Create("obj_zone", "obj_room");
  e.scene.Create("spr_item", "obj_zone");
  e.scene.Create("int_panel", Scene::kInterface);
  const auto before = Tree(e.scene);

  JsonFault fault;
  std::optional<Json> doc = ParseJson(text, fault);
  const bool loaded = doc && e.scenedata.LoadJson(*doc, "fuzz.json");
  if (!loaded) PROMISE(Tree(e.scene) == before);
  PromiseFiniteTree(e.scene);
  if (loaded)
    for (const auto& [name, parent] : Tree(e.scene)) (void)e.scene.Record(name).dump();
  return 0;
}
