#include "engine/input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace curio::engine {

namespace {
// A stepped drag moves at most this far between two reports.
constexpr double kDragStep = 10;
constexpr int kMaxDragSteps = 500;
}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

std::string Input::Press(double x, double y) {
  Engine::Dispatch guard(engine_);
  Move(x, y);
  Object* o = engine_.scene.PickAt(x, y);
  pressed_ = o ? o->name : std::string();
  if (o) engine_.scene.Fire(pressed_, Trigger::Down, x, y);
  return pressed_;
}

void Input::Release(double x, double y) {
  Engine::Dispatch guard(engine_);
  cursor_ = {x, y};
  std::string p = std::move(pressed_);
  pressed_.clear();
  if (!p.empty()) engine_.scene.Fire(p, Trigger::Up, x, y);
}

std::string Input::Tap(double x, double y) {
  Engine::Dispatch guard(engine_);
  std::string took = Press(x, y);
  Release(x, y);
  return took;
}

std::string Input::TapObject(std::string_view name) {
  Object* o = engine_.scene.Find(name);
  if (!o) {
    engine_.log.Write("Input: no object " + std::string(name));
    return {};
  }
  Rect r = engine_.scene.ScreenRect(*o, true);
  return Tap(r.cx(), r.cy());
}

void Input::Move(double x, double y) {
  Engine::Dispatch guard(engine_);
  cursor_ = {x, y};
  Object* o = engine_.scene.PickAt(x, y);
  std::string now = o ? o->name : std::string();
  if (now == hovered_) return;
  std::string old = hovered_;
  hovered_ = now;
  if (!old.empty()) engine_.scene.Fire(old, Trigger::Leave, x, y);
  if (!now.empty()) engine_.scene.Fire(now, Trigger::Enter, x, y);
}

Json Input::DragDrop(std::string_view name, double x, double y) {
  Engine::Dispatch guard(engine_);
  Object* o = engine_.scene.Find(name);
  if (!o || !o->drag) return nullptr;
  // The player can only take hold of what is on top under the pointer.
  Rect r = engine_.scene.ScreenRect(*o, true);
  Object* top = engine_.scene.PickAt(r.cx(), r.cy());
  if (top != o) return nullptr;
  std::string n(name);
  engine_.scene.Fire(n, Trigger::DragStart, r.cx(), r.cy());
  o = engine_.scene.Find(n);
  if (!o) return nullptr;
  // Carry the object so that its centre lies under the drop point. While the transporter carries it, what
  // moves is the carrier (the layer's direct child), so the object keeps its place inside it. An object with a
  // drag-move handler is carried in short steps, each one reported, until the game ends the drag.
  Rect now = engine_.scene.ScreenRect(*o, true);
  const Point start{now.cx(), now.cy()};
  const bool stepped = o->triggers.count(Trigger::DragMove) > 0;
  const double dist = std::hypot(x - start.x, y - start.y);
  const int steps = stepped ? std::clamp(static_cast<int>(std::ceil(dist / kDragStep)), 1, kMaxDragSteps) : 1;
  drag_ended_ = false;
  Point at = start;
  for (int i = 1; i <= steps && !drag_ended_; ++i) {
    o = engine_.scene.Find(n);
    if (!o) return nullptr;
    const Point next{start.x + (x - start.x) * i / steps, start.y + (y - start.y) * i / steps};
    Object* moved = o;
    for (Object* a = o; a && a->parent; a = a->parent)
      if (a->parent->name == Scene::kTransporter) moved = a;
    Point from = moved->parent ? engine_.scene.ToLocal(*moved->parent, at) : at;
    Point to = moved->parent ? engine_.scene.ToLocal(*moved->parent, next) : next;
    moved->x += to.x - from.x;
    moved->y += to.y - from.y;
    at = next;
    cursor_ = next;
    if (stepped) engine_.scene.Fire(n, Trigger::DragMove, next.x, next.y);
  }
  drag_ended_ = false;
  cursor_ = {x, y};
  if (!engine_.scene.Exists(n)) return nullptr;
  return engine_.scene.Fire(n, Trigger::Drop, x, y);
}

Json Input::DragDropOn(std::string_view name, std::string_view target) {
  Object* t = engine_.scene.Find(target);
  if (!t) return nullptr;
  Rect r = engine_.scene.ScreenRect(*t, true);
  return DragDrop(name, r.cx(), r.cy());
}

void Input::Key(int code, bool alt) {
  constexpr int kF1 = 112;
  Engine::Dispatch guard(engine_);
  if (alt) {
    engine_.bus.Send(msg::kKeyPressed, {{"key", code}, {"alt", true}});
    if (engine_.settings.cheat && code == kF1) engine_.bus.Send(msg::kCheatPanelToggle);
    return;
  }
  engine_.bus.Send(msg::kKeyPressed, {{"key", code}});
  if (!engine_.settings.cheat) return;
  engine_.bus.Send(msg::kCheatKeyPressed, {{"key", code}});
  engine_.bus.Send(msg::kCheatPanelKey, {{"key", code}});
}

}  // namespace curio::engine
