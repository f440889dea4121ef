#include "engine/scene.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "engine/object_props.hpp"
#include "engine/shown_text.hpp"

namespace curio::engine {

namespace {
struct PrefixKind {
  const char* prefix;
  Kind kind;
  const char* name;
};
constexpr PrefixKind kPrefixes[] = {
    {"spr_", Kind::Sprite, "spr"}, {"obj_", Kind::Object, "obj"},    {"txt_", Kind::Text, "txt"},
    {"anm_", Kind::Anim, "anm"},   {"gfx_", Kind::Gfx, "gfx"},       {"vid_", Kind::Video, "vid"},
    {"tmr_", Kind::Timer, "tmr"},  {"pfx_", Kind::Particles, "pfx"}, {"grd_", Kind::Grid, "grd"},
    {"wnd_", Kind::Window, "wnd"}, {"btn_", Kind::Button, "btn"},    {"ted_", Kind::TextEdit, "ted"},
    {"inv_", Kind::Item, "inv"},   {"dlg_", Kind::Dialog, "dlg"},
};
static_assert([] {
  for (const auto& p : kPrefixes)
    if (std::string_view(p.prefix).size() != 4) return false;
  return true;
}());
constexpr const char* kTriggerNames[] = {"down", "up", "enter", "leave", "dragstart", "drop", "end", "dragmove"};
}  // namespace

namespace {
// Four characters as one number, the first in the lowest byte, so that a prefix is told by one comparison.
constexpr std::uint32_t Packed(const char* p) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
// The table above as a switch, which the compiler turns into a few comparisons.
constexpr Kind KindOfHead(std::uint32_t head) {
  switch (head) {
    case Packed("spr_"):
      return Kind::Sprite;
    case Packed("obj_"):
      return Kind::Object;
    case Packed("txt_"):
      return Kind::Text;
    case Packed("anm_"):
      return Kind::Anim;
    case Packed("gfx_"):
      return Kind::Gfx;
    case Packed("vid_"):
      return Kind::Video;
    case Packed("tmr_"):
      return Kind::Timer;
    case Packed("pfx_"):
      return Kind::Particles;
    case Packed("grd_"):
      return Kind::Grid;
    case Packed("wnd_"):
      return Kind::Window;
    case Packed("btn_"):
      return Kind::Button;
    case Packed("ted_"):
      return Kind::TextEdit;
    case Packed("inv_"):
      return Kind::Item;
    case Packed("dlg_"):
      return Kind::Dialog;
    default:
      return Kind::Other;
  }
}
static_assert([] {
  for (const auto& p : kPrefixes)
    if (KindOfHead(Packed(p.prefix)) != p.kind) return false;
  return std::size(kPrefixes) == 14;  // one case for each
}());
}  // namespace

Kind KindFromName(std::string_view name) {
  // Every object is built with it: its first four characters are taken as one number.
  return name.size() < 4 ? Kind::Other : KindOfHead(Packed(name.data()));
}

const char* KindName(Kind k) {
  for (const auto& p : kPrefixes)
    if (p.kind == k) return p.name;
  return "other";
}

const char* TriggerName(Trigger t) { return kTriggerNames[static_cast<int>(t)]; }

std::optional<Trigger> TriggerFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kTriggerNames)); ++i)
    if (name == kTriggerNames[i]) return static_cast<Trigger>(i);
  return std::nullopt;
}

Triggers::const_iterator Triggers::find(Trigger t) const {
  for (const value_type& e : *this)
    if (e.first == t) return &e;
  return end();
}

const Handler& Triggers::at(Trigger t) const {
  const_iterator it = find(t);
  if (it == end()) throw std::out_of_range(std::string("no handler for trigger ") + TriggerName(t));
  return it->second;
}

namespace {
// The room a list of `size` handlers is made with: exact for one (most objects have a single trigger), a little
// more for two or three, and every trigger there is beyond.
constexpr size_t kAllTriggers = std::size(kTriggerNames);
size_t RoomFor(size_t size) { return size <= 1 ? size : size <= 3 ? 3 : std::max(size, kAllTriggers); }
}  // namespace

void Triggers::Rebuild(size_t size, size_t skip, size_t gap) {
  const size_t room = RoomFor(size);
  std::shared_ptr<value_type[]> fresh = std::make_shared<value_type[]>(room);
  const bool alone = list_.use_count() == 1;  // then the entries move over
  for (size_t from = 0, to = 0; from < size_; ++from) {
    if (from == skip) continue;
    if (to == gap) ++to;
    if (alone)
      fresh[to++] = std::move(list_[from]);
    else
      fresh[to++] = list_[from];
  }
  list_ = std::move(fresh);
  size_ = static_cast<std::uint32_t>(size);
  room_ = static_cast<std::uint32_t>(room);
}

Handler& Triggers::operator[](Trigger t) {
  size_t at = 0;
  while (at < size_ && list_[at].first < t) ++at;
  if (at < size_ && list_[at].first == t) {
    if (list_.use_count() > 1) Rebuild(size_, size_, size_);
  } else if (size_ < room_ && list_.use_count() == 1) {
    // Room to spare in a list nobody shares: the later entries move up by one, into the default one at the end.
    value_type* entries = list_.get();
    std::move_backward(entries + at, entries + size_, entries + size_ + 1);
    entries[at] = {t, Handler{}};
    ++size_;
  } else {
    Rebuild(size_ + 1, size_, at);
    list_[at].first = t;
  }
  return list_[at].second;
}

size_t Triggers::erase(Trigger t) {
  const_iterator it = find(t);
  if (it == end()) return 0;
  const size_t at = static_cast<size_t>(it - begin());
  if (size_ == 1) {
    clear();
  } else if (list_.use_count() == 1) {
    // In place: the later entries move down by one, and what the last one held goes at once.
    value_type* entries = list_.get();
    std::move(entries + at + 1, entries + size_, entries + at);
    entries[size_ - 1] = {};
    --size_;
  } else {
    Rebuild(size_ - 1, at, size_);
  }
  return 1;
}

namespace {
Json RectJson(const Rect& r) { return Json::array({r.x, r.y, r.w, r.h}); }
Rect RectFrom(const Json& j) {
  Rect r;
  auto n = [&](size_t i) { return j[i].is_number() ? j[i].get<double>() : 0.0; };
  if (j.is_array() && j.size() == 4) r = {n(0), n(1), n(2), n(3)};
  return r;
}
}  // namespace

Json PropertiesToJson(const Object& o) {
  const ObjectMore& more = *o.more;
  Json j = {
      {"x", o.x},
      {"y", o.y},
      {"z", o.z},
      {"sx", o.sx},
      {"sy", o.sy},
      {"angle", o.angle},
      {"alpha", o.alpha},
      {"r", o.r},
      {"g", o.g},
      {"b", o.b},
      {"visible", o.visible},
      {"active", o.active},
      {"input", o.input},
      {"rect", RectJson(o.rect)},
      {"picture", o.picture},
      {"text_key", o.text_key},
      {"text", o.text},
      {"font", more.font},
      {"blend", more.blend},
      {"resource", more.resource},
      {"mask", more.mask},
      {"maxwidth", o.maxwidth},
      {"dx", o.dx},
      {"dy", o.dy},
      {"drag", o.drag},
      {"user", o.user},
      {"duration", o.duration},
      {"frame_time", more.frame_time},
      {"sequence", more.sequence},
      {"endless", o.endless},
  };
  j["params"] = Json::array();
  for (const auto& p : more.params) j["params"].push_back(p);
  if (o.input_rect) j["input_rect"] = RectJson(*o.input_rect);
  if (more.crop) j["crop"] = RectJson(*more.crop);
  return j;
}

// A record is read key by key, so each of its keys is looked up once instead of the record being searched for every
// property there is.
const PropSlot* PropFor(std::string_view key) {
  static const std::unordered_map<std::string_view, PropSlot, TextHash> kProps = {
      {"x", {.number = &Object::x}},
      {"y", {.number = &Object::y}},
      {"sx", {.number = &Object::sx}},
      {"sy", {.number = &Object::sy}},
      {"angle", {.number = &Object::angle}},
      {"alpha", {.number = &Object::alpha}},
      {"r", {.number = &Object::r}},
      {"g", {.number = &Object::g}},
      {"b", {.number = &Object::b}},

      {"maxwidth", {.number = &Object::maxwidth}},
      {"dx", {.number = &Object::dx}},
      {"dy", {.number = &Object::dy}},
      {"duration", {.number = &Object::duration}},
      {"visible", {.flag = &Object::visible}},
      {"active", {.flag = &Object::active}},
      {"input", {.flag = &Object::input}},
      {"drag", {.flag = &Object::drag}},
      {"endless", {.flag = &Object::endless}},
      {"picture", {.text = &Object::picture}},
      {"text_key", {.text = &Object::text_key}},
      {"text", {.text = &Object::text}},
      {"font", {.rare_text = &ObjectMore::font}},
      {"blend", {.rare_text = &ObjectMore::blend}},
      {"resource", {.rare_text = &ObjectMore::resource}},
      {"mask", {.rare_text = &ObjectMore::mask}},
      {"sequence", {.rare_text = &ObjectMore::sequence}},
      {"z", {.special = PropSpecial::Z}},
      {"rect", {.special = PropSpecial::Rect}},
      {"input_rect", {.special = PropSpecial::InputRect}},
      {"user", {.special = PropSpecial::User}},
      {"frame_time", {.special = PropSpecial::FrameTime}},
      {"crop", {.special = PropSpecial::Crop}},
      {"params", {.special = PropSpecial::Params}},
  };
  auto it = kProps.find(key);
  return it == kProps.end() ? nullptr : &it->second;
}

namespace {
// A record's value as the library reads it, for SetProperty.
struct JsonProp {
  const Json& v;
  bool IsNumber() const { return v.is_number(); }
  double Number() const { return v.get<double>(); }
  bool IsFlag() const { return v.is_boolean(); }
  bool Flag() const { return v.get<bool>(); }
  bool IsText() const { return v.is_string(); }
  const std::string& Text() const { return v.get_ref<const std::string&>(); }
  std::optional<int> Int() const { return IntFromJson(v); }
  Rect AsRect() const { return RectFrom(v); }
  const Json& AsJson() const { return v; }
  bool IsList() const { return v.is_array(); }
  size_t Size() const { return v.size(); }
  JsonProp Item(size_t i) const { return {v[i]}; }
};
}  // namespace

void PropertiesFromJson(Object& o, const Json& j) {
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (const PropSlot* slot = PropFor(it.key())) SetProperty(o, *slot, JsonProp{*it});
}

// Under the address sanitizer every object is its own allocation, so a pointer kept past its object's deletion
// faults there instead of reaching whichever object took the place.
#if defined(__SANITIZE_ADDRESS__)
#define CURIO_OWN_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CURIO_OWN_ALLOCATIONS 1
#endif
#endif
#ifndef CURIO_OWN_ALLOCATIONS
#define CURIO_OWN_ALLOCATIONS 0
#endif

namespace {
// A text copied over one whose storage is kept: most objects leave their text key and text empty, and an empty
// one needs no copy.
inline void CopyText(std::string& to, const std::string& from) {
  if (from.empty())
    to.clear();
  else
    to = from;
}

// `from` copied over `to`, as assignment does, but for the parent and the children, which it leaves to the caller;
// texts and user data left empty on both sides are not copied. A member added to the object is to be added here:
// the size check below is a reminder.
void CopyOverKept(Object& to, const Object& from) {
#if defined(__GLIBCXX__) && defined(__x86_64__)
  static_assert(sizeof(Object) == 464, "a member of the object is missing from CopyOverKept");
#endif
  CopyText(to.name, from.name);
  to.kind = from.kind;
  to.name_hash = from.name_hash;
  to.x = from.x;
  to.y = from.y;
  to.z = from.z;
  to.going = from.going;
  to.sx = from.sx;
  to.sy = from.sy;
  to.angle = from.angle;
  to.alpha = from.alpha;
  to.r = from.r;
  to.g = from.g;
  to.b = from.b;
  to.visible = from.visible;
  to.active = from.active;
  to.input = from.input;
  to.rect = from.rect;
  to.input_rect = from.input_rect;
  CopyText(to.picture, from.picture);
  CopyText(to.text_key, from.text_key);
  CopyText(to.text, from.text);
  to.maxwidth = from.maxwidth;
  to.dx = from.dx;
  to.dy = from.dy;
  to.drag = from.drag;
  if (!to.user.is_null() || !from.user.is_null()) to.user = from.user;
  to.triggers = from.triggers;
  to.pausable = from.pausable;
  to.duration = from.duration;
  to.playing = from.playing;
  to.endless = from.endless;
  to.counted = from.counted;
  to.run_start = from.run_start;
  to.task = from.task;
  to.more = from.more;
  to.draw_cache = from.draw_cache;
}
}  // namespace

// Objects live in blocks and a deleted object's place is taken by the next one made, so a level switch that
// clears thousands of objects and builds as many again hardly calls the allocator. A block is 2 MiB on a 2 MiB
// boundary, marked for the system's large pages where it has them: a chapter's few thousand objects then lie in
// one or two pages of the processor's address cache instead of hundreds, which the level's walks over them (the
// clear, the placement, the picks) would miss at nearly every object, and the first load takes one page fault for
// them instead of one per 4 KiB. Without large pages the block is paged in as it fills, as a smaller one would be.
// The name table is open addressing over the objects' own names (no key copies, no nodes); each slot keeps its
// name's hash.
struct Scene::Store {
  struct Slot {
    size_t hash = 0;
    Object* object = nullptr;
  };
  struct alignas(Object) Cell {
    std::byte bytes[sizeof(Object)];
  };
  std::vector<Slot> slots = std::vector<Slot>(16);
  size_t count = 0;
  static constexpr size_t kBlockBytes = size_t{2} << 20;
  static constexpr size_t kBlockCells = kBlockBytes / sizeof(Cell);
  struct BlockFree {
    void operator()(Cell* block) const { ::operator delete (block, std::align_val_t{kBlockBytes}); }
  };
  std::vector<std::unique_ptr<Cell[], BlockFree>> blocks;
  size_t block_used = kBlockCells;
  std::vector<Object*> free;
  // During a level's clear: whether an observer without a level hook is to be told of each object.
  bool tell_each = false;

  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store() {
    for (const Slot& s : slots)
      if (s.object) Release(s.object);
#if !CURIO_OWN_ALLOCATIONS
    for (Object* o : free) o->~Object();
#endif
  }

  static size_t Hash(std::string_view name) { return TextHash{}(name); }
  size_t Mask() const { return slots.size() - 1; }

  Object* Find(std::string_view name, size_t hash) const {
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot& s = slots[i];
      if (!s.object) return nullptr;
      if (s.hash == hash && s.object->name == name) return s.object;
    }
  }

  // Find that also tells, on a miss, the free slot where the name's run ends: where Insert puts it.
  Object* Find(std::string_view name, size_t hash, size_t& free_slot) const {
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot& s = slots[i];
      if (!s.object) {
        free_slot = i;
        return nullptr;
      }
      if (s.hash == hash && s.object->name == name) return s.object;
    }
  }

  // `free_slot`, when given, is where a Find of the same hash just ended, with nothing inserted since.
  void Insert(Object* o, size_t hash, size_t free_slot = SIZE_MAX) {
    size_t i = free_slot;
    if ((count + 1) * 2 > slots.size()) {
      Grow();
      i = SIZE_MAX;
    }
    if (i == SIZE_MAX) {
      i = hash & Mask();
      while (slots[i].object) i = (i + 1) & Mask();
    }
    slots[i] = {hash, o};
    o->name_hash = static_cast<std::uint32_t>(hash);
    ++count;
  }

  void Prefetch(size_t hash) const { __builtin_prefetch(&slots[hash & Mask()]); }

  void Grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    for (const Slot& s : old) {
      if (!s.object) continue;
      size_t i = s.hash & Mask();
      while (slots[i].object) i = (i + 1) & Mask();
      slots[i] = s;
    }
  }

  // Takes the object out of the table; a later slot of the same run moves up into the gap, so no marks of
  // removed entries pile up.
  void Erase(const Object* o) {
    // The place it was filed at, without hashing its name again (which may have been changed in place since).
    size_t i = (Mask() > UINT32_MAX ? Hash(o->name) : o->name_hash) & Mask();
    while (slots[i].object && slots[i].object != o) i = (i + 1) & Mask();
    if (!slots[i].object) {
      // A copy over it brought another object's place: it is found by its address.
      i = 0;
      while (i < slots.size() && slots[i].object != o) ++i;
      if (i == slots.size()) return;
    }
    for (size_t j = i;;) {
      j = (j + 1) & Mask();
      if (!slots[j].object) break;
      const size_t home = slots[j].hash & Mask();
      if (((j - home) & Mask()) >= ((j - i) & Mask())) {
        slots[i] = slots[j];
        i = j;
      }
    }
    slots[i] = {};
    --count;
  }

  // A new object: a copy of `proto` when given, else a blank one. A freed place still holds the object that went
  // (all but its handlers): a copy is assigned over it, so that its name, its picture and its list of children
  // keep their storage, and a level switch that clears thousands of objects and places as many again hardly
  // allocates or frees for them.
  Object* Make(const Object* proto) {
#if CURIO_OWN_ALLOCATIONS
    return proto ? new Object(*proto) : new Object;
#endif
    if (!free.empty()) {
      Object* o = free.back();
      free.pop_back();
      // A freed place has long left the cache when a level's placement reaches it: the place after next is asked
      // for ahead, and the texts of the next one, whose place is on its way by now.
      const size_t left = free.size();
      if (left >= 2) {
        const char* at = reinterpret_cast<const char*>(free[left - 2]);
        for (size_t line = 0; line < sizeof(Object); line += 64) __builtin_prefetch(at + line);
      }
      if (left >= 1) {
        const Object* next = free[left - 1];
        __builtin_prefetch(next->name.data());
        __builtin_prefetch(next->picture.data());
      }
      if (proto) {
        CopyOverKept(*o, *proto);
      } else {
        // A blank one is a copy of a blank object, so that the place's texts keep their storage here too.
        static const Object kBlank;
        CopyOverKept(*o, kBlank);
      }
      o->parent = nullptr;
      o->children.clear();
      return o;
    }
    if (block_used == kBlockCells) {
      // Raw memory: each cell is written by the constructor of the object placed in it.
      void* block = ::operator new (kBlockBytes, std::align_val_t{kBlockBytes});
#ifdef MADV_HUGEPAGE
      madvise(block, kBlockBytes, MADV_HUGEPAGE);  // only a hint: refused, the block takes small pages
#endif
      blocks.emplace_back(static_cast<Cell*>(block));
      block_used = 0;
    }
    void* at = &blocks.back()[block_used++];
    // Every member has its own initializer: a blank one is default-initialized, since `Object()` would zero the
    // whole object first.
    return proto ? new (at) Object(*proto) : new (at) Object;
  }

  // The object goes to the free places whole, but for its handlers: what they hold (a module's operation, a
  // record) goes with the object, as it did when objects were taken apart at once.
  void Release(Object* o) {
#if CURIO_OWN_ALLOCATIONS
    delete o;
    return;
#endif
    o->triggers.clear();
    free.push_back(o);
  }
};

Scene::Scene(Engine& engine) : engine_(engine), store_(std::make_unique<Store>()) {
  for (const char* root : kFixedRoots) Create(root);
}

Scene::~Scene() = default;

size_t Scene::Size() const { return store_->count; }

bool Scene::IsFixedRoot(std::string_view name) {
  // Asked for every record placed: views of known length turn most names away by their size.
  static constexpr auto kRoots = [] {
    std::array<std::string_view, kFixedRoots.size()> views{};
    for (size_t i = 0; i < views.size(); ++i) views[i] = kFixedRoots[i];
    return views;
  }();
  for (std::string_view root : kRoots)
    if (name == root) return true;
  return false;
}

Object* Scene::Find(std::string_view name) const { return store_->Find(name, Store::Hash(name)); }

void Scene::Missing(std::string_view name) const {
  if (engine_.settings.cheat) engine_.log.Error(std::string("object not found: ").append(name));
}

Object& Scene::At(std::string_view name) {
  if (Object* o = Find(name)) return *o;
  Missing(name);
  scratch_ = Object{};
  scratch_.name = std::string(name);
  return scratch_;
}

Object& Scene::Create(std::string_view name, std::string_view parent) {
  return CreateAs(name, parent, nullptr, Store::Hash(name));
}

Object& Scene::CreateFrom(const Object& proto, std::string_view parent) {
  return CreateAs(proto.name, parent, &proto, Store::Hash(proto.name));
}

Object& Scene::CreateFrom(const Object& proto, std::string_view parent, size_t name_hash) {
  return CreateAs(proto.name, parent, &proto, name_hash);
}

Object& Scene::CreateFrom(const Object& proto, Object& parent, size_t name_hash) {
  return CreateAs(proto.name, parent.name, &proto, name_hash, &parent);
}

size_t Scene::NameHash(std::string_view name) { return Store::Hash(name); }

void Scene::Prefetch(size_t name_hash) const { store_->Prefetch(name_hash); }

Object& Scene::Replace(Object* old, std::string_view name, std::string_view parent, const Object* proto, size_t hash) {
  // Either name, and the prototype, may lie in what is replaced, whose place the new object is about to take.
  const std::string own(name), above(parent);
  std::optional<Object> kept;
  if (proto) proto = &kept.emplace(*proto);
  DeleteRec(old);
  return CreateAs(own, above, proto, hash);
}

Object& Scene::CreateAs(std::string_view name, std::string_view parent, const Object* proto, size_t hash,
                        Object* under) {
  // Apart, so that a plain creation sets up no room for a kept prototype. The parent is looked up again there:
  // it may go with what is replaced.
  size_t free_slot = SIZE_MAX;
  if (Object* old = store_->Find(name, hash, free_slot)) return Replace(old, name, parent, proto, hash);
  Object* raw;
  if (proto) {
    raw = store_->Make(proto);
    raw->parent = nullptr;
    raw->children.clear();
  } else {
    raw = store_->Make(nullptr);
    raw->name.assign(name);
  }
  raw->kind = KindFromName(raw->name);
  store_->Insert(raw, hash, free_slot);
  if (!parent.empty()) {
    Object* p = under ? under : Find(parent);
    if (p == raw) {
      engine_.log.Error("an object cannot be its own parent: " + raw->name);
    } else if (p) {
      raw->parent = p;
      p->children.push_back(raw);
    } else {
      Missing(parent);
    }
  }
  if (!raw->parent) AddRoot(raw);
  return *raw;
}

void Scene::Unlink(Object& o) {
  if (!o.parent) return;
  auto& c = o.parent->children;
  // Most often the last child goes (the newest, or a list emptied from its end).
  if (!c.empty() && c.back() == &o)
    c.pop_back();
  else
    c.erase(std::remove(c.begin(), c.end(), &o), c.end());
  o.parent = nullptr;
}

void Scene::DropTree(Object* o) {
  // Children first. Inside a subtree that goes whole, nobody is taken out of its parent's list one by one (which
  // costs the square of their number): each list is dropped once its children are gone.
  DropChildren(*o);
  o->children.clear();
  for (auto& f : on_delete_) f.each(*o);
  o->parent = nullptr;
  store_->Erase(o);
  store_->Release(o);
}

namespace {
// A deletion reads and frees nearly every member of an object, which is larger than a few cache lines: the whole
// of it is asked for a few objects ahead. Both helpers are always inlined: the compiler takes a function that only
// prefetches for one without effects, and drops its calls.
[[gnu::always_inline]] inline void PrefetchObject(const Object* o) {
  const char* at = reinterpret_cast<const char*>(o);
  for (size_t line = 0; line < sizeof(Object); line += 64) __builtin_prefetch(at + line);
}
// What its members point to and the deletion reads: the list of triggers, whose count the standard library keeps
// right after its entries in the same allocation, and the rare block. Taken once the object itself is near.
[[gnu::always_inline]] inline void PrefetchHeld(const Object* o) {
  if (!o->children.empty()) __builtin_prefetch(o->children.data());
  if (!o->triggers.empty()) {
    __builtin_prefetch(o->triggers.begin());
    __builtin_prefetch(o->triggers.end());
  }
  if (o->more.set()) __builtin_prefetch(&*o->more);
}

// Calls `visit` for each of `kids` in order. The objects and their places in the name table lie all over memory:
// each is fetched a few turns before it is visited, and what it holds once it is near, so that walking a large
// tree does not wait for memory at every object. Most objects have a few children at most: the first ones are
// asked for before the walk reaches them.
template <class Store, class Visit>
[[gnu::always_inline]] inline void WalkAhead(const Store& store, const std::vector<Object*>& kids, Visit&& visit) {
  const size_t n = kids.size();
  for (size_t i = 0; i < n && i < 4; ++i) PrefetchObject(kids[i]);
  for (size_t i = 0; i < n && i < 2; ++i) {
    store.Prefetch(kids[i]->name_hash);
    PrefetchHeld(kids[i]);
  }
  for (size_t i = 0; i < n; ++i) {
    if (i + 4 < n) PrefetchObject(kids[i + 4]);
    if (i + 2 < n) {
      store.Prefetch(kids[i + 2]->name_hash);
      PrefetchHeld(kids[i + 2]);
    }
    visit(kids[i]);
  }
}
}  // namespace

void Scene::DropChildren(const Object& o) {
  WalkAhead(*store_, o.children, [this](Object* kid) { DropTree(kid); });
}

void Scene::DeleteRec(Object* o) {
  DropChildren(*o);
  o->children.clear();
  for (auto& f : on_delete_) f.each(*o);
  if (o->parent)
    Unlink(*o);
  else
    RemoveRoot(o);
  store_->Erase(o);
  store_->Release(o);
}

void Scene::TakeTree(Object* o, std::vector<Object*>& gone) {
  TakeChildren(*o, gone);
  o->children.clear();
  o->going = true;
  if (store_->tell_each)
    for (auto& f : on_delete_)
      if (!f.level) f.each(*o);
  o->triggers.clear();
  store_->Erase(o);
  gone.push_back(o);
}

void Scene::TakeChildren(const Object& o, std::vector<Object*>& gone) {
  WalkAhead(*store_, o.children, [this, &gone](Object* kid) { TakeTree(kid, gone); });
}

void Scene::ClearLevel() {
  std::vector<Object*> gone;
  gone.reserve(store_->count);
  store_->tell_each = std::any_of(on_delete_.begin(), on_delete_.end(), [](const Observer& f) { return !f.level; });
  for (const char* name : kFixedRoots) {
    Object* r = Find(name);
    if (!r) continue;
    // From the end, as ClearChildren takes them.
    const std::vector<Object*>& kids = r->children;
    for (size_t left = kids.size(); left > 0; --left) {
      if (left > 4) PrefetchObject(kids[left - 5]);
      if (left > 2) {
        store_->Prefetch(kids[left - 3]->name_hash);
        PrefetchHeld(kids[left - 3]);
      }
      TakeTree(kids[left - 1], gone);
    }
    r->children.clear();
  }
  if (gone.empty()) return;
  for (auto& f : on_delete_)
    if (f.level) f.level(gone);
  // Their places are free for the next level's objects, which are copied over what they hold.
  for (Object* o : gone) store_->Release(o);
}

void Scene::Delete(std::string_view name) {
  Object* o = Find(name);
  if (!o) return;
  DeleteRec(o);
}

void Scene::Detach(std::string_view name) {
  Object* o = Find(name);
  if (!o) return;
  // Out of the tree means neither drawn nor picked: a detached object is no root either, until it is attached.
  if (o->parent)
    Unlink(*o);
  else
    RemoveRoot(o);
}

bool Scene::Attach(std::string_view name, std::string_view parent) {
  Object* o = Find(name);
  Object* p = Find(parent);
  if (!o || !p) {
    Missing(o ? parent : name);
    return false;
  }
  for (Object* a = p; a; a = a->parent)
    if (a == o) return false;  // never under itself
  if (o->parent)
    Unlink(*o);
  else
    RemoveRoot(o);
  o->parent = p;
  p->children.push_back(o);
  return true;
}

bool Scene::AttachInPlace(std::string_view name, std::string_view parent) {
  if (!Exists(name) || !Exists(parent)) return false;
  const Point at = PositionIn(name, parent);
  if (!Attach(name, parent)) return false;
  Object& o = At(name);
  o.x = at.x;
  o.y = at.y;
  return true;
}

std::vector<std::string> Scene::Children(std::string_view name) const {
  std::vector<std::string> out;
  if (Object* o = Find(name)) {
    out.reserve(o->children.size());
    for (Object* c : o->children) out.push_back(c->name);
  }
  return out;
}

std::string Scene::ParentName(std::string_view name) const {
  Object* o = Find(name);
  return o && o->parent ? o->parent->name : std::string();
}

std::string Scene::GrandparentName(std::string_view name) const {
  Object* o = Find(name);
  return o && o->parent && o->parent->parent ? o->parent->parent->name : std::string();
}

namespace {
// What a record carries from one object to a new one, as setting the record of the one on the other would (the
// rarely set block made only when a value in it is not its default), without the text of the record in between.
void CopyRecord(Object& o, const Object& src) {
  o.x = src.x;
  o.y = src.y;
  o.z = src.z;
  o.sx = src.sx;
  o.sy = src.sy;
  o.angle = src.angle;
  o.alpha = src.alpha;
  o.r = src.r;
  o.g = src.g;
  o.b = src.b;
  o.visible = src.visible;
  o.active = src.active;
  o.input = src.input;
  o.rect = src.rect;
  if (src.input_rect) o.input_rect = src.input_rect;
  o.picture = src.picture;
  o.text_key = src.text_key;
  o.text = src.text;
  o.maxwidth = src.maxwidth;
  o.dx = src.dx;
  o.dy = src.dy;
  o.drag = src.drag;
  o.user = src.user;
  o.duration = src.duration;
  o.endless = src.endless;
  const ObjectMore& m = *src.more;
  const ObjectMore& none = Rare<ObjectMore>::Default();
  // A frame time that is no number (NaN) differs from every default, as the record's comparison finds too.
  if (!o.more.set() && !m.crop && m.font == none.font && m.blend == none.blend && m.resource == none.resource &&
      m.mask == none.mask && m.sequence == none.sequence && m.params == none.params && m.frame_time == none.frame_time)
    return;
  ObjectMore& more = o.more.edit();
  more.frame_time = m.frame_time;
  more.font = m.font;
  more.blend = m.blend;
  more.resource = m.resource;
  more.mask = m.mask;
  more.sequence = m.sequence;
  if (m.crop) more.crop = m.crop;
  more.params = m.params;
}
}  // namespace

Object* Scene::CloneRec(const Object& src, std::string_view name, Object* parent, std::string_view suffix) {
  Object& o = Create(name, parent ? std::string_view(parent->name) : std::string_view());
  CopyRecord(o, src);
  o.triggers = src.triggers;
  auto kids = src.children;
  for (Object* k : kids) CloneRec(*k, k->name + std::string(suffix), &o, suffix);
  return &o;
}

Object* Scene::Clone(std::string_view source, std::string_view new_name, std::string_view parent,
                     std::string_view suffix) {
  Object* src = Find(source);
  if (!src) {
    Missing(source);
    return nullptr;
  }
  if (new_name == source) return nullptr;
  Object* p = parent.empty() ? src->parent : Find(parent);
  return CloneRec(*src, new_name, p, suffix);
}

Json Scene::Record(std::string_view name) const {
  Object* o = Find(name);
  if (!o) {
    Missing(name);
    return Json::object();
  }
  return PropertiesToJson(*o);
}

void Scene::SetRecord(std::string_view name, const Json& record) { PropertiesFromJson(At(name), record); }

void Scene::SetMany(const std::vector<std::string>& names, std::string_view property, const Json& value) {
  Json rec = {{std::string(property), value}};
  for (const auto& n : names) SetRecord(n, rec);
}

void Scene::ClearChildren(std::string_view root) {
  Object* r = Find(root);
  if (!r) return;
  // From the end, so each child leaves the list at no cost; never more deletions than the list held. The next ones
  // are fetched ahead as DropChildren does.
  const std::vector<Object*>& kids = r->children;
  for (size_t left = kids.size(); left > 0 && !kids.empty(); --left) {
    const size_t n = kids.size();
    if (n > 4) PrefetchObject(kids[n - 5]);
    if (n > 2) {
      store_->Prefetch(kids[n - 3]->name_hash);
      PrefetchHeld(kids[n - 3]);
    }
    DeleteRec(kids.back());
  }
}

bool Scene::Shown(const Object& o, bool need_active) const {
  for (const Object* a = &o; a; a = a->parent) {
    if (!a->visible) return false;
    if (need_active && !a->active) return false;
  }
  return true;
}

namespace {
// The turn of an angle in screen space, kept for the last angle asked for on this thread: the pieces under one
// turned object are placed one after another (each piece on a turning disc tested against its targets every frame),
// and the answer for one angle, to the bit, never changes. Angles grow counter-clockwise on screen while y grows
// downwards, so `s` is the sine negated: (1, 0) turned by a quarter goes to (0, -1), up.
struct Turn {
  double c, s;
};
Turn TurnOf(double angle) {
  thread_local std::uint64_t last_bits = std::bit_cast<std::uint64_t>(0.0);
  thread_local Turn last{1, 0};
  const auto bits = std::bit_cast<std::uint64_t>(angle);
  if (bits != last_bits) {
    last = {std::cos(angle), -std::sin(angle)};
    last_bits = bits;
  }
  return last;
}

// One step of a chain towards the screen, for a few points at once. Unturned objects take no sine or cosine: at
// angle 0 the turn leaves every point as it is.
template <size_t N>
void StepToParent(const Object& a, Point (&p)[N]) {
  if (a.angle == 0) {
    for (Point& q : p) q = {a.x + q.x * a.sx, a.y + q.y * a.sy};
    return;
  }
  const auto [c, s] = TurnOf(a.angle);
  for (Point& q : p) {
    const double x = q.x * a.sx, y = q.y * a.sy;
    q = {a.x + x * c - y * s, a.y + x * s + y * c};
  }
}

// The helpers below run for every object the pick walks over and are always inlined: out of line their calls
// cost about as much as their work.
template <size_t N>
[[gnu::always_inline]] inline Rect CornersBox(const Point (&corners)[N]) {
  double x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Point& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Where an object's own space lies on the screen: its point (x, y) shows at (ox + x ux + y vx, oy + x uy + y vy).
// A walk down the tree composes it once per object from its parent's. While no object of the chain is turned the
// axes stay the screen's (uy = vx = 0): a box then needs two opposite corners, under a turn all four, since the
// two diagonal ones alone can lie almost on one line. `mo` and `ma` bound the size of every term that went into
// the origin and into the axes, and with it how far rounding can set this apart from the chain's own walk.
struct ScreenPlacement {
  double ox = 0, oy = 0, ux = 1, uy = 0, vx = 0, vy = 1;
  double mo = 0, ma = 1;
  bool turned = false;
};

[[gnu::always_inline]] inline ScreenPlacement PlacedUnder(const ScreenPlacement& p, const Object& a) {
  const double mo = p.mo + (std::abs(a.x) + std::abs(a.y)) * p.ma;
  if (a.angle == 0 && !p.turned)
    return {p.ox + a.x * p.ux,
            p.oy + a.y * p.vy,
            p.ux * a.sx,
            0,
            0,
            p.vy * a.sy,
            mo,
            p.ma * std::max(std::abs(a.sx), std::abs(a.sy)),
            false};
  const auto [c, s] = a.angle == 0 ? Turn{1, 0} : TurnOf(a.angle);
  // The object's own axes, scaled and turned, in its parent's space.
  const double ax = a.sx * c, ay = a.sx * s, bx = -a.sy * s, by = a.sy * c;
  return {p.ox + a.x * p.ux + a.y * p.vx,
          p.oy + a.x * p.uy + a.y * p.vy,
          p.ux * ax + p.vx * ay,
          p.uy * ax + p.vy * ay,
          p.ux * bx + p.vx * by,
          p.uy * bx + p.vy * by,
          mo,
          p.ma * (std::abs(a.sx) + std::abs(a.sy)),
          true};
}

[[gnu::always_inline]] inline Rect PlacedBox(const ScreenPlacement& p, const Rect& r) {
  const double x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  if (!p.turned) {
    const Point corners[] = {{p.ox + x0 * p.ux, p.oy + y0 * p.vy}, {p.ox + x1 * p.ux, p.oy + y1 * p.vy}};
    return CornersBox(corners);
  }
  auto at = [&p](double x, double y) { return Point{p.ox + x * p.ux + y * p.vx, p.oy + x * p.uy + y * p.vy}; };
  const Point corners[] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
  return CornersBox(corners);
}

// Where a point lies against the placed box of `r`: clearly in, clearly out, or so near its edge that the rounding
// apart from the chain's own walk (ScreenRect) could tip it, with a margin many times that rounding.
enum class PlacedSide { Out, In, Edge };
[[gnu::always_inline]] inline PlacedSide SideOf(const ScreenPlacement& p, const Rect& r, double x, double y) {
  constexpr double kSlack = 1e-9;
  const Rect b = PlacedBox(p, r);
  const double corner = std::max(std::abs(r.x), std::abs(r.x + r.w)) + std::max(std::abs(r.y), std::abs(r.y + r.h));
  const double e = kSlack * (1 + p.mo + p.ma * corner);
  if (x < b.x - e || y < b.y - e || x >= b.x + b.w + e || y >= b.y + b.h + e) return PlacedSide::Out;
  if (x >= b.x + e && y >= b.y + e && x < b.x + b.w - e && y < b.y + b.h - e) return PlacedSide::In;
  return PlacedSide::Edge;
}

const Rect& PickArea(const Object& o) { return o.input_rect ? *o.input_rect : o.rect; }
}  // namespace

Point Scene::ToScreen(const Object& o, Point p) const {
  Point one[] = {p};
  for (const Object* a = &o; a; a = a->parent) StepToParent(*a, one);
  return one[0];
}

namespace {
// A screen point in `a`'s own space: through every parent from the root down, with no list of the chain made.
Point IntoLocal(const Object& a, Point p) {
  if (a.parent) p = IntoLocal(*a.parent, p);
  const double x = p.x - a.x, y = p.y - a.y;
  // The turn back is TurnOf's turn by the negated angle, whose `s` is the plain sine. Unturned, it takes no cosine
  // or sine: they are 1 and the angle itself (a zero of its sign).
  const bool turned = a.angle != 0;
  const double c = turned ? std::cos(a.angle) : 1, s = turned ? std::sin(a.angle) : a.angle;
  const double rx = x * c - y * s, ry = x * s + y * c;
  return {a.sx != 0 ? rx / a.sx : 0, a.sy != 0 ? ry / a.sy : 0};
}
}  // namespace

Point Scene::ToLocal(const Object& o, Point p) const { return IntoLocal(o, p); }

Rect Scene::ScreenRect(const Object& o, bool input_area) const {
  const Rect& r = input_area ? PickArea(o) : o.rect;
  // One walk up the chain. Up to the first turned object two opposite corners carry the box; there the other two
  // are put together from them, since an unturned step moves x and y each on its own.
  Point two[] = {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
  const Object* a = &o;
  for (; a && a->angle == 0; a = a->parent) StepToParent(*a, two);
  if (!a) return CornersBox(two);
  Point four[] = {two[0], {two[1].x, two[0].y}, {two[0].x, two[1].y}, two[1]};
  for (; a; a = a->parent) StepToParent(*a, four);
  return CornersBox(four);
}

Point Scene::PositionIn(std::string_view name, std::string_view space) const {
  Object* o = Find(name);
  if (!o) {
    Missing(name);
    return {};
  }
  Point screen = o->parent ? ToScreen(*o->parent, {o->x, o->y}) : Point{o->x, o->y};
  if (space.empty()) return screen;
  Object* s = Find(space);
  if (!s) return screen;
  return ToLocal(*s, screen);
}

bool Scene::HitTest(std::string_view a, std::string_view b, std::string_view space) const {
  Object* oa = Find(a);
  Object* ob = Find(b);
  if (!oa || !ob) {
    Missing(oa ? b : a);
    return false;
  }
  Rect ra = ScreenRect(*oa, true), rb = ScreenRect(*ob, true);
  if (!space.empty()) {
    // Compare in the given parent's space (the same answer for rectangles unless that space rotates).
    if (Object* s = Find(space)) {
      auto to = [&](Rect r) {
        Point p = ToLocal(*s, {r.x, r.y}), q = ToLocal(*s, {r.x + r.w, r.y + r.h});
        return Rect{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
      };
      ra = to(ra);
      rb = to(rb);
    }
  }
  return ra.Intersects(rb);
}

bool Scene::HitPoint(std::string_view name, double x, double y) const {
  Object* o = Find(name);
  return o && ScreenRect(*o, true).Contains(x, y);
}

void Scene::Bind(std::string_view name, Trigger t, Handler h) { Bind(At(name), t, std::move(h)); }

void Scene::Bind(Object& o, Trigger t, Handler h) {
  if (h)
    o.triggers[t] = std::move(h);
  else
    o.triggers.erase(t);
}

bool Scene::BindIfThere(std::string_view name, Trigger t, Handler h) {
  Object* o = Find(name);
  if (!o) return false;
  Bind(*o, t, std::move(h));
  return true;
}

void Scene::Unbind(std::string_view name, Trigger t) {
  if (Object* o = Find(name)) o->triggers.erase(t);
}

Triggers Scene::SaveTriggers(std::string_view name) const {
  Object* o = Find(name);
  return o ? o->triggers : Triggers{};
}

void Scene::RestoreTriggers(std::string_view name, Triggers t) {
  if (Object* o = Find(name)) o->triggers = std::move(t);
}

Json Scene::Fire(std::string_view name, Trigger t, double x, double y) {
  Object* o = Find(name);
  if (!o) return nullptr;
  return Fire(*o, t, x, y);
}

namespace {
// The events handed to running handlers, one for each depth of fires within fires on this thread. A name copied
// into one keeps its room for the next, so an event costs no allocation, and it stays readable when a handler
// deletes its own object.
thread_local std::vector<std::unique_ptr<PointerEvent>> fire_events;
thread_local size_t fire_depth = 0;
struct FireDepth {
  FireDepth() { ++fire_depth; }
  ~FireDepth() { --fire_depth; }
  FireDepth(const FireDepth&) = delete;
  FireDepth& operator=(const FireDepth&) = delete;
};
}  // namespace

Scene::PressWatch* Scene::WatchPress(PressWatch& watch) {
  watch.depth = fire_depth;
  return std::exchange(press_watch_, &watch);
}

Json Scene::Fire(Object& o, Trigger t, double x, double y) {
  auto it = o.triggers.find(t);
  if (it == o.triggers.end()) return nullptr;
  // The handler may rebind or delete its object: holding the list keeps it whole without copying it.
  const auto held = o.triggers.Hold();
  const Handler& h = it->second;
  Engine::Dispatch guard(engine_);
  if (t == Trigger::Down && press_watch_ && press_watch_->depth == fire_depth) {
    press_watch_->took = o.name;
    press_watch_->depth = fire_depth + 1;
  }
  if (fire_events.size() <= fire_depth) fire_events.push_back(std::make_unique<PointerEvent>());
  PointerEvent& ev = *fire_events[fire_depth];
  const FireDepth depth;
  ev.object.assign(o.name);
  ev.trigger = t;
  ev.x = x;
  ev.y = y;
  if (h.fn) return h.fn(ev);
  Args args;
  args.reserve(h.args.size() + 1);
  args.emplace_back(ev.object);
  for (const auto& a : h.args) args.push_back(a);
  if (!engine_.modules.Resolves(h.target)) {
    engine_.log.Write("Error:: trigger target not found: " + h.target);
    return nullptr;
  }
  return engine_.modules.CallNamed(h.target, args);
}

namespace {
// Fixed root order: the level below the interface, free objects by name, the application root on top.
int RootRank(const std::string& n) {
  if (n == Scene::kRoomHub) return 0;
  if (n == Scene::kLevel) return 1;
  if (n == Scene::kLevelInternal) return 2;
  if (n == Scene::kInterface) return 3;
  if (n == Scene::kTransporter) return 4;
  if (n == Scene::kApplication) return 6;
  return 5;
}
bool RootBefore(const Object* a, const Object* b) {
  int ra = RootRank(a->name), rb = RootRank(b->name);
  return ra != rb ? ra < rb : a->name < b->name;
}
}  // namespace

void Scene::AddRoot(Object* o) { roots_.insert(std::upper_bound(roots_.begin(), roots_.end(), o, RootBefore), o); }

void Scene::RemoveRoot(Object* o) {
  auto it = std::lower_bound(roots_.begin(), roots_.end(), o, RootBefore);
  if (it != roots_.end() && *it == o) roots_.erase(it);
}

const std::vector<Object*>& Scene::Sorted(const Object& o) const {
  const auto& kids = o.children;
  // Most siblings already lie in z order: then the list itself is the order.
  bool in_order = true;
  for (size_t i = 1; i < kids.size() && in_order; ++i) in_order = kids[i - 1]->z <= kids[i]->z;
  if (in_order) return kids;
  // The kept order holds while it names every child at its place and still runs by z, then place.
  DrawCache& cache = o.draw_cache.get();
  auto& order = cache.order;
  auto& place = cache.place;
  bool valid = order.size() == kids.size();
  for (size_t i = 0; i < order.size() && valid; ++i) {
    valid = place[i] < kids.size() && kids[place[i]] == order[i];
    if (valid && i > 0) {
      const Object* a = order[i - 1];
      const Object* b = order[i];
      valid = a->z < b->z || (a->z == b->z && place[i - 1] < place[i]);
    }
  }
  if (valid) return order;
  place.resize(kids.size());
  for (size_t i = 0; i < kids.size(); ++i) place[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(place.begin(), place.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return kids[a]->z < kids[b]->z; });
  order.resize(kids.size());
  for (size_t i = 0; i < kids.size(); ++i) order[i] = kids[place[i]];
  return order;
}

void Scene::Order(const Object* o, std::vector<Object*>& out) const {
  for (Object* k : Sorted(*o)) {
    out.push_back(k);
    Order(k, out);
  }
}

void Scene::DrawOrder(std::vector<Object*>& out) const {
  out.clear();
  for (Object* r : roots_) {
    out.push_back(r);
    Order(r, out);
  }
}

namespace {
// An object the pointer can reach: input on and a pointer trigger bound (an end trigger is no pointer trigger).
bool TakesPointer(const Object& o) {
  if (!o.input) return false;
  for (const auto& [t, h] : o.triggers)
    if (t != Trigger::End && h) return true;
  return false;
}
// A hidden, inactive or input-less object switches its whole subtree off for the pointer. The flags are taken
// together: one test for the three.
bool Open(const Object& o) { return (o.visible & o.active & o.input) != 0; }

// Whether an object placed at `here` takes the point. The box before the list of triggers: most objects lie away
// from the pointer. A point on the box's very edge is answered by the object's screen box itself, so the pick and
// a hit test never disagree.
[[gnu::always_inline]] inline bool TakesPoint(const Scene& scene, const Object& o, const ScreenPlacement& here,
                                              double x, double y) {
  const PlacedSide side = SideOf(here, PickArea(o), x, y);
  if (side == PlacedSide::Out) return false;
  return (side == PlacedSide::In || scene.ScreenRect(o, true).Contains(x, y)) && TakesPointer(o);
}
}  // namespace

// Topmost first: from the top of the draw order down, each object's children before the object itself. The walk
// carries each object's placement down to its children, so no object's chain is walked again. `drawn` are roots.
//
// Siblings are walked from the end of their list without asking for their draw order: most lie in z order, and
// the order only tells which of two hits is on top. A hit from a child before which no sibling has a greater z is
// the topmost one (the siblings after it were all missed); otherwise the siblings are walked again in draw order.
//
// The walk keeps its own stack of the lists it is in, one level for each object it went into: a call for each
// object cost about as much as the object's work.
Object* Scene::PickAmong(const std::vector<Object*>& drawn, double x, double y, const Object* passed) const {
  struct Level {
    Object* owner;  // null for the roots
    const std::vector<Object*>* list;
    // The walk is before list[next] (from the end); `seen`: list[next - 1] is known to need the walk.
    size_t next;
    bool seen;
    // The list is in draw order (the roots, or children as Sorted gives them): a hit needs no check of z.
    bool in_order;
    ScreenPlacement here;  // where the owner's space lies on the screen
  };
  // Most shown objects are pictures with no trigger and nothing under them: the walk passes them by, as it does
  // closed ones.
  auto passes = [passed](const Object* o) {
    return o == passed || !Open(*o) || (o->triggers.empty() && o->children.empty());
  };
  // The pick touches nothing but this: no walk can start inside another on one thread.
  thread_local std::vector<Level> levels;
  levels.clear();
  levels.push_back({nullptr, &drawn, drawn.size(), false, true, ScreenPlacement{}});
  for (;;) {
    Object* hit = nullptr;
    {
      Level& l = levels.back();
      const auto& list = *l.list;
      size_t i = l.next;
      if (!l.seen)
        while (i > 0 && passes(list[i - 1])) --i;
      l.seen = false;
      if (i > 0) {
        l.next = i - 1;
        Object* o = list[i - 1];
        // An object without triggers whose children the walk all passes is not placed at all.
        const auto& kids = o->children;
        size_t top = kids.size();
        while (top > 0 && passes(kids[top - 1])) --top;
        const bool bound = !o->triggers.empty();
        if (top == 0 && !bound) continue;
        const ScreenPlacement here = PlacedUnder(l.here, *o);
        if (top > 0) {
          levels.push_back({o, &kids, top, true, false, here});
          continue;
        }
        if (!TakesPoint(*this, *o, here, x, y)) continue;
        hit = o;
      } else {
        // Every child missed: the owner itself, then the level above goes on.
        if (levels.size() == 1) return nullptr;
        Object* owner = l.owner;
        const bool took = !owner->triggers.empty() && TakesPoint(*this, *owner, l.here, x, y);
        levels.pop_back();
        if (!took) continue;
        hit = owner;
      }
    }
    // `hit` lies within list[next] of the innermost level: it is the pick when it is the topmost hit of every level
    // it lies in.
    for (;;) {
      Level& l = levels.back();
      if (!l.in_order) {
        const auto& list = *l.list;
        const int z = list[l.next]->z;
        bool above = false;
        for (size_t j = 0; j < l.next && !above; ++j) above = list[j]->z > z;
        if (above) {
          // Walked again in draw order, from the top.
          l.list = &Sorted(*l.owner);
          l.next = l.list->size();
          l.seen = false;
          l.in_order = true;
          break;
        }
      }
      if (levels.size() == 1) return hit;
      levels.pop_back();
    }
  }
}

Object* Scene::PickAt(double x, double y) const { return PickAmong(roots_, x, y); }

Object* Scene::PickBeneath(double x, double y, const Object& passed) const { return PickAmong(roots_, x, y, &passed); }

std::string ShownText(const Engine& engine, std::string_view name) {
  const Object* o = engine.scene.Find(name);
  if (!o) return {};
  std::string text = o->text;
  if (text.empty() && !o->text_key.empty()) text = engine.strings.Get(o->text_key);
  const auto& params = o->more->params;
  for (size_t i = 0; i < params.size(); ++i) {
    const std::string mark = "%param" + std::to_string(i) + "%";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + params[i].size()))
      text.replace(at, mark.size(), params[i]);
  }
  return text;
}

Point Scene::TextSize(std::string_view name) const {
  Object* o = Find(name);
  if (!o) return {};
  return engine_.text_measure().Measure(ShownText(engine_, name), o->more->font, o->maxwidth);
}

}  // namespace curio::engine
