/*
 * Keeps the counts of what is left to find in a hidden-object scene in step with the saved
 * progress, the inventory strip and the panel widgets. Showing a panel rewrites the caller's rows
 * from the saved entry and sets a countdown; completions and removals lower it, and the step to
 * zero leads to Complete. Rows therefore have to be added before the show, under bare names that
 * the show turns into object ids. The panel widgets are touched only after an IsAdded check, while
 * the counting runs without them.
 */
#include "game/widgets/panel_bookkeeping.hpp"

#include "engine/cursor.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/module.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
// Cuts at the first underscore only, so "ho_old_attic" gives "old_attic"; a name without an
// underscore gives an empty string, not the name itself.
std::string ShortOf(const std::string& name) {
  auto pos = name.find('_');
  return pos == std::string::npos ? std::string() : name.substr(pos + 1);
}

// Answers null when the current level has no saved track, so callers check before use. What is
// written through the pointer lands in the saved state itself.
Json* SceneEntry(Game& game, const std::string& scene) {
  Json* track = state::Track(game.kelm_global(), game.prg.current);
  if (!track) return nullptr;
  return &state::Obj(*track, "win_" + scene);
}

// How many found records of the entry name the task (or the item).
int Finds(const Json& entry, const char* key, const std::string& name) {
  const Json* found = state::Find(entry, "found");
  if (!found || !found->is_array()) return 0;
  int n = 0;
  for (const Json& r : *found)
    if (state::Text(r, key) == name) ++n;
  return n;
}

bool Opened(const Json& entry, const std::string& name) {
  const Json* unmark = state::Find(entry, "unmark");
  const Json* rec = unmark ? state::Find(*unmark, name) : nullptr;
  return rec && state::Int(*rec, "done") == 1;
}
}  // namespace

// While this holds, the task and item panels leave the inventory strip alone on both show and
// hide, so hiding a panel does not switch on a strip that showing it left untouched.
bool PanelBookkeeping::StripKept() const { return game_.prg.current == "rpl" || game_.cmn.IsFromMap; }

void PanelBookkeeping::Strip(bool on) {
  game_.interface.WidgetSetInput(InterfaceWidget_Inventory, on);
  game_.interface.WidgetSetVisible(InterfaceWidget_Inventory, on, true);
}

std::string PanelBookkeeping::CurrentScene() const { return ShortOf(game_.room.GetCurrent()); }

// The "done" mark is written first and in both modes. The rest works through the module
// "ho_<scene>": its exit room, if it has one, becomes the saved current room before HoComplete
// runs, so HoComplete already finds the new room there.
void PanelBookkeeping::Complete(const std::string& scene, bool only_mark) {
  if (Json* e = SceneEntry(game_, scene)) (*e)["done"] = 1;
  if (only_mark) return;
  const std::string module = "ho_" + scene;
  if (const Json* rel = state::Find(game_.game.relations, module)) {
    const std::string exit = state::Text(*rel, "exitroom");
    if (Json* common = state::TrackCommon(game_.kelm_global(), game_.prg.current); common && !exit.empty())
      (*common)["currentroom"] = exit;
  }
  if (auto* m = game_.engine.modules.Get<RoomModule>(module)) m->HoComplete();
}

// ---- task panel ----

void PanelBookkeeping::TaskPanelTaskAdd(Json& tasks, const std::string& name, int count, int marked, const Json& hint) {
  // Anything but an array, null included, is replaced, so a caller can start from an empty Json
  // value.
  if (!tasks.is_array()) tasks = Json::array();
  tasks.push_back({{"name", name}, {"count", count}, {"marked", marked}, {"hint", hint}});
}

std::string PanelBookkeeping::TaskPanelGetTaskId(const std::string& scene, const std::string& task) {
  return "tsk_" + scene + "_" + task;
}

// The countdown is the sum of the objects left over all rows, not the number of rows: in a started
// scene, rows of 3 and 1 objects with 2 finds saved for the first give 1 + 1 = 2. The rows are
// changed in place and then handed to the widget.
void PanelBookkeeping::TaskPanelShow(Json& tasks, const std::string& scene_name) {
  task_countdown_ = 0;
  if (!StripKept()) Strip(false);
  game_.engine.bus.Send(engine::msg::kLevelSetZoom, Json{{"zoom", true}});
  const std::string scene = scene_name.empty() ? CurrentScene() : scene_name;
  Json* entry = SceneEntry(game_, scene);
  if (!tasks.is_array()) tasks = Json::array();
  for (Json& row : tasks) {
    if (!row.is_object()) continue;
    // The bare name is read before the id replaces it below, because the saved records are matched
    // by that name.
    const std::string task = state::Text(row, "name");
    int count = state::Int(row, "count", 1);
    if (entry && state::Int(*entry, "start") == 1) {
      if (state::Int(row, "marked") == 1 && Opened(*entry, task)) row["marked"] = 0;
      // A find saved twice still counts the task once.
      count = std::max(0, count - Finds(*entry, "task", task));
    }
    row["count"] = count;
    row["name"] = TaskPanelGetTaskId(scene, task);
    task_countdown_ += count;
    if (entry) (*entry)["start"] = 1;
  }
  if (game_.interface.IsAdded(InterfaceWidget_TaskPanel)) game_.interface.widgets.taskpanel.Show(tasks);
}

void PanelBookkeeping::TaskPanelHide() {
  if (!StripKept()) Strip(true);
  game_.engine.bus.Send(engine::msg::kLevelSetZoom, Json{{"zoom", false}});
  if (game_.interface.IsAdded(InterfaceWidget_TaskPanel)) game_.interface.widgets.taskpanel.Hide();
}

void PanelBookkeeping::TaskPanelTaskComplete(const std::string& scene, const std::string& task,
                                             const std::string& object, const std::string& completion_scene,
                                             bool no_sound, bool no_effect) {
  // Lowered whether or not the panel widget is added. Only the step from 1 to 0 completes the
  // scene: a further call goes to -1 and does not complete it again.
  --task_countdown_;
  if (task_countdown_ == 0) {
    const std::string s = completion_scene.empty() ? CurrentScene() : completion_scene;
    // A completion scene named by the caller is only marked done; with none named, the room on
    // screen goes through the full completion.
    Complete(s, !completion_scene.empty());
  }
  if (game_.interface.IsAdded(InterfaceWidget_TaskPanel))
    game_.interface.widgets.taskpanel.CompleteTask(TaskPanelGetTaskId(scene, task), object, no_sound, no_effect);
}

void PanelBookkeeping::TaskPanelTaskMark(const std::string& scene, const std::string& task, int mark) {
  if (game_.interface.IsAdded(InterfaceWidget_TaskPanel))
    game_.interface.widgets.taskpanel.SetTaskMark(TaskPanelGetTaskId(scene, task), mark);
}

// ---- item panel ----

std::string PanelBookkeeping::ItemPanelGetItemId(const std::string& scene, const std::string& item) {
  return "itm_" + scene + "_" + item;
}

void PanelBookkeeping::ItemPanelItemAdd(Json& items, const std::string& item, int marked, const std::string& postfix,
                                        const Json& hint) {
  if (!items.is_array()) items = Json::array();
  const std::string scene = CurrentScene();
  Json h = hint;
  // Without a hint of its own the item gets a single alternative of two objects: item "key" in
  // scene "attic" gives "itm_attic_key" and "obj_attic_use_key".
  if (h.is_null()) h = Json::array({Json::array({ItemPanelGetItemId(scene, item), "obj_" + scene + "_use_" + item})});
  items.push_back({{"name", item}, {"marked", marked}, {"postfix", postfix}, {"hint", h}});
}

// Unlike in the task panel, finished rows are dropped: in a started scene an item with a find
// record is left out, and the caller's list is replaced by what remains. Three items of which one
// is used leave a list and a countdown of two.
void PanelBookkeeping::ItemPanelShow(Json& items) {
  if (!items.is_array()) items = Json::array();
  item_countdown_ = static_cast<int>(items.size());
  if (!StripKept()) Strip(false);
  game_.engine.bus.Send(engine::msg::kLevelSetZoom, Json{{"zoom", true}});
  const std::string scene = CurrentScene();
  const Json* entry = SceneEntry(game_, scene);
  Json kept = Json::array();
  for (Json& row : items) {
    if (!row.is_object()) continue;
    const std::string item = state::Text(row, "name");
    bool used = false;
    if (entry && state::Int(*entry, "start") == 1) {
      if (state::Int(row, "marked") == 1 && Opened(*entry, item)) row["marked"] = 0;
      used = Finds(*entry, "item", item) > 0;
    }
    row["name"] = ItemPanelGetItemId(scene, item);
    if (!used) kept.push_back(row);
  }
  items = std::move(kept);
  item_countdown_ = static_cast<int>(items.size());
  if (game_.interface.IsAdded(InterfaceWidget_ItemPanel)) game_.interface.widgets.itempanel.Show(items);
}

void PanelBookkeeping::ItemPanelHide() {
  if (!StripKept()) Strip(true);
  game_.engine.bus.Send(engine::msg::kLevelSetZoom, Json{{"zoom", false}});
  if (game_.interface.IsAdded(InterfaceWidget_ItemPanel)) game_.interface.widgets.itempanel.Hide();
}

// The dialog event goes out last, after the scene is marked done and its HoComplete has been
// called. With no_complete the count still drops, but reaching zero then completes nothing.
void PanelBookkeeping::ItemPanelItemRemove(const std::string& item_id, bool no_complete) {
  if (game_.interface.IsAdded(InterfaceWidget_ItemPanel)) game_.interface.widgets.itempanel.DeleteObject(item_id);
  --item_countdown_;
  if (no_complete || item_countdown_ != 0) return;
  Complete(CurrentScene(), false);
  game_.engine.bus.Send(msg::Event_DialogHo_Show, Json::object());
}

void PanelBookkeeping::ItemPanelItemMark(const std::string& scene, const std::string& item, int mark) {
  if (game_.interface.IsAdded(InterfaceWidget_ItemPanel))
    game_.interface.widgets.itempanel.SetItemMark(ItemPanelGetItemId(scene, item), mark);
}

// ---- info panel ----

void PanelBookkeeping::InfoPanelShow() {
  if (game_.prg.current != "rpl") Strip(false);
  if (game_.interface.IsAdded(InterfaceWidget_InfoPanel)) game_.interface.widgets.infopanel.Show();
}

void PanelBookkeeping::InfoPanelHide() {
  if (!StripKept()) Strip(true);
  if (game_.interface.IsAdded(InterfaceWidget_InfoPanel)) game_.interface.widgets.infopanel.Hide();
}

// Operations that need the counts share one bookkeeping object; the hints, the try to complete and
// the info update go straight to the widget. Both kinds hold the game by reference, so it has to
// outlive the hub's functions.
std::shared_ptr<PanelBookkeeping> PublishPanelBookkeeping(Game& game) {
  auto b = std::make_shared<PanelBookkeeping>(game);
  InterfaceHub& h = game.interface;
  h.TaskPanelTaskAdd = [b](Json& tasks, const std::string& name, int count, int marked, const Json& hint) {
    b->TaskPanelTaskAdd(tasks, name, count, marked, hint);
  };
  h.TaskPanelShow = [b](Json& tasks, const std::string& scene) { b->TaskPanelShow(tasks, scene); };
  h.TaskPanelHide = [b] { b->TaskPanelHide(); };
  h.TaskPanelTaskComplete = [b](const std::string& scene, const std::string& task, const std::string& object,
                                const std::string& completion, bool no_sound, bool no_effect) {
    b->TaskPanelTaskComplete(scene, task, object, completion, no_sound, no_effect);
  };
  h.TaskPanelGetTaskId = [](const std::string& scene, const std::string& task) {
    return PanelBookkeeping::TaskPanelGetTaskId(scene, task);
  };
  h.TaskPanelTaskMark = [b](const std::string& scene, const std::string& task) {
    b->TaskPanelTaskMark(scene, task, 1);
  };
  h.TaskPanelTaskUnmark = [b](const std::string& scene, const std::string& task) {
    b->TaskPanelTaskMark(scene, task, 0);
  };
  h.TaskPanelHoHintShow = [&game] {
    if (game.interface.IsAdded(InterfaceWidget_TaskPanel)) game.interface.widgets.taskpanel.ShowHoHint();
  };
  h.ItemPanelItemAdd = [b](Json& items, const std::string& item, int marked, const std::string& postfix,
                           const Json& hint) { b->ItemPanelItemAdd(items, item, marked, postfix, hint); };
  h.ItemPanelShow = [b](Json& items) { b->ItemPanelShow(items); };
  h.ItemPanelHide = [b] { b->ItemPanelHide(); };
  h.ItemPanelItemRemove = [b](const std::string& id, bool no_complete) { b->ItemPanelItemRemove(id, no_complete); };
  h.ItemPanelGetItemId = [](const std::string& scene, const std::string& item) {
    return PanelBookkeeping::ItemPanelGetItemId(scene, item);
  };
  h.ItemPanelItemMark = [b](const std::string& scene, const std::string& item) {
    b->ItemPanelItemMark(scene, item, 1);
  };
  h.ItemPanelItemUnmark = [b](const std::string& scene, const std::string& item) {
    b->ItemPanelItemMark(scene, item, 0);
  };
  h.ItemPanelHoHintShow = [&game] {
    if (game.interface.IsAdded(InterfaceWidget_ItemPanel)) game.interface.widgets.itempanel.ShowHoHint();
  };
  h.ItemPanelTryToComplete = [&game] {
    if (game.interface.IsAdded(InterfaceWidget_ItemPanel)) game.interface.widgets.itempanel.TryCompleteHo();
  };
  h.InfoPanelShow = [b] { b->InfoPanelShow(); };
  h.InfoPanelHide = [b] { b->InfoPanelHide(); };
  h.InfoPanelUpdate = [&game] {
    if (game.interface.IsAdded(InterfaceWidget_InfoPanel)) game.interface.widgets.infopanel.Update();
  };
  return b;
}

}  // namespace curio::game
