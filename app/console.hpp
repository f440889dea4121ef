#pragma once
#include <functional>
#include <iosfwd>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"

namespace curio::app {

// Drives a running engine from text commands: a person at a terminal or a script file. Time stands still
// between commands; only `wait` moves the simulated clock.
//   tap <object> | tap <x> <y>     a press and release, through the same hit testing a finger meets and `shown`
//                                  tells; a tap by name goes to a point where a press reaches the object, and is
//                                  refused when the object is missing, hidden, takes no input, lies wholly off
//                                  the screen or is covered wholly; a tap at a point off the screen is refused;
//                                  says what took the press (after any hand-on) and the forecast where it differs
//   drop <item> <object> | drop <item> <x> <y>   refused onto a point a finger could not touch; says whether
//                                  the drop took the item or it flies back, or what a game piece's drop did
//   drag <x1> <y1> <x2> <y2> [...] a finger presses at the first point, moves through each point in turn and
//                                  lets go at the last, through the same hit testing as a tap: a draggable object
//                                  under the press moves as the finger does and is dropped where it then lies;
//                                  anything else is pressed, slid over and released
//   move <x> <y>                   the pointer moves (hover)
//   key <code>                     a key press (a key code from 0 to 255; F1 is 112)
//   type <text>                    text into the focused text edit
//   enter                          confirms the focused text edit
//   wait <seconds>                 advances the simulated clock in fixed steps (at most kMaxWait)
//   tree [object]                  the scene below an object (every root when none), with flags, alpha,
//                                  picture and frames
//   shown                          the objects a tap reaches now, each with the rectangle a finger can touch
//                                  and what lies over part of it and takes the press there
//   state [key | /pointer]         the saved state, or a part of it
//   log [n]                        the last lines of the debug log
//   send <message> [json]          an engine notification or command on the message bus
//   pause, resume                  the application goes to the background and comes back
//   expect room <name> | zone <name> | profile <name> | shown <object> | hidden <object> | state <pointer> <json> | log
//   <text> | no-errors help, quit
// In a script, a command that fails (an expectation not met, an unknown object, a bad argument, an unknown
// command) is reported with its line number and ends the run.
class Console {
 public:
  static constexpr double kMaxWait = engine::Engine::kMaxAdvance;  // one simulated day
  static constexpr int kMaxKey = 255;

  enum class Outcome { Ok, Failed, Quit };
  // Where the next command line comes from; nullopt at the end of input.
  using LineSource = std::function<std::optional<std::string>()>;

  Console(engine::Engine& engine, std::ostream& out, double step);
  // Runs one command line.
  Outcome Run(const std::string& line);
  // Reads commands until the end of input or "quit". A script (not interactive) stops at its first failed
  // command; answers false when a command failed.
  bool Loop(const LineSource& next, bool interactive);
  bool Loop(std::istream& in, bool interactive);

  // What typed text goes to (the game's text edits); false when nothing takes text now.
  void SetTextSink(std::function<bool(const std::string&)> sink) { text_sink_ = std::move(sink); }
  void SetEnterSink(std::function<bool()> sink) { enter_sink_ = std::move(sink); }
  // Where `back` goes: the game's back key (false when no game takes it).
  void SetBackSink(std::function<bool()> sink) { back_sink_ = std::move(sink); }
  // Asked after every command: true once the game has asked to quit.
  void SetQuitCheck(std::function<bool()> f) { quit_check_ = std::move(f); }
  // Runs after every command (the host traces and sums up what the command changed).
  void SetAfterCommand(std::function<void()> f) { after_ = std::move(f); }
  // Runs before every script command with its line number (the host marks it in the trace).
  void SetBeforeCommand(std::function<void(int line, const std::string& text)> f) { before_ = std::move(f); }
  // The room on screen, for `expect room`, and the zoom zone open in it, for `expect zone`.
  void SetRoomQuery(std::function<std::string()> f) { room_query_ = std::move(f); }
  void SetZoneQuery(std::function<std::string()> f) { zone_query_ = std::move(f); }
  // The line number failures are reported with (0: none, as at a terminal).
  void SetLine(int line) { line_ = line; }
  int Failures() const { return failures_; }

 private:
  Outcome Fail(const std::string& message);
  Outcome Expect(const std::vector<std::string>& a, const std::string& line);
  void Tree(const std::string& name, int depth);
  // What the game looked like before a drop, to tell what the drop did.
  struct Before {
    size_t flights = 0;
    size_t sounds = 0;
    engine::Json saved;
    // Per drawn object (a game piece's drop only): its name and its look, "<seen>|<picture>|<text>", both held in
    // `bytes`, so that a look costs no allocation of its own; `by_object` finds an entry by its object.
    struct Entry {
      const engine::Object* object;
      std::uint32_t name, name_size, look, look_size;
    };
    std::vector<Entry> looks;
    std::vector<std::pair<const engine::Object*, std::uint32_t>> by_object;
    std::string bytes;
  };
  // The looks are taken only when `looks` asks for them: an inventory item's drop reports none.
  Before Look(bool looks) const;
  // What a drop did. An inventory item is taken (a use shows in the saved state, or the item did not fly back)
  // or not; any other piece (a mini-game's) tells what changed on screen and what played.
  std::string DropOutcome(const std::string& item, const engine::Json& answer, const Before& before);
  // A finger pressed at the first point, moved through each point in turn and let go at the last.
  Outcome Drag(const std::vector<engine::Point>& path);
  // The name of the object a press at the point reaches (empty when none).
  std::string Reaches(engine::Point p) const;
  void Wait(double seconds);

  engine::Engine& engine_;
  std::ostream& out_;
  double step_;
  int line_ = 0;
  int failures_ = 0;
  std::function<bool(const std::string&)> text_sink_;
  std::function<void()> after_;
  std::function<void(int, const std::string&)> before_;
  std::function<bool()> enter_sink_;
  std::function<bool()> back_sink_;
  std::function<bool()> quit_check_;
  std::function<std::string()> room_query_;
  std::function<std::string()> zone_query_;
};

}  // namespace curio::app
