// Reading JSON: whatever the reader makes of a text is what the library makes of it, the same values of the same
// types all the way down, and a text the library refuses is refused; only nesting past the limit is refused
// where the library would read it.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json_input.hpp"
#include "promise.hpp"

using namespace curio::engine;

namespace {

bool Same(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::signbit(x) == std::signbit(y) && (x == y || (std::isnan(x) && std::isnan(y)));
  }
  return a == b;
}

std::optional<Json> Library(const std::string& text, bool comments) {
  try {
    return Json::parse(text, nullptr, true, comments);
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const bool comments : {false, true}) {
    JsonFault fault;
    const std::optional<Json> ours = ParseJson(text, fault, comments);
    PROMISE(ours.has_value() == fault.what.empty());
    if (ours) {
      const std::optional<Json> theirs = Library(text, comments);
      PROMISE(theirs.has_value());
      PROMISE(Same(*ours, *theirs));
    } else if (fault.what.rfind("nested deeper than", 0) != 0) {
      PROMISE(!Library(text, comments).has_value());
    }
  }
  return 0;
}
