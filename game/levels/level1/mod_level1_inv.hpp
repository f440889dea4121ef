#pragma once
// The chapter 1 inventory module `level1_inv` ("assets/levels/level1/mod_level1_inv"): what belongs to the
// chapter rather than to one room. Here: the mother's three dialogues started from the cameo button with their
// gifts and task notes, the two chapter videos that close deploy items, and the chapter's deploy items.
// Its scene file declares every inventory item of the chapter, whichever room gives or takes it: one object per
// item, since a second declaration in another file would replace the first when that file loads.
#include <memory>
#include <string>
#include <vector>

#include "game/rooms/deploy_frame.hpp"
#include "game/rooms/mother_dialogue.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class Level1Inv : public RoomModule {
 public:
  static constexpr const char* kName = "level1_inv";
  static constexpr const char* kDeploy = "level1_inv_deploy";

  explicit Level1Inv(Game& game);

  void Init() override;
  void SwitchFrase(const std::string& object, int line) override;

  // A dialogue n (1 to 3), as the cameo press starts it.
  void MotherDialogue(int n);
  // A task note taken (n = 1 to 3).
  void TakeTaskNote(int n);
  void TapTaskNote(int n);
  // The two chapter videos.
  void TransferVideo();
  void FailedMagicVideo();
  // The cameo button made active (not in the expedition mode).
  void CameoActivate();

  DeployFrame& deploy() { return deploy_; }

 private:
  // Dialogue n's description for the shared dialogue steps.
  curio::game::MotherDialogue Dialogue(int n);
  // The deploy items' tables (level1_deploy.cpp).
  void InitDeploy();
  std::vector<DeployItemRow> DeployItems();

  DeployFrame deploy_{game, *this};

  std::vector<std::string> gfx_cache_;
  bool gfx_gathered_ = false;
};

}  // namespace curio::game
