#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace curio::engine {

// The engine's debug log: keeps its recent lines for tests and the trace, and forwards each to a sink.
class Log {
 public:
  // What every caller's line goes through. A developer tool may put its own in its place while the game runs.
  using Writer = std::function<void(std::string_view line)>;

  void Write(std::string_view line);
  // The engine's own operation behind Write: masks the line, keeps it and hands it to the sink.
  void Keep(std::string_view line);
  // Puts `writer` in the place of the engine's own operation (an empty one puts that back).
  void Replace(Writer writer) { writer_ = std::move(writer); }
  bool Replaced() const { return static_cast<bool>(writer_); }
  // Lines that begin "Error:: " are how missing objects, strings and sounds are reported in cheat builds.
  void Error(std::string_view what) { Write(std::string("Error:: ").append(what)); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  bool Contains(std::string_view part) const;
  void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> sink_;
  Writer writer_;
};

// Wall clock for log stamps: real local time unless a test or the program fixes it.
class WallClock {
 public:
  std::time_t Now() const;
  void Set(std::time_t fixed) {
    fixed_ = fixed;
    fixed_set_ = true;
  }
  void UseReal() { fixed_set_ = false; }
  // Local time in the given strftime format ("%Y-%m-%d %H:%M:%S").
  std::string Format(const char* format) const;

 private:
  std::time_t fixed_ = 0;
  bool fixed_set_ = false;
};

}  // namespace curio::engine
