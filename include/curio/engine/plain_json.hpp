#pragma once
// The engine's inside: its own sources use it, the package does not install it, and a host never includes it.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

// What the engine's fast JSON readers share: the plain JSON the game's own files hold, read as the library reads
// it. Anything else (a \u escape, a number no integer type or double holds, malformed text) is the library's.
namespace curio::engine::plain_json {

struct Number {
  enum Kind : std::uint8_t { kUnsigned, kInteger, kFloat };
  Kind kind = kUnsigned;
  std::uint64_t u = 0;  // kUnsigned
  std::int64_t i = 0;   // kInteger
  double d = 0;         // kFloat
};

// A place in a text being read: the readers skip whitespace and take the literal words alike.
class Cursor {
 protected:
  explicit Cursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  void Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool Word(const char* word, size_t n) {
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
  }

  const char* p_;
  const char* end_;
};

inline bool Digit(char c) { return c >= '0' && c <= '9'; }

// Reads the number that starts at `p` and moves `p` past it. A whole number without a point or an exponent is an
// unsigned integer, or a signed one when negative. False when it is none of those or a finite double (`p` is
// then anywhere).
inline bool ReadNumber(const char*& p, const char* end, Number& out) {
  const char* start = p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  if (p == end || !Digit(*p)) return false;
  if (*p == '0') {
    ++p;
  } else {
    while (p < end && Digit(*p)) ++p;
  }
  const char* whole_end = p;
  bool whole = true;
  if (p < end && *p == '.') {
    ++p;
    if (p == end || !Digit(*p)) return false;
    while (p < end && Digit(*p)) ++p;
    whole = false;
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (p == end || !Digit(*p)) return false;
    while (p < end && Digit(*p)) ++p;
    whole = false;
  }
  if (whole) {
    std::uint64_t v = 0;
    for (const char* d = start + (negative ? 1 : 0); d < whole_end; ++d) {
      const auto digit = static_cast<std::uint64_t>(*d - '0');
      if (v > (UINT64_MAX - digit) / 10) return false;
      v = v * 10 + digit;
    }
    if (!negative) {
      out.kind = Number::kUnsigned;
      out.u = v;
      return true;
    }
    constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
    if (v > kMostNegative) return false;
    out.kind = Number::kInteger;
    out.i = v == kMostNegative ? INT64_MIN : -static_cast<std::int64_t>(v);
    return true;
  }
  double d = 0;
  const auto [stop, error] = std::from_chars(start, p, d);
  if (error != std::errc() || stop != p || !std::isfinite(d)) return false;
  out.kind = Number::kFloat;
  out.d = d;
  return true;
}

// The byte a short escape stands for, given the byte after its backslash; 0 for any other escape.
inline char ShortEscape(char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '/':
      return '/';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return 0;
  }
}

}  // namespace curio::engine::plain_json
