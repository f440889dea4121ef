#pragma once
// The bonus chapter inventory module `levelext_inv` ("assets/levels/levelext/mod_levelext_inv"): the chapter's
// eight deploy items with their close-ups and plus markers, whose five multi-part items the description counts.
// Its scene file declares the chapter's inventory items that the close-ups take and give: one object per item,
// since a second declaration in another file would replace the first when that file loads.
#include <string>
#include <vector>

#include "game/rooms/deploy_frame.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class LevelextInv : public RoomModule {
 public:
  static constexpr const char* kName = "levelext_inv";
  static constexpr const char* kPath = "assets/levels/levelext/mod_levelext_inv";
  static constexpr const char* kDeploy = "levelext_inv_deploy";

  explicit LevelextInv(Game& game);

  void Init() override;

  DeployFrame& deploy() { return deploy_; }

 private:
  // The deploy items' tables, in set-up order (levelext_deploy.cpp).
  std::vector<DeployItemRow> DeployItems();
  void DiaryCounters(int found);

  DeployFrame deploy_{game, *this};
  std::vector<std::string> gfx_cache_;
  bool gfx_gathered_ = false;
};

}  // namespace curio::game
