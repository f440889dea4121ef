#include "app/host.hpp"

#include <ostream>

namespace curio::app {

struct Host::Impl {};

Host::Host(engine::Engine& engine, std::ostream* trace) : engine_(engine), trace_(trace) {
  if (trace_) engine_.log.SetSink([this](const std::string& line) { *trace_ << "log: " << line << "\n"; });
}

Host::~Host() = default;

void Host::Attach(Console&) {}

bool Host::Start() {
  static constexpr const char* kShell = "assets/shared/mod_common";
  if (!engine_.modules.Registered(kShell)) {
    problem_ = "the game shell is not built yet; the engine runs without a game";
    return false;
  }
  return true;
}

}  // namespace curio::app
