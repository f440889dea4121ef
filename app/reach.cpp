#include "app/reach.hpp"

namespace curio::app {

using engine::Object;

namespace {

bool HasPointerTrigger(const Object& o) {
  for (const auto& [t, h] : o.triggers)
    if (t != engine::Trigger::End && h) return true;
  return false;
}

// The first reason, walking up from the object, why it is not on screen or takes no input.
std::string Blocked(const Object& o) {
  for (const Object* a = &o; a; a = a->parent) {
    std::string who = a == &o ? o.name : o.name + " (its parent " + a->name + ")";
    if (!a->visible) return who + " is hidden";
    if (!a->active) return who + " is inactive";
    if (!a->input) return who + " takes no input";
  }
  return {};
}

}  // namespace

std::string WhyUnreachable(const engine::Engine& engine, std::string_view name) {
  const Object* o = engine.scene.Find(name);
  if (!o) return "there is no object " + std::string(name);
  if (std::string why = Blocked(*o); !why.empty()) return why;
  if (!HasPointerTrigger(*o)) return o->name + " has nothing bound to a tap";
  engine::Rect r = engine.scene.ScreenRect(*o, true);
  if (!(r.w > 0 && r.h > 0)) return o->name + " has no size on screen";
  const Object* top = engine.scene.PickAt(r.cx(), r.cy());
  if (top != o) return top ? o->name + " is covered by " + top->name : o->name + " takes no tap at its centre";
  return {};
}

std::vector<std::string> Reachable(const engine::Engine& engine) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<std::string> out;
  for (const Object* o : order)
    if (o->input && HasPointerTrigger(*o) && WhyUnreachable(engine, o->name).empty()) out.push_back(o->name);
  return out;
}

std::vector<std::string> Draggable(const engine::Engine& engine) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<std::string> out;
  for (const Object* o : order) {
    if (!o->drag || !o->input || !Blocked(*o).empty()) continue;
    engine::Rect r = engine.scene.ScreenRect(*o, true);
    if (r.w > 0 && r.h > 0 && engine.scene.PickAt(r.cx(), r.cy()) == o) out.push_back(o->name);
  }
  return out;
}

std::vector<std::string> Shown(const engine::Engine& engine) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<std::string> out;
  for (const Object* o : order) {
    if (!engine.scene.Shown(*o, true)) continue;
    engine::Rect r = engine.scene.ScreenRect(*o, true);
    if (r.w > 0 && r.h > 0) out.push_back(o->name);
  }
  return out;
}

}  // namespace curio::app
