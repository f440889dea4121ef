#pragma once
// This game's look of the story panel, `int_dialog_story_impl` ("assets/interface/int_dialog_story_impl"):
// 0.6 s fades of the panel, 0.15 s fades of its text on a change and a 0.3 s fade-in of the skip button.
#include "game/widgets/int_dialog_story.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDialogStoryImpl : public WidgetImpl, public DialogStoryLook {
 public:
  static constexpr const char* kName = "int_dialog_story_impl";
  static constexpr const char* kPath = "assets/interface/int_dialog_story_impl";
  static constexpr double kFrameFade = 0.6;
  static constexpr double kTextFade = 0.15;
  static constexpr double kSkipFade = 0.3;
  explicit IntDialogStoryImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void ChangeBeginAnim(const std::string& id) override;
  void ChangeProcAnim(const std::string& id) override;
  void SkipShowAnim(const std::string& id) override;
  // The skip button and the continue area stand at x 430 on a 4:3 screen, moved with the right edge on a wide one.
  bool HasWideScreenUpdate() const override { return true; }
  void WideScreenUpdate() override;
};

}  // namespace curio::game
