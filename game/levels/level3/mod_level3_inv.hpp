#pragma once
// The chapter 3 inventory module `level3_inv` ("assets/levels/level3/mod_level3_inv"): what belongs to the
// chapter rather than to one room. Here: the three items the chapter starts with, the deploy items with their
// close-ups and plus markers, the mother's dialogue started from the cameo button with its gift, and the part
// counters of the four multi-part items.
// Its scene file declares the chapter's inventory items: one object per item, since a second declaration in
// another file would replace the first when that file loads.
#include <string>
#include <vector>

#include "game/rooms/deploy_frame.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class Level3Inv : public RoomModule {
 public:
  static constexpr const char* kName = "level3_inv";
  static constexpr const char* kDeploy = "level3_inv_deploy";

  explicit Level3Inv(Game& game);

  void Init() override;

  DeployFrame& deploy() { return deploy_; }

 private:
  // The deploy items' tables (level3_deploy.cpp).
  std::vector<DeployItemRow> DeployItems();

  DeployFrame deploy_{game, *this};
  std::vector<std::string> gfx_cache_;
  bool gfx_gathered_ = false;
};

}  // namespace curio::game
