#pragma once
#include "curio.hpp"
#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// One registration function per folder; each registers the modules of its folder with the engine by the asset
// path they are loaded by (with RegisterModule of game/shell/module.hpp, so no folder includes this file).
void RegisterShell(Game& game);     // game/shell/
void RegisterRules(Game& game);     // game/rules/
void RegisterPhone(Game& game);     // game/phone/
void RegisterWidgets(Game& game);   // game/widgets/
void RegisterScreen(Game& game);    // game/screen/
void RegisterMenu(Game& game);      // game/levels/menu/ and the dialogs of game/dialogs/
void RegisterLevelexp(Game& game);  // game/levels/levelexp/: the expedition level and its hub
void RegisterLevelrpl(Game& game);  // game/levels/levelrpl/: the replay level and its hub
void RegisterMiniHo(Game& game);    // game/widgets/mini_ho/
void RegisterMg(Game& game);        // game/widgets/mg/
void RegisterCheats(Game& game);    // game/cheats/: the cheat panel and the autoplay bot (loaded in cheat builds only)

// Registers the description of every chapter (game/register_chapters.cpp); RegisterAll then registers each built
// chapter's level module and module table from its description (RegisterChapter, game/rooms/chapter_script.hpp).
void RegisterChapters(Game& game);
// The same descriptions, in story order, without a game to register them in (the program checks a chapter it is
// asked to play before it starts one).
std::vector<Chapter> ChapterDescriptions();

}  // namespace curio::game
