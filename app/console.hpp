#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/engine.hpp"

namespace curio::app {

// Drives a running engine from text commands: a person at a terminal or a script file.
//   tap <object> | tap <x> <y>     a press and release, through the same hit testing a finger meets
//   drop <item> <object> | drop <item> <x> <y>
//   move <x> <y>                   the pointer moves (hover)
//   key <code>                     a key press (F1 is 112)
//   type <text>                    text into the focused text edit
//   enter                          confirms the focused text edit
//   wait <seconds>                 advances the simulated clock in fixed steps
//   tree [object]                  the scene below an object, with flags
//   shown                          the objects that take taps now
//   state [key]                    the saved state, or one key of it
//   log [n]                        the last lines of the debug log
//   send <message> [json]          an engine notification or command on the message bus
//   pause, resume                  the application goes to the background and comes back
//   help, quit
class Console {
 public:
  Console(engine::Engine& engine, std::ostream& out, double step);
  // Runs one command line; false once the session should end.
  bool Run(const std::string& line);
  // Reads commands until the end of input or "quit"; prompts when interactive.
  void Loop(std::istream& in, bool interactive);
  // What typed text goes to (the game's text edits); false when nothing takes text now.
  void SetTextSink(std::function<bool(const std::string&)> sink) { text_sink_ = std::move(sink); }
  void SetEnterSink(std::function<bool()> sink) { enter_sink_ = std::move(sink); }
  // Asked after every command: true once the game has asked to quit.
  void SetQuitCheck(std::function<bool()> f) { quit_check_ = std::move(f); }
  // Runs after every command (the host traces what the command changed).
  void SetAfterCommand(std::function<void()> f) { after_ = std::move(f); }

 private:
  void Tree(const std::string& name, int depth);
  void Wait(double seconds);

  engine::Engine& engine_;
  std::ostream& out_;
  double step_;
  std::function<bool(const std::string&)> text_sink_;
  std::function<void()> after_;
  std::function<bool()> enter_sink_;
  std::function<bool()> quit_check_;
};

}  // namespace curio::app
