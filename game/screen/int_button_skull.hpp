#pragma once
// The cameo button `int_button_skull` ("assets/interface/int_button_skull"): a button in the inventory strip's
// cameo slot through which the mother's ghost dialogues of chapters 1 to 3 start. It glows (active) at the story
// points of its dialogue table; a press then starts the chapter's next dialogue, and at any other time gives an
// idle reaction with a caption. It also flies a cameo won in a hidden-object scene into the button.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntButtonSkull : public Widget {
 public:
  static constexpr const char* kName = "int_button_skull";
  static constexpr const char* kPath = "assets/interface/int_button_skull";
  static constexpr const char* kButton = "obj_int_button_skull";
  static constexpr const char* kSlot = "obj_int_inventory_skull";
  static constexpr const char* kFocus = "spr_int_button_skull_focus";
  static constexpr const char* kIdle = "anm_int_button_skull_idle";
  static constexpr const char* kActive = "anm_int_button_skull_active";
  static constexpr const char* kAppearance = "anm_int_button_skull_appearance";
  static constexpr const char* kDisappearance = "anm_int_button_skull_disappearance";
  static constexpr const char* kFlyHolder = "fly_int_inventory_button_skull";
  explicit IntButtonSkull(Game& game);

  void Init(int z) override;
  void Shown();
  void Hide() override;
  void Enable() { enabled_ = true; }
  void Activate();
  void Deactivate();
  void MouseDown();
  // Flies the cameo sprite into the button, then runs `after`.
  void ShowAnim(const std::string& sprite, Callback after);
  void Flashback(Callback after, const std::string& sound);
  bool IsEnabled() const { return enabled_; }
  bool IsActive() const { return active_; }

  // The dialogue the press starts now ("level1_inv.dlg_level1_inv_mother1_1"); empty when none fires.
  std::string DueDialogue() const;

 private:
  void StartDialogue(const std::string& operation);
  void IdleReaction();
  void Hover(bool in);
  bool StoryTrack() const;

  bool enabled_ = false;
  bool active_ = false;
};

}  // namespace curio::game
