/*
 * Runs timers that are scene objects, with their state kept in the object's own fields. A timed
 * one schedules a single task on the clock of its domain, which fires the End trigger; an endless
 * one schedules nothing and counts the time it has played. A task of 0 means that no end is
 * pending.
 */
#include "engine/timers.hpp"

#include <utility>

#include "engine/engine.hpp"

namespace curio::engine {

Timers::Timers(Engine& engine) : engine_(engine) {
  engine_.scene.OnDelete(
      [this](Object& o) {
        if (o.task) engine_.clock.Cancel(o.task);
        o.task = 0;
      },
      [this](const std::vector<Object*>& gone) {
        for (Object* o : gone)
          if (o->task) engine_.clock.Cancel(std::exchange(o->task, 0));
      });
}

void Timers::Create(std::string_view name, std::string_view parent, double duration) {
  Object& o = engine_.scene.Create(name, parent);
  o.duration = duration;
  o.visible = true;
}

// Takes effect at the next Play; an end already scheduled keeps its time.
void Timers::SetTime(std::string_view name, double seconds) { engine_.scene.At(name).duration = seconds; }

double Timers::Time(std::string_view name) const {
  Object* o = engine_.scene.Find(name);
  if (!o) return 0;
  // A negative duration stands for the default of the settings; 0 is a real duration.
  return o->duration >= 0 ? o->duration : engine_.settings.default_timer;
}

void Timers::Play(std::string_view name) {
  Object* o = engine_.scene.Find(name);
  if (!o) {
    if (engine_.settings.cheat) engine_.log.Error("timer not found: " + std::string(name));
    return;
  }
  Play(*o);
}

void Timers::Play(Object& timer) {
  Object* o = &timer;
  const Domain d = engine_.DomainOf(o);
  if (o->endless) {
    // Playing an endless timer again must not move its start, or the time run so far would be
    // lost.
    if (!o->playing) o->run_start = engine_.clock.DomainNow(d);
    o->playing = true;
    return;
  }
  if (o->task) engine_.clock.Cancel(o->task);
  o->playing = true;
  const double time = o->duration >= 0 ? o->duration : engine_.settings.default_timer;
  // The end holds the object itself: an object that goes takes its pending end with it, so the end never meets
  // a deleted object, nor a new one of the same name.
  o->task = engine_.clock.Schedule(d, time, [this, o]() {
    // Cleared before the trigger fires, so that a handler that plays this timer again keeps its
    // new task.
    o->task = 0;
    o->playing = false;
    engine_.scene.Fire(*o, Trigger::End);
  });
}

void Timers::Stop(std::string_view name) {
  Object* o = engine_.scene.Find(name);
  if (!o) return;
  // With 3 counted, a start at 10 and a clock at 14, the count becomes 7. This needs the playing
  // flag, so it comes before the flag is cleared.
  if (o->endless && o->playing) o->counted += engine_.clock.DomainNow(engine_.DomainOf(o)) - o->run_start;
  if (o->task) engine_.clock.Cancel(o->task);
  o->task = 0;
  o->playing = false;
}

bool Timers::Playing(std::string_view name) const {
  Object* o = engine_.scene.Find(name);
  return o && o->playing;
}

double Timers::TimeLeft(std::string_view name) const {
  Object* o = engine_.scene.Find(name);
  if (!o || !o->task) return 0;
  return engine_.clock.Remaining(o->task);
}

void Timers::SetEndless(std::string_view name, bool endless) {
  Object* o = engine_.scene.Find(name);
  if (!o || o->endless == endless) return;
  // Stopped under the old mode, so that an endless run is added to the count and a pending end is
  // cancelled.
  Stop(name);
  o->endless = endless;
}

double Timers::Counted(std::string_view name) const {
  Object* o = engine_.scene.Find(name);
  if (!o) return 0;
  double c = o->counted;
  if (o->endless && o->playing) c += engine_.clock.DomainNow(engine_.DomainOf(o)) - o->run_start;
  return c;
}

void Timers::ResetCount(std::string_view name) {
  Object* o = engine_.scene.Find(name);
  if (!o) return;
  o->counted = 0;
  // A timer that is running goes on, counting from now.
  o->run_start = engine_.clock.DomainNow(engine_.DomainOf(o));
}

}  // namespace curio::engine
