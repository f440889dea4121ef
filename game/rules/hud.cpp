/*
 * Answers clicks on the HUD's lock, map, reset and skip buttons. Reset and skip first ask
 * FindTarget what is on screen and then pass the call to that zone or module through CallTarget. A
 * skip is remembered in `skipping_` and polled until its play ends, so that a close in the middle
 * can mark it in the puzzle's saved entry. When that puzzle is shown again, the mark is polled in
 * the same way and the skip is played without the button's checks or charge.
 */
#include "game/rules/hud.hpp"

#include "engine/engine.hpp"
#include "game/rules/screen_rules.hpp"
#include "game/rules/text.hpp"
#include "game/shell/track.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

namespace {
constexpr const char* kLockSound = "assets/audio/aud_inv_lock";
constexpr const char* kUnlockSound = "assets/audio/aud_inv_unlock";
// Goes through Sfx, which is given paths without the "assets/" root, unlike the lock, unlock,
// reset and skip sounds handed to Effect.
constexpr const char* kMapSound = "audio/aud_openmap";
constexpr const char* kResetSound = "assets/audio/aud_mgreset";
constexpr const char* kSkipSound = "assets/audio/aud_skip";
constexpr const char* kMapDisabled = "bbt_map_disabled";
constexpr const char* kSkipNotReady = "str_skip_not_ready";
constexpr const char* kSkipSwitchedOff = "str_skip_custommode";
constexpr const char* kDeployPrefix = "deploy_inv_";
constexpr const char* kCheckDialog = "system_with_check";
// A skip the game closed on before its play ended, kept in the puzzle's entry for the next show.
constexpr const char* kSkipKept = "skip_kept";
constexpr const char* kInputBlocker = "obj_int_lock";
constexpr const char* kSkipWatch = "hud_skip_watch";
constexpr const char* kKeptSkipWait = "hud_kept_skip";
constexpr double kWatchStep = 0.1;
// How long a kept skip waits for input to come free (a zone's opening, a fade) before it waits for the next show.
constexpr int kKeptSkipTries = 100;

// Whether the room is one of the fight mini-games, where the map may not be opened.
bool InFight(const Game& game, const std::string& room) {
  // The test is for a fight's name within the room's name, and the fights of every registered
  // chapter count, not just those of the chapter in play.
  for (const Chapter& c : game.chapters.All())
    for (const std::string& fight : c.fights)
      if (Contains(room, fight)) return true;
  return false;
}

// Effects given with their "assets/" root.
void Effect(Game& game, const char* path) { game.engine.audio.Play(engine::Channel::Effects, path); }
}  // namespace

void HudHandlers::ButtonLock_Click() {
  // The shell has turned the auto-hide over before this runs.
  Effect(game_, game_.interface.InventoryAutoHideGet() ? kLockSound : kUnlockSound);
}

void HudHandlers::ButtonMap_Click() {
  const Chapter* in_play = CurrentChapter(game_);
  // With no chapter in play the map is opened for chapter 0.
  const int chapter = in_play ? in_play->number : 0;
  Sfx(game_, kMapSound);
  const std::string room = game_.room.GetCurrent();
  if (InFight(game_, room)) {
    captions_.ShowBbt(kMapDisabled);
    return;
  }
  // The open close-up, zone and hint dialog are put away before the map comes up. The fight check
  // stands above this, so a refused press leaves them as they were.
  game_.int_.DeployInvHide(false);
  game_.cmn.CloseSubRoom(false);
  game_.int_.DialogHintHide();
  MapOps& map = game_.interface.widgets.map;
  map.Screen(chapter);
  map.InitTask(chapter);
  game_.interface.MapShow();
}

// The order of the tests is the priority: an open zone covers the room and wins, then an open
// close-up, then the room. Empty only when none of the three has a name.
std::optional<HudHandlers::Target> HudHandlers::FindTarget() const {
  if (!game_.cmn.current_zz.empty())
    return Target{Target::Kind::Zone, game_.cmn.current_zz, ShortName(game_.cmn.current_zz)};
  const std::string closeup = game_.int_.GetCurrentInv();
  if (!closeup.empty()) {
    const Json* c = state::TrackCommon(game_.kelm_global(), game_.prg.current);
    const std::string chapter = c ? state::Text(*c, "chapter") : std::string();
    // The 11 is the length of "deploy_inv_": "deploy_inv_bag" gives "bag", whose progress entry is
    // then "win_bag". A name without the prefix is used whole.
    std::string item = StartsWith(closeup, kDeployPrefix) ? closeup.substr(11) : closeup;
    return Target{Target::Kind::DeployItem, chapter + "_inv", item};
  }
  const std::string room = game_.room.GetCurrent();
  if (room.empty()) return std::nullopt;
  return Target{Target::Kind::Room, room, ShortName(room)};
}

// Zones are looked up in the zone table, while deploy items and rooms are both room modules found
// by name. A target that is not found is passed over silently.
void HudHandlers::CallTarget(const Target& t, bool skip) {
  if (t.kind == Target::Kind::Zone) {
    if (ZoneTable* zone = game_.subroom.Zone(t.module)) {
      if (skip)
        zone->Skip();
      else
        zone->Reset();
    }
    return;
  }
  if (auto* m = game_.engine.modules.Get<RoomModule>(t.module)) {
    if (skip)
      m->Skip();
    else
      m->Reset();
  }
}

void HudHandlers::ButtonReset_Click() {
  Effect(game_, kResetSound);
  // The energy gate comes after the click sound, so a refused press is still heard but resets
  // nothing.
  if (!game_.port_common.CheckEnergy("reset", false)) return;
  if (auto t = FindTarget()) CallTarget(*t, false);
}

void HudHandlers::Skip() {
  Effect(game_, kSkipSound);
  const auto t = FindTarget();
  if (!t) return;
  // A skipped win does not count toward the no-skip achievement.
  if (Json* entry = FindEntry(game_, "win_" + t->puzzle); entry && entry->is_object())
    (*entry)["skip_clk"] = true;
  else
    game_.engine.log.Write("Skip: no progress entry win_" + t->puzzle);
  // Set before the call because WatchSkip and KeepSkipUnderWay work from this name. WatchSkip runs
  // after the call, when the skip's play has had its chance to take the input lock; if input is
  // free by then, the skip counts as over at once.
  skipping_ = t->puzzle;
  CallTarget(*t, true);
  game_.interface.ButtonSkipReload(1, 1);
  WatchSkip();
}

bool HudHandlers::InputBlocked() const {
  const engine::Object* lock = game_.engine.scene.Find(kInputBlocker);
  return lock && lock->input;
}

// Re-arms itself every 0.1 while the input lock is held. It ends when input is free, the entry is
// gone or the puzzle is done, and clearing the name is what stops a later close from keeping the
// skip.
void HudHandlers::WatchSkip() {
  if (skipping_.empty()) return;
  const Json* entry = FindEntry(game_, "win_" + skipping_);
  if (!InputBlocked() || !entry || state::Num(*entry, "done") == 1) {
    skipping_.clear();
    return;
  }
  game_.cmn.WaitAndRun(Action(kSkipWatch, [this] { WatchSkip(); }), kWatchStep);
}

void HudHandlers::KeepSkipUnderWay() {
  if (skipping_.empty() || !InputBlocked()) return;
  const auto t = FindTarget();
  Json* entry = FindEntry(game_, "win_" + skipping_);
  // The mark is written only if the skipped puzzle is still the one in front and is not yet won;
  // otherwise a finished or abandoned skip would play again at the next show.
  if (!t || t->puzzle != skipping_ || !entry || !entry->is_object() || state::Num(*entry, "done") == 1) return;
  (*entry)[kSkipKept] = true;
  game_.engine.log.Write("Skip: kept for win_" + skipping_ + " at the close");
}

void HudHandlers::PlayKeptSkip(const std::string& puzzle) {
  const Json* entry = FindEntry(game_, "win_" + puzzle);
  if (!entry || !entry->is_object() || !state::Flag(*entry, kSkipKept)) return;
  TryKeptSkip(puzzle, kKeptSkipTries);
}

void HudHandlers::TryKeptSkip(const std::string& puzzle, int tries) {
  // The puzzle name is captured by value because the lambda outlives this call. Entry and target
  // are looked up afresh on each try, since the player may have left or won the puzzle during the
  // wait.
  game_.cmn.WaitAndRun(Action(kKeptSkipWait,
                              [this, puzzle, tries] {
                                Json* entry = FindEntry(game_, "win_" + puzzle);
                                const auto t = FindTarget();
                                if (!entry || !entry->is_object() || !t || t->puzzle != puzzle) return;
                                if (state::Num(*entry, "done") == 1 || !state::Flag(*entry, kSkipKept)) return;
                                if (InputBlocked()) {
                                  // Starting from 100 tries, input is checked at most 100 times,
                                  // 0.1 apart. After the last one the mark stays in the entry for
                                  // the next show.
                                  if (tries > 1) TryKeptSkip(puzzle, tries - 1);
                                  return;
                                }
                                // The mark goes before the skip starts, so it plays once. If the
                                // game closes during this play too, KeepSkipUnderWay sets it
                                // again.
                                entry->erase(kSkipKept);
                                Skip();
                              }),
                       kWatchStep);
}

void HudHandlers::ButtonSkip_Click(bool ready) {
  // A custom mode without the skip answers as the hint does without hints: a notice, and nothing is won.
  if (GameMode(game_) == 3 && !CustomSwitch(game_, "skip")) {
    game_.interface.DialogShow(kSkipSwitchedOff, Point{512, 384}, Json::object());
    return;
  }
  if (!ready) {
    game_.interface.DialogShow(kSkipNotReady, Point{512, 384}, Json::object());
    return;
  }
  if (!game_.engine.settings.free_to_play) {
    Skip();
    return;
  }
  Game& g = game_;
  // Holds the game rather than this handler and finds the handler again when it runs, since the
  // dialog may call it after this click has returned.
  auto charged_skip = [&g] {
    if (!g.port_common.CheckEnergy("skip", false)) return;
    if (ScreenRules* r = ScreenRulesOf(g)) r->hud.Skip();
  };
  // A `skip` flag saved under the dialog's name means the question is no longer asked, but the
  // energy is still checked.
  const Json* marks = state::Find(game_.kelm_global(), kCheckDialog);
  if (marks && state::Flag(*marks, "skip")) {
    charged_skip();
    return;
  }
  // Without the port layer's dialog there is nobody to ask: the press goes straight to the gate.
  if (!game_.port_common.SetDialogData) {
    charged_skip();
    return;
  }
  // The dialog's data and its confirm action are handed over before the request to show it.
  game_.port_common.SetDialogData(kCheckDialog, Json{{"name", "skip"}, {"default", true}}, charged_skip);
  game_.engine.bridge().PortRequest("dialog", "show", kCheckDialog);
}

}  // namespace curio::game
