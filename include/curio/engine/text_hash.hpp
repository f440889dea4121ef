#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace curio::engine {

// Hashing that takes a std::string_view, so a map keyed by std::string is searched without copying the key.
// Object and operation names are hashed tens of thousands of times per level load, and most are 10 to 40
// characters long sharing long prefixes ("obj_rm_..."): every byte is mixed in by a wide multiplication, 16 bytes
// a step, which costs a third of the standard library's byte hash on such names. No file keeps the values, and
// nothing may depend on the order of a table hashed with them.
struct TextHash {
  using is_transparent = void;

  size_t operator()(std::string_view s) const {
    constexpr std::uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull, k2 = 0x8ebc6af09c88c6e3ull;
    const char* p = s.data();
    size_t n = s.size();
    std::uint64_t h = k0 ^ n;
    std::uint64_t a = 0, b = 0;
    if (n <= 16) {
      if (n >= 8) {
        a = Load8(p);
        b = Load8(p + n - 8);
      } else if (n >= 4) {
        a = Load4(p);
        b = Load4(p + n - 4);
      } else if (n > 0) {
        a = (std::uint64_t{static_cast<unsigned char>(p[0])} << 16) |
            (std::uint64_t{static_cast<unsigned char>(p[n >> 1])} << 8) | static_cast<unsigned char>(p[n - 1]);
      }
    } else {
      // Whole steps while more than 16 bytes are left; the last 16 then overlap bytes already taken.
      const char* end = p + n;
      while (end - p > 16) {
        h = Mix(Load8(p) ^ k1, Load8(p + 8) ^ h);
        p += 16;
      }
      a = Load8(end - 16);
      b = Load8(end - 8);
    }
    return static_cast<size_t>(Mix(Mix(a ^ k1, b ^ h) ^ k2, n ^ k1));
  }

 private:
  static std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }
  static std::uint64_t Load4(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  // The high and low halves of the full product, folded together (without a wide type, the low half and the
  // product of the high words).
  static std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = unsigned __int128;
    const Wide r = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
#else
    const std::uint64_t lo = a * b;
    return lo ^ (lo >> 29) ^ ((a >> 32) * (b >> 32));
#endif
  }
};

}  // namespace curio::engine
