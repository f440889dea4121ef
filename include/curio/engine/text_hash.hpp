#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

namespace curio::engine {

// Hashing that takes a std::string_view, so a map keyed by std::string is searched without copying the key.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace curio::engine
