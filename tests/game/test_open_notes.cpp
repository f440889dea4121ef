// Every note close-up of every chapter as a finger meets it: the parts of the open note are reached by name where
// the note's shield hands a tap to them, and a search won with a note open shows its won card on top, to be tapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/reach.hpp"
#include "support/scene_files.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

constexpr const char* kOpenNoteShield = "obj_closeup_note_shield";

// The notes among the close-ups: those a note's shield covers.
std::vector<SceneNote> OpenNotesOf(const std::string& assets, const std::string& level) {
  std::vector<SceneNote> out;
  for (SceneNote& n : SceneNotes(assets, level))
    if (n.big.find("_note") != std::string::npos) out.push_back(std::move(n));
  return out;
}

class OpenNotes : public WholeGameTest {
 protected:
  // The chapter at its start with its films, conversations and first visits done.
  void LoadCalm(const StoryStart& c) {
    LoadChapterWith(c.level, c.start, OpeningRow);
    PutTaskCardAway();
  }
  // The note opened where it lies; false when it did not open (a note the place shows only later).
  bool Open(const SceneNote& note) {
    Go(note.place);
    if (!note.zone.empty()) {
      game.cmn.GotoSubRoom(note.zone, {});
      Advance(0.6);
    }
    const engine::Object* big = engine.scene.Find(note.big);
    if (!big) return false;
    game.cmn.NoteScale({note.small}, false, std::nullopt, std::nullopt);
    Advance(0.5);
    PutTaskCardAway();
    const engine::Object* shield = engine.scene.Find(kOpenNoteShield);
    return big->alpha == 1 && shield && shield->input;
  }
  // The parts of the open note a tap at their own centre is handed to.
  std::vector<const engine::Object*> PartsHandedOn(const engine::Object& big) {
    std::vector<const engine::Object*> out;
    const engine::Object& shield = engine.scene.At(kOpenNoteShield);
    std::vector<const engine::Object*> todo(big.children.begin(), big.children.end());
    while (!todo.empty()) {
      const engine::Object* o = todo.back();
      todo.pop_back();
      todo.insert(todo.end(), o->children.begin(), o->children.end());
      if (!game::HasPointerTrigger(*o) || !game::WhyBlocked(*o).empty()) continue;
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      if (r.w <= 0 || r.h <= 0 || !game::WhyOutOfReach(engine, *o).empty()) continue;
      if (engine.scene.PickAt(r.cx(), r.cy()) != &shield) continue;
      if (game::HandedTo(engine, shield, {r.cx(), r.cy()}) == o) out.push_back(o);
    }
    return out;
  }
};

// A part of an open note that a tap at its point takes is reached by name too, and its tap by name takes it.
TEST_F(OpenNotes, APartOfAnOpenNoteIsReachedByName) {
  int parts = 0;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadCalm(c);
    for (const SceneNote& note : OpenNotesOf(engine.settings.assets_dir, c.level)) {
      SCOPED_TRACE(note.big);
      const bool opened = Open(note);
      if (!opened) continue;
      for (const engine::Object* part : PartsHandedOn(engine.scene.At(note.big))) {
        const std::string name = part->name;
        EXPECT_EQ(game::WhyUnreachable(engine, name), "") << name;
        // The tap by name reaches the part's own handler.
        const engine::Triggers saved = engine.scene.SaveTriggers(name);
        bool pressed = false;
        engine.scene.Bind(name, engine::Trigger::Down, engine::Handler([&pressed](const engine::PointerEvent&) {
                            pressed = true;
                            return engine::Json();
                          }));
        engine.input.TapObject(name);
        engine.scene.RestoreTriggers(name, saved);
        EXPECT_TRUE(pressed) << name;
        ++parts;
      }
      game.cmn.NoteScaleEndAll(true);
      Advance(0.5);
    }
  }
  EXPECT_GT(parts, 0);
}

// A search won while one of its notes is open shows the won card above everything, the note put away, so that the
// card's tap reaches it.
TEST_F(OpenNotes, ASearchWonWithANoteOpenShowsItsCardOnTop) {
  int scenes = 0;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadCalm(c);
    for (const SceneNote& note : OpenNotesOf(engine.settings.assets_dir, c.level)) {
      if (note.place.rfind("ho_", 0) != 0 || !note.zone.empty()) continue;
      SCOPED_TRACE(note.big);
      if (!Open(note)) continue;
      const game::Chapter* chapter = game.chapters.Find(c.level);
      track(chapter ? chapter->track : "std")["win_" + note.place.substr(3)]["done"] = 1;
      game.rules.DialogHo_Show();
      Advance(1.5);
      const engine::Object* card = engine.scene.Find("obj_int_dialog_ho");
      if (!card || !engine.scene.Shown(*card, true)) continue;  // a scene with a win of its own
      EXPECT_FALSE(engine.scene.At(kOpenNoteShield).input);
      EXPECT_NE(engine.scene.At(note.big).alpha, 1);
      const engine::Object* top = engine.scene.PickAt(512, 384);
      bool on_card = false;
      for (const engine::Object* o = top; o; o = o->parent) on_card = on_card || o == card;
      EXPECT_TRUE(on_card) << "a tap on the card reaches " << (top ? top->name : std::string("nothing"));
      ++scenes;
      // The next scene starts from a fresh chapter.
      LoadCalm(c);
    }
  }
  EXPECT_GT(scenes, 0);
}

}  // namespace
}  // namespace curio::test
