#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <limits>
#include <unordered_map>
#include <vector>

namespace curio::engine {

// Level tasks stand still while the level is paused; global ones (interface, pause overlay) run on.
enum class Domain { Global, Level };

using TaskId = std::uint64_t;

// The simulated clock. Everything that ends later (animations, timers, frame animations, flights, videos) is a
// task with an end time. Advance() walks through the span in time order and fires each end at its own time;
// ends due at the same instant fire in the order they were scheduled. A callback may schedule, cancel or
// re-arm tasks while ends are being dispatched. Due ends wait in one heap per domain, so an end costs a heap
// step, not a look at every task; tasks with a tick are ticked once per Advance, at its end.
class Clock {
 public:
  using Tick = std::function<void(double elapsed)>;  // elapsed time of the task in its own domain

  TaskId Schedule(Domain domain, double delay, std::function<void()> on_end, Tick on_tick = {});
  void Cancel(TaskId id);
  bool Alive(TaskId id) const { return tasks_.count(id) != 0; }
  // Time left until the task ends, in its own domain; 0 for a task that does not exist.
  double Remaining(TaskId id) const;
  double Elapsed(TaskId id) const;
  // Re-arms a task to end `delay` from now, keeping its callbacks.
  void Rearm(TaskId id, double delay);

  // Moves time forward by dt (scaled by the game speed).
  void Advance(double dt);
  double Now() const { return now_; }
  double LevelNow() const { return level_now_; }
  double DomainNow(Domain d) const { return d == Domain::Level ? level_now_ : now_; }

  void SetLevelPaused(bool paused) { level_paused_ = paused; }
  bool LevelPaused() const { return level_paused_; }
  void SetSpeed(double factor) { speed_ = factor > 0 ? factor : 1.0; }
  double Speed() const { return speed_; }
  size_t TaskCount() const { return tasks_.size(); }
  // At most this many ends fire at one instant in one Advance; the rest wait for the next one, so a task that
  // re-arms itself at the same instant (a length too small for the clock's time to grow) cannot hang the game.
  static constexpr int kMaxAtOneInstant = 100000;
  // True once when the last Advances stopped at that bound; the engine logs it.
  bool TakeStall() { return std::exchange(stalled_, false); }
  // Called after each task end, so the engine can run a pending level switch between callbacks.
  void SetAfterEach(std::function<void()> f) { after_each_ = std::move(f); }

 private:
  struct Task {
    Domain domain;
    double start;  // in its domain
    double end;    // in its domain
    std::uint64_t seq;
    std::function<void()> on_end;
    Tick on_tick;
  };
  // A due end in its domain's heap; an entry whose task is gone or was re-armed (another seq) is stale and is
  // dropped when it comes to the top.
  struct Due {
    double end;
    std::uint64_t seq;
    TaskId id;
  };
  struct Later {
    bool operator()(const Due& a, const Due& b) const { return a.end != b.end ? a.end > b.end : a.seq > b.seq; }
  };
  using Heap = std::vector<Due>;
  Heap& HeapOf(Domain d) { return d == Domain::Level ? level_due_ : global_due_; }
  void Push(TaskId id, const Task& t);
  // The earliest live entry of a heap, or null; stale entries on top are dropped.
  const Due* Top(Heap& heap);
  void Compact(Heap& heap);
  void TickAll();

  std::unordered_map<TaskId, Task> tasks_;
  Heap global_due_, level_due_;
  // Tasks with a tick, in the order they were scheduled; ids of ended tasks are dropped as they are met.
  std::vector<TaskId> ticking_;
  TaskId next_id_ = 1;
  std::uint64_t next_seq_ = 1;
  double now_ = 0, level_now_ = 0, speed_ = 1.0;
  bool level_paused_ = false;
  bool stalled_ = false;
  std::function<void()> after_each_;
};

}  // namespace curio::engine
