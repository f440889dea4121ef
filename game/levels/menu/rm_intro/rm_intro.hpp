#pragma once
// The start-up room `rm_intro` ("assets/levels/menu/rm_intro/mod_intro"): the notification permission (asked
// while the platform's flag is not set), a wait until the platform lets the game start, the consent dialog
// unless consent is stored, two logo screens faded through a black veil, in the free-to-play variant the loading
// screen until the start-up handshake, the intro video, and 0.6 s after it the main menu.
#include <string>
#include <utility>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

class RmIntro : public RoomModule {
 public:
  static constexpr const char* kName = "rm_intro";
  static constexpr const char* kPath = "assets/levels/menu/rm_intro/mod_intro";
  static constexpr double kFade = 0.8;
  // A logo that is not tapped goes on by itself after this hold.
  static constexpr double kLogoHold = 3.0;
  static constexpr double kMenuDelay = 0.6;
  static constexpr double kLoadingStep = 3.0;

  explicit RmIntro(Game& game);

  void Init() override;
  void Open() override;
  void Close() override;

  void gdprShow();
  void gdprAcceptNextStep();
  void InternetConnectionLost();

  void PortShowGdprWindow();
  void IsGameCanStartTimer();
  void UpdateLogoToNextRes();
  void IntroLogoShow();
  void IntroLogoHide();
  void IntroVideoPlay();
  void PortCheckConnections();
  void ShowNextLoadingMsg();
  void UpdateInfoGame();
  void IntroVideoEnd(bool skip);
  void Reloading();

  // Module state, fresh at every load of the menu level.
  std::vector<std::string> logos = {"tamberlyngames", "sound"};
  int counter = 0;
  double qz_start = 15.5, qz_stop = 17.5;
  bool first_open = false;
  std::pair<int, int> loading_pair{1, 2};
  int loading_index = 1;
  bool continue_flag = false;
  bool info_logged = false;

 private:
  // After the start is allowed: the consent dialog unless consent is stored, else the first logo.
  void ConsentOrLogos();
  void LogoShown();
  void LogoHidden();
  void VideoEndStep();
  bool video_ending_ = false;
};

}  // namespace curio::game
