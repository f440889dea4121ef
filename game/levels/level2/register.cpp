/*
 * Binds chapter 2's level script, inventory script and seven rooms to their module paths, then
 * hands on to the registration of the scenes, so one call covers the chapter.
 */
#include <memory>

#include "game/levels/level2/mod_level2.hpp"
#include "game/levels/level2/mod_level2_inv.hpp"
#include "game/levels/level2/rm_anotherportal2/rm_anotherportal2.hpp"
#include "game/levels/level2/rm_anothersource2/rm_anothersource2.hpp"
#include "game/levels/level2/rm_attic2/rm_attic2.hpp"
#include "game/levels/level2/rm_changedportal2/rm_changedportal2.hpp"
#include "game/levels/level2/rm_ladyashouse2/rm_ladyashouse2.hpp"
#include "game/levels/level2/rm_storeroom2/rm_storeroom2.hpp"
#include "game/levels/level2/rm_anotherstore2/rm_anotherstore2.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

namespace {
constexpr const char* kLevel = "level2";
}  // namespace

void RegisterLevel2(Game& game) {
  RegisterModule<Level2>(game, Level2::kPath);
  RegisterModule<Level2Inv>(game, Level2Inv::kPath);
  // The rooms' paths are put together from the level name and the class's own kName. A new room
  // needs a line here as well as its entry in Level2Modules().
  RegisterModule<RmAnotherportal2>(game, ModulePath(kLevel, RmAnotherportal2::kName));
  RegisterModule<RmLadyashouse2>(game, ModulePath(kLevel, RmLadyashouse2::kName));
  RegisterModule<RmAttic2>(game, ModulePath(kLevel, RmAttic2::kName));
  RegisterModule<RmAnothersource2>(game, ModulePath(kLevel, RmAnothersource2::kName));
  RegisterModule<RmChangedportal2>(game, ModulePath(kLevel, RmChangedportal2::kName));
  RegisterModule<RmStoreroom2>(game, ModulePath(kLevel, RmStoreroom2::kName));
  RegisterModule<RmAnotherstore2>(game, ModulePath(kLevel, RmAnotherstore2::kName));
  // The hidden-object scenes and mini-games complete the thirteen modules that Level2Modules()
  // lists.
  RegisterLevel2Scenes(game);
}

}  // namespace curio::game
