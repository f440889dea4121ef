#pragma once
// The screen-mode notice "togglescreen" ("assets/shared/dialogs/dialog_togglescreen"): the screen is forced to
// full screen ("str_dialog_fullscreen"), or a switch of the wide screen did not take effect
// ("str_dialog_widescreen"). Closed at the first opening of the menu, the start checks go on.
#include <string>

#include "game/dialogs/dialog_service.hpp"

namespace curio::game::dialogs {

class DialogTogglescreen : public DialogModule {
 public:
  static constexpr const char* kDialog = "togglescreen";
  static constexpr double kCornerW = 66, kCornerH = 63, kMid = 2;
  static constexpr double kBorderW = 300, kBorderH = 200;
  static constexpr double kMinW = 200, kMaxW = 330, kMinH = 100, kMaxH = 160;

  explicit DialogTogglescreen(Game& game) : DialogModule(game, kDialog) {}

  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;
  void Close() override;

  // The frame for a text of that drawn size.
  static Point FrameSize(Point text);
};

}  // namespace curio::game::dialogs
