#include "game/cheats/forcing.hpp"

#include "game/cheats/cheater.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::forcing {

using engine::Json;

namespace {
constexpr const char* kTaskKey = "task_current";
constexpr const char* kTutorial = "see_tutorial";
// The expedition hands out no key task.
constexpr const char* kExpedition = "exp";

// What the play of a row leaves behind besides its handlers' scene changes, as its chapter declares it: the key
// task its end hands out, which is the current one from then on, the task note's flag and the tutorial offer the
// player has answered by the next step.
void AsPlayed(Game& game, Json& track, const ProgressRow& row) {
  if (!row.task_entry.empty() && !row.key_task.empty()) state::Obj(track, row.task_entry)[row.key_task] = true;
  if (!row.tutorial_page.empty()) {
    game.cmn.TutorialSetShown(row.tutorial_page);
    if (Json* tutorial = state::Find(track, kTutorial); tutorial && tutorial->is_object()) (*tutorial)["start"] = 1;
  }
  if (row.key_task.empty() || TrackType(game) == kExpedition) return;
  game.kelm_global()[kTaskKey] = row.key_task;
  // The button shows the task as after a load: the card that announces a new one is the play's own.
  game.interface.KeyUpdate();
}
}  // namespace

std::vector<ProgressRow> Rows(Game& game) {
  const Chapter* c = CurrentChapter(game);
  return c && c->progress_rows ? c->progress_rows() : game.game.progress_names;
}

std::vector<std::string> RoomNames(Game& game) {
  const Chapter* c = CurrentChapter(game);
  return c && !c->modules.empty() ? c->ModuleNames() : game.game.room_names;
}

std::string TrackType(Game& game) {
  if (!game.prg.current.empty()) return game.prg.current;
  const Json& g = game.kelm_global();
  return g.is_object() ? state::Text(g, "currentprogress") : std::string();
}

Json* Track(Game& game) {
  Json& g = game.kelm_global();
  if (!g.is_object()) return nullptr;
  return state::Track(g, TrackType(game));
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
  AsPlayed(game, *track, rows[row - 1]);
  return true;
}

void WithFlag(Game& game, const std::function<void()>& run) {
  if (Cheater* panel = Cheater::Of(game)) {
    const bool was = panel->is_progress_executing_now;
    panel->is_progress_executing_now = true;
    run();
    // The run may have reloaded the panel.
    if (Cheater* after = Cheater::Of(game)) after->is_progress_executing_now = was;
    return;
  }
  // Without the desktop panel the interface asks the flag of nobody: it is held up here for the run.
  const ScopedOverride<bool()> up(game.interface.widgets.cheater.IsForcing, [] { return true; });
  run();
}

void JumpTo(Game& game, const std::string& room, int fade) {
  if (game.common.IsInSubRoom()) game.cmn.CloseSubRoom(false);
  game.common.GotoRoom(room, fade, false);
}

}  // namespace curio::game::forcing
