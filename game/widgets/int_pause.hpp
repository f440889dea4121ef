#pragma once
// The pause overlay `int_pause` ("assets/shared/interface/int_pause"): shows its picture while the engine says
// the game is paused. On phones and tablets it also pauses the level, the sound, the cut-scene video and the
// dialogue frames while the application is in the background, and resumes them when it comes back.
#include "game/widgets/widget.hpp"
#include "game/shell/messages.hpp"

namespace curio::game {

class IntPause : public Widget {
 public:
  static constexpr const char* kName = "int_pause";
  static constexpr const char* kPath = "assets/shared/interface/int_pause";
  static constexpr const char* kPicture = "obj_int_pause_pause";
  static constexpr const char* kCharacterRoot = "int_dialog_character";
  static constexpr const char* kStoryRoot = "int_dialog_story";
  explicit IntPause(Game& game);

  void Init(int z) override;
  // The hide step, in every build and whether or not the overlay is shown.
  void Hide() override;
  void ShowStep();
  void HideStep();
  // "pause_show" and "pause_hide" need nothing more.
  void EventAnimEnd(const std::string&) override {}

 private:
  bool OnDevice() const;

  bool character_deactivated_ = false;
  bool story_deactivated_ = false;
};

}  // namespace curio::game
