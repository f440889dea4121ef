// The forge sounds' melody: the lights of the start, the sounds by line, a note held or dropped on the other
// staff, the loop's order, and the saved lines, whole or damaged.
#include <gtest/gtest.h>

#include "game/levels/levelext/mg_forgesounds4/melody_board.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::MelodyBoard;
using MelodyLight = MelodyBoard::Light;

TEST(MelodyBoard, TheStartLightsOnlyThreeNotesOneLineOffAndNoneRight) {
  MelodyBoard b;
  for (int i = 1; i <= MelodyBoard::kNotes; ++i) {
    const MelodyLight want = i == 4 || i == 11 || i == 19 ? MelodyLight::kOvertone : MelodyLight::kIncorrect;
    EXPECT_EQ(b.LightOf(i), want) << i;
  }
  EXPECT_FALSE(b.AllRight());
  b.Solve();
  for (int i = 1; i <= MelodyBoard::kNotes; ++i) EXPECT_EQ(b.LightOf(i), MelodyLight::kTrue) << i;
  EXPECT_TRUE(b.AllRight());
}

// Every note counts, the last one too: the melody solved but for one note moved off its line is no win.
TEST(MelodyBoard, AMelodyWithAnyOneNoteOffItsLineIsNoWin) {
  for (int k = 1; k <= MelodyBoard::kNotes; ++k) {
    MelodyBoard b;
    b.Solve();
    const int right = MelodyBoard::RightLine(k);
    // A neighbouring line of its own staff.
    const int off = MelodyBoard::OnStaff(k, right + 1) ? right + 1 : right - 1;
    ASSERT_TRUE(b.Lift(k)) << k;
    ASSERT_TRUE(b.Drop(k, off)) << k;
    EXPECT_EQ(b.LightOf(k), MelodyLight::kOvertone) << k;
    EXPECT_FALSE(b.AllRight()) << k;
  }
}

TEST(MelodyBoard, ANoteSoundsItsLineAndAHeldNoteIsSilentAndWrong) {
  MelodyBoard b;
  EXPECT_EQ(b.SoundOf(1), "aud_mg_forgesounds4_up_5");
  EXPECT_EQ(b.SoundOf(12), "aud_mg_forgesounds4_down_5");
  EXPECT_EQ(b.SoundOf(13), "aud_mg_forgesounds4_down_1");
  b.Solve();
  ASSERT_TRUE(b.Lift(4));
  EXPECT_EQ(b.line(4), MelodyBoard::kHeld);
  EXPECT_EQ(b.SoundOf(4), "");
  EXPECT_EQ(b.LightOf(4), MelodyLight::kIncorrect);
  EXPECT_FALSE(b.AllRight());
  EXPECT_FALSE(b.Lift(5));  // one note at a time
}

TEST(MelodyBoard, ADropTakesOnlyALineOfTheNotesOwnStaff) {
  struct Case {
    int note;
    std::optional<int> line;
    bool taken;
    int after;
  };
  const Case cases[] = {
      {3, 7, false, 4}, {3, 2, true, 2},  {13, 9, true, 9},  {13, 4, false, 6}, {13, std::nullopt, false, 6},
      {10, 5, true, 5}, {11, 6, true, 6}, {11, 5, false, 9},
  };
  for (const Case& c : cases) {
    MelodyBoard b;
    ASSERT_TRUE(b.Lift(c.note));
    EXPECT_EQ(b.Drop(c.note, c.line), c.taken) << c.note;
    EXPECT_EQ(b.line(c.note), c.after) << c.note;
    EXPECT_FALSE(b.held()) << c.note;
  }
  MelodyBoard b;
  EXPECT_FALSE(b.Drop(2, 4));  // not held
  EXPECT_EQ(b.line(2), 1);
}

TEST(MelodyBoard, TheLoopPlaysTwentyNotesAPassAndStartsOver) {
  EXPECT_EQ(MelodyBoard::Next(1), 2);
  EXPECT_EQ(MelodyBoard::Next(20), 1);
  EXPECT_TRUE(MelodyBoard::PassEnds(20));
  EXPECT_FALSE(MelodyBoard::PassEnds(19));
}

TEST(MelodyBoard, TheSavedLinesComeBackAndDamagedOnesAreRefused) {
  Json entry = Json::object();
  MelodyBoard::SaveFresh(entry);
  EXPECT_EQ(entry["value"], Json::parse("[5,1,4,2,3,1,2,4,3,5,9,10,6,8,6,7,8,10,9,7]"));
  MelodyBoard b;
  b.Lift(2);
  b.Save(entry);
  EXPECT_EQ(entry["value"][1], 1);  // a held note keeps its last line
  MelodyBoard::SaveSolved(entry);
  MelodyBoard loaded;
  ASSERT_TRUE(loaded.Load(entry));
  EXPECT_TRUE(loaded.AllRight());
  for (const char* bad : {"[1,2]", "[5,1,4,2,3,1,2,4,3,5,9,10,6,8,6,7,8,10,9,100]",
                          "[5,1,4,2,3,1,2,4,3,5,9,10,6,8,6,7,8,10,9,3]", "\"x\""}) {
    Json e = Json::object();
    e["value"] = Json::parse(bad);
    MelodyBoard kept;
    EXPECT_FALSE(kept.Load(e)) << bad;
    EXPECT_EQ(kept.line(20), 7) << bad;
  }
}

}  // namespace
}  // namespace curio::test
