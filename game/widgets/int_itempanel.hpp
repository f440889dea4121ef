#pragma once
// The item panel `int_itempanel` ("assets/shared/interface/int_itempanel"): for a hidden-object scene whose items
// are used rather than found. The scene's item objects "itm_<scene>_<item>" sit in a scrolling row of slots; the
// player drags one onto its use place, the item's own drop trigger records the use (and takes the item off the
// panel), and the panel sends the win message once it is empty. It also marks items not usable yet and chooses
// hint targets among its items.
//
// Rows come from the facade (`interface.ItemPanelShow`): {"name": "itm_<scene>_<item>", "marked" 0/1,
// "postfix" (the picture suffix of a marked item, or empty), "hint": alternatives}. Objects of one item <short>
// (its name after the first underscore): the slot holder "hub_int_itempanel_<short>" under "obj_int_itempanel",
// "sub_int_itempanel_<short>" in it (the flights' target), "itm_int_itempanel_<short>" in that (hover scale;
// what the transporter carries), and the item object itself.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/transporter.hpp"
#include "game/widgets/item_strip_look.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

// What the panel's look answers; the defaults report at once, so a panel without its look still goes on.
class IntItemPanelLook : public ItemStripLook {
 public:
  using ItemStripLook::ItemStripLook;

  double ITEM_SCALE = 0.6;
  bool DONT_DELETE_ITEMS = false;

  // Places a slot holder at once (first layout after a show): full size when visible, else scale and alpha 0.
  virtual void ItemSet(const std::string& hub, double x, bool visible) { (void)hub, (void)x, (void)visible; }
  virtual void ItemAvailabilitySet(const std::string& item, int mark) { (void)item, (void)mark; }
  // Fly holder (holding the scene object), sub-hub, item, event id.
  virtual void ItemFlyAnim(const std::string& fly, const std::string& sub, const std::string& item,
                           const std::string& id) {
    (void)fly, (void)sub, (void)item;
    Report(id);
  }
  // A look that hides its arrows instead of showing them unable answers true.
  virtual bool HasArrowSetVisible() const { return false; }
  virtual void ArrowSetVisible(const std::string& side, bool visible) { (void)side, (void)visible; }
};

class IntItemPanel : public Widget {
 public:
  static constexpr const char* kName = "int_itempanel";
  static constexpr const char* kPath = "assets/shared/interface/int_itempanel";
  static constexpr const char* kItems = "obj_int_itempanel";
  static constexpr const char* kMoveTimer = "tmr_int_itempanel_items_move";
  static constexpr const char* kParking = "int_itempanel_items_hub";
  static constexpr const char* kSceneHub = "interface_hub";
  // The one item that stays in the list but never gets a slot.
  static constexpr const char* kExempt = "itm_inboxes_case";
  static constexpr const char* kTakeSound = "audio/aud_ho_all_take";
  static constexpr const char* kDropSound = "audio/aud_ho_all_drop";
  static constexpr const char* kNoTasksLine = "Warning! No available tasks for hinterface.";
  static constexpr double kHintWait = 0.3;
  static constexpr int kDefaultSize = 7;

  struct Item {
    std::string name;
    Json hint;
    int marked = 0;
    std::string postfix;
  };
  // A hint record with the panel item it scrolled into view (empty when none).
  struct Hint {
    Json record;
    std::string moved;
  };

  explicit IntItemPanel(Game& game);

  void Init(int z) override;
  void EventAnimEnd(const std::string& id) override;

  void Show(const Json& rows);
  void Hide() override;
  void DeleteObject(const std::string& item);
  void ArrowClick(const std::string& arrow);
  Hint CreateHintTable();
  void ShowHoHint();
  void TryCompleteHo();
  void SetItemMark(const std::string& item, int state);
  bool IsShown() const { return shown_; }
  std::string GetMarkedPostfix(const std::string& item) const;
  // Flies a scene object into the slot of an item the panel holds; `on_end` runs when it has arrived.
  void AddObjectAnim(const std::string& item, const std::string& object, std::function<void()> on_end);

  // The flights the look asks for (end trigger "module.operation", called with the moved object and `end_args`).
  void StdItemFlyAnimation(const std::string& object, const std::string& target, const std::string& end_trig,
                           const engine::Args& end_args, int show);
  void StdItemDragAnimation(const std::string& object, const std::string& target, const std::string& end_trig,
                            const engine::Args& end_args);
  void StdItemDropAnimation(const std::string& object, const std::string& target, const std::string& end_trig,
                            const engine::Args& end_args, double scale);

  // The item's triggers while it is on the panel.
  void StartDrag(const std::string& item);
  void StopDrag(const std::string& item);
  void ItemMouseEnter(const std::string& item);
  void ItemMouseLeave(const std::string& item);

  bool listed() const { return listed_; }
  const std::vector<Item>& items() const { return items_; }
  int window_start() const { return left_; }
  int window_size() const { return size_; }
  bool moving() const { return moving_; }
  int flights() const { return flights_; }
  const std::string& dragging() const { return dragging_; }

  static std::string Short(const std::string& item);
  static std::string HubName(const std::string& item) { return "hub_int_itempanel_" + Short(item); }
  static std::string SubName(const std::string& item) { return "sub_int_itempanel_" + Short(item); }
  static std::string ItemObjName(const std::string& item) { return "itm_int_itempanel_" + Short(item); }

 private:
  IntItemPanelLook* Look() const;
  int IndexOf(const std::string& item) const;  // 0-based; -1 when absent
  double Offset() const;
  void MoveObjects();
  void SetArrow(const std::string& side, bool able);
  void GiveBack();
  // The items of the list last shown go back under the scene's container, and their slots go.
  void ReturnItems();
  void SendHint(const Hint& hint);
  void EndFly(const Json& params);

  std::vector<Item> items_;
  bool listed_ = false;  // false after Hide: no list at all
  std::map<std::string, engine::Triggers> saved_;
  Json shown_rows_;
  std::string container_;
  std::map<std::string, std::function<void()>> fly_funcs_;
  int left_ = 0;
  int size_ = kDefaultSize;
  std::string dragging_;
  bool moving_ = false;
  bool first_move_ = false;
  int flights_ = 0;
  bool shown_ = false;
};

}  // namespace curio::game
