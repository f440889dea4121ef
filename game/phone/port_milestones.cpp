// The story step lists the completion percentages of analytics count against: per registered chapter, its
// "opn_", "use_" and "win_" steps in story order, as its description gives them.
#include "game/phone/port_table.hpp"

namespace curio::game {

void BuildPortMilestones(Game& game) {
  game.port.skip_mg = false;
  game.port.progress.clear();
  for (const Chapter& chapter : game.chapters.All()) game.port.progress[chapter.id] = chapter.milestones;
}

}  // namespace curio::game
