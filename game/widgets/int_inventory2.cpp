/*
 * Overrides the base strip's hooks so that slot positions come from the look and empty places are
 * drawn as pictures. The base keeps the item list, window and flight count; the code here turns
 * them into points, visibility and input flags. Without a look of the right type, placing and
 * moving fall back to the base versions.
 */
#include "game/widgets/int_inventory2.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

IntInventory2Look* IntInventory2::Look2() const { return dynamic_cast<IntInventory2Look*>(impl()); }

void IntInventory2::StartState() {
  autohide_ = true;
  open_ = false;
}

engine::Point IntInventory2::SlotPoint(int slot) const {
  const IntInventory2Look* l = Look2();
  // A look without the tables places the slots along one line, as the first strip does.
  if (!l) return IntInventory::SlotPoint(slot);
  if (slot < 0) return l->ITEM_POSITION_BEGIN;
  // The table may be shorter than the window: with 5 points and 7 slots, slot 5 falls back to even
  // spacing and slot 7 gets the end point.
  if (slot >= static_cast<int>(l->ITEMS_POSITIONS.size()))
    return slot >= size_ ? l->ITEM_POSITION_END : IntInventory::SlotPoint(slot);
  return l->ITEMS_POSITIONS[slot];
}

void IntInventory2::MoveHub(const std::string& item, int move_type, int slot, const std::string& id) {
  if (IntInventory2Look* l = Look2())
    l->ItemMoveAnimTo(HubName(item), move_type, SlotPoint(slot), id);
  else
    IntInventory::MoveHub(item, move_type, slot, id);
}

void IntInventory2::Show(bool pointer_over) {
  // Stored before the early return, so an already open strip also learns whether the pointer holds
  // it.
  pointer_over_ = pointer_over;
  if (open_ || !(flights_ > 0 || !autohide_ || pointer_over)) return;
  open_ = true;
  if (IntInventoryLook* l = Look())
    l->ShowAnim("show");
  else
    EventAnimEnd("show");
}

void IntInventory2::ItemMouseEnter(const std::string& sprite) {
  if (IntInventoryLook* l = Look()) l->ItemMouseEnterAnim(ItemObjName(sprite), "item_menter");
  Show(true);
  RunSaved(sprite, engine::Trigger::Enter);
}

void IntInventory2::ItemObjectsMade(const std::string& item) {
  auto& scene = engine().scene;
  const std::string sub = SubName(item);
  engine::Object& slot = scene.Create(ItemSlot(item), sub);
  slot.picture = kSlotPicture;
  slot.input = false;
  slot.z = -1;
  // With 7 slots, it shows at once when 8 items are held; otherwise it stays hidden until
  // RunAddEnd.
  slot.visible = static_cast<int>(items_.size()) > size_;
  engine::Object& back = scene.Create(ItemBack(item), sub);
  back.picture = kBackPicture;
  back.input = false;
  back.more.edit().blend = "2";
  back.z = 0;
}

void IntInventory2::RunAddEnd(const std::string& item, const std::function<void()>& func, bool flown) {
  // The flight count as it stands before this fly-in is counted off.
  const int flying = flights_ + (flown ? 1 : 0);
  // Leaves out the other items still flying: 5 held and 2 flying, this one included, gives n = 4,
  // so numbered slot 4 is hidden.
  const int n = static_cast<int>(items_.size()) - (flying > 0 ? flying - 1 : 0);
  if (n >= 1 && n <= size_)
    if (engine::Object* o = engine().scene.Find(SlotSprite(n))) o->visible = false;
  if (func) func();
  if (engine::Object* o = engine().scene.Find(ItemSlot(item))) o->visible = true;
}

void IntInventory2::Removed() {
  auto& scene = engine().scene;
  // Items in flight don't fill a place yet: 4 held with 1 flying gives 3, so pictures 4 and up
  // show.
  const int filled = std::min(size_, static_cast<int>(items_.size()) - flights_);
  for (int n = 1; n <= size_; ++n)
    if (engine::Object* o = scene.Find(SlotSprite(n))) o->visible = n > filled;
}

void IntInventory2::SetArrows(bool left_able, bool right_able) {
  auto& e = engine();
  widget_util::SetInput(e, "obj_int_inventory_btn_left", left_able);
  widget_util::SetInput(e, "obj_int_inventory_btn_right", right_able);
  if (engine::Object* o = e.scene.Find("spr_int_inventory_btn_left_na")) o->visible = !left_able;
  if (engine::Object* o = e.scene.Find("spr_int_inventory_btn_right_na")) o->visible = !right_able;
}

void IntInventory2::Dropped(const std::string& sprite, bool ignored) {
  auto& e = engine();
  const engine::Object* s = e.scene.Find(sprite);
  if (!s) return;
  e.log.Write("user_data = " + s->user.dump());
  if (ignored) e.log.Write("user_data.stop_dragging = " + s->user.value("stop_dragging", Json()).dump());
}

}  // namespace curio::game
