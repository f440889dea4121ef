#pragma once
// The smaller services a platform owns, as interfaces with the headless behaviour as their default. A studio
// derives from one and hands its object to the engine (see `Services` in engine/engine.hpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curio/engine/json.hpp>

namespace curio::engine {

struct Settings;

// Text measurement: the drawn size of a text in a font, wrapped at a width (0: no wrapping). Dialog layouts size
// their frames by it. The headless default draws 8 px a character (UTF-8 characters, not bytes) and 16 px a line.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual Point Measure(std::string_view text, std::string_view font, double max_width) const;
};

// The display: switching the screen mode. The headless default refuses while the platform forces the screen
// mode (`Settings::forced_screen_mode`) and otherwise flips the setting; a studio switches its window too.
// Answers whether the mode changed.
class Display {
 public:
  virtual ~Display() = default;
  // `which`: "fullscreen" or "widescreen".
  virtual bool ToggleScreenMode(Settings& settings, std::string_view which);
};

// Where the profile store keeps its files (the profile list and one file per profile), by file name. Without
// one the store uses the profile folder of the settings (or memory when that is empty). A write must replace
// the whole file or leave the old one untouched. A file that exists but is not read is not damaged: it is left as
// it is until a later read.
class ProfileStorage {
 public:
  virtual ~ProfileStorage() = default;
  virtual bool Read(const std::string& file, std::string& out) = 0;
  virtual bool Write(const std::string& file, std::string_view content) = 0;
  virtual bool Exists(const std::string& file) = 0;
  virtual bool Remove(const std::string& file) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // The names of the files it holds, so that a damaged or missing list finds its profiles again; a storage that
  // cannot tell answers none.
  virtual std::vector<std::string> List() { return {}; }
};

// Where the game's data comes from, by paths relative to the assets folder ("strings.json",
// "scenes/levels/level1/rm_portal1.json", "levels/level1/aud/x.ogg"). Loaders never hand it a path that climbs out
// of that folder. The default reads the assets folder of the settings; a host whose data is packed (an archive, a
// phone's bundle) serves it its own way.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The whole file; false when there is none or it cannot be read.
  virtual bool Read(const std::string& path, std::string& out) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // The names of the files directly in a folder ("" is the top), sorted; empty when there is no such folder.
  virtual std::vector<std::string> List(const std::string& folder) = 0;
  // A number that changes whenever the file may have changed, so a loader may keep what it built from it without
  // reading it again; nullopt when there is no such file or the source cannot tell (the loader then reads and
  // compares). A version is never given for a missing file.
  virtual std::optional<std::uint64_t> Version(const std::string& path);
  // Whether Version tells every file there is: then its nullopt means the file is missing, and a loader asks no more.
  virtual bool Versioned() const { return false; }
  // How messages name the file (and what a loader's cache is keyed by): "assets/<path>" unless the source knows
  // better.
  virtual std::string Where(const std::string& path) const;
  // Why the game cannot start on this data: its string table ("strings.json") or its scene data ("scenes/") is
  // missing or cannot be read, with the cause; empty when it can. The default asks Read and List.
  virtual std::string Unusable();
};

// Why the folder is not game data the game can start on (missing, not a folder, strings.json or scenes/ missing, or
// any folder or file in it unreadable, with the system's reason such as "Permission denied"); empty when it is.
std::string DataFolderProblem(const std::string& dir);

// A number that changes whenever a file on disk is rewritten (its identity, size and time); nullopt when there is no
// such file (a folder is none).
std::optional<std::uint64_t> FileVersion(const std::string& file);

// The default asset source: the files under `Settings::assets_dir`, looked up at each call.
class AssetFolder : public AssetSource {
 public:
  explicit AssetFolder(const Settings& settings) : settings_(settings) {}
  bool Read(const std::string& path, std::string& out) override;
  bool Exists(const std::string& path) override;
  std::vector<std::string> List(const std::string& folder) override;
  std::optional<std::uint64_t> Version(const std::string& path) override;
  bool Versioned() const override { return true; }
  // The file's path on disk.
  std::string Where(const std::string& path) const override;
  std::string Unusable() override;

 private:
  const Settings& settings_;
};

}  // namespace curio::engine
