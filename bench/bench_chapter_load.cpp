// The chapters' real level loads, chapter 1 from a saved game near its end (its worlds hall reached), chapters 2
// and 3 and the bonus chapter from saves of their own: loaded again and again by a level switch in one running game,
// and loaded once in a process started for it (the first load in a process, with every cache cold).
// The game is registered as the program registers it and reads its own assets; the menu is up before the timed load, as
// when the player presses play.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_folder.hpp"
#include "engine/engine.hpp"
#include "game/register_all.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"
#include "game/widgets/int_button_hint.hpp"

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

// The first load in a process, each in a process of its own: the parent starts this program again with the
// chapter in `kFirstLoadChild`, and that child makes the engine and game, loads the chapter once, and writes back
// over a pipe the game thread's CPU time of the load (the figure), its wall time and the CPU time of the whole
// process (the scene files compiled on other threads too). A fork alone would inherit the parent's warm caches.
constexpr const char* kFirstLoadChild = "CURIO_BENCH_FIRST_LOAD";
constexpr const char* kFirstLoadChildName = "curio_first_load_child";

struct FirstLoadTimes {
  double thread_cpu = 0;
  double wall = 0;
  double process_cpu = 0;
  bool ok = false;
};

double ClockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const ChapterSave* FirstLoadChapterNamed(const std::string& level) {
  for (const ChapterSave* c : {&kChapter1, &kChapter2, &kChapter3, &kChapterExt})
    if (level == c->level) return c;
  return nullptr;
}

// The child's side, run as its one benchmark: the setting reads "<level>:<pipe's write end>".
void FirstLoadChild(benchmark::State& state, std::string setting) {
  const size_t colon = setting.find(':');
  const ChapterSave* chapter = FirstLoadChapterNamed(setting.substr(0, colon));
  const int out = colon == std::string::npos ? -1 : std::atoi(setting.c_str() + colon + 1);
  FirstLoadTimes times;
  for (auto _ : state) {
    if (!chapter) break;
    auto m = std::make_unique<Menu>(*chapter);
    const double thread0 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = ClockSeconds(CLOCK_MONOTONIC);
    m->LoadChapter();
    times.thread_cpu = ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    times.process_cpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    times.wall = ClockSeconds(CLOCK_MONOTONIC) - wall0;
    times.ok = m->InSavedRoom();
    m.reset();
  }
  if (out >= 0) {
    [[maybe_unused]] const ssize_t n = write(out, &times, sizeof times);
    close(out);
  }
}

// Registered only in a child, so a plain run of the benchmarks never lists it.
const bool kFirstLoadChildRegistered = [] {
  const char* setting = std::getenv(kFirstLoadChild);
  if (!setting) return false;
  benchmark::RegisterBenchmark(kFirstLoadChildName, FirstLoadChild, std::string(setting))->Iterations(1);
  return true;
}();

// Starts the child for one load and waits for its times; false when it could not start or sent nothing.
bool RunFirstLoadChild(const ChapterSave& chapter, FirstLoadTimes& times) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string setting = std::string(kFirstLoadChild) + "=" + chapter.level + ":" + std::to_string(fds[1]);
  const std::string filter = std::string("--benchmark_filter=^") + kFirstLoadChildName + "/";
  // Everything the child needs is made before the fork: between it and the exec the child only calls the system.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, kFirstLoadChild, std::strlen(kFirstLoadChild)) != 0) env.push_back(*e);
  env.push_back(const_cast<char*>(setting.c_str()));
  env.push_back(nullptr);
  char* argv[] = {const_cast<char*>("curio_bench"), const_cast<char*>(filter.c_str()), nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execve("/proc/self/exe", argv, env.data());
    _exit(127);
  }
  close(fds[1]);
  bool got = false;
  if (pid > 0) {
    got = read(fds[0], &times, sizeof times) == static_cast<ssize_t>(sizeof times);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  return got;
}

void BM_FirstChapterLoadInProcess(benchmark::State& state, const ChapterSave& chapter) {
  double wall = 0, process_cpu = 0;
  for (auto _ : state) {
    FirstLoadTimes times;
    if (!RunFirstLoadChild(chapter, times)) {
      state.SkipWithError("the child process sent no times");
      break;
    }
    if (!times.ok) {
      state.SkipWithError("the chapter did not start in the saved room");
      break;
    }
    state.SetIterationTime(times.thread_cpu);
    wall += times.wall;
    process_cpu += times.process_cpu;
  }
  state.counters["wall_ms"] = benchmark::Counter(wall * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["process_cpu_ms"] = benchmark::Counter(process_cpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_FirstChapterLoadInProcess, chapter1, kChapter1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstChapterLoadInProcess, chapter2, kChapter2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstChapterLoadInProcess, chapter3, kChapter3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstChapterLoadInProcess, levelext, kChapterExt)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// A second of frames in chapter 2's saved room while the hint button recharges: its display ticks every 0.03 s (the
// look's tick timer and the loader's frame), as a player's frames pay for it. Each second starts a whole recharge.
// (Chapter 1's save switches to chapter 2 by itself a few seconds in.)
void BM_HintRechargeSecondChapter2(benchmark::State& state) {
  Menu m(kChapter2);
  m.LoadChapter();
  m.engine->Advance(1.01);
  constexpr int kFrames = 60;
  for (auto _ : state) {
    auto* hint = m.engine->modules.Get<game::RechargeButton>(game::IntButtonHint::kName);
    if (!m.InSavedRoom() || !hint) {
      state.SkipWithError("the chapter did not stay in a room with its hint button");
      break;
    }
    hint->Reload(1);
    for (int f = 0; f < kFrames; ++f) m.engine->Advance(1.0 / kFrames);
    if (!hint->charging()) {
      state.SkipWithError("the hint button did not recharge");
      break;
    }
  }
}
BENCHMARK(BM_HintRechargeSecondChapter2)->Unit(benchmark::kMicrosecond);

}  // namespace
