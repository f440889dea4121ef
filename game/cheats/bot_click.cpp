// The bot's hands: clicks along the click ladder, the point scan, drags of items onto places, bringing an item into
// view by the strip's arrows and skipping the puzzle on screen.
#include <fmt/format.h>

#include <cmath>

#include "engine/engine.hpp"
#include "game/cheats/bot.hpp"
#include "game/cheats/ld.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/shell/reach.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/int_inventory.hpp"

namespace curio::game {

namespace {
constexpr const char* kSkipButton = "int_button_skip";
constexpr const char* kSkipPress = "obj_int_button_skip_button";
constexpr const char* kStripLeft = "obj_int_inventory_btn_left";
constexpr const char* kStripRight = "obj_int_inventory_btn_right";

// The twin sparkle area of an object: its prefix replaced by "gfx".
std::string Twin(const std::string& name) {
  auto p = name.find('_');
  return p == std::string::npos ? std::string() : "gfx" + name.substr(p);
}
}  // namespace

bool BotController::Unloaded(const std::string& name) const {
  // An object parked outside every root of the scene (a room not on screen) is not loaded.
  const engine::Object* o = engine().scene.Find(name);
  while (o && o->parent) o = o->parent;
  return !o || !engine::Scene::IsFixedRoot(o->name);
}

int BotController::BotClickLogger(const std::string& name) {
  int k = 0;
  for (auto it = click_chain_.rbegin(); it != click_chain_.rend() && *it == name; ++it) ++k;
  click_chain_.push_back(name);
  return k;
}

int BotController::BotClickCounter(const std::string& name, std::optional<bool> mode) {
  int& n = click_counters_[name];
  if (!mode)
    ++n;
  else if (*mode)
    n = 0;
  return n;
}

namespace {
constexpr const char* kNoteShield = "obj_closeup_note_shield";
constexpr const char* kHintButton = "obj_int_button_hint_button";
// The one note whose open close-up the hint passes over, on to the event's own target.
constexpr const char* kLeafletNote = "obj_rotundasteps2_note_big";
}  // namespace

std::string BotController::WhyNotReached(const std::string& name, Point p) const {
  const auto& e = engine();
  const engine::Object* o = e.scene.Find(name);
  if (!o) return "there is no object " + name;
  // The program's rule: shown, taking input, its tap point within reach, the press on the screen...
  if (std::string why = WhyBlocked(*o); !why.empty()) return why;
  if (std::string why = WhyOutOfReach(e, *o); !why.empty()) return why;
  if (std::string why = WhyOffScreen(e, p); !why.empty()) return why;
  // ... and nothing else on top there. What takes the press may be a part of the object (a dialog's body in its
  // frame) or the object a part of it (a hint's mark on its arrow): the finger is where it meant to be.
  const engine::Object* top = e.scene.PickAt(p.x, p.y);
  if (!top) return fmt::format("nothing takes a press at {}'s point ({:g},{:g})", name, p.x, p.y);
  auto under = [](const engine::Object* a, const engine::Object* b) {
    for (const engine::Object* u = a->parent; u; u = u->parent)
      if (u == b) return true;
    return false;
  };
  if (top == o || under(top, o) || under(o, top)) return {};
  // An enlarged note's shield takes the press a finger makes there and hands it on: to the part of the note
  // beneath it, or, for what lies behind the note, by putting the note back first so the next press reaches it.
  // The press goes through the same input either way, so what lies beneath the shield counts as within reach.
  if (top->name == kNoteShield) {
    auto* shield = const_cast<engine::Object*>(top);
    shield->input = false;
    const engine::Object* beneath = e.scene.PickAt(p.x, p.y);
    shield->input = true;
    if (beneath && (beneath == o || under(beneath, o) || under(o, beneath))) return {};
  }
  return name + " is covered by " + top->name;
}

std::string BotController::HintPressTarget(const std::string& target, bool* reached) const {
  const auto& scene = engine().scene;
  const engine::Object* o = scene.Find(target);
  if (reached) *reached = false;
  if (!o || Unloaded(target)) return target;
  if (o->input && Reaches(target)) {
    if (reached) *reached = true;
    return target;
  }
  // The ring stands at the middle of the target's box, as the hint lays it out.
  const engine::Rect box = scene.ScreenRect(*o);
  const Point p = box.w > 0 && box.h > 0 ? Point{box.cx(), box.cy()} : scene.PositionIn(target);
  const engine::Object* top = scene.PickAt(p.x, p.y);
  // An open note's shield hands the press on to what lies beneath it.
  if (top && top->name == kNoteShield) {
    auto* shield = const_cast<engine::Object*>(top);
    shield->input = false;
    top = scene.PickAt(p.x, p.y);
    shield->input = true;
  }
  for (const engine::Object* u = top; u; u = u->parent)
    if (u == o) return target;
  return top ? top->name : target;
}

std::string BotController::OpenNoteRing() const {
  const Json* notes = game.cmn.GetNoteScaleList();
  const std::string big = notes && notes->is_object() ? state::Text(*notes, "big_pic") : std::string();
  if (big.empty() || big == kLeafletNote || !Exists(big)) return {};
  return Exists(big + "_hint") ? big + "_hint" : big;
}

bool BotController::PutNoteAway(const std::string& meant) {
  auto& e = engine();
  engine::Object* shield = e.scene.Find(kNoteShield);
  if (!shield || !shield->input) return false;
  const Json* notes = game.cmn.GetNoteScaleList();
  const std::string big_name = notes && notes->is_object() ? state::Text(*notes, "big_pic") : std::string();
  const engine::Object* big = e.scene.Find(big_name);
  if (!big) return false;
  // The corners and edges of the screen, where a note's own controls seldom lie.
  for (const Point p : {Point{4, 4}, Point{1020, 4}, Point{4, 764}, Point{1020, 764}, Point{512, 4}, Point{512, 764}}) {
    if (e.scene.PickAt(p.x, p.y) != shield) continue;  // a dialog or caption above the note
    shield->input = false;
    const engine::Object* beneath = e.scene.PickAt(p.x, p.y);
    shield->input = true;
    // The shield hands a press outside the note to the note itself, one on a part of it to that part, and one on
    // the hint button to the button.
    auto within = [](const engine::Object* o, const std::string& root) {
      for (; o; o = o->parent)
        if (o->name == root) return true;
      return false;
    };
    if (beneath != big && (within(beneath, big_name) || within(beneath, kHintButton))) continue;
    last_took_ = e.input.MoveAndPress(p.x, p.y);
    e.input.Release(p.x, p.y);
    Decide("put the note " + big_name + " back to reach " + meant);
    return true;
  }
  return false;
}

void BotController::NotReached(const std::string& what, const std::string& why) {
  ++skips_;
  Note("skip: " + what + " reaches nothing a finger could: " + why);
  Decide(what + " is out of a finger's reach");
}

engine::Point BotController::ClickPoint(const std::string& name) const {
  const auto& scene = engine().scene;
  const engine::Object* o = scene.Find(name);
  if (!o) return {};
  const engine::Point p = scene.PositionIn(name);
  const engine::Rect r = scene.ScreenRect(*o, true);
  // One rule, the one the press is tested by: the input area as it lies on screen.
  if (o->angle == 0 && r.Contains(p.x, p.y) && p.x > r.x && p.y > r.y) return p;
  return {r.cx(), r.cy()};
}

bool BotController::BotTryObjClick(const std::string& name, bool fake) { return Click(name, fake, false); }

bool BotController::Click(const std::string& name, bool fake, bool reached) {
  auto& e = engine();
  const engine::Object* o = e.scene.Find(name);
  if (!o || Unloaded(name) || !o->input) return false;
  const int k = BotClickLogger(name);
  std::string target = name;
  if (k >= s_.clicks_before_stop) {
    Decide("gave up clicking " + name);
    return false;
  }
  if (k == static_cast<int>(s_.clicks_before_fake) - 1) {
    if (const std::string twin = Twin(name); !twin.empty() && Exists(twin)) target = twin;
  } else if (k == static_cast<int>(s_.clicks_before_fake)) {
    BotTryObjClick_FindClickablePoint(name);
    reached = false;  // the scan pressed all over the object
  } else if (k > s_.clicks_before_fake) {
    fake = true;
  }
  if (fake) {
    // No finger does this: the object's own handlers, fired in a player's order.
    last_took_ = target;
    Note("handlers fired without input: " + target);
    ++skips_;
    for (engine::Trigger t :
         {engine::Trigger::Enter, engine::Trigger::Down, engine::Trigger::Up, engine::Trigger::Leave})
      if (const engine::Object* now = e.scene.Find(target); now && now->triggers.count(t)) e.scene.Fire(target, t);
    return true;
  }
  const Point p = ClickPoint(target);
  // The press a finger can make: on the screen, on the object's tap point, with nothing on top of it.
  const bool known = reached && target == name;
  if (known && s_.check_scans)
    if (const std::string why = WhyNotReached(target, p); !why.empty())
      ScanFault("the press on " + target + " was found to reach it, and now: " + why);
  if (std::string why = known ? std::string() : WhyNotReached(target, p); !why.empty()) {
    // An open note over the object: a finger taps it back first, and the next press reaches the object. Where
    // no note can be told from the shield, the press on the shield itself puts it back.
    if (const engine::Object* top = e.scene.PickAt(p.x, p.y); top && top->name == kNoteShield) {
      if (PutNoteAway(target)) return true;
      e.input.MoveAndPress(p.x, p.y);
      e.input.Release(p.x, p.y);
      last_took_ = kNoteShield;
      Decide("put the open note back before pressing " + target);
      return true;
    }
    // What holds the object is still playing (a page turning over it): a finger waits for it, and the next step
    // tries again; the stall limit ends a wait that never ends.
    for (const engine::Object* a = e.scene.Find(target); a; a = a->parent)
      if (!a->input && e.anim.FramesPlaying(a->name)) {
        last_took_.clear();
        Decide("waiting for " + a->name + " before pressing " + target);
        return true;
      }
    // Something lies over its own point but not over all of it: the press goes where the program's tap by name
    // would, a part of it nothing covers.
    if (const engine::Object* t = e.scene.Find(target); t && WhyUnreachable(e, target).empty())
      if (const std::optional<Point> at = TapPoint(e, *t)) {
        const std::string took = e.input.MoveAndPress(at->x, at->y);
        e.input.Release(at->x, at->y);
        last_took_ = took;
        if (took != target) Decide(fmt::format("the press on {} went to {}", target, took.empty() ? "nothing" : took));
        return true;
      }
    last_took_.clear();
    NotReached("the press on " + target, why);
    return false;
  }
  const std::string took = e.input.MoveAndPress(p.x, p.y);
  e.input.Release(p.x, p.y);
  last_took_ = took;
  if (took != target) Decide(fmt::format("the press on {} went to {}", target, took.empty() ? "nothing" : took));
  return true;
}

void BotController::BotTryObjClick_FindClickablePoint(const std::string& name) {
  auto& e = engine();
  auto& scene = e.scene;
  const engine::Object* o = scene.Find(name);
  if (!o) return;
  const engine::Point p = scene.PositionIn(name);
  engine::Rect rect;
  if (o->input_rect) {
    rect = {p.x + o->input_rect->x, p.y + o->input_rect->y, o->input_rect->w, o->input_rect->h};
  } else {
    rect = {p.x - o->rect.w / 2, p.y - o->rect.h / 2, o->rect.w, o->rect.h};
  }
  const double W = rect.w, H = rect.h;
  if (!(W >= 1 && H >= 1)) return;  // nothing to scan
  const double sx = std::ceil(W / 10), sy = std::ceil(H / 10);
  const double hx = std::ceil(sx / 2), hy = std::ceil(sy / 2);

  // Every press is counted instead of handled while the probes run; the handlers are all put back afterwards.
  std::vector<engine::Object*> order;
  scene.DrawOrder(order);
  std::vector<std::pair<std::string, engine::Triggers>> hooked;
  int presses = 0, on_object = 0, found_at = -1;
  std::vector<Point> probes;
  for (engine::Object* obj : order) {
    if (!obj->input) continue;
    hooked.emplace_back(obj->name, obj->triggers);
    const std::string who = obj->name;
    for (engine::Trigger t : {engine::Trigger::Up, engine::Trigger::Enter, engine::Trigger::Leave})
      obj->triggers.erase(t);
    obj->triggers[engine::Trigger::Down] = engine::Handler([&, who](const engine::PointerEvent&) {
      ++presses;
      if (who == name && ++on_object == 1) found_at = presses;
      return Json();
    });
  }
  auto probe = [&](double a, double b) {
    const Point q = scene.ToScreen(*scene.Find(name), {a, b});
    probes.push_back(q);
    e.input.MoveAndPress(q.x, q.y);
    e.input.Release(q.x, q.y);
  };
  for (double b = -H / sy; b <= H / sy; b += sy) probe(0, b);
  for (double a = -W / sx; a <= W / sx; a += sx) probe(a, 0);
  for (int i = 1; i <= H / sy; ++i)
    for (int j = 1; j <= W / sx; ++j)
      for (double u = -hx; u <= hx; u += sx)
        for (double v = -hy; v <= hy; v += sy) probe(j * u, i * v);
  for (auto& [who, triggers] : hooked)
    if (engine::Object* obj = scene.Find(who)) obj->triggers = std::move(triggers);

  if (found_at < 1 || found_at > static_cast<int>(probes.size())) return;
  const Point at = probes[found_at - 1];
  const int all = presses, mine = on_object;
  Later(0, [this, name, at, all, mine, W, H] {
    ld::LogTrace(game, {Json(fmt::format("BOT WARNING: Clickable point finded >> \nПроверено точек >> {} из {}\n"
                                         "Всего найдено кликабельных точек объекта >> {} ( {:g} percents )",
                                         all, W * H, mine, 100.0 * mine / all))});
    Decide(fmt::format("found a point of {} at {:g}, {:g}", name, at.x, at.y));
    const engine::Object* top = engine().scene.PickAt(at.x, at.y);
    if (!top || top->name != name) return;  // the scene changed since the scan
    BotMouseMove(at);
    BotMouseClick(at);
  });
}

bool BotController::TryObjDragDrop(const std::string& object, const std::string& place, std::function<void()> then) {
  auto& e = engine();
  const Point to = ClickPoint(place);
  // The drop the program's own drop command allows: an object a finger takes hold of, carried to a point within
  // reach of the place.
  std::string why = WhyUnreachable(e, object);
  if (why.empty())
    if (const engine::Object* p = e.scene.Find(place)) why = WhyOutOfReach(e, *p);
  if (why.empty()) why = WhyOffScreen(e, to);
  if (!why.empty() && PutNoteAway(object)) {
    if (then) then();
    return true;
  }
  if (!why.empty()) {
    NotReached("the drop of " + object + " on " + place, why);
    return false;
  }
  const Json answer = e.input.DragDrop(object, to.x, to.y);
  if (answer.is_null() && !BotIsAnyObjDraging()) Decide("the drop of " + object + " was not taken");
  if (then) then();
  return true;
}

std::string BotController::DragHandle(const std::string& use_obj) const {
  const auto& scene = engine().scene;
  auto takes = [&](const engine::Object* o) { return o && o->input && o->drag && o->alpha > 0 && scene.Shown(*o); };
  const engine::Object* mark = scene.Find(use_obj);
  if (!mark || Unloaded(use_obj)) return {};
  if (takes(mark)) return use_obj;
  const engine::Rect r = scene.ScreenRect(*mark, true);
  if (const engine::Object* top = scene.PickAt(r.cx(), r.cy()); takes(top)) return top->name;
  const std::string& zone = game.cmn.current_zz;
  if (zone.empty() || !Exists(zone)) return {};
  std::string found;
  std::vector<std::string> todo = scene.Children(zone);
  while (!todo.empty()) {
    const std::string n = todo.back();
    todo.pop_back();
    if (takes(scene.Find(n))) {
      if (!found.empty()) return {};  // more than one: the mark does not say which
      found = n;
    }
    for (const std::string& kid : scene.Children(n)) todo.push_back(kid);
  }
  return found;
}

bool BotController::BotTryObjUse(const std::string& item, const std::string& place, std::function<void()> then) {
  engine::Object* o = engine().scene.Find(item);
  if (!o) return false;
  if (o->input && o->drag) {
    if (!Exists(place)) return false;
    if (BotClickLogger(item) >= s_.clicks_before_stop) return false;
    return TryObjDragDrop(item, place, std::move(then));
  }
  int& count = activator_[item];
  if (count > 2) {
    if (!o->input)
      o->input = true;
    else
      o->drag = true;
    // No finger can do this: counted, so a place the game never opens shows.
    ++skips_;
    Note("skip: switched on the " + std::string(o->input && !o->drag ? "input" : "drag") + " of " + item);
  } else {
    ++count;
  }
  if (then) then();
  return true;
}

bool BotController::BotInvObjShow(const std::string& item) {
  if (BotIsObjDragNow(item)) return true;
  auto& e = engine();
  const std::string hub = IntInventory::HubName(item);
  const auto strip = e.scene.Children(IntInventory::kItems);
  if (std::find(strip.begin(), strip.end(), hub) == strip.end()) return true;
  if (const engine::Object* o = e.scene.Find(item)) {
    const engine::Rect r = e.scene.ScreenRect(*o, true);
    if (r.w > 0 && r.h > 0 && e.scene.PickAt(r.cx(), r.cy()) == o) {
      inv_showed_.clear();
      return true;
    }
  }
  if (inv_showed_ != item) {
    inv_showed_ = item;
    inv_arrow_taps_ = 0;
  }
  // A finger scrolls the strip by its arrows, one slot a tap, so a strip no finger can scroll shows as a fault.
  // Items left of the window stand at negative slots.
  const engine::Object* h = e.scene.Find(hub);
  const std::string arrow = h && h->x < 0 ? kStripLeft : kStripRight;
  const int most = static_cast<int>(strip.size()) + 2;
  if (inv_arrow_taps_ > most) return true;  // shown without a finger once already
  std::string took;
  std::string why;
  if (++inv_arrow_taps_ <= most) {
    const Point p = ClickPoint(arrow);
    if (!WhyNotReached(arrow, p).empty() && PutNoteAway(arrow)) return false;
    why = WhyOffScreen(e, p);
    if (why.empty()) {
      took = e.input.MoveAndPress(p.x, p.y);
      e.input.Release(p.x, p.y);
      if (took == arrow) return false;
      // The tap put an open note back: the arrow takes the next one.
      if (took == kNoteShield) {
        Decide("put the open note back before scrolling the strip");
        return false;
      }
    }
  }
  inv_arrow_taps_ = most + 1;
  ++skips_;
  Note(fmt::format("skip: the tap on {} went to {}; {} shown without a finger", arrow,
                   !why.empty()   ? why
                   : took.empty() ? "nothing"
                                  : took,
                   item));
  game.interface.InventoryShowObject(item);
  return false;
}

BotController::MgSkip BotController::BotTrySkipMg() {
  // Only a press that reaches the skip button skips: the button's own handler calls the puzzle's skip, so a button
  // that takes no press, or a skip that does nothing, shows as the puzzle left undone.
  const engine::Object* button = engine().scene.Find(kSkipButton);
  if (!(button && button->active)) return MgSkip::None;
  if (game.interface.ButtonSkipGetTime() > 0) return MgSkip::Charging;
  if (BotTryObjClick(kSkipPress)) return MgSkip::Skipped;
  return MgSkip::None;
}

}  // namespace curio::game
