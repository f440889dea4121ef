#include "game/cheats/forcing.hpp"

#include "game/cheats/cheater.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::forcing {

using engine::Json;

namespace {
// What the play of a row leaves behind besides its handlers' scene changes: the key task its end hands out, which
// is the current one from then on (a room's first visit, a conversation's or a find's follow-up), and for the
// tutorial's row the task note it takes, kept as a flag of the room's entry, and the tutorial offer it shows,
// which the player has answered by the next step.
struct PlayedRow {
  const char* event;
  const char* task;
  const char* flag_entry = nullptr;  // the entry whose flag named like the task the play sets
  const char* page = nullptr;
};
constexpr PlayedRow kPlayed[] = {
    {"see_policestation1_tutorial", "task_1_1", "opn_policestation1", "tutorial_start"},
    {"dlg_policestation1_chris1_1", "task_1_2"},
    // A mother's note, taken after her conversation, keeps its flag in her conversation's entry.
    {"dlg_level1_inv_mother1_1", "task_1_3", "dlg_level1_inv_mother1_1"},
    {"opn_souvenirshop1", "task_1_4", "opn_souvenirshop1"},
    {"see_souvenirshop1_guardian1", "task_1_5", "opn_souvenirshop1"},
    {"dlg_level1_inv_mother1_2", "task_1_6", "dlg_level1_inv_mother1_2"},
    {"dlg_magicspring1_keeper1_1", "task_1_7"},
    {"get_essencevessel1", "task_1_8"},
    {"dlg_level1_inv_mother1_3", "task_1_9", "dlg_level1_inv_mother1_3"},
    {"get_appleslice1", "task_1_10"},
    {"get_coordinatestoken1", "task_1_11"},
    {"opn_anotherportal2", "task_2_1"},
    {"dlg_level2_inv_mother2_1", "task_2_2"},
    {"opn_attic2", "task_2_3"},
    {"opn_anotherstore2", "task_2_4"},
    {"opn_storeroom2", "task_2_5"},
    {"opn_changedportal2", "task_2_6"},
    {"dlg_anothersource2_ladya2_1", "task_2_7"},
    {"opn_fightwithladya2", "task_2_8"},
    {"opn_worldshall3", "task_3_1"},
    {"win_historyofevents3", "task_3_2", "opn_worldshall3"},
    {"opn_backyard3", "task_3_3"},
    {"opn_housebasement3", "task_3_4", "opn_housebasement3"},
    {"opn_magicalreserve3", "task_3_5", "opn_magicalreserve3"},
    {"dlg_level3_inv_mother3_1", "task_3_6"},
    {"dlg_sourcecore3_keeper3_2", "task_3_7"},
    // The second of a pair taken gives the pair's task: the later of the two in story order.
    {"get_dumbskull3", "task_3_8"},
    {"get_dischargedstaff3", "task_3_9"},
    {"opn_souvenirstore3", "task_3_10"},
    {"beg_levelext", "task_4_1"},
    {"opn_storagecontrol4", "task_4_2"},
    {"get_sampleofspoiledenergy4", "task_4_3"},
    {"see_anim_ladysareality4", "task_4_4"},
    {"see_anothersource4_ladyaleaves", "task_4_5"},
    {"win_realitycomparison4", "task_4_6", "opn_anothersource4"},
    {"win_deploy_inv_richardsdiary4ho", "task_4_7"},
    {"see_anotherstore4_returnbymotorbike4", "task_4_8", "opn_anothersource4"},
    {"opn_changedhall4", "task_4_9"},
    {"see_changedcontrol4_barrier4", "task_4_10"},
    {"see_changedcontrol4_magictrace4", "task_4_11"},
    {"get_toyhammer4", "task_4_12"},
    {"win_cavecollapse4ho", "task_4_13"},
    {"get_artifactofimprisonment4", "task_4_14"},
};
constexpr const char* kTaskKey = "task_current";
constexpr const char* kTutorial = "see_tutorial";
// The expedition hands out no key task.
constexpr const char* kExpedition = "exp";

void AsPlayed(Game& game, Json& track, const std::string& event) {
  for (const PlayedRow& p : kPlayed) {
    if (event != p.event) continue;
    if (p.flag_entry) state::Obj(track, p.flag_entry)[p.task] = true;
    if (p.page) {
      game.cmn.TutorialSetShown(p.page);
      if (Json* tutorial = state::Find(track, kTutorial); tutorial && tutorial->is_object()) (*tutorial)["start"] = 1;
    }
    if (TrackType(game) == kExpedition) return;
    game.kelm_global()[kTaskKey] = p.task;
    // The button shows the task as after a load: the card that announces a new one is the play's own.
    game.interface.KeyUpdate();
  }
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
  AsPlayed(game, *track, event);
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
