#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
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
  bool Alive(TaskId id) const { return tasks_.Find(id) != nullptr; }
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
    Domain domain = Domain::Global;
    double start = 0;  // in its domain
    double end = 0;    // in its domain
    std::uint64_t seq = 0;
    std::function<void()> on_end;
    Tick on_tick;
    TaskId id = 0;  // 0: a free place
  };
  // The live tasks. A clock makes and ends a task at nearly every timer, animation and video, so tasks take
  // places that are used again rather than an allocation each: places in pages that never move (a tick runs where
  // its task lies while others may be made). A task's id names its place in its low half and the count of tasks
  // made before it in its high half, so an id is found without a search and never stands for a later task (within
  // the first 2^32 tasks).
  class TaskTable {
   public:
    Task* Find(TaskId id) {
      const auto place = static_cast<std::uint32_t>(id);
      if (place >= pages_.size() * kPage) return nullptr;
      Task& t = Place(place);
      return id != 0 && t.id == id ? &t : nullptr;
    }
    const Task* Find(TaskId id) const { return const_cast<TaskTable*>(this)->Find(id); }
    // A blank task for the `made`-th task, its id set.
    Task& Make(std::uint64_t made);
    // Ends a task; what its callbacks hold is let go of once the table is whole again, so that letting go may make
    // or end tasks.
    void Erase(Task& task);
    size_t size() const { return count_; }

   private:
    static constexpr unsigned kPageBits = 6;
    static constexpr std::uint32_t kPage = 1u << kPageBits;
    Task& Place(std::uint32_t place) { return pages_[place >> kPageBits][place & (kPage - 1)]; }

    size_t count_ = 0;
    std::vector<std::unique_ptr<Task[]>> pages_;
    std::vector<std::uint32_t> free_;  // places of ended tasks
  };
  // A due end in its domain's heap; an entry whose task is gone or was re-armed is stale and is dropped when it
  // comes to the top. It points at the task's place, which never moves: every arming takes a seq no other arming
  // had, and a place left free has seq 0, so a place whose seq is not the entry's holds no live arming of it.
  struct Due {
    double end;
    std::uint64_t seq;
    Task* task;
    bool Live() const { return task->seq == seq; }
  };
  struct Later {
    bool operator()(const Due& a, const Due& b) const { return a.end != b.end ? a.end > b.end : a.seq > b.seq; }
  };
  using Heap = std::vector<Due>;
  Heap& HeapOf(Domain d) { return d == Domain::Level ? level_due_ : global_due_; }
  void Push(Task& t);
  // Takes the earliest entry off a heap.
  static void Pop(Heap& heap);
  // The earliest live entry of a heap, or null; stale entries on top are dropped.
  const Due* Top(Heap& heap);
  void Compact(Heap& heap);
  void TickAll();

  TaskTable tasks_;
  Heap global_due_, level_due_;
  // Tasks with a tick, in the order they were scheduled; ids of ended tasks are dropped as they are met.
  std::vector<TaskId> ticking_;
  std::uint64_t next_id_ = 1;  // the high half of the next task's id
  std::uint64_t next_seq_ = 1;
  double now_ = 0, level_now_ = 0, speed_ = 1.0;
  bool level_paused_ = false;
  bool stalled_ = false;
  std::function<void()> after_each_;
};

}  // namespace curio::engine
