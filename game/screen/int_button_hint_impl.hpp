#pragma once
// This game's look of the hint button, `int_button_hint_impl` ("assets/interface/int_button_hint_impl"): the
// ready face with its two videos, the recharge face whose 1440-frame video follows the share of the recharge
// passed, the closing video of a spent hint, the end videos of a recharge and the hard-mode face.
//
// While the look shows a recharge it ends it itself: every tick clears the end trigger of the core's timer, and
// the tick that finds the time passed plays the end videos and reports "reload".
#include "game/screen/hud_button_impl.hpp"

namespace curio::game {

class IntButtonHintImpl : public RechargeLook {
 public:
  static constexpr const char* kName = "int_button_hint_impl";
  static constexpr const char* kPath = "assets/interface/int_button_hint_impl";
  static constexpr int RELOAD_VID_FRAME_COUNT = kFrames;
  explicit IntButtonHintImpl(Game& game);

  void ChangeToStatic() override;
  void ChangeToReload(bool from_beginning) override;
  void SetHardcore(bool on) override;
  // One tick of the recharge display.
  void ReloadAnim();
  // The closing video of a spent hint; the rules call it right before a full recharge.
  void StartAnimReload();
  // Stops the core's recharge timer.
  void StartAnimStatic();
  void SetShow();
  void SetHide();

 protected:
  void Tick() override { ReloadAnim(); }

 private:
  void EndAnimReload();
};

}  // namespace curio::game
