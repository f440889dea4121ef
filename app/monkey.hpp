#pragma once
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/bridge.hpp"
#include "engine/engine.hpp"

namespace curio::app {

// A seeded random walk over the game: taps on what a finger reaches, taps anywhere, drops, keys, typed names,
// pauses and waits, the platform's messages with well-formed and hostile fields, and now and then what the hint
// shows (a tap where it points, a drop of the item it names), played as console commands, with now and then a restart
// of the program on the same profile folder (and one whenever the game quits). After every command it checks what must
// always hold: the engine is out of every callback between commands (a level switch may wait a frame), the saved state
// keeps its shape, the profile list on disk agrees with the store, and a closed program leaves on disk exactly the
// state it had, a progress row once done stays done (outside the modes that make their entries anew), every item the
// inventory strip holds has its objects, and no text on screen shows a parameter's mark. Each check holds a rule of
// the game (Rules()), and names it when it fails. The same seed walks the same way.
class Monkey {
 public:
  Monkey(engine::Settings settings, std::uint64_t seed, double step, std::ostream& out, std::ostream* trace = nullptr);
  // Plays `steps` commands; false when a check failed (the walk of the last run is printed as a script).
  bool Run(long long steps);
  // Each run first continues the saved game from the main menu, so that the walk is inside its rooms.
  void ContinueSavedGame(bool on) { continue_game_ = on; }
  // The engines answer the phone bridge with the scripted stand-in (a connected phone with a ledger and a store).
  // The phone keeps its ledger in the profile folder from run to run, as the program's does; `settings` (the
  // --phone-ledger ones, already in `ledger`) replace what it kept at the first run.
  void UsePhoneBridge(bool on, engine::ScriptedBridge::Ledger ledger = {}, std::vector<std::string> settings = {}) {
    phone_bridge_ = on;
    ledger_ = std::move(ledger);
    ledger_settings_ = std::move(settings);
  }
  // Console commands the first run plays before its walk (a script); one that fails ends the monkey, and a `quit`
  // closes the program there (the walk starts in the next run).
  void StartWith(std::vector<std::string> commands) { script_ = std::move(commands); }
  // The most progress rows the current profile had done at once, over all tracks.
  size_t FurthestRows() const { return furthest_rows_; }
  // The first broken rule, empty when none.
  const std::string& Broken() const { return broken_; }
  int Restarts() const { return restarts_; }
  // The rules the checks hold the game to; a check that fails names what it saw, then its rule. Each holds what the
  // game does by its own rules, so a sound game never breaks one.
  enum class Rule { kIdle, kStateShape, kListedOnce, kStrip, kParameters, kCurrentListed, kRowsKept, kDisk };
  static const std::vector<std::string>& Rules();

  // Checks the saved state and the profile store of an engine; empty when all holds, else what does not.
  // `strip`: the items the inventory strip holds.
  static std::string Check(engine::Engine& engine, const std::vector<std::string>& strip = {});
  // The store's list and current profile: each name once, the current one listed.
  static std::string CheckStore(const std::vector<std::string>& names, const std::string& current);
  // What a closed program left in the profile folder of `settings`: the list of `names`, and the file of the
  // `current` profile (which must be there when `has_state`: its state was saved).
  static std::string CheckDisk(const engine::Settings& settings, const std::vector<std::string>& names,
                               const std::string& current, bool has_state);

  // The progress rows marked done, by track.
  using DoneRows = std::map<std::string, std::set<std::string>>;
  static DoneRows Done(const engine::Json& state);
  // Empty when every row done before is still done in its track, or the track was started anew (none of them
  // is), or it is a track whose mode rebuilds its entries (replay, expedition); else the first row that was undone.
  static std::string CheckKept(const DoneRows& before, const DoneRows& now);

 private:
  std::string NextCommand(engine::Engine& engine, bool takes_text);
  // A platform message with well-formed or hostile fields.
  std::string PlatformMessage();
  // What the hint shows, as a finger would follow it: empty when it shows nothing a finger can reach.
  std::string FollowHint(engine::Engine& engine);
  // The commands that take a run from the main menu into the saved game.
  std::vector<std::string> Prelude(engine::Engine& engine) const;

  engine::Settings settings_;
  std::uint64_t seed_;
  double step_;
  std::ostream& out_;
  std::ostream* trace_;
  engine::Random random_;
  std::string broken_;
  std::vector<std::string> walk_;  // the commands of the current run
  int restarts_ = 0;
  bool continue_game_ = false;
  bool phone_bridge_ = false;
  engine::ScriptedBridge::Ledger ledger_;
  std::vector<std::string> ledger_settings_;
  std::vector<std::string> script_;
  std::deque<std::string> queued_;  // commands the walk has decided on already
  size_t furthest_rows_ = 0;
  std::map<std::string, DoneRows> done_;  // by profile: what its saved state has marked done so far
};

}  // namespace curio::app
