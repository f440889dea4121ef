#pragma once
// This game's look of the tutorial bubble, `int_tutorial_impl` ("assets/interface/int_tutorial_impl"): a fixed
// 450 by 150 bubble, 0.3 s fades that lock input while they run, the label of the left button, and the pointer
// arrows (copies of the template "spr_int_tutorial_arrow") that fade in, bob and fade out.
#include <optional>
#include <string>

#include "game/widgets/int_tutorial.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntTutorialImpl : public WidgetImpl, public TutorialLook {
 public:
  static constexpr const char* kName = "int_tutorial_impl";
  static constexpr const char* kPath = "assets/interface/int_tutorial_impl";
  static constexpr const char* kTemplate = "spr_int_tutorial_arrow";
  static constexpr double kFadeTime = 0.3;
  static constexpr double kBobTime = 0.7;
  static constexpr double kBobLength = 20;
  explicit IntTutorialImpl(Game& game) : WidgetImpl(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override { ShowAnimSized(id, {}); }
  void ShowAnimSized(const std::string& id, engine::Point size) override;
  void HideAnim(const std::string& id) override;

  // Arrow number i from its record {pos_x, pos_y, ang, target?, attach?}.
  void ArrowShow(int i, const Json& arrow) override;
  // Fades arrow i out and deletes it with its holder. The fading copy has a name of its own, so a new arrow of
  // the same number made meanwhile is never taken with it.
  void ArrowHide(int i) override;
  // Starts the endless bob of an arrow, 20 px along its own axis and back every 1.4 s.
  void ArrowAnim(const std::string& arrow = kTemplate);

  static std::string ArrowName(int i);
  static std::string HolderName(int i);

 private:
  // The template's record, taken at the first arrow: most starts show none, and nothing changes the template.
  const Json& Template();
  std::optional<Json> template_;
  int retired_ = 0;
};

}  // namespace curio::game
