#pragma once
// Chapter 1 with its real rooms and scene data, walked as a player would (support/rooms_fixture.hpp), with the
// captions, the conversations and the map's room locks recorded: a conversation runs to its end at once unless
// `hold_dialogues`.
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level1/level1_chapter.hpp"
#include "tests/game/levels/level1/chapter1_fixture.hpp"
#include "tests/support/rooms_fixture.hpp"

namespace curio::test {

using Level1MapLocks = std::vector<std::pair<std::string, int>>;

// The key tasks as the rooms fixture records them, and the map's locks of the rooms left behind.
class Level1Interface : public TaskInterface {
 public:
  Level1Interface(game::Game& g, InterfaceRecord& rec, std::vector<std::string>& tasks,
                  std::vector<game::Callback>& ends, Level1MapLocks& locks)
      : TaskInterface(g, rec, tasks, ends), locks_(locks) {}
  void Init() override {
    TaskInterface::Init();
    Level1MapLocks& l = locks_;
    game.int_.LockRoomMap = [&l](const std::string& room, const engine::Json& on) {
      l.emplace_back(room, on.is_number() ? on.get<int>() : 0);
    };
  }

 private:
  Level1MapLocks& locks_;
};

class Level1Rooms : public RoomsTest<Chapter1Test> {
 protected:
  Level1Rooms() : RoomsTest("level1", &game::Level1ProgressRows, {"scannerbuttons1", "domino1", "crystal1"}) {}

  std::vector<game::CharacterDialogue> dialogues;
  Level1MapLocks map_locks;
  bool hold_dialogues = false;

  void BeforeStart() override {
    engine.modules.Register(game::path::kInterface, [this] {
      return std::make_unique<Level1Interface>(game, ui, tasks, task_ends, map_locks);
    });
  }
  // The captions and the conversation service as their subsystems would take them.
  void StandIns() override {
    RoomsTest::StandIns();
    RecordCaptions();
    game.cmn.DialogCharacterStart = [this](const game::CharacterDialogue& d) {
      dialogues.push_back(d);
      if (hold_dialogues) return;
      for (int n = 1; n <= d.phrases; ++n)
        if (d.switch_phrase) {
          if (auto* m = engine.modules.Get<game::RoomModule>("rm_" + d.owner)) m->SwitchFrase(d.object, n);
        }
      if (d.on_end) d.on_end();
    };
  }
  // Forgets what was recorded, for a new case of the same test.
  void Forget() {
    tasks.clear();
    task_ends.clear();
    captions.clear();
    dialogues.clear();
    map_locks.clear();
  }
  void Go(const std::string& room) {
    game.common.GotoRoom(room, 1, false);
    FinishSwitch();
  }
  double Red(const std::string& object) { return engine.scene.At(object).r; }
};

}  // namespace curio::test
