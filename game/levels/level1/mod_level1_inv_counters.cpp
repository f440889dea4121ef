// The part counters of chapter 1's multi-part items. They keep nothing: what they show comes from the done flags of
// the part events, so a load that replays the pickups ends with the icon as it was.
#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"

namespace curio::game {

namespace {
void Count(Game& game, const char* item, int parts, bool pictures) {
  auto& scene = game.engine.scene;
  int found = 0;
  for (int i = 1; i <= parts; ++i) {
    if (!game.cmn.IsEventDone(fmt::format("get_{}_{}", item, i))) continue;
    ++found;
    if (!pictures) continue;
    if (engine::Object* p = scene.Find(fmt::format("spr_inv_{}_{}", item, i))) {
      p->alpha = 1;
      p->visible = true;
    }
  }
  if (engine::Object* t = scene.Find(fmt::format("txt_inv_{}_count", item)))
    t->text = fmt::format("{}/{}", found, parts);
}
}  // namespace

void Level1Inv::UpdateScannerbuttons1() { Count(game, "scannerbuttons1", 2, true); }
void Level1Inv::UpdateDomino1() { Count(game, "domino1", 2, true); }
void Level1Inv::UpdateCrystal1() { Count(game, "crystal1", 3, false); }

}  // namespace curio::game
