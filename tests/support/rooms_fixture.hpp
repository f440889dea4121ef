#pragma once
// A chapter's real rooms and scene data: a test sets the saved state a room is entered with, enters it, taps and
// drops by the engine's input as a player would, walks the room by the hint, and compares the scene before and
// after a save and load. `Chapter` is the chapter's own fixture (support/chapter_fixture.hpp).
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/hint.hpp"
#include "support/chapter_fixture.hpp"
#include "support/strip_drop.hpp"

namespace curio::test {

// The interface stand-in that records the key tasks given and the steps they end with.
class TaskInterface : public FakeInterface {
 public:
  TaskInterface(game::Game& g, InterfaceRecord& rec, std::vector<std::string>& tasks, std::vector<game::Callback>& ends)
      : FakeInterface(g, rec), tasks_(tasks), ends_(ends) {}
  void Init() override {
    FakeInterface::Init();
    auto& t = tasks_;
    auto& e = ends_;
    game.interface.KeyTaskAdd = [&t, &e](const std::string& task, bool, game::Callback end, game::Callback) {
      t.push_back(task);
      e.push_back(end);
    };
  }

 private:
  std::vector<std::string>& tasks_;
  std::vector<game::Callback>& ends_;
};

template <class Chapter>
class RoomsTest : public Chapter {
 protected:
  using Rows = const std::vector<game::ProgressRow>& (*)();
  using Chapter::Advance;
  using Chapter::captions;
  using Chapter::Done;
  using Chapter::engine;
  using Chapter::Enter;
  using Chapter::game;
  using Chapter::Holds;
  using Chapter::Reload;
  using Chapter::SetDone;
  using Chapter::track;
  using Chapter::ui;

  // `multipart`: the items gathered in parts, whose part events ("get_<item>_<n>") hand out the item itself.
  RoomsTest(std::string level, Rows rows, std::vector<std::string> multipart = {})
      : level_(std::move(level)), rows_(rows), multipart_(std::move(multipart)) {}

  std::vector<std::string> tasks;
  std::vector<game::Callback> task_ends;
  std::vector<std::string> gates;  // the economy gate's kinds, as asked
  bool refuse = false;
  // The walk's own steps each finish their row (false where a puzzle's row stays hinted over several steps).
  bool each_step_done = true;
  // What the conversation service and the video frame are handed, where a fixture's StandIns record them.
  std::vector<game::CharacterDialogue> dialogues;
  game::Callback skip_video;  // the skip control of the video on screen
  void RecordDialogues() {
    game.cmn.DialogCharacterStart = [this](const game::CharacterDialogue& d) { dialogues.push_back(d); };
  }
  void RecordVideoSkip() {
    game.interface.DialogVideoShow = [this](const std::string&, int, game::Callback skip, double) {
      skip_video = std::move(skip);
    };
  }
  // Ends the last conversation as the conversation service does: the input lock let go, then its end.
  void EndDialogue() {
    ASSERT_FALSE(dialogues.empty());
    const game::CharacterDialogue d = dialogues.back();
    game.int_.Lock(false);
    d.on_end();
    Advance(0.1);
  }

  void BeforeStart() override {
    engine.modules.Register(game::path::kInterface,
                            [this] { return std::make_unique<TaskInterface>(game, ui, tasks, task_ends); });
  }
  void StandIns() override {
    Chapter::StandIns();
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
    for (const auto& r : rows_()) {
      before = before && r.event != event;
      track()[r.event] = engine::Json{{"done", before ? 1 : 0}, {"start", before ? 1 : 0}};
    }
  }
  // Loads the chapter into a room, as a continued game does.
  void EnterRoom(const std::string& room) {
    track()["common"]["currentroom"] = room;
    track()["common"]["chapter"] = level_;
    engine.profiles.SaveAll();
    Enter();
  }
  // Every row before `event` done, the chapter loaded into `room` and `settle` seconds for what the entry plays.
  void LoadBefore(const std::string& event, const std::string& room, double settle = 0) {
    DoneBefore(event);
    EnterRoom(room);
    if (settle > 0) Advance(settle);
  }
  void Zone(const std::string& zone) {
    if (game.common.IsInSubRoom()) CloseZone();
    game.cmn.GotoSubRoom(zone, {});
    Advance(0.6);
  }
  void CloseZone() {
    game.cmn.CloseSubRoom(false);
    Advance(0.6);
  }
  std::string TapAt(const std::string& object) { return engine.input.TapObject(object); }
  // While a note is enlarged its shield takes every tap and hands it to the note.
  static constexpr const char* kNoteShield = "obj_closeup_note_shield";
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
  // What a player sees of the objects below the parents: each one's presence, alpha, input, activity and picture.
  std::map<std::string, std::string> Snapshot(const std::vector<std::string>& parents) {
    std::map<std::string, std::string> out;
    std::vector<std::string> todo;
    // The parents' own look is the zone switcher's.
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
  // The objects whose look differs between two snapshots, one a line.
  static std::string Diff(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [k, v] : a)
      if (auto it = b.find(k); it == b.end() || it->second != v)
        out += k + ": " + v + " / " + (it == b.end() ? "gone" : it->second) + "\n";
    for (const auto& [k, v] : b)
      if (!a.count(k)) out += k + ": new " + v + "\n";
    return out;
  }
  // The way to a hinted step: out of the open zone, then into the hinted one through its gate, as a player taps it,
  // waiting `opening` seconds for the zone to open.
  void GoToHinted(const std::string& event, const engine::Json& h, double opening = 0.6) {
    if (game.common.IsInSubRoom()) CloseZone();
    if (!h.contains("zz")) return;
    ASSERT_EQ(TapAt(h["zz_gate"]), h["zz_gate"]) << event;
    Advance(opening);
    ASSERT_TRUE(game.common.IsInSubRoom()) << event;
  }
  // A hinted use: the item held in the strip dropped on its place.
  void UseHinted(const std::string& event, const engine::Json& h) {
    ASSERT_TRUE(Holds(h["use_obj"])) << event;
    EXPECT_EQ(DropOn(h["use_obj"], h["use_place"]), engine::Json(true)) << event;
  }
  // A hinted pickup or tap: its target tapped as a player would.
  void TapHinted(const std::string& event, const engine::Json& h) {
    const std::string target = h[h["type"] == "get" ? "get_obj" : "clk_obj"];
    ASSERT_EQ(TapAt(target), target) << event;
  }
  // Does what the hint points at as a player would: through the zone's gate when the target lies in one, then a
  // drop of the held item on its place or a tap on the target.
  void ActOnHint(const std::string& event, const engine::Json& h) {
    GoToHinted(event, h);
    if (::testing::Test::HasFatalFailure()) return;
    if (h["type"] == "use")
      UseHinted(event, h);
    else
      TapHinted(event, h);
  }
  // Walks the room by the hint until the row `until`: a step of the room's own (its descriptor names the room and
  // `foreign` does not claim it) is done by `act` as a player would, then saved and loaded, and the
  // scene of `parts` must come back object by object; another module's step is done as that module does it.
  using HintStep = std::function<void(const std::string& event, const engine::Json& hint)>;
  void WalkByHint(const std::string& room, const std::vector<std::string>& parts, const std::string& until,
                  const HintStep& act, const std::function<bool(const std::string&)>& foreign = {}) {
    int steps = 0;
    for (const game::ProgressRow* row = NextHinted(); row && row->event != until; row = NextHinted()) {
      ASSERT_LT(++steps, 300) << row->event;
      const std::string event = row->event;
      const engine::Json h = game.rules.hint[event];
      if (h["room"] != room || (foreign && foreign(event))) {
        if (h["room"] == room && h.contains("clk_obj")) {
          EXPECT_TRUE(Takes(h["clk_obj"])) << event;
        }
        SetDone(event);
        game.cmn.CallEventHandler(event, "");
        Advance(1);
        continue;
      }
      act(event, h);
      if (::testing::Test::HasFatalFailure()) return;
      if (each_step_done) {
        ASSERT_TRUE(Done(event)) << event;
      }
      ExpectSameSceneAfterLoad(event, parts);
    }
  }
  // After `event` a save loads into the same scene: with the open zone closed, the objects below `parts` look the
  // same before the save and after the load (`reload`, the chapter's own when empty), but for `unseen` (a picture
  // the strip takes away as it flies in, which the stand-in strip leaves where it was).
  void ExpectSameSceneAfterLoad(const std::string& event, const std::vector<std::string>& parts,
                                const std::function<void()>& reload = {}, const std::vector<std::string>& unseen = {}) {
    if (game.common.IsInSubRoom()) CloseZone();
    auto look = [this, &parts, &unseen] {
      auto out = Snapshot(parts);
      for (const std::string& u : unseen) out.erase(u);
      return out;
    };
    const auto before = look();
    if (reload)
      reload();
    else
      Reload();
    EXPECT_EQ(Diff(before, look()), "") << "after " << event;
  }
  // Every step the hint points at in `room` has its row in the chapter, no row stands twice, and the walk has done
  // them all but `left` (steps the room points at that are done elsewhere).
  void ExpectEveryHintWalked(const std::string& room, const std::set<std::string>& left = {}) {
    std::set<std::string> rows;
    for (const auto& r : rows_()) EXPECT_TRUE(rows.insert(r.event).second) << "twice: " << r.event;
    for (const auto& [event, h] : game.rules.hint.Read().items())
      if (h.is_object() && h.value("room", "") == room && !left.contains(event)) {
        EXPECT_TRUE(rows.contains(event)) << "no row: " << event;
        EXPECT_TRUE(Done(event)) << event;
      }
  }
  // A walk through `room` by the hint (WalkByHint) in which every step of the room's own starts and ends in it:
  // `back` follows the player back after a step that left it, and each step is given `settle` seconds.
  void WalkBack(const std::string& room, const std::vector<std::string>& parts, const std::string& until,
                const std::function<void()>& back, double settle = 3) {
    WalkByHint(room, parts, until, [this, &back, settle](const std::string& event, const engine::Json& h) {
      back();
      ActOnHint(event, h);
      if (::testing::Test::HasFatalFailure()) return;
      Advance(settle);
      back();
    });
  }
  bool AnyPlaying(const std::vector<std::string>& videos) {
    for (const std::string& v : videos)
      if (engine.video.Playing(v)) return true;
    return false;
  }
  // Plays out whichever of `videos` runs; with `unlock`, waits for the input lock to go as well.
  void PlayOut(const std::vector<std::string>& videos, bool unlock) {
    for (int i = 0; i < 100 && AnyPlaying(videos); ++i) Advance(0.5);
    Advance(1.2);
    if (unlock)
      for (int i = 0; i < 20 && ui.locked; ++i) Advance(0.5);
  }
  // Back into `room` when a step left it, as a player who walks back in.
  void ReturnTo(const std::string& room) {
    if (game.room.GetCurrent() == room) return;
    game.common.GotoRoom(room, 0, false);
    Advance(1.2);
  }
  // An item another module hands out for this room, from the step that gives it until the one that uses it
  // (empty `item`: "inv_" and the giving step's short name).
  struct Brings {
    const char* from;
    const char* until;
    const char* item = nullptr;
  };
  // The items of `items` that a load would not put back, as their own modules would.
  void BringBack(std::initializer_list<Brings> items) {
    for (const Brings& b : items) {
      const std::string item = b.item ? std::string(b.item) : "inv_" + std::string(b.from).substr(4);
      if (Done(b.from) && !Done(b.until) && !Holds(item)) game.int_.InventoryItemAdd(item, "", "", nullptr);
    }
  }
  // Steps of other modules done with their handlers, then `brought` (what they hand out) and a second for them.
  void GiveSteps(std::initializer_list<const char*> events, const std::function<void()>& brought) {
    for (const char* e : events) {
      SetDone(e);
      game.cmn.CallEventHandler(e, "");
    }
    if (brought) brought();
    Advance(1);
  }
  // Items the test hands out for the steps of other modules that it only marks done.
  std::set<std::string> given;
  void GiveBack() {
    for (const std::string& item : given)
      if (!Holds(item)) game.int_.InventoryItemAdd(item, "", "", nullptr);
  }
  // A walk through `room` by its rows meets a row of another module (a close-up, a scene, another room) or the
  // way into one, which starts from a gate of this room that must take the tap: the row is marked done and its
  // pickups, uses and wins run as that module's would, without entering it; an item it does not hand out here is
  // handed out by the test until its use. False for a row of the room itself, which the walk plays.
  bool OthersStep(const std::string& event, const std::string& room) {
    const engine::Json h = game.rules.hint.Read().value(event, engine::Json());
    const bool way_on = event.rfind("opn_", 0) == 0;
    if (way_on) {
      EXPECT_TRUE(Takes(h["clk_obj"])) << event;
    }
    if (h.is_object() && h.value("room", "") == room && !way_on) return false;
    SetDone(event);
    const std::string kind = event.substr(0, 4);
    if (kind == "get_" || kind == "use_" || kind == "win_") game.cmn.CallEventHandler(event, "");
    const std::string part = event.substr(4);
    const std::string item = "inv_" + ItemOf(part);
    if (kind == "get_" && part.find("screensaver") == std::string::npos && !Holds(item)) {
      given.insert(item);
      GiveBack();
    }
    if (kind == "use_") given.erase(item);
    Advance(1);
    return true;
  }
  // Walks `room` by the chapter's rows in story order from `from` up to `until`: a row done with another step is
  // passed, another module's row is done as that module does it (OthersStep), and each row of the room's own must be
  // the hint's next; `act` does it as a player would and answers whether the walk goes on.
  using RowStep = std::function<bool(const std::string& event, const engine::Json& hint)>;
  void WalkByRows(const std::string& room, const std::string& from, const std::string& until, const RowStep& act) {
    bool in = false;
    for (const auto& row : rows_()) {
      const std::string event = row.event;
      in = in || event == from;
      if (!in) continue;
      if (event == until) return;
      if (Done(event) || OthersStep(event, room)) continue;
      const engine::Json h = game.rules.hint[event];
      const game::ProgressRow* next = NextHinted();
      ASSERT_TRUE(next) << event;
      ASSERT_EQ(next->event, event);
      given.erase(h.value("use_obj", ""));
      if (!act(event, h) || ::testing::Test::HasFatalFailure()) return;
    }
  }
  // The hint's next row of the chapter by the rows alone, as the hint button takes it where the scene holds its
  // objects (this fixture's strip holds no item objects, so the scene's test is left out).
  const game::ProgressRow* NextHinted() {
    if (rows_cache_.empty()) rows_cache_ = rows_();
    return game::FirstHintedRow(rows_cache_, game.rules.hint, [this](const std::string& e) { return Done(e); });
  }

 private:
  // A part of a multi-part item goes to the item.
  std::string ItemOf(const std::string& part) const {
    for (const std::string& m : multipart_)
      if (part.rfind(m + "_", 0) == 0) return m;
    return part;
  }
  std::string level_;
  Rows rows_;
  std::vector<std::string> multipart_;
  std::vector<game::ProgressRow> rows_cache_;
};

}  // namespace curio::test
