#pragma once
// Two readings of one JSON text set side by side: the library's own, and a check that two values are the same
// values of the same types all the way down (1, 1u and 1.0 are three different readings).
#include <cmath>
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace curio::test {

inline bool SameJson(const engine::Json& a, const engine::Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !SameJson(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameJson(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::signbit(x) == std::signbit(y) && (x == y || (std::isnan(x) && std::isnan(y)));
  }
  return a == b;
}

// The library's own reading of a text, or nothing where it fails.
inline std::optional<engine::Json> LibraryReading(const std::string& text, bool comments) {
  try {
    return engine::Json::parse(text, nullptr, true, comments);
  } catch (const engine::Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace curio::test
