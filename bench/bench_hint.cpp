#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/rules/hint.hpp"
#include "game/register_all.hpp"
#include "game/shell/mod_common.hpp"

using namespace curio;

namespace {

// A chapter of 400 progress rows, each with a descriptor, every row but the last done: the selection walks the
// whole table before it finds its step.
struct Chapter {
  static constexpr int kRows = 400;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  std::unique_ptr<game::Game> g = std::make_unique<game::Game>(*engine);
  game::CommonImpl* rules = nullptr;

  Chapter() {
    game::RegisterAll(*g);
    rules = dynamic_cast<game::CommonImpl*>(engine->modules.Load(game::path::kCommonImpl));
    rules->Init();
    g->prg.current = "std";
    engine::Json track = {{"common", {{"chapter", "level1"}}}};
    for (int i = 0; i < kRows; ++i) {
      const std::string event = "get_item_" + std::to_string(i);
      g->game.progress_names.push_back({event, "rm_far", {}});
      track[event] = {{"done", i + 1 < kRows ? 1 : 0}, {"start", 0}};
      rules->hint[event] = {{"type", "get"}, {"room", "rm_far"}, {"get_obj", "spr_far_item_" + std::to_string(i)}};
    }
    g->kelm_global()["progress"]["std"] = track;
  }
};

}  // namespace

static void BM_HintSelection400Rows(benchmark::State& state) {
  Chapter c;
  auto is_done = [&c](const std::string& e) { return c.g->cmn.IsEventDone(e); };
  for (auto _ : state) {
    const game::ProgressRow* row = game::FirstHintedRow(c.g->game.progress_names, c.rules->hint, is_done);
    benchmark::DoNotOptimize(row);
  }
}
BENCHMARK(BM_HintSelection400Rows);

// The whole decision of a press (selection and where to show it), without drawing.
static void BM_HintDecision400Rows(benchmark::State& state) {
  Chapter c;
  for (auto _ : state) benchmark::DoNotOptimize(c.rules->hints->HintAction("rm_near", true));
}
BENCHMARK(BM_HintDecision400Rows);
