#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace curio::engine {

class Engine;

// String tables: text keys to display texts. A table is loaded by its asset path ("assets/strings" is the file
// "<assets_dir>/strings.json", a JSON object of "key": "text"); a table loaded later overrides the keys it shares
// with earlier ones. A damaged or missing table (any JSON fault, or nesting deeper than kMaxJsonDepth) is reported
// in the log and leaves the loaded texts as they were.
class Strings {
 public:
  explicit Strings(Engine& engine);

  // Loads a table by asset path; false (with a log line naming the file and the place) when it cannot be read.
  bool Load(std::string_view asset_path);
  // Loads the tables again, in the order given, from the first one whose file changed since it was loaded (or
  // that could not be read before) on, so that later tables still override earlier ones. An unchanged table is
  // neither read nor parsed again where the asset source can tell.
  void Refresh(std::initializer_list<std::string_view> asset_paths);
  // Loads a table from JSON text; `source` names it in log lines.
  bool LoadText(std::string_view json_text, std::string_view source);

  // A key counts as present only when its text is not empty.
  bool Has(std::string_view key) const;
  // The text of a key; empty when the key is missing.
  std::string Get(std::string_view key) const;
  void Set(std::string_view key, std::string_view text);
  void Erase(std::string_view key);
  void Clear();
  size_t Size() const { return texts_.size(); }
  // Asset paths of the tables loaded so far, in load order.
  const std::vector<std::string>& Loaded() const { return loaded_; }

  // The file a table's asset path names: the leading "assets/" is dropped and ".json" added. Empty when the path
  // would leave the assets folder (an absolute path or a ".." part).
  static std::string FileFor(std::string_view assets_dir, std::string_view asset_path);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // What a table was loaded from: the source's version of the file, else a hash of its bytes.
  struct Stamp {
    std::optional<std::uint64_t> version;
    std::uint64_t bytes = 0;
  };
  bool Changed(std::string_view asset_path) const;

  Engine& engine_;
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
  std::vector<std::string> loaded_;
  std::unordered_map<std::string, Stamp, Hash, std::equal_to<>> stamps_;
};

}  // namespace curio::engine
