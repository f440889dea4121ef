// The order the bot works through a chapter's events in: the chapter's own rows, or an order built from their
// prerequisites, room opening by room opening.
#include <algorithm>
#include <string_view>

#include "engine/engine.hpp"
#include "game/cheats/bot.hpp"
#include "game/shell/track.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {

// Clicks before uses, and both before pick-ups and hidden-object wins, wherever the list allows.
void OrderNeeds(std::vector<std::string>& needs) {
  for (size_t i = 0; i < needs.size(); ++i)
    for (size_t j = i + 1; j < needs.size(); ++j) {
      const std::string& a = needs[i];
      const std::string& b = needs[j];
      if (StartsWith(a, "use") && StartsWith(b, "clk")) {
        std::swap(needs[i], needs[j]);
      } else if ((StartsWith(a, "get") || StartsWith(a, "win_ho") || bot::IsMiniHoWin(a)) &&
                 (StartsWith(b, "use") || StartsWith(b, "clk"))) {
        std::swap(needs[i], needs[j]);
      }
    }
}
}  // namespace

bool bot::IsMiniHoWin(const std::string& event) {
  // "win_", letters, at most one digit, "ho": the text between the fixed ends is the letters and the digit.
  const std::string_view e = event;
  if (e.size() < 7 || !StartsWith(e, "win_") || e.substr(e.size() - 2) != "ho") return false;
  std::string_view mid = e.substr(4, e.size() - 6);
  if (mid.back() >= '0' && mid.back() <= '9') mid.remove_suffix(1);
  return !mid.empty() && std::all_of(mid.begin(), mid.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string BotController::GetCurrentProgress() const {
  return state::Text(game.kelm_global(), "currentprogress", "std");
}

Json* BotController::GetGlobalProgress() const {
  Json& g = game.kelm_global();
  return state::Track(g, GetCurrentProgress());
}

const std::vector<ProgressRow>& BotController::GetProgressNames() {
  if (s_.use_alternate_progress) return BotGetAlternateProgressNames();
  return game.game.progress_names;
}

const std::vector<ProgressRow>& BotController::BotGetAlternateProgressNames() {
  if (alternate_) return *alternate_;
  // A copy: the chapter's own rows stay as they are.
  std::vector<ProgressRow> rows;
  for (const ProgressRow& r : game.game.progress_names) {
    if (Contains(r.event, "get_collect_") || r.event == "get_recipe1") break;
    rows.push_back(r);
    if (rows.back().needs.size() == 1 && rows.back().needs.front().empty()) rows.back().needs.clear();
  }
  std::vector<ProgressRow> out;
  if (rows.empty()) {
    alternate_ = out;
    return *alternate_;
  }
  const size_t n = rows.size();
  auto boundary = [&](size_t i) {
    const std::string& e = rows[i].event;
    return (StartsWith(e, "opn_") || i == n - 1) && !StartsWith(e, "opn_mg") && !StartsWith(e, "opn_ho");
  };
  std::vector<std::string> order;
  auto has = [&](const std::string& e) { return std::find(order.begin(), order.end(), e) != order.end(); };
  size_t s = 0, seg_begin = 0, seg_end = 0;
  bool last = false;
  while (!last) {
    size_t met = 0, b = n;
    for (size_t i = s; i < n; ++i) {
      if (!boundary(i)) continue;
      if (++met == 2) {
        b = i;
        break;
      }
    }
    std::string end_event;
    if (b < n) {
      seg_begin = s;
      seg_end = b;
      end_event = rows[b].event;
      last = b == n - 1;
      s = b;
    } else {
      end_event = rows[n - 1].event;
      last = true;
    }
    std::map<std::string, std::vector<std::string>> deps;
    for (size_t i = seg_begin; i <= seg_end && i < n; ++i) deps[rows[i].event] = rows[i].needs;
    std::function<void(const std::string&)> visit = [&](const std::string& x) {
      auto it = deps.find(x);
      if (it == deps.end()) return;
      std::vector<std::string> needs = it->second;
      deps.erase(it);  // each event is walked once per segment
      OrderNeeds(needs);
      for (const std::string& p : needs) {
        visit(p);
        if (!has(p)) order.push_back(p);
      }
    };
    visit(end_event);
  }
  for (const std::string& e : order) out.push_back(ProgressRow{e, "", {}, true});
  if (!has(rows[n - 1].event)) out.push_back(rows[n - 1]);
  alternate_ = std::move(out);
  return *alternate_;
}

}  // namespace curio::game
