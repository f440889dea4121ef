#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace curio::app {

// A seeded random walk over the game: taps on what a finger reaches, taps anywhere, drops, keys, typed names,
// pauses and waits, played as console commands, with now and then a restart of the program on the same profile
// folder (and one whenever the game quits). After every command it checks what must always hold: the engine is
// out of every callback between commands (a level switch may wait a frame), the saved state keeps its shape, the profile list on disk agrees with the store, and a
// closed program leaves on disk exactly the state it had. The same seed walks the same way.
class Monkey {
 public:
  Monkey(engine::Settings settings, std::uint64_t seed, double step, std::ostream& out, std::ostream* trace = nullptr);
  // Plays `steps` commands; false when a check failed (the walk of the last run is printed as a script).
  bool Run(long long steps);
  // The first broken rule, empty when none.
  const std::string& Broken() const { return broken_; }
  int Restarts() const { return restarts_; }
  // Checks the saved state and the profile store of an engine; empty when all holds, else what does not.
  static std::string Check(engine::Engine& engine);

 private:
  std::string NextCommand(engine::Engine& engine, bool takes_text);

  engine::Settings settings_;
  std::uint64_t seed_;
  double step_;
  std::ostream& out_;
  std::ostream* trace_;
  engine::Random random_;
  std::string broken_;
  std::vector<std::string> walk_;  // the commands of the current run
  int restarts_ = 0;
};

}  // namespace curio::app
