#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace curio::engine {

// What a person watching the game would notice (rooms entered, events done, dialogs opened and closed), for the
// program's trace and for tests. The game notes; the host decides where the lines go.
class Trace {
 public:
  void Note(std::string_view kind, std::string_view what) {
    if (sink_) sink_(kind, what);
  }
  void SetSink(std::function<void(std::string_view kind, std::string_view what)> sink) { sink_ = std::move(sink); }

 private:
  std::function<void(std::string_view, std::string_view)> sink_;
};

}  // namespace curio::engine
