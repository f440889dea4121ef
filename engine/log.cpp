#include "engine/log.hpp"

#include <chrono>

#include "engine/mask.hpp"
#include "engine/records.hpp"

namespace curio::engine {

void Log::Write(std::string_view line) {
  if (writer_) {
    // Held while it runs: it may put the engine's own operation back meanwhile.
    const Writer w = writer_;
    w(line);
    return;
  }
  Keep(line);
}

void Log::Keep(std::string_view line) {
  KeepRecent(lines_);
  // Lines may quote outside data (messages, names): nothing secret or personal is kept or passed on.
  lines_.push_back(MaskedText(line));
  if (sink_) sink_(lines_.back());
}

bool Log::Contains(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

std::time_t WallClock::Now() const {
  if (fixed_set_) return fixed_;
  return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

std::string WallClock::Format(const char* format) const {
  std::time_t t = Now();
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[128];
  size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

}  // namespace curio::engine
