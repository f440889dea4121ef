#include "engine/services.hpp"

#include <algorithm>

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

}  // namespace curio::engine
