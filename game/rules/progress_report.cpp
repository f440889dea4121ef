// The progress analytics: what a step newly marked done reports, and the change of location. Marking a step is
// progress.cpp's; this file only listens on `cmn.StepDone` and on the room switch's announcement, and counts the
// story steps per registered chapter.
#include <fmt/printf.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kHintCountRequest = "analytics.hint_count";

std::string Percent(double v) { return fmt::sprintf("%.2f %%", v); }

const std::vector<std::string>& Milestones(const PortHub& port, const std::string& chapter) {
  static const std::vector<std::string> kNone;
  auto it = port.progress.find(chapter);
  return it == port.progress.end() ? kNone : it->second;
}

int Occurrences(const std::vector<std::string>& list, const std::string& event) {
  return static_cast<int>(std::count(list.begin(), list.end(), event));
}

// The counters start at 0: the main story's together, when any of them is missing, a bonus chapter's alone.
void EnsureCounters(Game& game, Json& g) {
  bool main_missing = false;
  for (const Chapter& c : game.chapters.All())
    if (c.story == ChapterStory::Main && !g.contains(c.Counter())) main_missing = true;
  for (const Chapter& c : game.chapters.All())
    if (c.story == ChapterStory::Main ? main_missing : !g.contains(c.Counter())) g[c.Counter()] = 0;
}

// Each chapter's steps count while its track plays it; the first chapter's count in every chapter. A main
// chapter's percentage is of the whole main story and takes the chapters before it as complete; a bonus chapter
// counts against its own list. The finale reports 100 % whatever was missed.
void ReportStoryPercent(Game& game, Json& g, const std::string& event) {
  engine::Bridge& bridge = game.engine.bridge();
  double total = 0;
  for (const Chapter& c : game.chapters.All())
    if (c.story == ChapterStory::Main) total += static_cast<double>(Milestones(game.port, c.id).size());
  double before = 0;  // the main-story steps of the chapters before this one
  for (const Chapter& c : game.chapters.All()) {
    const std::vector<std::string>& steps = Milestones(game.port, c.id);
    const bool main = c.story == ChapterStory::Main;
    const Json* common = state::TrackCommon(g, c.track);
    const bool playing = common && state::Text(*common, "chapter") == c.id;
    if (c.counted_always || playing) {
      const std::string counter = c.Counter();
      for (int i = Occurrences(steps, event); i > 0; --i) {
        g[counter] = state::Int(g, counter) + 1;
        const double n = state::Num(g, counter);
        std::string pct;
        if (!c.finale.empty() && event == c.finale)
          pct = Percent(100);
        else if (main)
          pct = Percent(total > 0 ? 100 * (before + n) / total : 0);
        else
          pct = Percent(steps.empty() ? 0 : 100 * n / static_cast<double>(steps.size()));
        if (main)
          bridge.Analytics("GameProgressMain", Json{{"game_progress_main", pct}, {"progress_name", event}});
        else
          bridge.Analytics("GameProgressBonus", Json{{"game_progress_bonus", pct}, {"progress_name", event}});
      }
    }
    if (main) before += static_cast<double>(steps.size());
  }
}
}  // namespace

// A won mini-game or in-zone puzzle on a device: its level-up and progression reports.
void CommonImpl::ReportGameWin(const std::string& event) {
  Json& g = game.kelm_global();
  engine::Bridge& bridge = engine().bridge();
  const std::string room = game.room.GetCurrent();
  std::string room_short = Common::GetObjectName(room);
  std::string room_prefix = Common::GetObjectPrefix(room);
  if (room_short.empty()) room_short = "empty";
  if (room_prefix.empty()) room_prefix = "rm";
  if (room_prefix != "mg" && room_prefix != "rm") return;
  Json& ho_and_mg = state::Obj(g, "ho_and_mg");
  g["level"] = state::Int(g, "level") + 1;
  const bool coins = balance_type && *balance_type == 3;
  const double amount = coins ? bridge.Coins().value_or(0) : bridge.Energy().value_or(0);
  const std::string energy_type = bridge.EconomyType().value_or("");
  bridge.NamedEvent("levelUp", Json{{"energy_type", energy_type}, {"level", g["level"]}, {"energy_count", amount}});
  const std::string mg = "mg_" + room_short;
  const double duration = LogEvents_Exit_subgame("mg", mg);
  const bool skipped = game.port.skip_mg;
  bridge.Analytics("CompleteMiniGame",
                   Json{{"mg_name", room_short + "|" + event}, {"skip", skipped ? "true" : "false"}});
  ho_and_mg["current_mg_reset"] = 0;
  game.port.skip_mg = false;
  const double earned = amount - state::Num(g, "energy_count_start");
  // What the gate took while the game was played, never a difference of two balances.
  double spent = SpentSince(mg);
  if (skipped) spent = std::max(spent, bridge.Cost("skip").value_or(0));
  bridge.NamedEvent("finishProgressionEvent", Json{{"energy_type", energy_type},
                                                   {"eventName", mg},
                                                   {"duration", duration},
                                                   {"spent", spent},
                                                   {"earned", earned}});
}

void CommonImpl::ReportChangeLocation(const std::string& room, const std::string& on_screen) {
  if (!state::Find(game.kelm_global(), "progress")) return;
  std::string out = game.common.GetPrevRoom();
  if (out.empty()) out = on_screen;
  if (out.empty()) out = "empty";
  engine().bridge().Analytics("ChangeLocation", Json{{"name_out", out}, {"name_input", room}});
}

void CommonImpl::ReportStep(const std::string& event) {
  Json& g = game.kelm_global();
  engine::Bridge& bridge = engine().bridge();
  if (!g.contains("level")) g["level"] = 0;
  const std::string prefix = Common::GetObjectPrefix(event);
  const std::string short_name = Common::GetObjectName(event);

  if (prefix == "get" || prefix == "use") {
    g["progress_count"] = state::Int(g, "progress_count") + 1;
    bridge.Request(kHintCountRequest, Json{{"count", state::Int(g, "hint_counter")}});
    bridge.Analytics("LevelUp", Json{{"level", g["progress_count"]}});
  }
  EnsureCounters(game, g);
  if (prefix == "win" || prefix == "use" || prefix == "opn") ReportStoryPercent(game, g, event);

  if (game.port.inDevices() == 1) {
    if (prefix == "opn")
      bridge.Analytics("UnlockLocation", Json{{"loc_name", short_name}});
    else if (prefix == "get")
      bridge.Analytics("GetItem", Json{{"item", short_name}});
    else if (prefix == "win")
      ReportGameWin(event);
  }

  if (prefix == "opn" && bridge.MarketingPresent().value_or(false))
    bridge.Request(engine::bridge_req::kPlacement, Json{{"name", "unlock_new_location"}, {"location", short_name}});
}

}  // namespace curio::game
