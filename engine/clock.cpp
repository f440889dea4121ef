#include "engine/clock.hpp"

#include <algorithm>

namespace curio::engine {

TaskId Clock::Schedule(Domain domain, double delay, std::function<void()> on_end, Tick on_tick) {
  if (!(delay > 0)) delay = 0;  // NaN and negatives end at once
  TaskId id = next_id_++;
  double base = DomainNow(domain);
  tasks_.emplace(id, Task{domain, base, base + delay, next_seq_++, std::move(on_end), std::move(on_tick)});
  return id;
}

void Clock::Cancel(TaskId id) { tasks_.erase(id); }

double Clock::Remaining(TaskId id) const {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return 0;
  return std::max(0.0, it->second.end - DomainNow(it->second.domain));
}

double Clock::Elapsed(TaskId id) const {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return 0;
  return DomainNow(it->second.domain) - it->second.start;
}

void Clock::Rearm(TaskId id, double delay) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  if (!(delay > 0)) delay = 0;
  double base = DomainNow(it->second.domain);
  it->second.start = base;
  it->second.end = base + delay;
  it->second.seq = next_seq_++;
}

void Clock::TickAll() {
  // Collect first: a tick may not schedule, but keep iteration safe regardless.
  std::vector<std::pair<TaskId, Tick*>> ticks;
  for (auto& [id, t] : tasks_)
    if (t.on_tick) ticks.emplace_back(id, &t.on_tick);
  for (auto& [id, tick] : ticks) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) continue;
    (*tick)(DomainNow(it->second.domain) - it->second.start);
  }
}

void Clock::Advance(double dt) {
  if (!(dt > 0)) dt = 0;
  double target = now_ + dt * speed_;
  for (;;) {
    // Find the earliest end due within the span, in global time.
    TaskId best = 0;
    double best_at = std::numeric_limits<double>::infinity();
    std::uint64_t best_seq = 0;
    for (auto& [id, t] : tasks_) {
      double at;
      if (t.domain == Domain::Global) {
        at = t.end;
      } else {
        if (level_paused_) continue;
        at = now_ + (t.end - level_now_);
      }
      if (at > target) continue;
      if (at < best_at || (at == best_at && t.seq < best_seq)) {
        best = id;
        best_at = at;
        best_seq = t.seq;
      }
    }
    if (best == 0) break;
    double step = std::max(0.0, best_at - now_);
    now_ += step;
    if (!level_paused_) level_now_ += step;
    TickAll();
    auto it = tasks_.find(best);
    if (it == tasks_.end()) continue;
    auto on_end = std::move(it->second.on_end);
    tasks_.erase(it);
    if (on_end) on_end();
    if (after_each_) after_each_();
  }
  double step = target - now_;
  now_ = target;
  if (!level_paused_) level_now_ += step;
  TickAll();
}

}  // namespace curio::engine
