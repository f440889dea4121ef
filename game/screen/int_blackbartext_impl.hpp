#pragma once
// This game's look of the black-bar caption, `int_blackbartext_impl` ("assets/interface/int_blackbartext_impl"):
// 0.3 s fades of the caption and its click area. It does not move on wide screens.
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntBlackBarTextImpl : public WidgetImpl {
 public:
  static constexpr const char* kName = "int_blackbartext_impl";
  static constexpr const char* kPath = "assets/interface/int_blackbartext_impl";
  static constexpr double kFadeTime = 0.3;
  static constexpr int kFadeKind = 3;
  explicit IntBlackBarTextImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
};

}  // namespace curio::game
