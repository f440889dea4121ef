/*
 * Saves are queued under one mutex and written by a single background thread, started by the first
 * Put. Run takes jobs from the front, writes each with the lock released, and collects results
 * until Take empties them. Wait, Busy and Pending also check the job in flight, which has already
 * left the queue.
 */
#include "engine/save_writer.hpp"

#include <algorithm>

namespace curio::engine {

SaveWriter::~SaveWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so Run can't miss the wake-up between testing its condition and going to
    // sleep.
    stop_ = true;
  }
  wake_.notify_all();
  // The thread finishes the queue before it stops, so nothing handed over is lost.
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Put(std::string file, std::string bytes, std::string tag, bool fail) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only waiting jobs match: three Puts for one become a single write of the last bytes, with
    // requests at 3. A file already being written gets a new job, written afterwards.
    auto same = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.file == file; });
    if (same != queue_.end()) {
      same->bytes = std::move(bytes);
      same->tag = std::move(tag);
      same->fail = fail;
      ++same->requests;
    } else {
      queue_.push_back({std::move(file), std::move(bytes), std::move(tag), fail, 1});
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void SaveWriter::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::vector<SaveWriter::Result> SaveWriter::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Result> out;
  out.swap(results_);
  return out;
}

bool SaveWriter::Busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writing_ || !queue_.empty();
}

bool SaveWriter::Pending(const std::string& file) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (writing_ && writing_file_ == file) return true;
  return std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.file == file; });
}

void SaveWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing is left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    // Set before unlocking, so Pending never sees a gap between queue and write.
    writing_file_ = job.file;
    lock.unlock();
    Result r{job.file, job.tag, job.requests, false, {}};
    r.ok = write_(job.file, job.bytes, job.fail, r.error);
    lock.lock();
    // Stored before writing_ clears, so a caller returning from Wait finds the result with Take.
    results_.push_back(std::move(r));
    writing_ = false;
    done_.notify_all();
  }
}

}  // namespace curio::engine
