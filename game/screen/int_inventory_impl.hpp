#pragma once
// This game's look of the inventory strip, `int_inventory_impl` ("assets/interface/int_inventory_impl"): the
// strip's constants, the arrows and the panel press, the slides, the morph and flight of a picked-up object,
// the re-layout slides and the hover of items and arrows.
#include <string>

#include "game/widgets/int_inventory.hpp"

namespace curio::game {

class IntInventoryImpl : public IntInventoryLook {
 public:
  static constexpr const char* kName = "int_inventory_impl";
  static constexpr const char* kPath = "assets/interface/int_inventory_impl";
  static constexpr const char* kFairy = "obj_int_inventory_fairy";
  static constexpr const char* kFlash = "assets/levels/common/fx/inv/fx_flash";
  static constexpr const char* kSmoke = "assets/levels/common/fx/inv/fx_smoke";
  static constexpr double SHOW_ANIM_TIME = 0.4;
  static constexpr double SHOW_POS_Y = 700;
  static constexpr double HIDE_POS_Y = 792;
  static constexpr double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  static constexpr double ITEM_SCALE_FOCUS = 0.9;
  static constexpr double ARROW_ANIM_TIME = 0.3;
  static constexpr double kMorphTime = 0.3;
  static constexpr double kFlashFade = 0.3;

  explicit IntInventoryImpl(Game& game);

  void Init() override;
  void ForceShow() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void ItemFlyAnim(const std::string& fly, const std::string& sub, int count, const std::string& id,
                   const std::string& picture) override;
  void ItemDragAnim(const std::string& item_obj, const std::string& sub, const std::string& id) override;
  void ItemDropAnim(const std::string& item_obj, const std::string& sub, const std::string& id) override;
  void ItemMoveAnim(const std::string& hub, int move_type, double x, const std::string& id) override;
  void ItemMouseEnterAnim(const std::string& item_obj, const std::string& id) override;
  void ItemMouseLeaveAnim(const std::string& item_obj, const std::string& id) override;
  // The mini-game panel swap: the mini-game's own panel "obj_<mg>_invpanel" stands in for the panel picture.
  void HideInvPanel(const std::string& mg_name);
  void ShowInvPanel(const std::string& mg_name);

 private:
  IntInventory* Core() const;
  void Slide(double to, int kind, std::function<void()> on_end);
  void Arrow(const std::string& arrow, bool in);
  void Swap(const std::string& mg_name, bool hide);
  // The flight of one fly object, once its picture has morphed.
  void Fly(const std::string& fly, const std::string& sub, const std::string& flash, int show, const std::string& id);

  bool remembered_autohide_ = false;
};

}  // namespace curio::game
