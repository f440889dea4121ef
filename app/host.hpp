#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/console.hpp"
#include "app/phone_ledger.hpp"
#include "engine/engine.hpp"

namespace curio::app {

// Wires the game onto an engine and writes the trace of what happens: one line at a time, flushed, each stamped
// with the simulated time. Bus messages are traced with what the bridge keeps secret masked.
class Host {
 public:
  // `summary`: where the short line of what each command did goes (null: nowhere).
  Host(engine::Engine& engine, std::ostream* trace, std::ostream* summary = nullptr);
  ~Host();
  void Attach(Console& console);
  // Registers the game's modules and calls the game's entry point; false when the game cannot start.
  bool Start();
  // The application closes: the game hears of it and saves what it keeps, and the close waits for the disk. False
  // when the disk does not hold the state the game saved (the closing save, or the saves before it, failed): the
  // failure is then on the bus as every failed save is, and `SaveProblem()` says why.
  bool Close();
  // The last failed save's log line; empty when none failed.
  const std::string& SaveProblem() const { return save_problem_; }
  // The scripted phone's ledger, kept after every command and at the close (null: none is kept).
  void KeepLedger(LedgerKeeper* keeper) { ledger_ = keeper; }
  const std::string& Problem() const { return problem_; }
  bool QuitAsked() const { return quit_; }
  // Hears every trace note and debug-log line as it happens, whether or not a trace is written (null: none).
  void SetObserver(std::function<void(std::string_view kind, std::string_view what)> observer) {
    observer_ = std::move(observer);
  }
  // The room on screen: the room switcher's, else the last room the level entered.
  std::string Room() const;
  // The events of a registered chapter's progress rows, in story order; empty for a chapter that has none.
  std::vector<std::string> ChapterEvents(const std::string& chapter) const;
  // The progress track a registered chapter is played in ("std", the bonus chapter's "ext"); "std" when unknown.
  std::string ChapterTrack(const std::string& chapter) const;
  // Where a registered chapter's outro leaves the story: the next chapter and its start room (both empty at the end
  // of a story, or for a chapter that is not registered).
  std::pair<std::string, std::string> ChapterNext(const std::string& chapter) const;
  // The chapters the game plays, in story order, and whether one of them has this name; known before any start.
  static std::vector<std::string> Chapters();
  static bool Plays(const std::string& chapter);
  // The items the inventory strip holds, in its order; empty when there is no strip.
  std::vector<std::string> InventoryItems() const;

 private:
  void Line(std::string_view kind, std::string_view what);
  void TraceState();
  void Summarize();
  struct Impl;
  engine::Engine& engine_;
  std::ostream* trace_;
  std::ostream* summary_;
  std::unique_ptr<Impl> impl_;
  std::string problem_;
  std::string save_problem_;
  engine::Json last_state_ = engine::Json::object();
  std::vector<std::string> noticed_;  // what the summary says of the running command
  std::string room_;                  // the last room entered in this level
  bool quit_ = false;
  LedgerKeeper* ledger_ = nullptr;
  std::function<void(std::string_view, std::string_view)> observer_;
};

}  // namespace curio::app
