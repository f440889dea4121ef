#pragma once
// The achievements room `rm_achievements`: one badge per achievement in its earned or not-earned look, a badge
// earned since the last look revealed once per profile, and a popup with the name and description of the badge
// under the pointer. A bonus room: it returns to `previous_room` without recording the visit.
#include <set>
#include <string>

#include "game/levels/menu/bonus_visit.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class RmAchievements : public RoomModule {
 public:
  static constexpr const char* kName = "rm_achievements";
  static constexpr const char* kPath = "assets/levels/menu/rm_achievements/mod_achievements";

  explicit RmAchievements(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;
  // The exit action, for the back key.
  void Hide();

  void PopupShow(const std::string& holder);
  void PopupHide();

  // Where a popup of height h stands for a pointer at (px, py): inside the scene, and not moved when it fits.
  static double PopupX(double px, double app_width);
  static double PopupY(double py, double h, double app_height);

 private:
  void Update();
  void EarnedLook(const std::string& a);
  void WindowShow(const std::string& title_key, const std::string& text_key);

  menu::BonusVisit visit_;
  bool bar_hidden_ = false;
  double bar_alpha_ = 1;
  // Badges whose popup was reported in this visit.
  std::set<std::string> reported_;
};

}  // namespace curio::game
