#pragma once
// This game's look of the skip button, `int_button_skip_impl` ("assets/interface/int_button_skip_impl"): the
// hint look's twin with one press area, a recharge video that runs 60 frames behind the hint's, a closing
// video before a recharge that starts from its full length, and no end videos: the core's own timer ends a
// recharge.
#include "game/screen/hud_button_impl.hpp"

namespace curio::game {

class IntButtonSkipImpl : public RechargeLook {
 public:
  static constexpr const char* kName = "int_button_skip_impl";
  static constexpr const char* kPath = "assets/interface/int_button_skip_impl";
  static constexpr int RELOAD_ANIM_FRAME_COUNT = kFrames;
  static constexpr int kFramesBehind = 60;
  explicit IntButtonSkipImpl(Game& game) : RechargeLook(game, kName, "skip", {"obj_int_button_skip_button"}) {}

  void ChangeToStatic() override;
  void ChangeToReload(bool from_beginning) override;
  void SetHardcore(bool on) override;

 protected:
  void Tick() override;

 private:
  bool first_tick_ = false;
};

}  // namespace curio::game
