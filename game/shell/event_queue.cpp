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

// More entries than a few chapters' events are not kept from one queue to the next.
constexpr std::size_t kCountEntriesKept = 8192;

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

// A moved queue keeps its generation: its records' look-ups point into the places and counts that move with it.
// The queue left behind starts a new one.
EventQueue::EventQueue(EventQueue&& other) noexcept
    : places_(std::move(other.places_)),
      counts_(std::move(other.counts_)),
      gen_(other.gen_),
      next_(other.next_),
      size_(other.size_) {
  other.counts_.clear();
  other.Reset();
}

EventQueue& EventQueue::operator=(EventQueue&& other) noexcept {
  if (this == &other) return *this;
  // Records of this queue's own generation pointed into the places that go; none has the other's.
  places_ = std::move(other.places_);
  counts_ = std::move(other.counts_);
  recent_ = {};
  gen_ = other.gen_;
  next_ = other.next_;
  size_ = other.size_;
  other.counts_.clear();
  other.Reset();
  return *this;
}

void EventQueue::clear() {
  // The count entries stay for the events queued again (a new generation reads them as 0), unless the
  // chapters played have left too many.
  if (counts_.size() > kCountEntriesKept) counts_.clear();
  Reset();
}

void EventQueue::Reset() {
  places_.clear();
  recent_ = {};
  size_ = 0;
  gen_ = NewGeneration();
}

EventQueue::CountTable EventQueue::TakeCountEntries() {
  CountTable out = std::move(counts_);
  counts_.clear();
  // The records queued here point into the entries that went: from now on this queue counts nothing.
  gen_ = NewGeneration();
  if (out.size() > kCountEntriesKept) out.clear();
  return out;
}

void EventQueue::KeepCountEntries(CountTable&& entries) {
  if (!counts_.empty() || size_ != 0) return;
  counts_ = std::move(entries);
  // Taken from another queue: none of them is this generation's.
  gen_ = NewGeneration();
}

void EventQueue::Push(SubscriberPtr rec) {
  if (!rec) return;
  if (rec->queue_gen != gen_) {
    rec->queue_place = PlaceFor(rec->room);
    rec->queue_count = CountFor(rec->name);
    rec->queue_gen = gen_;
  }
  Append(std::move(rec));
}

void EventQueue::PushAll(const std::vector<SubscriberPtr>& recs) {
  const Subscriber* prev = nullptr;
  for (const SubscriberPtr& rec : recs) {
    if (!rec) continue;
    if (rec->queue_gen != gen_) {
      // An event's handlers mostly alternate between the instant ones and those of one or two rooms.
      rec->queue_place = PlaceFor(rec->room);
      rec->queue_count = prev && prev->name == rec->name ? prev->queue_count : CountFor(rec->name);
      rec->queue_gen = gen_;
    }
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

QueuePlace* EventQueue::PlaceFor(const std::string& place) {
  for (const RecentPlace& r : recent_)
    if (r.name && *r.name == place) return r.place;
  auto& [name, found] = *places_.try_emplace(place).first;
  recent_[recent_next_++ % recent_.size()] = {&name, &found};
  return &found;
}

std::size_t* EventQueue::CountFor(const std::string& event) {
  CountEntry& entry = counts_.try_emplace(event).first->second;
  if (entry.gen != gen_) entry = {gen_, 0};
  return &entry.n;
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
  if (rec->queue_gen == gen_) --*rec->queue_count;
  Tidy(*from);
  return rec;
}

size_t EventQueue::Count(const std::string& event) const {
  auto it = counts_.find(event);
  return it == counts_.end() || it->second.gen != gen_ ? 0 : it->second.n;
}

}  // namespace curio::game
