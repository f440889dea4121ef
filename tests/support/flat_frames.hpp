#pragma once
// Nine-patch frames as a renderer meets them, frame after frame: a frame on screen ("grd_", shown and not
// see-through) is drawn over its lattice, so one whose lattice spans no area (all its points on one line or at
// one spot) is drawn flat, with nothing to stretch.
#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace curio::test {

// The frames on screen now whose lattice spans no area.
inline std::vector<std::string> FlatFramesOnScreen(const engine::Engine& e) {
  std::vector<std::string> out;
  auto walk = [&](auto& self, const engine::Object& o) -> void {
    if (!o.visible || !o.active || o.alpha <= 0) return;
    if (o.kind == engine::Kind::Grid) {
      const engine::Rect spans = e.grid.Extent(o.name);
      if (spans.w <= 0 || spans.h <= 0) out.push_back(o.name);
    }
    for (const engine::Object* c : o.children) self(self, *c);
  };
  for (const char* root : engine::Scene::kFixedRoots)
    if (const engine::Object* r = e.scene.Find(root)) walk(walk, *r);
  return out;
}

// Looks at every frame the engine draws from its making on (and once more when asked), and keeps each flat frame it
// met with what was on screen then (the last `Doing`).
class FlatFrameWatch {
 public:
  explicit FlatFrameWatch(engine::Engine& e) : e_(e) { Next(); }
  ~FlatFrameWatch() { *alive_ = false; }
  FlatFrameWatch(const FlatFrameWatch&) = delete;
  FlatFrameWatch& operator=(const FlatFrameWatch&) = delete;

  void Doing(std::string what) { doing_ = std::move(what); }
  // Each flat frame met so far, one sentence each.
  std::vector<std::string> Met() {
    Look();
    std::vector<std::string> out;
    for (const auto& [frame, when] : met_) out.push_back(fmt::format("{} is drawn flat ({})", frame, when));
    return out;
  }

 private:
  void Look() {
    for (const std::string& f : FlatFramesOnScreen(e_)) met_.emplace(f, doing_);
  }
  void Next() {
    std::shared_ptr<bool> alive = alive_;
    e_.NextFrame([this, alive] {
      if (!*alive) return;
      Look();
      Next();
    });
  }

  engine::Engine& e_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string doing_ = "at the start";
  std::map<std::string, std::string> met_;
};

}  // namespace curio::test
