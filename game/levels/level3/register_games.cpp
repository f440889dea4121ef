// The chapter's mini-games, each under its module path: one line per module.
#include "game/levels/level3/mg_absorption3/mg_absorption3.hpp"
#include "game/levels/level3/mg_corerestoration3/mg_corerestoration3.hpp"
#include "game/levels/level3/mg_elements3/mg_elements3.hpp"
#include "game/levels/level3/mod_level3.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

void RegisterLevel3Games(Game& game) {
  RegisterModule<MgAbsorption3>(game, ModulePath("level3", MgAbsorption3::kName));
  RegisterModule<MgElements3>(game, ModulePath("level3", MgElements3::kName));
  RegisterModule<MgCorerestoration3>(game, ModulePath("level3", MgCorerestoration3::kName));
}

}  // namespace curio::game
