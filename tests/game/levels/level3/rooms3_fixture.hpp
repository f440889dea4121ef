#pragma once
// Chapter 3 with its real rooms and scene data: a test sets the saved state a room is entered with, enters it,
// taps and drops by the engine's input as a player would, walks the room by the hint, and compares the scene
// before and after a save and load.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/rules/hint.hpp"
#include "tests/game/levels/level3/chapter3_fixture.hpp"
#include "tests/support/strip_drop.hpp"

namespace curio::test {

class TaskInterface3 : public FakeInterface {
 public:
  TaskInterface3(game::Game& g, InterfaceRecord& rec, std::vector<std::string>& tasks)
      : FakeInterface(g, rec), tasks_(tasks) {}
  void Init() override {
    FakeInterface::Init();
    auto& t = tasks_;
    game.interface.KeyTaskAdd = [&t](const std::string& task, bool, game::Callback, game::Callback) {
      t.push_back(task);
    };
  }

 private:
  std::vector<std::string>& tasks_;
};

class Level3Rooms : public Chapter3Test {
 protected:
  std::vector<std::string> tasks;
  std::vector<std::string> gates;  // the economy gate's kinds, as asked
  bool refuse = false;

  void BeforeStart() override {
    engine.modules.Register(game::path::kInterface,
                            [this] { return std::make_unique<TaskInterface3>(game, ui, tasks); });
  }
  void StandIns() override {
    Chapter3Test::StandIns();
    game.port_common.CheckEnergy = [this](const std::string& kind, bool) {
      gates.push_back(kind);
      return !refuse;
    };
  }
  void Mark(std::initializer_list<const char*> events) {
    for (const char* e : events) track()[e] = engine::Json{{"done", 1}, {"start", 1}};
  }
  // Every row of the chapter before `event` done and the others not, as a player who got there has them.
  void DoneBefore(const std::string& event) {
    bool before = true;
    for (const auto& r : game::Level3ProgressRows()) {
      before = before && r.event != event;
      track()[r.event] = engine::Json{{"done", before ? 1 : 0}, {"start", before ? 1 : 0}};
    }
  }
  // Loads chapter 3 into a room, as a continued game does.
  void EnterRoom(const std::string& room) {
    track()["common"]["currentroom"] = room;
    track()["common"]["chapter"] = "level3";
    engine.profiles.SaveAll();
    Enter();
  }
  void CloseZone() {
    game.cmn.CloseSubRoom(false);
    Advance(0.6);
  }
  std::string TapAt(const std::string& object) { return engine.input.TapObject(object); }
  engine::Json DropOn(const std::string& item, const std::string& target) {
    return DropFromStrip(engine, item, target);
  }
  bool Said(const std::string& caption) const {
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
  }
  bool Takes(const std::string& object) {
    const engine::Object* o = engine.scene.Find(object);
    return o && o->input;
  }
  // What a player sees of the objects below the parents: each one's presence, alpha, input and activity.
  std::map<std::string, std::string> Snapshot(const std::vector<std::string>& parents) {
    std::map<std::string, std::string> out;
    std::vector<std::string> todo;
    for (const std::string& p : parents)
      for (const std::string& c : engine.scene.Children(p)) todo.push_back(c);
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      const engine::Object* o = engine.scene.Find(name);
      if (!o) continue;
      out[name] = std::to_string(o->alpha) + (o->input ? " in" : "") + (o->active ? " act" : "") + " " + o->picture;
      for (const std::string& c : engine.scene.Children(name)) todo.push_back(c);
    }
    return out;
  }
  static std::string Diff(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [k, v] : a)
      if (auto it = b.find(k); it == b.end() || it->second != v)
        out += k + ": " + v + " / " + (it == b.end() ? "gone" : it->second) + "\n";
    for (const auto& [k, v] : b)
      if (!a.count(k)) out += k + ": new " + v + "\n";
    return out;
  }
  // The way to a hinted step: out of the open zone, then into the hinted one through its gate, as a player taps it.
  void GoToHinted(const std::string& event, const engine::Json& h) {
    if (game.common.IsInSubRoom()) CloseZone();
    if (!h.contains("zz")) return;
    ASSERT_EQ(TapAt(h["zz_gate"]), h["zz_gate"]) << event;
    Advance(0.6);
    ASSERT_TRUE(game.common.IsInSubRoom()) << event;
  }
  using HintStep = std::function<void(const std::string& event, const engine::Json& hint)>;
  // Walks the room by the hint until the row `until`: a step of the room's own is done by `act` as a player
  // would, then saved and loaded, and the scene of `parts` must come back object by object; another module's
  // step is done as that module does it.
  void WalkByHint(const std::string& room, const std::vector<std::string>& parts, const std::string& until,
                  const HintStep& act) {
    int steps = 0;
    for (const game::ProgressRow* row = NextHinted(); row && row->event != until; row = NextHinted()) {
      ASSERT_LT(++steps, 300) << row->event;
      const std::string event = row->event;
      const engine::Json h = game.rules.hint[event];
      if (h["room"] != room) {
        SetDone(event);
        game.cmn.CallEventHandler(event, "");
        Advance(1);
        continue;
      }
      act(event, h);
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_TRUE(Done(event)) << event;
      if (game.common.IsInSubRoom()) CloseZone();
      const auto before = Snapshot(parts);
      Reload();
      EXPECT_EQ(Diff(before, Snapshot(parts)), "") << "after " << event;
    }
  }
  const game::ProgressRow* NextHinted() {
    static const std::vector<game::ProgressRow> rows = game::Level3ProgressRows();
    return game::FirstHintedRow(rows, game.rules.hint, [this](const std::string& e) { return Done(e); });
  }
};

}  // namespace curio::test
