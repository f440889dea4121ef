#pragma once
// The achievement notice `int_achievements` ("assets/interface/int_achievements"): a panel that slides in from
// the left edge when an achievement is earned, shows its icon and name for 3 s and slides out; names that arrive
// while it stands wait in its queue and follow one by one. Its button leads to the achievements room.
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntAchievements : public Widget {
 public:
  static constexpr const char* kName = "int_achievements";
  static constexpr const char* kPanel = "obj_int_achievements";
  static constexpr const char* kButton = "obj_int_achievements_button";
  static constexpr const char* kIcon = "spr_int_achievements_icon";
  static constexpr const char* kText = "txt_int_achievements_achiev_name";
  static constexpr const char* kFx = "pfx_int_achievements_anim";
  static constexpr const char* kOther = "obj_int_achievements_other";
  static constexpr const char* kStayTimer = "tmr_int_achievements_hide";
  static constexpr const char* kGoTimer = "tmr_int_achievements_go_to_rm";
  static constexpr double MOVE_ANIM_POS_X_BEG = -200;
  static constexpr double MOVE_ANIM_POS_X_END = 200;
  static constexpr double MOVE_ANIM_TIME = 0.6;
  static constexpr double kStayTime = 3;
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  static constexpr double kGoDelay = 0.7;
  explicit IntAchievements(Game& game);

  void Init(int z) override;
  using Widget::Show;
  void Show(const std::string& name);
  void Hide() override;
  void ClearQueue() { queue_.clear(); }
  void EventAnimEnd(const std::string& id) override;
  void GoAchievements();
  void MouseEnter(const std::string& name);
  void MouseLeave(const std::string& name);
  void WideScreenUpdate();

  bool IsShown() const { return shown_; }
  const std::string& Current() const { return current_; }
  const std::deque<std::string>& queue() const { return queue_; }
  // Where the icon sits for each achievement.
  static const std::map<std::string, engine::Point, std::less<>>& Icons();

 private:
  void ShowAnim(const std::string& name);
  void HideAnim();
  void CreatObjAchiev(const std::string& name);
  void DeleteObjAchiev();
  void LeaveForRoom();
  void ArmStay(double seconds);
  std::string Highlight(const std::string& name) const;

  std::deque<std::string> queue_;
  bool shown_ = false;
  std::string current_;
  // The wide-screen shift already given to the part held in place, so a repeated update does not move it again.
  double other_shift_ = 0;
  // What the stay timer had left when the pointer came onto the button.
  std::optional<double> stay_left_;
};

}  // namespace curio::game
