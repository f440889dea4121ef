// The forge sounds on its own scene data: the loop's lights and sounds, notes dragged within their staff and
// saved, the melody waiting while the scene is left and going on when it is entered again, the win at the end of
// a right pass, the skip, reset, the rewards and a reload.
#include <gtest/gtest.h>

#include "game/levels/levelext/mg_forgesounds4/mg_forgesounds4.hpp"
#include "game/shell/mod_common.hpp"
#include "tests/game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

using game::MelodyBoard;
using game::MgForgesounds4;

class Forge4 : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    level = "levelext";
    game::RegisterModule<MgForgesounds4>(game, game::ModulePath("levelext", MgForgesounds4::kName));
    rooms = {"rm_storagelibrary4"};
    start_room = "rm_storagelibrary4";
    With(MgForgesounds4::kName, {"opn_forgesounds4", "win_forgesounds4", "get_algizrune4", "get_magicalmolding4"});
  }
  Json& entry() { return track()["win_forgesounds4"]; }
  MgForgesounds4& mg() { return *engine.modules.Get<MgForgesounds4>(MgForgesounds4::kName); }
  std::string Tap(const std::string& name) { return engine.input.TapObject(name); }
  // A note dragged straight up or down onto a line, keeping its place along the staff.
  void Drag(int note, int line) {
    const engine::Rect n = engine.scene.ScreenRect(O(MgForgesounds4::Note(note)), true);
    const engine::Rect l = engine.scene.ScreenRect(O(MgForgesounds4::Line(line)), true);
    engine.input.DragDrop(MgForgesounds4::Note(note), n.cx(), l.cy());
  }
  void Solve() {
    for (int i = 1; i <= MelodyBoard::kNotes; ++i) Drag(i, MelodyBoard::RightLine(i));
  }
  std::string Light(int i) { return O(MgForgesounds4::LightOf(i)).picture; }
  int Note(const std::string& name) { return Sounds("assets/audio/levelext/sfx/" + name); }
};

TEST_F(Forge4, TheLoopLightsEachNoteInTurnAndDragsStayOnTheirStaff) {
  Play();
  Goto("mg_forgesounds4");
  EXPECT_EQ(entry()["start"], 1);
  Advance(8.0);  // a whole pass since the entry began
  EXPECT_TRUE(Light(4).ends_with("light_overtone"));
  EXPECT_TRUE(Light(11).ends_with("light_overtone"));
  EXPECT_TRUE(Light(1).ends_with("light_incorrect"));
  EXPECT_GE(Note("aud_mg_forgesounds4_up_5"), 2);  // notes 1 and 10

  Drag(3, 7);  // the other staff: back to line 4
  EXPECT_EQ(O(MgForgesounds4::Note(3)).parent->name, MgForgesounds4::Line(4));
  EXPECT_EQ(entry()["value"][2], 4);
  Drag(13, 9);
  EXPECT_EQ(O(MgForgesounds4::Note(13)).parent->name, MgForgesounds4::Line(9));
  EXPECT_EQ(entry()["value"][12], 9);
  EXPECT_EQ(Note("aud_mg_forgesounds4_drop"), 2);
  EXPECT_FALSE(Locked());
}

TEST_F(Forge4, TheMelodyWaitsWhileTheSceneIsLeftAndGoesOnWhenItIsEnteredAgain) {
  Play();
  Goto("mg_forgesounds4");
  Advance(1.0);
  Goto("rm_storagelibrary4");
  const int heard = Note("aud_mg_forgesounds4_up_5") + Note("aud_mg_forgesounds4_up_1") +
                    Note("aud_mg_forgesounds4_up_2") + Note("aud_mg_forgesounds4_up_3") +
                    Note("aud_mg_forgesounds4_up_4");
  Advance(30);
  EXPECT_TRUE(mg().paused());
  EXPECT_EQ(Note("aud_mg_forgesounds4_up_5") + Note("aud_mg_forgesounds4_up_1") + Note("aud_mg_forgesounds4_up_2") +
                Note("aud_mg_forgesounds4_up_3") + Note("aud_mg_forgesounds4_up_4"),
            heard);
  const int at = mg().playing();
  Goto("mg_forgesounds4");
  EXPECT_FALSE(mg().paused());
  Advance(0.5);
  EXPECT_NE(mg().playing(), at);  // going on from where it waited
  EXPECT_GT(Note("aud_mg_forgesounds4_up_5") + Note("aud_mg_forgesounds4_up_1") + Note("aud_mg_forgesounds4_up_2") +
                Note("aud_mg_forgesounds4_up_3") + Note("aud_mg_forgesounds4_up_4") +
                Note("aud_mg_forgesounds4_down_1") + Note("aud_mg_forgesounds4_down_2") +
                Note("aud_mg_forgesounds4_down_3") + Note("aud_mg_forgesounds4_down_4") +
                Note("aud_mg_forgesounds4_down_5"),
            heard);
}

TEST_F(Forge4, ARightPassWinsAfterTheWinPassAndTheRewardsLeadBack) {
  Play();
  Goto("mg_forgesounds4");
  Solve();
  EXPECT_EQ(entry()["value"], Json::parse("[3,4,2,3,1,4,5,2,1,3,10,8,9,6,9,10,6,7,8,9]"));
  // A save midway brings every note back onto its saved line.
  Goto("rm_storagelibrary4");
  Reload();
  Goto("mg_forgesounds4");
  EXPECT_TRUE(mg().board().AllRight());
  EXPECT_EQ(O(MgForgesounds4::Note(1)).parent->name, MgForgesounds4::Line(3));
  Advance(8.0);  // the pass from note 1 ends right
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  Advance(8.0);  // the win pass
  Advance(2.0);  // the sheet closes
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(game.room.GetCurrent(), "mg_forgesounds4");
  EXPECT_FALSE(Has("obj_forgesounds4_note_open"));
  EXPECT_TRUE(O("spr_forgesounds4_algizrune4").input);
  // The loop has ended.
  const int heard = Note("aud_mg_forgesounds4_up_3");
  Advance(10);
  EXPECT_EQ(Note("aud_mg_forgesounds4_up_3"), heard);

  Tap("spr_forgesounds4_magicalmolding4");
  EXPECT_EQ(track()["get_algizrune4"]["done"], 1);
  EXPECT_EQ(track()["get_magicalmolding4"]["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_storagelibrary4");
}

// The last note of the melody counts as every other: a pass that ends with only note 20 one line off plays no win
// pass, and the melody wins once that note is put right too.
TEST_F(Forge4, APassEndingWithOnlyTheLastNoteWrongPlaysNoWinPass) {
  Play();
  Goto("mg_forgesounds4");
  Solve();
  Drag(20, 8);
  ASSERT_EQ(entry()["value"][19], 8);
  Advance(8.2);  // the pass ends with note 20 wrong
  EXPECT_TRUE(Light(20).ends_with("light_overtone"));
  EXPECT_FALSE(Locked());
  Advance(10.0);  // a win pass and the sheet's closing would be over by now
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  EXPECT_TRUE(Has("obj_forgesounds4_note_open"));
  Drag(20, 9);
  Advance(16.5);  // the rest of this pass, the win pass and the closing of the sheet
  EXPECT_EQ(entry()["done"], 1);
}

TEST_F(Forge4, SkipPutsTheRightLinesAndLocksUntilTheWinAndResetBringsTheStartBack) {
  Play();
  Goto("mg_forgesounds4");
  Drag(2, 4);
  mg().Reset();
  EXPECT_EQ(entry()["value"], Json::parse("[5,1,4,2,3,1,2,4,3,5,9,10,6,8,6,7,8,10,9,7]"));
  EXPECT_EQ(O(MgForgesounds4::Note(2)).parent->name, MgForgesounds4::Line(1));
  Advance(2.0);
  mg().Skip();
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(mg().board().AllRight());
  EXPECT_EQ(entry()["value"][0], 5);  // the skip writes nothing
  Advance(6.5);                       // the rest of the pass
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  Advance(10.0);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["value"], Json::parse("[3,4,2,3,1,4,5,2,1,3,10,8,9,6,9,10,6,7,8,9]"));
  Tap("spr_forgesounds4_algizrune4");
  EXPECT_EQ(track()["get_algizrune4"]["done"], 1);
  EXPECT_EQ(game.room.GetCurrent(), "mg_forgesounds4");
}

}  // namespace
}  // namespace curio::test
