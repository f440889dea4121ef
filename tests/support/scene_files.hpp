#pragma once
// The game's scene files as the tests read them: every ".json" under a folder, parsed; a file that does not parse
// comes as discarded JSON, for the test to judge.
#include <filesystem>
#include <fstream>
#include <functional>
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

}  // namespace curio::test
