// The chapters' real level loads, chapter 1 from a saved game near its end (its worlds hall reached), chapters 2
// and 3 and the bonus chapter from saves of their own: loaded again and again by a level switch in one running game,
// and loaded once in a freshly made engine and game (the first load in a process, with every per-engine cache cold).
// The game is registered as the program registers it and reads its own assets; the menu is up before the timed load, as
// when the player presses play.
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

// A chapter's level and a saved game of it; `room` is where the save starts, when the benchmark checks it.
struct ChapterSave {
  const char* save;
  const char* level;
  const char* room;
};
constexpr ChapterSave kChapter1{"room_worldshall1.profiles", "level1", "rm_worldshall1"};
constexpr ChapterSave kChapter2{"chapter2_resume.profiles", "level2", ""};
constexpr ChapterSave kChapter3{"chapter3_playthrough.profiles", "level3", ""};
// The bonus chapter from the save furthest into it, made at its forge's first visit.
constexpr ChapterSave kChapterExt{"room_magicalforge4.profiles", "levelext", "rm_magicalforge4"};

struct Menu {
  std::filesystem::path dir = curio::bench::ScratchFolder("curio-bench-chapter-load");
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Game> game;

  ChapterSave chapter;

  explicit Menu(const ChapterSave& c = kChapter1) : chapter(c) {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(std::filesystem::path(CURIO_SCRIPTS_DIR) / chapter.save, dir);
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
    const std::string level = chapter.level;
    engine->SwitchLevel([&g, level] { game::StartShell(g, level); });
  }
  bool InSavedRoom() const {
    const std::string room = game->common.GetCurrentRoom();
    return *chapter.room ? room == chapter.room : !room.empty();
  }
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

// Chapters 2 and 3 and the bonus chapter the same way, each from a save of its own.
void BM_ChapterLoadFromSave(benchmark::State& state, const ChapterSave& chapter) {
  Menu m(chapter);
  m.LoadChapter();
  m.engine->Advance(1.01);
  for (auto _ : state) {
    m.LoadChapter();
    state.PauseTiming();
    const bool ok = m.InSavedRoom();
    m.engine->Advance(1.01);
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the chapter did not start in a room");
      break;
    }
  }
  state.counters["objects"] = static_cast<double>(m.engine->scene.Size());
}
BENCHMARK_CAPTURE(BM_ChapterLoadFromSave, chapter2, kChapter2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChapterLoadFromSave, chapter3, kChapter3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChapterLoadFromSave, levelext, kChapterExt)->Unit(benchmark::kMillisecond);

void BM_FirstChapterLoadInProcess(benchmark::State& state, const ChapterSave& chapter) {
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<Menu>(chapter);
    state.ResumeTiming();
    m->LoadChapter();
    state.PauseTiming();
    const bool ok = m->InSavedRoom();
    m.reset();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the chapter did not start in a room");
      break;
    }
  }
}
BENCHMARK_CAPTURE(BM_FirstChapterLoadInProcess, chapter2, kChapter2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstChapterLoadInProcess, chapter3, kChapter3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstChapterLoadInProcess, levelext, kChapterExt)->Unit(benchmark::kMillisecond);

// One frame while the pointer moves over chapter 1's saved room, its HUD and its parked rooms in the scene: the
// move's pick (with enter and leave) and the frame's advance.
void BM_PointerMoveFrameChapter1(benchmark::State& state) {
  Menu m;
  m.LoadChapter();
  m.engine->Advance(1.01);
  if (!m.InSavedRoom()) {
    state.SkipWithError("the chapter did not start in the saved room");
    return;
  }
  constexpr double kChapter1Frame = 1.0 / 60;
  int step = 0;
  for (auto _ : state) {
    const double x = (step * 7) % 1024, y = (step * 13) % 768;
    ++step;
    m.engine->input.Move(x, y);
    m.engine->Advance(kChapter1Frame);
  }
  state.counters["objects"] = static_cast<double>(m.engine->scene.Size());
}
BENCHMARK(BM_PointerMoveFrameChapter1)->Unit(benchmark::kMicrosecond);

}  // namespace
