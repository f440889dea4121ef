#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <curio/engine/json.hpp>

namespace curio::engine {

class Engine;

// Nine-patch frames ("grd_" objects). A frame is drawn over a 4 by 4 lattice of points in the object's space;
// point 4 x row + column (row 0 at the top, column 0 at the left) is where the picture's matching corner lies,
// and the renderer stretches the picture's nine pieces between them. The game lays the points out; this keeps
// them. A frame whose points were never set has all sixteen at 0, 0.
class Grid {
 public:
  static constexpr int kPoints = 16;
  using Lattice = std::array<Point, kPoints>;
  static constexpr int Index(int row, int column) { return 4 * row + column; }

  explicit Grid(Engine& engine) : engine_(engine) {}
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // False for a missing object or an index outside 0..15.
  bool SetPoint(std::string_view frame, int index, Point p);
  // Sets all sixteen at once (what a layout does).
  bool SetPoints(std::string_view frame, const Lattice& points);
  Point GetPoint(std::string_view frame, int index) const;
  Lattice Points(std::string_view frame) const;
  // The rectangle the lattice spans, from its corner points 0 and 15.
  Rect Extent(std::string_view frame) const;
  int Layouts(std::string_view frame) const;  // how often all points were set at once

 private:
  struct Layout {
    Lattice points{};
    int layouts = 0;
  };
  Layout* Get(std::string_view frame);
  void Watch();

  Engine& engine_;
  std::unordered_map<std::string, Layout> layouts_;
  bool watching_ = false;
};

}  // namespace curio::engine
