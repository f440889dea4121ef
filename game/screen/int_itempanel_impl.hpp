#pragma once
// This game's look of the item panel, `int_itempanel_impl` ("assets/interface/int_itempanel_impl"): slots 90
// apart at item scale 0.6, the slides between y 792 and 700, the slot moves, the hover scale, the arrows' glow and
// the red tint (or the postfix picture) of items not usable yet.
#include <string>

#include "game/widgets/int_itempanel.hpp"

namespace curio::game {

class IntItemPanelImpl : public IntItemPanelLook {
 public:
  static constexpr const char* kName = "int_itempanel_impl";
  static constexpr const char* kPath = "assets/interface/int_itempanel_impl";
  static constexpr double SHOW_ANIM_TIME = 0.4;
  static constexpr double SHOW_POS_Y = 700;
  static constexpr double HIDE_POS_Y = 792;
  static constexpr double ITEM_SCALE_FOCUS = 0.7;
  static constexpr double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  static constexpr double kMorphTime = 0.3;
  struct Colour {
    double r, g, b;
  };
  static constexpr Colour kUsable{1, 1, 1};
  static constexpr Colour kMarked{0.5, 0, 0};

  explicit IntItemPanelImpl(Game& game);

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void ItemSet(const std::string& hub, double x, bool visible) override;
  void ItemAvailabilitySet(const std::string& item, int mark) override;
  void ItemFlyAnim(const std::string& fly, const std::string& sub, const std::string& item,
                   const std::string& id) override;
  void ItemDragAnim(const std::string& item_obj, const std::string& sub, const std::string& id) override;
  void ItemDropAnim(const std::string& item_obj, const std::string& sub, const std::string& id) override;
  void ItemMoveAnim(const std::string& hub, int move_type, double x, const std::string& id) override;
  void ItemMouseEnterAnim(const std::string& item_obj, const std::string& id) override;
  void ItemMouseLeaveAnim(const std::string& item_obj, const std::string& id) override;

 private:
  IntItemPanel* Core() const;
  void Slide(double from, double to, const std::string& id);
  void Scale(const std::string& item_obj, double to, const std::string& id);
};

}  // namespace curio::game
