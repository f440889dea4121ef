// What a host asks of the game at the application's pause and close: the game saves, and the answer says whether
// the disk holds it.
#include <string>
#include <vector>

#include "curio.hpp"
#include "engine/engine.hpp"
#include "game/shell/game.hpp"

namespace curio::game {

namespace {

SaveResult DiskHolds(engine::Engine& e) {
  // Everything handed to the writer is on the disk, or its failure known, before the answer; a failure is told on
  // the bus as every failed save is.
  e.profiles.Flush();
  {
    engine::Engine::Dispatch guard(e);
    e.profiles.Poll();
  }
  SaveResult result;
  result.saved = !e.profiles.SaveFailing();
  if (result.saved) return result;
  const std::vector<std::string>& lines = e.log.Lines();
  for (auto it = lines.rbegin(); it != lines.rend() && result.problem.empty(); ++it)
    if (const size_t at = it->find("Profiles: cannot save "); at != std::string::npos)
      result.problem = it->substr(at + 10);
  if (result.problem.empty()) result.problem = e.profiles.FolderProblem();
  if (result.problem.empty()) result.problem = "the game's last save did not reach the disk (see the log)";
  return result;
}

SaveResult Tell(Game& game, const char* message) {
  engine::Engine& e = game.engine;
  {
    engine::Engine::Dispatch guard(e);
    e.bus.Send(message);
  }
  return DiskHolds(e);
}

}  // namespace

SaveResult PauseApplication(Game& game) { return Tell(game, engine::msg::kApplicationPaused); }

SaveResult CloseApplication(Game& game) { return Tell(game, engine::msg::kApplicationClosing); }

}  // namespace curio::game
