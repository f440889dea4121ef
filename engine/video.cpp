/*
 * Simulates video playback on the engine's clock, without decoding a picture: a running video is
 * one scheduled task that fires when its remaining frames are used up. Play, Resume and SetFrame
 * on a running video go through Arm to schedule that task, and Ended either loops or finishes and
 * calls back. Per-name state holds the frame at which the current task began, so the live position
 * is derived and not stored. A nonzero task means time is running; a paused video still counts as
 * playing but has none.
 */
#include "engine/video.hpp"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/named_tasks.hpp"
#include "engine/records.hpp"

namespace curio::engine {

std::string Video::Request::Line() const {
  // Only a frame request prints its value, so frame 12.5 of "intro" gives "video frame intro
  // 12.5".
  if (action == "frame") return fmt::sprintf("video frame %s %g", object, value);
  return fmt::sprintf("video %s %s", action, object);
}

void Video::Record(std::string action, std::string_view object, double value) {
  KeepRecent(requests_);
  requests_.push_back({std::move(action), std::string(object), value});
  if (trace_) trace_(requests_.back().Line());
}

int Video::CountRequests(std::string_view action, std::string_view object) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.action == action && r.object == object; }));
}

void Video::Watch() {
  if (watching_) return;
  watching_ = true;
  // A deleted video ends without its callback; a new object of the same name starts afresh.
  ForgetWithTheirObjects(engine_, states_);
}

Video::State* Video::StateOf(std::string_view object) {
  auto it = states_.find(object);
  return it == states_.end() ? nullptr : &it->second;
}

const Video::State* Video::StateOf(std::string_view object) const {
  auto it = states_.find(object);
  return it == states_.end() ? nullptr : &it->second;
}

Video::State& Video::StateFor(std::string_view object) {
  if (State* s = StateOf(object)) return *s;
  return states_.try_emplace(std::string(object)).first->second;
}

// In seconds: the object's own positive frame_time wins, then a positive default; otherwise 0,
// which makes a video end as soon as its task runs.
double Video::Length(std::string_view object) const {
  const Object* o = engine_.scene.Find(object);
  if (o && o->more->frame_time > 0) return o->more->frame_time;
  return engine_.settings.default_frames > 0 ? engine_.settings.default_frames : 0;
}

double Video::FrameNow(const State& s) const {
  if (!s.task) return s.frame;
  return s.frame + engine_.clock.Elapsed(s.task) * kFramesPerSecond;
}

void Video::Arm(const std::string& name, State& s) {
  double frames = Length(name) * kFramesPerSecond;
  // A video of 2 seconds standing a quarter of the way in has 1.5 seconds left; a frame past the
  // end gives 0, not a negative delay.
  double left = std::max(0.0, frames - s.frame) / kFramesPerSecond;
  // The new number makes an end scheduled by an earlier run stale, since Ended compares it. The
  // callback carries the name, not the state, which may be gone by then.
  std::uint64_t run = ++s.run;
  s.task = engine_.clock.Schedule(engine_.DomainOf(name), left, [this, name, run] { Ended(name, run); });
  if (Object* o = engine_.scene.Find(name)) o->more.edit().frame_task = s.task;
}

void Video::Ended(const std::string& name, std::uint64_t run) {
  State* s = StateOf(name);
  Object* o = engine_.scene.Find(name);
  if (!s || s->run != run || !o) return;
  s->task = 0;
  o->more.edit().frame_task = 0;
  if (s->loop) {
    s->frame = 0;
    Arm(name, *s);
    return;
  }
  s->frame = Length(name) * kFramesPerSecond;
  s->playing = false;
  o->playing = false;
  // Moved out and cleared first, with the state already settled, so the callback may play or stop
  // this same video.
  auto on_end = std::move(s->on_end);
  s->on_end = nullptr;
  Record("end", name);
  if (on_end) on_end();
}

bool Video::Play(std::string_view object, std::function<void()> on_end, bool loop) {
  Record("play", object);
  Object* o = engine_.scene.Find(object);
  if (!o) {
    if (engine_.settings.cheat) engine_.log.Error("video not found: " + std::string(object));
    return false;
  }
  Watch();
  std::string name(object);
  State& s = states_[name];
  if (s.task) engine_.clock.Cancel(s.task);
  s.task = 0;
  double frames = Length(name) * kFramesPerSecond;
  // A frame set beforehand is kept as the start, but a video already playing, paused or standing
  // at its end restarts from 0.
  if (s.playing || s.frame >= frames || s.frame < 0) s.frame = 0;
  s.playing = true;
  s.paused = false;
  s.loop = loop;
  // Replaces the callback of an interrupted play without calling it.
  s.on_end = std::move(on_end);
  o->playing = true;
  Arm(name, s);
  return true;
}

void Video::Stop(std::string_view object) {
  Record("stop", object);
  State* s = StateOf(object);
  if (!s) return;
  if (s->task) engine_.clock.Cancel(s->task);
  s->task = 0;
  ++s->run;
  s->frame = 0;
  s->playing = s->paused = false;
  // A stopped video drops its callback uncalled.
  s->on_end = nullptr;
  if (Object* o = engine_.scene.Find(object)) {
    o->playing = false;
    if (o->more->frame_task) o->more.edit().frame_task = 0;
  }
}

void Video::Pause(std::string_view object) {
  Record("pause", object);
  State* s = StateOf(object);
  if (!s || !s->playing || s->paused) return;
  // Must come before the task is cancelled and zeroed, because the elapsed time is read from it.
  s->frame = FrameNow(*s);
  if (s->task) engine_.clock.Cancel(s->task);
  s->task = 0;
  ++s->run;
  s->paused = true;
  if (Object* o = engine_.scene.Find(object); o && o->more->frame_task) o->more.edit().frame_task = 0;
}

void Video::Resume(std::string_view object) {
  Record("resume", object);
  State* s = StateOf(object);
  if (!s || !s->playing || !s->paused) return;
  s->paused = false;
  Arm(std::string(object), *s);
}

bool Video::Playing(std::string_view object) const {
  const State* s = StateOf(object);
  return s && s->playing;
}

bool Video::Paused(std::string_view object) const {
  const State* s = StateOf(object);
  return s && s->playing && s->paused;
}

void Video::SetFrame(std::string_view object, double frame) {
  Record("frame", object, frame);
  // The request is recorded even when the frame is infinite or not a number and is then ignored.
  if (!std::isfinite(frame)) return;
  Object* o = engine_.scene.Find(object);
  if (!o) {
    if (engine_.settings.cheat) engine_.log.Error("video not found: " + std::string(object));
    return;
  }
  Watch();
  State& s = StateFor(object);
  s.frame = frame;
  // A running video is rescheduled from the new frame; a paused or stopped one just keeps it for
  // later.
  if (s.task) {
    // Playing on from a frame before the first starts at the first.
    s.frame = std::max(0.0, frame);
    engine_.clock.Cancel(s.task);
    s.task = 0;
    Arm(std::string(object), s);
  }
}

double Video::Frame(std::string_view object) const {
  const State* s = StateOf(object);
  if (!s) return 0;
  if (!s->task) return s->frame;
  // The clock may have passed the end before the end task has run, so the position is capped at
  // the last frame.
  return std::min(FrameNow(*s), Length(object) * kFramesPerSecond);
}

}  // namespace curio::engine
