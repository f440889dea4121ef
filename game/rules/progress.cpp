// Progress events: mark and test the entries of the current progress type, with their analytics.
#include <fmt/printf.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kNoTrack = "Progress: no progress type in play for ";
constexpr const char* kNoEntry = "Progress: no entry for the event ";
constexpr const char* kFinaleMain = "win_absorption3";
constexpr const char* kFinaleBonus = "win_imprisonment4";
constexpr const char* kHintCountRequest = "analytics.hint_count";

std::string Percent(double v) { return fmt::sprintf("%.2f %%", v); }

const std::vector<std::string>& Steps(const PortHub& port, const char* chapter) {
  static const std::vector<std::string> kNone;
  auto it = port.progress.find(chapter);
  return it == port.progress.end() ? kNone : it->second;
}

int Occurrences(const std::vector<std::string>& list, const std::string& event) {
  return static_cast<int>(std::count(list.begin(), list.end(), event));
}
}  // namespace

// The entry of an event in the current track: null when there is none (nothing is created).
static Json* FindEntry(Game& game, const std::string& event) {
  Json* track = state::Track(game.kelm_global(), game.prg.current);
  Json* entry = track ? state::Find(*track, event) : nullptr;
  return entry && entry->is_object() ? entry : nullptr;
}

// An event without an entry is no row of the chapter: it reads as not done, and cheat builds say so.
static void NoEntry(Game& game, const std::string& event) {
  if (game.engine.settings.cheat && !game.prg.current.empty())
    game.engine.log.Write(kNoEntry + event + " in \"" + game.prg.current + "\"; it reads as not done");
}

bool CommonImpl::IsEventDone(const std::string& event) {
  const Json* entry = FindEntry(game, event);
  if (!entry) NoEntry(game, event);
  return entry && state::Num(*entry, "done") == 1;
}

bool CommonImpl::IsEventStart(const std::string& event) {
  const Json* entry = FindEntry(game, event);
  if (!entry) NoEntry(game, event);
  return entry && state::Num(*entry, "start") > 0;
}

void CommonImpl::SetEventStart(const std::string& event) {
  if (game.prg.current.empty()) {
    engine().log.Write(kNoTrack + event);
    return;
  }
  Json& track = state::Obj(state::Obj(game.kelm_global(), "progress"), game.prg.current);
  state::Obj(track, event)["start"] = 1;
  if (!track[event].contains("done")) track[event]["done"] = 0;
}

void CommonImpl::SetEventDone(const std::string& event) {
  auto& e = engine();
  if (game.prg.current.empty()) {
    e.log.Write(kNoTrack + event);
    return;
  }
  Json& g = game.kelm_global();
  Json& track = state::Obj(state::Obj(g, "progress"), game.prg.current);
  Json& entry = state::Obj(track, event);
  // A step is reported once: marking it again (a handler run twice, a replayed save) counts nothing more.
  const bool again = state::Num(entry, "done") == 1;
  entry["done"] = 1;
  if (!entry.contains("start")) entry["start"] = 0;
  if (again) return;

  if (!g.contains("level")) g["level"] = 0;
  const std::string prefix = Common::GetObjectPrefix(event);
  const std::string short_name = Common::GetObjectName(event);
  engine::Bridge& bridge = e.bridge();

  if (prefix == "get" || prefix == "use") {
    g["progress_count"] = state::Int(g, "progress_count") + 1;
    bridge.Request(kHintCountRequest, Json{{"count", state::Int(g, "hint_counter")}});
    bridge.Analytics("LevelUp", Json{{"level", g["progress_count"]}});
  }
  if (!g.contains("level1_progress_count") || !g.contains("level2_progress_count") ||
      !g.contains("level3_progress_count")) {
    g["level1_progress_count"] = 0;
    g["level2_progress_count"] = 0;
    g["level3_progress_count"] = 0;
  }
  if (!g.contains("levelext_progress_count")) g["levelext_progress_count"] = 0;

  if (prefix == "win" || prefix == "use" || prefix == "opn") {
    const auto& l1 = Steps(game.port, "level1");
    const auto& l2 = Steps(game.port, "level2");
    const auto& l3 = Steps(game.port, "level3");
    const auto& lx = Steps(game.port, "levelext");
    const double total = static_cast<double>(l1.size() + l2.size() + l3.size());
    auto main_progress = [&](double steps) { return total > 0 ? Percent(100 * steps / total) : Percent(0); };
    for (int i = Occurrences(l1, event); i > 0; --i) {
      g["level1_progress_count"] = state::Int(g, "level1_progress_count") + 1;
      bridge.Analytics("GameProgressMain",
                       Json{{"game_progress_main", main_progress(state::Num(g, "level1_progress_count"))},
                            {"progress_name", event}});
    }
    const Json* std_common = state::TrackCommon(g, "std");
    const std::string std_chapter = std_common ? state::Text(*std_common, "chapter") : std::string();
    if (std_chapter == "level2") {
      for (int i = Occurrences(l2, event); i > 0; --i) {
        g["level2_progress_count"] = state::Int(g, "level2_progress_count") + 1;
        bridge.Analytics("GameProgressMain",
                         Json{{"game_progress_main", main_progress(l1.size() + state::Num(g, "level2_progress_count"))},
                              {"progress_name", event}});
      }
    } else if (std_chapter == "level3") {
      for (int i = Occurrences(l3, event); i > 0; --i) {
        g["level3_progress_count"] = state::Int(g, "level3_progress_count") + 1;
        const std::string pct = event == kFinaleMain
                                    ? Percent(100)
                                    : main_progress(l1.size() + l2.size() + state::Num(g, "level3_progress_count"));
        bridge.Analytics("GameProgressMain", Json{{"game_progress_main", pct}, {"progress_name", event}});
      }
    }
    const Json* ext_common = state::TrackCommon(g, "ext");
    const std::string ext_chapter = ext_common ? state::Text(*ext_common, "chapter") : std::string();
    if (ext_chapter.size() >= 6 && ext_chapter.substr(5) == "ext") {
      for (int i = Occurrences(lx, event); i > 0; --i) {
        g["levelext_progress_count"] = state::Int(g, "levelext_progress_count") + 1;
        const double n = static_cast<double>(lx.size());
        const std::string pct = event == kFinaleBonus
                                    ? Percent(100)
                                    : Percent(n > 0 ? 100 * state::Num(g, "levelext_progress_count") / n : 0);
        bridge.Analytics("GameProgressBonus", Json{{"game_progress_bonus", pct}, {"progress_name", event}});
      }
    }
  }

  if (game.port.inDevices() == 1) {
    if (prefix == "opn") {
      bridge.Analytics("UnlockLocation", Json{{"loc_name", short_name}});
    } else if (prefix == "get") {
      bridge.Analytics("GetItem", Json{{"item", short_name}});
    } else if (prefix == "win") {
      const std::string room = game.room.GetCurrent();
      std::string room_short = Common::GetObjectName(room);
      std::string room_prefix = Common::GetObjectPrefix(room);
      if (room_short.empty()) room_short = "empty";
      if (room_prefix.empty()) room_prefix = "rm";
      if (room_prefix == "mg" || room_prefix == "rm") {
        Json& ho_and_mg = state::Obj(g, "ho_and_mg");
        g["level"] = state::Int(g, "level") + 1;
        const bool coins = balance_type && *balance_type == 3;
        const double amount = coins ? bridge.Coins().value_or(0) : bridge.Energy().value_or(0);
        const std::string energy_type = bridge.EconomyType().value_or("");
        bridge.NamedEvent("levelUp",
                          Json{{"energy_type", energy_type}, {"level", g["level"]}, {"energy_count", amount}});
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
    }
  }

  if (prefix == "opn" && bridge.MarketingPresent().value_or(false))
    bridge.Request(engine::bridge_req::kPlacement, Json{{"name", "unlock_new_location"}, {"location", short_name}});
}

}  // namespace curio::game
