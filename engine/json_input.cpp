#include "engine/json_input.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/plain_json.hpp"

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

// Reads the plain JSON the game's own files hold (ASCII texts with the short escapes, numbers an integer type or
// a double holds exactly as the library reads them) into the value the library would make, at a fraction of its
// cost. It gives up at anything else, malformed text included: the library then reads the text, with its own
// faults and its handling of the rest.
class PlainJson : plain_json::Cursor {
 public:
  explicit PlainJson(std::string_view text) : Cursor(text) {}

  bool Document(Json& out) {
    Space();
    if (!Value(out, 0)) return false;
    Space();
    return p_ == end_;
  }

 private:
  bool Value(Json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        std::string text;
        if (!Text(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        if (!Word("true", 4)) return false;
        out = true;
        return true;
      case 'f':
        if (!Word("false", 5)) return false;
        out = false;
        return true;
      case 'n':
        if (!Word("null", 4)) return false;
        out = nullptr;
        return true;
      default:
        return Number(out);
    }
  }

  // Where a list stands after its opening bracket or one of its items.
  enum class Next { kItem, kEnd, kFault };

  // Past the opening bracket: an item follows, or `close` ends the list at once.
  Next Open(char close) {
    ++p_;
    Space();
    if (p_ < end_ && *p_ == close) {
      ++p_;
      return Next::kEnd;
    }
    return Next::kItem;
  }
  // After an item: a comma leads to the next, `close` ends the list; anything else is malformed.
  Next After(char close) {
    Space();
    if (p_ == end_) return Next::kFault;
    if (*p_ == ',') {
      ++p_;
      Space();
      return Next::kItem;
    }
    if (*p_ != close) return Next::kFault;
    ++p_;
    return Next::kEnd;
  }

  bool Object(Json& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    out = Json::object();
    auto& fields = out.get_ref<Json::object_t&>();
    for (Next n = Open('}'); n != Next::kEnd; n = After('}')) {
      if (n == Next::kFault || p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!Text(key)) return false;
      Space();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      Space();
      // A key given twice keeps its last value, as the library keeps it.
      auto it = fields.insert_or_assign(fields.end(), std::move(key), nullptr);
      if (!Value(it->second, depth)) return false;
    }
    return true;
  }

  bool Array(Json& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    for (Next n = Open(']'); n != Next::kEnd; n = After(']')) {
      if (n == Next::kFault) return false;
      items.emplace_back();
      if (!Value(items.back(), depth)) return false;
    }
    return true;
  }

  // A text of printable ASCII and the short escapes; a \u escape or any other byte is left to the library.
  bool Text(std::string& out) {
    const char* start = ++p_;
    while (p_ < end_ && *p_ != '"' && *p_ != '\\') {
      const auto c = static_cast<unsigned char>(*p_);
      if (c < 0x20 || c >= 0x80) return false;
      ++p_;
    }
    out.assign(start, p_);
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_++);
      if (c == '"') return true;
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (p_ == end_) return false;
      const char escaped = plain_json::ShortEscape(*p_++);
      if (!escaped) return false;
      out += escaped;
    }
    return false;
  }

  // A whole number without a point or an exponent is an unsigned integer, or a signed one when negative; one
  // outside those types, or a double out of range, is left to the library.
  bool Number(Json& out) {
    plain_json::Number n;
    if (!plain_json::ReadNumber(p_, end_, n)) return false;
    if (n.kind == plain_json::Number::kUnsigned)
      out = n.u;
    else if (n.kind == plain_json::Number::kInteger)
      out = n.i;
    else
      out = n.d;
    return true;
  }
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, JsonFault& fault, bool comments) {
  fault = {};
  // What the plain reader takes nests no deeper than the limit.
  if (Json plain; PlainJson(text).Document(plain)) return plain;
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
