/*
 * Moves the inventory strip and its items, and passes the end of each motion back to the core as a
 * report under the caller's id. A picked-up object goes through three stages: ItemFlyAnim morphs
 * it into its inventory picture, Fly hands it to the core's standard flight, and the published
 * FlyArrived fades the flash and reports. Drags and drops also use the core's flights and end in
 * Arrived. HideInvPanel and ShowInvPanel share Swap, which exchanges the panel while the strip is
 * down and keeps the autohide setting between the two calls.
 */
#include "game/screen/int_inventory_impl.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kArrowLeft = "obj_int_inventory_btn_left";
constexpr const char* kArrowRight = "obj_int_inventory_btn_right";
constexpr const char* kSubPrefix = "sub_int_inventory_";
constexpr int kMorphZ = 1000;
constexpr int kFlashZ = 1001;

// Drops what stands before the first underscore, so "obj_red_key" becomes "red_key"; a name
// without one is returned whole.
std::string AfterUnderscore(const std::string& name) {
  auto pos = name.find('_');
  return pos == std::string::npos ? name : name.substr(pos + 1);
}

// A missing or non-string argument reads as an empty string.
std::string Arg(const engine::Args& a, size_t i) {
  return a.size() > i && a[i].is_string() ? a[i].get<std::string>() : std::string();
}
}  // namespace

IntInventoryImpl::IntInventoryImpl(Game& game) : IntInventoryLook(game, kName) {
  // Ends of the transporter's flights: the moved object, then what the look passed.
  Publish("FlyArrived", [this](const engine::Args& a) {
    // Argument 0 is the moved object, so the values passed by Fly begin at index 1.
    const std::string flash = Arg(a, 1), id = Arg(a, 2);
    auto& e = engine();
    // Without the flash there is no fade to wait for, and the report is made at once.
    if (!e.scene.Exists(flash)) {
      Report(id);
      return Json();
    }
    engine::Keyframes k{engine::Prop::Alpha, {}};
    // The report waits until the flash has gone from alpha 1 to 0, that is 0.3 s after the
    // arrival.
    k.Add(0, 3, {1}).Add(kFlashFade, 3, {0});
    e.anim.Play(flash, k, widget_util::Reporter(this->game, CoreName(), id));
    return Json();
  });
  Publish("Arrived", [this](const engine::Args& a) {
    Report(Arg(a, 1));
    return Json();
  });
  Publish("ArrowEnter", [this](const engine::Args& a) {
    Arrow(Arg(a, 1), true);
    return Json();
  });
  Publish("ArrowLeave", [this](const engine::Args& a) {
    Arrow(Arg(a, 1), false);
    return Json();
  });
}

// Gives null when the core is absent or of another type, hence the checks at the callers.
IntInventory* IntInventoryImpl::Core() const { return dynamic_cast<IntInventory*>(core()); }

void IntInventoryImpl::Init() {
  ITEM_POSITION_OFFSET = 90;
  ITEM_MOVE_ANIM_TIME = 0.3;
  ITEM_SCALE = 0.8;
  DONT_DELETE_ITEMS = true;
  remembered_autohide_ = false;
  auto& scene = engine().scene;
  for (const auto& [area, side] : {std::pair{kArrowLeft, "left"}, std::pair{kArrowRight, "right"}}) {
    scene.Bind(area, engine::Trigger::Down, engine::Handler::Named("int_inventory.ArrowClick", {side}));
    scene.Bind(area, engine::Trigger::Enter, engine::Handler::Named("int_inventory_impl.ArrowEnter", {side}));
    scene.Bind(area, engine::Trigger::Leave, engine::Handler::Named("int_inventory_impl.ArrowLeave", {side}));
  }
  scene.Bind(IntInventory::kPanel, engine::Trigger::Down, engine::Handler::Named("int_inventory.Show", {true}));
}

void IntInventoryImpl::ForceShow() {
  // The running slide has to stop first, or it would go on writing the position and undo the y set
  // here.
  engine().anim.Stop(Name(), engine::Prop::Pos);
  if (engine::Object* r = engine().scene.Find(Name())) r->y = SHOW_POS_Y;
}

// Starts from where the strip stands, so a slide turned round halfway does not jump. Without a
// strip on_end is run at once; an empty on_end is allowed.
void IntInventoryImpl::Slide(double to, int kind, std::function<void()> on_end) {
  auto& e = engine();
  engine::Object* r = e.scene.Find(Name());
  if (!r) {
    if (on_end) on_end();
    return;
  }
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, 0, {r->x, r->y}).Add(SHOW_ANIM_TIME, kind, {r->x, to});
  e.anim.Play(Name(), k, std::move(on_end));
}

void IntInventoryImpl::ShowAnim(const std::string& id) {
  if (engine::Object* f = engine().scene.Find(kFairy)) f->active = true;
  Slide(SHOW_POS_Y, 2, widget_util::Reporter(game, CoreName(), id));
}

void IntInventoryImpl::HideAnim(const std::string& id) {
  if (engine::Object* f = engine().scene.Find(kFairy)) f->active = true;
  Slide(HIDE_POS_Y, 1, widget_util::Reporter(game, CoreName(), id));
}

void IntInventoryImpl::ItemFlyAnim(const std::string& fly, const std::string& sub, int count, const std::string& id,
                                   const std::string& picture) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::vector<std::string> held = scene.Children(fly);
  if (held.empty()) {
    Report(id);
    return;
  }
  // Only the first child of the fly object is morphed.
  const std::string object = held.front();
  const int show = count == 1 ? 1 : 0;
  std::string pic = picture;
  // Without a given picture the item's own is used: the slot "sub_int_inventory_key" leads to the
  // object "inv_key". If that is not found either, the picture stays empty.
  if (pic.empty() && sub.rfind(kSubPrefix, 0) == 0)
    if (engine::Object* item = scene.Find("inv_" + sub.substr(std::string(kSubPrefix).size()))) pic = item->picture;
  const std::string morph = object + "_morph";
  engine::Object& m = scene.Create(morph, fly);
  m.z = kMorphZ;
  // The morph starts at scale 0 and takes over the object's rect, so that it grows in the same
  // frame in which the object shrinks.
  m.sx = m.sy = 0;
  m.picture = pic;
  m.input = false;
  if (engine::Object* o = scene.Find(object)) m.rect = o->rect;
  const std::string short_name = AfterUnderscore(object);
  // The object "obj_coin" gets the flash "fx_coin_top", placed at z 1001, just above the morph at
  // 1000.
  const std::string flash = "fx_" + short_name + "_top";
  e.particles.Create(flash, kFlash, fly).z = kFlashZ;
  scene.At(flash).input = false;

  e.anim.To(object, engine::Prop::Scale, {0, 0}, kMorphTime, 0);
  engine::Keyframes k{engine::Prop::Scale, {}};
  k.Add(0, 0, {0, 0}).Add(kMorphTime, 0, {1, 1});
  Game& g = game;
  const std::string self = Name();
  // The callback holds names instead of this and looks the module up again, since the scene may
  // have changed during the 0.3 s morph.
  e.anim.Play(morph, k, [&g, self, fly, sub, flash, show, id, short_name] {
    auto* look = g.engine.modules.Get<IntInventoryImpl>(self);
    if (!look) return;
    // The smoke is made only while the fly object, its parent, still exists.
    if (g.engine.scene.Exists(fly)) g.engine.particles.Create("fx_" + short_name + "_bot", kSmoke, fly).input = false;
    look->Fly(fly, sub, flash, show, id);
  });
}

void IntInventoryImpl::Fly(const std::string& fly, const std::string& sub, const std::string& flash, int show,
                           const std::string& id) {
  // The flash and the id travel with the flight and come back in FlyArrived. Without a core there
  // is no flight, so the end is reported here.
  if (IntInventory* c = Core())
    c->StdItemFlyAnimation(fly, sub, "int_inventory_impl.FlyArrived", {flash, id}, show);
  else
    Report(id);
}

void IntInventoryImpl::ItemDragAnim(const std::string& item_obj, const std::string& sub, const std::string& id) {
  if (IntInventory* c = Core()) c->StdItemDragAnimation(item_obj, sub, "int_inventory_impl.Arrived", {id});
}

void IntInventoryImpl::ItemDropAnim(const std::string& item_obj, const std::string& sub, const std::string& id) {
  if (IntInventory* c = Core()) c->StdItemDropAnimation(item_obj, sub, "int_inventory_impl.Arrived", {id}, ITEM_SCALE);
}

void IntInventoryImpl::ItemMoveAnim(const std::string& hub, int move_type, double x, const std::string& id) {
  auto& e = engine();
  engine::Object* h = e.scene.Find(hub);
  if (!h) {
    Report(id);
    return;
  }
  engine::Keyframes pos{engine::Prop::Pos, {}};
  pos.Add(0, 0, {h->x, h->y}).Add(ITEM_MOVE_ANIM_TIME, 3, {x, h->y});
  // Only the position carries the reporter, so a move with scale and alpha running beside it still
  // reports once.
  e.anim.Play(hub, pos, widget_util::Reporter(game, CoreName(), id));
  // Type 1 shrinks and fades the hub to 0, type 2 brings it to 1; other types just move it.
  if (move_type == 1 || move_type == 2) {
    const double to = move_type == 1 ? 0 : 1;
    const int kind = move_type == 1 ? 2 : 1;
    e.anim.To(hub, engine::Prop::Scale, {to, to}, ITEM_MOVE_ANIM_TIME, kind);
    e.anim.To(hub, engine::Prop::Alpha, {to}, ITEM_MOVE_ANIM_TIME, kind);
  }
}

void IntInventoryImpl::ItemMouseEnterAnim(const std::string& item_obj, const std::string& id) {
  if (!engine().scene.Exists(item_obj)) return Report(id);
  engine().anim.To(item_obj, engine::Prop::Scale, {ITEM_SCALE_FOCUS, ITEM_SCALE_FOCUS}, ITEM_MOUSE_OVER_ANIM_TIME, 3,
                   widget_util::Reporter(game, CoreName(), id));
}

void IntInventoryImpl::ItemMouseLeaveAnim(const std::string& item_obj, const std::string& id) {
  if (!engine().scene.Exists(item_obj)) return Report(id);
  engine().anim.To(item_obj, engine::Prop::Scale, {ITEM_SCALE, ITEM_SCALE}, ITEM_MOUSE_OVER_ANIM_TIME, 3,
                   widget_util::Reporter(game, CoreName(), id));
}

void IntInventoryImpl::Arrow(const std::string& arrow, bool in) {
  // Names other than the two sides are ignored, as the published handlers pass on an empty string
  // when the argument is missing.
  if (arrow != "left" && arrow != "right") return;
  const std::string sender = arrow == "left" ? kArrowLeft : kArrowRight;
  const std::string focus = "spr_int_inventory_btn_" + arrow + "_focus";
  if (in)
    game.interface.ButtonMouseEnterAnim(sender, "", focus);
  else
    game.interface.ButtonMouseLeaveAnim(sender, "", focus);
}

// With hide set, the mini-game's panel takes the place of the strip's picture; without it the
// picture returns. For "clock" the panel object is "obj_clock_invpanel".
void IntInventoryImpl::Swap(const std::string& mg_name, bool hide) {
  auto& e = engine();
  const std::string panel = "obj_" + mg_name + "_invpanel";
  Game& g = game;
  const std::string self = Name();
  auto go_on = [&g, self, panel, hide] {
    auto* look = g.engine.modules.Get<IntInventoryImpl>(self);
    if (!look) return;
    auto& scene = g.engine.scene;
    IntInventory* core = look->Core();
    if (hide) {
      if (engine::Object* p = scene.Find(IntInventory::kPanel)) p->visible = p->input = false;
      if (scene.Exists(panel)) scene.Attach(panel, self);
      // Read before autohide is switched off below; in the other order the saved value would be
      // the false just set. Without a core, false is remembered.
      look->remembered_autohide_ = core && core->GetAutohide();
      if (core) core->SetAutohide(false, false);
    } else {
      if (engine::Object* p = scene.Find(IntInventory::kPanel)) p->visible = p->input = true;
      scene.Detach(panel);
      if (core) core->SetAutohide(look->remembered_autohide_, false);
    }
    // Slide begins at the current y, so the strip is put at the hidden position first to make it
    // rise all the way.
    if (engine::Object* r = scene.Find(self)) r->y = HIDE_POS_Y;
    look->Slide(SHOW_POS_Y, 2, {});
  };
  engine::Object* r = e.scene.Find(Name());
  // The exact comparison holds for a strip at rest, because ForceShow and the slides use this same
  // constant. A strip fully up takes 0.4 s down and 0.4 s up around the swap; one that is hidden
  // or still moving is swapped at once.
  if (r && r->y == SHOW_POS_Y) {
    engine::Keyframes k{engine::Prop::Pos, {}};
    k.Add(0, 0, {r->x, SHOW_POS_Y}).Add(SHOW_ANIM_TIME, 2, {r->x, HIDE_POS_Y});
    e.anim.Play(Name(), k, go_on);
    return;
  }
  go_on();
}

void IntInventoryImpl::HideInvPanel(const std::string& mg_name) { Swap(mg_name, true); }
void IntInventoryImpl::ShowInvPanel(const std::string& mg_name) { Swap(mg_name, false); }

}  // namespace curio::game
