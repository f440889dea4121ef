// The chapter's hidden-object scenes and mini-games, each under its module path: one line per module.
#include "game/levels/level2/ho_bookpicture2/ho_bookpicture2.hpp"
#include "game/levels/level2/ho_poisonousplants2/ho_poisonousplants2.hpp"
#include "game/levels/level2/ho_whoarethesepeople2/ho_whoarethesepeople2.hpp"
#include "game/levels/level2/mg_codecracking2/mg_codecracking2.hpp"
#include "game/levels/level2/mg_fightwithladya2/mg_fightwithladya2.hpp"
#include "game/levels/level2/mg_perfumemaking2/mg_perfumemaking2.hpp"
#include "game/levels/level2/mod_level2.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// Registers the three hidden-object scenes and three mini-games; RegisterLevel2() calls it after
// the rooms. The order here is not the load order, which Level2Modules() gives.
void RegisterLevel2Scenes(Game& game) {
  // The path comes from the class's kName, so changing that name moves the module to another path,
  // and the entry in Level2Modules() has to change with it.
  RegisterModule<HoBookpicture2>(game, ModulePath("level2", HoBookpicture2::kName));
  RegisterModule<HoPoisonousplants2>(game, ModulePath("level2", HoPoisonousplants2::kName));
  RegisterModule<HoWhoarethesepeople2>(game, ModulePath("level2", HoWhoarethesepeople2::kName));
  RegisterModule<MgCodecracking2>(game, ModulePath("level2", MgCodecracking2::kName));
  RegisterModule<MgFightwithladya2>(game, ModulePath("level2", MgFightwithladya2::kName));
  RegisterModule<MgPerfumemaking2>(game, ModulePath("level2", MgPerfumemaking2::kName));
}

}  // namespace curio::game
