/*
 * Keeps the progress of hidden-object scenes and runs their ending. Init publishes the operations
 * that other code calls. Finds and unmarkings are written to the scene's progress entry, "win_"
 * plus its short name, and then passed to the task or item panel. ProcessHoStart replays the
 * recorded finds by deleting their objects again. Once the entry is marked done, DialogHo_Show
 * reports the win, stores the exit room and shows the ending, and DialogHo_Hide leaves for that
 * exit room unless the scene has its own win animation.
 */
#include "game/rules/ho.hpp"

#include "game/rules/common_impl.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/dissolve.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kEffectResource = "assets/interface/resources/effects_ho";
constexpr const char* kReplayRoom = "rm_replayroom";
constexpr const char* kNotificationLine = "Notification Panel Clicked. Notification type: ";
// The energy economy adds a fixed entry cost of a scene to what was spent in it.
constexpr double kEnergyEntryCost = 30;

// A finish that comes later finds the rules in force when it comes.
HoRules* Live(Game& game) {
  // Null when the module is not registered or holds no hidden-object rules, so callers test the
  // result.
  auto* rules = game.engine.modules.Get<CommonImpl>(CommonImpl::kName);
  return rules ? rules->ho.get() : nullptr;
}

// Here it decides one thing: whether a win sends analytics.
bool OnPhone(const Game& game) {
  const std::string& p = game.engine.settings.platform;
  return p == "ios" || p == "android";
}
}  // namespace

// The published functions capture this object, so they may be called only while it lives.
void HoRules::Init() {
  Cmn& c = game_.cmn;
  c.InitHo = [this](const std::string& scene) { InitHo(scene); };
  c.HoTaskFind = [this](const std::string& object, const std::string& task, const std::string& scene, bool no_sound,
                        bool no_effect) { HoTaskFind(object, task, scene, no_sound, no_effect); };
  c.SetMarkedTask = [this](const std::string& scene, const std::string& task,
                           const std::vector<std::string>& subtasks) { SetMarkedTask(scene, task, subtasks); };
  c.UnmarkTask = [this](const std::string& scene, const std::string& task, const std::string& subtask) {
    UnmarkTask(scene, task, subtask);
  };
  c.IsUnmarkedTask = [this](const std::string& scene, const std::string& task, const std::string& subtask) {
    return IsUnmarkedTask(scene, task, subtask);
  };
  c.HoItemFind = [this](const std::string& item, bool no_win_check, double delay) {
    return HoItemFind(item, no_win_check, delay);
  };
  c.SetMarkedItem = [this](const std::string& scene, const std::string& item) { SetMarkedItem(scene, item); };
  c.UnmarkItem = [this](const std::string& scene, const std::string& item) { UnmarkItem(scene, item); };
  c.IsUnmarkedItem = [this](const std::string& scene, const std::string& item) { return IsUnmarkedItem(scene, item); };

  impl_.DialogHo_Show = [this] { DialogHo_Show(); };
  impl_.DialogHo_Hide = [this] { DialogHo_Hide(); };
  impl_.HoHint_NoObjects = [this] { HoHint_NoObjects(); };
  impl_.PanelNotification_Click = [this](const Json& type) { PanelNotification_Click(type); };
}

// Takes the short scene name: "attic" gives the entry "win_attic". The result can be null, and
// callers then skip the write.
Json* HoRules::Entry(const std::string& scene) { return WriteEntry(game_, "win_" + scene); }

// Replaces `unmark` and `found` with empty containers, so tasks and items have to be marked after
// this call; marks set earlier are lost.
void HoRules::InitHo(const std::string& scene) {
  Json* e = Entry(scene);
  if (!e) return;
  (*e)["start"] = 1;
  (*e)["unmark"] = Json::object();
  (*e)["found"] = Json::array();
  (*e)["hint_clk"] = false;
  // A scene started anew reports its next win again.
  reported_.erase(scene);
}

void HoRules::HoTaskFind(const std::string& object, const std::string& task, const std::string& scene, bool no_sound,
                         bool no_effect) {
  // An empty scene means the current room. The panel call below gets both the resolved name and
  // the argument as it came.
  const std::string s = scene.empty() ? ShortName(game_.room.GetCurrent()) : scene;
  if (Json* e = Entry(s)) {
    (*e)["start"] = 1;
    Json& found = (*e)["found"];
    if (!found.is_array()) found = Json::array();
    found.push_back({{"task", task}, {"object", object}});
  }
  // Runs after the find is recorded, so whatever the panel sets off already sees it in the entry.
  // Without an entry the panel is still told.
  game_.interface.TaskPanelTaskComplete(s, task, object, scene, no_sound, no_effect);
}

// Writes a fresh record, replacing an earlier one for the same task. Subtasks sit beside the
// task's own "done" flag, so no subtask may be called "done". Subtasks a and b give {"done": 0,
// "a": {"done": 0}, "b": {"done": 0}}.
void HoRules::SetMarkedTask(const std::string& scene, const std::string& task,
                            const std::vector<std::string>& subtasks) {
  Json* e = Entry(scene);
  if (!e) return;
  Json rec = {{"done", 0}};
  for (const auto& sub : subtasks) rec[sub] = {{"done", 0}};
  state::Obj(*e, "unmark")[task] = std::move(rec);
}

// With a subtask, the task is finished and the panel told only when no subtask is left open. With
// a and b marked, unmarking a returns early, and unmarking b then sets the task's own flag. An
// empty subtask finishes the task at once, whatever its subtasks say.
void HoRules::UnmarkTask(const std::string& scene, const std::string& task, const std::string& subtask) {
  Json* e = Entry(scene);
  if (!e) return;
  (*e)["start"] = 1;
  Json& rec = state::Obj(state::Obj(*e, "unmark"), task);
  if (!subtask.empty()) {
    state::Obj(rec, subtask)["done"] = 1;
    for (auto it = rec.begin(); it != rec.end(); ++it) {
      // Skips the task's own flag, which is a number and not a subtask record.
      if (it.key() == "done" || !it->is_object()) continue;
      if (state::Int(*it, "done") != 1) return;  // another subtask still hides the object
    }
  }
  rec["done"] = 1;
  game_.interface.TaskPanelTaskUnmark(scene, task);
}

// A task that was never marked counts as unmarked, so the answer is true without a record. A
// finished subtask also answers true for itself while the task as a whole is still open.
bool HoRules::IsUnmarkedTask(const std::string& scene, const std::string& task, const std::string& subtask) {
  const Json* e = FindEntry(game_, "win_" + scene);
  const Json* unmark = e ? state::Find(*e, "unmark") : nullptr;
  const Json* rec = unmark ? state::Find(*unmark, task) : nullptr;
  if (!rec || !rec->is_object()) return true;
  if (state::Int(*rec, "done") == 1) return true;
  if (!subtask.empty()) {
    const Json* sub = state::Find(*rec, subtask);
    if (sub && state::Int(*sub, "done") == 1) return true;
  }
  return false;
}

void HoRules::ProcessHoStart(const std::string& scene) {
  const Json* e = FindEntry(game_, "win_" + scene);
  const Json* found = e ? state::Find(*e, "found") : nullptr;
  if (!found || !found->is_array()) return;
  auto& sc = game_.engine.scene;
  // Copy first: deleting objects may run handlers that touch the entry.
  const Json records = *found;
  for (const Json& r : records) {
    if (!r.is_object()) continue;
    const std::string object = state::Text(r, "object");
    if (!object.empty()) sc.Delete(object);
    // Records of used items also name the place they were used on, which went away with the item.
    // Task records have no "item" and lose just their object.
    if (state::Find(r, "item")) {
      const std::string target = state::Text(r, "target");
      if (!target.empty()) sc.Delete(target);
    }
  }
}

// Handles an item dropped on its place. False means the drop did not count: the place is missing
// or takes no input, the item does not touch it, or there is no entry. Nothing has been changed by
// then, so the caller can treat the item as still in play. A delay of 0 or more finishes on a
// timer, a negative one before the call returns.
bool HoRules::HoItemFind(const std::string& item, bool no_win_check, double delay) {
  auto& sc = game_.engine.scene;
  const std::string s = ShortName(game_.room.GetCurrent());
  const std::string id = ShortName(ShortName(item));
  const std::string place = "obj_" + s + "_use_" + id;
  const engine::Object* p = sc.Find(place);
  if (!p || !p->input) return false;
  if (!sc.HitTest(item, place)) return false;
  Json* e = Entry(s);
  if (!e) return false;
  (*e)["start"] = 1;
  std::string item_id = ShortName(item);
  // In scene "attic", "attic_key" becomes "key", while a plain "key" stays as it is. The short
  // form goes into the record and to the module's ItemFound.
  if (StartsWith(item_id, s + "_")) item_id = item_id.substr(s.size() + 1);

  Game& game = game_;
  // Captures the game and copies of the names but not `this`, because it may run after these rules
  // have been replaced; Live looks up the current ones.
  auto finish = [&game, s, item, item_id, place, no_win_check] {
    if (HoRules* live = Live(game))
      if (Json* entry = live->Entry(s)) {
        Json& found = (*entry)["found"];
        if (!found.is_array()) found = Json::array();
        found.push_back({{"item", item_id}, {"object", item}, {"target", place}});
      }
    game.interface.ItemPanelItemRemove(item, no_win_check);
    game.engine.scene.Delete(place);
    if (auto* m = game.engine.modules.Get<RoomModule>(game.room.GetCurrent()))
      if (m->has(RoomOp::ItemFound)) m->ItemFound(item_id);
  };
  if (delay >= 0) {
    engine::Object& o = sc.At(item);
    // The item vanishes at once and both objects stop taking input, so the same use cannot be
    // started again while the timer runs.
    o.alpha = 0;
    o.input = false;
    sc.At(place).input = false;
    // A timer of the scene: a level switch that drops the rules drops the pending finish with it.
    const std::string timer = "tmr_hoitem_" + item;
    game_.engine.timers.Create(timer, game_.room.GetCurrent(), delay);
    sc.Bind(timer, engine::Trigger::End, engine::Handler([&game, timer, finish](const engine::PointerEvent&) {
              game.engine.scene.Delete(timer);
              finish();
              return Json();
            }));
    game_.engine.timers.Play(timer);
  } else {
    finish();
  }
  return true;
}

void HoRules::SetMarkedItem(const std::string& scene, const std::string& item) {
  if (Json* e = Entry(scene)) state::Obj(*e, "unmark")[item] = {{"done", 0}};
}

void HoRules::UnmarkItem(const std::string& scene, const std::string& item) {
  Json* e = Entry(scene);
  if (!e) return;
  (*e)["start"] = 1;
  state::Obj(state::Obj(*e, "unmark"), item)["done"] = 1;
  game_.interface.ItemPanelItemUnmark(scene, item);
}

// An item without a record answers false, whereas IsUnmarkedTask answers true for a task without
// one.
bool HoRules::IsUnmarkedItem(const std::string& scene, const std::string& item) {
  const Json* e = FindEntry(game_, "win_" + scene);
  const Json* unmark = e ? state::Find(*e, "unmark") : nullptr;
  const Json* rec = unmark ? state::Find(*unmark, item) : nullptr;
  return rec && state::Int(*rec, "done") == 1;
}

// Dissolves the object and then deletes it. The object starts to fade at 0.5 and the effect at
// 0.7, so the particles outlast the picture, and both reach zero at 1.0. If the dissolve cannot
// start, nothing is deleted and `on_end` is not called.
void HoRules::PlayEffectHO(const std::string& object, std::function<void()> on_end) {
  auto& eng = game_.engine;
  const std::string fx = "pfx_effect_ho_" + object;
  if (!DissolveOnTop(eng, object, fx, kEffectResource)) return;
  engine::Keyframes fade_fx;
  fade_fx.prop = engine::Prop::Alpha;
  fade_fx.Add(0, 0, {1}).Add(0.7, 0, {1}).Add(1.0, 0, {0});
  eng.anim.Play(fx, fade_fx);
  engine::Keyframes fade;
  fade.prop = engine::Prop::Alpha;
  fade.Add(0, 0, {1}).Add(0.5, 0, {1}).Add(1.0, 0, {0});
  Game& game = game_;
  eng.anim.Play(object, fade, [&game, object, fx, on_end = std::move(on_end)] {
    // Called before the deletes, so the callback still finds the object and the effect in the
    // scene.
    if (on_end) on_end();
    game.engine.scene.Delete(fx);
    game.engine.scene.Delete(object);
  });
}

// Raises the level and sends three events. It must run once per win, since each call adds a level
// and clears the hint count; DialogHo_Show sees to that with `reported_`.
void HoRules::SendCompletionAnalytics(const std::string& scene_module, const std::string& short_name) {
  Json& g = game_.kelm_global();
  auto& bridge = game_.engine.bridge();
  const int hints = state::Int(g, "ho_hint_use");
  bridge.Analytics(
      "CompleteHO",
      {{"ho_name", short_name}, {"use_hint", hints > 0 ? "true" : "false"}, {"count_use_hint", std::to_string(hints)}});
  g["level"] = state::Int(g, "level") + 1;
  // An unset balance type counts as the coins economy. There the entry cost is 0; in the energy
  // economy a scene that took 10 reports 40 spent.
  const bool coins = impl_.balance_type.value_or(3) == 3;
  const double balance = (coins ? bridge.Coins() : bridge.Energy()).value_or(0);
  const double entry_cost = coins ? 0 : kEnergyEntryCost;
  const std::string energy_type = bridge.EconomyType().value_or("");
  bridge.NamedEvent("levelUp", {{"energy_type", energy_type}, {"level", g["level"]}, {"energy_count", balance}});
  // What the gate took while the scene was played (its hints among it), never a difference of two balances: in
  // the coins economy those are energy and coins. Read before the stopwatch that holds the start goes.
  const double spent = impl_.SpentSince(scene_module);
  const double duration = impl_.LogEvents_Exit_subgame("ho", scene_module);
  // Measured against the balance stored at the start: from 100 to 120 gives 20, and a lower
  // balance gives a negative number.
  const double earned = balance - state::Num(g, "energy_count_start");
  bridge.NamedEvent("finishProgressionEvent", {{"energy_type", energy_type},
                                               {"eventName", "ho_" + short_name},
                                               {"duration", duration},
                                               {"spent", spent + entry_cost},
                                               {"earned", earned}});
  // Cleared after the count has been sent, so the next scene counts from zero.
  g["ho_hint_use"] = 0;
}

void HoRules::DialogHo_Show() {
  const std::string scene = game_.room.GetCurrent();
  if (Prefix(scene) != "ho") return;
  const std::string s = ShortName(scene);
  // Anyone may send the request (a tap on the reward picture does): only a scene whose tasks are all counted
  // is won. The counting marks the entry done; so does the cheat key.
  const Json* won = FindEntry(game_, "win_" + s);
  if (!won || state::Int(*won, "done") != 1) {
    game_.engine.log.Write("Hidden-object scene " + scene + ": won request before its tasks are done, ignored");
    return;
  }
  Json& g = game_.kelm_global();
  if (!state::Find(g, "ho_hint_use")) g["ho_hint_use"] = 0;
  game_.interface.TaskPanelHide();
  game_.interface.ItemPanelHide();

  // The task panel's last find has already recorded most of this; the analytics still go out only once.
  if (OnPhone(game_) && reported_.insert(s).second) SendCompletionAnalytics(scene, s);

  if (Json* e = Entry(s)) (*e)["done"] = 1;
  std::string exit;
  if (const Json* rel = state::Find(game_.game.relations, scene)) exit = state::Text(*rel, "exitroom");
  if (Json* common = state::TrackCommon(g, game_.prg.current)) {
    // Progress now points at the exit room, not at the scene just won.
    if (!exit.empty()) (*common)["currentroom"] = exit;
  }
  auto* module = game_.engine.modules.Get<RoomModule>(scene);
  if (module) module->HoComplete();

  // The replay chapter goes straight back to its own room, without the module's Win or the dialog.
  if (game_.prg.current == "rpl") {
    game_.common.GotoRoom(kReplayRoom, 1, false);
    game_.int_.Lock(false);
    return;
  }
  if (module && module->has(RoomOp::Win)) {
    module->Win();
  } else {
    game_.interface.DialogHoShow("");
  }
  // The room is read again because Win may have left the scene; PassingHoWin runs only if a
  // hidden-object scene is still current.
  if (Prefix(game_.room.GetCurrent()) == "ho") impl_.PassingHoWin();
}

void HoRules::DialogHo_Hide() {
  const std::string scene = game_.room.GetCurrent();
  if (Prefix(scene) != "ho") return;
  auto* module = game_.engine.modules.Get<RoomModule>(scene);
  // A scene's own win animation takes the whole ending over.
  if (module && module->has(RoomOp::WinAnim)) {
    module->WinAnim(nullptr);
    return;
  }
  // Handlers of the win event run before the room change, and also when no exit room is found.
  game_.cmn.CallEventHandler("win_" + ShortName(scene), scene);
  std::string exit;
  if (const Json* rel = state::Find(game_.game.relations, scene)) exit = state::Text(*rel, "exitroom");
  if (exit.empty()) {
    game_.engine.log.Write("Hidden-object scene " + scene + " has no exit room");
    return;
  }
  game_.common.GotoRoom(exit, 1, false);
}

void HoRules::PanelNotification_Click(const Json& notification_type) {
  // Strings are taken as they are, because dump would put quotes around them; other values are
  // logged as JSON text.
  const std::string type =
      notification_type.is_string() ? notification_type.get<std::string>() : notification_type.dump();
  game_.engine.log.Write(kNotificationLine + type);
}

}  // namespace curio::game
