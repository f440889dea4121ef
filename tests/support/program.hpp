#pragma once
// The program as it runs headless, in-process: an engine on the settings, its host, and a console attached whose
// answers go nowhere.
#include <sstream>

#include "app/host.hpp"
#include "engine/engine.hpp"

namespace curio::test {

struct Program {
  engine::Engine engine;
  app::Host host;
  std::ostringstream quiet;
  app::Console console;

  explicit Program(const engine::Settings& settings)
      : engine(settings), host(engine, nullptr), console(engine, quiet, 0.1) {
    host.Attach(console);
  }
};

}  // namespace curio::test
