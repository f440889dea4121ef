#pragma once
// The custom-mode dialog "gamemode_custom" ("assets/shared/dialogs/dialog_gamemode_custom"): nine kinds of help
// switched on or off and the recharge times of the hint and skip buttons for the custom mode, written into
// `gamemode_custom` of the saved state at once (`hint_value`, `skip_value`, 15 to 90 s: the ones the buttons use).
#include <array>
#include <string>

#include "game/dialogs/dialog_service.hpp"
#include "game/dialogs/dialog_slider.hpp"

namespace curio::game::dialogs {

class DialogGamemodeCustom : public DialogModule {
 public:
  static constexpr const char* kDialog = "gamemode_custom";
  static constexpr std::array<const char*, 9> kSwitches = {"skip",     "hint",  "cursor", "plus_inv",  "sparkle_area",
                                                           "tutorial", "tasks", "text",   "sparkle_ho"};
  static constexpr std::array<const char*, 2> kSliders = {"hint", "skip"};

  explicit DialogGamemodeCustom(Game& game);

  void Init() override;
  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;
  void Close() override;

  void CheckDown(const std::string& name, bool keep);
  void ScrollSet(const std::string& slider, double x);

  // seconds = 75 x / 240 + 15 and back.
  static double SecondsOfX(double x) { return 75 * x / 240 + 15; }
  static double XOfSeconds(double s) { return (s - 15) * 240 / 75; }

  DialogSliders sliders;
};

}  // namespace curio::game::dialogs
