/*
 * Plays property animations on scene objects and times their frame sequences, both driven by tasks
 * on the engine's clock. A property animation is a flat list of keyframe rows held in tracks_
 * under the object and the property, so one property of one object has at most one running track.
 * Play, To and the fades put a track there, and Start schedules a task that evaluates the rows on
 * each tick and applies the result to the object. Frame runs live outside tracks_: their task id
 * and ended flag are kept on the object itself. The keys hold raw object pointers, so tracks must
 * go when their objects are deleted.
 */
#include "engine/anim.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace curio::engine {

// This sets how many values a keyframe row holds after its time and curve kind. Anim evaluates
// into buffers of three doubles, so a property wider than Color needs those enlarged too.
int PropWidth(Prop p) {
  switch (p) {
    case Prop::Alpha:
      return 1;
    case Prop::Pos:
      return 2;
    case Prop::Scale:
      return 2;
    case Prop::Angle:
      return 1;
    case Prop::Color:
      return 3;
  }
  return 1;
}

const char* PropName(Prop p) {
  switch (p) {
    case Prop::Alpha:
      return "alpha";
    case Prop::Pos:
      return "pos";
    case Prop::Scale:
      return "scale";
    case Prop::Angle:
      return "angle";
    case Prop::Color:
      return "color";
  }
  return "?";
}

double Curve(int kind, double u) {
  u = std::clamp(u, 0.0, 1.0);
  switch (kind) {
    case 1:
      return u * u;
    case 2:
      return 1 - (1 - u) * (1 - u);
    case 3:
      return u * u * (3 - 2 * u);
    default:
      return u;
  }
}

namespace {
// Extra values are dropped; missing ones repeat the last given (0 when none is).
void PushRow(std::vector<double>& rows, Prop prop, double t, int kind, const double* values, size_t n) {
  rows.push_back(t);
  rows.push_back(kind);
  const size_t w = PropWidth(prop);
  // One value of 2 for Scale is stored as 2, 2. With n at 0 the pointer is not read, so it may be
  // null.
  for (size_t i = 0; i < w; ++i) rows.push_back(n == 0 ? 0 : values[i < n ? i : n - 1]);
}
}  // namespace

// All rows get the same kind; that of the first row has no effect, since a segment takes its curve
// from the row it leads to.
Keyframes Keyframes::Of(Prop prop, int kind, std::initializer_list<Row> rows) {
  Keyframes k{prop, {}};
  for (const Row& r : rows) k.Add(r.t, kind, r.values);
  return k;
}

Keyframes& Keyframes::Add(double t, int kind, std::initializer_list<double> values) {
  PushRow(rows, prop, t, kind, values.begin(), values.size());
  return *this;
}

Keyframes& Keyframes::Add(double t, int kind, const std::vector<double>& values) {
  PushRow(rows, prop, t, kind, values.data(), values.size());
  return *this;
}

std::vector<double> Keyframes::At(double t) const {
  std::vector<double> out(PropWidth(prop), 0);
  Eval(t, out.data());
  return out;
}

// Writes PropWidth(prop) values, so out must have room for them. An empty list gives zeros; times
// before the first row or after the last hold that row's values.
void Keyframes::Eval(double t, double* out) const {
  const int w = Width(), n = PropWidth(prop);
  const size_t count = Count();
  for (int k = 0; k < n; ++k) out[k] = 0;
  if (count == 0) return;
  auto val = [&](size_t row, int k) { return rows[row * w + 2 + k]; };
  if (t <= rows[0] || count == 1) {
    for (int k = 0; k < n; ++k) out[k] = val(0, k);
    return;
  }
  // Rows must be in time order, as the scan stops at the first row not earlier than t. Two rows at
  // one time make a jump: the earlier applies at that very moment, the later just after it.
  for (size_t i = 1; i < count; ++i) {
    double t0 = rows[(i - 1) * w], t1 = rows[i * w];
    if (t <= t1) {
      double u = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
      // For alpha rows 0 at time 0 and 1 at time 2 with kind 1, t = 1 gives u = 0.5 and c = 0.25,
      // so alpha is 0.25.
      double c = Curve(static_cast<int>(rows[i * w + 1]), u);
      for (int k = 0; k < n; ++k) out[k] = val(i - 1, k) + (val(i, k) - val(i - 1, k)) * c;
      return;
    }
  }
  for (int k = 0; k < n; ++k) out[k] = val(count - 1, k);
}

std::vector<double> Keyframes::Last() const {
  const int w = Width(), n = PropWidth(prop);
  if (Count() == 0) return std::vector<double>(n, 0);
  size_t row = Count() - 1;
  return std::vector<double>(rows.begin() + row * w + 2, rows.begin() + row * w + 2 + n);
}

// A list too short for the property leaves the object unchanged, so the pointer form below can
// read its values without a check.
void Anim::Apply(Object& o, Prop p, const std::vector<double>& v) {
  if (v.size() < static_cast<size_t>(PropWidth(p))) return;
  Apply(o, p, v.data());
}

void Anim::Apply(Object& o, Prop p, const double* v) {
  switch (p) {
    case Prop::Alpha:
      o.alpha = v[0];
      break;
    case Prop::Pos:
      o.x = v[0];
      o.y = v[1];
      break;
    case Prop::Scale:
      o.sx = v[0];
      o.sy = v[1];
      break;
    case Prop::Angle:
      o.angle = v[0];
      break;
    case Prop::Color:
      o.r = v[0];
      o.g = v[1];
      o.b = v[2];
      break;
  }
}

std::vector<double> Anim::Current(const Object& o, Prop p) {
  switch (p) {
    case Prop::Alpha:
      return {o.alpha};
    case Prop::Pos:
      return {o.x, o.y};
    case Prop::Scale:
      return {o.sx, o.sy};
    case Prop::Angle:
      return {o.angle};
    case Prop::Color:
      return {o.r, o.g, o.b};
  }
  return {};
}

Anim::Anim(Engine& engine) : engine_(engine) {
  // At a level's clear the tracks are looked over once, instead of searched for every object.
  engine_.scene.OnDelete(
      [this](Object& o) {
        // The object is going away, so its tracks are dropped without writing their values back.
        if (!tracks_.empty()) Forget(o, false);
        if (o.more->frame_task) engine_.clock.Cancel(o.more->frame_task);
      },
      [this](const std::vector<Object*>& gone) {
        // Erasing returns the next iterator, so the walk goes on correctly after a removal. The
        // object's going flag is read through the key, so the objects must still exist here.
        for (auto it = tracks_.begin(); it != tracks_.end();) {
          if (!it->first.first->going) {
            ++it;
            continue;
          }
          engine_.clock.Cancel(it->second.task);
          it = tracks_.erase(it);
        }
        // Frame tasks are not in tracks_, so they need this second pass over the deleted objects.
        for (const Object* o : gone)
          if (o->more.set() && o->more->frame_task) engine_.clock.Cancel(o->more->frame_task);
      });
}

// Writes the value the track has reached by now. It must run before the task is cancelled, because
// the elapsed time is read from that task.
void Anim::Settle(const Key& key, const Track& track) {
  double v[3];
  track.keys.Eval(engine_.clock.Elapsed(track.task), v);
  Apply(*key.first, key.second, v);
}

void Anim::Forget(Object& object, bool keep_values) {
  // The map is ordered by object and then property, so one object's tracks lie side by side.
  // Starting at Alpha finds them all only while Alpha is the lowest Prop value.
  for (auto it = tracks_.lower_bound({&object, Prop::Alpha}); it != tracks_.end() && it->first.first == &object;) {
    if (keep_values) Settle(it->first, it->second);
    engine_.clock.Cancel(it->second.task);
    it = tracks_.erase(it);
  }
}

void Anim::Start(const Key& key) {
  auto it = tracks_.find(key);
  if (it == tracks_.end()) return;
  Track& tr = it->second;
  double duration = tr.keys.Duration();
  // The callbacks hold the key and look the track up again each time, so a track that has been
  // removed is simply not found.
  auto tick = [this, key](double elapsed) {
    auto t = tracks_.find(key);
    if (t == tracks_.end()) return;
    double v[3];
    t->second.keys.Eval(elapsed, v);
    Apply(*key.first, key.second, v);
  };
  auto end = [this, key, duration]() {
    auto t = tracks_.find(key);
    if (t == tracks_.end()) return;
    const Keyframes& keys = t->second.keys;
    // The last row is applied directly, so the final value is exact whatever the frame times were.
    if (keys.Count())
      Apply(*key.first, key.second, keys.rows.data() + (keys.Count() - 1) * keys.Width() + 2);
    else
      Apply(*key.first, key.second, keys.Last());
    // A repeating list of no length would end again at once for ever; it ends once instead.
    if (t->second.repeat && duration > 0) {
      t->second.task = 0;
      Start(key);
      return;
    }
    // The callback is moved out and the track erased before the call, because the callback may
    // start a new animation on the same property. Erasing afterwards could remove that new one.
    auto cb = std::move(t->second.on_end);
    tracks_.erase(t);
    if (cb) cb();
  };
  tr.task = engine_.clock.Schedule(engine_.DomainOf(key.first), duration, std::move(end), std::move(tick));
}

// Replaces a running animation of the same property; the replaced one's on_end is dropped without
// being called.
void Anim::Play(std::string_view object, const Keyframes& keys, std::function<void()> on_end, bool repeat) {
  Object* o = engine_.scene.Find(object);
  if (!o) {
    if (engine_.settings.cheat) engine_.log.Error("animation on missing object: " + std::string(object));
    // Callers lock input or wait on the end: it comes all the same, at once (a repeating list has none).
    if (on_end && !repeat) on_end();
    return;
  }
  Key key{o, keys.prop};
  // What Stop does, on the object already found.
  if (auto it = tracks_.find(key); it != tracks_.end()) {
    Settle(it->first, it->second);
    engine_.clock.Cancel(it->second.task);
    tracks_.erase(it);
  }
  // The first row shows at once, not from the next tick.
  if (keys.Count()) {
    double v[3];
    keys.Eval(0, v);
    Apply(*o, keys.prop, v);
  }
  // The track must be in the map before Start, which finds it by key and fills in the task id.
  tracks_.insert_or_assign(key, Track{keys, std::move(on_end), repeat, 0});
  Start(key);
}

// Builds a two-row list from the current value to the target and plays it. With alpha at 0.4, a
// linear move to 1 over 2 seconds passes 0.7 after one second.
void Anim::To(std::string_view object, Prop prop, std::vector<double> to, double time, int kind,
              std::function<void()> on_end) {
  Object* o = engine_.scene.Find(object);
  if (o) {
    // Start from where a running animation of the property stands now.
    auto it = tracks_.find({o, prop});
    if (it != tracks_.end()) Settle(it->first, it->second);
  }
  Keyframes k{prop, {}};
  // A missing object still gets a list of the right width, and Play then reports the object and
  // calls on_end.
  std::vector<double> from = o ? Current(*o, prop) : std::vector<double>(PropWidth(prop), 0);
  // Short targets repeat their last value, so Scale to {2} becomes {2, 2}; an empty target means
  // zeros.
  to.resize(PropWidth(prop), to.empty() ? 0 : to.back());
  k.rows.push_back(0);
  k.rows.push_back(0);
  k.rows.insert(k.rows.end(), from.begin(), from.end());
  k.rows.push_back(std::max(0.0, time));
  k.rows.push_back(kind);
  k.rows.insert(k.rows.end(), to.begin(), to.end());
  Play(object, k, std::move(on_end));
}

// Begins at the given alpha even if the object stands elsewhere, so it can jump at the start;
// FadeTo begins at the current alpha.
void Anim::Fade(std::string_view object, double from, double to, double time, int kind, std::function<void()> on_end) {
  Play(object, Keyframes::Of(Prop::Alpha, kind, {{0, from}, {std::max(0.0, time), to}}), std::move(on_end));
}

void Anim::FadeTo(std::string_view object, double to, double time, int kind, std::function<void()> on_end) {
  To(object, Prop::Alpha, {to}, time, kind, std::move(on_end));
}

// The track's on_end is not called, so a caller waiting on it must be released some other way.
void Anim::Stop(std::string_view object, Prop prop) {
  Object* o = engine_.scene.Find(object);
  if (!o) return;
  auto it = tracks_.find({o, prop});
  if (it == tracks_.end()) return;
  // The property keeps the value it has reached now.
  Settle(it->first, it->second);
  engine_.clock.Cancel(it->second.task);
  tracks_.erase(it);
}

void Anim::StopAll(std::string_view object) {
  if (Object* o = engine_.scene.Find(object)) Forget(*o, true);
}

bool Anim::Playing(std::string_view object, Prop prop) const {
  Object* o = engine_.scene.Find(object);
  return o && tracks_.count({o, prop}) != 0;
}

bool Anim::Playing(std::string_view object) const {
  Object* o = engine_.scene.Find(object);
  if (!o) return false;
  auto it = tracks_.lower_bound({o, Prop::Alpha});
  return it != tracks_.end() && it->first.first == o;
}

// Starts a timed run of frames. An empty sequence keeps the one the object has, and a run already
// going is cancelled without its on_end.
void Anim::PlayFrames(std::string_view object, std::string_view sequence, std::string_view sound,
                      std::function<void()> on_end, bool loop) {
  Object* o = engine_.scene.Find(object);
  if (!o) {
    if (engine_.settings.cheat) engine_.log.Error("frame animation on missing object: " + std::string(object));
    if (on_end && !loop) on_end();
    return;
  }
  // What StopFrames does, on the object already found.
  if (o->more->frame_task) {
    engine_.clock.Cancel(o->more->frame_task);
    o->more.edit().frame_task = 0;
  }
  if (!sequence.empty()) o->more.edit().sequence = std::string(sequence);
  if (o->more->frames_ended) o->more.edit().frames_ended = false;
  if (!sound.empty() && play_sound_) play_sound_(sound);
  ArmFrames(*o, std::string(object), std::move(on_end), loop);
}

// Schedules one pass. Each repeat comes through here again, so a changed frame_time takes effect
// from the next pass.
void Anim::ArmFrames(Object& o, std::string name, std::function<void()> on_end, bool loop) {
  const double length = o.more->frame_time > 0 ? o.more->frame_time : engine_.settings.default_frames;
  auto end = [this, name = std::move(name), on_end = std::move(on_end), loop, length]() mutable {
    Object* obj = engine_.scene.Find(name);
    if (!obj) return;
    // Cleared before the callback, so that on_end finds no run in progress and can start a new
    // one.
    obj->more.edit().frame_task = 0;
    // A loop of zero length would re-arm without end, so it finishes once like a plain run.
    if (loop && length > 0) {
      // This run's callback goes once it returns: the next run takes over what it holds instead of a copy.
      ArmFrames(*obj, std::move(name), std::move(on_end), true);
      return;
    }
    // Set before on_end, so FrameProgress already gives 1 inside the callback.
    obj->more.edit().frames_ended = true;
    if (on_end) on_end();
  };
  o.more.edit().frame_task = engine_.clock.Schedule(engine_.DomainOf(&o), length, std::move(end));
}

void Anim::StopFrames(std::string_view object) {
  Object* o = engine_.scene.Find(object);
  // Also clears the mark of a finished run, so FrameProgress falls back to 0 even when nothing was
  // playing.
  if (o && o->more->frames_ended) o->more.edit().frames_ended = false;
  if (!o || !o->more->frame_task) return;
  engine_.clock.Cancel(o->more->frame_task);
  o->more.edit().frame_task = 0;
}

bool Anim::FramesPlaying(std::string_view object) const {
  Object* o = engine_.scene.Find(object);
  return o && o->more->frame_task && engine_.clock.Alive(o->more->frame_task);
}

double Anim::FrameProgress(std::string_view object) const {
  const Object* o = engine_.scene.Find(object);
  if (!o) return 0;
  if (o->more->frame_task && engine_.clock.Alive(o->more->frame_task)) {
    // With a length of 2 and 0.5 elapsed the progress is 0.25. The length is read afresh, so
    // changing frame_time during a pass shifts the progress but not the scheduled end.
    const double length = o->more->frame_time > 0 ? o->more->frame_time : engine_.settings.default_frames;
    if (!(length > 0)) return 1;
    return std::clamp(engine_.clock.Elapsed(o->more->frame_task) / length, 0.0, 1.0);
  }
  return o->more->frames_ended ? 1 : 0;
}

}  // namespace curio::engine
