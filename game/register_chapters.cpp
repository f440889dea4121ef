// The chapters of the game in story order. A chapter's folder defines its description; one line here registers it.
#include "game/register_all.hpp"

namespace curio::game {

Chapter Level1Chapter();    // game/levels/level1/
Chapter Level2Chapter();    // game/levels/level2/
Chapter Level3Chapter();    // game/levels/level3/
Chapter LevelextChapter();  // game/levels/levelext/

std::vector<Chapter> ChapterDescriptions() {
  std::vector<Chapter> out;
  for (Chapter (*describe)() : {Level1Chapter, Level2Chapter, Level3Chapter, LevelextChapter})
    out.push_back(describe());
  return out;
}

void RegisterChapters(Game& game) {
  for (Chapter& chapter : ChapterDescriptions()) game.chapters.Add(std::move(chapter));
}

}  // namespace curio::game
