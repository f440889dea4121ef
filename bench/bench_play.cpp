// Whole runs as the program makes them: chapter 1 played from a new game to its outro by the taps and drops of
// its program script, and the autoplay bot's runs through chapter 1 and through the whole game. The trace is
// written (to memory), as the script tests write it, so work that floods the trace shows here. Each run starts from an
// empty profile folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/bot_run.hpp"
#include "app/console.hpp"
#include "app/host.hpp"
#include "bench/bench_folder.hpp"
#include "engine/engine.hpp"

using namespace curio;

namespace {

struct Folder {
  std::filesystem::path dir = curio::bench::ScratchFolder("curio-bench-play");
  Folder() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~Folder() { std::filesystem::remove_all(dir); }
};

engine::Settings CheatSettings(const std::string& profiles) {
  engine::Settings s;
  s.profile_dir = profiles;
  s.assets_dir = engine::DefaultAssetsDir();
  s.cheat = true;
  return s;
}

void BM_Chapter1Playthrough(benchmark::State& state) {
  const std::string script = std::string(CURIO_SCRIPTS_DIR) + "/chapter1_playthrough.txt";
  size_t trace_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Folder folder;
    std::ifstream in(script);
    std::ostringstream trace, out;
    state.ResumeTiming();
    {
      engine::Engine engine(CheatSettings(folder.dir.string()));
      engine.random.Seed(1);
      app::Host host(engine, &trace, nullptr);
      app::Console console(engine, out, 0.1);
      host.Attach(console);
      host.Start();
      if (!console.Loop(in, false)) state.SkipWithError("the playthrough script failed");
      host.Close();
    }
    state.PauseTiming();
    trace_bytes = trace.str().size();
    state.ResumeTiming();
  }
  state.counters["trace_bytes"] = static_cast<double>(trace_bytes);
}
BENCHMARK(BM_Chapter1Playthrough)->Unit(benchmark::kMillisecond)->Iterations(5);

// One bot run as the program makes it: a new game in `mode` from an empty profile folder, the bonus items picked
// up on the way, played to the end of `options.chapter`.
void PlayBotRun(benchmark::State& state, app::BotRun::Options options,
                const std::vector<std::pair<std::string, std::string>>& extra) {
  for (auto _ : state) {
    state.PauseTiming();
    Folder folder;
    std::ostringstream trace, out, quiet;
    state.ResumeTiming();
    {
      engine::Settings s = CheatSettings(folder.dir.string());
      s.config["bot.get_collect"] = "true";
      s.config["bot.get_screensaver"] = "true";
      for (const auto& [key, value] : extra) s.config[key] = value;
      engine::Engine engine(s);
      engine.random.Seed(1);
      app::Host host(engine, &trace, nullptr);
      app::Console console(engine, quiet, 0.1);
      host.Attach(console);
      host.Start();
      app::BotRun run(engine, host, console, out, options);
      host.SetObserver([&run](std::string_view kind, std::string_view what) {
        if (kind == "bot") run.Noted(std::string(what));
        if (kind == "log") run.Logged(std::string(what));
        if (kind == "level") run.Switching(std::string(what));
      });
      if (!run.Run()) state.SkipWithError("the bot's run failed");
      host.SetObserver(nullptr);
      host.Close();
    }
  }
}

void BM_BotChapter1(benchmark::State& state) {
  app::BotRun::Options options;
  options.mode = "advanced";
  options.next_chapter = "level2";
  options.next_room = "rm_anotherportal2";
  PlayBotRun(state, options, {});
}
BENCHMARK(BM_BotChapter1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole game by the bot: a new game through chapters 1 to 3 to the credits, the cheat key into the bonus
// chapter, and the bonus chapter to its credits and the main menu.
void BM_BotWholeGame(benchmark::State& state) {
  app::BotRun::Options options;
  options.mode = "casual";
  options.chapter = "levelext";
  PlayBotRun(state, options, {{"bot.auto_bonus", "true"}});
}
BENCHMARK(BM_BotWholeGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
