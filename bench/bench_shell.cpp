// The shell's two heavy paths: a level load of a large chapter from a saved state in which every event is
// done, and one room switch with its autosave.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/engine.hpp"
#include "game/register.hpp"
#include "game/shared/game.hpp"
#include "game/shared/mod_common.hpp"
#include "game/shared/module.hpp"

using namespace curio;

namespace {

constexpr int kModules = 30;
constexpr int kRows = 400;

std::string RoomName(int i) { return "rm_bench" + std::to_string(i); }
std::string EventName(int i) { return "get_item" + std::to_string(i); }

// A room owning every 30th event: each event has its inventory change ("instant") and its final state.
class BenchRoom : public game::RoomModule {
 public:
  BenchRoom(game::Game& g, int index) : game::RoomModule(g, RoomName(index)), index_(index) {
    engine().scene.Create(Name(), engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    for (int e = index_; e < kRows; e += kModules)
      engine().scene.Create("spr_" + Name().substr(3) + "_" + std::to_string(e), Name());
  }
  void Init() override {
    for (int e = index_; e < kRows; e += kModules) {
      const std::string sprite = "spr_" + Name().substr(3) + "_" + std::to_string(e);
      game::Game& g = game;
      game.cmn.AddSubscriber(EventName(e), [&g] { g.kelm_var["items"] = g.kelm_var.value("items", 0) + 1; }, "");
      game.cmn.AddSubscriber(EventName(e), [&g, sprite] { g.engine.scene.Delete(sprite); }, Name());
    }
  }

 private:
  int index_;
};

class Chapter : public game::LevelModule {
 public:
  explicit Chapter(game::Game& g) : game::LevelModule(g, "level1") {}
  void Start(const std::optional<std::string>& param) override {
    game.game = game::ChapterDesc{};
    for (int i = 0; i < kModules; ++i) game.game.room_names.push_back(RoomName(i));
    for (int i = 0; i < kRows; ++i) game.game.progress_names.push_back({EventName(i), RoomName(i % kModules), {}});
    game.game.relations = engine::Json::object();
    game.common.LevelLoad("level1", "std", RoomName(0), param, {});
  }
};

class Menu : public game::LevelModule {
 public:
  explicit Menu(game::Game& g) : game::LevelModule(g, "menu") {}
  void Start(const std::optional<std::string>&) override {}
};

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curio-bench-shell";
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Game> game;

  World() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Settings s;
    s.profile_dir = dir.string();
    engine = std::make_unique<engine::Engine>(s);
    game = std::make_unique<game::Game>(*engine);
    game::RegisterShared(*game);
    game::RegisterLevelsCommon(*game);
    auto& m = engine->modules;
    game::Game& g = *game;
    m.Register(game::LevelModulePath("level1"), [&g] { return std::make_unique<Chapter>(g); });
    m.Register(game::LevelModulePath("menu"), [&g] { return std::make_unique<Menu>(g); });
    for (int i = 0; i < kModules; ++i)
      m.Register(game::ModulePath("level1", RoomName(i)), [&g, i] { return std::make_unique<BenchRoom>(g, i); });

    game::StartShell(g);
    engine->profiles.Add("player");
    engine->modules.Get<game::Common>(game::Common::kName)->ProfileInit();
    engine::Json& track = g.kelm_global()["progress"]["std"];
    for (int i = 0; i < kRows; ++i) track[EventName(i)] = {{"done", 1}, {"start", 1}};
    engine->profiles.SaveAll();
  }
  ~World() {
    game.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_LevelLoadEveryEventDone(benchmark::State& state) {
  World w;
  game::Game& g = *w.game;
  for (auto _ : state) {
    // As a level switch does it: the old level's modules and scene go, then the shell starts the chapter.
    w.engine->SwitchLevel([&g] { game::StartShell(g, std::string("level1")); });
    state.PauseTiming();
    w.engine->Advance(1.01);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelLoadEveryEventDone)->Unit(benchmark::kMillisecond);

void BM_RoomSwitchWithAutosave(benchmark::State& state) {
  World w;
  game::StartShell(*w.game, std::string("level1"));
  w.engine->Advance(1.01);
  int next = 1;
  for (auto _ : state) {
    w.game->common.GotoRoom(RoomName(next), 1, false);
    w.engine->Advance(1.01);
    next = next % (kModules - 1) + 1;
  }
}
BENCHMARK(BM_RoomSwitchWithAutosave)->Unit(benchmark::kMillisecond);

}  // namespace
