#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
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
// from under it: every placement runs exactly once.
class EventQueue {
 public:
  struct Entry {
    std::uint64_t seq;
    SubscriberPtr rec;
  };

  void Push(SubscriberPtr rec) { entries_.push_back({next_++, std::move(rec)}); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  const std::deque<Entry>& entries() const { return entries_; }
  // Removes and answers the first placement at or after `from_seq` that matches; null when none.
  SubscriberPtr TakeFirstMatch(std::uint64_t from_seq, const std::function<bool(const Subscriber&)>& match,
                               std::uint64_t* seq_out);
  // How many placements of a record of this event are queued.
  size_t Count(const std::string& event) const;

 private:
  std::deque<Entry> entries_;
  std::uint64_t next_ = 1;
};

}  // namespace curio::game
