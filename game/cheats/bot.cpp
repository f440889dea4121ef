// Settings, start and stop, the forced-quit test, the input and the handler registries of the autoplay bot.
#include "game/cheats/bot.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/cheats/ld.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/reach.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
// The `start` setting is added to this base to make a function key code, so a `start` of 3 gives
// 114, which is F3.
constexpr int kFKeyBase = 111;  // F1 is 112
constexpr double kAutoStartDelay = 0.5;
constexpr const char* kExpeditionTrack = "exp";
constexpr const char* kReplayTrack = "rpl";
}  // namespace

// The factories hold `game` by reference, so it must outlive any later load from either path.
void RegisterBot(Game& game) {
  auto& m = game.engine.modules;
  m.Register(bot::kPath, [&game] { return std::make_unique<BotController>(game); });
  m.Register(bot::kImplPath, [&game] { return std::make_unique<BotControllerImpl>(game); });
}

// The order matters: `Init` fills the `game.cheats` slots, and `BotInit` is then called through
// the slot just filled, so it reaches the newly loaded bot.
void bot::Load(Game& game) {
  auto& e = game.engine;
  if (!e.settings.cheat || !e.modules.Registered(kPath)) return;
  if (auto* m = dynamic_cast<GameModule*>(e.modules.Load(kPath))) m->Init();
  game.cheats.BotInit();
}

// ---- settings ----

std::string BotSettings::Text(const engine::Settings& settings, const std::string& key) {
  // A boolean is spelled out as "true" or "false" because the flags are compared with that text. A
  // missing value becomes the empty text, which the readers below take as "keep the default".
  const Json v = settings.Config(key);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return state::ValueText(v);
}

BotSettings BotSettings::Read(const engine::Settings& settings) {
  BotSettings s;
  // The default stays when no number can be read at the front of the text: "abc" changes nothing,
  // while "5x" gives 5. No range is checked here.
  auto num = [&](const char* key, double& out) {
    const std::string t = Text(settings, std::string("bot.") + key);
    if (t.empty()) return;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str()) out = v;
  };
  // Any other text turns the flag off, even one that is on by default: "1" for `allow_skip` gives
  // false.
  auto flag = [&](const char* key, bool& out) {
    const std::string t = Text(settings, std::string("bot.") + key);
    if (!t.empty()) out = t == "true";
  };
  flag("no_hint_skip", s.no_hint_skip);
  num("step_wait", s.step_wait);
  num("clicks_before_fake", s.clicks_before_fake);
  num("clicks_before_stop", s.clicks_before_stop);
  num("game_lock_check_max", s.game_lock_check_max);
  num("game_prg_repeats_count", s.game_prg_repeats_count);
  num("use_place_clicks", s.use_place_clicks);
  flag("allow_skip", s.allow_skip);
  num("screenshot_steps_wait", s.screenshot_steps_wait);
  flag("hint_on_step", s.hint_on_step);
  num("hint_screenshot_time", s.hint_screenshot_time);
  num("all_objs_touch", s.all_objs_touch);
  num("speed", s.speed);
  num("start", s.start);
  flag("stop_on_mg", s.stop_on_mg);
  num("force_quit", s.force_quit);
  num("map_open", s.map_open);
  flag("auto_bonus", s.auto_bonus);
  flag("tutorial_skip", s.tutorial_skip);
  flag("ho_skip", s.ho_skip);
  flag("get_collect", s.get_collect);
  flag("get_screensaver", s.get_screensaver);
  flag("use_alternate_progress", s.use_alternate_progress);
  flag("check_scans", s.check_scans);
  return s;
}

// ---- life ----

BotController::BotController(Game& game) : GameModule(game, kName) {}

BotController::~BotController() { *alive_ = false; }

// Between this call and the destructor the object still exists, so a weak pointer to `alive_` can
// still be locked. The false value is what stops timers and slots in that time.
void BotController::Destroy() { *alive_ = false; }

const Json* BotController::HintRoot() const { return &game.rules.hint.Read(); }

void BotController::Init() {
  if (!engine().settings.cheat) return;
  // The slots outlive nothing: a bot that is gone answers nothing through them.
  std::weak_ptr<bool> alive = alive_;
  // Both tests are needed: the lock fails once the bot is destroyed, and the flag is false once it
  // is only unloaded. Each slot asks this before it touches `this`.
  auto live = [alive] {
    auto a = alive.lock();
    return a && *a;
  };
  game.cheats.BotInit = [this, live] {
    if (live()) BotInit();
  };
  game.cheats.BotTryStartStop = [this, live] {
    if (live()) BotTryStartStop();
  };
  game.cheats.BotStarted = [this, live] { return live() && start_now_; };
  game.cheats.BotStop = [this, live] {
    if (live()) BotStop("stopped from outside");
  };
  game.cheats.BonusEnabled = [this, live](bool on) {
    if (live()) BonusEnabled(on);
  };
}

// Run through the slot after `Init`. It resets the step flags and reads the settings before the
// automatic start, which depends on them, is put on its timer.
void BotController::BotInit() {
  auto& e = engine();
  Json& g = game.kelm_global();
  // A record already there is kept, because it may carry the forced-quit count and the chapter to
  // return to from before the level switch.
  if (g.is_object() && !g.contains("bot")) g["bot"] = Json::object();
  s_ = BotSettings::Read(e.settings);
  start_now_ = false;
  step_now_ = false;
  step_now_ended_ = true;
  // The bonus chapter may follow the main story only in a build that has it.
  bonus_enabled_ = e.modules.Registered(LevelModulePath(game.chapters.FirstOf("ext")));
  // The handlers' module looks this bot up by name in its own `Init` and adds to its registry, so
  // it is loaded from here, when the bot is already in place.
  if (e.modules.Registered(bot::kImplPath))
    if (auto* impl = dynamic_cast<GameModule*>(e.modules.Load(bot::kImplPath))) impl->Init();
  BotTryForceStart();
}

// With no current room, a forced quit's saved chapter is entered again, or else the start key is
// sent. In a room the bot starts directly, if a forced-quit record or the `start` setting asks for
// it.
void BotController::BotTryForceStart() {
  Later(kAutoStartDelay, [this] {
    const std::string room = game.common.GetCurrentRoom();
    const Json& g = game.kelm_global();
    const Json* record = state::Find(g, "bot");
    const Json* fq = record ? state::Find(*record, "force_quit") : nullptr;
    if (room.empty()) {
      if (s_.force_quit > 0 && fq && fq->contains("level")) {
        const std::string level = state::Text(*fq, "level");
        game.SwitchLevel(level, std::nullopt);
        // The chapter's own initialisation starts the bot there; a start asked for here would die with the level.
        return;
      }
      if (s_.start > 0) BotSendKey(kFKeyBase + static_cast<int>(s_.start));
      return;
    }
    if ((s_.force_quit > 0 && fq) || s_.start > 0) BotStart();
  });
}

// The generation is copied now and compared when the timer fires; `BotStart` and `BotStop` both
// raise it. If the player starts the bot by hand within the first half second, the pending
// automatic start therefore does nothing. Life is tested first because `generation_` is read
// through `this`.
void BotController::Later(double seconds, std::function<void()> fn) {
  std::weak_ptr<bool> alive = alive_;
  const std::uint64_t gen = generation_;
  ld::StartTimer(game, seconds, [this, alive, gen, fn = std::move(fn)] {
    auto a = alive.lock();
    if (!a || !*a || gen != generation_) return;
    fn();
  });
}

void BotController::BotStart() {
  if (start_now_ || step_now_) return;
  // The expedition's and the replay's rooms are the chapters' finished ones, walked by the player's own choice:
  // no story is left for the bot to play there.
  if (const std::string type = GetCurrentProgress(); type == kExpeditionTrack || type == kReplayTrack) {
    const std::string why =
        std::string("nothing to play in the ") + (type == kExpeditionTrack ? "expedition" : "replay");
    engine().log.Write("[bot] " + why);
    // A refused start still goes through the full stop, so the saved record is cleared and, with
    // `start` above 0, the level is told to quit.
    BotStop(why);
    return;
  }
  // Raised before the first step, so that timers left from before this start are dropped while
  // those the step sets carry the new number.
  ++generation_;
  game.interface.InventoryAutoHideSet(false, false);
  BotMakeGateConnections();
  click_chain_.clear();
  click_counters_.clear();
  inv_showed_.clear();
  inv_arrow_taps_ = 0;
  activator_.clear();
  chain_log_.clear();
  no_hint_skips_.clear();
  locked_count_ = 0;
  use_place_clicks_now_ = 0;
  obj_in_transporter_steps_ = 0;
  screenshot_steps_ = 0;
  touched_.clear();
  map_open_counts_.clear();
  hint_last_place_.clear();
  hint_last_event_.clear();
  hint_pressed_ = false;
  start_now_ = true;
  game.ld_trace_to_common = true;
  auto& e = engine();
  e.settings.test_mode = true;
  e.clock.SetSpeed(s_.speed);
  Note(fmt::format("start in {} (speed {})", game.common.GetCurrentRoom(), e.clock.Speed()));
  BotDisableObjDoNotDrop(true);
  BotStep();
}

void BotController::BotStop(const std::string& reason) {
  ++generation_;
  Json& g = game.kelm_global();
  // This drops the forced-quit record too, so the next level load does not start the bot on its
  // account, and a later run counts from zero.
  if (g.is_object()) g["bot"] = Json::object();
  start_now_ = false;
  step_now_ = false;
  BotMakeScreenshot();
  BotDisableObjDoNotDrop(false);
  auto& e = engine();
  e.settings.test_mode = false;
  e.clock.SetSpeed(1);
  Note("stop: " + reason);
  // A run set up to start by itself also ends by itself: whatever the reason for the stop, the
  // quit command is sent.
  if (s_.start > 0) {
    e.trace.Note("application", "quit");
    e.bus.Send("Command_Level_Quit");
  }
}

void BotController::BotTryStartStop() {
  // A step begun but not ended makes the key restart the bot instead of stopping it. Both flags
  // must be cleared, since `BotStart` returns at once while either is set.
  if (start_now_ && step_now_ && !step_now_ended_) {
    start_now_ = false;
    step_now_ = false;
  }
  if (start_now_)
    BotStop("stopped by the hot key");
  else
    BotStart();
}

// Returns true when the level is being left, so the caller must not go on with the step. The count
// lives in the saved state and survives the switch. With `force_quit` 2, an event quits at its
// first call (count 1) and its second (count 2); the third finds 2 and returns false. A different
// event starts again from 0.
bool BotController::BotTryForceQuit(const std::string& event) {
  if (s_.force_quit <= 0) return false;
  Json& g = game.kelm_global();
  if (!g.is_object()) return false;
  Json& fq = state::Obj(state::Obj(g, "bot"), "force_quit");
  int count = state::Int(fq, "count");
  if (state::Text(fq, "prg") != event) count = 0;
  if (state::Text(fq, "prg") == event && count >= s_.force_quit) return false;
  const Json* c = state::TrackCommon(g, GetCurrentProgress());
  // `level` is what `BotTryForceStart` reads in the menu to come back to this chapter.
  fq = Json{{"prg", event}, {"count", count + 1}, {"level", c ? state::Text(*c, "chapter") : std::string()}};
  Note("forced quit after " + event);
  engine().PauseLevel(true);
  game.SwitchLevel("menu", std::string("game"));
  return true;
}

void BotController::BotDisableObjDoNotDrop(bool off) {
  // While the bot moves the pointer itself, no game code may break its drag off.
  if (off) {
    if (!kept_do_not_drop_) kept_do_not_drop_ = game.interface.ObjDoNotDrop.fn();
    game.interface.ObjDoNotDrop = [] {};
  } else if (kept_do_not_drop_) {
    game.interface.ObjDoNotDrop = *kept_do_not_drop_;
    kept_do_not_drop_.reset();
  }
}

void BotController::BotRestartCurrentLevel() {
  // The chapter is copied out before the stop, which rewrites part of the same saved state. With
  // no chapter recorded, the bot only stops.
  const Json* c = state::TrackCommon(game.kelm_global(), GetCurrentProgress());
  const std::string level = c ? state::Text(*c, "chapter") : std::string();
  BotStop("restart of " + level);
  if (!level.empty()) game.SwitchLevel(level, std::nullopt);
}

// ---- input ----

void BotController::BotMouseDown(Point p) {
  // No finger presses off the screen.
  if (std::string why = WhyOffScreen(engine(), p); !why.empty()) {
    NotReached(fmt::format("the press at ({:g},{:g})", p.x, p.y), why);
    return;
  }
  engine().input.Press(p.x, p.y);
}
void BotController::BotMouseUp(Point p) { engine().input.Release(p.x, p.y); }
void BotController::BotMouseClick(Point p) {
  if (std::string why = WhyOffScreen(engine(), p); !why.empty()) {
    NotReached(fmt::format("the press at ({:g},{:g})", p.x, p.y), why);
    return;
  }
  auto& in = engine().input;
  in.Press(p.x, p.y);
  in.Release(p.x, p.y);
}
void BotController::BotMouseMove(Point p) { engine().input.Move(p.x, p.y); }
void BotController::BotMouseLeave(Point p) {
  // The pointer leaves the scene: nothing lies under it any more.
  (void)p;
  engine().input.Move(-100000, -100000);
}
void BotController::BotSendKey(int code) { engine().input.Key(code); }

void BotController::BotMouseDragDrop(Point take, Point drop) {
  auto& e = engine();
  // Both ends are tested before any input is sent, so a drag is never begun that could not end on
  // the screen.
  for (const Point p : {take, drop})
    if (std::string why = WhyOffScreen(e, p); !why.empty()) {
      NotReached(fmt::format("the drag from ({:g},{:g}) to ({:g},{:g})", take.x, take.y, drop.x, drop.y), why);
      return;
    }
  engine::Object* o = e.scene.PickAt(take.x, take.y);
  // With nothing draggable at the take point, a plain press and move are sent without a release,
  // so the pointer is still down on return.
  if (!o || !o->drag) {
    BotMouseDown(take);
    BotMouseMove(drop);
    return;
  }
  e.input.DragDrop(o->name, drop.x, drop.y);
}

// ---- registries ----

bool BotController::Run(const std::map<std::string, Handler>& registry, const std::string& event) {
  auto it = registry.find(event);
  return it != registry.end() && it->second && it->second();
}

// A text set under "bot.clicker." and the event's name wins over a registered handler. Every such
// call returns true, but the note is written only the first time, when `emplace` adds the event.
bool BotController::ExecuteActionHandler(const std::string& event) {
  const std::string text = BotSettings::Text(engine().settings, "bot.clicker." + event);
  if (!text.empty()) {
    if (clicker_.emplace(event, text).second) Note("left to the clicker: " + event + " (" + text + ")");
    return true;
  }
  return Run(action_handlers_, event);
}

// ---- the game's own handlers ----

void BotControllerImpl::Init() {
  auto& e = engine();
  auto* bot = e.modules.Get<BotController>(BotController::kName);
  if (!bot) return;
  struct Row {
    const char* event;
    const char* module;
    const char* op;
  };
  // Each takes its event over by winning the puzzle at once; kept only where its operation exists.
  static constexpr Row kRows[] = {{"win_computer2ho", "rm_office2", "Computer2HoWinAnim"},
                                  {"clk_pocketwatch3", "level3_inv", "Pocketwatch3WinAnim"}};
  for (const Row& r : kRows) {
    engine::Module* m = e.modules.Find(r.module);
    // An event passed over here gets no action handler, so `ExecuteActionHandler` returns false
    // for it unless a clicker text is set.
    if (!m || !m->Has(r.op)) {
      e.log.Write(fmt::format("[bot] no handler for {}: {}.{} does not exist", r.event, r.module, r.op));
      continue;
    }
    engine::Engine* eng = &e;
    // The handler keeps its own copy of the name, such as "level3_inv.Pocketwatch3WinAnim", and
    // the call is made by that name when the event comes, not through the module pointer found
    // now.
    const std::string target = std::string(r.module) + "." + r.op;
    bot->AddActionHandler(r.event, [eng, target] {
      eng->modules.CallNamed(target);
      return true;
    });
  }
}

}  // namespace curio::game
