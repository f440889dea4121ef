#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "json.hpp"

namespace curio::engine {

// Takes large JSON values apart on a thread of its own. A level start replaces the saved state and the table of
// hints, each thousands of small allocations, and freeing them on the game thread takes time from the frame the
// load runs in. A value handed over owns everything it holds, so nothing else can see it go.
class Discarder {
 public:
  Discarder() = default;
  // Frees what is still waiting before it returns.
  ~Discarder();
  Discarder(const Discarder&) = delete;
  Discarder& operator=(const Discarder&) = delete;

  // Takes the value, leaving it null. A value that is no object or array, or an empty one, is freed at once.
  void Put(Json&& value);
  // Blocks until everything handed over has been freed.
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<Json> queue_;
  bool freeing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace curio::engine
