#pragma once
// Shared value types of the engine layer.
#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <vector>

namespace curio::engine {

using Json = nlohmann::json;
// Arguments of a named operation: scene data and callers pass plain values.
using Args = std::vector<Json>;
// A named operation as modules publish it: answers a value (null when it has none).
using NamedOp = std::function<Json(const Args&)>;

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool Contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool Intersects(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  bool operator==(const Rect&) const = default;
};

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

}  // namespace curio::engine
