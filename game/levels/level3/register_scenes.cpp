// The chapter's hidden-object scenes, each under its module path: one line per module.
#include "game/levels/level3/ho_historyofevents3/ho_historyofevents3.hpp"
#include "game/levels/level3/ho_powersremoval3/ho_powersremoval3.hpp"
#include "game/levels/level3/ho_reserveelements3/ho_reserveelements3.hpp"
#include "game/levels/level3/mod_level3.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

void RegisterLevel3Scenes(Game& game) {
  RegisterModule<HoHistoryofevents3>(game, ModulePath("level3", HoHistoryofevents3::kName));
  RegisterModule<HoPowersremoval3>(game, ModulePath("level3", HoPowersremoval3::kName));
  RegisterModule<HoReserveelements3>(game, ModulePath("level3", HoReserveelements3::kName));
}

}  // namespace curio::game
