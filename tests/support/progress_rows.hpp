#pragma once
// The checks every chapter's row test makes of its progress rows: each event once, no row before a row it
// needs, and a row for every step of the chapter that a hint or a handler reads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/shell/game.hpp"
#include "game/shell/track.hpp"

namespace curio::test {

class RowIndex {
 public:
  explicit RowIndex(const std::vector<game::ProgressRow>& rows) : rows_(rows) {
    for (size_t i = 0; i < rows_.size(); ++i) at_.emplace(rows_[i].event, i);
  }
  bool Has(const std::string& event) const { return at_.count(event) > 0; }
  const game::ProgressRow* RowOf(const std::string& event) const {
    auto it = at_.find(event);
    return it == at_.end() ? nullptr : &rows_[it->second];
  }
  // Whether the row needs the event, directly or through the rows it needs.
  bool Waits(const std::string& event, const std::string& on) const {
    std::vector<std::string> open{event};
    std::set<std::string> seen;
    while (!open.empty()) {
      const std::string e = open.back();
      open.pop_back();
      if (!seen.insert(e).second) continue;
      const game::ProgressRow* r = RowOf(e);
      if (!r) continue;
      for (const std::string& n : r->needs) {
        if (n == on) return true;
        if (!n.empty()) open.push_back(n);
      }
    }
    return false;
  }

 private:
  const std::vector<game::ProgressRow>& rows_;
  std::map<std::string, size_t> at_;
};

inline void ExpectEachEventOnceAfterWhatItNeeds(const std::vector<game::ProgressRow>& rows) {
  std::set<std::string> seen;
  for (const auto& r : rows) {
    EXPECT_TRUE(seen.insert(r.event).second) << "twice: " << r.event;
    for (const std::string& need : r.needs)
      if (!need.empty()) {
        EXPECT_TRUE(seen.count(need)) << r.event << " comes before " << need;
      }
  }
}

// Whatever the chapter's modules give a hint or a handler needs an entry, which only a row makes. Only the
// chapter's own steps count: every one of them carries the chapter's number.
inline void ExpectEveryHintedOrSubscribedStepHasARow(game::Game& game, const RowIndex& index, char number) {
  std::set<std::string> events;
  for (const auto& [event, descriptor] : game.rules.hint.Read().items()) events.insert(event);
  for (const auto& [event, subscribers] : game.cmn.subscribers) events.insert(event);
  const std::set<std::string> kinds = {"beg", "opn", "get", "use", "clk", "dlg", "see", "win"};
  for (const std::string& e : events) {
    if (!kinds.count(game::Prefix(e))) continue;
    if (e.ends_with("_inv") || e.ends_with("_beg") || e.ends_with("_end")) continue;
    if (e.find(number) == std::string::npos) continue;
    EXPECT_NE(index.RowOf(e), nullptr) << e << " has no row";
  }
}

}  // namespace curio::test
