// The part counters of chapter 1's multi-part items.
#include "game/levels/level1/mod_level1_inv.hpp"
#include "game/rooms/room_steps.hpp"

namespace curio::game {

void Level1Inv::UpdateScannerbuttons1() { UpdatePartCounter(game, "scannerbuttons1", 2); }
void Level1Inv::UpdateDomino1() { UpdatePartCounter(game, "domino1", 2); }
void Level1Inv::UpdateCrystal1() { UpdatePartCounter(game, "crystal1", 3, false); }

}  // namespace curio::game
