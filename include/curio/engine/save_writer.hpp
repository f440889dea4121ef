#pragma once
// The engine's inside: its own sources use it, the package does not install it, and a host never includes it.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace curio::engine {

// Writes files on a thread of its own, one after the other in the order they were handed over. A file handed
// over again before its write began is written once, with the latest bytes: the last state wins. Each write is
// answered by a result that the owner takes on its own thread.
class SaveWriter {
 public:
  // Does one write; false with `error` set when it failed. Runs on the writer's thread.
  using WriteFn = std::function<bool(const std::string& file, const std::string& bytes, bool fail, std::string& error)>;

  struct Result {
    std::string file;
    std::string tag;   // what the owner named the write with
    int requests = 1;  // hand-overs this write answers (later ones took the place of earlier ones)
    bool ok = false;
    std::string error;
  };

  explicit SaveWriter(WriteFn write) : write_(std::move(write)) {}
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands a write over; `fail` makes it fail half-way (a test's stand-in for a full disk).
  void Put(std::string file, std::string bytes, std::string tag, bool fail);
  // Blocks until every write handed over has been done.
  void Wait();
  // The results of the writes done since the last call, in the order they were done.
  std::vector<Result> Take();
  bool Busy() const;
  // Whether a write of this file is waiting or being done.
  bool Pending(const std::string& file) const;

 private:
  struct Job {
    std::string file, bytes, tag;
    bool fail = false;
    int requests = 1;
  };
  void Run();

  WriteFn write_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> queue_;
  std::vector<Result> results_;
  bool writing_ = false;
  std::string writing_file_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace curio::engine
