#include "game/widgets/int_inventory.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/text_hash.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/panel_items.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kBtnLeft = "obj_int_inventory_btn_left";
constexpr const char* kBtnRight = "obj_int_inventory_btn_right";
constexpr const char* kSprLeft = "spr_int_inventory_btn_left";
constexpr const char* kSprRight = "spr_int_inventory_btn_right";
constexpr const char* kSprLeftNa = "spr_int_inventory_btn_left_na";
constexpr const char* kSprRightNa = "spr_int_inventory_btn_right_na";
constexpr const char* kStopDragging = "stop_dragging";
constexpr int kItemZ = 13;
constexpr const char* kFlyPrefix = "item_fly";
constexpr const char* kMovePrefix = "item_move";
constexpr const char* kDragPrefix = "item_drag";
constexpr const char* kDropPrefix = "item_drop";
// The names of an item's three objects: one length of prefix, so one name turns into another in place.
constexpr std::string_view kHubPrefix = "hub_int_inventory_";
constexpr std::string_view kSubPrefix = "sub_int_inventory_";
constexpr std::string_view kItemPrefix = "itm_int_inventory_";
constexpr size_t kPrefixLength = kHubPrefix.size();
static_assert(kSubPrefix.size() == kPrefixLength && kItemPrefix.size() == kPrefixLength);

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The strip's pick-up order, kept in the current track: a level load adds the carried items again in story
// order, and each goes back to the place the player had it in.
constexpr const char* kOrderKey = "inventory_order";
Json* PickupOrder(Game& game) {
  Json& g = game.kelm_global();
  if (!g.is_object()) return nullptr;
  // The track's name read in place: the strip asks at every add and removal.
  const Json* current = state::Find(g, "currentprogress");
  const std::string_view track =
      current && current->is_string() ? std::string_view(current->get_ref<const std::string&>()) : "std";
  Json* common = state::TrackCommon(g, track);
  if (!common || !common->is_object()) return nullptr;
  // Looked up before it is made: the table's index operator builds a node to look with.
  Json* order = state::Find(*common, kOrderKey);
  if (!order) order = &(*common)[kOrderKey];
  if (!order->is_array()) *order = Json::array();
  return order;
}
// Compared in place: comparing a saved entry with a text would first make a saved value of the text.
bool IsItem(const Json& entry, const std::string& item) {
  const std::string* text = entry.get_ptr<const std::string*>();
  return text && *text == item;
}
long PickupRank(const Json& order, const std::string& item) {
  for (size_t i = 0; i < order.size(); ++i)
    if (IsItem(order[i], item)) return static_cast<long>(i);
  return -1;
}
// Entries before `from` are known not to be the item.
void ForgetPickup(Json* order, const std::string& item, size_t from = 0) {
  if (!order) return;
  for (size_t i = from; i < order->size();)
    if (IsItem((*order)[i], item))
      order->erase(i);
    else
      ++i;
}

std::string FirstText(const engine::Args& args) {
  return !args.empty() && args[0].is_string() ? args[0].get<std::string>() : std::string();
}
}  // namespace

IntInventory::IntInventory(Game& game) : Widget(game, kName) {
  item_triggers_[engine::Trigger::DragStart] = engine::Handler::Named("int_inventory.StartDrag");
  item_triggers_[engine::Trigger::Drop] = engine::Handler::Named("int_inventory.StopDrag");
  item_triggers_[engine::Trigger::Enter] = engine::Handler::Named("int_inventory.ItemMouseEnter");
  item_triggers_[engine::Trigger::Leave] = engine::Handler::Named("int_inventory.ItemMouseLeave");
  // What scene data, the look and the transporter call by name.
  auto sprite_op = [this](void (IntInventory::*fn)(const std::string&)) {
    return [this, fn](const engine::Args& a) {
      (this->*fn)(FirstText(a));
      return Json();
    };
  };
  Publish("StartDrag", sprite_op(&IntInventory::StartDrag));
  // A drop answers what the item's own drop handler answered (true when a place took it).
  Publish("StopDrag", [this](const engine::Args& a) { return StopDrag(FirstText(a)); });
  Publish("ItemMouseEnter", sprite_op(&IntInventory::ItemMouseEnter));
  Publish("ItemMouseLeave", sprite_op(&IntInventory::ItemMouseLeave));
  Publish("ArrowClick", [this](const engine::Args& a) {
    // Bound on the arrow: its name first, then the side.
    if (a.size() > 1 && a[1].is_string()) ArrowClick(a[1].get<std::string>());
    return Json();
  });
  Publish("Show", [this](const engine::Args& a) {
    Show(a.size() > 1 && a[1].is_boolean() && a[1].get<bool>());
    return Json();
  });
  Publish("EventAnimEnd", [this](const engine::Args& a) {
    // A transporter end: the moved object, then the event id.
    if (a.size() > 1 && a[1].is_string()) EventAnimEnd(a[1].get<std::string>());
    return Json();
  });
  Publish("Switch", [this](const engine::Args&) {
    Switch();
    return Json();
  });
  Publish("TimerEnd", [this](const engine::Args&) {
    if (shared_hides_)
      StartHide();
    else
      moving_ = false;
    return Json();
  });
  Publish("CloseTimerEnd", [this](const engine::Args&) {
    Hide(false);
    return Json();
  });
}

IntInventoryLook* IntInventory::Look() const { return look_.Of(impl()); }

double IntInventory::Offset() const { return panel_items::SlotSpacing(Look()); }

std::string IntInventory::Short(const std::string& item) { return panel_items::Short(item); }
// Each in one allocation: a level start's replay names them for every item it adds and removes.
std::string IntInventory::HubName(const std::string& item) {
  return Joined({kHubPrefix, panel_items::ShortView(item)});
}
std::string IntInventory::SubName(const std::string& item) {
  return Joined({kSubPrefix, panel_items::ShortView(item)});
}
std::string IntInventory::ItemObjName(const std::string& item) {
  return Joined({kItemPrefix, panel_items::ShortView(item)});
}

void IntInventory::Init(int z) {
  Setup(z, {}, IntTaskHeader::Of(game) ? IntTaskHeader::kInventoryImpl : "");
  auto& e = engine();
  items_.clear();
  fly_funcs_.clear();
  event_anim_end.clear();
  left_ = 0;
  size_ = panel_items::WindowSize(e, kDefaultSize);
  open_ = true;
  autohide_ = false;
  pointer_over_ = false;
  moving_ = false;
  flights_ = 0;
  dragging_.clear();
  do_not_drop_ = false;
  taskheader_ = false;
  block_input_ = false;
  layout_holds_ = 0;
  layout_due_ = false;
  arm_due_.reset();
  order_ = nullptr;
  unmade_ = 0;
  made_count_ = 0;
  StartState();

  Subscribe(Command_Inventory_IncreaseZ, [this](const Json&) { engine().scene.At(Name()).z += 1; });
  Subscribe(Command_Inventory_DecreaseZ, [this](const Json&) { engine().scene.At(Name()).z -= 1; });
  if (HasCloseTimer()) {
    if (!e.scene.Exists(kCloseTimer)) e.timers.Create(kCloseTimer, Name());
    e.scene.Bind(kCloseTimer, engine::Trigger::End, engine::Handler::Named("int_inventory.CloseTimerEnd"));
  }
  if (!e.scene.Exists(kMoveTimer)) e.timers.Create(kMoveTimer, Name());
  e.scene.Bind(kMoveTimer, engine::Trigger::End, engine::Handler::Named("int_inventory.TimerEnd"));

  InventoryOps& p = game.interface.widgets.inventory;
  p.AddObject = [this](const std::string& item, const std::string& object, const std::string& picture,
                       Callback on_end) { AddObject(item, object, picture, std::move(on_end)); };
  p.DeleteObject = [this](const std::string& item) { DeleteObject(item); };
  p.Show = [this](bool over) { Show(over); };
  p.Hide = [this](std::optional<bool> over) { Hide(over); };
  p.IsOpen = [this] { return open_; };
  p.SetAutohide = [this](bool a, bool force) { SetAutohide(a, force); };
  p.GetAutohide = [this] { return autohide_; };
  p.ShowObject = [this](const std::string& item) { ShowObject(item); };
  p.ObjectDoNotDrop = [this] { ObjectDoNotDrop(); };
  p.Items = [this] {
    std::vector<std::string> names;
    for (const Item& item : items_) names.push_back(item.name);
    return names;
  };
  p.HoldLayout = [this](bool hold) {
    if (hold)
      HoldLayout();
    else
      ReleaseLayout();
  };
}

void IntInventory::Destroy() { Widget::Destroy(); }

void IntInventory::Switch() {
  if (IntTaskHeader* header = IntTaskHeader::Of(game)) header->MouseDown("inventory");
}

int IntInventory::IndexOf(const std::string& item) const { return panel_items::IndexOf(items_, item); }

int IntInventory::InvGetObjPos(int index) const { return panel_items::SlotOf(index, left_, size_); }

// ---- timers ----

void IntInventory::ArmShared(double seconds, bool hide) {
  if (layout_holds_ > 0) {
    arm_due_ = Arm{seconds, hide};
    return;
  }
  auto& e = engine();
  if (!e.scene.Exists(kMoveTimer)) return;
  shared_hides_ = hide;
  e.timers.SetTime(kMoveTimer, seconds);
  e.timers.Play(kMoveTimer);
}

void IntInventory::ArmClose() {
  auto& e = engine();
  if (!e.scene.Exists(kCloseTimer)) return;
  e.timers.SetTime(kCloseTimer, kCloseDelay);
  e.timers.Play(kCloseTimer);
}

// ---- opening and closing ----

void IntInventory::Show(bool pointer_over) {
  pointer_over_ = pointer_over;
  if (!open_ && (flights_ > 0 || !autohide_ || pointer_over)) {
    if (engine::Object* panel = engine().scene.Find(kPanel)) panel->input = false;
    block_input_ = true;
    ArmClose();
    open_ = true;
    if (IntInventoryLook* l = Look())
      l->ShowAnim("show");
    else
      EventAnimEnd("show");
    return;
  }
  Hide(false);
}

void IntInventory::Hide(std::optional<bool> pointer_over) {
  if (pointer_over) pointer_over_ = *pointer_over;
  ArmShared(kHideDelay, true);
}

void IntInventory::StartHide() {
  if (taskheader_ || !open_ || pointer_over_ || flights_ > 0 || !autohide_ || !dragging_.empty()) return;
  open_ = false;
  if (IntInventoryLook* l = Look())
    l->HideAnim("hide");
  else
    EventAnimEnd("hide");
}

void IntInventory::SetAutohide(bool autohide, bool force) {
  autohide_ = autohide;
  if (!autohide && force) {
    open_ = true;
    if (IntInventoryLook* l = Look()) l->ForceShow();
  }
}

// ---- animation ends ----

void IntInventory::EventAnimEnd(const std::string& id) {
  if (block_input_) {
    // The first end after an opening gives the panel back its presses.
    ArmClose();
    if (engine::Object* panel = engine().scene.Find(kPanel)) panel->input = true;
    block_input_ = false;
  }
  auto pending = event_anim_end.find(id);
  const Json params = pending != event_anim_end.end() ? pending->second : Json::object();
  if (id == "show" || id == "hide" || id == "taskheader_show" || id == "item_menter" || id == "item_mleave") return;
  if (id == "taskheader_hide") {
    taskheader_ = false;
    open_ = false;
    return;
  }
  if (pending == event_anim_end.end()) return;
  event_anim_end.erase(pending);
  if (Contains(id, kFlyPrefix)) {
    EndFlyIn(params);
    if (auto f = fly_funcs_.find(id); f != fly_funcs_.end()) {
      // Run after the bookkeeping: the operation may add or remove items itself.
      auto func = std::move(f->second);
      fly_funcs_.erase(f);
      const std::string item = state::Text(params, "name");
      if (IndexOf(item) >= 0) RunAddEnd(item, func, true);
    }
    return;
  }
  if (Contains(id, kMovePrefix)) {
    moving_ = false;
    return;
  }
  if (Contains(id, kDragPrefix)) {
    const std::string item = state::Text(params, "name");
    if (IndexOf(item) < 0) return;  // removed while it was carried
    dragging_ = item;
    if (engine::Object* s = engine().scene.Find(item)) s->input = true;
    return;
  }
  if (Contains(id, kDropPrefix)) EndFlyBack(state::Text(params, "name"));
}

void IntInventory::FlightDone() { flights_ = std::max(0, flights_ - 1); }

void IntInventory::EndFlyIn(const Json& params) {
  auto& scene = engine().scene;
  scene.Delete(state::Text(params, "game_name"));
  FlightDone();
  scene.Delete(state::Text(params, "fly"));
  Hide(std::nullopt);
}

void IntInventory::EndFlyBack(const std::string& item) {
  if (engine::Object* s = engine().scene.Find(item)) {
    s->input = true;
    if (!s->user.is_object()) s->user = Json::object();
    s->user[kStopDragging] = 0;
  }
  FlightDone();
  Hide(false);
}

// ---- adding, removing, showing ----

void IntInventory::AddObject(const std::string& item, const std::string& object_given, const std::string& picture,
                             std::function<void()> on_end) {
  auto& e = engine();
  auto& scene = e.scene;
  engine::Object* sprite = scene.Find(item);
  if (!sprite) {
    // Every caller names an item sprite of the scene; a missing one is a fault of the scene data.
    e.log.Write("Inventory: no item object " + item);
    return;
  }
  std::string object = object_given;
  if (engine::Object* o = object.empty() ? nullptr : scene.Find(object))
    o->input = false;
  else
    object.clear();
  const bool loading = e.LevelLoading();
  if (!object.empty() && loading) {
    scene.Delete(object);
    object.clear();
  }

  int index = IndexOf(item);
  if (index >= 0) {
    ++items_[index].count;
  } else {
    // A new item goes last; while a load puts the carried items back, each goes before those picked up later.
    Json* order = Order();
    const long rank = order ? PickupRank(*order, item) : -1;
    size_t at = items_.size();
    if (loading && rank >= 0)
      for (size_t j = 0; j < items_.size(); ++j)
        if (PickupRank(*order, items_[j].name) > rank) {
          at = j;
          break;
        }
    if (order && (!loading || rank < 0)) {
      // An item the order does not hold (rank -1) has nothing to forget; one it holds sits first at its rank.
      if (rank >= 0) ForgetPickup(order, item, static_cast<size_t>(rank));
      order->push_back(item);
    }
    engine::Triggers own = panel_items::TakeOver(*sprite, item_triggers_);
    sprite->drag = true;
    Item fresh;
    fresh.name = item;
    fresh.saved = std::move(own);
    fresh.saved_place = loading && rank >= 0;
    fresh.short_hash = engine::TextHash{}(panel_items::ShortView(item));
    items_.insert(items_.begin() + static_cast<long>(at), std::move(fresh));
    index = static_cast<int>(at);
  }
  Item& entry = items_[index];
  entry.func = on_end;
  const int count = entry.count;

  left_ = panel_items::LeftShowing(index, left_, size_);
  const int slot = InvGetObjPos(index);
  std::string sub;  // named when needed: a load's late add needs it not
  if (count == 1) {
    entry.position = slot;
    if (layout_holds_ > 0 && loading && MakesObjectsLate() && !ShortShared(index)) {
      sprite->x = sprite->y = 0;
      sprite->input = true;
      entry.unmade = true;
      entry.made_order = made_count_++;
      if (sprite->parent)
        entry.holder.assign(sprite->parent->name);
      else
        entry.holder.clear();
      ++unmade_;
    } else {
      // Objects made at once come after those of the earlier adds.
      MakeLateObjects();
      sub = SubName(item);
      const IntInventoryLook* l = Look();
      MakeObjects(item, sub, SlotPoint(slot), l ? l->ITEM_SCALE : 0.8, true);
      sprite->x = sprite->y = 0;
      sprite->input = true;
      ItemObjectsMade(item);
    }
  }

  if (object.empty()) {
    RunAddEnd(item, on_end, false);
  } else {
    if (sub.empty()) sub = SubName(item);
    const std::string fly = "fly_int_inventory_" + Short(item) + "_" + std::to_string(count);
    panel_items::MakeFlyHolder(scene, fly, object, InterfaceWidget_Top_Name);
    ++flights_;
    const std::string id = "item_fly_" + item + "_" + std::to_string(count);
    event_anim_end[id] = Json{{"name", item}, {"game_name", object}, {"pos", slot}, {"count", count}, {"fly", fly}};
    // This add's own end operation: a second add before the first flight ends must not take it over.
    fly_funcs_[id] = on_end;
    if (count == 1)
      if (engine::Object* s = scene.Find(sub)) s->sx = s->sy = 0;
    if (IntInventoryLook* l = Look())
      l->ItemFlyAnim(fly, sub, count, id, picture);
    else
      EventAnimEnd(id);
  }
  Show(false);
  MoveObjects();
}

void IntInventory::MakeObjects(const std::string& item, const std::string& sub, engine::Point hub_at, double item_scale,
                               bool attach) {
  auto& scene = engine().scene;
  // The hub's name becomes the item object's once the hub has its child: the prefixes are of one length.
  std::string name = HubName(item);
  engine::Object& h = scene.Create(name, kItems);
  h.x = hub_at.x;
  h.y = hub_at.y;
  scene.Create(sub, name);
  name.replace(0, kPrefixLength, kItemPrefix);
  engine::Object& io = scene.Create(name, sub);
  io.z = kItemZ;
  io.sx = io.sy = item_scale;
  if (attach) scene.Attach(item, name);
}

bool IntInventory::ShortShared(int index) const {
  const std::size_t hash = items_[index].short_hash;
  for (size_t i = 0; i < items_.size(); ++i)
    if (static_cast<int>(i) != index && items_[i].short_hash == hash) return true;
  return false;
}

void IntInventory::MakeLateObjects() {
  if (unmade_ == 0) return;
  unmade_ = 0;
  std::vector<size_t> due;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].unmade) due.push_back(i);
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) { return items_[a].made_order < items_[b].made_order; });
  auto& scene = engine().scene;
  const IntInventoryLook* l = Look();
  const double scale = l ? l->ITEM_SCALE : 0.8;
  for (size_t i : due) {
    Item& entry = items_[i];
    entry.unmade = false;
    // Moved meanwhile, the sprite stays where it was moved to; gone, it has nothing to go in.
    const engine::Object* sprite = scene.Find(entry.name);
    const bool attach = sprite && (sprite->parent ? sprite->parent->name == entry.holder : entry.holder.empty());
    std::string().swap(entry.holder);
    MakeObjects(entry.name, SubName(entry.name), SlotPoint(entry.position), scale, attach);
    ItemObjectsMade(entry.name);
  }
}

void IntInventory::DeleteObject(const std::string& item) {
  const int index = IndexOf(item);
  if (index < 0) {
    Removed();
    return;
  }
  auto& e = engine();
  auto& scene = e.scene;
  std::string itm = ItemObjName(item);
  auto stop_carry = [&e, &itm] { panel_items::StopCarry(e, itm); };
  if (dragging_ == item) {
    // The drag raised no flight count, so ending it lowers none.
    stop_carry();
    dragging_.clear();
    e.cursor.Set(CURSOR_DEFAULT);
    Hide(false);
  }
  // A fly-back under way ends with the item object, and its end never comes: it counts as ended now. A load's
  // replay has no end pending at all, so it builds no name to look for.
  if (!event_anim_end.empty())
    if (auto back = event_anim_end.find(std::string(kDropPrefix) + "_" + item); back != event_anim_end.end()) {
      event_anim_end.erase(back);
      FlightDone();
    }
  if (const engine::Object* s = scene.Find(item); s && s->parent && s->parent->name == itm) scene.Detach(item);

  left_ = panel_items::LeftAfterRemoval(index, left_, size_);

  const engine::Triggers saved = std::move(items_[index].saved);
  // Used during the load that put it back in its saved place: the save holds it, so the replay takes it again
  // later, and it keeps that place.
  const bool keeps_place = items_[index].saved_place && e.LevelLoading();
  // Added and taken out again while a load held the strip: it never got its objects.
  const bool unmade = items_[index].unmade;
  if (unmade) --unmade_;
  items_.erase(items_.begin() + index);
  if (!keeps_place) ForgetPickup(Order(), item);
  panel_items::Restore(scene, item, saved);
  MoveObjects();
  stop_carry();
  const IntInventoryLook* l = Look();
  if (!l || l->DONT_DELETE_ITEMS) {
    if (scene.Exists(item)) panel_items::Park(scene, item, kParking, Name());
  } else {
    scene.Delete(item);
  }
  if (!unmade) {
    scene.Delete(itm);
    // The item object's name, gone with it, becomes the hub's.
    std::string& hub = itm;
    hub.replace(0, kPrefixLength, kHubPrefix);
    scene.Delete(hub);
  }
  if (RemovalCloses()) Hide(std::nullopt);
  Removed();
}

void IntInventory::ShowObject(const std::string& item) {
  const int index = IndexOf(item);
  if (index < 0) return;
  const int left = panel_items::LeftShowing(index, left_, size_);
  if (left == left_) return;
  left_ = left;
  MoveObjects();
}

void IntInventory::ArrowClick(const std::string& arrow) {
  if (moving_) return;
  if (panel_items::Scroll(arrow, left_, size_, static_cast<int>(items_.size()))) MoveObjects();
}

// ---- re-layout ----

void IntInventory::SetArrows(bool left_able, bool right_able) {
  auto& scene = engine().scene;
  auto set = [&scene](const char* name, bool on, bool input) {
    if (engine::Object* o = scene.Find(name)) {
      if (input)
        o->input = on;
      else
        o->visible = on;
    }
  };
  set(kBtnLeft, left_able, true);
  set(kSprLeft, left_able, false);
  set(kSprLeftNa, !left_able, false);
  set(kBtnRight, right_able, true);
  set(kSprRight, right_able, false);
  set(kSprRightNa, !right_able, false);
}

void IntInventory::MoveHub(const std::string& item, int move_type, int slot, const std::string& id) {
  if (IntInventoryLook* l = Look()) l->ItemMoveAnim(HubName(item), move_type, SlotPoint(slot).x, id);
}

Json* IntInventory::Order() {
  const bool keep = layout_holds_ > 0 && engine().LevelLoading();
  if (keep && order_) return order_;
  Json* order = PickupOrder(game);
  order_ = keep ? order : nullptr;
  return order;
}

void IntInventory::HoldLayout() { ++layout_holds_; }

void IntInventory::ReleaseLayout() {
  if (layout_holds_ == 0 || --layout_holds_ > 0) return;
  MakeLateObjects();
  order_ = nullptr;
  const std::optional<Arm> arm = std::exchange(arm_due_, std::nullopt);
  // A closing arm came before the slides; a re-layout's comes after them, so that it ends after them.
  if (arm && arm->hide) ArmShared(arm->seconds, true);
  if (layout_due_) {
    layout_due_ = false;
    LayOut();
  }
  if (arm && !arm->hide) ArmShared(arm->move_time ? panel_items::MoveTime(Look()) : arm->seconds, false);
}

void IntInventory::MoveObjects() {
  moving_ = true;
  // Each slide started here would be replaced by the next call's before a frame passes; no time passes while
  // held, so one layout at the release ends where the last one would have.
  if (layout_holds_ > 0) {
    layout_due_ = true;
    // The re-layout's time is the look's, asked once at the release.
    arm_due_ = Arm{0, false, true};
    return;
  }
  LayOut();
  ArmShared(panel_items::MoveTime(Look()), false);
}

void IntInventory::LayOut() {
  bool left_able = false, right_able = false;
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& entry = items_[i];
    const std::string& item = entry.name;
    const int now = InvGetObjPos(static_cast<int>(i));
    const int old = std::exchange(entry.position, now);
    if (now == -1) left_able = true;
    if (now == size_) right_able = true;
    const int type = panel_items::MoveType(old, now, size_);
    const std::string id = std::string(kMovePrefix) + "_" + item;
    event_anim_end[id] = Json::object();
    MoveHub(item, type, now, id);
  }
  SetArrows(left_able, right_able);
}

// ---- drag and drop, hover ----

Json IntInventory::RunSaved(const std::string& sprite, engine::Trigger t) {
  const int index = IndexOf(sprite);
  return panel_items::RunSaved(engine(), index < 0 ? nullptr : &items_[index].saved, sprite, t);
}

void IntInventory::StartDrag(const std::string& sprite) {
  if (IndexOf(sprite) < 0) return;
  auto& e = engine();
  e.cursor.Set(CURSOR_NULL);
  const std::string id = kDragPrefix;
  event_anim_end[id] = Json{{"name", sprite}};
  if (IntInventoryLook* l = Look()) l->ItemDragAnim(ItemObjName(sprite), SubName(sprite), id);
  dragging_ = sprite;
  if (engine::Object* s = e.scene.Find(sprite)) s->input = false;
  RunSaved(sprite, engine::Trigger::DragStart);
}

Json IntInventory::StopDrag(const std::string& sprite) {
  auto& e = engine();
  engine::Object* s = e.scene.Find(sprite);
  if (!s) return Json();
  const bool flying_back = state::Int(s->user, kStopDragging) == 1;
  Dropped(sprite, flying_back);
  if (flying_back) return Json();
  const std::string itm = ItemObjName(sprite);
  panel_items::StopCarry(e, itm);
  s->input = false;
  const Json answer = RunSaved(sprite, engine::Trigger::Drop);

  const std::string taken = dragging_;
  const bool kept = do_not_drop_;
  if (do_not_drop_)
    do_not_drop_ = false;
  else
    dragging_.clear();
  e.cursor.Set(CURSOR_DEFAULT);
  s = e.scene.Find(sprite);
  if (!s || taken.empty() || IndexOf(sprite) < 0) return answer;
  e.cursor.Set(CURSOR_NULL);
  if (kept) return answer;
  if (!s->user.is_object()) s->user = Json::object();
  s->user[kStopDragging] = 1;
  e.cursor.Set(CURSOR_DEFAULT);
  ++flights_;
  const std::string id = std::string(kDropPrefix) + "_" + sprite;
  event_anim_end[id] = Json{{"name", sprite}};
  if (IntInventoryLook* l = Look())
    l->ItemDropAnim(itm, SubName(sprite), id);
  else
    EventAnimEnd(id);
  return answer;
}

void IntInventory::ItemMouseEnter(const std::string& sprite) {
  if (IntInventoryLook* l = Look()) l->ItemMouseEnterAnim(ItemObjName(sprite), "item_menter");
  RunSaved(sprite, engine::Trigger::Enter);
}

void IntInventory::ItemMouseLeave(const std::string& sprite) {
  if (IntInventoryLook* l = Look()) l->ItemMouseLeaveAnim(ItemObjName(sprite), "item_mleave");
  RunSaved(sprite, engine::Trigger::Leave);
}

// ---- flights ----

void IntInventory::SendFlight(engine::TransKind kind, const std::string& object, const std::string& target,
                              const std::string& end_trig, const engine::Args& end_args, Json extra) {
  panel_items::SendFlight(engine(), kind, object, target, end_trig, end_args, std::move(extra));
}

void IntInventory::StdItemFlyAnimation(const std::string& object, const std::string& target,
                                       const std::string& end_trig, const engine::Args& end_args, int first_item) {
  SendFlight(engine::TransKind::SceneToInventory, object, target, end_trig, end_args, Json{{"show", first_item}});
}

void IntInventory::StdItemDragAnimation(const std::string& object, const std::string& target,
                                        const std::string& end_trig, const engine::Args& end_args) {
  SendFlight(engine::TransKind::InventoryToCursor, object, target, end_trig, end_args, Json::object());
}

void IntInventory::StdItemDropAnimation(const std::string& object, const std::string& target,
                                        const std::string& end_trig, const engine::Args& end_args, double scale) {
  SendFlight(engine::TransKind::CursorToInventory, object, target, end_trig, end_args, Json{{"scale", scale}});
}

}  // namespace curio::game
