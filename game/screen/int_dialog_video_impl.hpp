#pragma once
// This game's look of the video frame, `int_dialog_video_impl` ("assets/interface/int_dialog_video_impl"):
// 0.6 s fades of the frame, a 0.3 s fade-in of the skip button and fades of up to 0.3 s of the subtitle.
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDialogVideoImpl : public WidgetImpl, public DialogVideoLook {
 public:
  static constexpr const char* kName = "int_dialog_video_impl";
  static constexpr const char* kPath = "assets/interface/int_dialog_video_impl";
  static constexpr double kFrameFade = 0.6;
  static constexpr double kSkipFade = 0.3;
  static constexpr double kSubtitleFade = 0.3;
  explicit IntDialogVideoImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void SkipShowAnim(const std::string& id) override;
  void SubtitleShowAnim(const std::string& id) override;
  // Reports at once when the subtitle is already invisible.
  void SubtitleHideAnim(const std::string& id) override;
  // The skip button's hover fade.
  void SkipMouseEnterAnim(const std::string& sender);
  void SkipMouseLeaveAnim(const std::string& sender);
  // The skip button stands at x 430 on a 4:3 screen, moved with the right edge on a wide one.
  bool HasWideScreenUpdate() const override { return true; }
  void WideScreenUpdate() override;
};

}  // namespace curio::game
