#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/console.hpp"
#include "app/host.hpp"
#include "engine/engine.hpp"

namespace curio::app {

// A run of the autoplay bot through a chapter, as CI plays it: the menu by taps (a new profile and game mode, or
// the saved game), the chapter by the bot in automatic mode ("bot.start"), then the checks of the saved state the
// outro leaves (in the next chapter's start room, where the bot stops, or in the main menu). The main story's end and
// the bonus chapter's are the credits, left by their close button for the main menu. A new game played to a later
// chapter goes through the chapters before it, whose rows are checked too. Every skip the bot reports is printed
// with its event and reason and counted; the run fails on any skip (a mini-game is skipped only by a press on its
// skip button, which is no skip), on a hint press that showed nothing, on a stop before the chapter's end and on
// any "Error:: " line.
class BotRun {
 public:
  struct Options {
    // "casual", "advanced", "hardcore" or "custom": a new profile plays a new game in that mode. Empty: the
    // profile folder holds a saved game, which is continued from the main menu.
    std::string mode;
    std::string chapter = "level1";
    // Where the outro must leave the story track; empty: where the chapter's own outro leads (the next chapter's
    // start room), or, at the end of a story, the credits and the main menu.
    std::string next_chapter, next_room;
    // The simulated time after which a run that has not reached the outro fails.
    double limit = 6 * 3600;
  };

  // The run checks every row of the chapter done, the collectibles and wallpaper pieces among them: the bot
  // takes those too.
  static void TakeEveryFind(engine::Settings& settings);
  // Why a run of `chapter` with these settings cannot be played, before anything is: a chapter past the main story
  // with "bot.auto_bonus" set to anything but "true". Empty when it can.
  static std::string BonusRefused(const std::string& chapter, const engine::Json& config);

  BotRun(engine::Engine& engine, Host& host, Console& console, std::ostream& out, Options options);
  // Plays and checks, watching the host's notes while it plays; false when the run failed (the reasons are printed).
  bool Run();
  // What the bot noted (its "bot" trace lines), for the counts.
  void Noted(const std::string& line);
  // What a line the bot noted is to a run. A skip (anywhere, inside a mini-game too) and a hint press that showed
  // nothing fail it; so does a stop that is not the end of the story, or no outro.
  enum class Kind { Step, Skip, BlindHint, WrongHint, MgSkip, Stop, Start, Other };
  static Kind Classify(const std::string& line);
  // The stop (its line after "stop: ") is the end of the story: the bot reached the credits.
  static bool EndOfStory(const std::string& stop);
  // A level switch the trace notes.
  void Switching(const std::string& what);
  // A line of the debug log.
  void Logged(const std::string& line);

  int skips() const { return skips_; }
  int mg_skips() const { return mg_skips_; }

 private:
  // A chapter past the main story turns "bot.auto_bonus" on when it is not set; set otherwise, the run is refused.
  bool BonusAllowed();
  // The next chapter and room the chapter's outro leads to, for those the options leave empty.
  void OutroDefaults();
  bool Prelude();
  // The story ("std", "ext") whose play button continues the saved game.
  std::string SavedTrack() const;
  bool TapWhenReachable(const std::string& object, double timeout);
  bool Command(const std::string& command);
  bool Play();
  void Check();
  // The outro has left the chapter: the main menu or the next chapter's start room is on screen.
  bool LeftFor() const;
  void Fail(const std::string& why);

  engine::Engine& engine_;
  Host& host_;
  Console& console_;
  std::ostream& out_;
  Options options_;
  std::vector<std::string> failures_;
  std::string stop_;                   // the bot's last stop line
  std::string stop_level_;             // the level the outro switches to, where the bot plays no further
  bool story_end_ = false;             // the bot reached the credits
  std::vector<std::string> chapters_;  // the chapters played, in order, up to the one asked for
  // The story track as the outro left it, taken when the switch to the next chapter starts (null before).
  engine::Json left_track_;
  std::string first_error_;
  int skips_ = 0, mg_skips_ = 0, steps_ = 0, errors_ = 0, blind_hints_ = 0, wrong_hints_ = 0;
};

}  // namespace curio::app
