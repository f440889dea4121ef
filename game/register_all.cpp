#include "game/register_all.hpp"

#include <memory>
#include <utility>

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

namespace {

void EndGame(Game* game) {
  engine::Engine& engine = game->engine;
  engine.modules.Clear();
  engine.RunPending();
  delete game;
}

}  // namespace

void GameDeleter::operator()(Game* game) const {
  if (!game) return;
  if (!bond) {
    EndGame(game);
    return;
  }
  // Its engine went first and ended it already.
  if (!bond->game) return;
  Game* g = std::exchange(bond->game, nullptr);
  g->engine.DropAtClose(bond->close_id);
  EndGame(g);
}

GamePtr NewGame(engine::Engine& engine) {
  auto bond = std::make_shared<GameDeleter::Bond>();
  GamePtr game(new Game(engine), GameDeleter{bond});
  bond->game = game.get();
  // An engine let go before its game ends the game first, while everything the game refers to is still there.
  bond->close_id = engine.AtClose([bond] {
    if (Game* g = std::exchange(bond->game, nullptr)) EndGame(g);
  });
  RegisterAll(*game);
  return game;
}

}  // namespace curio::game
