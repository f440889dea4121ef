#pragma once
// The options dialog "options" ("assets/shared/dialogs/dialog_options", window "wnd_dialog_options"): four
// volumes and the gamma on sliders, the switches full screen, wide screen, system cursor and performance mode,
// the build version and the game mode, the game-mode dialog and the credits; in a game it pauses the level and
// offers to resume (right) or to leave to the main menu (left). Closing always saves the profiles and settings.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/dialogs/dialog_service.hpp"
#include "game/dialogs/dialog_slider.hpp"

namespace curio::game::dialogs {

class DialogOptions : public DialogModule {
 public:
  static constexpr const char* kDialog = "options";
  static constexpr std::array<const char*, 5> kSliders = {"sfx", "env", "mus", "voc", "gamma"};
  static constexpr std::array<const char*, 4> kSwitches = {"fullscreen", "widescreen", "cursor", "perfmode"};
  static constexpr const char* Command_Transporter_Pause = "Command_Transporter_Pause";

  explicit DialogOptions(Game& game);

  void Init() override;
  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;
  // The back key closes as the resume button does.
  void Close() override { CloseWith("right"); }
  void CloseWith(const std::string& button);

  void CheckSet(const std::vector<std::string>& switches);
  void CheckDown(const std::string& name);
  void GameMode();

  void ScrollSet(const std::string& slider, double x);
  void ScrollPlaySound(const std::string& slider);
  void ScrollStopSound(const std::string& slider);

  // The platform's volume channel of a slider ("mus" is "soundtrack", "voc" is "voice").
  static std::string GetSlideType(const std::string& slider);
  // The slider's x for the current setting, and the setting for an x.
  double SettingX(const std::string& slider) const;
  static int Percent(double x);

  DialogSliders sliders;
  std::map<std::string, bool, std::less<>> is_slider_startplay;

 private:
  bool SwitchLit(const std::string& name) const;
  void ToggleScreen(const std::string& name);
  std::vector<std::string> paused_voices_;
  std::string paused_video_;
};

// The stored volumes and gamma of the options, applied at a start (the profile store's settings keep them).
void ApplyStoredOptions(Game& game);

}  // namespace curio::game::dialogs
