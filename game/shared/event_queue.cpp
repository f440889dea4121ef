#include "game/shared/event_queue.hpp"

#include <algorithm>

namespace curio::game {

SubscriberPtr EventQueue::TakeFirstMatch(std::uint64_t from_seq, const std::function<bool(const Subscriber&)>& match,
                                         std::uint64_t* seq_out) {
  // Placements stay in sequence order (new ones go to the end), so the run's place is found by search.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), from_seq,
                             [](const Entry& e, std::uint64_t s) { return e.seq < s; });
  for (; it != entries_.end(); ++it) {
    if (it->rec && match(*it->rec)) {
      SubscriberPtr rec = std::move(it->rec);
      if (seq_out) *seq_out = it->seq;
      entries_.erase(it);
      return rec;
    }
  }
  return nullptr;
}

size_t EventQueue::Count(const std::string& event) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.rec && e.rec->name == event; }));
}

}  // namespace curio::game
