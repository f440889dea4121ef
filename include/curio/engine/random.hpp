#pragma once
#include <cstdint>
#include <random>

namespace curio::engine {

// The seedable random source; the same seed gives the same game on every standard library. The generator is
// the standard's 64-bit Mersenne twister, whose output the standard fixes; the distributions of the standard
// library are not fixed (libstdc++ and libc++ draw differently), so the ranges are drawn here.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // An integer in [lo, hi], every value equally likely; lo when the range is empty.
  int Int(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Draws above the last whole multiple of the span would favour the low values: draw again.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do v = gen_();
    while (v >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(v % span));
  }
  // A real number in [0, 1), from the top 53 bits of one draw.
  double Real() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace curio::engine
