#pragma once
// This game's look of the info panel, `int_infopanel_impl` ("assets/interface/int_infopanel_impl"): the choice
// of the rules text ("ifo_<name>", with "_<stage>" where the puzzle has stages), the 0.6 s slides between y 792
// and y 700 and the 0.2 s fade of the text.
#include <string>

#include "game/widgets/int_infopanel.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntInfoPanelImpl : public WidgetImpl, public InfoPanelLook {
 public:
  static constexpr const char* kName = "int_infopanel_impl";
  static constexpr const char* kPath = "assets/interface/int_infopanel_impl";
  static constexpr const char* kText = "txt_int_infopanel";
  static constexpr double kSlideTime = 0.6;
  static constexpr double kShownY = 700;
  static constexpr double kHiddenY = 792;
  static constexpr double kTextFadeTime = 0.2;
  explicit IntInfoPanelImpl(Game& game);

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void UpdateAnim(const std::string& id) override;
  bool HasWideScreenUpdate() const override { return true; }
  void WideScreenUpdate() override {}
  // Chooses the key from what is on screen, sets it and plays the text sound.
  void SetInfo() override;
  // The key SetInfo would set now.
  std::string InfoKey();

 private:
  void Slide(double from, double to, int kind, const std::string& id);
};

}  // namespace curio::game
