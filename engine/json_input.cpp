#include "engine/json_input.hpp"

#include <climits>
#include <cmath>
#include <vector>

namespace curio::engine {

namespace {

// Finds the first place where lists and records nest deeper than `limit`, by a scan that skips texts and, when
// asked, comments. Answers its byte counted from 1, or 0. Malformed text is left to the parser.
size_t TooDeepAt(std::string_view text, int limit, bool comments) {
  int depth = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < n && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i + 1;
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    } else if (comments && c == '/' && i + 1 < n) {
      if (text[i + 1] == '/') {
        while (i < n && text[i] != '\n') ++i;
      } else if (text[i + 1] == '*') {
        size_t end = text.find("*/", i + 2);
        i = end == std::string_view::npos ? n : end + 1;
      }
    }
  }
  return 0;
}

// The library's message without its "[json.exception...] " tag and, for parse errors, without the place it
// repeats ("parse error at line 1, column 4: ").
std::string Reason(const char* message) {
  std::string_view m = message;
  if (!m.empty() && m.front() == '[') {
    size_t end = m.find("] ");
    if (end != std::string_view::npos) m.remove_prefix(end + 2);
  }
  if (m.substr(0, 11) == "parse error") {
    size_t at = m.find(": ");
    if (at != std::string_view::npos) m.remove_prefix(at + 2);
  }
  return std::string(m);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, JsonFault& fault, bool comments) {
  fault = {};
  if (size_t at = TooDeepAt(text, kMaxJsonDepth, comments)) {
    fault.what = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    fault.byte = at;
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, comments);
  } catch (const Json::parse_error& e) {
    fault.what = Reason(e.what());
    fault.byte = e.byte;
  } catch (const Json::exception& e) {
    // Numbers too large for a double land here, as any other fault the parser may raise.
    fault.what = Reason(e.what());
  }
  return std::nullopt;
}

bool JsonDepthWithin(const Json& value, int limit) {
  std::vector<std::pair<const Json*, int>> todo{{&value, 0}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    if (depth + 1 > limit) return false;
    for (const Json& child : *v) todo.emplace_back(&child, depth + 1);
  }
  return true;
}

std::optional<int> IntFromDouble(double value) {
  // Both bounds are exact doubles; the range is half-open at the top so that 2147483647.5 is still in range.
  if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0)) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> IntFromJson(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
      return static_cast<int>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
  }
  if (value.is_number_float()) return IntFromDouble(value.get<double>());
  return std::nullopt;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n;
    unsigned cp;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1, cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, cp = c & 0x07u;
    } else {
      return false;
    }
    if (s.size() - i <= n) return false;
    for (size_t k = 1; k <= n; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3Fu);
    }
    if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += n + 1;
  }
  return true;
}

}  // namespace curio::engine
