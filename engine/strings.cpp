/*
 * Keeps texts by key, filled from JSON tables read through the engine's asset source. Load turns
 * an asset path into a file path, reads the file and hands its content to LoadText, which merges
 * it over the texts already held, so for equal keys the table loaded last wins. A successful Load
 * also leaves a stamp, which Changed compares with the source so that Refresh can skip tables that
 * stayed the same.
 */
#include "engine/strings.hpp"

#include <fmt/printf.h>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"

namespace curio::engine {

namespace {

// Line and column (both from 1) of a byte offset, for log lines a translator can act on.
void Place(std::string_view text, size_t byte, size_t& line, size_t& column) {
  line = 1;
  column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// std::hash is only sure to agree within one run of the program, so this value must not be saved.
std::uint64_t HashBytes(std::string_view s) { return std::hash<std::string_view>{}(s); }

}  // namespace

Strings::Strings(Engine& engine) : engine_(engine) {}

std::string Strings::FileFor(std::string_view assets_dir, std::string_view asset_path) {
  std::string_view rel = asset_path;
  if (rel.substr(0, 7) == "assets/") rel.remove_prefix(7);
  if (rel.empty() || rel.front() == '/') return {};
  size_t start = 0;
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    // Only a whole ".." component is refused: "ui/../x" gives an empty result, while "ui/a..b"
    // passes and, with the folder "data", becomes "data/ui/a..b.json".
    if (rel.substr(start, end - start) == "..") return {};
    start = end + 1;
  }
  std::string file(assets_dir);
  if (!file.empty() && file.back() != '/') file += '/';
  file.append(rel);
  file += ".json";
  return file;
}

bool Strings::Load(std::string_view asset_path) {
  const std::string rel = FileFor("", asset_path);  // the table's path under the assets folder
  if (rel.empty()) {
    engine_.log.Write(fmt::sprintf("Strings: refused table path \"%s\"", std::string(asset_path)));
    return false;
  }
  AssetSource& source = engine_.assets();
  // Asked before the read: a file that changes in between leaves an older version in the stamp, so
  // Changed notices it next time. Asked afterwards, the new version would hide the old text.
  const std::optional<std::uint64_t> version = source.Version(rel);
  std::string text;
  if (!source.Read(rel, text)) {
    engine_.log.Write(fmt::sprintf("Strings: cannot open %s", source.Where(rel)));
    return false;
  }
  if (!LoadText(text, source.Where(rel))) return false;
  // A table loaded again keeps one place in the list, the last.
  std::erase(loaded_, asset_path);
  loaded_.emplace_back(asset_path);
  stamps_.insert_or_assign(std::string(asset_path), Stamp{version, HashBytes(text)});
  return true;
}

bool Strings::Changed(std::string_view asset_path) const {
  auto it = stamps_.find(asset_path);
  if (it == stamps_.end()) return true;
  const std::string rel = FileFor("", asset_path);
  AssetSource& source = engine_.assets();
  // A file that has gone answers nullopt, which differs from the stamp too. Without a version in
  // the stamp, the content is read and its hash compared.
  if (it->second.version) return source.Version(rel) != it->second.version;
  std::string text;
  return !source.Read(rel, text) || HashBytes(text) != it->second.bytes;
}

void Strings::Refresh(std::initializer_list<std::string_view> asset_paths) {
  bool again = false;
  for (std::string_view path : asset_paths) {
    // Once one table has changed, those after it are loaded again too, since loading the changed
    // one may have overwritten keys they share.
    again = again || Changed(path);
    if (again) Load(path);
  }
}

bool Strings::LoadText(std::string_view json_text, std::string_view source) {
  JsonFault fault;
  std::optional<Json> parsed = ParseJson(json_text, fault, /*comments=*/true);
  if (!parsed) {
    if (fault.byte) {
      // The byte counts from 1 and points at the character the reading stopped on.
      size_t line = 0, column = 0;
      Place(json_text, fault.byte - 1, line, column);
      engine_.log.Write(fmt::sprintf("Strings: cannot parse %s: line %d, column %d (byte %d): %s", std::string(source),
                                     line, column, fault.byte, fault.what));
    } else {
      engine_.log.Write(fmt::sprintf("Strings: cannot parse %s: %s", std::string(source), fault.what));
    }
    return false;
  }
  const Json& table = *parsed;
  if (!table.is_object()) {
    engine_.log.Write(fmt::sprintf("Strings: %s is not a table of \"key\": \"text\"", std::string(source)));
    return false;
  }
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (!it.value().is_string()) {
      engine_.log.Write(
          fmt::sprintf("Strings: %s: the value of \"%s\" is not a text; skipped", std::string(source), it.key()));
      continue;
    }
    texts_.insert_or_assign(it.key(), it.value().get<std::string>());
  }
  return true;
}

bool Strings::Has(std::string_view key) const {
  auto it = texts_.find(key);
  // An empty text counts as absent here; Get gives an empty string in both cases.
  return it != texts_.end() && !it->second.empty();
}

std::string Strings::Get(std::string_view key) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string() : it->second;
}

void Strings::Set(std::string_view key, std::string_view text) {
  texts_.insert_or_assign(std::string(key), std::string(text));
}

void Strings::Erase(std::string_view key) {
  auto it = texts_.find(key);
  if (it != texts_.end()) texts_.erase(it);
}

void Strings::Clear() {
  texts_.clear();
  loaded_.clear();
  stamps_.clear();
}

}  // namespace curio::engine
