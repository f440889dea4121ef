#pragma once
// A benchmark's scratch folder under the temporary folder, one per process, so that two runs at once on one
// machine never clear each other's files.
#include <chrono>
#include <filesystem>
#include <string>

namespace curio::bench {

inline std::filesystem::path ScratchFolder(const std::string& name) {
  static const std::string run = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  return std::filesystem::temp_directory_path() / (name + "-" + run);
}

}  // namespace curio::bench
