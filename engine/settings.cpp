#include "engine/settings.hpp"

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/services.hpp"

namespace curio::engine {

namespace {

struct DefaultData {
  std::mutex mutex;
  std::optional<std::string> named;  // SetDefaultAssetsDir's
  std::optional<std::string> found;  // the installed data beside the program, looked for once
};

DefaultData& TheDefaultData() {
  static DefaultData d;
  return d;
}

// The installed layout puts the data at the same place relative to the program whatever the prefix, so an
// installed package moved or unpacked elsewhere still finds its own.
std::string InstalledBesideProgram() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const std::string dir = (exe.parent_path() / CURIO_ASSETS_FROM_BIN).lexically_normal().string();
  return DataFolderProblem(dir).empty() ? dir : std::string();
}

}  // namespace

std::string DefaultAssetsDir() {
  DefaultData& d = TheDefaultData();
  std::lock_guard lock(d.mutex);
  if (d.named) return *d.named;
  if (!d.found) d.found = InstalledBesideProgram();
  return *d.found;
}

void SetDefaultAssetsDir(std::string dir) {
  DefaultData& d = TheDefaultData();
  std::lock_guard lock(d.mutex);
  d.named = std::move(dir);
}

}  // namespace curio::engine
