/*
 * Flies scene objects to a target or to the cursor, by direct calls or by bus messages. Fly hangs
 * the object under the transporter layer and stores a run under its name; Arm schedules the run on
 * the clock, Step moves the object along, and Arrive attaches it to its target or takes it back
 * home. A flight to the cursor stays in the map as carried after it arrives, until it is stopped,
 * replaced or its object goes. Pausing cancels the tasks but keeps the runs and the time they have
 * done.
 */
#include "engine/transporter.hpp"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/named_tasks.hpp"
#include "engine/records.hpp"

namespace curio::engine {

namespace {
// Indexed by the value of TransKind and searched by TransKindFromName, so the order here and the
// bound of 4 there must follow the enum.
constexpr const char* kKindNames[] = {"Trans_SceneToInventory", "Trans_InventoryToCursor", "Trans_CursorToInventory",
                                      "Trans_SceneToTaskPanel"};

// A number or a flag from a message field; `fallback` when absent or of another type.
double NumberField(const Json& fields, const char* key, double fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (it->is_number()) return it->get<double>();
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  return fallback;
}

std::string TextField(const Json& fields, const char* key) {
  auto it = fields.find(key);
  return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

const char* TransKindName(TransKind k) { return kKindNames[static_cast<int>(k)]; }

std::optional<TransKind> TransKindFromName(std::string_view name) {
  for (int i = 0; i < 4; ++i)
    if (name == kKindNames[i]) return static_cast<TransKind>(i);
  return std::nullopt;
}

std::string Transporter::Request::Line() const {
  std::string line = "transporter " + action;
  if (!kind.empty()) line += " " + kind;
  if (!object.empty()) line += " " + object;
  if (!target.empty()) line += " -> " + target;
  return line;
}

void Transporter::Record(std::string action, std::string_view kind, std::string_view object) {
  KeepRecent(requests_);
  requests_.push_back({std::move(action), std::string(kind), std::string(object), {}});
  if (trace_) trace_(requests_.back().Line());
}

double Transporter::Duration(TransKind kind, double red_time) {
  double base = kFlightTime;
  if (kind == TransKind::InventoryToCursor) base = kCarryTime;
  if (kind == TransKind::CursorToInventory) base = kReturnTime;
  // The time can only be shortened: for a base of 1, a red_time of 0.4 gives 0.4, while 3, 0 or a
  // negative one gives 1.
  if (red_time > 0 && red_time < base) return red_time;
  return base;
}

void Transporter::Watch() {
  if (watching_) return;
  watching_ = true;
  // A flight ends with its object, and a new object of the same name starts none.
  ForgetWithTheirObjects(engine_, runs_);
}

// Asked anew at each placement, so the flight follows a moving cursor or target. When the target
// is gone the last known point holds; with no target at all that is the starting point, and the
// object stays where it is.
Point Transporter::TargetPoint(Run& r) const {
  if (r.flight.kind == TransKind::InventoryToCursor) {
    r.to = engine_.input.Cursor();
  } else if (!r.flight.target.empty() && engine_.scene.Exists(r.flight.target)) {
    r.to = engine_.scene.PositionIn(r.flight.target);
  }
  return r.to;
}

void Transporter::Place(const std::string& name, Run& r, double t) {
  Object* o = engine_.scene.Find(name);
  if (!o) return;
  t = std::clamp(t, 0.0, 1.0);
  double u = Curve(3, t);
  Point to = TargetPoint(r);
  // Blended in the coordinates of the whole scene, then turned into the parent's: from 100 to 300
  // with u at 0.25 gives 150.
  Point p{r.from.x + (to.x - r.from.x) * u, r.from.y + (to.y - r.from.y) * u};
  Point local = o->parent ? engine_.scene.ToLocal(*o->parent, p) : p;
  o->x = local.x;
  o->y = local.y;
  if (r.flight.scale) {
    o->sx = r.from_sx + (*r.flight.scale - r.from_sx) * u;
    o->sy = r.from_sy + (*r.flight.scale - r.from_sy) * u;
  }
  if (r.flight.show)
    if (Object* target = engine_.scene.Find(r.flight.target)) {
      // The target's scale goes from what it was at the start of the flight to 1.
      target->sx = r.target_sx + (1 - r.target_sx) * u;
      target->sy = r.target_sy + (1 - r.target_sy) * u;
    }
}

void Transporter::Arm(const std::string& name, Run& r) {
  // These checks let Pause call this for every run: carried ones and those already scheduled are
  // left alone.
  if (paused_ || r.carried || r.task) return;
  std::uint64_t id = r.id;
  double left = std::max(0.0, r.duration - r.done);
  // The callbacks hold the name and id rather than the run, which may be erased or replaced
  // meanwhile; a differing id tells a newer flight of the same object.
  r.task = engine_.clock.Schedule(
      engine_.DomainOf(name), left, [this, name, id] { Arrive(name, id); },
      [this, name, id](double elapsed) { Step(name, id, elapsed); });
}

void Transporter::Step(const std::string& name, std::uint64_t id, double elapsed) {
  auto it = runs_.find(name);
  if (it == runs_.end() || it->second.id != id || it->second.carried) return;
  Run& r = it->second;
  // The elapsed time starts over at each Arm, so the part before a pause is added: 0.5 done and
  // 0.5 elapsed of 2 give 0.5. A duration of 0 goes straight to the end.
  Place(name, r, r.duration > 0 ? (r.done + elapsed) / r.duration : 1);
}

bool Transporter::Fly(Flight flight) {
  std::string name = flight.object;
  Record("move", TransKindName(flight.kind), name);
  requests_.back().target = flight.target;
  Object* o = engine_.scene.Find(name);
  if (!o) {
    if (engine_.settings.cheat) engine_.log.Error("transporter: object not found: " + name);
    return false;
  }
  Watch();
  // A new flight replaces the object's old one, whose on_end is not called.
  if (auto old = runs_.find(name); old != runs_.end()) {
    if (old->second.task) engine_.clock.Cancel(old->second.task);
    runs_.erase(old);
  }
  if (!flight.target.empty() && !engine_.scene.Exists(flight.target) && engine_.settings.cheat)
    engine_.log.Error("transporter: target not found: " + flight.target);

  Run r;
  r.id = next_++;
  r.from = engine_.scene.PositionIn(name);
  r.to = r.from;
  r.from_sx = o->sx;
  r.from_sy = o->sy;
  if (Object* t = engine_.scene.Find(flight.target)) {
    r.target_sx = t->sx;
    r.target_sy = t->sy;
  }
  r.duration = Duration(flight.kind, flight.red_time);
  // Read before the object is attached to the layer, which changes its parent.
  r.home = o->parent ? o->parent->name : std::string();

  // Hang the object under the transporter layer without moving it on screen.
  if (!engine_.scene.Exists(Scene::kTransporter)) engine_.scene.Create(Scene::kTransporter);
  if (engine_.scene.Attach(name, Scene::kTransporter)) {
    Point local = engine_.scene.ToLocal(*engine_.scene.Find(Scene::kTransporter), r.from);
    o->x = local.x;
    o->y = local.y;
  }
  r.flight = std::move(flight);
  Run& run = runs_[name] = std::move(r);
  // While paused this schedules nothing; the run waits in the map until Pause(false) arms it.
  Arm(name, run);
  return true;
}

void Transporter::Arrive(const std::string& name, std::uint64_t id) {
  auto it = runs_.find(name);
  if (it == runs_.end() || it->second.id != id) return;
  Run& r = it->second;
  r.task = 0;
  Object* o = engine_.scene.Find(name);
  if (!o) {
    runs_.erase(it);
    return;
  }
  Place(name, r, 1);
  if (r.flight.scale) o->sx = o->sy = *r.flight.scale;
  if (r.flight.show)
    if (Object* t = engine_.scene.Find(r.flight.target)) t->sx = t->sy = 1;
  Record("arrive", TransKindName(r.flight.kind), name);

  std::function<void()> on_end;
  if (r.flight.kind == TransKind::InventoryToCursor) {
    r.carried = true;
    on_end = r.flight.on_end;  // the carrying goes on
  } else {
    // The callback, target and home are taken out first, because erasing the run destroys them.
    on_end = std::move(r.flight.on_end);
    std::string target = r.flight.target, home = r.home;
    runs_.erase(it);
    // At the target the object sits at the origin. Failing that it returns to its old parent,
    // keeping its place on screen; with neither, it stays under the layer.
    if (!target.empty() && engine_.scene.Exists(target) && engine_.scene.Attach(name, target)) {
      o->x = o->y = 0;
    } else if (!home.empty() && engine_.scene.Exists(home)) {
      Point screen = engine_.scene.PositionIn(name);
      engine_.scene.Attach(name, home);
      Point local = engine_.scene.ToLocal(*engine_.scene.Find(home), screen);
      o->x = local.x;
      o->y = local.y;
    }
  }
  // Called last, when the run and the object are settled, since the callback may start or stop a
  // flight of this same object.
  if (on_end) on_end();
}

// Ends a flight or a carrying without arrival: on_end is not called and the object stays where it
// is. Without a kind, any kind matches.
bool Transporter::Stop(std::string_view object, std::optional<TransKind> kind) {
  Record("stop", kind ? TransKindName(*kind) : "", object);
  auto it = runs_.find(object);
  if (it == runs_.end() || (kind && it->second.flight.kind != *kind)) return false;
  if (it->second.task) engine_.clock.Cancel(it->second.task);
  runs_.erase(it);
  return true;
}

void Transporter::StopAll() {
  for (auto& [name, r] : runs_)
    if (r.task) engine_.clock.Cancel(r.task);
  runs_.clear();
}

void Transporter::Pause(bool paused) {
  Record(paused ? "pause" : "resume", "", "");
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& [name, r] : runs_) {
    if (paused) {
      if (!r.task) continue;
      // The elapsed time must be read before the task is cancelled; 0.5 done plus 0.75 elapsed
      // leaves 1.25 done for the next Arm.
      r.done += engine_.clock.Elapsed(r.task);
      engine_.clock.Cancel(r.task);
      r.task = 0;
    } else {
      Arm(name, r);
    }
  }
}

bool Transporter::Flying(std::string_view object) const {
  auto it = runs_.find(object);
  // A paused flight still counts as flying; a carried object does not.
  return it != runs_.end() && !it->second.carried;
}

bool Transporter::Carrying(std::string_view object) const {
  auto it = runs_.find(object);
  return it != runs_.end() && it->second.carried;
}

void Transporter::OnMove(const Json& fields) {
  std::string type = TextField(fields, "type");
  auto kind = TransKindFromName(type);
  if (!kind) {
    engine_.log.Write("transporter: unknown flight type \"" + type + "\"");
    return;
  }
  Flight f;
  f.kind = *kind;
  f.object = TextField(fields, "obj_name");
  f.target = TextField(fields, "toobj_name");
  f.show = NumberField(fields, "show", 0) != 0;
  if (auto it = fields.find("scale"); it != fields.end() && it->is_number()) f.scale = it->get<double>();
  f.red_time = NumberField(fields, "red_time", 0);
  std::string trig = TextField(fields, "end_trig");
  if (!trig.empty()) {
    // The object's name comes first, then the items of end_args: "key" with [1, 2] calls the
    // trigger with "key", 1, 2.
    Args args{Json(f.object)};
    if (auto it = fields.find("end_args"); it != fields.end() && it->is_array())
      for (const auto& a : *it) args.push_back(a);
    // Resolved when it runs, so a module reloaded meanwhile is found again.
    f.on_end = [this, trig, args] {
      if (!engine_.modules.Resolves(trig)) {
        engine_.log.Write("transporter: end trigger not found: " + trig);
        return;
      }
      engine_.modules.CallNamed(trig, args);
    };
  }
  Fly(std::move(f));
}

void Transporter::BindBus() {
  // A second binding would handle each message twice.
  if (bound_) return;
  bound_ = true;
  engine_.bus.Subscribe(msg::kTransporterMoveObject, [this](const Json& f) { OnMove(f); });
  engine_.bus.Subscribe(msg::kTransporterStopAnim, [this](const Json& f) {
    std::string type = TextField(f, "type");
    // A missing or unknown type becomes nullopt, which stops the object's flight whatever its
    // kind.
    Stop(TextField(f, "obj_name"), TransKindFromName(type));
  });
  engine_.bus.Subscribe(msg::kTransporterPause, [this](const Json& f) { Pause(NumberField(f, "pause", 0) != 0); });
}

}  // namespace curio::engine
