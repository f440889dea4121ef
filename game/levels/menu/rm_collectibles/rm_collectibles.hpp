#pragma once
// The collectibles room `rm_collectibles`: twelve slots, three for each of the four chapters; a found
// collectible shows its item with a close-up, one not found its placeholder, and both a popup with the name and
// description. A bonus room: it returns to `previous_room` without recording the visit.
#include <optional>
#include <utility>

#include "game/levels/menu/bonus_visit.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class RmCollectibles : public RoomModule {
 public:
  static constexpr const char* kName = "rm_collectibles";
  static constexpr const char* kPath = "assets/levels/menu/rm_collectibles/mod_collectibles";
  static constexpr int kChapters = 4, kItems = 3;

  explicit RmCollectibles(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;
  // The exit action, for the back key.
  void Hide();

  void BigCollectShow(int c, int n);
  void BigCollectHide(int c, int n);
  void PopupShow(int c, int n);
  void PopupHide();

  // Where the popup stands for a placeholder at (lx, ly).
  static double PopupX(double lx, double app_width);
  static double PopupY(double ly);

 private:
  void Update();

  menu::BonusVisit visit_;
  std::optional<std::pair<int, int>> big_;
};

}  // namespace curio::game
