#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_folder.hpp"
#include "engine/engine.hpp"
#include "engine/json_output.hpp"

using namespace curio::engine;

namespace {

// A saved state of about 1 MB: progress tracks with many entries, as a long game leaves them.
Json BigState() {
  Json g = Json::object();
  for (const char* track : {"std", "ext", "rpl", "exp"}) {
    Json t = Json::object();
    for (int i = 0; i < 2500; ++i)
      t["get_item_number_" + std::to_string(i)] = {{"done", 1}, {"start", 1}, {"found", {"spr_a", "spr_b", "spr_c"}}};
    g["progress"][track] = t;
  }
  return g;
}

struct Store {
  std::filesystem::path dir = curio::bench::ScratchFolder("curio-bench-profiles");
  std::unique_ptr<Engine> engine;
  Store() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Settings s;
    s.profile_dir = dir.string();
    engine = std::make_unique<Engine>(s);
    engine->profiles.Add("player");
    engine->profiles.Global() = BigState();
  }
  ~Store() { std::filesystem::remove_all(dir); }
};

}  // namespace

static void BM_SaveOneMegabyteState(benchmark::State& state) {
  Store s;
  state.counters["bytes"] = static_cast<double>(s.engine->profiles.Global().dump().size());
  for (auto _ : state) benchmark::DoNotOptimize(s.engine->profiles.SaveAll());
}
BENCHMARK(BM_SaveOneMegabyteState)->Unit(benchmark::kMillisecond);

static void BM_LoadOneMegabyteState(benchmark::State& state) {
  Store s;
  s.engine->profiles.SaveAll();
  for (auto _ : state) benchmark::DoNotOptimize(s.engine->profiles.LoadCurrent(false));
}
BENCHMARK(BM_LoadOneMegabyteState)->Unit(benchmark::kMillisecond);

// The saved state's text alone, without the disk: a chapter's progress at ten times its size.
static void BM_JsonTextOfProgress(benchmark::State& state) {
  Json g = Json::object();
  Json& track = g["progress"]["std"];
  for (int i = 0; i < 4000; ++i) track["get_item" + std::to_string(i)] = {{"done", 1}, {"start", 1}};
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = JsonText(g, bytes);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_JsonTextOfProgress)->Unit(benchmark::kMicrosecond);

// The saved state's text from 100 progress events to 102,400, four times more a step: written linearly, the time
// per event stays the same. From 25,600 on, the state's tree is far larger than the caches.
static void BM_JsonTextOfEvents(benchmark::State& state) {
  const int events = static_cast<int>(state.range(0));
  Json g = Json::object();
  for (int i = 0; i < events; ++i) {
    const char* track = i % 2 ? "std" : "ext";
    g["progress"][track]["get_item" + std::to_string(i)] = {{"done", 1}, {"start", 1}, {"found", {"spr_a", "spr_b"}}};
  }
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = JsonText(g, bytes);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * events));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_JsonTextOfEvents)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Arg(6400)
    ->Arg(25600)
    ->Arg(102400)
    ->Unit(benchmark::kMicrosecond);
