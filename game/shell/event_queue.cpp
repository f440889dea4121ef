#include "game/shell/event_queue.hpp"

namespace curio::game {

void EventQueue::Push(SubscriberPtr rec) {
  if (!rec) return;
  const std::uint64_t seq = next_++;
  by_place_[rec->room].insert(seq);
  ++by_event_[rec->name];
  entries_.emplace(seq, std::move(rec));
}

void EventQueue::clear() {
  entries_.clear();
  by_place_.clear();
  by_event_.clear();
}

SubscriberPtr EventQueue::TakeFirstFor(std::uint64_t from_seq, const std::string& place, std::uint64_t* seq_out) {
  // The earlier of the first placements, at or after the run's place, of the two places.
  using Places = std::unordered_map<std::string, std::set<std::uint64_t>>;
  Places::iterator best_place = by_place_.end();
  std::set<std::uint64_t>::iterator best;
  auto consider = [&](const std::string& key) {
    auto it = by_place_.find(key);
    if (it == by_place_.end()) return;
    auto at = it->second.lower_bound(from_seq);
    if (at == it->second.end()) return;
    if (best_place == by_place_.end() || *at < *best) {
      best_place = it;
      best = at;
    }
  };
  consider(place);
  if (place != kInstant) consider(kInstant);
  if (best_place == by_place_.end()) return nullptr;
  const std::uint64_t seq = *best;
  best_place->second.erase(best);
  if (best_place->second.empty()) by_place_.erase(best_place);
  auto entry = entries_.find(seq);
  SubscriberPtr rec = std::move(entry->second);
  entries_.erase(entry);
  if (auto e = by_event_.find(rec->name); e != by_event_.end() && --e->second == 0) by_event_.erase(e);
  if (seq_out) *seq_out = seq;
  return rec;
}

size_t EventQueue::Count(const std::string& event) const {
  auto it = by_event_.find(event);
  return it == by_event_.end() ? 0 : it->second;
}

}  // namespace curio::game
