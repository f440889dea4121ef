// Every note of the scene data that has a close-up (a small `spr_<x>_note` with its `obj_<x>_note_big`), in every
// room, mini-game and zone of every chapter, in the story and in the expedition: a tap on the small note opens its
// close-up, a tap on the close-up puts it away (where its place binds no tap of its own there), and leaving its zone
// or its room puts it back small, so that the next visit opens it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"
#include "game/shell/module.hpp"
#include "game/shell/reach.hpp"
#include "support/scene_files.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

// The notes of a level's scene files whose small picture and close-up lie in the same file.
std::vector<SceneNote> NotesWithCloseUps(const std::string& assets, const std::string& level) {
  std::set<std::string> names;
  ForEachSceneFile(std::filesystem::path(assets) / "scenes" / "levels" / level,
                   [&](const std::filesystem::path&, const engine::Json& doc) {
                     if (doc.is_discarded() || !doc.contains("objects")) return;
                     std::vector<const engine::Json*> todo;
                     for (const auto& top : doc["objects"]) todo.push_back(&top);
                     while (!todo.empty()) {
                       const engine::Json* o = todo.back();
                       todo.pop_back();
                       names.insert(o->value("name", ""));
                       if (auto c = o->find("children"); c != o->end())
                         for (const auto& kid : *c) todo.push_back(&kid);
                     }
                   });
  std::vector<SceneNote> out;
  for (SceneNote& n : SceneNotes(assets, level))
    if (n.big.ends_with("_note_big") && names.count(n.small)) out.push_back(std::move(n));
  std::sort(out.begin(), out.end(), [](const SceneNote& a, const SceneNote& b) { return a.big < b.big; });
  return out;
}

class NoteTaps : public WholeGameTest {
 protected:
  std::vector<SceneNote> Notes(const std::string& level) {
    return NotesWithCloseUps(engine.settings.assets_dir, level);
  }
  // The note's place entered and its zone opened as the player opens them; false where the story keeps them shut.
  bool Reach(const SceneNote& note) {
    if (game.common.IsInSubRoom() && (Room() != note.place || game.cmn.current_zz != note.zone)) {
      game.cmn.CloseSubRoom(false);
      Advance(0.8);
    }
    if (Room() != note.place) {
      if (enter_)
        enter_();
      else
        Go(note.place);
    }
    if (Room() != note.place) return false;
    if (!note.zone.empty() && game.cmn.current_zz != note.zone) {
      game.cmn.GotoSubRoom(note.zone, {});
      Advance(0.8);
      if (game.cmn.current_zz != note.zone) return false;
    }
    PutTaskCardAway();
    // What the place plays as it opens (a film, a first look) holds the input for its length.
    for (int i = 0; i < 40 && game::WhyUnreachable(engine, Tapped(note)).find("obj_int_lock") != std::string::npos; ++i)
      Advance(0.5);
    return true;
  }
  bool IsOpen(const SceneNote& note) {
    const engine::Json* list = game.cmn.GetNoteScaleList();
    const engine::Object* big = engine.scene.Find(note.big);
    return list && list->value("big_pic", engine::Json()) == note.big && big && big->alpha == 1;
  }
  bool IsSmall(const SceneNote& note) {
    const engine::Object* small = engine.scene.Find(note.small);
    const engine::Object* big = engine.scene.Find(note.big);
    return !IsOpen(note) && small && small->alpha == 1 && small->input && (!big || big->alpha == 0);
  }
  // A note whose tap takes what lies on it (its room binds the tap to that pickup) opens by its story's own step.
  bool TakesAFind(const SceneNote& note) {
    const engine::Object* small = engine.scene.Find(note.small);
    if (!small || !game::WhyUnreachable(engine, note.small).empty()) return false;
    const auto down = small->triggers.find(engine::Trigger::Down);
    if (down == small->triggers.end()) return false;
    const std::string& target = down->second.target;
    return target.find(".get_") != std::string::npos;
  }
  // A tap where a finger meets the object: its centre, or the largest part nothing covers.
  void TapByName(const std::string& name) {
    const std::optional<engine::Point> at = game::TapPoint(engine, engine.scene.At(name));
    ASSERT_TRUE(at.has_value()) << name;
    engine.input.Tap(at->x, at->y);
  }
  // What a finger taps to open the note: the small note, or what lies over it until it is read.
  std::string Tapped(const SceneNote& note) {
    const std::string over = note.small + "_over";
    return engine.scene.Exists(over) && game::WhyUnreachable(engine, over).empty() ? over : note.small;
  }
  // A point of the screen where a tap goes to the open close-up itself, not to a part of it that takes taps.
  engine::Point OnCloseUp(const SceneNote& note) {
    const engine::Object& big = engine.scene.At(note.big);
    const engine::Rect r = engine.scene.ScreenRect(big);
    const engine::Point points[] = {{r.cx(), r.cy()}, {40, 40}, {984, 40}, {40, 728}, {984, 728}, {512, 40}};
    for (const engine::Point& p : points) {
      const engine::Object* top = engine.scene.PickAt(p.x, p.y);
      if (top && top->name != note.big) top = game::HandedTo(engine, *top, p);
      if (top == &big) return p;
    }
    return points[0];
  }
  // Taps the small note where a finger meets it, and the close-up after it opened; the note put back by leaving its
  // zone or room afterwards, and opened again at the next visit.
  void TapOpenAndClose(const SceneNote& note) {
    // A place may bind the open close-up's tap to a step of its own; the close-up's own shrinking is bound unnamed.
    const auto& big_taps = engine.scene.At(note.big).triggers;
    const auto bound = big_taps.find(engine::Trigger::Down);
    const bool own_tap = bound != big_taps.end() && !bound->second.target.empty();
    TapByName(Tapped(note));
    Advance(0.5);
    ASSERT_TRUE(IsOpen(note)) << "a tap on it opened nothing (" << engine.input.Took() << " took it)";
    if (!own_tap) {
      const engine::Point at = OnCloseUp(note);
      engine.input.Tap(at.x, at.y);
      Advance(0.5);
      EXPECT_TRUE(IsSmall(note)) << "a tap on the open close-up left it open";
      TapByName(Tapped(note));
      Advance(0.5);
      ASSERT_TRUE(IsOpen(note)) << "a second tap opened nothing";
    }
    // Left open, it is put away as its zone or its room closes.
    if (!note.zone.empty()) {
      game.cmn.CloseSubRoom(false);
      Advance(0.8);
    } else {
      Go(Elsewhere(note.place));
    }
    ASSERT_TRUE(Reach(note));
    EXPECT_TRUE(IsSmall(note)) << "the note was left open past its place's closing";
    TapByName(Tapped(note));
    Advance(0.5);
    EXPECT_TRUE(IsOpen(note)) << "after its place closed, a tap opened nothing";
    game.cmn.NoteScaleEndAll(true);
    Advance(0.5);
  }
  // Another room to go to: the expedition's hub in the expedition, else another room of the chapter.
  std::string Elsewhere(const std::string& place) {
    if (!hub_.empty()) return hub_;
    for (const std::string& r : game.game.room_names)
      if (r != place && r.rfind("rm_", 0) == 0) return r;
    return place;
  }
  std::string hub_;
  // How the expedition enters the room on show, from its hub.
  std::function<void()> enter_;
};

// The story: each chapter at its start with its openings behind, then with more and more of its rows done in story
// order; a note that a finger reaches in one of these states opens and closes by a tap, and every note is reached in
// one of them.
TEST_F(NoteTaps, EveryNoteOfTheStoryOpensAndClosesByATap) {
  int walked = 0;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    std::map<std::string, std::string> missed;
    const std::vector<SceneNote> notes = Notes(c.level);
    LoadChapter(c.level, c.start);
    const std::vector<std::string> rows = Rows();
    for (size_t done = 0; done <= rows.size(); ++done) {
      const bool first = done == 0;
      if (!first && missed.empty()) break;
      SCOPED_TRACE(std::to_string(done) + " rows done");
      std::vector<std::string> picked;
      for (size_t i = 0; i < rows.size(); ++i)
        if (i < done || OpeningRow(rows[i])) picked.push_back(rows[i]);
      LoadChapter(c.level, c.start, picked);
      PutTaskCardAway();
      const std::vector<std::string> places = game.game.room_names;
      for (const SceneNote& note : notes) {
        if (std::find(places.begin(), places.end(), note.place) == places.end()) continue;
        if (!first && !missed.count(note.small)) continue;  // walked already
        SCOPED_TRACE(note.small);
        const bool there = Reach(note);
        if (there && TakesAFind(note)) {
          missed.erase(note.small);
          continue;
        }
        if (!there || !game::WhyUnreachable(engine, Tapped(note)).empty()) {
          missed[note.small] = there ? game::WhyUnreachable(engine, Tapped(note)) : "its place is shut";
          continue;
        }
        missed.erase(note.small);
        TapOpenAndClose(note);
        ++walked;
      }
    }
    for (const auto& [small, why] : missed) ADD_FAILURE() << small << " is never reached; at the end: " << why;
  }
  EXPECT_GT(walked, 20);
}

// The expedition: every note of every room it revisits, in the room or a zone its gate opens, is reached and opens
// and closes by a tap.
TEST_F(NoteTaps, EveryNoteOfTheExpeditionOpensAndClosesByATap) {
  StartAtMenuGameWon();
  EnterLevel("levelexp");
  auto* hub = engine.modules.Get<game::RmExpeditionroom>(game::RmExpeditionroom::kName);
  ASSERT_NE(hub, nullptr);
  hub_ = game::RmExpeditionroom::kName;
  const auto& rows = game::ExpeditionRows();
  int walked = 0;
  std::string shut;
  for (std::size_t k = 1; k <= rows.size(); ++k) {
    const int page = static_cast<int>((k - 1) / 4) + 1, tile = static_cast<int>((k - 1) % 4) + 1;
    enter_ = [&, page, tile] {
      if (Room() != hub_) Go(hub_);
      while (hub->page() != page) hub->ChangePage(1);
      hub->ButtonPlayRoom(tile);
      Advance(3);
    };
    enter_();
    const std::string room = rows[k - 1].room;
    ASSERT_EQ(Room(), room);
    const std::string path = game::ExpeditionRoomPath(room);
    const std::string level = path.substr(14, path.find('/', 14) - 14);  // "assets/levels/<level>/..."
    for (const SceneNote& note : Notes(level)) {
      if (note.place != room) continue;
      SCOPED_TRACE(note.small);
      if (!note.zone.empty() &&
          !engine.scene.Exists("gzz_" + game::ShortName(room) + "_" + game::ShortName(note.zone))) {
        shut += " " + note.small;  // a zone the expedition does not open
        continue;
      }
      ASSERT_TRUE(Reach(note));
      ASSERT_EQ(game::WhyUnreachable(engine, Tapped(note)), "");
      TapOpenAndClose(note);
      ++walked;
    }
    Go(game::RmExpeditionroom::kName);
  }
  EXPECT_GT(walked, 5) << "in zones the expedition keeps shut:" << shut;
}

// A note of a room's view takes a tap on the room's first showing as it does once the room has been left and entered
// again (the leaving puts a note back as the scene data leaves it otherwise): each chapter loaded straight into the
// note's room, with its openings behind, the note is reached alike before and after, and where it is reached a tap
// opens it at once.
TEST_F(NoteTaps, ARoomsNoteTakesATapAtTheRoomsFirstShowing) {
  int walked = 0;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadChapter(c.level, c.start);
    std::vector<std::string> openings;
    for (const std::string& row : Rows())
      if (OpeningRow(row)) openings.push_back(row);
    for (const SceneNote& note : Notes(c.level)) {
      if (!note.zone.empty()) continue;
      SCOPED_TRACE(note.small);
      LoadChapter(c.level, note.place, openings);
      if (Room() != note.place) continue;  // a room the chapter does not load at its start
      ASSERT_TRUE(Reach(note));
      const std::string first = game::WhyUnreachable(engine, Tapped(note));
      if (first.empty()) {
        TapByName(Tapped(note));
        Advance(0.5);
        EXPECT_TRUE(IsOpen(note)) << "a tap at the room's first showing opened nothing (" << engine.input.Took()
                                  << " took it)";
        game.cmn.NoteScaleEndAll(true);
        Advance(0.5);
        ++walked;
      }
      Go(Elsewhere(note.place));
      ASSERT_TRUE(Reach(note));
      EXPECT_EQ(first, game::WhyUnreachable(engine, Tapped(note)))
          << "reached otherwise at the room's first showing than after it was left once";
    }
  }
  EXPECT_GT(walked, 0);
}

}  // namespace
}  // namespace curio::test
