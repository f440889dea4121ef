/*
 * Renders saved values as text; numeric values go through the same formatting as bare numbers.
 */
#include "game/shell/saved_state.hpp"

#include <fmt/printf.h>

#include <cmath>

namespace curio::game::state {

std::string NumText(double v) {
  // Keeps 123456789012345 in full, where %.14g would round it into exponent form.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return fmt::sprintf("%.0f", v);
  return fmt::sprintf("%.14g", v);
}

std::string ValueText(const Json& v) {
  if (v.is_null()) return "nil";
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number()) return NumText(v.get<double>());
  if (v.is_string()) return v.get<std::string>();
  // Lists and records both end here, contents left out.
  return "table";
}

}  // namespace curio::game::state
