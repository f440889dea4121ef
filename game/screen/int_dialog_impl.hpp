#pragma once
// This game's look of the text bubble, `int_dialog_impl` ("assets/interface/int_dialog_impl"): its frame sizes
// and 0.3 s fades.
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDialogImpl : public WidgetImpl {
 public:
  static constexpr const char* kName = "int_dialog_impl";
  static constexpr const char* kPath = "assets/interface/int_dialog_impl";
  static constexpr double kFadeTime = 0.3;
  explicit IntDialogImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
};

}  // namespace curio::game
