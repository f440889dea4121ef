#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text_hash.hpp"

namespace curio::game {

struct QueuePlace;

// One registration of an event handler: where it may run ("instant", a room module's name or a deploy item's
// `inv_` name), the handler, and the event it was registered under.
struct Subscriber {
  Subscriber() = default;
  Subscriber(std::string_view where, std::function<void()>&& handler, const std::string& event)
      : room(where), func(std::move(handler)), name(event) {}

  std::string room;
  std::function<void()> func;
  std::string name;
  // The queue's own look-ups for this record (its place and its event's count), valid for the queue generation
  // that made them, so that queueing a record again looks nothing up by text.
  std::uint64_t queue_gen = 0;
  QueuePlace* queue_place = nullptr;
  std::size_t* queue_count = nullptr;
};
using SubscriberPtr = std::shared_ptr<Subscriber>;

inline constexpr const char* kInstant = "instant";

// The placements waiting to run in one place, in the order they were made; a taken one leaves an empty slot
// until the front reaches it or the list is compacted.
struct QueuePlace {
  struct Slot {
    std::uint64_t seq;
    SubscriberPtr rec;
  };
  std::deque<Slot> slots;
  std::size_t live = 0;
};

// The deferred event queue. It holds the very subscriber records (one may stand in it several times); each
// placement carries a sequence number, so a run can find its place again after a nested run took records out
// from under it: every placement runs exactly once. Placements are indexed by the place they run in, so a run
// for one room never looks at the records waiting for the others.
class EventQueue {
 public:
  EventQueue();
  EventQueue(EventQueue&& other) noexcept;
  EventQueue& operator=(EventQueue&& other) noexcept;
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  void Push(SubscriberPtr rec);
  // Pushes each record in order, as Push does; a record that shares its place or its event with the one before
  // it shares that look-up.
  void PushAll(const std::vector<SubscriberPtr>& recs);
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear();
  // A run's look-ups of its two places, kept from one take to the next while the queue is not cleared and the
  // run's place is the same (a handler may change the room the run was asked for).
  struct RunPlaces {
    std::uint64_t gen = 0;
    std::string own_name;
    QueuePlace* own = nullptr;
    QueuePlace* instant = nullptr;
  };
  // Removes and answers the first placement at or after `from_seq` whose record runs in `place` or is
  // "instant"; null when none. A run that takes one record after another passes the same `run` each time.
  SubscriberPtr TakeFirstFor(std::uint64_t from_seq, const std::string& place, std::uint64_t* seq_out, RunPlaces& run);
  // How many placements of a record of this event are queued.
  size_t Count(const std::string& event) const;

  // The events' count entries, all at zero, for the queue of the next start: a chapter queues the same events
  // at every load, and finds them made. What the queue holds stays as it is, but it counts nothing any more.
  struct CountEntry {
    std::uint64_t gen = 0;  // the count is the queue's own while this is its generation, and 0 otherwise
    std::size_t n = 0;
  };
  using CountTable = std::unordered_map<std::string, CountEntry, engine::TextHash, std::equal_to<>>;
  CountTable TakeCountEntries();
  // Takes up another queue's entries; only an empty queue that counted nothing yet does.
  void KeepCountEntries(CountTable&& entries);

 private:
  QueuePlace* PlaceOf(const std::string& place);
  // Empty, in a generation of its own; the count entries stay.
  void Reset();
  // The place of this name, made when missing; the last few found are answered without a look-up.
  QueuePlace* PlaceFor(const std::string& place);
  // This event's count in this generation, made (or set back to 0) when missing.
  std::size_t* CountFor(const std::string& event);
  void Append(SubscriberPtr rec);

  // Places and counts are never erased before `clear`, so the records' pointers to them stay good.
  std::unordered_map<std::string, QueuePlace, engine::TextHash, std::equal_to<>> places_;
  CountTable counts_;
  // The places found last, by the table's own keys and values: good until `clear` or a move, which empty it.
  struct RecentPlace {
    const std::string* name = nullptr;
    QueuePlace* place = nullptr;
  };
  std::array<RecentPlace, 4> recent_{};
  std::size_t recent_next_ = 0;
  std::uint64_t gen_;
  std::uint64_t next_ = 1;
  std::size_t size_ = 0;
};

}  // namespace curio::game
