/*
 * Keeps a scrolling row of scene items that the player drags out to use. Show takes over the
 * triggers of the items and builds a slot for each; MoveObjects then lays the slots out from the
 * window start left_, and scrolling, removal, hints and flights change left_ and call it again.
 * Longer steps are split in two: an operation stores its parameters in event_anim_end under an id,
 * and EventAnimEnd finishes the step when that id is reported. Without a look, show, hide, drag,
 * drop and flights call EventAnimEnd directly and finish at once. Init must run before the rest,
 * as it resets the state, creates the move timer and fills the interface ports.
 */
#include "game/widgets/int_itempanel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/panel_items.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kFlyPrefix = "item_fly_";
constexpr const char* kMovePrefix = "item_move_";
constexpr const char* kMarkPrefix = "mark_item_";
constexpr const char* kUnmarkPrefix = "unmark_item_";
constexpr const char* kDrag = "item_drag";
constexpr const char* kDrop = "item_drop";
constexpr const char* kSides[] = {"left", "right"};
constexpr int kItemZ = 13;

bool Starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A missing or non-string argument becomes an empty string, so a published operation can be called
// with too few arguments without throwing.
std::string Arg(const engine::Args& a, size_t i) {
  return a.size() > i && a[i].is_string() ? a[i].get<std::string>() : std::string();
}

std::string Area(const std::string& side) { return "obj_int_itempanel_btn_" + side; }
std::string Unable(const std::string& side) { return "spr_int_itempanel_btn_" + side + "_na"; }
}  // namespace

IntItemPanel::IntItemPanel(Game& game) : Widget(game, kName) {
  // Turns a member function taking one item name into a published operation. The inner lambda
  // copies fn, because it is called long after this constructor has returned.
  auto item_op = [this](void (IntItemPanel::*fn)(const std::string&)) {
    return [this, fn](const engine::Args& a) {
      (this->*fn)(Arg(a, 0));
      return Json();
    };
  };
  Publish("StartDrag", item_op(&IntItemPanel::StartDrag));
  Publish("StopDrag", item_op(&IntItemPanel::StopDrag));
  Publish("ItemMouseEnter", item_op(&IntItemPanel::ItemMouseEnter));
  Publish("ItemMouseLeave", item_op(&IntItemPanel::ItemMouseLeave));
  Publish("ArrowClick", [this](const engine::Args& a) {
    // Bound on the arrow: its name first, then the side.
    ArrowClick(Arg(a, 1));
    return Json();
  });
  Publish("EventAnimEnd", [this](const engine::Args& a) {
    // A transporter end: the moved object, then the event id.
    EventAnimEnd(Arg(a, 1));
    return Json();
  });
  // moving_ is cleared here or by the first slot move that reports its end, whichever comes first.
  Publish("TimerEnd", [this](const engine::Args&) {
    moving_ = false;
    return Json();
  });
}

IntItemPanelLook* IntItemPanel::Look() const { return dynamic_cast<IntItemPanelLook*>(impl()); }

double IntItemPanel::Offset() const { return panel_items::SlotSpacing(Look()); }

std::string IntItemPanel::Short(const std::string& item) { return panel_items::Short(item); }

void IntItemPanel::Init(int z) {
  Setup(z);
  auto& e = engine();
  // Ends still pending from an earlier run are forgotten, so a late report of one finds no entry
  // and does nothing.
  event_anim_end.clear();
  items_.clear();
  // True with no items means an empty list, which differs from the state after Hide, where there
  // is no list and DeleteObject and CreateHintTable return early.
  listed_ = true;
  saved_.clear();
  shown_rows_ = Json::array();
  container_.clear();
  fly_funcs_.clear();
  left_ = 0;
  size_ = panel_items::WindowSize(e, kDefaultSize);
  dragging_.clear();
  moving_ = first_move_ = false;
  flights_ = 0;
  shown_ = false;
  Subscribe(engine::msg::kCheatKeyPressed, [this](const Json& f) {
    if (state::Int(f, "key", -1) == IntTaskPanel::kCheatWinKey) CheatWinHo(game);
  });
  if (!e.scene.Exists(kMoveTimer)) e.timers.Create(kMoveTimer, Name());
  e.scene.Bind(kMoveTimer, engine::Trigger::End, engine::Handler::Named("int_itempanel.TimerEnd"));

  ItemPanelOps& p = game.interface.widgets.itempanel;
  // The ports capture this panel itself, so they may be called only while it exists.
  p.Show = [this](Json& rows) { Show(rows); };
  p.Hide = [this] { Hide(); };
  p.DeleteObject = [this](const std::string& item) { DeleteObject(item); };
  p.ShowHoHint = [this] { ShowHoHint(); };
  p.TryCompleteHo = [this] { TryCompleteHo(); };
  p.SetItemMark = [this](const std::string& item, int state) { SetItemMark(item, state); };
  p.IsShown = [this] { return shown_; };
  p.GetMarkedPostfix = [this](const std::string& item) { return GetMarkedPostfix(item); };
}

int IntItemPanel::IndexOf(const std::string& item) const { return panel_items::IndexOf(items_, item); }

// ---- showing and hiding ----

void IntItemPanel::Show(const Json& rows) {
  auto& e = engine();
  auto& scene = e.scene;
  // Must come before Save below: with the old bindings still in place, Save would record the
  // panel's own handlers as the item's triggers.
  GiveBack();
  // Slots of an earlier list still standing hold its items: replacing a slot would delete its item.
  ReturnItems();
  items_.clear();
  listed_ = true;
  // Replaced only after ReturnItems, which reads the old rows and the old container_ to find what
  // to put back.
  shown_rows_ = rows.is_array() ? rows : Json::array();
  for (const Json& r : shown_rows_) {
    if (!r.is_object()) continue;
    Item it{state::Text(r, "name"), Json::array(), state::Int(r, "marked"), state::Text(r, "postfix")};
    // A row without a hint keeps the empty array set above.
    if (const Json* h = state::Find(r, "hint")) it.hint = *h;
    items_.push_back(std::move(it));
  }
  for (const Item& it : items_) {
    engine::Object* o = scene.Find(it.name);
    // The exempt item and names with no scene object stay in items_ but get no panel handlers and
    // no saved triggers.
    if (it.name == kExempt || !o) continue;
    saved_[it.name] = panel_items::Save(scene, it.name);
    o->drag = true;
    engine::Scene::Bind(*o, engine::Trigger::DragStart, engine::Handler::Named("int_itempanel.StartDrag"));
    engine::Scene::Bind(*o, engine::Trigger::Drop, engine::Handler::Named("int_itempanel.StopDrag"));
    engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler::Named("int_itempanel.ItemMouseEnter"));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler::Named("int_itempanel.ItemMouseLeave"));
  }
  left_ = 0;
  // Kept as a member so that ReturnItems uses the container of the room that was current at Show,
  // whatever room is current when the panel has faded out.
  container_ = "obj_" + Short(game.room.GetCurrent()) + "_items";
  if (scene.Exists(container_) && scene.Exists(kSceneHub)) scene.Attach(container_, kSceneHub);
  shown_ = true;
  // Makes the MoveObjects call at the end place the slots directly instead of animating them from
  // nowhere.
  first_move_ = true;
  widget_util::SetState(e, Name(), true, true, false);

  IntItemPanelLook* l = Look();
  const double scale = l ? l->ITEM_SCALE : 0.6;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (it.name == kExempt) continue;
    // The hub holds the position in the row and the innermost object holds the scale and is what
    // gets carried, so dragging or hovering does not disturb the row.
    engine::Object& h = scene.Create(HubName(it.name), kItems);
    // The index counts the exempt item too, so its place stays empty: with a spacing of 100 and
    // the exempt item at index 1, its neighbours stand at 0 and 200.
    h.x = Offset() * static_cast<double>(i);
    h.y = 0;
    scene.Create(SubName(it.name), HubName(it.name));
    engine::Object& io = scene.Create(ItemObjName(it.name), SubName(it.name));
    io.z = kItemZ;
    io.sx = io.sy = scale;
    // The item's scene coordinates mean nothing inside a slot, so they are zeroed once it is
    // attached. If Attach fails, the slot stays without its item.
    if (scene.Attach(it.name, ItemObjName(it.name))) {
      engine::Object& o = scene.At(it.name);
      o.x = o.y = 0;
    }
    if (l) l->ItemAvailabilitySet(it.name, it.marked);
  }
  if (l)
    l->ShowAnim("show");
  else
    EventAnimEnd("show");
  // Needs the hubs created above, since a slot without a hub is skipped.
  MoveObjects();
}

// Walks shown_rows_ rather than items_, because Hide has already emptied items_ by the time its
// animation ends. Items removed by DeleteObject no longer have a hub and are passed over.
void IntItemPanel::ReturnItems() {
  auto& scene = engine().scene;
  for (const Json& r : shown_rows_) {
    const std::string item = state::Text(r, "name");
    if (item.empty() || item == kExempt || !scene.Exists(HubName(item))) continue;
    // An item that has been moved out of its slot is left where it is. One still inside must leave
    // before the hub is deleted, or it would be deleted with it; with no container it is just
    // detached.
    if (scene.ParentName(item) == ItemObjName(item)) {
      if (scene.Exists(container_))
        scene.Attach(item, container_);
      else
        scene.Detach(item);
    }
    scene.Delete(HubName(item));
  }
}

void IntItemPanel::GiveBack() {
  // Clearing saved_ afterwards makes a second call harmless, which matters because both Hide and
  // the next Show call this.
  for (const auto& [item, triggers] : saved_) panel_items::Restore(engine().scene, item, triggers);
  saved_.clear();
}

void IntItemPanel::Hide() {
  if (!shown_) return;
  shown_ = false;
  GiveBack();
  // The list goes at once, while the slots stay until the "hide" end so that they can fade with
  // the panel. Calls arriving during the fade find no items.
  items_.clear();
  listed_ = false;
  left_ = 0;
  dragging_.clear();
  moving_ = false;
  widget_util::SetInput(engine(), Name(), false);
  if (IntItemPanelLook* l = Look())
    l->HideAnim("hide");
  else
    EventAnimEnd("hide");
}

// ---- animation ends ----

void IntItemPanel::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == "show") {
    // If the panel was hidden before its show animation ended, input stays off.
    if (shown_) widget_util::SetInput(e, Name(), true);
    return;
  }
  if (id == "hide") {
    // A list shown again meanwhile keeps its panel and its slots.
    if (shown_) return;
    widget_util::SetState(e, Name(), false, false, false);
    ReturnItems();
    return;
  }
  // Other ids count only while they have an entry here. The entry is erased before acting, so a
  // second report of the same end is ignored.
  auto pending = event_anim_end.find(id);
  if (pending == event_anim_end.end()) return;
  // Copied, because the erase on the next line destroys the stored value.
  const Json params = pending->second;
  event_anim_end.erase(pending);
  const std::string item = state::Text(params, "name");
  if (id == kDrag) {
    if (IndexOf(item) < 0) return;  // taken off while it was carried
    dragging_ = item;
    // StartDrag switched the item's input off for the pick-up; it comes back once the item has
    // reached the cursor.
    widget_util::SetInput(e, item, true);
  } else if (id == kDrop) {
    if (IndexOf(item) >= 0) widget_util::SetInput(e, item, true);
  } else if (Starts(id, kFlyPrefix)) {
    EndFly(params);
    auto f = fly_funcs_.find(id);
    if (f == fly_funcs_.end()) return;
    // The callback is taken out of the map before it runs, so it may start another flight for the
    // same item without losing the new entry.
    auto func = std::move(f->second);
    fly_funcs_.erase(f);
    if (func) func();
  } else if (Starts(id, kMovePrefix)) {
    moving_ = false;
  }
}

void IntItemPanel::EndFly(const Json& params) {
  auto& scene = engine().scene;
  scene.Delete(state::Text(params, "game_name"));
  // Undoes the increment in AddObjectAnim; the count never drops below 0.
  flights_ = std::max(0, flights_ - 1);
  scene.Delete(state::Text(params, "fly"));
}

// ---- the window ----

void IntItemPanel::SetArrow(const std::string& side, bool able) {
  IntItemPanelLook* l = Look();
  if (l && l->HasArrowSetVisible()) {
    l->ArrowSetVisible(side, able);
    return;
  }
  auto& e = engine();
  // Default arrows: SetArrow("left", false) switches off input on obj_int_itempanel_btn_left and
  // shows spr_int_itempanel_btn_left_na if that picture exists.
  widget_util::SetInput(e, Area(side), able);
  if (engine::Object* na = e.scene.Find(Unable(side))) na->visible = !able;
}

void IntItemPanel::MoveObjects() {
  if (items_.empty()) return;
  auto& e = engine();
  auto& scene = e.scene;
  moving_ = true;
  // Both arrows start unable; the loop enables one again when it meets an item in the place just
  // outside that edge.
  for (const char* side : kSides) SetArrow(side, false);
  IntItemPanelLook* l = Look();
  const double offset = Offset();
  for (size_t i = 0; i < items_.size(); ++i) {
    const std::string& item = items_[i].name;
    if (item == kExempt) continue;
    // Slots 0 to size_ - 1 are visible. With size_ 7, an item at slot 7 enables the right arrow,
    // one at -1 the left arrow, and slots 0 to 6 are shown.
    const int now = panel_items::SlotOf(static_cast<int>(i), left_, size_);
    if (now == -1) SetArrow("left", true);
    if (now == size_) SetArrow("right", true);
    engine::Object* hub = scene.Find(HubName(item));
    if (!hub) continue;
    const double x = offset * now;
    const bool inside = now > -1 && now < size_;
    if (first_move_) {
      if (l) {
        l->ItemSet(hub->name, x, inside);
      } else {
        hub->x = x;
        // Without a look, slots outside the window are hidden by zero scale and alpha.
        hub->sx = hub->sy = hub->alpha = inside ? 1 : 0;
      }
      continue;
    }
    // The old slot is read back from the hub's position, as it is stored nowhere else. Rounding
    // absorbs small errors: at a spacing of 100, an x of 199.9 still gives slot 2.
    const int old = static_cast<int>(std::lround(hub->x / offset));
    const int type = panel_items::MoveType(old, now, size_);
    const std::string id = kMovePrefix + item;
    // Registered before the animation starts, as a look may report the end at once. The value can
    // be empty because the move branch uses only the id.
    event_anim_end[id] = Json::object();
    if (l)
      l->ItemMoveAnim(hub->name, type, x, id);
    else
      hub->x = x;
  }
  // A direct placement has nothing to wait for, so moving_ is dropped and the timer is not
  // started.
  if (first_move_) {
    first_move_ = false;
    moving_ = false;
    return;
  }
  if (!scene.Exists(kMoveTimer)) return;
  e.timers.SetTime(kMoveTimer, panel_items::MoveTime(l));
  e.timers.Play(kMoveTimer);
}

void IntItemPanel::ArrowClick(const std::string& arrow) {
  if (panel_items::Scroll(arrow, left_, size_, static_cast<int>(items_.size()))) MoveObjects();
}

// ---- removing and marking ----

void IntItemPanel::DeleteObject(const std::string& item) {
  if (!listed_) return;
  const int index = IndexOf(item);
  if (index < 0) return;
  auto& e = engine();
  auto& scene = e.scene;
  const std::string itm = ItemObjName(item);
  // An item can be removed while it is carried, for instance by its own drop trigger; the carry
  // must end before the carried object is deleted below.
  if (dragging_ == item) {
    panel_items::StopCarry(e, itm);
    dragging_.clear();
    e.cursor.Set(CURSOR_DEFAULT);
  }
  // Taken out of the slot first, so that deleting the slot cannot delete an item that is to be
  // parked.
  if (scene.ParentName(item) == itm) scene.Detach(item);
  // Worked out with the index the item had before the erase below.
  left_ = panel_items::LeftAfterRemoval(index, left_, size_);
  items_.erase(items_.begin() + index);
  MoveObjects();
  const IntItemPanelLook* l = Look();
  auto saved = saved_.find(item);
  // A kept item gets its own triggers back and is parked; otherwise it is deleted from the scene.
  if (l && l->DONT_DELETE_ITEMS && scene.Exists(item)) {
    if (saved != saved_.end()) panel_items::Restore(scene, item, saved->second);
    panel_items::Park(scene, item, kParking, Name());
  } else {
    scene.Delete(item);
  }
  // Erased only after Restore has read it. From here on GiveBack no longer touches this item.
  if (saved != saved_.end()) saved_.erase(saved);
  scene.Delete(itm);
  scene.Delete(HubName(item));
}

void IntItemPanel::SetItemMark(const std::string& item, int state) {
  const int index = IndexOf(item);
  if (index < 0) return;
  items_[index].marked = state;
  // The look recolours at once, so its pending end is settled here.
  const std::string id = (state == 1 ? kMarkPrefix : kUnmarkPrefix) + item;
  if (IntItemPanelLook* l = Look()) l->ItemAvailabilitySet(item, state);
  event_anim_end.erase(id);
}

// The answer does not depend on the current mark. It is empty both for an item without a postfix
// and for one not on the panel.
std::string IntItemPanel::GetMarkedPostfix(const std::string& item) const {
  const int index = IndexOf(item);
  return index < 0 ? std::string() : items_[index].postfix;
}

// ---- hints and the win ----

IntItemPanel::Hint IntItemPanel::CreateHintTable() {
  // A default Hint has a null record, which ShowHoHint takes as nothing to hint at.
  if (!listed_) return {};
  auto& e = engine();
  panel_items::HintChoice choice;
  for (const Item& it : items_) panel_items::Offer(e, it.hint, choice);
  if (choice.candidates.empty()) {
    if (choice.misses == 0) e.log.Write(kNoTasksLine);
    return {};
  }
  // The upper bound is inclusive, hence the minus one: three candidates give an index from 0 to 2.
  // The reference points into the hints held by items_, so the list must not change before the
  // loop below ends.
  const Json& chosen = *choice.candidates[e.random.Int(0, static_cast<int>(choice.candidates.size()) - 1)];
  Hint hint{panel_items::HintRecord(e, chosen), {}};
  for (const Json& name : chosen) {
    const std::string n = name.get<std::string>();
    const int index = IndexOf(n);
    if (index < 0 || n == kExempt) continue;
    // LeftShowing gives the window start at which the item is visible; if that equals left_, no
    // scrolling is needed. The loop stops after the first item that needs it, since a second
    // scroll could push that one out again.
    const int left = panel_items::LeftShowing(index, left_, size_);
    if (left == left_) continue;
    left_ = left;
    MoveObjects();
    hint.moved = n;
    break;
  }
  return hint;
}

void IntItemPanel::SendHint(const Hint& hint) {
  Json record = hint.record;
  if (!hint.moved.empty()) {
    // The record was built before the row scrolled, so the scrolled item's coordinates are read
    // again now and written into its targets.
    const engine::Point p = engine().scene.PositionIn(hint.moved);
    for (Json& target : record["hint"])
      if (state::Text(target, "obj_name") == hint.moved) {
        target["pos_x"] = p.x;
        target["pos_y"] = p.y;
      }
  }
  engine().bus.Send(Command_Effect_ShowHoHint, record);
}

void IntItemPanel::ShowHoHint() {
  const Hint hint = CreateHintTable();
  if (hint.record.is_null()) {
    engine().bus.Send(msg::Event_HoHint_NoObjects, Json::object());
    return;
  }
  if (!moving_) {
    engine().bus.Send(Command_Effect_ShowHoHint, hint.record);
    return;
  }
  // Sent once the slots stand still, from where the scrolled item stands then.
  Game& g = game;
  // The panel is looked up by name when the action runs, so nothing is sent if the module is gone
  // by then. The hint is captured by copy, as the local one ends with this call.
  game.cmn.WaitAndRun(Action("int_itempanel.ShowHoHint",
                             [&g, hint] {
                               if (auto* panel = g.engine.modules.Get<IntItemPanel>(kName)) panel->SendHint(hint);
                             }),
                      kHintWait);
}

void IntItemPanel::TryCompleteHo() {
  // shown_ is tested because Hide also empties the list, and that must not count as a win.
  if (shown_ && items_.empty()) engine().bus.Send(msg::Event_DialogHo_Show, Json::object());
}

// ---- flying in ----

void IntItemPanel::AddObjectAnim(const std::string& item, const std::string& object, std::function<void()> on_end) {
  const int index = IndexOf(item);
  auto& scene = engine().scene;
  // A rejected call starts no flight and never runs on_end.
  if (index < 0 || item == kExempt || !scene.Exists(object) || !scene.Exists(SubName(item))) return;
  const std::string fly = "fly_int_itempanel_" + Short(item);
  panel_items::MakeFlyHolder(scene, fly, object, InterfaceWidget_Top_Name);
  ++flights_;
  const std::string id = kFlyPrefix + item;
  // Both entries must be stored before the animation is asked for: the default look reports its
  // end inside the call, and an unknown id would be dropped.
  event_anim_end[id] = Json{{"name", item}, {"game_name", object}, {"fly", fly}};
  fly_funcs_[id] = std::move(on_end);
  // Scrolled into view, so the flight ends in a visible slot.
  if (const int left = panel_items::LeftShowing(index, left_, size_); left != left_) {
    left_ = left;
    MoveObjects();
  }
  if (IntItemPanelLook* l = Look())
    l->ItemFlyAnim(fly, SubName(item), item, id);
  else
    EventAnimEnd(id);
}

void IntItemPanel::StdItemFlyAnimation(const std::string& object, const std::string& target,
                                       const std::string& end_trig, const engine::Args& end_args, int show) {
  panel_items::SendFlight(engine(), engine::TransKind::SceneToInventory, object, target, end_trig, end_args,
                          Json{{"show", show}});
}

void IntItemPanel::StdItemDragAnimation(const std::string& object, const std::string& target,
                                        const std::string& end_trig, const engine::Args& end_args) {
  panel_items::SendFlight(engine(), engine::TransKind::InventoryToCursor, object, target, end_trig, end_args,
                          Json::object());
}

void IntItemPanel::StdItemDropAnimation(const std::string& object, const std::string& target,
                                        const std::string& end_trig, const engine::Args& end_args, double scale) {
  panel_items::SendFlight(engine(), engine::TransKind::CursorToInventory, object, target, end_trig, end_args,
                          Json{{"scale", scale}});
}

// ---- drag and drop, hover ----

void IntItemPanel::StartDrag(const std::string& item) {
  if (IndexOf(item) < 0 || item == kExempt) return;
  auto& e = engine();
  // Set before the animation, so that DeleteObject can already recognise the item as carried
  // during the pick-up.
  dragging_ = item;
  widget_util::SetInput(e, item, false);
  e.cursor.Set(CURSOR_NULL);
  event_anim_end[kDrag] = Json{{"name", item}};
  if (IntItemPanelLook* l = Look())
    l->ItemDragAnim(ItemObjName(item), SubName(item), kDrag);
  else
    EventAnimEnd(kDrag);
  // Show replaced the item's own drag trigger with the panel's, so it is run from here.
  panel_items::RunSaved(e, saved_, item, engine::Trigger::DragStart);
  game.cmn.PlayAudio("sfx", kTakeSound, 0, 0, std::nullopt);
}

void IntItemPanel::StopDrag(const std::string& item) {
  auto& e = engine();
  if (!e.scene.Exists(item) || IndexOf(item) < 0) return;
  const std::string itm = ItemObjName(item);
  panel_items::StopCarry(e, itm);
  widget_util::SetInput(e, item, false);
  // The drop trigger may take the item off the panel.
  panel_items::RunSaved(e, saved_, item, engine::Trigger::Drop);
  // Used items have left the panel (and the scene); the rest fly back into their slots.
  if (e.scene.Exists(item) && IndexOf(item) >= 0) {
    e.cursor.Set(CURSOR_DEFAULT);
    event_anim_end[kDrop] = Json{{"name", item}};
    IntItemPanelLook* l = Look();
    if (l)
      l->ItemDropAnim(itm, SubName(item), kDrop);
    else
      EventAnimEnd(kDrop);
    game.cmn.PlayAudio("sfx", kDropSound, 0, 0, std::nullopt);
  }
  // Cleared only after the drop trigger has run, so a DeleteObject call made from it still sees
  // the item as dragged.
  dragging_.clear();
  e.cursor.Set(CURSOR_DEFAULT);
}

void IntItemPanel::ItemMouseEnter(const std::string& item) {
  // This animation id has no entry in event_anim_end, so its end is ignored.
  if (IntItemPanelLook* l = Look()) l->ItemMouseEnterAnim(ItemObjName(item), "item_menter");
  panel_items::RunSaved(engine(), saved_, item, engine::Trigger::Enter);
}

void IntItemPanel::ItemMouseLeave(const std::string& item) {
  if (IntItemPanelLook* l = Look()) l->ItemMouseLeaveAnim(ItemObjName(item), "item_mleave");
  panel_items::RunSaved(engine(), saved_, item, engine::Trigger::Leave);
}

}  // namespace curio::game
