/*
 * Carries a mini-game room from entry to win, with its progress held by the win event. Load fixes
 * the progress type, PreOpen prepares a new board, and Open enters mini-game mode unless the game
 * is already won. A win runs PlayWinAnim and then FinishWin, whose event call reaches the
 * subscriber set up by InitFrame; that one stills the board and shows the won look. Rewards
 * registered through InitRewards stay tappable afterwards, and taking the last of them leads to
 * the exit room.
 */
#include "game/rooms/mg_frame.hpp"

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kReplayRoom = "rm_replayroom";
constexpr const char* kReplayHook = "rm_replayroom.LoadHandlerMg";
}  // namespace

MiniGameFrame::MiniGameFrame(Game& game, std::string name, std::string level, std::string exit_room,
                             std::string win_room)
    : RoomModule(game, std::move(name)),
      level_(std::move(level)),
      exit_(std::move(exit_room)),
      win_room_(std::move(win_room)) {
  short_ = ShortName(Name());
  Declare({RoomOp::Init, RoomOp::Load, RoomOp::PreOpen, RoomOp::Open, RoomOp::PreClose, RoomOp::Close, RoomOp::Reset,
           RoomOp::Skip});
}

// Remembered once per load, so Entry and Replay keep to one progress type even if the current one
// changes during play.
void MiniGameFrame::Load() { type_ = CurrentProgress(game); }

void MiniGameFrame::Open() {
  // FirstVisit has a side effect, so it must stay on the left of the test: with the caption
  // checked first, a game without one would never record its first visit.
  if (FirstVisit() && !first_caption.empty()) game.cmn.ShowBbt(first_caption, 0, false);
  if (!Won()) EnterMode();
  OpenSounds(music, keep_music);
}

void MiniGameFrame::PreClose() {
  LeaveMode();
  StopMusic(music);
}

void MiniGameFrame::PreOpen() {
  // This has to come before Open, where the HUD's first showing marks the event started and
  // Begun() turns true.
  if (!Begun()) OnFirstStart();
  ReplayOrVisit();
}

void MiniGameFrame::Close() {
  if (resume_rotation) ResumeRotation();
}

void MiniGameFrame::Skip() { PlayWinAnim(); }

void MiniGameFrame::PlayWinAnim() {
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      win_anim,
      [this] {
        // The win runs before the lock is released, so no tap reaches the board between the end of
        // the animation and the request for the next room.
        FinishWin();
        game.int_.Lock(false);
      },
      win_sound);
}

void MiniGameFrame::InitRewards(std::vector<Reward> rewards) {
  rewards_ = std::move(rewards);
  auto& scene = engine().scene;
  Cmn& c = game.cmn;
  for (const Reward& r : rewards_) {
    // For example, the event "get_key" with an empty `item` gives "inv_key".
    const std::string item = r.item.empty() ? "inv_" + ShortName(r.event) : r.item;
    game.rules.hint[r.event] = Json{{"type", "get"}, {"get_obj", r.sprite}, {"room", Name()}};
    c.AddSubscriber(
        r.event,
        [this, item, r] {
          game.int_.InventoryItemAdd(item, r.sprite, r.picture, nullptr);
          if (r.after_add) r.after_add();
        },
        "");
    c.AddSubscriber(
        r.event,
        [this, gone = r.also_delete] {
          for (const std::string& o : gone) DeleteIfAny(engine(), o);
        },
        Name());
    // Each reward gets its own operation, because the sprite's handler is bound by name: in room
    // "mg_safe" the event "get_key" publishes "Take_get_key", and the sprite calls
    // "mg_safe.Take_get_key".
    const std::string op = "Take_" + r.event;
    Publish(op, [this, ev = r.event](const engine::Args&) {
      TakeReward(ev);
      return Json();
    });
    scene.BindIfThere(r.sprite, engine::Trigger::Down, engine::Handler::Named(Name() + "." + op));
  }
}

void MiniGameFrame::RegisterUse(const Use& use, std::function<void()> placed, std::function<void()> beside_idle) {
  const std::string ev = use.event;
  game.rules.hint[ev] = Json{{"type", "use"}, {"use_obj", use.item}, {"use_place", use.place}, {"room", Name()}};
  Cmn& c = game.cmn;
  auto inventory = [this, item = std::string(use.item)] { game.int_.InventoryItemRemove(item); };
  auto begin = [this, &use] {
    DeleteIfAny(engine(), use.place);
    DeleteIfAny(engine(), use.idle);
  };
  // For "use_key", the plain event runs all three handlers, while "use_key_inv", "use_key_beg" and
  // "use_key_end" run one each, so a placement can also be played out in steps.
  for (const std::string& name : {ev, ev + "_inv"}) c.AddSubscriber(name, inventory, "");
  for (const std::string& name : {ev, ev + "_beg"}) c.AddSubscriber(name, begin, Name());
  for (const std::string& name : {ev, ev + "_end"}) c.AddSubscriber(name, placed, Name());
  widget_util::OnPointer(engine().scene, use.place, engine::Trigger::Down,
                         [this, &use, beside = std::move(beside_idle)] {
                           // Input stays locked until the idle animation ends, so quick taps
                           // cannot start it again over itself.
                           game.int_.Lock(true);
                           game.cmn.AnimPlay(
                               use.idle, [this] { game.int_.Lock(false); }, use.idle_sound);
                           if (beside) beside();
                           game.cmn.ShowBbt("bbt_" + short_ + "_" + use.event, 0, false);
                         });
}

void MiniGameFrame::TakeReward(const std::string& event) {
  // Taken once: the sprite flies away with the first tap.
  if (game.cmn.IsEventDone(event)) return;
  game.cmn.SetEventDone(event);
  game.cmn.CallEventHandler(event, "");
  game.cmn.GetObjectSfx();
  // The event just taken is already marked done and counts here. With rewards A and B, taking A
  // returns at B; taking B finds both done and goes on to the exit.
  for (const Reward& r : rewards_)
    if (!game.cmn.IsEventDone(r.event)) return;
  game.common.GotoRoom(exit_, 1, false);
}

Json* MiniGameFrame::Entry() {
  // Before Load has run `type_` is empty, and the current progress type is used instead.
  const std::string type = type_.empty() ? CurrentProgress(game) : type_;
  Json* track = state::Track(game.kelm_global(), type);
  if (!track) {
    engine().log.Write("Mini-game " + Name() + ": no track \"" + type + "\"");
    return nullptr;
  }
  return &state::Obj(*track, WinEvent());
}

bool MiniGameFrame::Begun() { return game.cmn.IsEventStart(WinEvent()); }
bool MiniGameFrame::Won() { return game.cmn.IsEventDone(WinEvent()); }

void MiniGameFrame::InitFrame(std::function<void()> restore, std::function<void()> won,
                              const std::string& hint_target) {
  SetExitRoom(game, Name(), exit_);
  Cmn& c = game.cmn;
  c.AddSubscriber(
      "update_game_mode_" + short_, [this] { TurnChildGfx(game, {Name()}, gfx_cache_, gfx_gathered_); }, Name());
  c.AddSubscriber(
      "opn_" + short_, [] {}, Name());
  c.AddSubscriber(
      WinEvent(),
      [this, restore = std::move(restore), won = std::move(won)] {
        // Won is tested first, since a won game may also count as begun and must not be restored
        // as a running one. StillBoard precedes `won` so that the won look can turn input back on.
        if (Won()) {
          StillBoard();
          if (won) won();
        } else if (Begun() && restore) {
          restore();
        }
      },
      Name());
  game.rules.hint[WinEvent()] = Json{{"type", "click"}, {"clk_obj", hint_target}, {"room", Name()}};
}

void MiniGameFrame::StillBoard() {
  auto& scene = engine().scene;
  if (!scene.Exists(Name())) return;
  auto kept = [this, &scene](const std::string& name) {
    for (const char* gate : {"grm_", "gzz_", "gho_", "gmg_"})
      if (StartsWith(name, gate)) return true;
    for (const Reward& r : rewards_)
      if (r.sprite == name) return true;
    // A note on the game is there to be read, not played: it and its close-up keep their taps.
    if (StartsWith(name, "spr_") && scene.Exists("obj_" + name.substr(4) + "_big")) return true;
    return StartsWith(name, "obj_") && name.ends_with("_big");
  };
  std::vector<std::string> todo = scene.Children(Name());
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    engine::Object* o = scene.Find(name);
    // A kept object is skipped together with its whole subtree, as its children are never added to
    // the list.
    if (!o || kept(name)) continue;
    for (const std::string& kid : scene.Children(name)) todo.push_back(kid);
    // Only what answers the pointer itself: a container left on keeps its rewards reachable.
    bool answers = false;
    // An End handler does not count as answering the pointer, so an object with nothing else keeps
    // its input flag.
    for (const auto& [trigger, handler] : o->triggers)
      if (trigger != engine::Trigger::End && handler) answers = true;
    if (answers) o->input = false;
  }
}

void MiniGameFrame::ReplayOrVisit() {
  if (Replay()) {
    engine().modules.CallNamed(kReplayHook, {Json(Name())});
  } else {
    VisitExitRoom(game, exit_);
  }
}

bool MiniGameFrame::FirstVisit() { return FirstOpening(game, short_); }

void MiniGameFrame::EnterMode() {
  game.cmn.MiniGameShow(short_, 0);
  // A replay shows the HUD but does not start the stopwatch.
  if (!Replay()) game.rules.PassingMgStart(short_);
}

void MiniGameFrame::LeaveMode() {
  game.cmn.MiniGameHide(short_);
  game.rules.PassingMgStop(short_);
}

void MiniGameFrame::OpenSounds(const std::string& music, bool keep_music) {
  // All stopping comes before any playing; in the other order StopAllMus would cut off the music
  // just started.
  game.cmn.StopAllMus();
  game.rules.StopMusEnv(false);
  game.cmn.StopAllEnv(Ambience(), keep_music);
  game.cmn.PlayAudio("env", Ambience(), 1, 0, std::nullopt);
  if (!music.empty()) game.cmn.PlayAudio("mus", music, 1, 1, std::nullopt);
}

void MiniGameFrame::StopMusic(const std::string& music) { game.cmn.StopAudio("mus", music, 0.5); }

void MiniGameFrame::ResumeRotation() { game.rules.PlayMusEnv(); }

void MiniGameFrame::FinishWin() {
  // The HUD is hidden while the event is still not done, as in InZonePuzzle::Win, and the handlers
  // run only after the done mark because they test Won().
  game.cmn.MiniGameHide(short_);
  game.cmn.SetEventDone(WinEvent());
  game.cmn.CallEventHandler(WinEvent(), "");
  game.rules.PassingMgWin(short_);
  // A replay returns to the replay room even when `win_room_` is set. With neither, no room change
  // follows and the won scene stays open for its rewards.
  if (Replay())
    game.common.GotoRoom(kReplayRoom, 1, false);
  else if (!win_room_.empty())
    game.common.GotoRoom(win_room_, 1, false);
}

}  // namespace curio::game
