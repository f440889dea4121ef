#pragma once
// A cheat build with the desktop cheat panel on a small chapter "level1" (the F1 key restarts it) of two rooms,
// with the panel's own scene data. The chapter is registered as its folder would register it, and its script
// builds the same description.
#include <string>
#include <vector>

#include "game/cheats/cheater.hpp"
#include "game/register_all.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {

// The rows the test chapter registers (a chapter's rows come from a plain function).
inline std::vector<game::ProgressRow>& CheaterChapterRows() {
  static std::vector<game::ProgressRow> rows;
  return rows;
}

// The stand-in interface, telling the panel of room switches as the interface framework does.
class CheaterInterface : public FakeInterface {
 public:
  using FakeInterface::FakeInterface;
  void Init() override {
    FakeInterface::Init();
    game::Game* g = &game;
    game.interface.CheaterUpdateRoom = [g](const std::string& room) { g->interface.widgets.cheater.UpdateRoom(room); };
    game.interface.CheaterUpdateSubroom = [g](const std::string& zone) {
      g->interface.widgets.cheater.UpdateSubroom(zone);
    };
  }
};

class CheaterTest : public GameTest {
 protected:
  // Handler runs, as "<event>@<room>" ("instant" for the instant ones), in the order they ran.
  std::vector<std::string> ran;

  void SetUp() override {
    GameTest::SetUp();
    engine.settings.cheat = true;
    game::RegisterCheats(game);
    engine.modules.Register(game::path::kInterface, [this] { return std::make_unique<CheaterInterface>(game, ui); });
    AddRoom("level1", "rm_a");
    AddRoom("level1", "rm_b");
    MakeProfile();
  }

  // Registers "level1" with these rows and rooms in place of the real chapter, keeping its number and track.
  void RegisterChapter(const std::vector<game::ProgressRow>& rows, std::vector<std::string> rooms = {"rm_a", "rm_b"}) {
    CheaterChapterRows() = rows;
    const game::Chapter* real = game.chapters.Find("level1");
    game::Chapter c = real ? *real : game::Chapter{};
    c.id = "level1";
    c.progress_rows = []() -> const std::vector<game::ProgressRow>& { return CheaterChapterRows(); };
    c.modules.clear();
    for (std::string& room : rooms) c.modules.push_back({std::move(room), nullptr});
    c.start_room = "rm_a";
    game.chapters.Add(std::move(c));
  }
  static std::vector<game::ProgressRow> Plain(const std::vector<std::string>& events) {
    std::vector<game::ProgressRow> rows;
    for (const std::string& e : events) rows.push_back({e, "", {}});
    return rows;
  }

  // Starts the chapter with these rows; every row has an instant handler and one bound to `room_of` its row.
  void StartChapter(std::vector<std::string> rows, std::function<std::string(const std::string&)> room_of = {},
                    std::function<void()> before_load = {}) {
    RegisterChapter(Plain(rows));
    AddChapter("level1", "std", "rm_a", {"rm_a", "rm_b"}, rows, {}, [this, rows, room_of, before_load] {
      for (const std::string& r : rows) {
        game.cmn.AddSubscriber(
            r, [this, r] { ran.push_back(r + "@instant"); }, "");
        const std::string room = room_of ? room_of(r) : std::string("rm_a");
        game.cmn.AddSubscriber(
            r, [this, r, room] { ran.push_back(r + "@" + room); }, room);
      }
      if (before_load) before_load();
    });
    Start("level1");
    FinishSwitch();
  }

  game::Cheater& panel() { return *engine.modules.Get<game::Cheater>(game::Cheater::kName); }
  bool PanelLoaded() { return engine.modules.Get<game::Cheater>(game::Cheater::kName) != nullptr; }
  engine::Object& O(const std::string& name) {
    engine::Object* o = Find(name);
    EXPECT_TRUE(o) << name;
    static engine::Object none;
    return o ? *o : none;
  }
  void Key(int code) { engine.input.Key(code); }
  void AltF1() { engine.input.Key(112, true); }
  // A tap on a panel object as a player's pointer meets it.
  std::string Tap(const std::string& name) { return engine.input.TapObject(name); }
  void Tab(game::Cheater::Tab t) { panel().ButtonDown(t); }
  // Hangs in the scene (a detached object is neither drawn nor tapped).
  bool Attached(const std::string& name) { return !engine.scene.ParentName(name).empty(); }
  bool Done(const std::string& event) { return game::state::Num(track()[event], "done") == 1; }
  void SetDone(std::initializer_list<const char*> events) {
    for (const char* e : events) track()[e] = engine::Json{{"done", 1}, {"start", 0}};
  }
};

}  // namespace curio::test
