#pragma once
#include <memory>
#include <string>

#include "game/shared/game.hpp"

namespace curio::game {

// Registers module T under the asset path it is loaded by; each load makes a fresh T on the game.
template <class T>
void RegisterModule(Game& game, std::string path) {
  game.engine.modules.Register(std::move(path), [&game] { return std::make_unique<T>(game); });
}

// One registration function per folder; each registers the modules of its folder with the engine by the asset
// path they are loaded by.
void RegisterShared(Game& game);        // game/shared/
void RegisterLevelsCommon(Game& game);  // game/levels/common/
void RegisterSharedInterface(Game& game);  // game/shared/interface/
void RegisterInterface(Game& game);        // game/interface/
void RegisterMenu(Game& game);             // game/levels/menu/ and the dialogs of game/shared/dialogs/
void RegisterLevel1(Game& game);           // game/levels/level1/: the chapter script, its inventory module and rooms
void RegisterSharedMiniHo(Game& game);     // game/shared/mini_ho/
void RegisterSharedMg(Game& game);         // game/shared/mg/

// Registers every module of the game.
void RegisterAll(Game& game);

}  // namespace curio::game
