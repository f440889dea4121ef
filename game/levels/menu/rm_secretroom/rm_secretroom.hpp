#pragma once
// The secret room `rm_secretroom` ("assets/levels/menu/rm_secretroom/mod_secretroom"): the found wallpaper pieces
// are dragged from their tiles onto their places; the whole picture offers a wallpaper and a reset. The room is
// a bonus room: it returns to `previous_room` of the saved `achievements` record without recording the visit.
#include <string>

#include "game/levels/menu/bonus_visit.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class RmSecretroom : public RoomModule {
 public:
  static constexpr const char* kName = "rm_secretroom";
  static constexpr const char* kPath = "assets/levels/menu/rm_secretroom/mod_secretroom";

  explicit RmSecretroom(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;
  void Exit();

  void Take(int chapter, int n);
  void StartDrag(int chapter, int n);
  void Drop(int chapter, int n);
  void SetWallpaper();
  void ResetWallpaper();

 private:
  void Update();
  void ShowWinButtons(bool shown);
  void WinAnim();
  void Hover(const std::string& button, bool in);

  bool parts_drag_ = false;
  menu::BonusVisit visit_;
};

}  // namespace curio::game
