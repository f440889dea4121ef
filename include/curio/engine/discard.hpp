#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <curio/engine/json.hpp>

namespace curio::engine {

// Takes large values apart on a thread of its own. A level start replaces the saved state, the table of hints and
// the rooms' tables, each thousands of small allocations, and freeing them on the game thread takes time from the
// frame the load runs in. A value handed over owns everything it holds, so nothing else can see it go.
class Discarder {
 public:
  Discarder() = default;
  // Frees what is still waiting before it returns.
  ~Discarder();
  Discarder(const Discarder&) = delete;
  Discarder& operator=(const Discarder&) = delete;

  // Takes the value, leaving it null. A value that is no object or array, or an empty one, is freed at once.
  void Put(Json&& value);
  // Takes any other value to free here too: only one whose destruction runs no game code and touches nothing
  // another thread may use (texts, lists, handlers holding plain values and pointers).
  template <class T>
  void Drop(T value) {
    PutBox(std::make_unique<Box<T>>(std::move(value)));
  }
  // Blocks until everything handed over has been freed.
  void Wait();

 private:
  struct BoxBase {
    virtual ~BoxBase() = default;
  };
  template <class T>
  struct Box final : BoxBase {
    explicit Box(T&& v) : value(std::move(v)) {}
    T value;
  };
  void PutBox(std::unique_ptr<BoxBase> box);
  void StartThread();
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<Json> queue_;
  std::vector<std::unique_ptr<BoxBase>> boxes_;
  bool freeing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace curio::engine
