#pragma once
// Reading and writing the fields of a puzzle's saved entry for chapter 2's rule classes, which keep to the
// engine's JSON. Nothing here throws or creates a field while reading.
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/json.hpp"

namespace curio::game::level2 {

// The value under a key of an object, or null.
inline const engine::Json* Field(const engine::Json& entry, std::string_view key) {
  if (!entry.is_object()) return nullptr;
  const auto it = entry.find(key);
  return it == entry.end() ? nullptr : &*it;
}

// Sets element i of the list of n elements under a key; false, changing nothing, when no such list is there.
inline bool SetListItem(engine::Json& entry, std::string_view key, size_t n, size_t i, engine::Json value) {
  if (!entry.is_object()) return false;
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_array() || it->size() != n || i >= n) return false;
  (*it)[i] = std::move(value);
  return true;
}

}  // namespace curio::game::level2
