/*
 * Drives particle systems as scene objects, whose emitting flag, resource and mask sit in their
 * `more` part, and records each changing call as a request. The request is recorded before the
 * object is looked up, so a call for a missing object leaves a trace though the scene does not
 * change.
 */
#include "engine/particles.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/records.hpp"

namespace curio::engine {

std::string Particles::Request::Line() const {
  std::string line = "particles " + action + " " + object;
  if (!value.empty()) line += " " + value;
  return line;
}

void Particles::Record(std::string action, std::string_view object, std::string_view value) {
  KeepRecent(requests_);
  requests_.push_back({std::move(action), std::string(object), std::string(value)});
}

Object* Particles::Get(std::string_view name) {
  Object* o = engine_.scene.Find(name);
  // The miss is logged only with the cheat setting on, but null comes back either way, so callers
  // must check it.
  if (!o && engine_.settings.cheat) engine_.log.Error("particle system not found: " + std::string(name));
  return o;
}

Object& Particles::Create(std::string_view name, std::string_view resource, std::string_view parent, bool start) {
  Record("create", name, resource);
  Object& o = engine_.scene.Create(name, parent);
  o.more.edit().resource = std::string(resource);
  // A system created already emitting leaves a "create" request and no "start".
  o.more.edit().emitting = start;
  return o;
}

void Particles::Start(std::string_view name) {
  Record("start", name);
  if (Object* o = Get(name)) o->more.edit().emitting = true;
}

void Particles::Stop(std::string_view name) {
  Record("stop", name);
  // Reads the flag first, so `edit` is not called for a system that is not emitting.
  if (Object* o = Get(name); o && o->more->emitting) o->more.edit().emitting = false;
}

// Sets the same flag as `Start`; only the recorded action tells them apart, and `Restarts` counts
// by it.
void Particles::Restart(std::string_view name) {
  Record("restart", name);
  if (Object* o = Get(name)) o->more.edit().emitting = true;
}

void Particles::SetMask(std::string_view name, std::string_view mask) {
  Record("mask", name, mask);
  if (Object* o = Get(name)) o->more.edit().mask = std::string(mask);
}

void Particles::SetResource(std::string_view name, std::string_view resource) {
  Record("resource", name, resource);
  if (Object* o = Get(name)) o->more.edit().resource = std::string(resource);
}

bool Particles::Emitting(std::string_view name) const {
  // Looked up directly rather than through `Get`, so asking about a missing system logs nothing.
  const Object* o = engine_.scene.Find(name);
  return o && o->more->emitting;
}

std::string Particles::Mask(std::string_view name) const {
  const Object* o = engine_.scene.Find(name);
  return o ? o->more->mask : std::string();
}

int Particles::Restarts(std::string_view name) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.action == "restart" && r.object == name; }));
}

}  // namespace curio::engine
