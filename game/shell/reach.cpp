#include "game/shell/reach.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace curio::game {

using engine::Object;

namespace {

std::string At(engine::Point p) { return fmt::format("({:g},{:g})", p.x, p.y); }

engine::Rect Meet(const engine::Rect& a, const engine::Rect& b) {
  const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const engine::Rect& r) { return !(r.w > 0 && r.h > 0); }

// The object or a parent is turned: its box on the screen is larger than what it covers.
bool Turned(const Object& o) {
  for (const Object* a = &o; a; a = a->parent)
    if (a->angle != 0) return true;
  return false;
}

bool Within(const Object* o, const Object* root) {
  for (const Object* a = o; root && a; a = a->parent)
    if (a == root) return true;
  return false;
}

// Where a cover hands a press on, read from its user data; `on` is false for an object that hands nothing on.
struct HandsOn {
  bool on = false;
  std::vector<const Object*> through;
  const Object* rest = nullptr;  // null when missing or hidden: the press falls where it lies beneath
  bool Through(const Object* o) const {
    for (const Object* root : through)
      if (Within(o, root)) return true;
    return false;
  }
};

HandsOn HandsOnOf(const engine::Engine& engine, const Object& o) {
  HandsOn h;
  if (!o.user.is_object() || !o.user.contains(kHandsOn) || !o.user[kHandsOn].is_object()) return h;
  h.on = true;
  const engine::Json& on = o.user[kHandsOn];
  if (const auto through = on.find("through"); through != on.end() && through->is_array())
    for (const engine::Json& name : *through)
      if (const Object* root = name.is_string() ? engine.scene.Find(name.get<std::string>()) : nullptr)
        h.through.push_back(root);
  const auto rest = on.find("rest");
  const Object* r = rest != on.end() && rest->is_string() ? engine.scene.Find(rest->get<std::string>()) : nullptr;
  h.rest = r && r->visible ? r : nullptr;
  return h;
}

// What the pick can find, in draw order (the topmost last): shown, active and taking input with every parent,
// something bound to its pointer, a size on screen; with the part of it on the screen.
struct Taker {
  const Object* object;
  engine::Rect box;   // its input area on the screen
  engine::Rect area;  // the part of it a finger can touch
  HandsOn hands;
};

std::vector<Taker> Takers(const engine::Engine& engine) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<Taker> out;
  for (const Object* o : order) {
    if (!HasPointerTrigger(*o) || !WhyBlocked(*o).empty()) continue;
    const engine::Rect box = engine.scene.ScreenRect(*o, true);
    if (Empty(box)) continue;
    out.push_back({o, box, TapArea(engine, *o), HandsOnOf(engine, *o)});
  }
  return out;
}

// The account of takers[i]: the parts of its area where another takes the press; no object when it passes every
// press on. What lies above it covers it, but for a cover that hands it the press (its own part beneath the cover,
// or the rest of the cover's presses) or lets the press fall, and but for what lies between it and a cover above
// that hands it the rest. A cover that hands presses on is itself taken, over each part beneath it that it lets
// through, by that part, except where something it does not let through lies over that part.
Reach ReachAmong(const std::vector<Taker>& takers, size_t i) {
  const Taker& t = takers[i];
  Reach r;
  const HandsOn& own = t.hands;
  if (own.on && !own.rest) return r;  // every press falls through it
  r.object = t.object;
  r.area = t.area;
  r.hands_to = own.on && own.rest != t.object ? own.rest : nullptr;
  if (Empty(t.area)) return r;
  // The covers above that hand it the rest of their presses.
  std::vector<size_t> handing;
  for (size_t j = i + 1; j < takers.size(); ++j)
    if (takers[j].hands.rest == t.object) handing.push_back(j);
  for (size_t j = i + 1; j < takers.size(); ++j) {
    const engine::Rect part = Meet(takers[j].box, t.area);
    if (Empty(part)) continue;
    const HandsOn& h = takers[j].hands;
    if (h.on && (!h.rest || h.rest == t.object || h.Through(t.object))) continue;
    Reach::Cover c{takers[j].object, part, {}};
    bool whole = false;
    for (size_t k : handing)
      if (k > j && !takers[k].hands.Through(takers[j].object))
        if (const engine::Rect handed = Meet(takers[k].box, part); !Empty(handed)) {
          whole = whole || handed == part;
          c.except.push_back(handed);
        }
    if (!whole) r.covers.push_back(std::move(c));
  }
  if (own.on)
    for (size_t j = 0; j < i; ++j) {
      if (!own.Through(takers[j].object)) continue;
      const engine::Rect part = Meet(takers[j].box, t.area);
      if (Empty(part)) continue;
      Reach::Cover c{takers[j].object, part, {}};
      // The rest takes what lies over it itself (its own account says so).
      if (takers[j].object != own.rest)
        for (size_t k = j + 1; k < i; ++k)
          if (!own.Through(takers[k].object))
            if (const engine::Rect over = Meet(takers[k].box, part); !Empty(over)) c.except.push_back(over);
      // It hands on only a press that lands on it: one a cover above hands it is its own.
      for (size_t k = i + 1; k < takers.size(); ++k)
        if (takers[k].hands.on && takers[k].hands.Through(t.object))
          if (const engine::Rect over = Meet(takers[k].box, part); !Empty(over)) c.except.push_back(over);
      r.covers.push_back(std::move(c));
    }
  return r;
}

// A point of the area no cover lies over, in the largest such piece the covers' edges cut it into; none when the
// covers leave nothing.
std::optional<engine::Point> Uncovered(const Reach& r) {
  std::vector<double> xs{r.area.x, r.area.x + r.area.w}, ys{r.area.y, r.area.y + r.area.h};
  for (const Reach::Cover& c : r.covers) {
    xs.insert(xs.end(), {c.part.x, c.part.x + c.part.w});
    ys.insert(ys.end(), {c.part.y, c.part.y + c.part.h});
    for (const engine::Rect& e : c.except) {
      xs.insert(xs.end(), {e.x, e.x + e.w});
      ys.insert(ys.end(), {e.y, e.y + e.h});
    }
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::optional<engine::Point> best;
  double most = 0;
  for (size_t a = 0; a + 1 < xs.size(); ++a)
    for (size_t b = 0; b + 1 < ys.size(); ++b) {
      const double size = (xs[a + 1] - xs[a]) * (ys[b + 1] - ys[b]);
      const engine::Point mid{(xs[a] + xs[a + 1]) / 2, (ys[b] + ys[b + 1]) / 2};
      if (size > most && r.Takes(mid)) {
        most = size;
        best = mid;
      }
    }
  return best;
}

// The tap point of the object, by the account of what lies over it: the one given, else made when the centre does
// not do.
std::optional<engine::Point> PointOf(const engine::Engine& engine, const Object& o, const Reach* given) {
  auto reaches = [&engine, &o](engine::Point p) {
    if (!WhyOffScreen(engine, p).empty()) return false;
    const Object* top = engine.scene.PickAt(p.x, p.y);
    // A cover that hands a press on takes it first: both it and what it hands it to are reached there.
    return top && (top == &o || HandedTo(engine, *top, p) == &o);
  };
  const engine::Rect r = engine.scene.ScreenRect(o, true);
  const engine::Point centre{r.cx(), r.cy()};
  if (reaches(centre)) return centre;
  const engine::Rect area = TapArea(engine, o);
  if (Empty(area)) return std::nullopt;
  Reach made;
  if (!given) {
    const std::vector<Taker> takers = Takers(engine);
    for (size_t i = 0; i < takers.size() && !made.object; ++i)
      if (takers[i].object == &o) made = ReachAmong(takers, i);
    given = &made;
  }
  // What the pick does not find takes no press anywhere.
  if (!given->object) return std::nullopt;
  // The largest part of it nothing lies over.
  if (const std::optional<engine::Point> p = Uncovered(*given); p && reaches(*p)) return p;
  // A turned cover lies over less than its box: a grid of points from the middle outwards finds what is left.
  bool turned = Turned(o);
  for (const Reach::Cover& c : given->covers) turned = turned || Turned(*c.object);
  if (!turned) return std::nullopt;
  constexpr double kStep = 8;
  const engine::Point mid{area.x + area.w / 2, area.y + area.h / 2};
  const int nx = static_cast<int>(area.w / 2 / kStep), ny = static_cast<int>(area.h / 2 / kStep);
  for (int ring = 0; ring <= std::max(nx, ny); ++ring)
    for (int i = -std::min(ring, nx); i <= std::min(ring, nx); ++i)
      for (int j = -std::min(ring, ny); j <= std::min(ring, ny); ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        const engine::Point p{mid.x + i * kStep, mid.y + j * kStep};
        if (reaches(p)) return p;
      }
  return std::nullopt;
}

}  // namespace

const Object* HandedTo(const engine::Engine& engine, const Object& top, engine::Point p) {
  const HandsOn h = HandsOnOf(engine, top);
  if (!h.on) return &top;
  const Object* beneath = engine.scene.PickBeneath(p.x, p.y, top);
  if (beneath && h.Through(beneath)) return beneath;
  return h.rest ? h.rest : beneath;
}

const Object* ReachedAt(const engine::Engine& engine, engine::Point p) {
  const Object* top = engine.scene.PickAt(p.x, p.y);
  if (!top) return nullptr;
  // A cover with nothing to hand the press to has taken it itself.
  const Object* to = HandedTo(engine, *top, p);
  return to ? to : top;
}

bool Reach::Cover::Takes(engine::Point p) const {
  if (!part.Contains(p.x, p.y)) return false;
  for (const engine::Rect& e : except)
    if (e.Contains(p.x, p.y)) return false;
  return true;
}

bool Reach::Takes(engine::Point p) const {
  if (!area.Contains(p.x, p.y)) return false;
  for (const Cover& c : covers)
    if (c.Takes(p)) return false;
  return true;
}

std::vector<Reach> Reaches(const engine::Engine& engine) {
  const std::vector<Taker> takers = Takers(engine);
  std::vector<Reach> out;
  for (size_t i = 0; i < takers.size(); ++i) {
    if (Empty(takers[i].area)) continue;
    Reach r = ReachAmong(takers, i);
    if (r.object && PointOf(engine, *r.object, &r)) out.push_back(std::move(r));
  }
  return out;
}

bool HasPointerTrigger(const Object& o) {
  for (const auto& [t, h] : o.triggers)
    if (t != engine::Trigger::End && h) return true;
  return false;
}

std::string WhyBlocked(const Object& o) {
  // Asked for every object the bot looks at: the sentence is made only for a reason found.
  for (const Object* a = &o; a; a = a->parent) {
    const char* why = !a->visible  ? " is hidden"
                      : !a->active ? " is inactive"
                      : !a->input  ? " takes no input"
                                   : nullptr;
    if (!why) continue;
    std::string who = a == &o ? o.name : o.name + " (its parent " + a->name + ")";
    return who + why;
  }
  return {};
}

std::string WhyOffScreen(const engine::Engine& engine, engine::Point p) {
  const double extra = std::max(0.0, engine.settings.app_width - 1024) / 2;
  if (p.x >= -extra && p.x < 1024 + extra && p.y >= 0 && p.y < 768) return {};
  return "the point " + At(p) + " lies off the screen";
}

std::string WhyOutOfReach(const engine::Engine& engine, const Object& o) {
  engine::Rect r = engine.scene.ScreenRect(o, true);
  const engine::Point p{r.cx(), r.cy()};
  if (WhyOffScreen(engine, p).empty() || !Empty(TapArea(engine, o))) return {};
  return o.name + "'s tap point " + At(p) + " lies off the screen";
}

std::string WhyUnreachable(const engine::Engine& engine, std::string_view name) {
  const Object* o = engine.scene.Find(name);
  if (!o) return "there is no object " + std::string(name);
  if (std::string why = WhyBlocked(*o); !why.empty()) return why;
  if (!HasPointerTrigger(*o)) return o->name + " has nothing bound to a tap";
  engine::Rect r = engine.scene.ScreenRect(*o, true);
  if (Empty(r)) return o->name + " has no size on screen";
  if (std::string why = WhyOutOfReach(engine, *o); !why.empty()) return why;
  if (const HandsOn h = HandsOnOf(engine, *o); h.on && !h.rest) return o->name + " lets every press fall through";
  if (TapPoint(engine, *o)) return {};
  const Object* top = engine.scene.PickAt(r.cx(), r.cy());
  return top ? o->name + " is covered by " + top->name : o->name + " takes no tap at its centre";
}

std::optional<engine::Point> TapPoint(const engine::Engine& engine, const Object& o) {
  return PointOf(engine, o, nullptr);
}

engine::Rect TapArea(const engine::Engine& engine, const Object& o) {
  const double extra = std::max(0.0, engine.settings.app_width - 1024) / 2;
  return Meet(engine.scene.ScreenRect(o, true), {-extra, 0, 1024 + 2 * extra, 768});
}

}  // namespace curio::game
