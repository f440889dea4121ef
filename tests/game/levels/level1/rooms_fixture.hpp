#pragma once
// Chapter 1 with its real rooms and scene data on the stand-in interface: a test sets the saved state a room is
// entered with, enters it, taps and drops by the engine's input as a player would, and reads what was asked of
// the captions, key tasks, dialogues and videos.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/levels/level1/level1_chapter.hpp"
#include "tests/game/levels/level1/chapter1_fixture.hpp"
#include "tests/support/strip_drop.hpp"

namespace curio::test {

struct StoryRecord {
  std::vector<std::string> tasks;
  std::vector<game::Callback> task_ends;
  std::vector<std::string> captions;
  std::vector<game::CharacterDialogue> dialogues;
  std::vector<std::pair<std::string, int>> map_locks;
};

class StoryInterface : public FakeInterface {
 public:
  StoryInterface(game::Game& g, InterfaceRecord& rec, StoryRecord& story) : FakeInterface(g, rec), story_(story) {}
  void Init() override {
    FakeInterface::Init();
    StoryRecord& s = story_;
    game.interface.KeyTaskAdd = [&s](const std::string& task, bool, game::Callback end, game::Callback) {
      s.tasks.push_back(task);
      s.task_ends.push_back(end);
    };
    game.int_.LockRoomMap = [&s](const std::string& room, const engine::Json& on) {
      s.map_locks.emplace_back(room, on.is_number() ? on.get<int>() : 0);
    };
  }

 private:
  StoryRecord& story_;
};

class Level1Rooms : public Chapter1Test {
 protected:
  StoryRecord story;

  void BeforeStart() override {
    engine.modules.Register(game::path::kInterface,
                            [this] { return std::make_unique<StoryInterface>(game, ui, story); });
  }
  // The captions and the dialogue service as their subsystems would take them: a dialogue runs to its end at
  // once unless `hold_dialogues`.
  bool hold_dialogues = false;
  void StandIns() override {
    game.cmn.ShowBbt = [this](const std::string& key, int, bool) { story.captions.push_back(key); };
    game.cmn.DialogCharacterStart = [this](const game::CharacterDialogue& d) {
      story.dialogues.push_back(d);
      if (hold_dialogues) return;
      for (int n = 1; n <= d.phrases; ++n)
        if (d.switch_phrase) {
          if (auto* m = engine.modules.Get<game::RoomModule>("rm_" + d.owner)) m->SwitchFrase(d.object, n);
        }
      if (d.on_end) d.on_end();
    };
  }
  // Marks events done in the saved state before the chapter loads.
  void Done(std::initializer_list<const char*> events) {
    for (const char* e : events) track()[e] = engine::Json{{"done", 1}, {"start", 1}};
  }
  // Every row of the chapter before `event` done, as a player who got there has them.
  void DoneBefore(const std::string& event) {
    for (const auto& r : game::Level1ProgressRows()) {
      if (r.event == event) break;
      track()[r.event] = engine::Json{{"done", 1}, {"start", 1}};
    }
  }
  // Loads chapter 1 into a room, as a continued game does.
  void Enter(const std::string& room) {
    track()["common"]["currentroom"] = room;
    track()["common"]["chapter"] = "level1";
    engine.profiles.SaveAll();
    Chapter1Test::Enter();
  }
  // Saves and loads the chapter again, as a continued game does.
  void Reload() {
    engine.profiles.SaveAll();
    Chapter1Test::Enter();
  }
  void Go(const std::string& room) {
    game.common.GotoRoom(room, 1, false);
    FinishSwitch();
  }
  void Zone(const std::string& zone) {
    game.cmn.GotoSubRoom(zone, {});
    Advance(0.6);
  }
  void CloseZone() {
    game.cmn.CloseSubRoom(false);
    Advance(0.6);
  }
  std::string Tap(const std::string& object) { return engine.input.TapObject(object); }
  engine::Json Drop(const std::string& item, const std::string& target) { return DropFromStrip(engine, item, target); }
  bool Has(const std::string& item) const {
    return std::find(ui.inventory.begin(), ui.inventory.end(), item) != ui.inventory.end();
  }
  bool IsDone(const std::string& event) { return game.cmn.IsEventDone(event); }
  bool Exists(const std::string& object) { return engine.scene.Exists(object); }
  double Red(const std::string& object) { return engine.scene.At(object).r; }
};

}  // namespace curio::test
