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
  // A press while a drag still runs lets that drag go first, where the finger last was (a release the host lost).
  if (Dragging()) DropDrag(cursor_);
  bool hovered = false;
  Object* o = MoveTo(x, y, hovered);
  // Nothing ran since the move's pick unless its hover handlers did.
  if (hovered) o = engine_.scene.PickAt(x, y);
  return PressOn(o, x, y);
}

std::string Input::MoveAndPress(double x, double y) {
  if (Dragging()) return Press(x, y);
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
  drag_.reset();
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
  // A draggable object under the finger is taken up by the first move; a press that picked a piece up carries
  // that piece instead.
  if (!pressed_.empty() && held_.empty())
    if (const Object* d = engine_.scene.Find(pressed_); d && d->drag) drag_.emplace(pressed_, Point{x, y}, false);
  return pressed_;
}

void Input::Release(double x, double y) {
  Engine::Dispatch guard(engine_);
  if (Dragging()) {
    DropDrag({x, y});
    return;
  }
  // A press on a draggable object that never went past the drag distance was a tap.
  drag_.reset();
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
  // The finger on a draggable object carries it once it has gone past the drag distance from the press point, so a
  // trembling tap stays a tap; a carried object takes no hover.
  if (drag_ && !drag_->started &&
      std::hypot(x - drag_->press.x, y - drag_->press.y) > std::max(0.0, engine_.settings.drag_distance))
    StartDrag();
  if (Dragging()) {
    CarryDrag({x, y});
    return;
  }
  if (drag_) {
    cursor_ = {x, y};
    return;
  }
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
  const std::string n(name);
  if (Dragging()) DropDrag(cursor_);
  Object* o = engine_.scene.Find(n);
  if (!o || !o->drag || path.empty()) return nullptr;
  const Point press = path.front();
  if (path.size() == 1) path.push_back(press);
  // The player can only take hold of what is on top under the finger.
  if (engine_.scene.PickAt(press.x, press.y) != o) return nullptr;
  cursor_ = press;
  if (by_centre) {
    // Taken as it lies, by its centre: no press handler runs.
    drag_.emplace(n, press, true);
  } else {
    // A finger presses before it drags: what the object does on a press (a tool taken up) comes first.
    PressOn(o, press.x, press.y);
    if (!drag_ || drag_->name != n) {
      pressed_.clear();
      drag_.reset();
      return nullptr;
    }
  }
  if (!StartDrag()) {
    // Gone while it was taken up: this drag is over.
    if (drag_ && drag_->name == n) {
      drag_.reset();
      pressed_.clear();
    }
    return nullptr;
  }
  for (size_t leg = 1; leg < path.size(); ++leg) CarryDrag(path[leg]);
  return DropDrag(path.back());
}

bool Input::StartDrag() {
  const std::string n = drag_->name;
  const Point press = drag_->press;
  const Object* o = engine_.scene.Find(n);
  if (!o || !o->drag) {
    drag_.reset();
    return false;
  }
  drag_->started = true;
  engine_.scene.Fire(n, Trigger::DragStart, press.x, press.y);
  o = engine_.scene.Find(n);
  if (!drag_ || drag_->name != n || !o) return false;
  // The object moves as the finger does: held by its centre, so that the centre lies under the drop point, or
  // where the finger took it. An object with a drag-move handler is carried in short steps along each stretch of
  // the finger's way, each one reported with the finger's point, until the game ends the drag.
  if (drag_->by_centre) {
    const Rect now = engine_.scene.ScreenRect(*o, true);
    drag_->at = {now.cx(), now.cy()};
  }
  drag_->stepped = o->triggers.count(Trigger::DragMove) > 0;
  // Only the moves end a drag: an end asked for while it was being taken up does not count.
  drag_->ended = false;
  return true;
}

void Input::CarryDrag(Point to) {
  if (!drag_ || drag_->ended) {
    cursor_ = to;
    return;
  }
  const std::string n = drag_->name;
  const Point from = drag_->at;
  const double dist = std::hypot(to.x - from.x, to.y - from.y);
  const int steps = drag_->stepped ? std::clamp(static_cast<int>(std::ceil(dist / kDragStep)), 1, kMaxDragSteps) : 1;
  for (int i = 1; i <= steps && drag_ && drag_->name == n && !drag_->ended; ++i) {
    Object* o = engine_.scene.Find(n);
    if (!o) {
      // Gone with the finger still down: nothing is left to carry or drop.
      drag_->ended = true;
      break;
    }
    const Point next{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    MoveBy(*o, drag_->at, next);
    drag_->at = next;
    cursor_ = next;
    if (drag_->stepped) engine_.scene.Fire(n, Trigger::DragMove, next.x, next.y);
  }
  cursor_ = to;
}

Json Input::DropDrag(Point at) {
  // The finger's last stretch, when it let go somewhere else than it last moved to.
  if (drag_ && (at.x != drag_->at.x || at.y != drag_->at.y)) CarryDrag(at);
  const std::optional<DragRun> run = std::exchange(drag_, std::nullopt);
  cursor_ = at;
  if (!run) return nullptr;
  // The finger that pressed the object lets go of it (a drop by the centre took no press).
  if (pressed_ == run->name) pressed_.clear();
  if (!engine_.scene.Exists(run->name)) return nullptr;
  return engine_.scene.Fire(run->name, Trigger::Drop, at.x, at.y);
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
