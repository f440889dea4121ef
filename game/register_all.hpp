#pragma once
#include <memory>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

// Registers module T under the asset path it is loaded by; each load makes a fresh T on the game.
template <class T>
void RegisterModule(Game& game, std::string path) {
  game.engine.modules.Register(std::move(path), [&game] { return std::make_unique<T>(game); });
}

// One registration function per folder; each registers the modules of its folder with the engine by the asset
// path they are loaded by.
void RegisterShell(Game& game);    // game/shell/
void RegisterRules(Game& game);    // game/rules/
void RegisterWidgets(Game& game);  // game/widgets/
void RegisterScreen(Game& game);   // game/screen/
void RegisterMenu(Game& game);     // game/levels/menu/ and the dialogs of game/dialogs/
void RegisterLevel1(Game& game);   // game/levels/level1/: the chapter script, its inventory module and rooms
void RegisterMiniHo(Game& game);   // game/widgets/mini_ho/
void RegisterMg(Game& game);       // game/widgets/mg/
void RegisterCheats(Game& game);   // game/cheats/: the cheat panel and the autoplay bot (loaded in cheat builds only)

// Registers the description of every chapter (game/register_chapters.cpp); a chapter's description registers its
// modules in turn.
void RegisterChapters(Game& game);

// Registers every chapter and every module of the game.
void RegisterAll(Game& game);

}  // namespace curio::game
