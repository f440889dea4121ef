// Note and zoom-picture close-ups, and the drop test of the rooms.
#include "game/rules/closeup.hpp"
#include "game/rules/play_fixture.hpp"
#include "game/shell/reach.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::test {
namespace {

// Drives the close-ups of notes and zoom pictures through `game.cmn` and checks the scene objects,
// the interface lock and the live state list. SetUp builds a room of small pictures, shadows and
// enlarged counterparts, plus a drop area and a zone with a drop area of its own. One scale call
// works as a toggle: the first grows the picture, the next shrinks it, and the list carries the
// state between them. Tests step the clock past the flight before reading end positions. Drops
// share the fixture because an enlarged note blocks them.
class Closeup : public PlayTest {
 protected:
  std::vector<std::string> captions;
  int task_hides = 0;

  void SetUp() override {
    PlayTest::SetUp();
    extra_kinds.push_back(game::InterfaceWidget_FrameSubroom);
    objects["rm_a"] = {"spr_guard_note",
                       "spr_guard_note_shadow",
                       "obj_guard_note_big",
                       "spr_guard_card",
                       "spr_guard_card_shadow",
                       "obj_guard_card_big",
                       "obj_a_use_key",
                       "spr_map",
                       "spr_map_big"};
    Play();
    // Both hooks are replaced by recorders, so `captions` holds the keys in call order and
    // `task_hides` counts the calls.
    game.interface.BBTShow = [this](const std::string& key, const Json&) { captions.push_back(key); };
    game.interface.DialogTaskHide = [this] { ++task_hides; };
    auto& s = engine.scene;
    // The note rests at 100, 200, well away from the screen middle at 512, 384, so the flight out
    // and the way back end in places a test can tell apart.
    s.At("spr_guard_note").x = 100;
    s.At("spr_guard_note").y = 200;
    // Invisible and deaf to input is the resting state of an enlarged picture; a shrink or a reset
    // has to restore both.
    s.At("obj_guard_note_big").alpha = 0;
    s.At("obj_guard_note_big").input = false;
    s.At("obj_a_use_key").x = 700;
    s.At("obj_a_use_key").y = 500;
    // A zone with a use place of its own.
    Put("zz_desk", "rm_a", {-150, -100, 300, 200});
    Put("obj_desk_use_key", "zz_desk", {-10, -10, 20, 20});
    game.subroom.Define("zz_desk");
    Put("inv_key", engine::Scene::kInterface, {-5, -5, 10, 10});
  }
  engine::Object& O(const std::string& name) { return engine.scene.At(name); }
  // The lock is read from the input flag of its cover object: input on means the interface is
  // locked.
  bool Locked() { return O("obj_int_lock").input; }
  const Json& Notes() { return *game.cmn.GetNoteScaleList(); }
  // Passes both small pictures as one group, and the tests expect the first, the guard note, to be
  // the one enlarged. The same call opens and closes, depending on what the list holds at that
  // moment.
  void Note(std::optional<engine::Point> start = std::nullopt, std::optional<engine::Point> finish = std::nullopt,
            bool bbt = true) {
    game.cmn.NoteScale({"spr_guard_note", "spr_guard_card"}, bbt, start, finish);
  }
  // Holds the dragged item over the middle of an object on screen.
  void Over(const std::string& area) {
    // The item's rectangle runs from -5 to 5 around its origin, so placing the origin on the
    // area's centre centres the item as well.
    const engine::Rect r = engine.scene.ScreenRect(O(area));
    O("inv_key").x = r.cx();
    O("inv_key").y = r.cy();
  }
  bool Drop(const std::string& area) {
    Over(area);
    return game.cmn.ApplyObj("inv_key", area);
  }
  void OpenZone() { game.cmn.GotoSubRoom("zz_desk", game::ZoneOpenArgs{engine::Point{100, 100}, {}, nullptr, {}}); }
};

TEST_F(Closeup, NoteGrowsToTheMiddleWithItsCaptionAndShrinksBack) {
  Note();
  // The lock is held while the picture flies and is free again at the end of the flight, in both
  // directions.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Sounds("audio/aud_paper"), 1);
  // `current` is filled as soon as the growth starts, before the clock moves, whereas the caption
  // waits until the picture has arrived.
  EXPECT_TRUE(Notes()["current"].is_array());
  EXPECT_TRUE(captions.empty());
  Advance(0.31);
  engine::Object& big = O("obj_guard_note_big");
  EXPECT_DOUBLE_EQ(big.x, 512);
  EXPECT_DOUBLE_EQ(big.y, 384);
  EXPECT_DOUBLE_EQ(big.sx, 1);
  EXPECT_TRUE(big.input);
  // The rectangle is relative to the picture. With the picture at 512, 384 it spans x from -171 to
  // 1195 and y from 0 to 768, the whole visible strip of a 1366 wide window.
  EXPECT_EQ(big.input_rect, (engine::Rect{-683, -384, 1366, 768}));
  EXPECT_EQ(O("spr_guard_note").alpha, 0);
  EXPECT_EQ(O("spr_guard_note_shadow").alpha, 0);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_guard_note"});
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Notes()["a"], "a");
  EXPECT_EQ(Notes()["big_pic"], "obj_guard_note_big");
  EXPECT_FALSE(Drop("obj_a_use_key"));  // no drop counts while a note is enlarged

  Note();
  EXPECT_TRUE(Locked());
  // Closing clears `current` at once; `a` and `big_pic` are checked after the flight, when they
  // must be gone too.
  EXPECT_TRUE(Notes()["current"].is_null());
  Advance(0.31);
  EXPECT_DOUBLE_EQ(big.x, 100);
  EXPECT_DOUBLE_EQ(big.y, 200);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Notes().contains("a"));
  EXPECT_FALSE(Notes().contains("big_pic"));
  // Every picture of the list is small again.
  for (const char* small : {"spr_guard_note", "spr_guard_card"}) {
    EXPECT_EQ(O(small).alpha, 1) << small;
    EXPECT_TRUE(O(small).input) << small;
    EXPECT_EQ(O(std::string(small) + "_shadow").alpha, 1) << small;
  }
  EXPECT_EQ(O("obj_guard_card_big").alpha, 0);
  EXPECT_FALSE(O("obj_guard_card_big").input);
  // The shrinking call also asked for a caption, yet the count stays at one: captions belong to
  // the growth.
  EXPECT_EQ(captions.size(), 1u);
  EXPECT_TRUE(Drop("obj_a_use_key"));
}

// What the open note's shield hands a press to is what a finger reaches: a part of the note is reached by name at
// its own rectangle and takes the tap; what lies behind the note is covered, and a tap there shrinks the note.
TEST_F(Closeup, TheOpenNotesPartsAreWhatAFingerReaches) {
  std::vector<std::string> presses;
  // The handler copies `name`, whose parameter ends with the call to `record`, but refers to
  // `presses`, which lives as long as the test.
  auto record = [&presses](const std::string& name) {
    return engine::Handler([&presses, name](const engine::PointerEvent&) {
      presses.push_back(name);
      return Json();
    });
  };
  Put("obj_guard_note_turn", "obj_guard_note_big", {-40, -20, 80, 40});
  engine.scene.Bind("obj_guard_note_turn", engine::Trigger::Down, record("obj_guard_note_turn"));
  engine.scene.Bind("obj_a_use_key", engine::Trigger::Down, record("obj_a_use_key"));
  // Gives the area a 20 by 20 rectangle around 700, 500, so the later tap at that point would hit
  // it if the note did not cover it.
  O("obj_a_use_key").rect = {-10, -10, 20, 20};
  Note();
  Advance(0.31);
  EXPECT_EQ(game::WhyUnreachable(engine, "obj_guard_note_turn"), "");
  EXPECT_EQ(game::WhyUnreachable(engine, "obj_a_use_key"), "obj_a_use_key is covered by obj_closeup_note_shield");
  // The part's rectangle is shifted by the open note's place: 512 - 40 = 472 and 384 - 20 = 364.
  EXPECT_EQ(game::TapArea(engine, O("obj_guard_note_turn")), (engine::Rect{472, 364, 80, 40}));
  engine.input.TapObject("obj_guard_note_turn");
  EXPECT_EQ(presses, std::vector<std::string>{"obj_guard_note_turn"});
  EXPECT_EQ(Notes()["big_pic"], "obj_guard_note_big");

  engine.input.Tap(700, 500);
  Advance(0.31);
  EXPECT_EQ(presses.size(), 1u);
  EXPECT_FALSE(Notes().contains("big_pic"));
  EXPECT_EQ(game::WhyUnreachable(engine, "obj_a_use_key"), "");
  // Asks just for some reason, not for its wording.
  EXPECT_NE(game::WhyUnreachable(engine, "obj_guard_note_turn"), "");
}

TEST_F(Closeup, FinishMovesTheEndButTheInputStillCoversTheScreen) {
  // An explicit start replaces the note's own place, 100, 200, as the origin of the flight; the
  // last argument turns the caption off.
  Note(engine::Point{50, 60}, engine::Point{100, 50}, false);
  Advance(0.31);
  engine::Object& big = O("obj_guard_note_big");
  EXPECT_DOUBLE_EQ(big.x, 100);
  EXPECT_DOUBLE_EQ(big.y, 50);
  // The rectangle is shifted by the distance from the middle, 512 - 100 = 412 and 384 - 50 = 334.
  // On screen its left edge is 100 - 683 + 412 = -171, the same as for a note in the middle.
  EXPECT_EQ(big.input_rect, (engine::Rect{-683 + 412, -384 + 334, 1366, 768}));
  EXPECT_TRUE(captions.empty());
  // The way back goes to where the note came from.
  Note();
  // The closing call passes no points, so 50, 60 must have been kept from the opening one.
  Advance(0.31);
  EXPECT_DOUBLE_EQ(big.x, 50);
  EXPECT_DOUBLE_EQ(big.y, 60);
}

TEST_F(Closeup, InAZoneTheNoteFliesToTheZonesOrigin) {
  OpenZone();
  // Lets the zone finish opening before the note is asked for.
  Advance(1);
  Note();
  Advance(0.31);
  engine::Object& big = O("obj_guard_note_big");
  EXPECT_DOUBLE_EQ(big.x, 0);
  EXPECT_DOUBLE_EQ(big.y, 0);
  EXPECT_EQ(big.input_rect, (engine::Rect{-683, -384, 1366, 768}));
}

TEST_F(Closeup, AZoneResetPutsEveryPictureBackAndLeavesTheLockAlone) {
  Note();
  Advance(0.31);
  // Stands for a lock taken by someone else: the reset below must not release it. There is no
  // Advance after the reset, so the pictures have to be back at once.
  game.int_.Lock(true);
  game.cmn.NoteScaleEnd({"spr_guard_note", "spr_guard_card"}, true);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Notes().contains("a"));
  EXPECT_EQ(O("spr_guard_note").alpha, 1);
  EXPECT_EQ(O("obj_guard_note_big").alpha, 0);
  EXPECT_FALSE(O("obj_guard_note_big").input);
}

TEST_F(Closeup, AResetDuringTheEnlargementIsNotUndoneByItsEnd) {
  Note();
  // Stops in mid-flight. The later 0.3 s brings the total to 0.4 s, past the moment when the
  // enlargement would have ended and written its state.
  Advance(0.1);
  game.cmn.NoteScaleEnd({"spr_guard_note", "spr_guard_card"}, true);
  Advance(0.3);
  EXPECT_FALSE(Notes().contains("a"));
  EXPECT_EQ(O("obj_guard_note_big").alpha, 0);
  // An accepted drop shows that no note counts as enlarged any more.
  EXPECT_TRUE(Drop("obj_a_use_key"));
}

TEST_F(Closeup, EndAllPutsTheCurrentNoteBack) {
  Note();
  Advance(0.31);
  // No names are passed here: the note to put back is found through `current`.
  game.cmn.NoteScaleEndAll(false);
  EXPECT_TRUE(Notes()["current"].is_null());
  EXPECT_FALSE(Notes().contains("a"));
  EXPECT_EQ(O("spr_guard_note").alpha, 1);
  game.cmn.NoteScaleEndAll(false);  // nothing current: nothing happens
  EXPECT_FALSE(Locked());
}

TEST_F(Closeup, ZoomPictureGrowsWithItsOwnKeysAndMayKeepTheLock) {
  // The last argument keeps the lock once the picture has grown. The enlarged object is the small
  // name with `_big` added, without the change from `spr_` to `obj_` that notes have.
  game.cmn.ZZScale({"spr_map"}, std::nullopt, "bbt_map_hint", "audio/aud_map", true);
  EXPECT_EQ(Sounds("audio/aud_map"), 1);
  Advance(0.31);
  // A zoom picture takes a fixed 2000 by 2000 square around itself. At 512, 384 that reaches from
  // -488 to 1512 across, so it still covers the screen.
  EXPECT_EQ(O("spr_map_big").input_rect, (engine::Rect{-1000, -1000, 2000, 2000}));
  EXPECT_DOUBLE_EQ(O("spr_map_big").x, 512);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_map_hint"});
  EXPECT_TRUE(Locked());
  EXPECT_EQ((*game.cmn.GetZZScaleList())["a"], "a");
  game.cmn.ZZScale({"spr_map"}, std::nullopt, "", "", false);
  EXPECT_EQ(Sounds("audio/aud_paper"), 1);
  Advance(0.31);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_map").alpha, 1);
  EXPECT_EQ(O("spr_map_big").alpha, 0);
  EXPECT_FALSE((*game.cmn.GetZZScaleList()).contains("a"));
}

TEST_F(Closeup, DropsCountOnlyOnTheOpenPlaceAndHideTheTaskDialog) {
  EXPECT_TRUE(Drop("obj_a_use_key"));
  EXPECT_EQ(task_hides, 1);
  // The same test through the other entry point; the item still lies where Drop put it, and this
  // accepted drop hides the task dialog a second time.
  EXPECT_TRUE(game.common.ApplyObj("inv_key", "obj_a_use_key"));
  O("inv_key").x = 0;
  EXPECT_FALSE(game.cmn.ApplyObj("inv_key", "obj_a_use_key"));  // not on it
  EXPECT_FALSE(game.cmn.ApplyObj("inv_key", "obj_missing"));
  EXPECT_FALSE(game.cmn.ApplyObj("inv_missing", "obj_a_use_key"));
  // The three refused drops added nothing: two accepted drops, two hides.
  EXPECT_EQ(task_hides, 2);

  OpenZone();
  Advance(0.1);
  EXPECT_FALSE(Drop("obj_desk_use_key"));  // the zone still grows
  Advance(1);
  EXPECT_TRUE(Drop("obj_desk_use_key"));
  // The room's area lies under the zone now: tested against the zone, it is not hit.
  EXPECT_FALSE(Drop("obj_a_use_key"));
  game.cmn.CloseSubRoom(false);
  // Once the zone has closed, its area stops counting, even with the item held over it.
  Advance(1);
  EXPECT_FALSE(Drop("obj_desk_use_key"));

  // An open inventory box refuses drops on the room, and clearing the name is enough to allow them
  // again.
  panel.deploy_current = "deploy_inv_box";
  EXPECT_FALSE(Drop("obj_a_use_key"));
  panel.deploy_current.clear();
  EXPECT_TRUE(Drop("obj_a_use_key"));
}

TEST_F(Closeup, PickUpSounds) {
  struct Row {
    std::function<void()> play;
    const char* path;
  };
  // Each row starts its own sound, and the count is taken per path, so the order of the rows does
  // not matter.
  for (const Row& r : {Row{[this] { game.cmn.GetObjectSfx(); }, "audio/aud_get_inv_sfx"},
                       Row{[this] { game.cmn.GetInvObjectSfx(); }, "audio/aud_take_inventory"},
                       Row{[this] { game.cmn.GetObjectInvSfx(); }, "audio/aud_inv_take_object"}}) {
    r.play();
    EXPECT_EQ(Sounds(r.path), 1) << r.path;
  }
}

}  // namespace
}  // namespace curio::test
