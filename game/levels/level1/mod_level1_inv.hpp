#pragma once
// The chapter 1 inventory module `level1_inv` ("assets/levels/level1/mod_level1_inv"): what belongs to the
// chapter rather than to one room. Here: the mother's three dialogues started from the cameo button with their
// gifts and task notes, and the two chapter videos that close deploy items.
#include <string>
#include <vector>

#include "game/shared/module.hpp"

namespace curio::game {

class Level1Inv : public RoomModule {
 public:
  static constexpr const char* kName = "level1_inv";
  static constexpr const char* kPath = "assets/levels/level1/mod_level1_inv";
  static constexpr const char* kDeploy = "level1_inv_deploy";

  explicit Level1Inv(Game& game);

  void Init() override;
  void SwitchFrase(const std::string& object, int line) override;

  // A dialogue n (1 to 3), as the cameo press starts it.
  void MotherDialogue(int n);
  // The dialogue the cameo press starts now: 1 to 3, or 0 for none.
  int DueDialogue();
  // The cameo press of chapter 1 (the cameo button's press, when its widget gives none of its own).
  void CameoPress();
  // A task note taken (n = 1 to 3).
  void TakeTaskNote(int n);
  // The two chapter videos.
  void TransferVideo();
  void FailedMagicVideo();

  // The cameo button's states as this module set them, for a level without the button's widget.
  bool cameo_active = false, cameo_enabled = false;

 private:
  void CameoActivate();
  void CameoDeactivate();
  void HandOver(int n);
  void BeforeEnd(int n, std::function<void()> finish);

  std::vector<std::string> gfx_cache_;
  bool gfx_gathered_ = false;
};

}  // namespace curio::game
