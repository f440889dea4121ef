#include "game/shell/event_queue.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

namespace curio::game {

namespace {
// Every queue, and every clearing of one, has a generation of its own: a record's look-ups from another are
// never taken for this one's.
std::uint64_t NewGeneration() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// The first placement still waiting at or after `from`; null when none.
QueuePlace::Slot* FirstFrom(QueuePlace* p, std::uint64_t from) {
  if (!p || p->live == 0) return nullptr;
  // A run takes the placements in order, so the answer is nearly always the front (never a hole: Tidy pops them).
  if (p->slots.front().seq >= from && p->slots.front().rec) return &p->slots.front();
  auto it = std::lower_bound(p->slots.begin(), p->slots.end(), from,
                             [](const QueuePlace::Slot& s, std::uint64_t seq) { return s.seq < seq; });
  while (it != p->slots.end() && !it->rec) ++it;
  return it == p->slots.end() ? nullptr : &*it;
}

void Tidy(QueuePlace& p) {
  while (!p.slots.empty() && !p.slots.front().rec) p.slots.pop_front();
  // Holes left by nested runs are swept once they outnumber the waiting placements.
  if (p.slots.size() > 2 * p.live + 16) std::erase_if(p.slots, [](const QueuePlace::Slot& s) { return !s.rec; });
}
}  // namespace

EventQueue::EventQueue() : gen_(NewGeneration()) {}

EventQueue::EventQueue(EventQueue&& other) noexcept
    : places_(std::move(other.places_)),
      counts_(std::move(other.counts_)),
      gen_(NewGeneration()),
      next_(other.next_),
      size_(other.size_) {
  other.clear();
}

EventQueue& EventQueue::operator=(EventQueue&& other) noexcept {
  if (this == &other) return *this;
  places_ = std::move(other.places_);
  counts_ = std::move(other.counts_);
  // The records' look-ups pointed into the places that went.
  gen_ = NewGeneration();
  next_ = other.next_;
  size_ = other.size_;
  other.clear();
  return *this;
}

void EventQueue::clear() {
  places_.clear();
  counts_.clear();
  size_ = 0;
  gen_ = NewGeneration();
}

void EventQueue::Push(SubscriberPtr rec) {
  if (!rec) return;
  if (rec->queue_gen != gen_) {
    rec->queue_place = &places_[rec->room];
    rec->queue_count = &counts_[rec->name];
    rec->queue_gen = gen_;
  }
  Append(std::move(rec));
}

void EventQueue::PushAll(const std::vector<SubscriberPtr>& recs) {
  const Subscriber* prev = nullptr;
  // The last record of another place than the one before: an event's handlers mostly alternate between the
  // instant ones and those of one room.
  const Subscriber* other = nullptr;
  for (const SubscriberPtr& rec : recs) {
    if (!rec) continue;
    if (rec->queue_gen != gen_) {
      if (prev && prev->room == rec->room)
        rec->queue_place = prev->queue_place;
      else if (other && other->room == rec->room)
        rec->queue_place = other->queue_place;
      else
        rec->queue_place = &places_[rec->room];
      rec->queue_count = prev && prev->name == rec->name ? prev->queue_count : &counts_[rec->name];
      rec->queue_gen = gen_;
    }
    if (prev && prev->queue_place != rec->queue_place) other = prev;
    prev = rec.get();
    Append(rec);
  }
}

void EventQueue::Append(SubscriberPtr rec) {
  QueuePlace* place = rec->queue_place;
  ++*rec->queue_count;
  ++place->live;
  ++size_;
  place->slots.push_back({next_++, std::move(rec)});
}

QueuePlace* EventQueue::PlaceOf(const std::string& place) {
  auto it = places_.find(place);
  return it == places_.end() ? nullptr : &it->second;
}

SubscriberPtr EventQueue::TakeFirstFor(std::uint64_t from_seq, const std::string& place, std::uint64_t* seq_out,
                                       RunPlaces& run) {
  // The earlier of the first placements, at or after the run's place, of the two places.
  static const std::string instant_key = kInstant;
  // Places stay where they are until the queue is cleared, which starts a new generation; one not there yet may
  // be made by a handler of the run, so only a found place is kept.
  if (run.gen != gen_) {
    run.gen = gen_;
    run.own = run.instant = nullptr;
  }
  if (!run.own || run.own_name != place) {
    run.own = PlaceOf(place);
    run.own_name = place;
  }
  const bool with_instant = place != instant_key;
  if (!run.instant && with_instant) run.instant = PlaceOf(instant_key);
  QueuePlace* own = run.own;
  QueuePlace* instant = with_instant ? run.instant : nullptr;
  QueuePlace::Slot* a = FirstFrom(own, from_seq);
  QueuePlace::Slot* b = FirstFrom(instant, from_seq);
  QueuePlace* from = own;
  if (!a || (b && b->seq < a->seq)) {
    a = b;
    from = instant;
  }
  if (!a) return nullptr;
  if (seq_out) *seq_out = a->seq;
  SubscriberPtr rec = std::move(a->rec);
  --from->live;
  --size_;
  --*rec->queue_count;
  Tidy(*from);
  return rec;
}

size_t EventQueue::Count(const std::string& event) const {
  auto it = counts_.find(event);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace curio::game
