#pragma once
// Reading JSON that comes from outside the program: files, saved states, messages. Nothing here throws.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <curio/engine/json.hpp>

namespace curio::engine {

// The deepest nesting of lists and records accepted in loaded JSON. The game writes a handful of levels; copying,
// comparing and writing a value recurse once per level, so far deeper input could exhaust the stack.
constexpr int kMaxJsonDepth = 256;

struct JsonFault {
  std::string what;  // the reason, in words
  size_t byte = 0;   // the byte it was found at, counted from 1; 0 when the reason names no place
};

// Parses JSON text. Malformed text, a number too large for a double and nesting deeper than kMaxJsonDepth are all
// faults: the answer is empty and `fault` says why. With `comments`, /* */ and // comments are allowed.
std::optional<Json> ParseJson(std::string_view text, JsonFault& fault, bool comments = false);

// Whether a value nests no deeper than `limit` (a plain value has depth 0, [] and {} depth 1). Walks without
// recursion, so any value can be checked.
bool JsonDepthWithin(const Json& value, int limit = kMaxJsonDepth);

// A number as an int, cut toward zero; empty for anything else: not a number, NaN, an infinity or a value
// outside the range of int.
std::optional<int> IntFromJson(const Json& value);
std::optional<int> IntFromDouble(double value);

// Whether a text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): what JSON
// can write.
bool IsUtf8(std::string_view text);

}  // namespace curio::engine
