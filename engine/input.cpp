#include "engine/input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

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
  bool hovered = false;
  Object* o = MoveTo(x, y, hovered);
  // Nothing ran since the move's pick unless its hover handlers did.
  if (hovered) o = engine_.scene.PickAt(x, y);
  return PressOn(o, x, y);
}

std::string Input::MoveAndPress(double x, double y) {
  bool hovered = false;
  Object* o = nullptr;
  bool still = false;
  {
    Engine::Dispatch guard(engine_);
    o = MoveTo(x, y, hovered);
    // The move's end runs what waits for the way out of the outermost call; with nothing waiting, the scene stays
    // as the pick saw it.
    still = !hovered && (engine_.Depth() > 1 || !engine_.PendingWaits());
  }
  if (!still) return Press(x, y);
  // Press's own move would find the pointer already there (no piece to carry, no hover change) and the same
  // object under it.
  Engine::Dispatch guard(engine_);
  return PressOn(o, x, y);
}

std::string Input::PressOn(Object* o, double x, double y) {
  held_.clear();
  pressed_ = o ? o->name : std::string();
  took_ = pressed_;
  if (o) {
    Scene::PressWatch watch{pressed_};
    // Given back however the handler leaves.
    struct Ends {
      Scene& scene;
      Scene::PressWatch* outer;
      ~Ends() { scene.EndPressWatch(outer); }
    } ends{engine_.scene, engine_.scene.WatchPress(watch)};
    engine_.scene.Fire(pressed_, Trigger::Down, x, y);
    took_ = watch.took;
  }
  return pressed_;
}

void Input::Release(double x, double y) {
  Engine::Dispatch guard(engine_);
  Carry(x, y);
  cursor_ = {x, y};
  std::string p = std::move(pressed_);
  pressed_.clear();
  std::string held = std::exchange(held_, {});
  const bool moved = std::exchange(held_moved_, false);
  if (!p.empty()) engine_.scene.Fire(p, Trigger::Up, x, y);
  if (moved && engine_.scene.Exists(held)) engine_.scene.Fire(held, Trigger::Drop, x, y);
}

void Input::Hold(std::string_view name) {
  // Only a press in progress picks anything up.
  if (pressed_.empty()) return;
  held_ = name;
  held_moved_ = false;
}

void Input::Carry(double x, double y) {
  if (held_.empty() || (x == cursor_.x && y == cursor_.y)) return;
  Object* o = engine_.scene.Find(held_);
  if (!o) {
    held_.clear();
    return;
  }
  MoveBy(*o, cursor_, {x, y});
  held_moved_ = true;
  cursor_ = {x, y};
  if (o->triggers.count(Trigger::DragMove)) engine_.scene.Fire(held_, Trigger::DragMove, x, y);
}

void Input::MoveBy(Object& o, Point from, Point to) {
  // While the transporter carries an object, what moves is the carrier (the layer's direct child), so the object
  // keeps its place inside it.
  Object* moved = &o;
  for (Object* a = &o; a && a->parent; a = a->parent)
    if (a->parent->name == Scene::kTransporter) moved = a;
  const Point p0 = moved->parent ? engine_.scene.ToLocal(*moved->parent, from) : from;
  const Point p1 = moved->parent ? engine_.scene.ToLocal(*moved->parent, to) : to;
  moved->x += p1.x - p0.x;
  moved->y += p1.y - p0.y;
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
  bool hovered = false;
  MoveTo(x, y, hovered);
}

Object* Input::MoveTo(double x, double y, bool& hovered) {
  Carry(x, y);
  cursor_ = {x, y};
  Object* o = engine_.scene.PickAt(x, y);
  std::string now = o ? o->name : std::string();
  if (now == hovered_) return o;
  std::string old = hovered_;
  hovered_ = now;
  // An object without the handler takes the notice without anything running.
  auto notify = [&](const std::string& name, Trigger t) {
    Object* h = engine_.scene.Find(name);
    if (!h || !h->triggers.count(t)) return;
    hovered = true;
    engine_.scene.Fire(*h, t, x, y);
  };
  if (!old.empty()) notify(old, Trigger::Leave);
  if (!now.empty()) notify(now, Trigger::Enter);
  return o;
}

void Input::EndHover() {
  Engine::Dispatch guard(engine_);
  const std::string old = std::exchange(hovered_, {});
  if (Object* h = engine_.scene.Find(old); h && h->triggers.count(Trigger::Leave))
    engine_.scene.Fire(*h, Trigger::Leave, cursor_.x, cursor_.y);
}

Json Input::DragDrop(std::string_view name, double x, double y) {
  const Object* o = engine_.scene.Find(name);
  if (!o) return nullptr;
  const Rect r = engine_.scene.ScreenRect(*o, true);
  return Drag(name, {{r.cx(), r.cy()}, {x, y}}, true);
}

Json Input::DragHeld(std::string_view name, Point press, Point release) { return Drag(name, {press, release}, false); }

Json Input::DragHeld(std::string_view name, const std::vector<Point>& path) {
  if (path.empty()) return nullptr;
  return Drag(name, path, false);
}

Json Input::Drag(std::string_view name, std::vector<Point> path, bool by_centre) {
  Engine::Dispatch guard(engine_);
  Object* o = engine_.scene.Find(name);
  if (!o || !o->drag || path.empty()) return nullptr;
  const Point press = path.front();
  if (path.size() == 1) path.push_back(press);
  const Point release = path.back();
  // The player can only take hold of what is on top under the finger.
  if (engine_.scene.PickAt(press.x, press.y) != o) return nullptr;
  std::string n(name);
  // A finger presses before it drags: what the object does on a press (a tool taken up) comes first.
  if (!by_centre && o->triggers.count(Trigger::Down)) {
    engine_.scene.Fire(n, Trigger::Down, press.x, press.y);
    o = engine_.scene.Find(n);
    if (!o || !o->drag) return nullptr;
  }
  engine_.scene.Fire(n, Trigger::DragStart, press.x, press.y);
  o = engine_.scene.Find(n);
  if (!o) return nullptr;
  // The object moves as the finger does: held by its centre, so that the centre lies under the drop point, or
  // where the finger took it. An object with a drag-move handler is carried in short steps along each stretch of
  // the finger's way, each one reported with the finger's point, until the game ends the drag.
  if (by_centre) {
    const Rect now = engine_.scene.ScreenRect(*o, true);
    path.front() = {now.cx(), now.cy()};
  }
  const bool stepped = o->triggers.count(Trigger::DragMove) > 0;
  drag_ended_ = false;
  Point at = path.front();
  for (size_t leg = 1; leg < path.size() && !drag_ended_; ++leg) {
    const Point from = path[leg - 1], to = path[leg];
    const double dist = std::hypot(to.x - from.x, to.y - from.y);
    const int steps = stepped ? std::clamp(static_cast<int>(std::ceil(dist / kDragStep)), 1, kMaxDragSteps) : 1;
    for (int i = 1; i <= steps && !drag_ended_; ++i) {
      o = engine_.scene.Find(n);
      if (!o) return nullptr;
      const Point next{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
      MoveBy(*o, at, next);
      at = next;
      cursor_ = next;
      if (stepped) engine_.scene.Fire(n, Trigger::DragMove, next.x, next.y);
    }
  }
  drag_ended_ = false;
  cursor_ = release;
  if (!engine_.scene.Exists(n)) return nullptr;
  return engine_.scene.Fire(n, Trigger::Drop, release.x, release.y);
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
