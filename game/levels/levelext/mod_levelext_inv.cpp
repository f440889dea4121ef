#include "game/levels/levelext/mod_levelext_inv.hpp"

#include "game/rooms/chapter_script.hpp"
#include "game/rooms/room_steps.hpp"

namespace curio::game {

LevelextInv::LevelextInv(Game& game) : RoomModule(game, kName) { Declare({RoomOp::Init}); }

void LevelextInv::Init() {
  // The bonus chapter never shows the cameo button.
  InitChapterInventory(game, kName, "ext", gfx_cache_, gfx_gathered_, false);
  deploy_.Init(DeployItems());

  using Counter = void (LevelextInv::*)();
  const std::pair<const char*, Counter> counters[] = {{"UpdatePortalactivator4", &LevelextInv::UpdatePortalactivator4},
                                                      {"UpdateRealitydata4", &LevelextInv::UpdateRealitydata4},
                                                      {"UpdateMagicalsymbol4", &LevelextInv::UpdateMagicalsymbol4},
                                                      {"UpdateMagicalreagent4", &LevelextInv::UpdateMagicalreagent4},
                                                      {"UpdateClavichordkey4", &LevelextInv::UpdateClavichordkey4}};
  for (const auto& [op, fn] : counters)
    Publish(op, [this, fn = fn](const engine::Args&) {
      (this->*fn)();
      return Json();
    });
}

// ---- the multi-part items ----

void LevelextInv::UpdatePortalactivator4() { UpdatePartCounter(game, "portalactivator4", 3); }
void LevelextInv::UpdateRealitydata4() { UpdatePartCounter(game, "realitydata4", 2); }
void LevelextInv::UpdateMagicalsymbol4() { UpdatePartCounter(game, "magicalsymbol4", 5); }
void LevelextInv::UpdateMagicalreagent4() { UpdatePartCounter(game, "magicalreagent4", 3); }
void LevelextInv::UpdateClavichordkey4() { UpdatePartCounter(game, "clavichordkey4", 4); }

}  // namespace curio::game
