#include "engine/clock.hpp"

#include <algorithm>

namespace curio::engine {

Clock::Task& Clock::TaskTable::Make(std::uint64_t made) {
  if (free_.empty()) {
    const auto first = static_cast<std::uint32_t>(pages_.size()) * kPage;
    pages_.push_back(std::make_unique<Task[]>(kPage));
    for (std::uint32_t p = kPage; p-- > 0;) free_.push_back(first + p);
  }
  const std::uint32_t place = free_.back();
  free_.pop_back();
  ++count_;
  Task& t = Place(place);
  t.id = (made << 32) | place;
  return t;
}

void Clock::TaskTable::Erase(Task& task) {
  const auto place = static_cast<std::uint32_t>(task.id);
  task.id = 0;
  task.seq = 0;
  // Swapped out, so the place is left empty whatever a move would leave behind.
  std::function<void()> end;
  Tick tick;
  end.swap(task.on_end);
  tick.swap(task.on_tick);
  --count_;
  free_.push_back(place);
}

// The heaps have four children to a node: half the levels of a binary heap, for an end that is made and one that
// is taken nearly every time a task is.
namespace {
constexpr size_t kDueArity = 4;
}

void Clock::Push(Task& t) {
  Heap& heap = HeapOf(t.domain);
  const Due due{t.end, t.seq, &t};
  size_t i = heap.size();
  heap.push_back(due);
  Due* h = heap.data();
  while (i > 0) {
    const size_t parent = (i - 1) / kDueArity;
    if (!Later{}(h[parent], due)) break;
    h[i] = h[parent];
    i = parent;
  }
  h[i] = due;
  // Cancelled tasks leave entries behind; keep them from piling up.
  if (heap.size() > 64 && heap.size() > 2 * tasks_.size()) Compact(heap);
}

void Clock::Pop(Heap& heap) {
  const Due last = heap.back();
  heap.pop_back();
  const size_t n = heap.size();
  if (n == 0) return;
  Due* h = heap.data();
  size_t i = 0;
  for (;;) {
    const size_t first = kDueArity * i + 1;
    if (first >= n) break;
    size_t best = first;
    const size_t end = std::min(first + kDueArity, n);
    for (size_t c = first + 1; c < end; ++c)
      if (Later{}(h[best], h[c])) best = c;
    if (!Later{}(last, h[best])) break;
    h[i] = h[best];
    i = best;
  }
  h[i] = last;
}

void Clock::Compact(Heap& heap) {
  std::erase_if(heap, [](const Due& d) { return !d.Live(); });
  // In order is a heap of any shape.
  std::sort(heap.begin(), heap.end(), [](const Due& a, const Due& b) { return Later{}(b, a); });
}

const Clock::Due* Clock::Top(Heap& heap) {
  while (!heap.empty()) {
    const Due& d = heap.front();
    if (d.Live()) return &d;
    Pop(heap);
  }
  return nullptr;
}

TaskId Clock::Schedule(Domain domain, double delay, std::function<void()> on_end, Tick on_tick) {
  if (!(delay > 0)) delay = 0;  // NaN and negatives end at once
  double base = DomainNow(domain);
  const bool ticks = static_cast<bool>(on_tick);
  Task& t = tasks_.Make(next_id_++);
  t.domain = domain;
  t.start = base;
  t.end = base + delay;
  t.seq = next_seq_++;
  // A place is empty when it is made: swapping fills it without the steps of an assignment.
  t.on_end.swap(on_end);
  t.on_tick.swap(on_tick);
  const TaskId id = t.id;
  Push(t);
  if (ticks) ticking_.push_back(id);
  return id;
}

void Clock::Cancel(TaskId id) {
  if (Task* t = tasks_.Find(id)) tasks_.Erase(*t);
}

double Clock::Remaining(TaskId id) const {
  const Task* t = tasks_.Find(id);
  if (!t) return 0;
  return std::max(0.0, t->end - DomainNow(t->domain));
}

double Clock::Elapsed(TaskId id) const {
  const Task* t = tasks_.Find(id);
  if (!t) return 0;
  return DomainNow(t->domain) - t->start;
}

void Clock::Rearm(TaskId id, double delay) {
  Task* t = tasks_.Find(id);
  if (!t) return;
  if (!(delay > 0)) delay = 0;
  double base = DomainNow(t->domain);
  t->start = base;
  t->end = base + delay;
  t->seq = next_seq_++;
  Push(*t);
}

void Clock::TickAll() {
  // A tick may neither cancel nor schedule; should one schedule, only the ids of the moment are walked.
  const size_t count = ticking_.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const TaskId id = ticking_[i];
    Task* t = tasks_.Find(id);
    if (!t) continue;
    ticking_[kept++] = id;
    t->on_tick(DomainNow(t->domain) - t->start);
  }
  // Ids added while ticking stay, behind the kept ones.
  ticking_.erase(ticking_.begin() + static_cast<std::ptrdiff_t>(kept),
                 ticking_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Clock::Advance(double dt) {
  if (!(dt > 0)) dt = 0;
  double target = now_ + dt * speed_;
  double instant = -1;
  int at_instant = 0;
  for (;;) {
    // The earliest end due within the span, in global time; level ends stand while the level is paused.
    const Due* global = Top(global_due_);
    const Due* level = level_paused_ ? nullptr : Top(level_due_);
    double global_at = global ? global->end : 0;
    double level_at = level ? now_ + (level->end - level_now_) : 0;
    if (global && global_at > target) global = nullptr;
    if (level && level_at > target) level = nullptr;
    if (!global && !level) break;
    bool take_level = level && (!global || level_at < global_at || (level_at == global_at && level->seq < global->seq));
    Task* const t = take_level ? level->task : global->task;
    const double best_at = take_level ? level_at : global_at;
    if (best_at != instant) {
      instant = best_at;
      at_instant = 0;
    } else if (++at_instant >= kMaxAtOneInstant) {
      stalled_ = true;
      break;
    }
    Heap& heap = take_level ? level_due_ : global_due_;
    Pop(heap);
    double step = std::max(0.0, best_at - now_);
    now_ += step;
    if (!level_paused_) level_now_ += step;
    std::function<void()> on_end;
    on_end.swap(t->on_end);
    tasks_.Erase(*t);
    if (on_end) on_end();
    if (after_each_) after_each_();
  }
  double step = target - now_;
  now_ = target;
  if (!level_paused_) level_now_ += step;
  TickAll();
}

}  // namespace curio::engine
