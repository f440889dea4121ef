/*
 * Shows the screen-mode notice in a frame sized to its text, and lets the start checks go on once
 * it closes.
 */
#include "game/dialogs/dialog_togglescreen.hpp"

#include <algorithm>

#include "game/widgets/frame_grid.hpp"
#include "engine/engine.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kText = "txt_dialog_togglescreen";
constexpr const char* kFrame = "dialog_togglescreen";
}  // namespace

// Text plus border, held to the limits: a text 20 wide gives 320, one 100 wide gives 400, cut to
// 330.
Point DialogTogglescreen::FrameSize(Point text) {
  return {std::clamp(text.x + kBorderW, kMinW, kMaxW), std::clamp(text.y + kBorderH, kMinH, kMaxH)};
}

void DialogTogglescreen::Open(const Json& param, Point) {
  NoteOpen(param);
  auto& e = engine();
  if (engine::Object* t = e.scene.Find(kText)) {
    t->text.clear();
    t->text_key = ParamText(param) == "wide" ? "str_dialog_widescreen" : "str_dialog_fullscreen";
  }
  // Measured after the key is set, so the frame fits the new text.
  const Point size = FrameSize(e.scene.TextSize(kText));
  game.interface.FrameGridSet(kFrame, GridParams::Of(size.x, size.y, {kCornerW, kCornerH, kMid, kMid}));
}

void DialogTogglescreen::ButtonMouseDown(const std::string& button, const Json&) {
  // Goes through Close, as the back key does, so both ways out reach the sound-device check.
  if (button == "center") Close();
}

void DialogTogglescreen::Close() {
  HideWindow();
  // At the first opening of the menu the notice is the first start check: the sound-device check follows.
  if (game.cmn.is_inmenunow && !game.common.IsSoundDeviceChecked()) game.common.SoundDeviceCheck();
}

}  // namespace curio::game::dialogs
