/*
 * Runs one zoom-zone puzzle through three states of its progress event: not started, running and
 * done. Start moves it to running, and a win passes through WinAnim, Win and Finish, with input
 * locked from the first of them until the last. What the puzzle must remember goes into the
 * event's entry, from which Load rebuilds the scene. Bind and Row tie this to the room with
 * callbacks that capture `this`, so the object must live as long as they can be called.
 */
#include "game/rooms/inzone_puzzle.hpp"

#include "engine/engine.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
// The chained zone callbacks run the room's own step first, then the puzzle's.
Step Chain(Step first, Step then) {
  // A room that set no step of its own gets the puzzle's alone, so an empty step is never called.
  if (!first) return then;
  return [first = std::move(first), then = std::move(then)] {
    first();
    then();
  };
}
}  // namespace

InZonePuzzle::InZonePuzzle(Game& game, std::string name, Hud hud) : game_(game), name_(std::move(name)), hud_(hud) {}

bool InZonePuzzle::Started() const { return game_.cmn.IsEventStart(Event()); }
bool InZonePuzzle::Done() const { return game_.cmn.IsEventDone(Event()); }
bool InZonePuzzle::Runs() const { return Started() && !Done(); }

Json* InZonePuzzle::Entry() { return WriteEntry(game_, Event()); }

void InZonePuzzle::Start() {
  if (hud_ == Hud::MiniGame) {
    // The HUD's first showing marks the event started.
    game_.cmn.MiniGameShow(name_, 0);
    game_.rules.PassingMgStart(name_);
  } else {
    game_.cmn.SetEventStart(Event());
  }
  // Without a track the entry is null and the initial state is skipped, though the event has
  // already been marked and the hint is still refreshed.
  if (Json* entry = Entry(); entry && start) start(*entry);
  UpdateHint();
}

void InZonePuzzle::Load() {
  const Json* entry = FindEntry(game_, Event());
  // With no entry saved, the load step receives a default-constructed Json, so it must cope with
  // missing keys.
  if (load) load(entry ? *entry : Json());
  UpdateHint();
}

void InZonePuzzle::Reset() {
  if (!Runs() || !reset) return;
  if (Json* entry = Entry()) reset(*entry);
  Load();
}

void InZonePuzzle::Skip() {
  if (!Runs()) return;
  if (skip_stage) {
    skip_stage([this] { WinAnim(); });
    return;
  }
  if (!solve) return;
  solve();
  WinAnim();
}

void InZonePuzzle::WinAnim() {
  // A repeated skip or win stops here, so the lock below is taken once, matching the single
  // release in Finish.
  if (winning_) return;
  winning_ = true;
  game_.int_.Lock(true);
  if (win_anim)
    win_anim([this] { Win(); });
  else
    Win();
}

void InZonePuzzle::Win() {
  // The HUD goes while the event is still not done, so its skip timer is kept with the entry.
  if (hud_ == Hud::MiniGame) game_.cmn.MiniGameHide(name_);
  if (final_anim.empty()) {
    Finish();
    return;
  }
  game_.cmn.AnimPlay(
      final_anim, [this] { Finish(); }, final_sound);
}

void InZonePuzzle::Finish() {
  game_.int_.Lock(false);
  // The won state is written before the done mark, and the handlers come last: the one made by Row
  // tests Done() to choose the final state over Load.
  if (Json* entry = Entry(); entry && won) won(*entry);
  game_.cmn.SetEventDone(Event());
  game_.cmn.CallEventHandler(Event(), "");
  if (hud_ == Hud::MiniGame) game_.rules.PassingMgWin(name_);
  if (after_win) after_win();
}

void InZonePuzzle::UpdateHint() {
  if (!hint) return;
  Json& hints = game_.rules.hint;
  if (!hints.is_object()) hints = Json::object();
  Json& descriptor = hints[Event()];
  // An existing descriptor is kept, so keys that `hint` does not write keep their old values.
  if (!descriptor.is_object()) descriptor = Json::object();
  hint(descriptor);
}

void InZonePuzzle::Bind(ZoneRow& zone) {
  if (hud_ == Hud::MiniGame) {
    zone.Open = Chain(std::move(zone.Open), [this] {
      if (!Runs()) return;
      game_.cmn.MiniGameShow(name_, 0);
      game_.rules.PassingMgStart(name_);
    });
    zone.PreClose = Chain(std::move(zone.PreClose), [this] {
      if (!Runs()) return;
      game_.cmn.MiniGameHide(name_);
      game_.rules.PassingMgStop(name_);
    });
  }
  // The steps are tested now, not when the HUD asks: `solve`, `skip_stage` and `reset` must be
  // assigned before Bind or the zone gets no answer for them.
  if (solve || skip_stage) zone.Skip = Chain(std::move(zone.Skip), [this] { Skip(); });
  if (reset) zone.Reset = Chain(std::move(zone.Reset), [this] { Reset(); });
}

EventRow InZonePuzzle::Row(const std::string& zone, const std::string& control, Step final_state) {
  EventRow row;
  row.event = Event();
  row.zone = zone;
  row.control = control;
  row.handler = [this, final_state = std::move(final_state)] {
    if (Done()) {
      if (final_state) final_state();
    } else if (Started()) {
      Load();
    }
  };
  return row;
}

}  // namespace curio::game
