#pragma once
// The ability button `int_button_ability` ("assets/interface/int_button_ability"): the time-travel charm. Once the
// level has enabled and activated it, a press plays a time-travel video and takes the player between a room's
// present and its past; in chapter 3 it also opens the astrolabe's close-up while the improved sphere waits to be
// used. The charm first flies from the scene into it. A level adds it with `InitButtonAbility` of `int`.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntButtonAbility : public Widget {
 public:
  static constexpr const char* kName = "int_button_ability";
  static constexpr const char* kPath = "assets/interface/int_button_ability";
  static constexpr const char* kButton = "obj_int_button_ability";
  static constexpr const char* kPicture = "spr_int_button_ability";
  static constexpr const char* kFocus = "spr_int_button_ability_focus";
  static constexpr const char* kActive = "anm_int_button_ability_active";
  static constexpr const char* kFlyHolder = "fly_int_inventory_button_ability";
  static constexpr const char* kMusic = "audio/level1/mus/aud_time_travel_mus";
  explicit IntButtonAbility(Game& game);

  void Init(int z) override;
  // Flies the charm into the button, then runs `after`; the button is shown but takes no input yet.
  void ShowAnim(const std::string& charm, Callback after);
  void Shown();
  void Enable() { is_enabled = true; }
  void Activate();
  void Deactivate();
  void Click();

  bool is_enabled = false;
  bool is_active = false;
  double hover_time = 0.3;

 private:
  void Hover(bool in);
  void TravelEnd(int chapter, const std::string& from, const std::string& to, bool skipped);
};

}  // namespace curio::game
