#pragma once
// The whole game on the test engine (the real shell, interface, rules, widgets and chapters) with a profile that
// stands in a chapter: a test loads the chapter at one of its places and goes from place to place as the game's
// own room switches do, so that what lies on the screen is what a player meets.
#include <algorithm>
#include <string>
#include <vector>

#include "game/register_all.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/reach.hpp"
#include "game/shell/saved_state.hpp"
#include "support/fixture.hpp"

namespace curio::test {

// Every chapter and the room a new game of it starts in, in story order.
struct StoryStart {
  const char* level;
  const char* start;
};
inline constexpr StoryStart kStoryStarts[] = {{"level1", "rm_policestation1"},
                                              {"level2", "rm_anotherportal2"},
                                              {"level3", "rm_worldshall3"},
                                              {"levelext", "rm_worldshall4"}};

class WholeGameTest : public EngineTest {
 protected:
  game::Game game{engine};

  void SetUp() override { game::RegisterAll(game); }

  engine::Json& global() { return game.kelm_global(); }
  engine::Json& track(const std::string& type = "std") { return global()["progress"][type]; }

  // A new profile in `level` at `room`, with the rows `done` marked done, and the chapter loaded there as a
  // continued game is.
  void LoadChapter(const std::string& level, const std::string& room, const std::vector<std::string>& done = {}) {
    ChapterTrack(level, room, done);
    EnterLevel(level);
  }
  // The same new profile before the chapter is loaded: its track, for a test to add to what the load then reads.
  engine::Json& ChapterTrack(const std::string& level, const std::string& room, const std::vector<std::string>& done) {
    StartAtMenu();
    // The chapter's own track: the bonus chapter keeps its steps apart from the main story's.
    const game::Chapter* chapter = game.chapters.Find(level);
    engine::Json& t = track(chapter ? chapter->track : "std");
    t["common"]["currentroom"] = room;
    t["common"]["chapter"] = level;
    for (const std::string& e : done) t[e] = engine::Json{{"done", 1}, {"start", 1}};
    return t;
  }
  // The chapter's film, conversation and first-visit rows: behind a player once the chapter's openings are over.
  static bool OpeningRow(const std::string& row) {
    return row.rfind("opn_", 0) == 0 || row.rfind("see_", 0) == 0 || row.rfind("beg_", 0) == 0 ||
           row.rfind("dlg_", 0) == 0;
  }
  // `level` loaded at `room` with the chapter's rows that `done` picks marked done (loaded once first, for its
  // rows).
  template <class Pick>
  void LoadChapterWith(const std::string& level, const std::string& room, Pick done) {
    LoadChapter(level, room);
    std::vector<std::string> rows;
    for (const std::string& row : Rows())
      if (done(row)) rows.push_back(row);
    LoadChapter(level, room, rows);
  }
  // A task's card in the middle of the screen, put away as a tap would.
  void PutTaskCardAway() {
    for (int i = 0; i < 3; ++i) {
      const engine::Object* top = engine.scene.PickAt(512, 384);
      if (!top || top->name != "obj_int_dialog_task") return;
      game.interface.DialogTaskHide();
      Advance(1);
    }
  }
  // A new profile "Ann" in advanced mode (no tutorial over the places), the game started at the main menu.
  void StartAtMenu() {
    engine.profiles.Add("Ann");
    engine.profiles.SetCurrent("Ann");
    game::StartShell(game, std::string("menu"), std::string("game"));
    engine.RunPending();
    Advance(2);
    global()["gamemode"] = 1;
  }
  // As StartAtMenu, with the main story and the bonus chapter won (the post-game modes open).
  void StartAtMenuGameWon() {
    StartAtMenu();
    global()["progress"]["std"]["common"]["gamewin"] = true;
    global()["progress"]["ext"]["common"]["gamewin"] = true;
  }
  // The saved state as it stands is saved, and `level` is entered as a level switch enters it.
  void EnterLevel(const std::string& level) {
    engine.profiles.SaveAll();
    game.SwitchLevel(level, std::nullopt);
    NextFrame();
    Advance(3);
  }
  // Nothing of the interface takes a tap now: what a place showed there (a caption, a text bubble) is gone.
  void ExpectInterfaceClear() {
    std::vector<engine::Object*> order;
    engine.scene.DrawOrder(order);
    for (const engine::Object* o : order) {
      if (!o->input || !game::HasPointerTrigger(*o) || !game::WhyUnreachable(engine, o->name).empty()) continue;
      const engine::Object* root = o;
      while (root->parent) root = root->parent;
      EXPECT_NE(root->name, engine::Scene::kInterface) << o->name << " is left on the hub";
    }
  }
  // The chapter's rows, as its description gives them.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (const auto& r : game.game.progress_names) out.push_back(r.event);
    return out;
  }
  // Goes to a place (a room, a hidden-object scene or a mini-game) as a gate does, and lets the switch end.
  void Go(const std::string& place, double settle = 3) {
    if (game.common.IsInSubRoom()) {
      game.cmn.CloseSubRoom(false);
      Advance(0.6);
    }
    game.common.GotoRoom(place, 1, false);
    Advance(settle);
  }
  std::string Room() { return game.room.GetCurrent(); }
  // The text objects of the whole scene, shown or parked, whose key has no text: "<object>: <key>" each.
  std::vector<std::string> KeysWithoutText() {
    std::vector<std::string> out;
    auto walk = [&](auto& self, const engine::Object& o) -> void {
      if (o.name.rfind("txt_", 0) == 0 && !o.text_key.empty() && engine.strings.Get(o.text_key).empty())
        out.push_back(o.name + ": " + o.text_key);
      for (const engine::Object* c : o.children) self(self, *c);
    };
    for (const char* root : engine::Scene::kFixedRoots)
      if (const engine::Object* r = engine.scene.Find(root)) walk(walk, *r);
    return out;
  }
};

}  // namespace curio::test
