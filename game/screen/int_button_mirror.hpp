#pragma once
// The mirror button `int_button_mirror` ("assets/interface/int_button_mirror"): a button in the inventory strip's
// mirror slot and the big mirror overlay it opens over the game screen. Only the bonus chapter gives it something
// to say; elsewhere an enabled press only clears the task dialog and the tutorial bubble.
#include <functional>
#include <set>
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntButtonMirror : public Widget {
 public:
  static constexpr const char* kName = "int_button_mirror";
  static constexpr const char* kPath = "assets/interface/int_button_mirror";
  static constexpr const char* kButton = "obj_int_button_mirror";
  static constexpr const char* kSlot = "obj_int_inventory_mirror";
  static constexpr const char* kFocus = "spr_int_button_mirror_focus";
  static constexpr const char* kIdle = "anm_int_button_mirror_idle";
  static constexpr const char* kActive = "anm_int_button_mirror_active";
  static constexpr const char* kBig = "int_button_mirror_big";
  static constexpr const char* kClose = "spr_int_button_mirror_big_close";
  static constexpr const char* kCloseFocus = "spr_int_button_mirror_big_close_focus";
  static constexpr const char* kCloseParticles = "pfx_int_button_mirror_big_close_focus";
  static constexpr const char* kCaptionDisabled = "bbt_button_mirror_disabled";
  static constexpr double kButtonHoverTime = 0.3;
  static constexpr double kBigTime = 0.5;
  explicit IntButtonMirror(Game& game);

  void Init(int z) override;
  void Shown();
  void Hide() override;
  void Enable();
  void Activate();
  void Deactivate();
  void Click();
  void BigMirrorShow(std::function<void()> func_exec = {});
  void BigMirrorHide();
  bool IsBigMirrorShowed() const { return big_showed_; }
  bool IsEnabled() const { return enabled_; }
  bool IsActive() const { return active_; }

 private:
  bool StoryTrack() const;
  // The bonus chapter's rows: a conversation, the overlay, or nothing (the idle feedback).
  void BonusClick();
  void StartConversation(const std::string& dialogue);
  void IdleFeedback();
  void HideBig();
  void Hover(bool in);
  void CloseHover(bool in);

  bool enabled_ = false;
  bool active_ = false;
  bool big_showed_ = false;
  // Conversations this build does not define, told once each.
  std::set<std::string> missing_told_;
};

}  // namespace curio::game
