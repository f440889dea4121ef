#include "game/shell/reach.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace curio::game {

using engine::Object;

namespace {

// The window an object belongs to: the nearest ancestor that is a window, a zoom zone or a deploy close-up and
// has a size; null when there is none.
const Object* Frame(const engine::Engine& engine, const Object& o) {
  for (const Object* a = o.parent; a; a = a->parent) {
    const std::string& n = a->name;
    if (n.rfind("wnd_", 0) != 0 && n.rfind("zz_", 0) != 0 && n.rfind("deploy_inv_", 0) != 0) continue;
    engine::Rect r = engine.scene.ScreenRect(*a);
    if (r.w > 0 && r.h > 0) return a;
  }
  return nullptr;
}

std::string At(engine::Point p) { return fmt::format("({:g},{:g})", p.x, p.y); }

}  // namespace

const Object* HandedTo(const engine::Engine& engine, const Object& top, engine::Point p) {
  const engine::Json* hands = top.user.is_object() ? &top.user : nullptr;
  if (!hands || !hands->contains(kHandsOn) || !(*hands)[kHandsOn].is_object()) return &top;
  const engine::Json& on = (*hands)[kHandsOn];
  const Object* beneath = engine.scene.PickBeneath(p.x, p.y, top);
  if (const auto through = on.find("through"); through != on.end() && through->is_array())
    for (const engine::Json& name : *through) {
      const Object* root = name.is_string() ? engine.scene.Find(name.get<std::string>()) : nullptr;
      for (const Object* a = beneath; root && a; a = a->parent)
        if (a == root) return beneath;
    }
  const auto rest = on.find("rest");
  const Object* r = rest != on.end() && rest->is_string() ? engine.scene.Find(rest->get<std::string>()) : nullptr;
  return r && r->visible ? r : beneath;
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
  if (std::string why = WhyOffScreen(engine, p); !why.empty())
    return o.name + "'s tap point " + At(p) + " lies off the screen";
  if (const Object* f = Frame(engine, o); f && !engine.scene.ScreenRect(*f).Contains(p.x, p.y))
    return o.name + "'s tap point " + At(p) + " lies outside " + f->name;
  return {};
}

std::string WhyUnreachable(const engine::Engine& engine, std::string_view name) {
  const Object* o = engine.scene.Find(name);
  if (!o) return "there is no object " + std::string(name);
  if (std::string why = WhyBlocked(*o); !why.empty()) return why;
  if (!HasPointerTrigger(*o)) return o->name + " has nothing bound to a tap";
  engine::Rect r = engine.scene.ScreenRect(*o, true);
  if (!(r.w > 0 && r.h > 0)) return o->name + " has no size on screen";
  if (std::string why = WhyOutOfReach(engine, *o); !why.empty()) return why;
  if (TapPoint(engine, *o)) return {};
  const Object* top = engine.scene.PickAt(r.cx(), r.cy());
  return top ? o->name + " is covered by " + top->name : o->name + " takes no tap at its centre";
}

std::optional<engine::Point> TapPoint(const engine::Engine& engine, const Object& o) {
  auto reaches = [&engine, &o](engine::Point p) {
    const Object* top = engine.scene.PickAt(p.x, p.y);
    // A cover that hands a press on takes it first: both it and what it hands it to are reached there.
    return top && (top == &o || HandedTo(engine, *top, p) == &o);
  };
  const engine::Rect r = engine.scene.ScreenRect(o, true);
  const engine::Point centre{r.cx(), r.cy()};
  if (reaches(centre)) return centre;
  // The rest of what a finger can touch, a grid of points from the middle outwards.
  const engine::Rect area = TapArea(engine, o);
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  // Only something smaller lying on it (an item on a strip) leaves the rest of it to a finger; an object that
  // sticks out from under a window or a cover is not reached by its edge.
  const Object* top = engine.scene.PickAt(centre.x, centre.y);
  if (!top) return std::nullopt;
  const engine::Rect t = engine.scene.ScreenRect(*top, true);
  if (t.x < r.x || t.y < r.y || t.x + t.w > r.x + r.w || t.y + t.h > r.y + r.h) return std::nullopt;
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

engine::Rect TapArea(const engine::Engine& engine, const Object& o) {
  engine::Rect r = engine.scene.ScreenRect(o, true);
  const double extra = std::max(0.0, engine.settings.app_width - 1024) / 2;
  double x0 = std::max(r.x, -extra), y0 = std::max(r.y, 0.0);
  double x1 = std::min(r.x + r.w, 1024 + extra), y1 = std::min(r.y + r.h, 768.0);
  if (const Object* f = Frame(engine, o)) {
    const engine::Rect fr = engine.scene.ScreenRect(*f);
    x0 = std::max(x0, fr.x);
    y0 = std::max(y0, fr.y);
    x1 = std::min(x1, fr.x + fr.w);
    y1 = std::min(y1, fr.y + fr.h);
  }
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace curio::game
