#pragma once
// Game-level test helpers: a Game on the test engine with the shell registered, a stand-in for the interface
// framework that records what the shell asks of it, and small room and level modules that tests register
// under their asset paths with tiny scenes.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/common_impl.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/register_all.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"
#include "game/shell/saved_state.hpp"
#include "support/fixture.hpp"

namespace curio::test {

// What the stand-in interface was asked.
struct InterfaceRecord {
  std::vector<std::string> windows;    // windows opened, in order
  std::vector<std::string> inventory;  // items in the strip now
  std::vector<std::string> no_object;  // items added that had no scene object (the real strip refuses them)
  bool locked = false;
  int lock_calls = 0;
  bool autohide = true;
  double hint_time = 0;  // what ButtonHintGetTime answers
  double skip_time = 0;  // what ButtonSkipGetTime answers
  std::vector<double> hint_reloads;
  int autohide_loads = 0;
};

// The input blocker the stand-in shows while input is locked: a full-screen object above everything.
inline constexpr const char* kTestLock = "obj_test_lock";

class FakeInterface : public game::GameModule {
 public:
  FakeInterface(game::Game& g, InterfaceRecord& rec) : game::GameModule(g, "interface"), rec_(rec) {}
  void Init() override {
    InterfaceRecord& rec = rec_;
    engine::Engine& e = engine();
    engine::Object& lock = e.scene.Create(kTestLock, engine::Scene::kInterface);
    lock.rect = {0, 0, 1024, 768};
    lock.z = 1490;
    lock.input = false;
    e.scene.Bind(kTestLock, engine::Trigger::Down,
                 engine::Handler([](const engine::PointerEvent&) { return engine::Json(); }));
    game.int_.Lock = [&rec, &e](bool on) {
      rec.locked = on;
      ++rec.lock_calls;
      e.scene.At(kTestLock).input = on;
    };
    auto add = [&rec, &e](const std::string& item, const std::string&, const std::string&, std::function<void()> done) {
      if (!e.scene.Exists(item)) rec.no_object.push_back(item);
      if (std::find(rec.inventory.begin(), rec.inventory.end(), item) == rec.inventory.end())
        rec.inventory.push_back(item);
      if (done) done();
    };
    auto remove = [&rec](const std::string& item) { std::erase(rec.inventory, item); };
    game.int_.InventoryItemAdd = add;
    game.int_.InventoryItemRemove = remove;
    game.interface.InventoryItemAdd = add;
    game.interface.InventoryItemRemove = remove;
    game::Game& g = game;
    game.interface.WindowShow = [&rec](const std::string&, const std::string&, const std::string& window,
                                       std::function<void()> on_open, engine::Point, engine::Point) {
      rec.windows.push_back(window);
      if (on_open) on_open();
    };
    game.interface.InventoryAutoHideGet = [&rec] { return rec.autohide; };
    game.interface.InventoryAutoHideSet = [&rec](bool on, bool) { rec.autohide = on; };
    game.interface.InventoryAutoHideSave = [&rec, &g] { g.kelm_global()["inventory_autohide"] = rec.autohide; };
    game.interface.InventoryAutoHideLoad = [&rec, &g] {
      ++rec.autohide_loads;
      rec.autohide = game::state::Flag(g.kelm_global(), "inventory_autohide");
    };
    game.interface.ButtonHintReload = [&rec](double f) { rec.hint_reloads.push_back(f); };
    game.interface.ButtonHintGetTime = [&rec] { return rec.hint_time; };
    game.interface.ButtonSkipGetTime = [&rec] { return rec.skip_time; };
  }

 private:
  InterfaceRecord& rec_;
};

// A room module that records its life-cycle calls as "<room>.<call>" and runs optional hooks.
class TestRoom : public game::RoomModule {
 public:
  using Hook = std::function<void(TestRoom&)>;
  TestRoom(game::Game& g, std::string name, std::vector<std::string>& calls, std::map<std::string, Hook> hooks)
      : game::RoomModule(g, std::move(name)), calls_(calls), hooks_(std::move(hooks)) {
    engine::Engine& e = engine();
    if (!e.scene.Exists(Name())) e.scene.Create(Name(), engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    Declare({game::RoomOp::Init, game::RoomOp::Load, game::RoomOp::PreOpen, game::RoomOp::Open, game::RoomOp::PreClose,
             game::RoomOp::Close});
  }
  void Init() override { Note("Init"); }
  void Load() override { Note("Load"); }
  void PreOpen() override { Note("PreOpen"); }
  void Open() override { Note("Open"); }
  void PreClose() override { Note("PreClose"); }
  void Close() override { Note("Close"); }

  // What the room on screen was when each call ran.
  std::vector<std::string> seen_current;

 private:
  void Note(const std::string& call) {
    calls_.push_back(Name() + "." + call);
    seen_current.push_back(game.room.GetCurrent());
    auto it = hooks_.find(call);
    if (it != hooks_.end() && it->second) it->second(*this);
  }
  std::vector<std::string>& calls_;
  std::map<std::string, Hook> hooks_;
};

// A level module whose Start runs what the test gives.
class TestLevel : public game::LevelModule {
 public:
  using StartFn = std::function<void(const std::optional<std::string>&)>;
  TestLevel(game::Game& g, std::string name, StartFn start)
      : game::LevelModule(g, std::move(name)), start_(std::move(start)) {}
  void Start(const std::optional<std::string>& param) override {
    if (start_) start_(param);
  }

 private:
  StartFn start_;
};

class GameTest : public EngineTest {
 protected:
  game::Game game{engine};
  InterfaceRecord ui;
  std::vector<std::string> calls;
  std::vector<std::optional<std::string>> level_starts;

  void SetUp() override {
    // The game's chapter descriptions (not their modules): the framework reads its per-chapter rows from them.
    game::RegisterChapters(game);
    game::RegisterShell(game);
    // The shell hands level switches to the dialogs' level switch, which their registration sets.
    game::dialogs::RegisterDialogService(game);
    game::RegisterRules(game);
    game::RegisterPhone(game);
    engine.modules.Register(game::path::kInterface, [this] { return std::make_unique<FakeInterface>(game, ui); });
    // A menu level that only records its start.
    AddLevel("menu", [this](const std::optional<std::string>& p) { level_starts.push_back(p); });
  }

  void AddLevel(const std::string& name, TestLevel::StartFn start) {
    engine.modules.Register(game::LevelModulePath(name),
                            [this, name, start] { return std::make_unique<TestLevel>(game, name, start); });
  }
  void AddRoom(const std::string& level, const std::string& room, std::map<std::string, TestRoom::Hook> hooks = {}) {
    engine.modules.Register(game::ModulePath(level, room),
                            [this, room, hooks] { return std::make_unique<TestRoom>(game, room, calls, hooks); });
  }
  // A chapter level: builds `game` with these rooms and rows and runs the level load.
  void AddChapter(const std::string& level, const std::string& type, const std::string& start_room,
                  std::vector<std::string> rooms, std::vector<std::string> events,
                  std::vector<std::string> menu_modules = {}, std::function<void()> before_load = {}) {
    AddLevel(level, [=, this](const std::optional<std::string>& param) {
      level_starts.push_back(param);
      game.game = game::ChapterDesc{};
      game.game.room_names = rooms;
      for (const std::string& ev : events) game.game.progress_names.push_back({ev, "", {}});
      game.game.relations = engine::Json::object();
      if (before_load) before_load();
      game.common.LevelLoad(level, type, start_room, param, menu_modules);
    });
  }

  void Start(std::optional<std::string> point = std::nullopt, std::optional<std::string> param = std::nullopt) {
    game::StartShell(game, std::move(point), std::move(param));
  }
  // A profile that exists, is current and has a fresh state on disk, played in advanced mode (the mode the
  // game starts in) unless a test chooses another.
  void MakeProfile(const std::string& name = "Player", int gamemode = 1) {
    engine.profiles.Add(name);
    engine.profiles.SetCurrent(name);
    if (!engine.modules.Find(game::Common::kName)) engine.modules.Load(game::path::kCommon);
    common().ProfileInit();
    global()["gamemode"] = gamemode;
    engine.profiles.SaveAll();
  }
  game::Common& common() { return *engine.modules.Get<game::Common>(game::Common::kName); }
  game::CommonImpl& rules() { return *engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName); }
  engine::Json& global() { return game.kelm_global(); }
  engine::Json& track(const std::string& type = "std") { return global()["progress"][type]; }
  // Lets a room switch (0.5 s to black, 0.5 s back) run to its end.
  void FinishSwitch() { engine.Advance(1.01); }
  bool LogHas(const std::string& part) const { return engine.log.Contains(part); }
};

}  // namespace curio::test
