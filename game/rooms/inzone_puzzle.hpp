#pragma once
// A puzzle played inside a room's zoom zone, as the room's progress event `win_<name>`. Its state lives in that
// event's progress entry beside `done` and `start`. The lifecycle is the same for every such puzzle: the room's
// action that completes its prerequisites calls Start; the room's handler of the event shows the final state
// once it is done and calls Load while it only runs (that is how a saved game restores it); the zone's callbacks
// show and hide the mini-game HUD with the stopwatch and answer the HUD's skip and reset; a win plays the
// puzzle's win animation under the input lock, then marks the event done and calls its handlers. The puzzle
// keeps its rules in a plain class and hands the lifecycle only the steps that touch its scene.
//
//   chest_ = std::make_unique<InZonePuzzle>(game, "fatherschest2", InZonePuzzle::Hud::MiniGame);
//   chest_->start = [this](Json& entry) { board_.Reset(); board_.Save(entry); };
//   chest_->load = [this](const Json& entry) { board_.Load(entry); ShowSliders(); };
//   ...
//   chest_->Bind(zones[1]);                                  // Open, PreClose, Skip, Reset of the zone
//   events.push_back(chest_->Row("zz_fatherschest2", "obj_fatherschest2_mmg", [this] { FinalState(); }));
#include <functional>
#include <string>

#include "game/rooms/room_frame.hpp"

namespace curio::game {

class InZonePuzzle {
 public:
  // How the puzzle shows itself while it runs: with the mini-game HUD (the rules text, reset and skip in place
  // of the hint button and the strip) and the stopwatch, or plain (the event is only marked started; the zone's
  // closing still runs the mini-game exit for it).
  enum class Hud { MiniGame, Plain };

  InZonePuzzle(Game& game, std::string name, Hud hud);

  // What the puzzle supplies. Steps left empty do nothing; a puzzle without `reset` takes no reset, one
  // without `solve` or `skip_stage` no skip.
  std::function<void(Json& entry)> start;       // writes the initial state into the entry
  std::function<void(const Json& entry)> load;  // restores the scene and the rules from the entry
  std::function<void(Json& entry)> reset;       // writes the starting state; Load follows
  std::function<void()> solve;                  // skip: shows the winning state; the win animation follows
  Stage win_anim;                               // the win animation, input locked; calls its `next` at its end
  std::string final_anim, final_sound;          // played after the HUD has gone, still locked (empty: none)
  std::function<void(Json& entry)> won;         // writes the won state, just before the event is marked done
  Step after_win;                               // after the event's handlers and the stopwatch's win
  std::function<void(Json& hint)> hint;         // points the event's hint descriptor at the next move
  // A puzzle of stages skips only the stage it stands in, in place of `solve`: it shows that stage solved and
  // goes on to the next, or calls `win` (the win animation) when it was the last.
  std::function<void(Step win)> skip_stage;

  const std::string& Name() const { return name_; }
  std::string Event() const { return "win_" + name_; }
  bool Started() const;
  bool Done() const;
  // Started and not done: the zone's callbacks act only then.
  bool Runs() const;
  // The event's progress entry in the current track, made when missing; null without a track.
  Json* Entry();

  // The start: HUD and stopwatch (or the started mark), the initial state, the hint.
  void Start();
  // The state from the saved entry (a running puzzle), then the hint.
  void Load();
  // The HUD's reset and skip, while the puzzle runs.
  void Reset();
  void Skip();
  // The win, once per module life: the puzzle's animation under the lock, then Win.
  void WinAnim();
  // Rewrites the hint descriptor in place through `hint`.
  void UpdateHint();

  // Chains the puzzle's share into the zone's callbacks: Open shows the HUD and runs the stopwatch, PreClose
  // hides and pauses them (MiniGame form only), Skip and Reset answer the HUD while the puzzle runs.
  void Bind(ZoneRow& zone);
  // The row of the event: `final_state` when done, Load while it runs; its hint a "click" into `zone` on
  // `control`. The handler is bound to the room.
  EventRow Row(const std::string& zone, const std::string& control, Step final_state);

 private:
  void Win();
  void Finish();

  Game& game_;
  std::string name_;
  Hud hud_;
  bool winning_ = false;
};

}  // namespace curio::game
