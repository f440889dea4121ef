#pragma once
// This game's look of the tooltip, `int_popup_impl` ("assets/interface/int_popup_impl"): its frame sizes, its
// distance from the pointer, its 0.2 s pop and fade, and its hide 2 s after it popped up.
#include "game/widgets/int_popup.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntPopupImpl : public WidgetImpl, public PopupLook {
 public:
  static constexpr const char* kName = "int_popup_impl";
  static constexpr const char* kPath = "assets/interface/int_popup_impl";
  static constexpr double kAnimTime = 0.2;
  static constexpr double kAutoHideTime = 2;
  explicit IntPopupImpl(Game& game) : WidgetImpl(game, kName) {}

  // The tooltip's distance from the pointer (PopupLook's): the gate hover sets the vertical one before each
  // gate tooltip.
  void Init() override;
  // Fades in, grows from 0 and slides from the anchor to the end; reports the id at the end of the fade.
  void ShowAnimFrom(engine::Point start, engine::Point end, const std::string& id) override;
  void HideAnim(const std::string& id) override;
};

}  // namespace curio::game
