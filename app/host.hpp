#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "app/console.hpp"
#include "engine/engine.hpp"

namespace curio::app {

// Wires the game onto an engine and writes the trace of what happens.
class Host {
 public:
  Host(engine::Engine& engine, std::ostream* trace);
  ~Host();
  void Attach(Console& console);
  // Registers the game's modules and calls the game's entry point; false when the game cannot start.
  bool Start();
  // The application closes: the game hears of it and saves what it keeps.
  void Close();
  const std::string& Problem() const { return problem_; }

 private:
  void TraceState();
  struct Impl;
  engine::Engine& engine_;
  std::ostream* trace_;
  std::unique_ptr<Impl> impl_;
  std::string problem_;
  engine::Json last_state_ = engine::Json::object();
  bool quit_ = false;
};

}  // namespace curio::app
