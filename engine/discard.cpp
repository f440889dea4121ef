/*
 * Moves the freeing of values onto a background thread. Put and PutBox fill two queues under one
 * mutex, Run swaps both out and destroys them with the lock released, and Wait blocks until
 * nothing is queued or being freed.
 */
#include "engine/discard.hpp"

#include <utility>

namespace curio::engine {

Discarder::~Discarder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Run leaves its loop only when both queues are empty, so the join also waits for everything
  // still queued to be freed.
  if (thread_.joinable()) thread_.join();
}

void Discarder::Put(Json&& value) {
  // Scalars, strings and empty containers are dropped on the spot, without a lock or a thread.
  if (!value.is_structured() || value.empty()) {
    value = nullptr;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(value));
    StartThread();
  }
  value = nullptr;
  wake_.notify_one();
}

void Discarder::PutBox(std::unique_ptr<BoxBase> box) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(std::move(box));
    StartThread();
  }
  wake_.notify_one();
}

// Called with the lock held: the first value handed over starts the thread.
void Discarder::StartThread() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void Discarder::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return queue_.empty() && boxes_.empty() && !freeing_; });
}

void Discarder::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty() || !boxes_.empty(); });
    if (queue_.empty() && boxes_.empty()) return;  // stopping, and nothing is left to free
    std::vector<Json> batch;
    batch.swap(queue_);
    std::vector<std::unique_ptr<BoxBase>> boxes;
    boxes.swap(boxes_);
    // While a batch is destroyed the queues already look empty; without this flag Wait would
    // return too early.
    freeing_ = true;
    lock.unlock();
    batch.clear();
    boxes.clear();
    lock.lock();
    freeing_ = false;
    done_.notify_all();
  }
}

}  // namespace curio::engine
