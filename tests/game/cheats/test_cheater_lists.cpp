// The panel's lists: columns of 35, paging, the progress rows' colours and the done-rows switch, the rooms, the
// sounds in play and the effects panel.
#include <fmt/format.h>

#include "game/rules/screen_rules.hpp"
#include "tests/game/cheats/cheater_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::Cheater;
using V = std::vector<std::string>;

// Taps, key codes and direct panel calls drive the lists, and the tests then read the result from
// scene objects found by name. SetUp starts a chapter with the two rows opn_a and get_key and
// flips the panel on, so each test begins with it on the screen. Tests that need other contents
// first replace the registered rows or rooms and then call ShowProgress or ShowRooms, which fill
// the numbered records from them. Record numbers count from 1, and the records hang in columns
// that paging attaches and detaches.
class CheaterLists : public CheaterTest {
 protected:
  void SetUp() override {
    CheaterTest::SetUp();
    StartChapter({"opn_a", "get_key"});
    AltF1();
  }
  // Counts from 1 so that a name's number equals its record's number while nothing is hidden:
  // Names(3, "rm_room") gives rm_room1, rm_room2 and rm_room3, and a count of 0 gives an empty
  // list.
  static V Names(int n, const char* prefix) {
    V v;
    for (int i = 1; i <= n; ++i) v.push_back(fmt::format("{}{}", prefix, i));
    return v;
  }
  // Writes through the reference to the registered chapter's rows and draws nothing itself, so
  // ShowProgress has to follow before the records are read.
  void Rows(int n) { CheaterChapterRows() = Plain(Names(n, "get_thing")); }
  bool Arrow(const char* list, const char* side) {
    return O(fmt::format("obj_cheater_{}_arrow_{}", list, side)).visible;
  }
  // Whether the column hangs in the list (a detached one neither draws nor takes taps).
  bool ColumnIn(const char* list, int k) {
    return engine.scene.ParentName(fmt::format("cheater_{}_column_{}", list, k)) ==
           fmt::format("cheater_{}_names", list);
  }
};

// Five columns of 35 hold 175 names. One more goes into a sixth column without an arrow; with 177
// two names are over, so the arrow appears and the sixth column stays out.
TEST_F(CheaterLists, TheRoomListFillsFiveColumnsAndShowsTheArrowOnlyWhenMoreThanOneNameIsLeft) {
  struct Case {
    int names;
    bool sixth;
    bool arrow;
  };
  // The cases run on one panel in this order, so the 177 case also proves that the sixth column
  // attached for 176 is taken out again.
  for (const Case c : {Case{175, false, false}, Case{176, true, false}, Case{177, false, true}}) {
    RegisterChapter(CheaterChapterRows(), Names(c.names, "rm_room"));
    panel().ShowRooms();
    EXPECT_TRUE(ColumnIn("room", 5)) << c.names;
    EXPECT_EQ(ColumnIn("room", 6), c.sixth) << c.names;
    EXPECT_EQ(Arrow("room", "right"), c.arrow) << c.names;
  }
  // Record 36 is the first line of column 2.
  EXPECT_EQ(engine.scene.ParentName("spr_cheater_room_36"), "cheater_room_column_2");
  // The height counts from the top of the record's own column: 36 is 35 + 1, so it starts again at
  // 0.
  EXPECT_EQ(O("spr_cheater_room_36").y, 0);
  EXPECT_EQ(O("txt_cheater_room_37").text, "rm_room37");
}

// Unlike the room list, the progress list shows its arrow for a single name left over: 176 rows
// already bring it, and the sixth column waits for the paging.
TEST_F(CheaterLists, PagingRightAndBackLeavesTheListAsItOpened) {
  Rows(176);
  panel().ShowProgress();
  EXPECT_TRUE(Arrow("progress", "right"));
  EXPECT_FALSE(ColumnIn("progress", 6));
  panel().MoveList("right", Cheater::List::Progress);
  // One page step moves the names by a single column, 160 to the left. The first column is
  // detached as the sixth is attached, so five columns stay in the list.
  EXPECT_EQ(O("cheater_progress_names").x, -160);
  EXPECT_TRUE(Arrow("progress", "left"));
  EXPECT_FALSE(ColumnIn("progress", 1));
  EXPECT_TRUE(ColumnIn("progress", 6));
  EXPECT_EQ(O("txt_cheater_progress_176").text, "get_thing176");
  panel().MoveList("left", Cheater::List::Progress);
  EXPECT_EQ(O("cheater_progress_names").x, 0);
  EXPECT_FALSE(Arrow("progress", "left"));
  EXPECT_TRUE(ColumnIn("progress", 1));
  EXPECT_FALSE(ColumnIn("progress", 6));
  // The shift the panel keeps is checked beside the drawn position, since both have to return to 0
  // for the list to be as it opened.
  EXPECT_EQ(panel().ColumnShift(Cheater::List::Progress), 0);
}

// The first four rows are not done and take their colour from the prefix of their name, with white
// for the unknown "odd_". The fifth is done and shows the done colour.
TEST_F(CheaterLists, ProgressRowsTakeTheColourOfTheirKindAndDoneState) {
  CheaterChapterRows() = {
      {"opn_x", "", {}}, {"use_x", "", {}}, {"win_x", "", {}}, {"odd_x", "", {}}, {"clk_x", "", {}}};
  track()["clk_x"] = Json{{"done", 1}};
  panel().ShowProgress();
  auto rgb = [&](int n) {
    engine::Object& o = O(fmt::format("spr_cheater_progress_{}", n));
    return std::vector<double>{o.r, o.g, o.b};
  };
  EXPECT_EQ(rgb(1), (std::vector<double>{0.6, 0.6, 0.8}));
  EXPECT_EQ(rgb(2), (std::vector<double>{1.0, 0.8, 1.0}));
  EXPECT_EQ(rgb(3), (std::vector<double>{1.0, 0.7, 0.7}));
  EXPECT_EQ(rgb(4), (std::vector<double>{1.0, 1.0, 1.0}));
  EXPECT_EQ(rgb(5), (std::vector<double>{0.0, 1.0, 0.8}));
}

// With 10 of 40 rows done, hiding them leaves 30 records, and record n shows row n + 10: record 1
// becomes get_thing11, while records 31 to 40 have nothing to show.
TEST_F(CheaterLists, HidingDoneRowsStartsTheListAtTheFirstRowNotDone) {
  Rows(40);
  for (int i = 1; i <= 10; ++i) track()[fmt::format("get_thing{}", i)] = Json{{"done", 1}};
  panel().ShowProgress();
  EXPECT_EQ(O("txt_cheater_progress_1").text, "get_thing1");
  Tap("spr_cheater_progress_back");
  Tap(game::cheater_obj::kCheckBack);
  // The label names what the next tap does, not the present state: "show done" while the done rows
  // are hidden, "hide done" once they are back.
  EXPECT_EQ(O(game::cheater_obj::kCheckText).text, "show done");
  EXPECT_EQ(O("txt_cheater_progress_1").text, "get_thing11");
  EXPECT_EQ(O("spr_cheater_progress_1").y, 0);
  EXPECT_EQ(panel().DoneAmount(), 10);
  // The records the shorter list no longer fills are taken out.
  EXPECT_FALSE(Attached("spr_cheater_progress_31"));
  EXPECT_FALSE(Attached("txt_cheater_progress_40"));
  EXPECT_TRUE(Attached("spr_cheater_progress_30"));
  Tap(game::cheater_obj::kCheckBack);
  EXPECT_EQ(O(game::cheater_obj::kCheckText).text, "hide done");
  EXPECT_EQ(O("txt_cheater_progress_1").text, "get_thing1");
}

// Shading previews what a press would force. Row 4 is a story row, so rows 1 to 4 light up, the
// bonus row 3 among them; hovering the bonus row itself lights only that row.
TEST_F(CheaterLists, HoverShadesTheRowsUpToAStoryRowOrABonusRowAlone) {
  CheaterChapterRows() = {{"opn_x", "", {}}, {"get_key", "", {}}, {"get_collect_1_1", "", {}}, {"use_key", "", {}}};
  panel().ShowProgress();
  auto shaded = [&] {
    std::vector<bool> v;
    for (int n = 1; n <= 4; ++n) v.push_back(O(fmt::format("spr_cheater_progress_{}_over", n)).visible);
    return v;
  };
  engine.scene.Fire("spr_cheater_progress_4", engine::Trigger::Enter);
  EXPECT_EQ(shaded(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(O(game::cheater_obj::kProgressArrowSprite).r, 1);
  engine.scene.Fire("spr_cheater_progress_4", engine::Trigger::Leave);
  EXPECT_EQ(shaded(), (std::vector<bool>{false, false, false, false}));
  engine.scene.Fire("spr_cheater_progress_3", engine::Trigger::Enter);
  EXPECT_EQ(shaded(), (std::vector<bool>{false, false, true, false}));
}

// The second row is pressed with nothing done, so the first has to be forced along with it.
TEST_F(CheaterLists, PressingARowForcesUpToItAndClosesTheList) {
  Tap("spr_cheater_progress_back");
  Tap("spr_cheater_progress_2");
  EXPECT_TRUE(Done("opn_a"));
  EXPECT_TRUE(Done("get_key"));
  EXPECT_FALSE(O("cheater_progress_list").visible);
}

TEST_F(CheaterLists, PressingARoomGoesThereAndClosesTheList) {
  Tap("spr_cheater_room_back");
  EXPECT_EQ(O("txt_cheater_room_2").text, "rm_b");
  EXPECT_DOUBLE_EQ(O("spr_cheater_room_2").b, 0.95);
  // Hovering shows the room's small picture, whose path is built from the level and the room name;
  // leaving only sets its alpha back to 0.
  engine.scene.Fire("spr_cheater_room_2", engine::Trigger::Enter);
  EXPECT_EQ(O(game::cheater_obj::kMiniback).alpha, 1);
  EXPECT_EQ(O(game::cheater_obj::kMiniback).picture, "assets/levels/level1/rm_b/miniback");
  engine.scene.Fire("spr_cheater_room_2", engine::Trigger::Leave);
  EXPECT_EQ(O(game::cheater_obj::kMiniback).alpha, 0);
  Tap("spr_cheater_room_2");
  // The tap only begins the room switch, which has to run to its end before the current room is
  // read.
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_b");
  EXPECT_FALSE(O("cheater_room_list").visible);
}

// Both sources are filled with different names, so each check tells which one was used. The forced
// step on key 81 has to choose the same source as the list, or it would force a row the player
// does not see.
TEST_F(CheaterLists, RowsAndRoomsComeFromTheRegisteredChapterElseFromTheChaptersScript) {
  game.game.progress_names = Plain({"get_script_row"});
  game.game.room_names = {"rm_script"};
  panel().ShowProgress();
  panel().ShowRooms();
  EXPECT_EQ(O("txt_cheater_progress_1").text, "opn_a");
  EXPECT_EQ(O("txt_cheater_room_2").text, "rm_b");
  Key(81);
  EXPECT_TRUE(Done("opn_a"));
  EXPECT_FALSE(track().contains("get_script_row"));
  // A chapter no folder registered: what its script built.
  track()["common"]["chapter"] = "level9";
  panel().ShowProgress();
  panel().ShowRooms();
  EXPECT_EQ(O("txt_cheater_progress_1").text, "get_script_row");
  EXPECT_EQ(O("txt_cheater_room_1").text, "rm_script");
  Key(81);
  EXPECT_TRUE(Done("get_script_row"));
}

TEST_F(CheaterLists, TheSoundListShowsWhatPlaysAndItsTabFlipsTheEffectsPanel) {
  game.cmn.PlayAudio("env", "audio/level1/env/aud_a_env", 1, 0, std::nullopt);
  game.cmn.PlayAudio("mus_env", "audio/aud_track_2", 1, 0, std::nullopt);
  engine::Object& sfx = O(game::cheater_obj::kSfxPanel);
  Tap("spr_cheater_music_back");
  EXPECT_TRUE(sfx.visible);
  // The version line makes room for the effects panel: it stands at 60 while that is shown and at
  // 30 while it is hidden.
  EXPECT_EQ(O(game::cheater_obj::kVersionText).y, 60);
  EXPECT_EQ(O("txt_cheater_music_1").text, "audio/level1/env/aud_a_env");
  EXPECT_EQ(O("txt_cheater_music_2").text, "audio/aud_track_2");
  // The sound tab flips the panel also when it closes its list; another list leaves the panel as it is.
  Tap("spr_cheater_music_back");
  EXPECT_FALSE(O("cheater_music_list").visible);
  EXPECT_FALSE(sfx.visible);
  EXPECT_EQ(O(game::cheater_obj::kVersionText).y, 30);
  Tap("spr_cheater_music_back");
  // Opening the rooms closes the sound list without a tap on the sound tab, so the effects panel
  // stays visible. The two can therefore be out of step, and the tab flips the panel instead of
  // matching it to the list.
  Tap("spr_cheater_room_back");
  EXPECT_FALSE(O("cheater_music_list").visible);
  EXPECT_TRUE(sfx.visible);
}

TEST_F(CheaterLists, TheEffectsPanelNamesTheLastAnimationSound) {
  panel().UpdateSfxText("aud_door", true);
  engine::Object& t = O(game::cheater_obj::kSfxText);
  EXPECT_EQ(t.text, "aud_door");
  // The flag passed with the name picks the colour: green for true, black for false.
  EXPECT_EQ((std::vector<double>{t.r, t.g, t.b}), (std::vector<double>{0.2, 0.6, 0.2}));
  EXPECT_TRUE(LogHas("[cheater]: audio aud_door was played in anim"));
  panel().UpdateSfxText("aud_missing", false);
  EXPECT_EQ((std::vector<double>{t.r, t.g, t.b}), (std::vector<double>{0, 0, 0}));
  // SetUp showed the panel, so this hides it. The log is cleared next because the first update
  // wrote the very words that must now be absent.
  AltF1();
  engine.log.Clear();
  panel().UpdateSfxText("", false);
  EXPECT_FALSE(LogHas("was played in anim"));
}

}  // namespace
}  // namespace curio::test
