#pragma once
// The engine's inside: its own sources use it, the package does not install it, and a host never includes it.
#include <cstddef>
#include <vector>

namespace curio::engine {

// What the recorders keep for tests and the trace is bounded: past `limit` entries the older half goes, so a
// long run keeps its recent part at a steady cost.
inline constexpr size_t kKeepRecords = 20000;

template <class T>
void KeepRecent(std::vector<T>& records, size_t limit = kKeepRecords) {
  if (records.size() >= limit) records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(limit / 2));
}

}  // namespace curio::engine
