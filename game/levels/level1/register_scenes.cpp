/*
 * Registers chapter 1's three hidden-object scenes and three mini-games, each under the path
 * ModulePath builds from "level1" and its kName.
 */
#include "game/levels/level1/register_scenes.hpp"

#include "game/levels/level1/ho_hoidentification1/ho_hoidentification1.hpp"
#include "game/levels/level1/ho_homoney1/ho_homoney1.hpp"
#include "game/levels/level1/ho_hopersonalfile1/ho_hopersonalfile1.hpp"
#include "game/levels/level1/mg_mgbattle1/mg_mgbattle1.hpp"
#include "game/levels/level1/mg_mgcoordinates1/mg_mgcoordinates1.hpp"
#include "game/levels/level1/mg_mgdomino1/mg_mgdomino1.hpp"
#include "game/shell/module.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

void RegisterLevel1Scenes(Game& game) {
  RegisterModule<HoPersonalFile1>(game, ModulePath("level1", HoPersonalFile1::kName));
  RegisterModule<HoMoney1>(game, ModulePath("level1", HoMoney1::kName));
  RegisterModule<HoIdentification1>(game, ModulePath("level1", HoIdentification1::kName));
  // The path is built from the same kName that MgDomino1 puts in front of its operation names, so
  // changing that constant moves both together.
  RegisterModule<MgDomino1>(game, ModulePath("level1", MgDomino1::kName));
  RegisterModule<MgBattle1>(game, ModulePath("level1", MgBattle1::kName));
  RegisterModule<MgCoordinates1>(game, ModulePath("level1", MgCoordinates1::kName));
}

}  // namespace curio::game
