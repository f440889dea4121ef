#pragma once
#include <cstdint>
#include <random>

namespace curio::engine {

// The seedable random source; the same seed gives the same game.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // An integer in [lo, hi]; lo when the range is empty.
  int Int(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
  }
  // A real number in [0, 1).
  double Real() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace curio::engine
