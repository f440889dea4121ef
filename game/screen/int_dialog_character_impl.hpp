#pragma once
// This game's look of the character dialogue frame, `int_dialog_character_impl`
// ("assets/interface/int_dialog_character_impl"): a fixed 500 by 250 frame, 0.6 s fades of the frame and 0.4 s
// fades of the phrase on a phrase change, and the label of the continue area.
#include "game/widgets/int_dialog_character.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDialogCharacterImpl : public WidgetImpl, public DialogCharacterLook {
 public:
  static constexpr const char* kName = "int_dialog_character_impl";
  static constexpr const char* kPath = "assets/interface/int_dialog_character_impl";
  static constexpr double kFrameFade = 0.6;
  static constexpr double kPhraseFade = 0.4;
  explicit IntDialogCharacterImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void ChangeBeginAnim(const std::string& id) override;
  void ChangeProcAnim(const std::string& id) override;
  // The skip button at x 942 on a 4:3 screen (moved with the right edge on a wide one), the choice group at
  // x 171 on a 4:3 screen and 0 on a wide one.
  bool HasWideScreenUpdate() const override { return true; }
  void WideScreenUpdate() override;

 private:
  void LabelContinue();
};

}  // namespace curio::game
