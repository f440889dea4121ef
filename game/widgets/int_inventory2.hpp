#pragma once
// The second inventory strip `int_inventory2` ("assets/shared/interface/int_inventory2"): the strip of
// `int_inventory` for a panel whose slots are not evenly spaced. Every slot position comes from the look's tables
// (items left of the window all at ITEM_POSITION_BEGIN, those right of it at ITEM_POSITION_END, slot k at
// ITEMS_POSITIONS[k]); numbered slot pictures "spr_int_inventory_slot<n>" of scene data show the empty
// positions, and every item carries a slot and a back picture. It starts closed with auto-hide on, opens for a
// pick-up, a press or the pointer on an item, and has no closing timer. It publishes itself as `int_inventory`,
// so a level that loads it by its path has it in the strip's place.
#include <vector>

#include "game/widgets/int_inventory.hpp"

namespace curio::game {

// The look this variant needs: the three position tables and a move to a point.
class IntInventory2Look : public IntInventoryLook {
 public:
  using IntInventoryLook::IntInventoryLook;
  engine::Point ITEM_POSITION_BEGIN{-90, 0};
  engine::Point ITEM_POSITION_END{0, 0};
  std::vector<engine::Point> ITEMS_POSITIONS;
  virtual void ItemMoveAnimTo(const std::string& hub, int move_type, engine::Point to, const std::string& id) {
    (void)hub, (void)move_type, (void)to;
    Report(id);
  }
};

class IntInventory2 : public IntInventory {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_inventory2";
  static constexpr const char* kSlotPicture = "assets/interface/int_inventory/slot";
  static constexpr const char* kBackPicture = "assets/interface/int_inventory/item_back";

  explicit IntInventory2(Game& game) : IntInventory(game) {}

  void Show(bool pointer_over) override;
  void ItemMouseEnter(const std::string& sprite) override;

  static std::string SlotSprite(int n) { return "spr_int_inventory_slot" + std::to_string(n); }
  static std::string ItemSlot(const std::string& item) { return "spr_int_inventory_" + Short(item) + "_slot"; }
  static std::string ItemBack(const std::string& item) { return "spr_int_inventory_" + Short(item) + "_back"; }

 protected:
  void StartState() override;
  bool HasCloseTimer() const override { return false; }
  engine::Point SlotPoint(int slot) const override;
  void MoveHub(const std::string& item, int move_type, int slot, const std::string& id) override;
  void ItemObjectsMade(const std::string& item) override;
  // Each item's slot picture is shown by the count of items held when it is made.
  bool MakesObjectsLate() const override { return false; }
  void RunAddEnd(const std::string& item, const std::function<void()>& func, bool flown) override;
  bool RemovalCloses() const override { return false; }
  void Removed() override;
  void SetArrows(bool left_able, bool right_able) override;
  void Dropped(const std::string& sprite, bool ignored) override;

 private:
  IntInventory2Look* Look2() const;
};

}  // namespace curio::game
