#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace curio::engine {

class Engine;
struct Object;

// Particle systems. Their state lives in the scene object: `resource` (the effect), `emitting` and `mask` (the
// object whose shape clips the particles; empty for none). Any object can carry one, though the game names them
// "pfx_" (or "fx_" for the effects it makes at run time).
class Particles {
 public:
  // "create", "start", "stop", "restart", "mask", "resource".
  struct Request {
    std::string action;
    std::string object;
    std::string value;  // the resource of a create or resource request, the mask of a mask request
    std::string Line() const;
  };

  explicit Particles(Engine& engine) : engine_(engine) {}
  Particles(const Particles&) = delete;
  Particles& operator=(const Particles&) = delete;

  // Creates a particle system at run time under `parent` (a root when empty), emitting at once unless told not
  // to. An existing object of the name is replaced, as scene creation does.
  Object& Create(std::string_view name, std::string_view resource, std::string_view parent = {}, bool start = true);
  void Start(std::string_view name);
  void Stop(std::string_view name);  // the particles in flight die out; no new ones
  // Starts the effect from its beginning (also when it is emitting).
  void Restart(std::string_view name);
  void SetMask(std::string_view name, std::string_view mask);
  void SetResource(std::string_view name, std::string_view resource);

  bool Emitting(std::string_view name) const;
  std::string Mask(std::string_view name) const;
  int Restarts(std::string_view name) const;  // restarts asked for this name

  const std::vector<Request>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  Object* Get(std::string_view name);
  void Record(std::string action, std::string_view object, std::string_view value = {});

  Engine& engine_;
  std::vector<Request> requests_;
};

}  // namespace curio::engine
