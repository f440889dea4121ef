#pragma once
// This game's look of the hidden-object won dialog, `int_dialog_ho_impl` ("assets/interface/int_dialog_ho_impl"):
// the win sound, the reward growing in over 0.6 s and shrinking away with input locked.
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDialogHoImpl : public WidgetImpl {
 public:
  static constexpr const char* kName = "int_dialog_ho_impl";
  static constexpr const char* kPath = "assets/interface/int_dialog_ho_impl";
  static constexpr double kTime = 0.6;
  explicit IntDialogHoImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
};

}  // namespace curio::game
