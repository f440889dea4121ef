/*
 * Fills game.int_, the set of interface operations that game code calls, and adds this game's own
 * operations to game.interface. Init clears the set, copies the shared operations, publishes the
 * module's own and then adds the lock and date widgets. The operations that drive a widget first
 * check that it has been added, so calling them early is harmless to the widget state. The module
 * also keeps the input lock, made of one flag and a set of named holds, and the current task,
 * stored in kelm_global under "task_current".
 */
#include "game/screen/mod_interface_impl.hpp"

#include <fmt/printf.h>

#include <vector>

#include "game/widgets/mod_interface.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
// The developer panel's lock lamp (cheat builds; only when its objects are in the scene).
constexpr const char* kLampTimer = "tmr_cheater_current_lock";
constexpr const char* kLampSprite = "spr_cheater_current_lock";
constexpr const char* kLampText = "txt_cheater_current_lock_time";
// The timer counts down from this value, and HideBlocker works out the length of a lock from what
// is left.
constexpr double kLampTime = 600;

constexpr const char* kTaskKey = "task_current";
// Stored when no task is current; readers treat it like an empty value.
constexpr const char* kNoTask = "none";
constexpr const char* kTaskSound = "audio/aud_global_task";
constexpr const char* kExpedition = "exp";
// ObjIntersectCheck puts this before the item part of a target's name to get the inventory name it
// expects.
constexpr const char* kDeployPrefix = "deploy_inv_";

constexpr int kLockZ = 1490;
constexpr int kDatetimeZ = 1480;
constexpr int kDialogHintZ = 10;

// InitMiniHo loads these from first to last, so a new class belongs after the ones it builds on.
const char* const kMiniHoClasses[] = {"base",        "default",   "count",      "pairs",     "task_base",
                                      "task_symbol", "task_text", "task_count", "task_pairs"};

// Every part between underscores, empty parts included.
std::vector<std::string> SplitKeepEmpty(const std::string& s) {
  // "spr_a__key" gives "spr", "a", "" and "key". Keeping empty parts keeps the positions fixed for
  // a caller that picks a part by index, and an empty string gives one empty part.
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t at = s.find('_', from);
    if (at == std::string::npos) {
      parts.push_back(s.substr(from));
      return parts;
    }
    parts.push_back(s.substr(from, at - from));
    from = at + 1;
  }
}

// Returns the function held by the operation by value, so the receiver gets its own copy and not a
// link to the source.
template <class Sig>
auto Carry(const Op<Sig>& from) {
  return from.fn();
}
}  // namespace

bool InterfaceImplModule::Added(const char* kind) const { return game.interface.IsAdded(kind); }

// The module's name serves both as the end of its path and as the name it is added under.
void InterfaceImplModule::Add(const char* kind, const std::string& module, std::optional<int> z) {
  game.interface.CustomWidgetAdd(kind, std::string(path::kInterfaceDir) + module, module, z);
}

void InterfaceImplModule::Init() {
  // Discards whatever was published on int_ before, so this has to come ahead of the steps below
  // and of widgets that publish there in their own Init.
  game.int_ = IntHub{};
  CarryFacade();
  PublishOwn();

  InterfaceHub& h = game.interface;
  h.IntTaskpanelScrAdd = [this](std::optional<int> z) { Add(InterfaceWidget_TaskpanelScr, "int_taskpanel_scr", z); };
  h.IntMorphScrAdd = [this](std::optional<int> z) { Add(InterfaceWidget_MorphScr, "int_morph_scr", z); };
  h.IntTimerScrAdd = [this](std::optional<int> z) { Add(InterfaceWidget_TimerScr, "int_timer_scr", z); };
  h.IntDialogScrAdd = [this](std::optional<int> z) { Add(InterfaceWidget_DialogScr, "int_dialog_scr", z); };

  // Added once Lock and Hold are published; until the widget exists, ShowBlocker and HideBlocker
  // skip it.
  Add(InterfaceWidget_Lock, "int_lock", kLockZ);

  PublishTasks();
  h.AchievementsAdd = [this](std::optional<int> z) { Add(InterfaceWidget_achievements, "int_achievements", z); };

  Add(InterfaceWidget_Datetime, "int_datetime", kDatetimeZ);
}

void InterfaceImplModule::CarryFacade() {
  // The operations themselves, as they stand now: replacing one on `interface` later leaves `int` as it is.
  const InterfaceHub& h = game.interface;
  // An operation must already be set on the interface when this runs, since one assigned
  // afterwards is not picked up.
  IntHub& i = game.int_;
  i.WidgetAdd = Carry(h.WidgetAdd);
  i.PanelNotificationAdd = Carry(h.PanelNotificationAdd);
  i.InventoryItemAdd = Carry(h.InventoryItemAdd);
  i.InventoryItemRemove = Carry(h.InventoryItemRemove);
  i.ItemPanelShow = Carry(h.ItemPanelShow);
  i.ItemPanelHide = Carry(h.ItemPanelHide);
  i.ItemPanelTryToComplete = Carry(h.ItemPanelTryToComplete);
  i.TaskPanelShow = Carry(h.TaskPanelShow);
  i.TaskPanelHide = Carry(h.TaskPanelHide);
  i.ButtonLockAdd = Carry(h.ButtonLockAdd);
  i.ButtonResetAdd = Carry(h.ButtonResetAdd);
  i.PopupShow = Carry(h.PopupShow);
  i.PopupHide = Carry(h.PopupHide);
  i.ButtonMapShow = Carry(h.ButtonMapShow);
  i.ButtonMapHide = Carry(h.ButtonMapHide);
  i.ButtonMapSetShow = Carry(h.ButtonMapSetShow);
  i.ButtonMapSetHide = Carry(h.ButtonMapSetHide);
  i.ButtonHintSetShow = Carry(h.ButtonHintSetShow);
  i.ButtonHintSetHide = Carry(h.ButtonHintSetHide);
  i.DialogVideoShow = Carry(h.DialogVideoShow);
  i.DialogVideoHide = Carry(h.DialogVideoHide);
  i.InterfaceSetInput = Carry(h.InterfaceSetInput);
  i.InterfaceSetVisible = Carry(h.InterfaceSetVisible);
  // The two names differ in case: BlockSubRoomClose here, BlockSubroomClose on the interface.
  i.BlockSubRoomClose = Carry(h.BlockSubroomClose);
}

// The lambdas keep this and a reference to the interface's widget operations, so both must outlive
// int_'s use of them. The add operations pass z through unchanged, except for the hint card.
void InterfaceImplModule::PublishOwn() {
  IntHub& i = game.int_;
  WidgetOps& p = game.interface.widgets;
  i.Lock = [this](bool on) { Lock(on); };
  i.Hold = [this](const std::string& owner, bool on) { Hold(owner, on); };

  i.DeployInvAdd = [this](std::optional<int> z) { Add(InterfaceWidget_Deploy_Inv, "int_deploy_inv", z); };
  i.DeployInvShow = [this, &p](const std::string& item) {
    if (Added(InterfaceWidget_Deploy_Inv)) p.deploy_inv.Show(item);
  };
  i.DeployInvHide = [this, &p](bool keep_locked) {
    if (Added(InterfaceWidget_Deploy_Inv)) p.deploy_inv.Hide(keep_locked);
  };
  // Answers false while the widget has not been added, so ObjIntersectCheck can call it without a
  // check of its own.
  i.DeployInvIsAnim = [this, &p] { return Added(InterfaceWidget_Deploy_Inv) && p.deploy_inv.IsAnim(); };
  i.GetCurrentInv = [this] { return GetCurrentInv(); };
  i.ObjIntersectCheck = [this](const std::string& item, const std::string& target, const std::string& closeup) {
    return ObjIntersectCheck(item, target, closeup);
  };

  // The card always sits at z 10, whatever a caller passes.
  i.DialogHintAdd = [this] { Add(InterfaceWidget_Dialog_Hint, "int_dialog_hint", kDialogHintZ); };
  i.DialogHintShow = [this, &p](const std::string& room) {
    if (Added(InterfaceWidget_Dialog_Hint)) p.dialog_hint.Show(room);
  };
  i.DialogHintHide = [this, &p] {
    if (Added(InterfaceWidget_Dialog_Hint)) p.dialog_hint.Hide();
  };

  i.InitMiniHo = [this](std::optional<int> z) {
    Add(InterfaceWidget_MiniHo, "int_taskpanel_mini_ho", z);
    // Each class builds on the ones loaded before it.
    for (const char* c : kMiniHoClasses) engine().modules.Load(std::string("assets/shared/mini_ho/mini_ho_") + c);
  };
  i.InitButtonSkull = [this](std::optional<int> z) { Add(InterfaceWidget_ButtonSkull, "int_button_skull", z); };
  i.InitButtonMirror = [this](std::optional<int> z) { Add(InterfaceWidget_ButtonMirror, "int_button_mirror", z); };
  i.InitButtonAbility = [this](std::optional<int> z) { Add(InterfaceWidget_ButtonAbility, "int_button_ability", z); };
  i.InitLoupe = [this](std::optional<int> z) { Add(InterfaceWidget_Loupe, "int_loupe", z); };
  i.MorphingAdd = [this](std::optional<int> z) { Add(InterfaceWidget_Morphing, "int_morphing", z); };
  i.ClueAdd = [this](std::optional<int> z) { Add(InterfaceWidget_Clue, "int_clue", z); };
  i.ScalepanelAdd = [this](std::optional<int> z) { Add(InterfaceWidget_Scalepanel, "int_scalepanel", z); };
  i.CollectiblesAdd = [this](std::optional<int> z) { Add(InterfaceWidget_Collectibles, "int_collectibles", z); };
  i.ScreensaversAdd = [this](std::optional<int> z) { Add(InterfaceWidget_Screensaver, "int_screensavers", z); };

  // Without the widget the call is dropped, and on_end is not run.
  i.ShowDatetime = [this, &p](const std::string& date, const std::string& time, Callback on_end) {
    if (Added(InterfaceWidget_Datetime)) p.datetime.Show(date, time, std::move(on_end));
  };
  i.BigMirrorShow = [this, &p] {
    if (Added(InterfaceWidget_ButtonMirror)) p.button_mirror.BigMirrorShow();
  };
  i.BigMirrorHide = [this, &p] {
    if (Added(InterfaceWidget_ButtonMirror)) p.button_mirror.BigMirrorHide();
  };
}

void InterfaceImplModule::PublishTasks() {
  InterfaceHub& h = game.interface;
  h.ButtonTaskAdd = [this](std::optional<int> z) { Add(InterfaceWidget_Button_Task, "int_button_task", z); };
  h.DialogTaskAdd = [this](std::optional<int> z) { Add(InterfaceWidget_Dialog_Task, "int_dialog_task", z); };
  h.DialogTaskShow = [this](const std::string& task, const std::string& state, Callback on_end, Callback on_exec) {
    DialogTaskShow(task, state, std::move(on_end), std::move(on_exec));
  };
  h.DialogTaskHide = [this] { DialogTaskHide(); };
  // The bool of the published signature is ignored; only the task and the two callbacks are passed
  // on.
  h.KeyTaskAdd = [this](const std::string& task, bool, Callback on_end, Callback on_exec) {
    KeyTaskAdd(task, std::move(on_end), std::move(on_exec));
  };
  h.KeyTaskDone = [this](bool runtime, const std::string& next, Callback on_exec) {
    KeyTaskDone(runtime, next, std::move(on_exec));
  };
  h.KeyUpdate = [this] { KeyUpdate(); };
}

// A plain flag, not a counter: one Lock(false) ends any number of Lock(true) calls. The blocker
// still stays up while somebody holds it.
void InterfaceImplModule::Lock(bool on) {
  locked_ = on;
  if (on)
    ShowBlocker();
  else if (holds_.empty())
    HideBlocker();
}

// Holds are kept by owner. If "a" and "b" both hold, releasing "a" changes nothing on screen, and
// releasing "b" hides the blocker unless Lock is on. A second hold by the same owner adds nothing,
// so one release ends it.
void InterfaceImplModule::Hold(const std::string& owner, bool on) {
  if (on) {
    // Taken before the insert, since afterwards the set is never empty and the blocker would not
    // be shown for the first owner.
    const bool shown = locked_ || !holds_.empty();
    holds_.insert(owner);
    if (!shown) ShowBlocker();
    return;
  }
  // Releasing an owner that holds nothing erases nothing, and so leaves the blocker alone.
  if (holds_.erase(owner) && !locked_ && holds_.empty()) HideBlocker();
}

// Lock(true) comes here even when already locked, which starts the lamp's timer again from the
// full time.
void InterfaceImplModule::ShowBlocker() {
  auto& scene = engine().scene;
  auto& timers = engine().timers;
  LockOps& lock = game.interface.widgets.lock;
  if (Added(InterfaceWidget_Lock)) lock.Show();
  if (scene.Exists(kLampTimer)) {
    // Removes the action bound to the timer's end, so here it serves as a stopwatch only.
    scene.Unbind(kLampTimer, engine::Trigger::End);
    timers.SetTime(kLampTimer, kLampTime);
    timers.Play(kLampTimer);
    if (engine::Object* s = scene.Find(kLampSprite)) {
      s->r = 1;
      s->g = 0;
      s->b = 0;
    }
  }
}

void InterfaceImplModule::HideBlocker() {
  auto& scene = engine().scene;
  auto& timers = engine().timers;
  LockOps& lock = game.interface.widgets.lock;
  if (Added(InterfaceWidget_Lock)) lock.Hide();
  if (scene.Exists(kLampTimer)) {
    // The lamp turns from red to green when the blocker goes.
    if (engine::Object* s = scene.Find(kLampSprite)) {
      s->r = 0;
      s->g = 1;
      s->b = 0;
    }
    if (engine::Object* t = scene.Find(kLampText))
      t->text = fmt::sprintf("%g", kLampTime - timers.TimeLeft(kLampTimer));
    // Stopped only after the label has read the time left: with 597.5 remaining the text is "2.5".
    timers.Stop(kLampTimer);
  }
}

// Gives an empty name when the widget is not added or not on screen. ObjIntersectCheck counts on
// this, because the name it expects is never empty.
std::string InterfaceImplModule::GetCurrentInv() const {
  const DeployInvOps& d = game.interface.widgets.deploy_inv;
  if (!Added(InterfaceWidget_Deploy_Inv) || !d.IsOnScreen()) return {};
  return d.GetCurrentName();
}

// Tells whether the item is dropped on the right target: its name must match and the two objects
// must overlap. The expected name is the closeup argument or, when that is empty, one built from
// the target's name. A hit also closes the task card, so this is more than a query.
bool InterfaceImplModule::ObjIntersectCheck(const std::string& item, const std::string& target,
                                            const std::string& closeup) {
  // No drop counts while a note close-up of the room is open or the view is still fading.
  if (const Json* notes = game.cmn.GetNoteScaleList(); notes && notes->is_object()) {
    // The note list is keyed by the room's object name, and a room found in it refuses the drop.
    const auto room = InterfaceModule::GetObjectName(game.room.GetCurrent());
    if (room && notes->contains(*room)) return false;
  }
  if (game.int_.DeployInvIsAnim()) return false;
  std::string name = closeup;
  if (name.empty()) {
    const auto parts = SplitKeepEmpty(target);
    // The fourth part of the target's name is the item: "spr_room_zone_key" gives
    // "deploy_inv_key". A name with fewer parts leaves the bare prefix.
    name = kDeployPrefix + (parts.size() > 3 ? parts[3] : std::string());
  }
  // The name is compared first, so the overlap test runs only for the right item.
  if (GetCurrentInv() != name || !engine().scene.HitTest(item, target)) return false;
  DialogTaskHide();
  return true;
}

// Gives an empty string when the save is no object, has no task or holds something other than
// text, so callers need to handle only empty and "none".
std::string InterfaceImplModule::StoredTask() const {
  const Json& g = game.kelm_global();
  if (!g.is_object()) return {};
  auto it = g.find(kTaskKey);
  return it != g.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Makes a task current: saves it, updates the button, plays the sound and shows the card. In the
// expedition the whole call is ignored, callbacks included.
void InterfaceImplModule::KeyTaskAdd(const std::string& task, Callback on_end, Callback on_exec) {
  if (game.prg.current == kExpedition) return;
  Json& g = game.kelm_global();
  // Writing by key needs an object, so a save value of another type is replaced by an empty one.
  if (!g.is_object()) g = Json::object();
  g[kTaskKey] = task;
  if (Added(InterfaceWidget_Button_Task)) game.interface.widgets.button_task.Update(true, task);
  game.cmn.PlayAudio("sfx", kTaskSound, 0, 0, std::nullopt);
  DialogTaskShow(task, "new_task", std::move(on_end), std::move(on_exec));
}

// Ends the current task and can start the next one. With runtime set and a task stored, the done
// card comes first and the next task's card is handed to it as its on_end. Otherwise the next card
// is shown straight away, or nothing if there is no next task.
void InterfaceImplModule::KeyTaskDone(bool runtime, const std::string& next, Callback on_exec) {
  Callback follow;
  if (!next.empty()) {
    InterfaceHub* h = &game.interface;
    // Goes through the operation on the interface, so a replacement made before the callback runs
    // is used. All values are copied, as the card may end long after this call.
    follow = [h, next, on_exec] { h->DialogTaskShow(next, "new_task", nullptr, on_exec); };
  }
  // Read before the new value is stored below, or the done card would name the wrong task.
  const std::string current = StoredTask();
  if (runtime && !current.empty() && current != kNoTask) {
    DialogTaskShow(current, "done_task", follow, on_exec);
  } else if (follow) {
    follow();
  }
  // An empty next task is saved as "none", and the button is told that there is no task.
  const std::string value = next.empty() ? kNoTask : next;
  if (Added(InterfaceWidget_Button_Task)) game.interface.widgets.button_task.Update(!next.empty(), value);
  Json& g = game.kelm_global();
  if (!g.is_object()) g = Json::object();
  g[kTaskKey] = value;
}

// Brings the button in line with the saved task without a sound or a card.
void InterfaceImplModule::KeyUpdate() {
  const std::string task = StoredTask();
  if (Added(InterfaceWidget_Button_Task))
    game.interface.widgets.button_task.Update(!task.empty() && task != kNoTask, task);
}

void InterfaceImplModule::DialogTaskShow(const std::string& task, const std::string& state, Callback on_end,
                                         Callback on_exec) {
  // Without the card widget the request is dropped, and neither callback is run.
  if (!Added(InterfaceWidget_Dialog_Task)) return;
  DialogTaskOps& d = game.interface.widgets.dialog_task;
  // A card that arrives while one is up closes that one and shows after it, with its own operations.
  const bool shown = d.IsShown();
  // The shown flag has to be read before this call, which may change what IsShown answers.
  d.Show(task, state, std::move(on_end), std::move(on_exec));
  if (shown) d.Hide();
}

void InterfaceImplModule::DialogTaskHide() {
  if (!Added(InterfaceWidget_Dialog_Task)) return;
  DialogTaskOps& d = game.interface.widgets.dialog_task;
  // Asking first makes this harmless when no card is up, as on a successful drop in
  // ObjIntersectCheck.
  if (d.IsShown()) d.Hide();
}

}  // namespace curio::game
