#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curio/engine/json.hpp>
#include <curio/engine/text_hash.hpp>

namespace curio::engine {

class Engine;

// An object's kind comes from its name's prefix ("spr_", "txt_", ...).
enum class Kind {
  Sprite,
  Object,
  Text,
  Anim,
  Gfx,
  Video,
  Timer,
  Particles,
  Grid,
  Window,
  Button,
  TextEdit,
  Item,
  Dialog,
  Other
};
Kind KindFromName(std::string_view name);
const char* KindName(Kind k);

// DragMove fires on every step of a drag, with the pointer where the step took it.
enum class Trigger { Down, Up, Enter, Leave, DragStart, Drop, End, DragMove };
const char* TriggerName(Trigger t);
std::optional<Trigger> TriggerFromName(std::string_view name);

// What a trigger hands to its handler.
struct PointerEvent {
  std::string object;  // the object whose trigger fired
  Trigger trigger = Trigger::Down;
  double x = 0, y = 0;  // pointer position in screen space
};

// A trigger's handler: either a direct operation (with its arguments bound in the closure), or the text
// "module.operation" resolved through the modules' global names when it fires, so that a reloaded module is
// found again. A text target is called with the object's name followed by `args`.
struct Handler {
  std::function<Json(const PointerEvent&)> fn;
  std::string target;
  Args args;

  Handler() = default;
  Handler(std::function<Json(const PointerEvent&)> f) : fn(std::move(f)) {}  // NOLINT: implicit on purpose
  static Handler Named(std::string target, Args args = {}) {
    Handler h;
    h.target = std::move(target);
    h.args = std::move(args);
    return h;
  }
  explicit operator bool() const { return fn || !target.empty(); }
};

// An object's handlers by trigger, in trigger order. Copies share one list until either is changed, so the
// objects built from one scene record hold its handlers without allocating; reading never copies. A list of more
// than one handler that nobody shares keeps room for a few more: most objects bound twice are bound a third time.
class Triggers {
 public:
  using value_type = std::pair<Trigger, Handler>;
  using const_iterator = const value_type*;
  using iterator = const_iterator;

  Triggers() = default;
  Triggers(const Triggers&) = default;
  Triggers& operator=(const Triggers&) = default;
  Triggers(Triggers&& o) noexcept
      : list_(std::move(o.list_)), size_(std::exchange(o.size_, 0)), room_(std::exchange(o.room_, 0)) {}
  Triggers& operator=(Triggers&& o) noexcept {
    list_ = std::move(o.list_);
    size_ = std::exchange(o.size_, 0);
    room_ = std::exchange(o.room_, 0);
    return *this;
  }

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  const_iterator begin() const { return list_.get(); }
  const_iterator end() const { return list_.get() + size_; }
  const_iterator find(Trigger t) const;
  size_t count(Trigger t) const { return find(t) != end() ? 1 : 0; }
  // Throws std::out_of_range when the trigger has no handler.
  const Handler& at(Trigger t) const;
  // The handler, added empty when missing. The reference holds until the next change of this object's list.
  Handler& operator[](Trigger t);
  size_t erase(Trigger t);
  // The list as it is now, shared: while it is held, a change of this object's handlers copies it first, so the
  // handlers held stay whole however the object is rebound or deleted meanwhile.
  std::shared_ptr<const value_type[]> Hold() const { return list_; }
  void clear() {
    list_.reset();
    size_ = 0;
    room_ = 0;
  }

 private:
  // A list of `size` for this object alone, with this list's entries except the one at `skip` (none when past
  // the end), leaving a default entry at `gap` (none when past the end).
  void Rebuild(size_t size, size_t skip, size_t gap);

  // One allocation for the whole list (a handful of entries at most), of `room_` entries: those past `size_` are
  // default ones.
  std::shared_ptr<value_type[]> list_;
  std::uint32_t size_ = 0, room_ = 0;
};

// A block of members most objects never set, allocated on its first change. Reading an unset block answers the
// defaults without allocating; reading is all `->` allows, so every change is spelled edit() on purpose.
template <class T>
class Rare {
 public:
  Rare() = default;
  Rare(const Rare& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  Rare& operator=(const Rare& o) {
    if (this == &o) return *this;
    if (o.p_ && p_)
      *p_ = *o.p_;  // into the block already there, whose texts keep their storage
    else
      p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  Rare(Rare&&) noexcept = default;
  Rare& operator=(Rare&&) noexcept = default;

  const T* operator->() const { return p_ ? p_.get() : &Default(); }
  const T& operator*() const { return *operator->(); }
  T& edit() {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }
  bool set() const { return p_ != nullptr; }
  static const T& Default() {
    static const T kDefault{};
    return kDefault;
  }

 private:
  std::unique_ptr<T> p_;
};

// A cache that belongs to one object: a copy starts empty, and it is made on first use.
template <class T>
class OwnCache {
 public:
  OwnCache() = default;
  OwnCache(const OwnCache&) {}
  OwnCache& operator=(const OwnCache&) {
    p_.reset();
    return *this;
  }
  OwnCache(OwnCache&&) noexcept = default;
  OwnCache& operator=(OwnCache&&) noexcept = default;

  T& get() const {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }

 private:
  mutable std::unique_ptr<T> p_;
};

// The looks and playback state that plain sprites leave at their defaults.
struct ObjectMore {
  std::optional<Rect> crop;
  std::string font, blend, resource, mask;
  std::array<std::string, 5> params;

  // Frame animations and videos: the sequence playing and its scene-data length.
  std::string sequence;
  double frame_time = -1;
  std::uint64_t frame_task = 0;
  // A frame animation's run ended by itself, so its last frame stands (Anim::FrameProgress).
  bool frames_ended = false;
  // Particles.
  bool emitting = false;
};

struct Object;

// The children in draw order when z does not already keep them in it, with each one's place in `children`.
struct DrawCache {
  std::vector<Object*> order;
  std::vector<std::uint32_t> place;
};

struct Object {
  std::string name;
  Kind kind = Kind::Other;
  // Where the scene filed the object in its name table (set by the scene; it fills padding, so costs no room).
  std::uint32_t name_hash = 0;
  Object* parent = nullptr;
  std::vector<Object*> children;

  double x = 0, y = 0;
  int z = 0;
  // Set by the scene on every object a level's clear takes, for the services to tell them from the survivors.
  bool going = false;
  // The angle is in radians and grows counter-clockwise on screen, whose y grows downwards.
  double sx = 1, sy = 1, angle = 0, alpha = 1;
  double r = 1, g = 1, b = 1;
  bool visible = true, active = true, input = true;
  Rect rect;                       // bounds relative to the position
  std::optional<Rect> input_rect;  // relative to the position; bounds when absent
  std::string picture, text_key, text;
  double maxwidth = 0;
  double dx = 0, dy = 0;  // draw offsets
  bool drag = false;
  Json user;  // user data
  Triggers triggers;
  std::optional<bool> pausable;  // unset: follows the root the object lies under

  // Timers: a duration, a playing flag and time left; endless timers count up while playing.
  double duration = -1;  // -1: the engine's default
  bool playing = false;
  bool endless = false;
  double counted = 0;  // endless timers: time counted before the current run
  double run_start = 0;
  std::uint64_t task = 0;

  // Crop, font, blend, resource, mask, params, frame sequence and particles: read with `more->`, changed
  // with `more.edit()`.
  Rare<ObjectMore> more;

  bool IsRoot() const { return parent == nullptr; }

  // Checked against the children and their z at every use, so it never needs to be told about a change.
  OwnCache<DrawCache> draw_cache;
};

// All properties of an object as a record, settable on another object (name, parent and children excluded).
Json PropertiesToJson(const Object& o);
void PropertiesFromJson(Object& o, const Json& record);

// The scene graph. Names are unique; lookups are by hash. A call on a missing object returns a neutral value and,
// in cheat builds, logs an "Error:: " line.
class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The roots every level starts with.
  static constexpr const char* kLevel = "kelm_level";
  static constexpr const char* kLevelInternal = "kelm_level_internal";
  static constexpr const char* kInterface = "kelm_interface";
  static constexpr const char* kTransporter = "kelm_interface_transporter";
  static constexpr const char* kRoomHub = "room_hub";
  // The application's top root, above the level and the interface: developer panels of cheat builds.
  static constexpr const char* kApplication = "kelm_application";
  // Every root above, each created with the scene and emptied at every level switch.
  static constexpr std::array<const char*, 6> kFixedRoots{kLevel,       kLevelInternal, kInterface,
                                                          kTransporter, kRoomHub,       kApplication};
  // Whether a name is one of the roots above.
  static bool IsFixedRoot(std::string_view name);

  bool Exists(std::string_view name) const { return Find(name) != nullptr; }
  Object* Find(std::string_view name) const;
  // The object, or a scratch object whose changes go nowhere (reported in cheat builds).
  Object& At(std::string_view name);
  // Creates an object under `parent` (a root when empty). An existing object of that name is replaced, with
  // everything under it; an object is never made its own parent (it becomes a root instead).
  Object& Create(std::string_view name, std::string_view parent = {});
  // Creates an object as Create does, with every property and trigger of `proto` (its name included; its
  // parent and children are not taken).
  Object& CreateFrom(const Object& proto, std::string_view parent = {});
  // For a caller that places many objects in a row: the hash CreateFrom files `proto`'s name under, given so it is
  // not computed again, and a hint that the object of that hash is looked up soon, so that the table's place for
  // it is on its way to the cache while earlier objects are made. These four are the engine's inside (the scene
  // data loader's): a host uses Create and CreateFrom without a hash.
  static size_t NameHash(std::string_view name);
  Object& CreateFrom(const Object& proto, std::string_view parent, size_t name_hash);
  // The same under an object the caller holds, so that it is not looked up again.
  Object& CreateFrom(const Object& proto, Object& parent, size_t name_hash);
  void Prefetch(size_t name_hash) const;
  // Deletes the object and all its children.
  void Delete(std::string_view name);
  // Takes the object out of the tree without deleting it: it is neither drawn nor picked, and stays reachable by
  // name until it is attached again.
  void Detach(std::string_view name);
  // Attaches or moves an object under a new parent (on top of its siblings).
  bool Attach(std::string_view name, std::string_view parent);
  // Attaches it as Attach does, keeping it where it stands on screen. Quietly false when either object is
  // missing (a scene without it), false when Attach refuses.
  bool AttachInPlace(std::string_view name, std::string_view parent);
  std::vector<std::string> Children(std::string_view name) const;
  std::string ParentName(std::string_view name) const;
  std::string GrandparentName(std::string_view name) const;
  // A copy of the object and its children; children get `suffix` appended to their names.
  Object* Clone(std::string_view source, std::string_view new_name, std::string_view parent = {},
                std::string_view suffix = "_clone");
  Json Record(std::string_view name) const;
  void SetRecord(std::string_view name, const Json& record);
  // Sets one property (by its record name) on many objects at once.
  void SetMany(const std::vector<std::string>& names, std::string_view property, const Json& value);
  size_t Size() const;
  // Deletes every child of the given root.
  void ClearChildren(std::string_view root);
  // Deletes every child of every fixed root, as ClearChildren of each in turn would, for a level switch. The
  // observers with a level hook are told once instead of for each object.
  void ClearLevel();
  // True when the object and all its parents are visible (and, with `need_active`, active).
  bool Shown(const Object& o, bool need_active = false) const;

  // Transforms: the screen position of a point given in the object's space, and back.
  Point ToScreen(const Object& o, Point local) const;
  Point ToLocal(const Object& o, Point screen) const;
  // The object's bounds (or input area) in screen space.
  Rect ScreenRect(const Object& o, bool input_area = false) const;
  // Position of `name` in the space of `space` (screen space when empty).
  Point PositionIn(std::string_view name, std::string_view space = {}) const;
  // Hit test of two objects' rectangles, compared in screen space or in the space of `space`.
  bool HitTest(std::string_view a, std::string_view b, std::string_view space = {}) const;
  bool HitPoint(std::string_view name, double x, double y) const;

  // Triggers. An empty handler erases the trigger.
  void Bind(std::string_view name, Trigger t, Handler h);
  // Bind for an object the caller holds, so that it is not looked up again.
  static void Bind(Object& o, Trigger t, Handler h);
  // Bind with one look-up when the object is there (true); quietly false, changing and logging nothing, when not.
  bool BindIfThere(std::string_view name, Trigger t, Handler h);
  void Unbind(std::string_view name, Trigger t);
  Triggers SaveTriggers(std::string_view name) const;
  void RestoreTriggers(std::string_view name, Triggers t);
  // Fires a trigger; answers what the handler answered (null when none).
  Json Fire(std::string_view name, Trigger t, double x = 0, double y = 0);
  // The same for an object already found by its name.
  Json Fire(Object& o, Trigger t, double x = 0, double y = 0);

  // Follows a press from the object it went to along the presses handed on from within a press handler (a cover
  // that passes it to what lies beneath): `took` ends as the last object whose press handler ran. Answers the
  // watch it replaces, which EndPressWatch gives back when the press is done.
  struct PressWatch {
    std::string took;
    size_t depth = 0;
  };
  PressWatch* WatchPress(PressWatch& watch);
  void EndPressWatch(PressWatch* outer) { press_watch_ = outer; }

  // Objects in draw order (parents before children, siblings by z then insertion).
  void DrawOrder(std::vector<Object*>& out) const;
  // The topmost shown and active object with a pointer trigger at the screen point whose input, and every
  // parent's, is on; or null.
  Object* PickAt(double x, double y) const;
  // The pick as it would be without `passed` and everything under it: what lies beneath a cover.
  Object* PickBeneath(double x, double y, const Object& passed) const;
  // Drawn size of an object's text, wrapped at its maximum width, as the engine's text measurement gives it.
  Point TextSize(std::string_view name) const;

  // Observers for kind-specific clean-up (timers, animations) when objects go. `level`, when given, stands in for
  // `each` at a level's clear: it is called once, after the whole level left the name table, with every object
  // that went (children before parents), each marked `going` and whole but for its triggers.
  using LevelHook = std::function<void(const std::vector<Object*>& gone)>;
  void OnDelete(std::function<void(Object&)> each, LevelHook level = {}) {
    on_delete_.push_back({std::move(each), std::move(level)});
  }

 private:
  struct Store;  // the objects and their name table

  void Unlink(Object& o);
  void DeleteRec(Object* o);
  // Deletes an object and everything under it, leaving its parent's list of children as it is.
  void DropTree(Object* o);
  // DropTree for each of `o`'s children.
  void DropChildren(const Object& o);
  // ClearLevel's walk: takes `o` and everything under it out of the tree and the name table into `gone`, children
  // first, and tells the observers without a level hook.
  void TakeTree(Object* o, std::vector<Object*>& gone);
  void TakeChildren(const Object& o, std::vector<Object*>& gone);
  Object* CloneRec(const Object& src, std::string_view name, Object* parent, std::string_view suffix);
  void Order(const Object* o, std::vector<Object*>& out) const;
  // The children of `o` in draw order (siblings by z, then by insertion).
  const std::vector<Object*>& Sorted(const Object& o) const;
  Object* PickAmong(const std::vector<Object*>& drawn, double x, double y, const Object* passed = nullptr) const;
  // Create and CreateFrom: a copy of `proto` when given, else a new object of that name.
  // `under`, when given, is the object named `parent`.
  Object& CreateAs(std::string_view name, std::string_view parent, const Object* proto, size_t hash,
                   Object* under = nullptr);
  // CreateAs where an object of that name is there already.
  Object& Replace(Object* old, std::string_view name, std::string_view parent, const Object* proto, size_t hash);
  void AddRoot(Object* o);
  void RemoveRoot(Object* o);
  void Missing(std::string_view name) const;

  Engine& engine_;
  std::unique_ptr<Store> store_;
  // Objects without a parent (the fixed roots and detached objects), in their draw order.
  std::vector<Object*> roots_;
  Object scratch_;
  struct Observer {
    std::function<void(Object&)> each;
    LevelHook level;
  };
  std::vector<Observer> on_delete_;
  PressWatch* press_watch_ = nullptr;
};

}  // namespace curio::engine
