#pragma once
// The engine's inside: its own sources use it, the package does not install it, and a host never includes it.
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace curio::engine {

class Engine;

// While it lives, the scene files of the registered modules among `module_paths` that this process has never
// compiled are compiled, a few at a time, on threads of their own, in the order given; a load of one of them waits
// for its file, or compiles it itself when no thread has taken it yet, so the loads that follow read and parse
// nothing of their own. Logs nothing: each load tells what it would tell without this, and a file compiled before is
// left to its load, which looks at it as it always does. Its end compiles what is left and waits for its threads.
class ScenePreparation {
 public:
  ScenePreparation(Engine& engine, const std::vector<std::string>& module_paths);
  ~ScenePreparation();
  ScenePreparation(const ScenePreparation&) = delete;
  ScenePreparation& operator=(const ScenePreparation&) = delete;

 private:
  friend class SceneData;
  // Called by a load of `file` on the game thread: once it returns, the file is compiled if it is to be.
  void Settle(const std::string& file);
  struct Job;
  struct Shared;
  Engine& engine_;
  std::unique_ptr<Shared> shared_;
  std::vector<std::thread> threads_;
  ScenePreparation* outer_ = nullptr;
};

// The same, done before it returns.
void PrepareSceneFiles(Engine& engine, const std::vector<std::string>& module_paths);

}  // namespace curio::engine
