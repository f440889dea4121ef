#pragma once
// The smaller services a platform owns, as interfaces with the headless behaviour as their default. A studio
// derives from one and hands its object to the engine (see `Services` in engine/engine.hpp).
#include <string>
#include <string_view>

#include "engine/json.hpp"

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
// the whole file or leave the old one untouched.
class ProfileStorage {
 public:
  virtual ~ProfileStorage() = default;
  virtual bool Read(const std::string& file, std::string& out) = 0;
  virtual bool Write(const std::string& file, std::string_view content) = 0;
  virtual bool Exists(const std::string& file) = 0;
  virtual bool Remove(const std::string& file) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
};

}  // namespace curio::engine
