#pragma once
// The deploy view `int_deploy_inv` ("assets/interface/int_deploy_inv"): the window a deploy item's close-up
// `deploy_inv_<item>` opens in. It fades the close-up in and out under the input lock, offers the deploy tutorial
// pages, runs the item's optional hooks, closes an unfinished puzzle's mini-game display when it closes, and puts
// the plus badge on the inventory icon of every deploy item of the chapter.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDeployInv : public Widget {
 public:
  static constexpr const char* kName = "int_deploy_inv";
  static constexpr const char* kBack = "spr_int_deploy_inv_back";
  static constexpr const char* kClose = "spr_int_deploy_inv_close";
  static constexpr const char* kCloseFocus = "spr_int_deploy_inv_close_focus";
  static constexpr const char* kExit = "int_deploy_inv_exit";
  static constexpr const char* kExitFocus = "int_deploy_inv_exit_focus";
  static constexpr const char* kPlusInactive = "assets/interface/resources/int_deploy_inv/plus_inactive";
  static constexpr const char* kPlusActive = "assets/interface/resources/int_deploy_inv/plus_active";
  static constexpr double SHOW_ANIM_TIME = 0.5;
  static constexpr double SKIP_MOUSE_OVER_ANIM_TIME = 0.5;
  explicit IntDeployInv(Game& game);

  void Init(int z) override;
  using Widget::Hide;
  using Widget::Show;
  // inv: the item's name, "inv_<item>".
  void Show(const std::string& inv);
  // keep_locked: the input lock stays on after the fade, for a caller that holds it.
  void Hide(bool keep_locked);
  // The fade out, as the close button, the exit area and the backdrop run it.
  void HideFade();
  void EventAnimEnd(const std::string& id) override;
  bool IsOnScreen() const { return show_; }
  bool IsAnim() const { return is_anim_; }
  const std::string& GetCurrentName() const { return show_obj_; }
  // The badges of a chapter's deploy items ("1", "2", "3" or "ext").
  void CreateDeployPlus(const std::string& suffix);

 private:
  void ShowEnd();
  void HideEnd();
  void Hook(const std::string& op);
  void OfferTutorial();
  void Hover(const std::string& highlight, int cursor, bool in);
  std::string ParkingParent() const;
  // The item's short name ("bag" for deploy_inv_bag), the name of its puzzle entry `win_<item>`.
  std::string Item() const;
  bool PuzzleRunning() const;

  bool show_ = false;
  std::string show_obj_;
  bool is_anim_ = false;
  bool hiding_ = false;
  bool need_unlock_ = true;
};

}  // namespace curio::game
