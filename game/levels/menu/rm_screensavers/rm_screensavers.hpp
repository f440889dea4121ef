#pragma once
// The screensavers room `rm_screensavers` ("assets/levels/menu/rm_screensavers/mod_screensavers"): a bonus room
// with a carousel of screensaver previews. It tells the screensaver dialog which preview is on show, and returns
// to `previous_room` of the saved `achievements` record without recording the visit.
#include <string>

#include "game/levels/menu/bonus_visit.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class RmScreensavers : public RoomModule {
 public:
  static constexpr const char* kName = "rm_screensavers";
  static constexpr const char* kPath = "assets/levels/menu/rm_screensavers/mod_screensavers";
  static constexpr int kPreviews = 1;

  explicit RmScreensavers(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

  void ChangeScreensaver(int step);
  void ButtonExitClick();
  int current() const { return current_; }

 private:
  void Hover(const std::string& name, bool in);

  int current_ = 1;
  menu::BonusVisit visit_;
};

}  // namespace curio::game
