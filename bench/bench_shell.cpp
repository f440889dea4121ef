// The shell's heavy paths: a level load of a large chapter from a saved state in which every event is done, one
// room switch with its autosave, and many subscribers of one event run at once. The whole game is registered (interface
// widgets, dialogs), the rooms load their scene data from files, and each figure is taken at a chapter's size and at
// ten times that.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/bench_folder.hpp"
#include "engine/engine.hpp"
#include "game/register_all.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

using namespace curio;

namespace {

constexpr int kRooms = 30;
constexpr int kRows = 400;
constexpr int kObjectsPerRoom = 150;

std::string RoomName(int i) { return "rm_bench" + std::to_string(i); }
std::string EventName(int i) { return "get_item" + std::to_string(i); }
std::string SpriteName(int room, int i) { return "spr_bench" + std::to_string(room) + "_" + std::to_string(i); }

// A room owning every `rooms`-th event: each event has its inventory change ("instant") and its final state.
class BenchRoom : public game::RoomModule {
 public:
  BenchRoom(game::Game& g, int index, int rooms, int rows)
      : game::RoomModule(g, RoomName(index)), index_(index), rooms_(rooms), rows_(rows) {}
  void Init() override {
    for (int e = index_; e < rows_; e += rooms_) {
      const std::string sprite = SpriteName(index_, e);
      game::Game& g = game;
      game.cmn.AddSubscriber(
          EventName(e), [&g] { g.kelm_var["items"] = g.kelm_var.value("items", 0) + 1; }, "");
      game.cmn.AddSubscriber(
          EventName(e), [&g, sprite] { g.engine.scene.Delete(sprite); }, Name());
    }
  }

 private:
  int index_, rooms_, rows_;
};

class ShellChapter : public game::LevelModule {
 public:
  ShellChapter(game::Game& g, int rooms, int rows) : game::LevelModule(g, "level1"), rooms_(rooms), rows_(rows) {}
  void Start(const std::optional<std::string>& param) override {
    game.game = game::ChapterDesc{};
    for (int i = 0; i < rooms_; ++i) game.game.room_names.push_back(RoomName(i));
    for (int i = 0; i < rows_; ++i) game.game.progress_names.push_back({EventName(i), RoomName(i % rooms_), {}});
    game.game.relations = engine::Json::object();
    game.common.LevelLoad("level1", "std", RoomName(0), param, {});
  }

 private:
  int rooms_, rows_;
};

// A room's scene file: the room, parked under the hub, with its tappable objects (the event sprites among them).
void WriteRoomScene(const std::string& assets, int room, int rooms, int rows) {
  engine::Json kids = engine::Json::array();
  std::vector<int> events;
  for (int e = room; e < rows; e += rooms) events.push_back(e);
  for (int i = 0; i < kObjectsPerRoom - 1; ++i) {
    const std::string name =
        i < static_cast<int>(events.size()) ? SpriteName(room, events[i]) : SpriteName(room, rows + i);
    kids.push_back({{"name", name},
                    {"rect", {(i % 15) * 64, (i / 15) * 64, 48, 48}},
                    {"z", i % 7},
                    {"on", {{"down", RoomName(room).substr(3) + ".tap"}}}});
  }
  engine::Json doc = {{"parent", engine::Scene::kRoomHub},
                      {"objects", {{{"name", RoomName(room)}, {"rect", {0, 0, 1024, 768}}, {"children", kids}}}}};
  const std::string file = engine::SceneData::FileFor(assets, game::ModulePath("level1", RoomName(room)));
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file) << doc.dump();
}

struct World {
  std::filesystem::path dir = curio::bench::ScratchFolder("curio-bench-shell");
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Game> game;

  explicit World(int scale) {
    const int rooms = kRooms * scale, rows = kRows * scale;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "profiles");
    // The game's own assets, with the bench rooms' scene files beside them.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(engine::DefaultAssetsDir(), assets, std::filesystem::copy_options::recursive);
    for (int i = 0; i < rooms; ++i) WriteRoomScene(assets.string(), i, rooms, rows);

    engine::Settings s;
    s.profile_dir = (dir / "profiles").string();
    s.assets_dir = assets.string();
    engine = std::make_unique<engine::Engine>(s);
    game = std::make_unique<game::Game>(*engine);
    game::RegisterAll(*game);
    auto& m = engine->modules;
    game::Game& g = *game;
    m.Register(game::LevelModulePath("level1"),
               [&g, rooms, rows] { return std::make_unique<ShellChapter>(g, rooms, rows); });
    for (int i = 0; i < rooms; ++i)
      m.Register(game::ModulePath("level1", RoomName(i)),
                 [&g, i, rooms, rows] { return std::make_unique<BenchRoom>(g, i, rooms, rows); });

    game::StartShell(g);
    engine->RunPending();
    engine->profiles.Add("player");
    engine->modules.Get<game::Common>(game::Common::kName)->ProfileInit();
    engine::Json& track = g.kelm_global()["progress"]["std"];
    for (int i = 0; i < rows; ++i) track[EventName(i)] = {{"done", 1}, {"start", 1}};
    engine->profiles.SaveAll();
  }
  // Starts the chapter and lets its first room open.
  void EnterChapter() {
    game::StartShell(*game, std::string("level1"));
    engine->RunPending();
    engine->Advance(1.01);
  }
  ~World() {
    // The modules go before the game context they refer to, as the program does it.
    engine->modules.Clear();
    engine->RunPending();
    game.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_LevelLoadEveryEventDone(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  game::Game& g = *w.game;
  state.counters["objects"] = 0;
  // One load before the timed ones: the figure is a load repeated, not the first one after the scene files were
  // written (which parses them all).
  w.EnterChapter();
  for (auto _ : state) {
    // As a level switch does it: the old level's modules and scene go, then the shell starts the chapter.
    w.engine->SwitchLevel([&g] { game::StartShell(g, std::string("level1")); });
    state.PauseTiming();
    state.counters["objects"] = static_cast<double>(w.engine->scene.Size());
    w.engine->Advance(1.01);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelLoadEveryEventDone)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A room switch played frame by frame; the figure is the frame that holds the autosave (the switch's longest).
void BM_RoomSwitchAutosaveFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  World w(scale);
  w.EnterChapter();
  int next = 1;
  for (auto _ : state) {
    w.game->common.GotoRoom(RoomName(next), 1, false);
    double worst = 0;
    for (int f = 0; f < 75; ++f) {
      auto t0 = std::chrono::steady_clock::now();
      w.engine->Advance(1.0 / 60);
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.SetIterationTime(worst);
    w.engine->profiles.Flush();  // the save's own write, off the game's thread, is not the frame's
    next = next % (kRooms * scale - 1) + 1;
  }
}
BENCHMARK(BM_RoomSwitchAutosaveFrame)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RoomSwitchWithAutosave(benchmark::State& state) {
  World w(1);
  w.EnterChapter();
  int next = 1;
  for (auto _ : state) {
    w.game->common.GotoRoom(RoomName(next), 1, false);
    w.engine->Advance(1.01);
    next = next % (kRooms - 1) + 1;
  }
}
BENCHMARK(BM_RoomSwitchWithAutosave)->Unit(benchmark::kMillisecond);

// One event with many subscribers, half of them to run at once ("instant") and half bound to a room, handled in
// that room: every placement is queued and run in the order it was made.
void BM_EventSubscribersRunAtOnce(benchmark::State& state) {
  World w(1);
  game::Game& g = *w.game;
  const int n = static_cast<int>(state.range(0));
  int runs = 0;
  for (int i = 0; i < n; ++i)
    g.cmn.AddSubscriber(
        "bench_many", [&runs] { ++runs; }, i % 2 ? "" : "rm_bench_far");
  for (auto _ : state) g.cmn.CallEventHandler("bench_many", "rm_bench_far");
  if (runs != n * static_cast<int>(state.iterations())) state.SkipWithError("a subscriber did not run once");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EventSubscribersRunAtOnce)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
