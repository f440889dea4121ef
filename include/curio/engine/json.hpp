#pragma once
// Shared value types of the engine layer.
#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace curio::engine {

using Json = nlohmann::json;

namespace detail {
inline void AddFields(Json::object_t&) {}
template <class K, class V, class... Rest>
void AddFields(Json::object_t& o, K&& key, V&& value, Rest&&... rest) {
  o.emplace(std::forward<K>(key), std::forward<V>(value));
  AddFields(o, std::forward<Rest>(rest)...);
}
}  // namespace detail

// The object of the keys and values given in turn, as the brace list {{key, value}, ...} makes it (the first of
// a repeated key counts), built in place: the brace list makes each pair as an array first, about three times
// the work for a small record.
template <class... KV>
Json Fields(KV&&... kv) {
  static_assert(sizeof...(KV) % 2 == 0, "keys and values come in pairs");
  Json j(Json::value_t::object);
  detail::AddFields(*j.get_ptr<Json::object_t*>(), std::forward<KV>(kv)...);
  return j;
}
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
