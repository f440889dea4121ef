#include "game/register_all.hpp"

#include "game/cheats/bot.hpp"
#include "game/rooms/chapter_script.hpp"

namespace curio::game {

void RegisterAll(Game& game) {
  RegisterShell(game);
  RegisterRules(game);
  RegisterPhone(game);
  RegisterWidgets(game);
  RegisterScreen(game);
  RegisterMenu(game);
  RegisterChapters(game);
  for (const Chapter& chapter : game.chapters.All()) RegisterChapter(game, chapter);
  RegisterLevelrpl(game);
  RegisterLevelexp(game);
  RegisterMiniHo(game);
  RegisterMg(game);
  RegisterCheats(game);
  RegisterBot(game);
}

void GameDeleter::operator()(Game* game) const {
  if (!game) return;
  engine::Engine& engine = game->engine;
  engine.modules.Clear();
  engine.RunPending();
  delete game;
}

GamePtr NewGame(engine::Engine& engine) {
  GamePtr game(new Game(engine));
  RegisterAll(*game);
  return game;
}

}  // namespace curio::game
