#include "game/register_all.hpp"

#include "game/cheats/bot.hpp"

namespace curio::game {

void RegisterAll(Game& game) {
  RegisterShell(game);
  RegisterRules(game);
  RegisterWidgets(game);
  RegisterScreen(game);
  RegisterMenu(game);
  RegisterChapters(game);
  for (const Chapter& chapter : game.chapters.All())
    if (chapter.register_modules) chapter.register_modules(game);
  RegisterMiniHo(game);
  RegisterMg(game);
  RegisterBot(game);
}

}  // namespace curio::game
