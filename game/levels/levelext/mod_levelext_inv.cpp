#include "game/levels/levelext/mod_levelext_inv.hpp"

#include "game/rooms/chapter_script.hpp"
#include "game/rooms/room_steps.hpp"

namespace curio::game {

LevelextInv::LevelextInv(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init});
  // The cube of data is used in the world hall and in the other source: its drop goes to the room on screen.
  Publish("use_cubeofdata4", [this](const engine::Args&) {
    const std::string target = this->game.room.GetCurrent() + ".use_cubeofdata4";
    if (!engine().modules.Resolves(target)) return Json(false);
    return engine().modules.CallNamed(target, {});
  });
}

void LevelextInv::Init() {
  // The bonus chapter never shows the cameo button.
  InitChapterInventory(game, kName, "ext", gfx_cache_, gfx_gathered_, false);
  deploy_.Init(DeployItems());
}

}  // namespace curio::game
