#include "engine/json_output.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace curio::engine {

namespace {

inline std::uint64_t Load8(const unsigned char* s) {
  std::uint64_t w;
  std::memcpy(&w, s, 8);
  return w;
}
inline void Store8(char* p, std::uint64_t w) { std::memcpy(p, &w, 8); }

// `count` tabs at `p`, answering the end. Up to eight go as one word: the room there must hold 8 bytes.
inline char* Tabs(char* p, int count) {
  if (count <= 8) {
    Store8(p, 0x0909090909090909ull);
    return p + count;
  }
  std::memset(p, '\t', static_cast<size_t>(count));
  return p + count;
}

// The text is written through a pointer into a small buffer that is moved to the answer whenever it fills: the
// bounds are checked once per piece, not per byte, and the answer's storage is never cleared before it is written,
// as growing a string by resize would.
class Out {
 public:
  Out(std::string& s, size_t expected) : s_(s) { s_.reserve(std::max<size_t>(4096, expected + expected / 16)); }
  // A place for `n` more bytes; Done(end of what was written) gives back the rest.
  char* Room(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) Spill(n);
    return p_;
  }
  void Done(char* p) { p_ = p; }
  void Put(const char* text, size_t n) {
    char* p = Room(n);
    std::memcpy(p, text, n);
    p_ = p + n;
  }
  void Put(char c) {
    char* p = Room(1);
    *p = c;
    p_ = p + 1;
  }
  void Indent(int depth) { p_ = Tabs(Room(depth + 8), depth); }
  // Takes back the last `n` bytes written: always written in one piece just before, so still in the buffer.
  void Back(size_t n) { p_ -= n; }
  void Finish() { s_.append(begin_, p_ - begin_); }

  // The entries of the large records being written, in key order, the inner record's above the outer's.
  std::vector<const Json::object_t::value_type*> entries;

 private:
  // Moves what the buffer holds to the answer; a piece larger than the buffer gets a place of its own.
  void Spill(size_t n) {
    s_.append(begin_, p_ - begin_);
    if (n <= sizeof chunk_) {
      begin_ = chunk_;
      end_ = chunk_ + sizeof chunk_;
    } else {
      large_.reset(new char[n]);
      begin_ = large_.get();
      end_ = begin_ + n;
    }
    p_ = begin_;
  }
  std::string& s_;
  // Moved a few kilobytes at a time, short enough that copying it stays a plain loop of wide moves.
  char chunk_[3072];
  std::unique_ptr<char[]> large_;
  char* begin_ = chunk_;
  char* p_ = chunk_;
  char* end_ = chunk_ + sizeof chunk_;
};

// Bytes a text is written with as they are.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x80; ++c) t[c] = c != '"' && c != '\\';
  return t;
}();

// The length of the well-formed UTF-8 sequence starting at s[i] (0 when there is none) and, when there is none,
// how many of its bytes to drop before reading on: the longest start of a sequence that could still have been
// valid, so the byte that broke it is read again on its own.
size_t Utf8Sequence(const unsigned char* s, size_t n, size_t i, size_t& skip) {
  const unsigned char c = s[i];
  size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
  }
  if (len == 0) {
    skip = 1;
    return 0;
  }
  size_t k = 1;
  for (; k < len && i + k < n; ++k) {
    const unsigned char d = s[i + k];
    if (d < (k == 1 ? lo : 0x80) || d > (k == 1 ? hi : 0xBF)) break;
  }
  if (k == len) return len;
  skip = k;
  return 0;
}

// Whether no byte of `w` needs an escape or a replacement: none is a control character, '"', '\\' or from 0x80
// up. Each test tells exactly whether some byte matches; which one does not matter here.
inline bool WordPlain(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  const std::uint64_t quote = w ^ (kOnes * '"'), backslash = w ^ (kOnes * '\\');
  const std::uint64_t below_space = (w - kOnes * 0x20) & ~w;
  const std::uint64_t is_quote = (quote - kOnes) & ~quote;
  const std::uint64_t is_backslash = (backslash - kOnes) & ~backslash;
  return ((w | below_space | is_quote | is_backslash) & kHigh) == 0;
}

// Copies a text to `p` and answers whether every byte of it is written as it is. Keys and texts are mostly a few
// to a few dozen bytes: they go eight (or four) at a time, the last piece overlapping the one before it.
inline bool CopyPlain(char* p, const unsigned char* s, size_t n) {
  if (n >= 8) {
    bool plain = true;
    for (size_t i = 0; i + 8 < n; i += 8) {
      const std::uint64_t w = Load8(s + i);
      Store8(p + i, w);
      plain &= WordPlain(w);
    }
    const std::uint64_t last = Load8(s + n - 8);
    Store8(p + n - 8, last);
    return plain & WordPlain(last);
  }
  if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, s, 4);
    std::memcpy(&tail, s + n - 4, 4);
    std::memcpy(p, &head, 4);
    std::memcpy(p + n - 4, &tail, 4);
    return WordPlain(std::uint64_t{head} << 32 | tail);
  }
  bool plain = true;
  for (size_t i = 0; i < n; ++i) {
    p[i] = static_cast<char>(s[i]);
    plain &= kPlain[s[i]];
  }
  return plain;
}

// A text that needs escapes or replacements, from the byte `i` on (the quote and bytes before it are written).
char* TextRest(Out& o, char* p, const unsigned char* s, size_t n, size_t i);

// Most texts need no escape: copied in one pass, checked as they go.
inline void Text(Out& o, const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  char* p = o.Room(n + 2);
  *p++ = '"';
  if (CopyPlain(p, s, n)) {
    p[n] = '"';
    o.Done(p + n + 1);
    return;
  }
  p = TextRest(o, p, s, n, 0);
  *p++ = '"';
  o.Done(p);
}

char* TextRest(Out& o, char* p, const unsigned char* s, size_t n, size_t i) {
  while (i < n) {
    // Keys and texts are short: copied as they are checked.
    while (i < n && kPlain[s[i]]) *p++ = static_cast<char>(s[i++]);
    if (i == n) break;
    // An escape or a replacement is longer than the byte it stands for.
    o.Done(p);
    p = o.Room(6 + (n - i) + 1);
    const unsigned char c = s[i];
    if (c >= 0x80) {
      size_t skip = 0;
      if (const size_t len = Utf8Sequence(s, n, i, skip)) {
        std::memcpy(p, s + i, len);
        p += len;
        i += len;
      } else {
        std::memcpy(p, "\xEF\xBF\xBD", 3);
        p += 3;
        i += skip;
      }
      continue;
    }
    *p++ = '\\';
    switch (c) {
      case '"':
        *p++ = '"';
        break;
      case '\\':
        *p++ = '\\';
        break;
      case '\b':
        *p++ = 'b';
        break;
      case '\t':
        *p++ = 't';
        break;
      case '\n':
        *p++ = 'n';
        break;
      case '\f':
        *p++ = 'f';
        break;
      case '\r':
        *p++ = 'r';
        break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        *p++ = 'u';
        *p++ = '0';
        *p++ = '0';
        *p++ = kHex[c >> 4];
        *p++ = kHex[c & 15];
      }
    }
    ++i;
  }
  o.Done(p);
  return o.Room(1);
}

template <typename T>
inline void Integer(Out& o, T v) {
  char* p = o.Room(24);
  // Flags and counters are mostly one digit.
  if (static_cast<std::make_unsigned_t<T>>(v) < 10) {
    *p = static_cast<char>('0' + v);
    o.Done(p + 1);
    return;
  }
  o.Done(std::to_chars(p, p + 24, v).ptr);
}

void Double(Out& o, double d) {
  if (!std::isfinite(d)) {
    o.Put("null", 4);
    return;
  }
  char* p = o.Room(40);
  char* end = std::to_chars(p, p + 32, d).ptr;
  // A double that prints as a whole number must not read back as an integer.
  if (std::find_if(p, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
    *end++ = '.';
    *end++ = '0';
  }
  o.Done(end);
}

// The storage a value keeps apart from itself, and for a record its first entry as well.
inline void Prefetch(const Json& v) {
  if (const auto* obj = v.get_ptr<const Json::object_t*>()) {
    __builtin_prefetch(obj);
    if (!obj->empty()) __builtin_prefetch(&*obj->begin());
  } else if (const auto* text = v.get_ptr<const Json::string_t*>()) {
    __builtin_prefetch(text);
  } else if (const auto* arr = v.get_ptr<const Json::array_t*>()) {
    __builtin_prefetch(arr);
  }
}

// A large record's entries are read ahead in stages, each one reading only what the one before asked for, so the
// misses of several entries are under way at once instead of one after the other: the storage a value keeps apart
// from itself, then a record's first entry or a list's items, then their storage.
inline void PrefetchStorage(const Json& v) {
  switch (v.type()) {
    case Json::value_t::object:
      __builtin_prefetch(v.get_ptr<const Json::object_t*>());
      break;
    case Json::value_t::array:
      __builtin_prefetch(v.get_ptr<const Json::array_t*>());
      break;
    case Json::value_t::string:
      __builtin_prefetch(v.get_ptr<const Json::string_t*>());
      break;
    default:
      break;
  }
}
inline void PrefetchInside(const Json& v) {
  if (const auto* obj = v.get_ptr<const Json::object_t*>()) {
    if (!obj->empty()) __builtin_prefetch(&*obj->begin());
  } else if (const auto* arr = v.get_ptr<const Json::array_t*>()) {
    if (!arr->empty()) __builtin_prefetch(arr->data());
  }
}
inline void PrefetchInsideStorage(const Json& v) {
  if (const auto* obj = v.get_ptr<const Json::object_t*>()) {
    if (!obj->empty()) PrefetchStorage(obj->begin()->second);
  } else if (const auto* arr = v.get_ptr<const Json::array_t*>()) {
    const size_t n = std::min<size_t>(arr->size(), 8);
    for (size_t i = 0; i < n; ++i) PrefetchStorage((*arr)[i]);
  }
}

// A record, a list or binary: kept out of line, so that writing a plain value costs no call of its own.
[[gnu::noinline]] void Container(Out& o, const Json& v, int depth);

// Most values are plain ones: written where they stand.
[[gnu::always_inline]] inline void Value(Out& o, const Json& v, int depth) {
  switch (v.type()) {
    case Json::value_t::string:
      Text(o, *v.get_ptr<const Json::string_t*>());
      return;
    case Json::value_t::boolean:
      if (*v.get_ptr<const Json::boolean_t*>())
        o.Put("true", 4);
      else
        o.Put("false", 5);
      return;
    case Json::value_t::number_integer:
      Integer(o, *v.get_ptr<const Json::number_integer_t*>());
      return;
    case Json::value_t::number_unsigned:
      Integer(o, *v.get_ptr<const Json::number_unsigned_t*>());
      return;
    case Json::value_t::number_float:
      Double(o, *v.get_ptr<const Json::number_float_t*>());
      return;
    case Json::value_t::null:
    case Json::value_t::discarded:  // never written as dump does ("<discarded>"): that would make the file unreadable
      o.Put("null", 4);
      return;
    default:
      Container(o, v, depth);
  }
}

// One entry of a record: the indent, the quoted key, ": " and the value, then ",\n".
[[gnu::always_inline]] inline void RecordEntry(Out& o, const std::string& key, const Json& item, int depth) {
  // The indent, the quoted key and ": " in one piece when the key needs no escape.
  const size_t n = key.size();
  char* p = Tabs(o.Room(depth + n + 13), depth + 1);
  *p++ = '"';
  if (CopyPlain(p, reinterpret_cast<const unsigned char*>(key.data()), n)) {
    p += n;
    *p++ = '"';
  } else {
    o.Done(p - 1);
    Text(o, key);
    p = o.Room(2);
  }
  p[0] = ':';
  p[1] = ' ';
  o.Done(p + 2);
  Value(o, item, depth + 1);
  o.Put(",\n", 2);
}

// Records from this many entries on are walked in two passes: their tree alone first, then the entries.
constexpr size_t kLargeRecord = 64;
// How many entries apart the stages of reading ahead stand.
constexpr size_t kStage = 8;

// A large record's entries. The tree's nodes lie where they were made, not in key order: past the caches, a walk
// that reads each entry only when it comes to it waits for memory several times an entry. The first pass takes
// only the nodes' places; the second reads each entry's parts ahead, several entries at a time.
void LargeRecord(Out& o, const Json::object_t& obj, int depth) {
  const size_t begin = o.entries.size();
  for (const auto& entry : obj) o.entries.push_back(&entry);
  const size_t end = o.entries.size();
  for (size_t i = begin; i < end; ++i) {
    // Indexed each time: an inner large record adds its entries to the list and may move it.
    const auto& list = o.entries;
    if (i + 4 * kStage < end) __builtin_prefetch(list[i + 4 * kStage]);
    if (i + 3 * kStage < end) PrefetchStorage(list[i + 3 * kStage]->second);
    if (i + 2 * kStage < end) PrefetchInside(list[i + 2 * kStage]->second);
    if (i + kStage < end) PrefetchInsideStorage(list[i + kStage]->second);
    const auto& [key, item] = *list[i];
    RecordEntry(o, key, item, depth);
  }
  o.entries.resize(begin);
}

void Container(Out& o, const Json& v, int depth) {
  switch (v.type()) {
    case Json::value_t::object: {
      const auto& obj = *v.get_ptr<const Json::object_t*>();
      if (obj.empty()) {
        o.Put("{}", 2);
        return;
      }
      o.Put("{\n", 2);
      if (obj.size() >= kLargeRecord) {
        LargeRecord(o, obj, depth);
      } else {
        // The entry after this one is asked for while this one is written.
        auto ahead = obj.begin();
        if (ahead != obj.end()) ++ahead;
        for (const auto& [key, item] : obj) {
          if (ahead != obj.end()) {
            Prefetch(ahead->second);
            ++ahead;
          }
          RecordEntry(o, key, item, depth);
        }
      }
      o.Back(2);  // the last entry's comma
      o.Put('\n');
      o.Indent(depth);
      o.Put('}');
      return;
    }
    case Json::value_t::array: {
      const auto& arr = *v.get_ptr<const Json::array_t*>();
      if (arr.empty()) {
        o.Put("[]", 2);
        return;
      }
      o.Put("[\n", 2);
      for (const Json& item : arr) {
        o.Indent(depth + 1);
        Value(o, item, depth + 1);
        o.Put(",\n", 2);
      }
      o.Back(2);  // the last item's comma
      o.Put('\n');
      o.Indent(depth);
      o.Put(']');
      return;
    }
    case Json::value_t::binary: {
      // Laid out as dump lays it out; nothing the game keeps is binary.
      const auto& bin = *v.get_ptr<const Json::binary_t*>();
      o.Put("{\n", 2);
      o.Indent(depth + 1);
      o.Put("\"bytes\": [", 10);
      for (size_t i = 0; i < bin.size(); ++i) {
        if (i) o.Put(", ", 2);
        Integer(o, static_cast<unsigned>(bin[i]));
      }
      o.Put("],\n", 3);
      o.Indent(depth + 1);
      o.Put("\"subtype\": ", 11);
      if (bin.has_subtype())
        Integer(o, bin.subtype());
      else
        o.Put("null", 4);
      o.Put('\n');
      o.Indent(depth);
      o.Put('}');
      return;
    }
    default:  // the plain kinds, written by Value
      return;
  }
}

}  // namespace

std::string JsonText(const Json& value, size_t expected) {
  std::string s;
  Out o(s, expected);
  Value(o, value, 0);
  o.Finish();
  return s;
}

}  // namespace curio::engine
