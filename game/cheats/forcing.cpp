#include "game/cheats/forcing.hpp"

#include "game/shell/saved_state.hpp"

namespace curio::game::forcing {

using engine::Json;

std::vector<ProgressRow> Rows(Game& game) {
  const Chapter* c = CurrentChapter(game);
  return c && c->progress_rows ? c->progress_rows() : game.game.progress_names;
}

std::vector<std::string> RoomNames(Game& game) {
  const Chapter* c = CurrentChapter(game);
  return c && !c->modules.empty() ? c->ModuleNames() : game.game.room_names;
}

Json* Track(Game& game) {
  Json& g = game.kelm_global();
  if (!g.is_object()) return nullptr;
  return state::Track(g, state::Text(g, "currentprogress"));
}

bool RowDone(Game& game, const std::vector<ProgressRow>& rows, int row) {
  Json* track = Track(game);
  if (!track || row < 1 || row > static_cast<int>(rows.size())) return false;
  const Json* entry = state::Find(*track, rows[row - 1].event);
  return entry && state::Num(*entry, "done") == 1;
}

bool ForceRow(Game& game, const std::vector<ProgressRow>& rows, int row) {
  Json* track = Track(game);
  if (!track || row < 1 || row > static_cast<int>(rows.size()) || RowDone(game, rows, row)) return false;
  const std::string event = rows[row - 1].event;
  Json& entry = (*track)[event];
  if (!entry.is_object()) entry = Json{{"done", 0}, {"start", 0}};
  entry["done"] = 1;
  game.common.AddSubscribersToQueue(event);
  return true;
}

}  // namespace curio::game::forcing
