#pragma once
// The inventory strip `int_inventory` ("assets/shared/interface/int_inventory"): the items the player carries,
// in pick-up order, in a window of N slots (the engine's configured inventory size) that two arrows scroll one
// slot at a time. Picked-up items fly in from the scene; an item dragged onto the scene runs its own drop trigger
// (`use_<item>` from scene data) and flies back into its slot unless that trigger took it out of the strip. With
// auto-hide on the strip opens for a pick-up or a press on its panel and closes by itself.
//
// The core animates nothing: it hands every animation to its look with an event id and goes on when the look
// reports the id back (EventAnimEnd). Objects of one item <short> (the item's name after its first underscore):
// the hub "hub_int_inventory_<short>" under "obj_int_inventory" (slot position, leaving and entering scale), the
// sub-hub "sub_int_inventory_<short>" (the target of every flight), the item object "itm_int_inventory_<short>"
// (hover scale; what the transporter carries to the pointer) and the item sprite itself under it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/transporter.hpp"
#include "game/widgets/item_strip_look.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

// What the strip's look answers; the defaults report at once, so a strip without its look still goes on.
class IntInventoryLook : public ItemStripLook {
 public:
  using ItemStripLook::ItemStripLook;

  double ITEM_SCALE = 0.8;
  bool DONT_DELETE_ITEMS = true;

  virtual void ForceShow() {}
  // Fly object (holding the picked-up scene object), sub-hub, the item's count after the add, event id, picture.
  virtual void ItemFlyAnim(const std::string& fly, const std::string& sub, int count, const std::string& id,
                           const std::string& picture) {
    (void)fly, (void)sub, (void)count, (void)picture;
    Report(id);
  }
};

class IntInventory : public Widget {
 public:
  static constexpr const char* kName = "int_inventory";
  static constexpr const char* kPath = "assets/shared/interface/int_inventory";
  static constexpr const char* kItems = "obj_int_inventory";
  static constexpr const char* kPanel = "spr_int_inventory";
  static constexpr const char* kMoveTimer = "tmr_int_inventory_items_move";
  static constexpr const char* kCloseTimer = "int_inventory_timer_active_portable";
  static constexpr const char* kParking = "int_inventory_items_hub";
  static constexpr double kCloseDelay = 10;
  static constexpr double kHideDelay = 0.1;
  static constexpr int kDefaultSize = 7;

  struct Item {
    std::string name;
    int count = 1;
    std::function<void()> func;  // the add-end operation of the latest add
    engine::Triggers saved;      // the item's own four pointer triggers, back when it leaves
    int position = 0;            // its slot at the last layout
    bool saved_place = false;    // put back by a load where the saved pick-up order has it
    std::size_t short_hash = 0;  // of the name's short part, which names its objects
    // Added while a load's replay holds the layout: its objects are made at the release (most items a replay
    // adds are taken out again by a later event of it), in the order the adds came, the hub at the slot of the
    // add (`position`: no layout runs while held); the sprite goes into them if it still stands under `holder`,
    // the parent it had at the add.
    bool unmade = false;
    std::uint32_t made_order = 0;
    std::string holder;
  };

  explicit IntInventory(Game& game);

  void Init(int z) override;
  void Destroy() override;
  void Show() override { Show(false); }
  void Hide() override { Hide(std::nullopt); }
  void EventAnimEnd(const std::string& id) override;

  // An opening request; `pointer_over` also holds the strip open while set.
  virtual void Show(bool pointer_over);
  // A closing request, 0.1 s later.
  void Hide(std::optional<bool> pointer_over);
  void ArrowClick(const std::string& arrow);
  // `object`: the scene object that flies in (empty: none); `picture`: the morph picture (empty: the item's own).
  void AddObject(const std::string& item, const std::string& object, const std::string& picture,
                 std::function<void()> on_end);
  void DeleteObject(const std::string& item);
  void ShowObject(const std::string& item);
  void ObjectDoNotDrop() { do_not_drop_ = true; }
  // Tells the level's task header, if it has one, that the strip's tab was chosen.
  void Switch();
  void SetAutohide(bool autohide, bool force);
  bool GetAutohide() const { return autohide_; }

  // The flights the look asks for: the transporter's requests on the bus, with a named end trigger
  // ("module.operation", called with the moved object's name and `end_args`).
  void StdItemFlyAnimation(const std::string& object, const std::string& target, const std::string& end_trig,
                           const engine::Args& end_args, int first_item);
  void StdItemDragAnimation(const std::string& object, const std::string& target, const std::string& end_trig,
                            const engine::Args& end_args);
  void StdItemDropAnimation(const std::string& object, const std::string& target, const std::string& end_trig,
                            const engine::Args& end_args, double scale);

  // The item's triggers while it is in the strip (bound by name on the sprite).
  void StartDrag(const std::string& sprite);
  // The answer of the item's own drop handler.
  Json StopDrag(const std::string& sprite);
  virtual void ItemMouseEnter(const std::string& sprite);
  void ItemMouseLeave(const std::string& sprite);

  // Slot of list index i: -1 left of the window, 0 to N-1 in it, N right of it.
  int InvGetObjPos(int index) const;

  // While held, adds and removals keep the strip's bookkeeping and timers as ever but start no slides; the last
  // release lays the strip out once, as the last of them would have. While a level load holds it, the objects of
  // an added item (its hub, sub-hub and item object, with the sprite in them) are made at the last release, and
  // not at all for an item taken out again before it.
  void HoldLayout();
  void ReleaseLayout();

  const std::vector<Item>& items() const { return items_; }
  int window_start() const { return left_; }
  int window_size() const { return size_; }
  bool is_open() const { return open_; }
  int flights() const { return flights_; }
  const std::string& dragging() const { return dragging_; }
  bool moving() const { return moving_; }
  bool pointer_over() const { return pointer_over_; }

  static std::string Short(const std::string& item);
  static std::string HubName(const std::string& item);
  static std::string SubName(const std::string& item);
  static std::string ItemObjName(const std::string& item);

 protected:
  // What a variant of the strip changes (the second strip, `int_inventory2`).
  virtual void StartState() {}
  virtual bool HasCloseTimer() const { return true; }
  virtual engine::Point SlotPoint(int slot) const { return {Offset() * slot, 0}; }
  virtual void MoveHub(const std::string& item, int move_type, int slot, const std::string& id);
  // After the first copy's objects exist.
  virtual void ItemObjectsMade(const std::string& item) { (void)item; }
  // Whether a load's held adds may make their objects at the release (a variant whose objects count the items
  // held at each add makes them at once).
  virtual bool MakesObjectsLate() const { return true; }
  // The add-end operation of an entry; `flown`: at the end of its fly-in (the flight already counted off).
  virtual void RunAddEnd(const std::string& item, const std::function<void()>& func, bool flown) {
    (void)item, (void)flown;
    if (func) func();
  }
  virtual bool RemovalCloses() const { return true; }
  // After every removal call, also of an item the strip does not hold.
  virtual void Removed() {}
  virtual void SetArrows(bool left_able, bool right_able);
  // A drop reported on an item sprite that exists; `ignored` while it flies back.
  virtual void Dropped(const std::string& sprite, bool ignored) { (void)sprite, (void)ignored; }

  IntInventoryLook* Look() const;
  // The pick-up order in the saved state (null without a current track).
  Json* Order();
  int IndexOf(const std::string& item) const;
  // The hub, sub-hub and item object of a held item, with its sprite put in them; `attach`: the sprite moves in.
  void MakeObjects(const std::string& item, const std::string& sub, engine::Point hub_at, double item_scale,
                   bool attach);
  // Whether another entry's objects would bear the names of entry `index`'s (or may: only the hashes are compared).
  bool ShortShared(int index) const;
  // Makes the objects of every entry added late, in the order of their adds.
  void MakeLateObjects();
  void MoveObjects();
  // The slides of every item to its slot and the arrows' state.
  void LayOut();
  void StartHide();
  void ArmShared(double seconds, bool hide);
  void ArmClose();
  void FlightDone();
  void EndFlyIn(const engine::Json& params);
  void EndFlyBack(const std::string& item);
  Json RunSaved(const std::string& sprite, engine::Trigger t);
  void SendFlight(engine::TransKind kind, const std::string& object, const std::string& target,
                  const std::string& end_trig, const engine::Args& end_args, engine::Json extra);
  double Offset() const;

  std::vector<Item> items_;
  // The four handlers every held item gets, made once: the items share the one list.
  engine::Triggers item_triggers_;
  // The look's last cast, kept while the same look answers (asked at every add, removal and layout).
  KeptCast<IntInventoryLook> look_;
  // Add-end operations of the fly-ins under way, by event id: each flight runs its own add's operation.
  std::map<std::string, std::function<void()>> fly_funcs_;
  int left_ = 0;
  int size_ = kDefaultSize;
  bool open_ = true;
  bool autohide_ = false;
  bool pointer_over_ = false;
  bool moving_ = false;
  int flights_ = 0;
  std::string dragging_;
  bool do_not_drop_ = false;
  bool taskheader_ = false;
  bool block_input_ = false;
  // What the shared timer runs when it ends: the closing test, or the end of a re-layout.
  bool shared_hides_ = false;
  int layout_holds_ = 0;
  bool layout_due_ = false;  // a re-layout was asked for while held
  // The shared timer's last arm while held: no time passes then, so only the last one can end.
  struct Arm {
    double seconds;
    bool hide;
    bool move_time = false;  // a re-layout's: the look's move time at the release, `seconds` unused
  };
  std::optional<Arm> arm_due_;
  // Entries whose objects are still to be made, and the order count of the adds that left them so.
  int unmade_ = 0;
  std::uint32_t made_count_ = 0;
  // The order as a load's replay found it while the layout is held: the replay adds and removes dozens of items,
  // and no handler of it replaces the track's record that holds the order (only a profile's reset does).
  Json* order_ = nullptr;
};

}  // namespace curio::game
