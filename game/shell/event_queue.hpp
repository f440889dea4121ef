#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace curio::game {

// One registration of an event handler: where it may run ("instant", a room module's name or a deploy item's
// `inv_` name), the handler, and the event it was registered under.
struct Subscriber {
  std::string room;
  std::function<void()> func;
  std::string name;
};
using SubscriberPtr = std::shared_ptr<Subscriber>;

inline constexpr const char* kInstant = "instant";

// The deferred event queue. It holds the very subscriber records (one may stand in it several times); each
// placement carries a sequence number, so a run can find its place again after a nested run took records out
// from under it: every placement runs exactly once. Placements are indexed by the place they run in, so a run
// for one room never looks at the records waiting for the others.
class EventQueue {
 public:
  void Push(SubscriberPtr rec);
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear();
  // Removes and answers the first placement at or after `from_seq` whose record runs in `place` or is
  // "instant"; null when none.
  SubscriberPtr TakeFirstFor(std::uint64_t from_seq, const std::string& place, std::uint64_t* seq_out);
  // How many placements of a record of this event are queued.
  size_t Count(const std::string& event) const;

 private:
  std::map<std::uint64_t, SubscriberPtr> entries_;
  std::unordered_map<std::string, std::set<std::uint64_t>> by_place_;
  std::unordered_map<std::string, size_t> by_event_;
  std::uint64_t next_ = 1;
};

}  // namespace curio::game
