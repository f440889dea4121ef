/*
 * Keeps one lattice of points per frame, keyed by the frame's name. Writes go through Get, which
 * demands that the scene knows the frame and makes its layout on first use; reads never create an
 * entry and answer with a default value when there is none. Deletion hooks on the scene drop
 * layouts along with their frames.
 */
#include "engine/grid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace curio::engine {

void Grid::Watch() {
  // Get calls this on each successful lookup; the flag keeps the hooks from being registered
  // again.
  if (watching_) return;
  watching_ = true;
  // A new frame of the same name starts with a fresh lattice.
  // At a level's clear the few laid frames look for their objects, instead of every object for a layout.
  engine_.scene.OnDelete(
      [this](Object& o) {
        if (!layouts_.empty()) layouts_.erase(o.name);
      },
      [this](const std::vector<Object*>&) {
        std::erase_if(layouts_, [this](const auto& entry) { return !engine_.scene.Exists(entry.first); });
      });
}

Grid::Layout* Grid::Get(std::string_view frame) {
  if (!engine_.scene.Find(frame)) {
    if (engine_.settings.cheat) engine_.log.Error("frame not found: " + std::string(frame));
    return nullptr;
  }
  Watch();
  return &layouts_[std::string(frame)];
}

bool Grid::SetPoint(std::string_view frame, int index, Point p) {
  if (index < 0 || index >= kPoints) return false;
  Layout* l = Get(frame);
  if (!l) return false;
  l->points[index] = p;
  return true;
}

bool Grid::SetPoints(std::string_view frame, const Lattice& points) {
  Layout* l = Get(frame);
  if (!l) return false;
  l->points = points;
  // Only whole-lattice writes are counted; SetPoint leaves the number alone.
  ++l->layouts;
  return true;
}

Point Grid::GetPoint(std::string_view frame, int index) const {
  if (index < 0 || index >= kPoints) return {};
  auto it = layouts_.find(std::string(frame));
  return it == layouts_.end() ? Point{} : it->second.points[index];
}

Grid::Lattice Grid::Points(std::string_view frame) const {
  auto it = layouts_.find(std::string(frame));
  return it == layouts_.end() ? Lattice{} : it->second.points;
}

// Spans the first and last lattice points only, whichever way round they lie: (300, 50) and (100,
// 200) give x 100, y 50, width 200, height 150.
Rect Grid::Extent(std::string_view frame) const {
  Lattice p = Points(frame);
  Point a = p[0], b = p[kPoints - 1];
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

int Grid::Layouts(std::string_view frame) const {
  auto it = layouts_.find(std::string(frame));
  return it == layouts_.end() ? 0 : it->second.layouts;
}

}  // namespace curio::engine
