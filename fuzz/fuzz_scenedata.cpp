// Scene data: whatever a file holds, the scene stays a finite tree under its roots, and a refused file builds
// nothing. A file read from its text builds what its parsed document builds.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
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

// A few objects already there, so that records can collide with them.
void Seed(Engine& e) {
  e.scene.Create("obj_room", Scene::kLevel);
  e.scene.Create("obj_zone", "obj_room");
  e.scene.Create("spr_item", "obj_zone");
  e.scene.Create("int_panel", Scene::kInterface);
}

std::vector<std::string> Records(const Scene& scene) {
  std::vector<std::string> out;
  for (const auto& [name, parent] : Tree(scene)) out.push_back(scene.Record(name).dump());
  return out;
}

// The text as a file of this process, stamped anew for each input so that no compile of an earlier one is reused.
std::string WriteInput(const std::string& text) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("fuzz_scenedata_" + std::to_string(::getpid()) + ".json")).string();
  static long long count = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  PROMISE(fd >= 0);
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    PROMISE(n > 0);
    done += static_cast<size_t>(n);
  }
  ++count;
  const struct timespec times[2] = {{count / 1000000000, count % 1000000000}, {count / 1000000000, count % 1000000000}};
  PROMISE(::futimens(fd, times) == 0);
  ::close(fd);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Engine e;
  Seed(e);
  const auto before = Tree(e.scene);

  JsonFault fault;
  std::optional<Json> doc = ParseJson(text, fault);
  const bool loaded = doc && e.scenedata.LoadJson(*doc, "fuzz.json");
  if (!loaded) PROMISE(Tree(e.scene) == before);
  PromiseFiniteTree(e.scene);
  const std::vector<std::string> records = Records(e.scene);

  Engine from_text;
  Seed(from_text);
  const bool loaded_text = from_text.scenedata.LoadFile(WriteInput(text));
  PROMISE(loaded_text == loaded);
  PROMISE(Tree(from_text.scene) == Tree(e.scene));
  PROMISE(Records(from_text.scene) == records);
  return 0;
}
