#pragma once
// The morphing collectibles `int_morphing` ("assets/interface/int_morphing"): each listed room of a chapter holds
// one collectible drawn as a "beg" and an "end" picture that cross-fade at random intervals; a click on the one
// shown picks it up, saves it in `kelm_global.morphings` and slides in the counter banner, which rolls to the new
// count. A level adds it with `MorphingAdd` of `int` and starts a chapter's collectibles.
#include <map>
#include <string>
#include <vector>

#include "game/screen/morphing_rules.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntMorphing : public Widget {
 public:
  static constexpr const char* kName = "int_morphing";
  static constexpr const char* kPath = "assets/interface/int_morphing";
  static constexpr const char* kBody = "obj_int_morphing";
  static constexpr const char* kBack = "spr_int_morphing_back";
  static constexpr const char* kNumbers = "obj_int_morphing_numbers";
  static constexpr const char* kRollLeft = "_spr_int_morphing_anim_roll_morf_left";
  static constexpr const char* kRollRight = "_spr_int_morphing_anim_roll_morf_right";
  static constexpr const char* kHideTimer = "tmr_int_morphing_hide";
  static constexpr double kOut = -180, kIn = 180;
  explicit IntMorphing(Game& game);

  void Init(int z) override;
  void InitMorphRandomState(int chapter);
  void MorphRandomState(const std::string& room, const std::string& collectible);
  void GetMorphObject(const std::string& sprite);
  void HideAnimMorphing();
  bool GetMorphingShow() const { return show_; }

  // The short room names whose collectible each chapter (1 to 4) starts; empty in this game, a level fills them.
  std::map<int, std::vector<std::string>> rooms;
  // The state of a room's collectible (by short room name).
  const morphing::Collectible* CollectibleIn(const std::string& room) const;
  static std::string Digit(const char* side, const char* which, int figure) {
    return std::string("spr_int_morphing_numbers_") + side + "_" + which + "_" + std::to_string(figure);
  }

 private:
  struct Room {
    std::string beg, end;
    morphing::Collectible state;
  };
  void Arm(const std::string& room);
  void Swap(const std::string& room);
  void EndStep(const std::string& event);
  void SlideIn();
  void Roll();
  void DeleteDigits();
  void Place();

  std::map<std::string, Room> rooms_;
  bool show_ = false;
  // The figures the digit sprites are named for now.
  int left_ = 0, right_ = 0;
};

}  // namespace curio::game
