// Chapter 1's real level load, from a saved game near the chapter's end (its worlds hall reached): loaded again and
// again by a level switch in one running game, and loaded once in a freshly made engine and game (the first load
// in a process, with every per-engine cache cold). The game is registered as the program registers it and reads
// its own assets; the menu is up before the timed load, as when the player presses play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_folder.hpp"
#include "engine/engine.hpp"
#include "game/register_all.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

using namespace curio;

namespace {

constexpr const char* kSave = "room_worldshall1.profiles";
constexpr const char* kChapter = "level1";
constexpr const char* kSavedRoom = "rm_worldshall1";

struct Menu {
  std::filesystem::path dir = curio::bench::ScratchFolder("curio-bench-chapter-load");
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Game> game;

  Menu() {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(std::filesystem::path(CURIO_SCRIPTS_DIR) / kSave, dir);
    engine::Settings s;
    s.profile_dir = dir.string();
    s.assets_dir = engine::DefaultAssetsDir();
    engine = std::make_unique<engine::Engine>(s);
    game = std::make_unique<game::Game>(*engine);
    game::RegisterAll(*game);
    game::StartShell(*game);
    engine->RunPending();
    engine->Advance(0.1);
  }
  // As the level switch after the play choice does it: the menu's modules and scene go, the chapter starts.
  void LoadChapter() {
    game::Game& g = *game;
    engine->SwitchLevel([&g] { game::StartShell(g, std::string(kChapter)); });
  }
  bool InSavedRoom() const { return game->common.GetCurrentRoom() == kSavedRoom; }
  ~Menu() {
    engine->profiles.Flush();
    engine->modules.Clear();
    engine->RunPending();
    game.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_Chapter1LoadFromFinishedSave(benchmark::State& state) {
  Menu m;
  // One load before the timed ones: the first in the process parses every scene file and is measured below.
  m.LoadChapter();
  m.engine->Advance(1.01);
  for (auto _ : state) {
    m.LoadChapter();
    state.PauseTiming();
    const bool ok = m.InSavedRoom();
    m.engine->Advance(1.01);  // the room opens, as a played level would before the next switch
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the chapter did not start in the saved room");
      break;
    }
  }
  state.counters["objects"] = static_cast<double>(m.engine->scene.Size());
}
BENCHMARK(BM_Chapter1LoadFromFinishedSave)->Unit(benchmark::kMillisecond);

void BM_FirstChapter1LoadInProcess(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<Menu>();
    state.ResumeTiming();
    m->LoadChapter();
    state.PauseTiming();
    const bool ok = m->InSavedRoom();
    m.reset();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the chapter did not start in the saved room");
      break;
    }
  }
}
BENCHMARK(BM_FirstChapter1LoadInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
