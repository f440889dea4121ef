#pragma once
// What the looks of the item strips (the inventory, the item panel) answer alike; the defaults report at once,
// so a strip without its look still goes on.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class ItemStripLook : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;

  double ITEM_POSITION_OFFSET = 90;
  double ITEM_MOVE_ANIM_TIME = 0.3;

  virtual void ItemDragAnim(const std::string& item_obj, const std::string& sub, const std::string& id) {
    (void)item_obj, (void)sub;
    Report(id);
  }
  virtual void ItemDropAnim(const std::string& item_obj, const std::string& sub, const std::string& id) {
    (void)item_obj, (void)sub;
    Report(id);
  }
  // Move type: 0 slides, 1 leaves the window (shrinks and fades out), 2 enters it.
  virtual void ItemMoveAnim(const std::string& hub, int move_type, double x, const std::string& id) {
    (void)hub, (void)move_type, (void)x;
    Report(id);
  }
  virtual void ItemMouseEnterAnim(const std::string& item_obj, const std::string& id) {
    (void)item_obj;
    Report(id);
  }
  virtual void ItemMouseLeaveAnim(const std::string& item_obj, const std::string& id) {
    (void)item_obj;
    Report(id);
  }
};

}  // namespace curio::game
