#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folder.hpp"
#include "engine/engine.hpp"

using namespace curio::engine;

static void BM_LookupAmong10000(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 10000; ++i) e.scene.Create("spr_obj" + std::to_string(i), Scene::kLevel);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.scene.Find("spr_obj" + std::to_string(i++ % 10000)));
  }
}
BENCHMARK(BM_LookupAmong10000);

static void BM_Advance10000Objects1000Animations(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 10000; ++i) e.scene.Create("spr_obj" + std::to_string(i), Scene::kLevel);
  Keyframes k{Prop::Alpha, {}};
  k.Add(0, 0, {0}).Add(1, 3, {1});
  for (int i = 0; i < 1000; ++i) e.anim.Play("spr_obj" + std::to_string(i * 10), k, {}, true);
  for (auto _ : state) e.Advance(1.0 / 60);
}
BENCHMARK(BM_Advance10000Objects1000Animations);

namespace {

// A chapter's rooms as scene files in a temporary folder: each room under the hidden hub with its tappable
// objects, as the shell's rooms are laid out. With `long_texts`, names and pictures run past the short-text size
// as the chapters' own do, so that each object's texts take allocations of their own.
struct ChapterFiles {
  std::filesystem::path dir;
  std::vector<std::string> files;

  explicit ChapterFiles(int rooms, bool long_texts = false) {
    dir = curio::bench::ScratchFolder("curio-bench-scene-" + std::to_string(rooms) + (long_texts ? "-long" : ""));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (int r = 0; r < rooms; ++r) {
      const std::string room = "rm_bench" + std::to_string(r);
      Json kids = Json::array();
      for (int i = 0; i < 149; ++i) {
        const std::string stem =
            (long_texts ? "room" + std::to_string(r) + "_shelf_left_vase_" : "bench" + std::to_string(r) + "_") +
            std::to_string(i);
        Json kid = {{"name", "spr_" + stem},
                    {"rect", {(i % 15) * 64, (i / 15) * 64, 48, 48}},
                    {"z", i % 7},
                    {"on", {{"down", "bench.tap"}}}};
        if (long_texts) kid["picture"] = "rooms/room" + std::to_string(r) + "/" + stem;
        kids.push_back(std::move(kid));
      }
      Json doc = {{"parent", Scene::kRoomHub},
                  {"objects", {{{"name", room}, {"rect", {0, 0, 1024, 768}}, {"children", kids}}}}};
      files.push_back((dir / (room + ".json")).string());
      std::ofstream(files.back()) << doc.dump();
    }
  }
  ~ChapterFiles() { std::filesystem::remove_all(dir); }
};

}  // namespace

// A level switch's engine share: every room's scene placed from its (already parsed) file, then the scene cleared
// as the switch clears it.
static void BM_ChapterScenePlaceAndClear(benchmark::State& state) {
  ChapterFiles chapter(static_cast<int>(state.range(0)));
  Engine e;
  for (const auto& f : chapter.files) e.scenedata.LoadFile(f);  // parsed once, as after the first load
  e.SwitchLevel([] {});
  for (auto _ : state) {
    for (const auto& f : chapter.files) e.scenedata.LoadFile(f);
    e.SwitchLevel([] {});
  }
  state.counters["objects"] = static_cast<double>(chapter.files.size() * 150);
}
BENCHMARK(BM_ChapterScenePlaceAndClear)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// The same with the chapters' longer names and pictures.
static void BM_ChapterScenePlaceAndClearLongTexts(benchmark::State& state) {
  ChapterFiles chapter(static_cast<int>(state.range(0)), true);
  Engine e;
  for (const auto& f : chapter.files) e.scenedata.LoadFile(f);
  e.SwitchLevel([] {});
  for (auto _ : state) {
    for (const auto& f : chapter.files) e.scenedata.LoadFile(f);
    e.SwitchLevel([] {});
  }
  state.counters["objects"] = static_cast<double>(chapter.files.size() * 150);
}
BENCHMARK(BM_ChapterScenePlaceAndClearLongTexts)->Arg(30)->Unit(benchmark::kMillisecond);

// Only the clearing part of a level switch, over a chapter built object by object.
static void BM_ChapterSceneClear(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  Engine e;
  for (auto _ : state) {
    state.PauseTiming();
    for (int r = 0; r < rooms; ++r) {
      const std::string room = "rm_bench" + std::to_string(r);
      e.scene.Create(room, Scene::kRoomHub);
      for (int i = 0; i < 149; ++i) {
        Object& o = e.scene.Create("spr_bench" + std::to_string(r) + "_" + std::to_string(i), room);
        o.triggers[Trigger::Down] = Handler::Named("bench.tap");
      }
    }
    state.ResumeTiming();
    e.SwitchLevel([] {});
  }
}
BENCHMARK(BM_ChapterSceneClear)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);
