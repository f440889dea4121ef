#pragma once
// The hint sparkles of hidden-object scenes, `int_effects` ("assets/shared/interface/int_effects"): on
// `Command_Effect_ShowHoHint` it draws a sparkle over each target of the record {"hint": [{"obj_name", "pos_x",
// "pos_y"}, ...]} for 3 s. The panels choose the targets; this widget only draws.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the sparkles' look answers.
class IntEffectsLook : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  // Starts or restarts the sparkle of one target at (x, y) in the look's space; reports `id` when it ends.
  virtual void HoHintShowAnim(const std::string& target, double x, double y, const std::string& id) {
    (void)target, (void)x, (void)y;
    Report(id);
  }
};

class IntEffects : public Widget {
 public:
  static constexpr const char* kName = "int_effects";
  static constexpr const char* kPath = "assets/shared/interface/int_effects";
  explicit IntEffects(Game& game) : Widget(game, kName) {}

  void Init(int z) override;
  void EventAnimEnd(const std::string& id) override { event_anim_end.erase(id); }
  void ShowHoHint(const Json& record);
};

}  // namespace curio::game
