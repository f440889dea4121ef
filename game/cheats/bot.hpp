#pragma once
// The autoplay bot of cheat builds (module `botcontroller`): plays a chapter from its progress rows and hint
// descriptors, one decision step after another, with the pointer and key input a finger gives. Each level start
// loads it anew; only `bot` of the saved state and `ld` outlive a level switch.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

namespace bot {
inline constexpr const char* kPath = "assets/shared/cheater/mod_botcontroller";
inline constexpr const char* kImplPath = "assets/shared/cheater/mod_botcontroller_impl";
// The bot's lines in the trace: one per step, one per skip, one at the start and at the stop.
inline constexpr const char* kTraceKind = "bot";
// A free-to-play build asks before it charges a hint or a skip; the bot always agrees.
inline constexpr const char* kChargeOk = "but_dialog_system_with_check_button_ok";
// Loads the bot anew and initialises it; the cheat panel's Init calls it at every level start of a cheat build.
void Load(Game& game);
// "win_" + letters + at most one digit + "ho": the win of a mini hidden-object zone.
bool IsMiniHoWin(const std::string& event);
// A place of a hidden-object task: the name begins "<kind>_" (kind "spr", else "obj"), letters, digits, "_use_".
bool IsUsePlace(const std::string& name, const char* kind);
}  // namespace bot

// Registers the bot's modules under their asset paths.
void RegisterBot(Game& game);

// The settings "bot.<key>", read once per initialisation; an empty or missing value gives the default, a flag is
// true only for the text "true".
struct BotSettings {
  bool no_hint_skip = true;
  double step_wait = 1.5;
  double clicks_before_fake = 4;
  double clicks_before_stop = 6;
  double game_lock_check_max = 30;
  double game_prg_repeats_count = 100;
  double use_place_clicks = 1;
  bool allow_skip = true;
  double screenshot_steps_wait = 0;
  bool hint_on_step = false;
  double hint_screenshot_time = -1;
  double all_objs_touch = 1;
  double speed = 5;
  double start = 0;
  bool stop_on_mg = false;
  double force_quit = 0;
  double map_open = 0;
  bool auto_bonus = false;
  bool tutorial_skip = true;
  bool ho_skip = false;
  bool get_collect = false;
  bool get_screensaver = false;
  bool use_alternate_progress = false;
  // Each answer the bot keeps between steps is checked against a fresh look at the game (the tests' runs).
  bool check_scans = false;

  static BotSettings Read(const engine::Settings& settings);
  // The text of a configuration value; empty when not set.
  static std::string Text(const engine::Settings& settings, const std::string& key);
};

class BotController : public GameModule {
 public:
  static constexpr const char* kName = "botcontroller";
  using Handler = std::function<bool()>;
  using Point = engine::Point;

  explicit BotController(Game& game);
  ~BotController() override;

  // Fills the bot's slots of `cheats` (cheat builds only).
  void Init() override;
  // Settings, the game's own handlers, the automatic start.
  void BotInit();
  void Destroy() override;

  // ---- start and stop ----
  void BotTryStartStop();
  void BotStart();
  // A stop names its reason in the trace; the end of the chapter is the only one that is not a failure.
  void BotStop(const std::string& reason = "stopped");
  void BotRestartCurrentLevel();
  void BonusEnabled(bool on) { bonus_enabled_ = on; }
  bool Started() const { return start_now_; }
  const BotSettings& settings() const { return s_; }

  // ---- input (the same path a finger takes) ----
  void BotMouseDown(Point p);
  void BotMouseUp(Point p);
  void BotMouseClick(Point p);
  void BotMouseMove(Point p);
  void BotMouseLeave(Point p);
  void BotMouseDragDrop(Point take, Point drop);
  void BotSendKey(int code);

  // ---- handler registries ----
  void AddStackHandler(const std::string& event, Handler h) { stack_handlers_[event] = std::move(h); }
  void AddForceHandler(const std::string& event, Handler h) { force_handlers_[event] = std::move(h); }
  void AddActionHandler(const std::string& event, Handler h) { action_handlers_[event] = std::move(h); }
  void AddLockHandler(const std::string& event, Handler h) { lock_handlers_[event] = std::move(h); }
  bool ExecuteStackHandler(const std::string& event) const { return Run(stack_handlers_, event); }
  bool ExecuteForceHandler(const std::string& event) const { return Run(force_handlers_, event); }
  bool ExecuteLockHandler(const std::string& event) const { return Run(lock_handlers_, event); }
  bool ExecuteActionHandler(const std::string& event);

  // ---- the decision step and its helpers (public for the tests) ----
  void BotStep();
  void BotStepWait(double units = 1);
  std::optional<std::string> BotGetNextProgressName();
  bool BotIsGameLocked();
  bool BotIsStepChainLocked(const std::optional<std::string>& event);
  void BotStepSkip(const std::string& event, const std::string& reason);
  bool BotStopOnMg(const std::string& event);
  void BotLock(bool on) { lock_now_ = on; }

  std::string BotGetCurrentPlace() const;
  bool BotIsInPrgPlace(const std::string& event) const;
  bool BotIsObjInPrg(const std::string& object) const;
  bool BotIsAnyObjDraging() const;
  bool BotIsObjDragNow(const std::string& object) const;
  bool BotIsParentRoom(const std::string& node, const std::string& candidate) const;
  bool BotIsRoomChild(const std::string& a, const std::string& b);
  std::optional<std::string> BotGetConnectedZRM(const std::string& goal, const std::string& start);
  bool BotTryMapClose();
  bool BotTryMapOpen(const std::string& event);
  bool BotTryHoDialogClick();
  bool BotTryUsePlaceClick(const std::string& place);
  bool BotTryTouch();

  bool BotTryObjClick(const std::string& name, bool fake = false);
  // What a finger that follows a hint's ring presses: the target when a press reaches it, else what takes the
  // press where the ring stands (the sprite under a hint mark, a sprite's own input area, a note lying over the
  // object that its first reading moves aside, a piece lying on the note that is ringed).
  // With `reached`, whether the press found to reach the answer (true only when it is `target` and its reach was
  // checked here).
  std::string HintPressTarget(const std::string& target, bool* reached = nullptr) const;
  // Where the hint rings while a note close-up is open: its "_hint" mark, else the close-up itself; empty when no
  // note is open (or the one whose close-up the hint passes over).
  std::string OpenNoteRing() const;
  void BotTryObjClick_FindClickablePoint(const std::string& name);
  // Where a press hits the object's input area: the centre of that area on screen (the object's own position
  // when the area holds it and the object is not turned).
  Point ClickPoint(const std::string& name) const;
  // Drags the object onto the place as a finger does; false (a skip, and no continuation) when a finger could not
  // take hold of the object or reach the drop point.
  bool TryObjDragDrop(const std::string& object, const std::string& place, std::function<void()> then);
  // What a finger takes hold of to follow a puzzle's "use" hint: the hint's object when it can be dragged, what
  // can be dragged under its mark, else the one thing shown ready to drag in the open zone; empty when none.
  std::string DragHandle(const std::string& use_obj) const;
  bool BotTryObjUse(const std::string& item, const std::string& place, std::function<void()> then);
  bool BotInvObjShow(const std::string& item);
  // Skipped: a press reached the skip button; Charging: the button is up and charging, so the step only waits;
  // None: there is no skip button a finger reaches.
  enum class MgSkip { Skipped, Charging, None };
  MgSkip BotTrySkipMg();
  int BotClickLogger(const std::string& name);
  int BotClickCounter(const std::string& name, std::optional<bool> mode);

  std::string BotMakeGate(const std::string& from, const std::string& to) const;
  void BotMakeGateConnections();
  void BotMakeZzGateConnections(const std::string& zone);
  bool BotTryGoTo(const std::string& target);

  bool BotTryHint(const std::string& event);
  // Why a ring the hint made on `target` at the step of `event` points at nothing a player can do now (gone,
  // hidden, no part of the step the hint shows, that step not the next one, deaf to a tap); empty when it
  // stands.
  std::string RingFault(const std::string& target, const std::string& event) const;
  bool BotTryMakeScreenshot();
  void BotMakeScreenshot() {}
  bool BotTryClickHoObj();
  bool BotTryGetCollects(const std::string& event);
  std::vector<std::string> BotToucherGetObjs(const std::string& root = {}) const;

  const std::vector<ProgressRow>& GetProgressNames();
  std::string GetCurrentProgress() const;
  Json* GetGlobalProgress() const;
  const std::vector<ProgressRow>& BotGetAlternateProgressNames();

  // ---- what a run left (the tests and the program read it) ----
  struct GateNode {
    std::vector<std::string> childs;
    std::string parent;  // empty: none
  };
  const std::map<std::string, GateNode>& gate_graph() const { return gates_; }
  // The hint descriptors (`hint` of `common_impl`); null while the rules are not loaded.
  const Json* HintRoot() const;
  int skips() const { return skips_; }

 private:
  static bool Run(const std::map<std::string, Handler>& registry, const std::string& event);
  // Reads a field of a descriptor (null: none); empty when absent.
  static std::string Field(const Json* descriptor, const char* key);
  // What takes a press under `root` (the current place when empty), gates and the zone's close button left out,
  // depth first: the touch list before the objects of progress steps are left out of it.
  std::vector<std::string> LooseObjects(const std::string& root) const;
  // Leaves out of `names` the objects a progress step takes or uses (its `get_obj` and `use_place`).
  void DropProgressObjects(std::vector<std::string>& names) const;
  // Those objects of every progress step of the hint descriptors, gathered again when the table's stamp moves.
  const std::unordered_set<std::string>& ProgressObjects() const;
  mutable std::unordered_set<std::string> progress_objects_;
  mutable std::uint64_t progress_objects_stamp_ = 0;            // no table has stamp 0
  mutable std::vector<std::string> progress_objects_list_;      // each step's two objects, in the table's order
  mutable std::vector<std::string_view> progress_objects_now_;  // the same as the table now has them (in a call)
  // What a kept answer and a fresh look at the game told apart (`check_scans`): an "Error:: " line and a note.
  void ScanFault(const std::string& what) const;
  // With `check_scans`: the row the next-event scan stopped at (`found`, the count of rows when none) against a
  // look-up of each row in turn.
  void CheckNextRow(const std::vector<ProgressRow>& rows, const Json* track, size_t found) const;
  const Json* Descriptor(const std::string& event) const;
  void WorkOn(const std::string& event);
  // Whether a finger reaches the pick-up `name` now; when not, the pick-up search runs again at the next step.
  bool PressReached(const std::string& name);
  bool BotLookIntoZones();
  // The step by the event's descriptor, read once at its start.
  void ActByDescriptor(const std::string& event, const Json& descriptor);
  void ForcedQuitElseWait(const std::string& event, double units = 1);
  bool BotTryForceQuit(const std::string& event);
  void BotTryForceStart();
  void BotDisableObjDoNotDrop(bool off);
  void BotInvDeployClose();
  void BotZzClose();
  // Whether `a` opens `b` by the rows (a row "opn_<b>" owned by `a`: true; "opn_<a>" owned by `b`: false); empty
  // when no row says, as for two rooms whose gates join them while the story opens them from elsewhere.
  std::optional<bool> RowsOpen(const std::string& a, const std::string& b);
  std::optional<std::string> Search(const std::string& goal, const std::string& start, std::set<std::string>& seen);
  // Runs `fn` after `seconds` on a timer of `ld`, unless the bot was stopped, started anew or unloaded meanwhile.
  void Later(double seconds, std::function<void()> fn);
  bool Exists(const std::string& name) const;
  bool HasInput(const std::string& name) const;
  // Whether the economy tutorial's window is on screen (fading in or shown).
  bool EconomyWindowUp() const;
  bool Unloaded(const std::string& name) const;
  // Why a finger's press at `p` meant for `name` would not reach it (the program's tap rule, and the press point
  // on the screen and on the object); empty when it would.
  std::string WhyNotReached(const std::string& name, Point p) const;
  // A finger reaches the object where the bot would press it.
  bool Reaches(const std::string& name) const { return WhyNotReached(name, ClickPoint(name)).empty(); }
  // BotTryObjClick of an object Reaches has just found reached, with nothing changed since: the press at the same
  // point is not tested again (unless the click ladder presses elsewhere or scans for a point first).
  bool ClickReached(const std::string& name) { return Click(name, false, true); }
  bool Click(const std::string& name, bool fake, bool reached);
  // An open note lies over `meant`: a tap on the note (where nothing of it but the note itself takes the press)
  // puts it back, as a player does before reaching what lies behind it. False when no note is open or no such
  // point is within reach.
  bool PutNoteAway(const std::string& meant);
  // A press or drop that no finger could make: counted as a skip and named.
  void NotReached(const std::string& what, const std::string& why);
  // The step's line in the trace: what it decided.
  void Decide(const std::string& what);
  void Note(const std::string& line) const;

  BotSettings s_;
  bool start_now_ = false, step_now_ = false, step_now_ended_ = true;
  bool bonus_enabled_ = false;
  bool lock_now_ = false;
  std::uint64_t generation_ = 0;  // a new one at every start and stop: older timers find theirs gone
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<std::string, Handler> stack_handlers_, force_handlers_, action_handlers_, lock_handlers_;
  std::map<std::string, std::string> clicker_;

  // Decision step.
  std::optional<std::string> prg_previous_;
  int obj_in_transporter_steps_ = 0;
  int outro_waits_ = 0;  // steps waited for the outro's switch once every event is done
  std::set<std::string> no_hint_skips_;
  // The rows in their events' name order, for one ordered walk of the track in place of a look-up for each row.
  // The walk compares the rows' events as they are now, so an entry it finds is the row's own; a row it passes
  // over is looked up, and one found there that way (the rows changed since the order was made) has the order
  // made again at the next walk.
  struct RowIndex {
    std::vector<size_t> sorted;        // row numbers, in their events' name order as it was
    std::vector<bool> repeats;         // for each place in `sorted`, whether its event was the one before's
    std::vector<const Json*> entries;  // each row's track entry, for the scan at hand
    bool stale = false;
  };
  RowIndex row_index_;
  size_t next_row_ = 0;    // the row the last scan stopped at: how far the next one will likely go
  std::string goto_last_;  // the unreachable room; empty: none
  std::string step_line_;
  std::uint64_t wait_units_ = 0;  // the bits of the last wait's length, and its line
  std::string wait_line_;
  long long step_count_ = 0;
  int skips_ = 0;
  bool ho_hint_pressed_ = false;
  int ho_hint_waits_ = 0;
  size_t ho_touches_ = 0;  // looks at a scene with nothing in view, each a hint press or a wait for its charge

  // Waits, skips, locks.
  int locked_count_ = 0;
  std::string lock_why_;  // what the last lock test found locking
  std::vector<std::string> chain_log_;

  // Places.
  std::map<std::string, std::map<std::string, int>> map_open_counts_;
  int use_place_clicks_now_ = 0;
  std::map<std::string, int> touched_;
  std::map<std::string, GateNode> gates_;

  // Clicks.
  std::vector<std::string> click_chain_;
  std::map<std::string, int> activator_;
  std::string inv_showed_;
  int inv_arrow_taps_ = 0;  // taps on the strip's arrows to bring inv_showed_ into view
  std::map<std::string, int> click_counters_;
  std::string last_took_;  // what the last click's press reached (the object itself for handlers fired directly)

  // Hints and pick-ups.
  std::string hint_last_place_, hint_last_event_;
  bool hint_pressed_ = false;
  long long hint_step_ = 0;  // the step of the last press
  bool coins_out_ = false;   // the economy said the coins ran out: the run presses no more hints
  int screenshot_steps_ = 0;
  struct Collects {
    std::map<std::string, std::string> collect, screensaver;
    std::optional<std::pair<std::string, std::string>> last_found;
    std::string last_prg;          // the next event and the place of the last search
    std::set<std::string> looked;  // zones opened once for a piece left in them
  };
  std::optional<Collects> collects_;

  // Event order.
  std::optional<std::vector<ProgressRow>> alternate_;

  // Drag control kept while the bot runs.
  std::optional<Op<void()>::Fn> kept_do_not_drop_;
};

// The game's own handlers (module `botcontroller_impl`): events the bot cannot play by their descriptors.
class BotControllerImpl : public GameModule {
 public:
  static constexpr const char* kName = "botcontroller_impl";
  explicit BotControllerImpl(Game& game) : GameModule(game, kName) {}
  void Init() override;
};

}  // namespace curio::game
