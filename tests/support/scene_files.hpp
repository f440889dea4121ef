#pragma once
// The game's scene files as the tests read them: every ".json" under a folder, parsed; a file that does not parse
// comes as discarded JSON, for the test to judge.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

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

}  // namespace curio::test
