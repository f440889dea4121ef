#include "engine/services.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/settings.hpp"

namespace curio::engine {

Point TextMeasure::Measure(std::string_view text, std::string_view, double max_width) const {
  constexpr double kChar = 8, kLine = 16;
  double width = 0, lines = text.empty() ? 0 : 1, line = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) == 0x80) continue;  // count characters, not bytes
    if (ch == '\n' || (max_width > 0 && (line + 1) * kChar > max_width)) {
      width = std::max(width, line * kChar);
      lines += 1;
      line = ch == '\n' ? 0 : 1;
      continue;
    }
    line += 1;
  }
  width = std::max(width, line * kChar);
  return {width, lines * kLine};
}

bool Display::ToggleScreenMode(Settings& settings, std::string_view which) {
  if (settings.forced_screen_mode || (which != "fullscreen" && which != "widescreen")) return false;
  bool& flag = which == "fullscreen" ? settings.fullscreen : settings.widescreen;
  flag = !flag;
  return true;
}

std::optional<std::uint64_t> AssetSource::Version(const std::string&) { return std::nullopt; }

std::string AssetSource::Where(const std::string& path) const { return "assets/" + path; }

std::string AssetFolder::Where(const std::string& path) const {
  std::string file = settings_.assets_dir;
  if (!file.empty() && file.back() != '/') file += '/';
  return file + path;
}

bool AssetFolder::Read(const std::string& path, std::string& out) {
  const std::string file = Where(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(text).str();
  return true;
}

bool AssetFolder::Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(Where(path), ec);
}

std::vector<std::string> AssetFolder::List(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(Where(folder), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::uint64_t> AssetFolder::Version(const std::string& path) { return FileVersion(Where(path)); }

std::optional<std::uint64_t> FileVersion(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint64_t v : {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                          static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_mtim.tv_sec),
                          static_cast<std::uint64_t>(st.st_mtim.tv_nsec)}) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  return h;
}

}  // namespace curio::engine
