#pragma once
#include <cstddef>
#include <utility>

namespace curio::engine {

// Asks for the memory of a `T` before it is used, one request per cache line, so that work on earlier
// objects goes on meanwhile. `kWrite`: the memory is about to be written.
template <bool kWrite, class T, std::size_t... kLine>
inline void PrefetchLines(const T* at, std::index_sequence<kLine...>) {
  const char* bytes = reinterpret_cast<const char*>(at);
  (__builtin_prefetch(bytes + kLine * 64, kWrite ? 1 : 0), ...);
}

template <bool kWrite = false, class T>
inline void PrefetchWhole(const T* at) {
  PrefetchLines<kWrite>(at, std::make_index_sequence<(sizeof(T) + 63) / 64>());
}

}  // namespace curio::engine
