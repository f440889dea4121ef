#pragma once
// The game-mode dialog "gamemode" ("assets/shared/dialogs/dialog_gamemode", window "wnd_dialog_gamemode"): the
// four modes casual, advanced, hardcore and custom as checks. Role "newgame": one button starts the game in the
// lit mode; role "options": accept (left) or cancel (right) and back to the options.
#include <string>

#include "game/dialogs/dialog_service.hpp"

namespace curio::game::dialogs {

class DialogGamemode : public DialogModule {
 public:
  static constexpr const char* kDialog = "gamemode";

  explicit DialogGamemode(Game& game);

  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;
  // The back key: hides and keeps the lit mode, starts nothing.
  void Close() override { CloseWith(""); }

  void CheckDown(const std::string& mode);
  void CloseWith(const std::string& button);

  // The mode whose check is lit (the first with alpha 1), -1 when none.
  int LitMode() const;

 private:
  std::string Light(const std::string& mode) const { return "spr_dialog_gamemode_" + mode + "_check_light"; }
};

}  // namespace curio::game::dialogs
