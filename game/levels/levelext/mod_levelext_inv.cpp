#include "game/levels/levelext/mod_levelext_inv.hpp"

#include "game/rooms/chapter_script.hpp"
#include "game/rooms/room_steps.hpp"

namespace curio::game {

LevelextInv::LevelextInv(Game& game) : RoomModule(game, kName) { Declare({RoomOp::Init}); }

void LevelextInv::Init() {
  // The bonus chapter never shows the cameo button.
  InitChapterInventory(game, kName, "ext", gfx_cache_, gfx_gathered_, false);
  deploy_.Init(DeployItems());
}

}  // namespace curio::game
