#include <benchmark/benchmark.h>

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
