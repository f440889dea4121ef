#pragma once
// The sequel preview `rm_sequel` ("assets/levels/menu/rm_sequel/mod_sequel"): a carousel of three screenshots
// that grow large on a tap, arrows from one large screenshot to the next, and the back, rating and feedback
// buttons, each of which returns to the main menu.
#include <array>
#include <string>

#include "game/shell/module.hpp"

namespace curio::game {

class RmSequel : public RoomModule {
 public:
  static constexpr const char* kName = "rm_sequel";
  static constexpr const char* kPath = "assets/levels/menu/rm_sequel/mod_sequel";

  struct Place {
    double x = 0, y = 0;
    int z = 0;
    double angle = 0;
  };
  // Rest places of the screenshots and the page indicator's x.
  static constexpr std::array<Place, 3> kRest = {{{230, 640, 3, 0}, {230, 400, 2, 0}, {230, 160, 1, 0}}};
  static constexpr std::array<double, 3> kIndicatorX = {-48, 0, 47};

  explicit RmSequel(Game& game);

  void Init() override;
  void Open() override {}
  void PreClose() override {}

  // Shows screenshot n large (the current one when 0), or small again when it is large.
  void ScreenDown(int n = 0);
  void ArrowDown(int way);
  void BackDown();
  void SequelDown();
  void SequelFeedbackDown();

  int screen_curr = 0;
  bool slide = false;
  int remembered = 0;  // 0: none
  Place rest;

 private:
  std::string Screen(int n) const { return "spr_sequel_screen_" + std::to_string(n); }
  void SlideEnd();
};

}  // namespace curio::game
