#include "engine/scenedata.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <cmath>
#include <cstdint>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/asset_watch.hpp"
#include "engine/engine.hpp"
#include <fmt/format.h>

#include "engine/json_input.hpp"
#include "engine/object_props.hpp"
#include "engine/plain_json.hpp"
#include "engine/scene_prepare.hpp"
#include "engine/services.hpp"

namespace curio::engine {

namespace {

struct Bad {
  std::string where;
  std::string what;
};

// A scene file as the compile reads it: values that view the file's text (or the parsed document they were taken
// from), laid out in a few large blocks freed at once, instead of a document of nodes made and freed one by one.
// A record holds its members sorted by key, each key once with its last value: the order and the values of the
// library's document, so the compile checks, reports and builds in the same order whichever way a file was read.
struct Member;
struct Value {
  enum Type : std::uint8_t { kNull, kBool, kUnsigned, kInteger, kFloat, kText, kList, kRecord, kOther };
  Type type = kNull;
  bool flag = false;
  union {
    double d = 0;
    std::uint64_t u;
    std::int64_t i;
  };
  // The text's bytes, the list's items, the record's members, or for kOther the document's value (a kind no text
  // holds), taken over as it is.
  const void* data = nullptr;
  size_t size = 0;

  bool IsNumber() const { return type == kUnsigned || type == kInteger || type == kFloat; }
  // A number as a double, as the library converts each kind.
  double Number() const {
    if (type == kUnsigned) return static_cast<double>(u);
    if (type == kInteger) return static_cast<double>(i);
    return d;
  }
  std::string_view Text() const { return {static_cast<const char*>(data), size}; }
  const Value* begin() const { return static_cast<const Value*>(data); }
  const Value* end() const { return begin() + size; }
  const Member* Members() const { return static_cast<const Member*>(data); }
  // A record's member of that key, or null.
  const Value* Find(std::string_view key) const;
};

struct Member {
  std::string_view key;
  Value value;
};

const Value* Value::Find(std::string_view key) const {
  for (const Member *m = Members(), *e = m + size; m != e; ++m)
    if (m->key == key) return &m->value;
  return nullptr;
}

// Storage for one document's lists, records and unescaped texts.
class Arena {
 public:
  template <class T>
  const T* Copy(const T* from, size_t n) {
    if (n == 0) return nullptr;
    T* to = static_cast<T*>(Take(n * sizeof(T)));
    std::uninitialized_copy_n(from, n, to);
    return to;
  }
  template <class T>
  T* Make(size_t n) {
    if (n == 0) return nullptr;
    T* to = static_cast<T*>(Take(n * sizeof(T)));
    std::uninitialized_default_construct_n(to, n);
    return to;
  }

 private:
  static constexpr size_t kBlock = size_t{32} << 10;
  static constexpr size_t kAlign = alignof(std::max_align_t);

  void* Take(size_t bytes) {
    size_t at = (used_ + kAlign - 1) & ~(kAlign - 1);
    if (blocks_.empty() || bytes > room_ - std::min(at, room_)) {
      // A large list gets a block of its own, so what is left of the current one still serves the next.
      const size_t size = std::max(kBlock, bytes);
      auto block = std::unique_ptr<std::byte[]>(new std::byte[size]);
      std::byte* p = block.get();
      if (size > kBlock && !blocks_.empty()) {
        blocks_.insert(blocks_.end() - 1, std::move(block));
        return p;
      }
      blocks_.push_back(std::move(block));
      room_ = size;
      at = 0;
    }
    used_ = at + bytes;
    return blocks_.back().get() + at;
  }

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  size_t used_ = 0;
  size_t room_ = 0;
};

// Reads plain JSON text into values, taking exactly what ParseJson's own reader takes (ASCII texts with the short
// escapes, numbers an integer type or a double holds, nesting within kMaxJsonDepth) with the same values. It gives
// up at anything else, malformed text included; the file is then read by ParseJson, with its faults.
class Reader : plain_json::Cursor {
 public:
  Reader(std::string_view text, Arena& arena) : Cursor(text), arena_(arena) {}

  bool Document(Value& out) {
    Space();
    if (!Read(out, 0)) return false;
    Space();
    return p_ == end_;
  }

 private:
  bool Read(Value& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Record(out, depth + 1);
      case '[':
        return List(out, depth + 1);
      case '"': {
        std::string_view text;
        if (!Text(text)) return false;
        out.type = Value::kText;
        out.data = text.data();
        out.size = text.size();
        return true;
      }
      case 't':
        out.type = Value::kBool;
        out.flag = true;
        return Word("true", 4);
      case 'f':
        out.type = Value::kBool;
        return Word("false", 5);
      case 'n':
        return Word("null", 4);
      default:
        return Number(out);
    }
  }

  // Past an opening bracket: true when `close` ends the list at once.
  bool Empty(char close) {
    ++p_;
    Space();
    if (p_ < end_ && *p_ == close) {
      ++p_;
      return true;
    }
    return false;
  }
  // After an item: 1 when a comma leads to the next, 0 when `close` ends the list, -1 for anything else.
  int After(char close) {
    Space();
    if (p_ == end_) return -1;
    if (*p_ == ',') {
      ++p_;
      Space();
      return 1;
    }
    if (*p_ != close) return -1;
    ++p_;
    return 0;
  }

  bool Record(Value& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    out.type = Value::kRecord;
    if (Empty('}')) return true;
    const size_t base = members_.size();
    for (int next = 1; next != 0; next = After('}')) {
      if (next < 0 || p_ == end_ || *p_ != '"') return false;
      Member m;
      if (!Text(m.key)) return false;
      Space();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      Space();
      if (!Read(m.value, depth)) return false;
      members_.push_back(m);
    }
    Member* first = members_.data() + base;
    Member* last = members_.data() + members_.size();
    auto before = [](const Member& a, const Member& b) { return a.key < b.key; };
    // Records hold a handful of keys: sorted in place, without the buffer a stable sort takes.
    if (last - first <= 16) {
      for (Member* m = first + 1; m < last; ++m)
        for (Member* k = m; k > first && before(*k, k[-1]); --k) std::swap(*k, k[-1]);
    } else {
      std::stable_sort(first, last, before);
    }
    // A key given twice keeps its last value, as the library keeps it.
    Member* kept = first;
    for (Member* m = first; m < last; ++m)
      if (m + 1 == last || m[1].key != m->key) *kept++ = *m;
    out.size = static_cast<size_t>(kept - first);
    out.data = arena_.Copy(first, out.size);
    members_.resize(base);
    return true;
  }

  bool List(Value& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    out.type = Value::kList;
    if (Empty(']')) return true;
    const size_t base = items_.size();
    for (int next = 1; next != 0; next = After(']')) {
      if (next < 0) return false;
      Value v;
      if (!Read(v, depth)) return false;
      items_.push_back(v);
    }
    out.size = items_.size() - base;
    out.data = arena_.Copy(items_.data() + base, out.size);
    items_.resize(base);
    return true;
  }

  // A text of printable ASCII and the short escapes; a \u escape or any other byte gives up. A text without
  // escapes is a view of the file's own bytes.
  bool Text(std::string_view& out) {
    const char* start = ++p_;
    // Eight bytes at a time while none of them ends the plain run: a quote, a backslash, a control byte or one
    // outside ASCII. The tests may find such a byte where there is none (a borrow), never miss one; the bytes
    // from there on are looked at one by one.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    auto zero_byte = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    while (end_ - p_ >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p_, 8);
      if (zero_byte(w ^ (kOnes * '"')) | zero_byte(w ^ (kOnes * '\\')) | ((w - kOnes * 0x20) & ~w & kHighs) |
          (w & kHighs))
        break;
      p_ += 8;
    }
    while (p_ < end_ && *p_ != '"' && *p_ != '\\') {
      const auto c = static_cast<unsigned char>(*p_);
      if (c < 0x20 || c >= 0x80) return false;
      ++p_;
    }
    if (p_ < end_ && *p_ == '"') {
      out = std::string_view(start, static_cast<size_t>(p_ - start));
      ++p_;
      return true;
    }
    unescaped_.assign(start, p_);
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_++);
      if (c == '"') {
        char* to = arena_.Make<char>(unescaped_.size());
        if (!unescaped_.empty()) std::memcpy(to, unescaped_.data(), unescaped_.size());
        out = std::string_view(to, unescaped_.size());
        return true;
      }
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') {
        unescaped_ += static_cast<char>(c);
        continue;
      }
      if (p_ == end_) return false;
      const char escaped = plain_json::ShortEscape(*p_++);
      if (!escaped) return false;
      unescaped_ += escaped;
    }
    return false;
  }

  // A whole number without a point or an exponent is an unsigned integer, or a signed one when negative; one
  // outside those types, or a double out of range, gives up.
  bool Number(Value& out) {
    plain_json::Number n;
    if (!plain_json::ReadNumber(p_, end_, n)) return false;
    if (n.kind == plain_json::Number::kUnsigned) {
      out.type = Value::kUnsigned;
      out.u = n.u;
    } else if (n.kind == plain_json::Number::kInteger) {
      out.type = Value::kInteger;
      out.i = n.i;
    } else {
      out.type = Value::kFloat;
      out.d = n.d;
    }
    return true;
  }

  Arena& arena_;
  // The items and members read so far of the lists and records still open, innermost last.
  std::vector<Value> items_;
  std::vector<Member> members_;
  std::string unescaped_;
};

// A parsed document as values that view it (it nests no deeper than the limit).
void FromJson(const Json& j, Value& out, Arena& arena) {
  switch (j.type()) {
    case Json::value_t::null:
      return;
    case Json::value_t::boolean:
      out.type = Value::kBool;
      out.flag = j.get<bool>();
      return;
    case Json::value_t::number_unsigned:
      out.type = Value::kUnsigned;
      out.u = j.get<std::uint64_t>();
      return;
    case Json::value_t::number_integer:
      out.type = Value::kInteger;
      out.i = j.get<std::int64_t>();
      return;
    case Json::value_t::number_float:
      out.type = Value::kFloat;
      out.d = j.get<double>();
      return;
    case Json::value_t::string: {
      const std::string& s = j.get_ref<const std::string&>();
      out.type = Value::kText;
      out.data = s.data();
      out.size = s.size();
      return;
    }
    case Json::value_t::array: {
      out.type = Value::kList;
      out.size = j.size();
      Value* items = arena.Make<Value>(out.size);
      out.data = items;
      for (const Json& item : j) FromJson(item, *items++, arena);
      return;
    }
    case Json::value_t::object: {
      out.type = Value::kRecord;
      out.size = j.size();
      Member* members = arena.Make<Member>(out.size);
      out.data = members;
      for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
        members->key = key;
        FromJson(value, members++->value, arena);
      }
      return;
    }
    default:
      out.type = Value::kOther;
      out.data = &j;
      return;
  }
}

// The library's value of the same kinds and contents.
Json ToJson(const Value& v) {
  switch (v.type) {
    case Value::kNull:
      return nullptr;
    case Value::kBool:
      return v.flag;
    case Value::kUnsigned:
      return v.u;
    case Value::kInteger:
      return v.i;
    case Value::kFloat:
      return v.d;
    case Value::kText:
      return std::string(v.Text());
    case Value::kList: {
      Json out = Json::array();
      auto& items = out.get_ref<Json::array_t&>();
      items.reserve(v.size);
      for (const Value& item : v) items.push_back(ToJson(item));
      return out;
    }
    case Value::kRecord: {
      Json out = Json::object();
      auto& fields = out.get_ref<Json::object_t&>();
      for (const Member *m = v.Members(), *e = m + v.size; m != e; ++m)
        fields.emplace_hint(fields.end(), std::string(m->key), ToJson(m->value));
      return out;
    }
    case Value::kOther:
      break;
  }
  return *static_cast<const Json*>(v.data);
}

// A document read from text or taken from a parsed one, and the storage its values need.
struct SceneDoc {
  Arena arena;
  Value root;
};

// Where a check stands in the document: a chain of keys and indexes on the stack, spelled out only when a
// check fails.
struct Where {
  const Where* up = nullptr;
  std::string_view key;  // a member name, unless `index` is meant
  bool is_index = false;
  size_t index = 0;

  std::string Text() const {
    std::string out = up ? up->Text() : std::string();
    if (!is_index) {
      if (!out.empty()) out += '.';
      out += key;
    } else {
      out += "[" + std::to_string(index) + "]";
    }
    return out;
  }
};

Where AtKey(const Where& up, std::string_view key) { return Where{&up, key}; }
Where AtIndex(const Where& up, size_t index) { return Where{&up, {}, true, index}; }

[[noreturn]] void Fail(const Where& at, std::string what) { throw Bad{at.Text(), std::move(what)}; }

// The members of an object record that place it instead of setting a property.
enum class Placing : std::uint8_t { kNone, kName, kParent, kOn, kChildren };
Placing PlacingOf(std::string_view k) {
  if (k == "name") return Placing::kName;
  if (k == "parent") return Placing::kParent;
  if (k == "on") return Placing::kOn;
  if (k == "children") return Placing::kChildren;
  return Placing::kNone;
}

bool IsRect(PropSpecial s) { return s == PropSpecial::Rect || s == PropSpecial::InputRect || s == PropSpecial::Crop; }

// A number as an int, cut toward zero, as IntFromJson gives it.
std::optional<int> IntOf(const Value& v) {
  if (v.type == Value::kUnsigned) {
    if (v.u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(v.u);
  }
  if (v.type == Value::kInteger) {
    if (v.i < INT_MIN || v.i > INT_MAX) return std::nullopt;
    return static_cast<int>(v.i);
  }
  if (v.type == Value::kFloat) return IntFromDouble(v.d);
  return std::nullopt;
}

// A record as it will be built: its name, the parent it goes under and where the file holds it (the indexes
// through "objects" and each "children", spelled out only for an error).
struct Planned {
  std::string name;
  std::string parent;
  std::vector<std::uint32_t> path;
  bool root_name = false;  // it takes the name of a scene root

  std::string At() const {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) out += (i ? ".children[" : "objects[") + std::to_string(path[i]) + "]";
    return out;
  }
};

// Checks one object record (and its children) before anything is built, so a bad file builds nothing.
void Check(const Value& o, const Where& at, std::vector<std::uint32_t>& path, std::string_view parent,
           std::vector<Planned>& plan) {
  if (o.type != Value::kRecord) Fail(at, "an object record must be a JSON object");
  const Value* name = o.Find("name");
  if (!name || name->type != Value::kText || name->size == 0) Fail(at, "\"name\" must be a non-empty text");
  const Value* own_parent = o.Find("parent");
  if (own_parent && own_parent->type != Value::kText) Fail(AtKey(at, "parent"), "must be a text");
  const std::string_view self = name->Text();
  plan.push_back(
      {std::string(self), std::string(own_parent ? own_parent->Text() : parent), path, Scene::IsFixedRoot(self)});
  for (const Member *m = o.Members(), *e = m + o.size; m != e; ++m) {
    const Value& v = m->value;
    const Where place = AtKey(at, m->key);
    const PropSlot* slot = PropFor(m->key);
    const Placing placing = slot ? Placing::kNone : PlacingOf(m->key);
    if (!slot && placing == Placing::kNone) Fail(place, "unknown property");
    const PropSpecial special = slot ? slot->special : PropSpecial::None;
    if (slot && slot->flag && v.type != Value::kBool) Fail(place, "must be true or false");
    if (slot && (slot->number || special == PropSpecial::Z || special == PropSpecial::FrameTime) && !v.IsNumber())
      Fail(place, "must be a number");
    if (slot && (slot->text || slot->rare_text) && v.type != Value::kText) Fail(place, "must be a text");
    if (IsRect(special)) {
      bool ok = v.type == Value::kList && v.size == 4;
      if (ok)
        for (const Value& n : v) ok = ok && n.IsNumber();
      if (!ok) Fail(place, "must be four numbers [x, y, w, h]");
    }
    // The order among siblings is a whole number: 1.5 is no place to cut down to 1 unseen.
    if (special == PropSpecial::Z && (!IntOf(v) || (v.type == Value::kFloat && std::trunc(v.d) != v.d)))
      Fail(place, "must be a whole number within the range of int");
    if (special == PropSpecial::Params) {
      if (v.type != Value::kList || v.size > 5) Fail(place, "must be a list of up to five texts");
      for (const Value& p : v)
        if (p.type != Value::kText) Fail(place, "must be a list of up to five texts");
    }
    if (placing == Placing::kOn) {
      if (v.type != Value::kRecord) Fail(place, "must map trigger names to handlers");
      for (const Member *t = v.Members(), *te = t + v.size; t != te; ++t) {
        const Where tp = AtKey(place, t->key);
        if (!TriggerFromName(t->key))
          Fail(tp, "unknown trigger (down, up, enter, leave, dragstart, drop, end, dragmove)");
        const Value& h = t->value;
        std::string_view target;
        const Value* call = h.type == Value::kRecord ? h.Find("call") : nullptr;
        if (h.type == Value::kText) {
          target = h.Text();
        } else if (call && call->type == Value::kText) {
          target = call->Text();
          const Value* args = h.Find("args");
          if (args && args->type != Value::kList) Fail(AtKey(tp, "args"), "must be a list");
        } else {
          Fail(tp, "must be \"module.operation\" or {\"call\": ..., \"args\": [...]}");
        }
        auto dot = target.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size())
          Fail(tp, "must name \"module.operation\"");
      }
    }
    if (placing == Placing::kChildren) {
      if (v.type != Value::kList) Fail(place, "must be a list of object records");
      for (size_t i = 0; i < v.size; ++i) {
        path.push_back(static_cast<std::uint32_t>(i));
        Check(v.begin()[i], AtIndex(place, i), path, self, plan);
        path.pop_back();
      }
    }
  }
}

// A checked scene document as the objects it builds, in build order (each parent before its children).
struct Template {
  struct Item {
    Object proto;  // every property and trigger, as PropertiesFromJson and the handlers give them
    std::string parent;
    std::uint32_t children = 0;  // records listed under it, to size its list of children once
    size_t hash = 0;             // the scene's hash of its name
    // The item of this file built last before this one with the name of its parent (kNoItem when none), so that a
    // load finds the parent by its place instead of its name while nothing it built is gone.
    std::uint32_t parent_item = kNoItem;
  };
  static constexpr std::uint32_t kNoItem = UINT32_MAX;
  std::vector<Item> items;
  std::vector<Planned> plan;
  // Where each name stands in `plan`, in order: which record of a name was built last before a given one.
  std::unordered_map<std::string_view, std::vector<std::uint32_t>, TextHash> positions;
  std::vector<std::string> notes;  // values put right while compiling, logged at every load

  // The record of that name built last before record `before`, or null.
  const Planned* LastBefore(std::string_view name, std::uint32_t before) const {
    auto it = positions.find(name);
    if (it == positions.end()) return nullptr;
    auto at = std::lower_bound(it->second.begin(), it->second.end(), before);
    return at == it->second.begin() ? nullptr : &plan[*(at - 1)];
  }
};

// What a placement check read of the scene: for each name it looked at, the name of that object's parent (empty for
// a root), or nothing when no object has that name. While each still holds, the check walks the same way again,
// with the same answer.
using SceneFacts = std::unordered_map<std::string, std::optional<std::string>, TextHash, std::equal_to<>>;

bool FactsHold(const Scene& scene, const SceneFacts& facts) {
  for (const auto& [name, parent] : facts) {
    const Object* o = scene.Find(name);
    if (!o || !parent) {
      if (o || parent) return false;
      continue;
    }
    if ((o->parent ? std::string_view(o->parent->name) : std::string_view()) != *parent) return false;
  }
  return true;
}

void Note(SceneFacts& facts, std::string_view name, std::optional<std::string_view> parent) {
  if (facts.find(name) == facts.end())
    facts.emplace(std::string(name), parent ? std::optional<std::string>(*parent) : std::nullopt);
}

// Building replaces an object of the same name, and everything under it, so a record may neither take the name
// of a scene root nor that of its own parent or of any object above it: the level root would be replaced, or
// the record would end up under itself. The chain above a parent is followed through the records built before
// it and then through the scene as it stands, so this check depends on the scene; what it read of the scene goes
// to `facts` when given.
void CheckPlacement(const Scene& scene, const Template& t, SceneFacts* facts) {
  const std::vector<Planned>& plan = t.plan;
  const size_t bound = plan.size() + scene.Size() + 1;
  // The chain above the last parent seen. Siblings share it: a record that passes is in no chain it checked, so
  // adding it changes none of that chain's steps.
  std::vector<std::string_view> chain;
  const std::string* chain_of = nullptr;
  for (std::uint32_t i = 0; i < plan.size(); ++i) {
    const Planned& r = plan[i];
    if (r.root_name) throw Bad{r.At(), "\"" + r.name + "\" is the name of a scene root"};
    if (!chain_of || *chain_of != r.parent) {
      chain.clear();
      chain_of = &r.parent;
      std::string_view above = r.parent;
      // The scene's object named `above`, once the chain runs through the scene: its parent is the next step,
      // with no look-up by name.
      const Object* in_scene = nullptr;
      for (size_t steps = 0; !above.empty() && steps < bound; ++steps) {
        chain.push_back(above);
        if (above == r.name) break;
        if (const Planned* before = t.LastBefore(above, i)) {
          above = before->parent;
          in_scene = nullptr;
        } else if (const Object* o = in_scene ? in_scene : scene.Find(above)) {
          in_scene = o->parent;
          above = in_scene ? std::string_view(in_scene->name) : std::string_view();
          if (facts) Note(*facts, o->name, above);
        } else {
          if (facts) Note(*facts, above, std::nullopt);
          break;
        }
      }
    }
    if (std::find(chain.begin(), chain.end(), r.name) != chain.end())
      throw Bad{r.At(), "\"" + r.name + "\" would be placed under itself (it is its parent or above it)"};
  }
}

// A time in scene data below what the clock can step through, or beyond a simulated day, is put right: a looping
// frame animation re-armed at a tiny length would otherwise never let the clock leave its span.
void FitTime(const std::string& name, const char* key, double& v, std::vector<std::string>& notes) {
  if (!(v > 0)) return;  // zero and below mean the default length or "at once"
  double fitted = std::clamp(v, SceneData::kMinTime, SceneData::kMaxTime);
  if (fitted == v) return;
  notes.push_back(fmt::format("{}.{}: {} is out of range, {} is used", name, key, v, fitted));
  v = fitted;
}

Rect RectOf(const Value& v) {
  Rect r;
  if (v.type != Value::kList || v.size != 4) return r;
  auto n = [&](size_t i) { return v.begin()[i].IsNumber() ? v.begin()[i].Number() : 0.0; };
  return {n(0), n(1), n(2), n(3)};
}

// The members of a record that are not properties of its object.
struct Structure {
  const Value* name = nullptr;
  const Value* parent = nullptr;
  const Value* on = nullptr;
  const Value* children = nullptr;
};

// A compiled record's value, for SetProperty.
struct ValueProp {
  const Value& v;
  bool IsNumber() const { return v.IsNumber(); }
  double Number() const { return v.Number(); }
  bool IsFlag() const { return v.type == Value::kBool; }
  bool Flag() const { return v.flag; }
  bool IsText() const { return v.type == Value::kText; }
  std::string_view Text() const { return v.Text(); }
  std::optional<int> Int() const { return IntOf(v); }
  Rect AsRect() const { return RectOf(v); }
  Json AsJson() const { return ToJson(v); }
  bool IsList() const { return v.type == Value::kList; }
  size_t Size() const { return v.size; }
  ValueProp Item(size_t i) const { return {v.begin()[i]}; }
};

// A checked record's properties set on its object, as PropertiesFromJson sets those of the same record; the other
// members are given back.
void SetProperties(Object& o, const Value& record, Structure& rest) {
  for (const Member *m = record.Members(), *e = m + record.size; m != e; ++m) {
    const Value& v = m->value;
    if (const PropSlot* slot = PropFor(m->key)) {
      SetProperty(o, *slot, ValueProp{v});
      continue;
    }
    switch (PlacingOf(m->key)) {
      case Placing::kName:
        rest.name = &v;
        break;
      case Placing::kParent:
        rest.parent = &v;
        break;
      case Placing::kOn:
        rest.on = &v;
        break;
      case Placing::kChildren:
        rest.children = &v;
        break;
      case Placing::kNone:
        break;
    }
  }
}

void Flatten(const Value& o, std::string_view parent, Template& out) {
  Template::Item& item = out.items.emplace_back();
  Object& obj = item.proto;
  Structure of_record;
  SetProperties(obj, o, of_record);
  const std::string_view name = of_record.name->Text();
  obj.name = name;
  obj.kind = KindFromName(obj.name);
  item.hash = Scene::NameHash(obj.name);
  item.parent = of_record.parent ? of_record.parent->Text() : parent;
  double frame_time = obj.more->frame_time;
  FitTime(obj.name, "frame_time", frame_time, out.notes);
  if (frame_time != obj.more->frame_time) obj.more.edit().frame_time = frame_time;
  FitTime(obj.name, "duration", obj.duration, out.notes);
  if (const Value* on = of_record.on) {
    for (const Member *t = on->Members(), *e = t + on->size; t != e; ++t) {
      const Value& h = t->value;
      if (h.type == Value::kText) {
        obj.triggers[*TriggerFromName(t->key)] = Handler::Named(std::string(h.Text()));
      } else {
        Args args;
        if (const Value* given = h.Find("args")) {
          args.reserve(given->size);
          for (const Value& a : *given) args.push_back(ToJson(a));
        }
        obj.triggers[*TriggerFromName(t->key)] = Handler::Named(std::string(h.Find("call")->Text()), std::move(args));
      }
    }
  }
  // The item stays where it is: the items were laid out for every record at once.
  const Value* kids = of_record.children;
  if (!kids) return;
  item.children = static_cast<std::uint32_t>(kids->size);
  for (const Value& k : *kids) Flatten(k, name, out);
}

// Checks a document and turns it into a template; throws Bad or a JSON error.
std::shared_ptr<const Template> Compile(const Value& doc) {
  if (doc.type != Value::kRecord) throw Bad{"(top)", "a scene file must be a JSON object"};
  const Value* given_parent = doc.Find("parent");
  if (given_parent && given_parent->type != Value::kText) throw Bad{"parent", "must be a text"};
  const Value* objs = doc.Find("objects");
  if (!objs || objs->type != Value::kList) throw Bad{"objects", "must be a list of object records"};
  auto t = std::make_shared<Template>();
  const std::string_view parent = given_parent ? given_parent->Text() : std::string_view(Scene::kLevel);
  const Where top{nullptr, "objects"};
  std::vector<std::uint32_t> path;
  for (size_t i = 0; i < objs->size; ++i) {
    path.assign(1, static_cast<std::uint32_t>(i));
    Check(objs->begin()[i], AtIndex(top, i), path, parent, t->plan);
  }
  for (std::uint32_t i = 0; i < t->plan.size(); ++i) t->positions[t->plan[i].name].push_back(i);
  // One item a record: laid out once at its size, it is neither moved while it grows nor kept with room to spare
  // for as long as the file is loaded.
  t->items.reserve(t->plan.size());
  for (const Value& o : *objs) Flatten(o, parent, *t);
  // Items are the records in the same order, so a record's place in the plan is its item's.
  for (std::uint32_t i = 0; i < t->items.size(); ++i) {
    Template::Item& item = t->items[i];
    if (item.parent.empty()) continue;
    if (const Planned* p = t->LastBefore(item.parent, i))
      item.parent_item = static_cast<std::uint32_t>(p - t->plan.data());
  }
  return t;
}

void Build(Engine& e, const Template& t, const std::string& where) {
  // A record whose parent is nowhere would become a root of its own, drawn and picked over everything: it is not
  // built, and neither is anything under it.
  std::unordered_set<std::string_view, TextHash> skipped;
  // The parent the last record was built under, and what that record built: both are still there while building
  // deleted nothing (the scene grew by one object each time), so siblings and a first child look up no parent.
  Object* under = nullptr;
  Object* made = nullptr;
  size_t size_then = 0;
  // What each item built (null when it was left out), and the first item whose object may still stand: a creation
  // that did not grow the scene by one replaced an object, and with it maybe what earlier items built. An item
  // built since is the scene's object of that name, as no later item of this file bears it.
  const size_t n = t.items.size();
  std::vector<Object*> built(n, nullptr);
  size_t standing_from = 0;
  size_t last = 0;
  // A few records ahead, the name table's place for the record is fetched, so that filing each new object
  // does not wait for memory.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < std::min(kAhead, n); ++i) e.scene.Prefetch(t.items[i].hash);
  for (size_t i = 0; i < n; ++i) {
    const Template::Item& item = t.items[i];
    if (i + kAhead < n) e.scene.Prefetch(t.items[i + kAhead].hash);
    if (!skipped.empty() && skipped.count(item.parent)) {
      skipped.insert(item.proto.name);
      continue;
    }
    // Nothing below changes the scene before the object is made: its size now is the size it is made at.
    const size_t size_now = e.scene.Size();
    const bool intact = size_now == size_then;
    if (!intact) standing_from = last;
    if (item.parent.empty()) {
      under = nullptr;
    } else if (item.parent_item != Template::kNoItem && item.parent_item >= standing_from && built[item.parent_item]) {
      under = built[item.parent_item];
    } else if (intact && made && made->name == item.parent) {
      under = made;
    } else if (!(intact && under && under->name == item.parent)) {
      under = e.scene.Find(item.parent);
      if (!under) {
        e.log.Error("Scene data: " + where + ": \"" + item.proto.name + "\" is not built: its parent \"" + item.parent +
                    "\" does not exist");
        skipped.insert(item.proto.name);
        continue;
      }
    }
    size_then = size_now + 1;
    Object& obj =
        under ? e.scene.CreateFrom(item.proto, *under, item.hash) : e.scene.CreateFrom(item.proto, {}, item.hash);
    if (item.children) obj.children.reserve(item.children);
    made = &obj;
    built[i] = &obj;
    last = i;
  }
}

// Scene files are parsed and checked once per process: each file's template (or its error) is kept with the text
// it came from and the file's version (identity, size and time on disk) when it was read. A load whose file still
// shows that version reads nothing; otherwise the file is read, and compiled again only when its text changed.
using Stamp = std::uint64_t;

struct Compiled {
  std::optional<Stamp> stamp;
  std::string text;
  std::shared_ptr<const Template> templ;
  std::string error;  // the message, when the file is bad
};

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

// Entries are never taken out: a file that has one keeps it for the rest of the process.
using CompiledFiles = std::unordered_map<std::string, Compiled, TextHash, std::equal_to<>>;
CompiledFiles& Cache() {
  static CompiledFiles cache;
  return cache;
}

std::string Message(const std::string& where, const Bad& b) {
  return "Scene data: " + where + ": " + b.where + ": " + b.what;
}

Compiled CompileText(const std::string& file, std::string text) {
  Compiled c;
  SceneDoc doc;
  // Read by the library when the plain reader gives up; the values then view this document.
  std::optional<Json> parsed;
  if (!Reader(text, doc.arena).Document(doc.root)) {
    doc.root = Value();
    JsonFault fault;
    parsed = ParseJson(text, fault);
    if (!parsed) {
      c.error = "Scene data: " + file + ": cannot parse" +
                (fault.byte ? " at byte " + std::to_string(fault.byte) : std::string()) + ": " + fault.what;
      c.text = std::move(text);
      return c;
    }
    FromJson(*parsed, doc.root, doc.arena);
  }
  try {
    c.templ = Compile(doc.root);
  } catch (const Bad& b) {
    c.error = Message(file, b);
  } catch (const Json::exception& ex) {
    c.error = "Scene data: " + file + ": " + ex.what();
  }
  c.text = std::move(text);
  return c;
}

// A file's template as it was last placed by this engine, with what its check read of the scene then.
struct PlacementMemo {
  std::shared_ptr<const Template> templ;
  SceneFacts facts;
};

// The per-load part: where the records go in the scene as it stands now; then the objects are built. With a memo,
// the check is left out while the template and what the check read of the scene are those of its last pass.
bool Place(Engine& e, const std::shared_ptr<const Template>& shared, const std::string& where, std::string* error,
           PlacementMemo* memo = nullptr) {
  const Template& templ = *shared;
  try {
    if (!memo) {
      CheckPlacement(e.scene, templ, nullptr);
    } else if (memo->templ != shared || !FactsHold(e.scene, memo->facts)) {
      memo->templ.reset();
      memo->facts.clear();
      CheckPlacement(e.scene, templ, &memo->facts);
      memo->templ = shared;
    }
  } catch (const Bad& b) {
    std::string msg = Message(where, b);
    e.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  for (const std::string& note : templ.notes) e.log.Write("Scene data: " + where + ": " + note);
  Build(e, templ, where);
  return true;
}

}  // namespace

// By file: one entry each, replaced when the file's template is.
struct SceneData::Memos {
  std::unordered_map<std::string, PlacementMemo, TextHash, std::equal_to<>> by_file;
  // By asset path: the version a level start saw (nullopt: no such file), which start it was, and the source's
  // generation before it asked.
  struct Seen {
    int start = -1;
    std::optional<std::uint64_t> version;
    std::optional<std::uint64_t> generation;
    // Why a file that gave no version is out of reach (empty: it is not there).
    std::string unreachable;
  };
  std::unordered_map<std::string, Seen, TextHash, std::equal_to<>> seen;
  // The source's generation as this start found it, asked once a start.
  int generation_start = -1;
  std::optional<std::uint64_t> generation;

  std::optional<std::uint64_t> Generation(Engine& e) {
    if (generation_start != e.Switches()) {
      generation_start = e.Switches();
      generation = AssetGeneration(e.assets());
    }
    return generation;
  }

  // By module path: its scene file's asset path, worked out once (empty when the path names none), and what a level
  // start found of it. The source's generation stands only while the folder it names its files under does, so the
  // file's name found under a generation holds as long as that generation, and so does its having been compiled.
  struct ModuleFile {
    std::string rel;
    Seen* seen = nullptr;
    std::optional<std::uint64_t> file_generation;
    std::string file;
    bool compiled = false;  // the process has an entry for `file`
  };
  std::unordered_map<std::string, ModuleFile, TextHash, std::equal_to<>> by_module;

  ModuleFile& Module(std::string_view path) {
    auto it = by_module.find(path);
    if (it != by_module.end()) return it->second;
    ModuleFile m;
    const std::string rest = AssetRelativePath(path);
    if (!rest.empty()) m.rel = "scenes/" + rest + ".json";
    return by_module.emplace(std::string(path), std::move(m)).first->second;
  }

  // Whether a module's file was found compiled under this generation (and so still is).
  bool KnownCompiled(std::string_view path, std::uint64_t generation) const {
    auto it = by_module.find(path);
    return it != by_module.end() && it->second.compiled && it->second.file_generation == generation;
  }
};

SceneData::SceneData(Engine& engine) : engine_(engine), memos_(std::make_unique<Memos>()) {}

namespace {

// Why a file of the plain assets folder that gave no version is out of reach: empty when it is simply not there (or
// the source is a host's, which says nothing of its files' reasons).
std::string Unreachable(AssetSource& source, const std::string& rel) {
  if (typeid(source) != typeid(AssetFolder)) return {};
  struct stat st {};
  if (::stat(source.Where(rel).c_str(), &st) == 0 || errno == ENOENT || errno == ENOTDIR) return {};
  return std::strerror(errno);
}

// Why a file whose read failed was not read: the system's reason where it names one.
std::string ReadFailure(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0)
    return errno == ENOENT ? std::string("its source did not give it") : std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "it is not a file";
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "it could not be read whole";
}

}  // namespace

std::string SceneData::Unreadable(const std::string& file, const std::string& why) {
  const std::string msg = "Scene data: cannot read " + file + ": " + why;
  engine_.log.Error(msg);
  engine_.bus.Send(msg::kSceneDataUnreadable, Json{{"file", file}, {"reason", why}});
  return msg;
}

SceneData::~SceneData() = default;

std::string SceneData::FileFor(const std::string& assets_dir, std::string_view module_path) {
  std::string_view rest = module_path;
  if (rest.substr(0, 7) == "assets/") rest.remove_prefix(7);
  return assets_dir + "/scenes/" + std::string(rest) + ".json";
}

bool SceneData::LoadForModule(std::string_view module_path) {
  Memos::ModuleFile& m = memos_->Module(module_path);
  if (m.rel.empty()) return true;
  const std::string& rel = m.rel;
  AssetSource& source = engine_.assets();
  std::optional<std::uint64_t> version;
  std::optional<std::uint64_t> generation;
  std::string unreachable;
  const bool starting = source.Versioned() && engine_.StartingLevel();
  if (starting) {
    // A level start that loads a file twice looks at it once, and places both times what that look found.
    // While the source's generation stands, what an earlier start saw still holds.
    const int start = engine_.Switches();
    generation = memos_->Generation(engine_);
    if (!m.seen) m.seen = &memos_->seen[rel];
    Memos::Seen& seen = *m.seen;
    if (seen.start != start) {
      if (seen.generation && seen.generation == generation)
        seen.start = start;
      else
        seen = {start, source.Version(rel), generation, {}};
      if (!seen.version) seen.unreachable = Unreachable(source, rel);
    }
    version = seen.version;
    unreachable = seen.unreachable;
  } else {
    version = source.Version(rel);
    if (!version) unreachable = Unreachable(source, rel);
  }
  if (!unreachable.empty()) {
    Unreadable(source.Where(rel), unreachable);
    return false;
  }
  // A versioned source tells every file there is; another one may give no version for a file it has.
  if (!version && (source.Versioned() || !source.Exists(rel))) return true;
  auto read = [&](std::string& text) { return source.Read(rel, text); };
  if (!starting) return Load(source.Where(rel), version, read, nullptr);
  if (!generation || m.file_generation != generation) {
    m.file = source.Where(rel);
    m.file_generation = generation;
    m.compiled = false;
  }
  const bool loaded = Load(m.file, version, read, nullptr);
  if (generation && !m.compiled) {
    std::lock_guard<std::mutex> lock(CacheMutex());
    m.compiled = Cache().find(m.file) != Cache().end();
  }
  return loaded;
}

bool SceneData::LoadFile(const std::string& file, std::string* error) {
  return Load(
      file, FileVersion(file),
      [&](std::string& text) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::stringstream ss;
        ss << in.rdbuf();
        text = std::move(ss).str();
        return true;
      },
      error);
}

bool SceneData::Load(const std::string& file, std::optional<std::uint64_t> stamp,
                     const std::function<bool(std::string&)>& read, std::string* error) {
  std::shared_ptr<const Template> templ;
  std::string msg;
  if (preparing_) preparing_->Settle(file);
  if (stamp) {
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = Cache().find(file);
    if (it != Cache().end() && it->second.stamp == stamp) {
      templ = it->second.templ;
      msg = it->second.error;
    }
  }
  if (templ) return Place(engine_, templ, file, error, &memos_->by_file[file]);
  if (!msg.empty()) {
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  std::string text;
  if (!read(text)) {
    const std::string msg = Unreadable(file, ReadFailure(file));
    if (error) *error = msg;
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(CacheMutex());
    Compiled& c = Cache()[file];
    if (c.text != text || (!c.templ && c.error.empty())) c = CompileText(file, std::move(text));
    c.stamp = stamp;
    templ = c.templ;
    msg = c.error;
  }
  if (!templ) {
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  return Place(engine_, templ, file, error, &memos_->by_file[file]);
}

bool SceneData::LoadJson(const Json& doc, const std::string& where, std::string* error) {
  if (!JsonDepthWithin(doc)) {
    std::string msg = "Scene data: " + where + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  std::shared_ptr<const Template> templ;
  std::string msg;
  try {
    SceneDoc values;
    FromJson(doc, values.root, values.arena);
    templ = Compile(values.root);
  } catch (const Bad& b) {
    msg = Message(where, b);
  } catch (const Json::exception& ex) {
    msg = "Scene data: " + where + ": " + ex.what();
  }
  if (!templ) {
    engine_.log.Write(msg);
    if (error) *error = msg;
    return false;
  }
  return Place(engine_, templ, where, error);
}

// One file being compiled ahead: queued, taken by one thread, then done (its result in the cache, or nothing
// when it could not be compiled, and its load compiles it as without this).
struct ScenePreparation::Job {
  std::string file;
  std::string rel;
  Stamp stamp = 0;
  std::string text;
  bool read = false;
  enum State : int { kQueued, kTaken, kDone };
  std::atomic<int> state{kQueued};
};

struct ScenePreparation::Shared {
  AssetSource* source = nullptr;
  std::vector<std::unique_ptr<Job>> jobs;
  std::unordered_map<std::string_view, Job*> by_file;
  std::atomic<size_t> next{0};
  std::mutex done_mutex;
  std::condition_variable done;

  // Compiles the job on this thread when no thread has taken it yet; false when another one has.
  bool Run(Job& j) {
    int queued = Job::kQueued;
    if (!j.state.compare_exchange_strong(queued, Job::kTaken)) return false;
    std::optional<Compiled> made;
    try {
      if (j.read || source->Read(j.rel, j.text)) made = CompileText(j.file, std::move(j.text));
    } catch (...) {
      made.reset();
    }
    if (made) {
      std::lock_guard<std::mutex> lock(CacheMutex());
      Compiled& c = Cache()[j.file];
      // A load on another engine may have compiled it meanwhile: its entry stands.
      if (!c.templ && c.error.empty()) {
        c = std::move(*made);
        c.stamp = j.stamp;
      }
    }
    {
      std::lock_guard<std::mutex> lock(done_mutex);
      j.state = Job::kDone;
    }
    done.notify_all();
    return true;
  }

  void Work() {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) Run(*jobs[i]);
  }

  // The file's compiling over: done here when nobody had taken it, waited for when another thread has.
  void Settle(Job& j) {
    if (Run(j)) return;
    std::unique_lock<std::mutex> lock(done_mutex);
    done.wait(lock, [&j] { return j.state == Job::kDone; });
  }
};

ScenePreparation::ScenePreparation(Engine& engine, const std::vector<std::string>& module_paths) : engine_(engine) {
  AssetSource& source = engine.assets();
  if (!source.Versioned()) return;
  // The plain folder reads its files on any thread; another source is asked from this thread alone.
  const bool read_anywhere = typeid(source) == typeid(AssetFolder);
  auto shared = std::make_unique<Shared>();
  shared->source = &source;
  SceneData::Memos& memos = *engine.scenedata.memos_;
  const std::optional<std::uint64_t> generation =
      engine.StartingLevel() ? memos.Generation(engine) : std::optional<std::uint64_t>();
  for (const std::string& path : module_paths) {
    // A file this engine's loads found compiled under the standing generation is still compiled, under that name.
    if (generation && memos.KnownCompiled(path, *generation)) continue;
    if (!engine.modules.Registered(path)) continue;
    const std::string& rel = memos.Module(path).rel;
    if (rel.empty()) continue;
    std::string file = source.Where(rel);
    {
      std::lock_guard<std::mutex> lock(CacheMutex());
      if (Cache().count(file)) continue;
    }
    if (shared->by_file.count(file)) continue;
    const std::optional<std::uint64_t> version = source.Version(rel);
    if (!version) continue;
    auto job = std::make_unique<Job>();
    job->file = std::move(file);
    job->rel = rel;
    job->stamp = *version;
    // A file that cannot be read is left to its load, which looks again and tells.
    if (!read_anywhere && !(job->read = source.Read(rel, job->text))) continue;
    shared->by_file.emplace(job->file, job.get());
    shared->jobs.push_back(std::move(job));
  }
  if (shared->jobs.size() < 2) return;  // a lone file is compiled by its load
  // Parsing and checking a file touches nothing shared: a few threads take the files in turn while this one goes
  // on, and a load of a file none of them has reached compiles it here.
  constexpr size_t kHelpers = 3;
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t helpers = std::min({kHelpers, shared->jobs.size(), cores - 1});
  shared_ = std::move(shared);
  threads_.reserve(helpers);
  try {
    for (size_t i = 0; i < helpers; ++i) threads_.emplace_back([s = shared_.get()] { s->Work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: the ones there, and the loads, do the rest.
  }
  // A start within a start settles the outer one's files too, and gives them back to it at its end.
  outer_ = engine_.scenedata.preparing_;
  engine_.scenedata.preparing_ = this;
}

ScenePreparation::~ScenePreparation() {
  if (engine_.scenedata.preparing_ == this) engine_.scenedata.preparing_ = outer_;
  // What no load asked for is still compiled, for the loads to come.
  if (shared_) shared_->Work();
  for (std::thread& t : threads_) t.join();
}

void ScenePreparation::Settle(const std::string& file) {
  auto it = shared_->by_file.find(file);
  if (it != shared_->by_file.end())
    shared_->Settle(*it->second);
  else if (outer_)
    outer_->Settle(file);
}

void PrepareSceneFiles(Engine& engine, const std::vector<std::string>& module_paths) {
  const ScenePreparation prepared(engine, module_paths);
}

}  // namespace curio::engine
