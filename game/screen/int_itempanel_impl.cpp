/*
 * Animates the item panel and its items and shows which items can be used. Calls come in with an
 * event id, which goes back as a report when the motion ends, or at once when the object to move
 * is not in the scene. Flights, drags and drops are run by the core and return through the
 * published Arrived handler. Items are marked either by a picture postfix or by a tint, and the
 * morph before a flight strips that postfix again.
 */
#include "game/screen/int_itempanel_impl.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr int kMorphZ = 1000;

std::string Arg(const engine::Args& a, size_t i) {
  return a.size() > i && a[i].is_string() ? a[i].get<std::string>() : std::string();
}

// The picture without the marked postfix at its end (as it is when it has none).
std::string Unmarked(std::string picture, const std::string& postfix) {
  // The size is checked first, since the subtraction would wrap round for a picture shorter than
  // the postfix. With the postfix "_off", "box_off" becomes "box" and "box" stays as it is.
  if (!postfix.empty() && picture.size() >= postfix.size() &&
      picture.compare(picture.size() - postfix.size(), postfix.size(), postfix) == 0)
    picture.resize(picture.size() - postfix.size());
  return picture;
}
}  // namespace

IntItemPanelImpl::IntItemPanelImpl(Game& game) : IntItemPanelLook(game, kName) {
  // End of a transporter flight: the moved object, then the event id.
  Publish("Arrived", [this](const engine::Args& a) {
    // The id is at index 1, behind the moved object.
    Report(Arg(a, 1));
    return Json();
  });
}

// The cast gives null for a missing core or one of another type, so the callers test the result.
IntItemPanel* IntItemPanelImpl::Core() const { return dynamic_cast<IntItemPanel*>(core()); }

void IntItemPanelImpl::Init() {
  DIRECTION = 0;
  ITEM_POSITION_OFFSET = 90;
  ITEM_MOVE_ANIM_TIME = 0.3;
  ITEM_SCALE = 0.6;
  DONT_DELETE_ITEMS = false;
  auto& scene = engine().scene;
  for (const char* side : {"left", "right"}) {
    const std::string area = std::string("obj_int_itempanel_btn_") + side;
    scene.Bind(area, engine::Trigger::Down, engine::Handler::Named("int_itempanel.ArrowClick", {side}));
    widget_util::BindHoverFade(game, area, std::string("spr_int_itempanel_btn_") + side + "_focus");
  }
}

// Both ends are given by the caller, so the panel is set to from when the slide starts, wherever
// it stood before; only x is taken from the object.
void IntItemPanelImpl::Slide(double from, double to, const std::string& id) {
  auto& e = engine();
  engine::Object* r = e.scene.Find(Name());
  if (!r) return Report(id);
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, 3, {r->x, from}).Add(SHOW_ANIM_TIME, 3, {r->x, to});
  e.anim.Play(Name(), k, widget_util::Reporter(game, CoreName(), id));
}

void IntItemPanelImpl::ShowAnim(const std::string& id) { Slide(HIDE_POS_Y, SHOW_POS_Y, id); }
void IntItemPanelImpl::HideAnim(const std::string& id) { Slide(SHOW_POS_Y, HIDE_POS_Y, id); }

// Places a hub without animation. Scale and alpha become 1 or 0 together, the same end values that
// ItemMoveAnim reaches for types 2 and 1.
void IntItemPanelImpl::ItemSet(const std::string& hub, double x, bool visible) {
  engine::Object* h = engine().scene.Find(hub);
  if (!h) return;
  h->x = x;
  h->sx = h->sy = h->alpha = visible ? 1 : 0;
}

void IntItemPanelImpl::ItemAvailabilitySet(const std::string& item, int mark) {
  engine::Object* o = engine().scene.Find(item);
  if (!o) return;
  // Only mark 1 blocks an item; with any other value it takes input and can be dragged.
  const bool usable = mark != 1;
  o->input = o->drag = usable;
  const IntItemPanel* c = Core();
  const std::string postfix = c ? c->GetMarkedPostfix(item) : std::string();
  // An item without a marked picture is shown as marked by its colour alone, and its picture is
  // left untouched.
  if (postfix.empty()) {
    const Colour& col = usable ? kUsable : kMarked;
    o->r = col.r, o->g = col.g, o->b = col.b;
    return;
  }
  // The postfix is taken off before it is put on, so marking twice does not double it: "box_off"
  // goes to "box" and back to "box_off".
  const std::string base = Unmarked(o->picture, postfix);
  o->picture = usable ? base : base + postfix;
}

void IntItemPanelImpl::ItemFlyAnim(const std::string& fly, const std::string& sub, const std::string& item,
                                   const std::string& id) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::vector<std::string> held = scene.Children(fly);
  if (held.empty()) return Report(id);
  // The first child of the fly object is the one that morphs.
  const std::string object = held.front();
  std::string picture;
  if (const engine::Object* it = scene.Find(item)) {
    const IntItemPanel* c = Core();
    // The slot's item may be marked at this moment; the flying picture is the unmarked one. When
    // the item is not found the picture stays empty.
    picture = Unmarked(it->picture, c ? c->GetMarkedPostfix(item) : std::string());
  }
  engine::Object& m = scene.Create(object + "_morph", fly);
  m.z = kMorphZ;
  m.sx = m.sy = 0;
  m.picture = picture;
  m.input = false;
  // Sharing the object's rect lets the morph grow in the same frame in which the object shrinks.
  if (const engine::Object* o = scene.Find(object)) m.rect = o->rect;
  e.anim.To(object, engine::Prop::Scale, {0, 0}, kMorphTime, 0);
  Game& g = game;
  const std::string self = Name();
  // The flight starts when the morph has reached full size. The look is fetched by name at that
  // time, because it may have gone during the animation; if only its core is absent, the id is
  // reported directly.
  e.anim.To(m.name, engine::Prop::Scale, {1, 1}, kMorphTime, 0, [&g, self, fly, sub, id] {
    auto* look = g.engine.modules.Get<IntItemPanelImpl>(self);
    if (!look) return;
    if (IntItemPanel* c = look->Core())
      c->StdItemFlyAnimation(fly, sub, std::string(kName) + ".Arrived", {id}, 0);
    else
      look->Report(id);
  });
}

void IntItemPanelImpl::ItemDragAnim(const std::string& item_obj, const std::string& sub, const std::string& id) {
  if (IntItemPanel* c = Core()) c->StdItemDragAnimation(item_obj, sub, std::string(kName) + ".Arrived", {id});
}

void IntItemPanelImpl::ItemDropAnim(const std::string& item_obj, const std::string& sub, const std::string& id) {
  if (IntItemPanel* c = Core())
    c->StdItemDropAnimation(item_obj, sub, std::string(kName) + ".Arrived", {id}, ITEM_SCALE);
}

void IntItemPanelImpl::ItemMoveAnim(const std::string& hub, int move_type, double x, const std::string& id) {
  auto& e = engine();
  const engine::Object* h = e.scene.Find(hub);
  if (!h) return Report(id);
  // The report hangs on the position alone, so the scale and alpha animations beside it add no
  // further ones.
  e.anim.To(hub, engine::Prop::Pos, {x, h->y}, ITEM_MOVE_ANIM_TIME, 3, widget_util::Reporter(game, CoreName(), id));
  if (move_type == 1 || move_type == 2) {
    // Type 1 takes the hub to 0, type 2 to 1, both over the same 0.3 s as the move.
    const double to = move_type == 1 ? 0 : 1;
    const int kind = move_type == 1 ? 2 : 1;
    e.anim.To(hub, engine::Prop::Scale, {to, to}, ITEM_MOVE_ANIM_TIME, kind);
    e.anim.To(hub, engine::Prop::Alpha, {to}, ITEM_MOVE_ANIM_TIME, kind);
  }
}

// Serves both hover directions: entering goes to ITEM_SCALE_FOCUS, leaving returns to the resting
// ITEM_SCALE of 0.6. An item that has left the scene is reported at once.
void IntItemPanelImpl::Scale(const std::string& item_obj, double to, const std::string& id) {
  if (!engine().scene.Exists(item_obj)) return Report(id);
  engine().anim.To(item_obj, engine::Prop::Scale, {to, to}, ITEM_MOUSE_OVER_ANIM_TIME, 3,
                   widget_util::Reporter(game, CoreName(), id));
}

void IntItemPanelImpl::ItemMouseEnterAnim(const std::string& item_obj, const std::string& id) {
  Scale(item_obj, ITEM_SCALE_FOCUS, id);
}

void IntItemPanelImpl::ItemMouseLeaveAnim(const std::string& item_obj, const std::string& id) {
  Scale(item_obj, ITEM_SCALE, id);
}

}  // namespace curio::game
