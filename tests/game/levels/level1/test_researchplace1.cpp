// The research place puzzle's rules on their own: the rings, the details, reset and the saved fields.
#include <gtest/gtest.h>

#include "game/levels/level1/rm_policestation1/researchplace1.hpp"

namespace curio::test {
namespace {

using engine::Json;
using Board = game::Researchplace1Board;

TEST(Researchplace1Board, SixteenTapsSolveTheRingsAndASolvedRingTakesNoMore) {
  Board b;
  EXPECT_FALSE(b.Turnable(4));  // starts solved
  EXPECT_FALSE(b.Turnable(0));
  EXPECT_FALSE(b.Turnable(5));
  int taps = 0;
  Board::Turn last;
  for (int r = 1; r <= 3; ++r) {
    while (b.Turnable(r)) {
      last = b.TurnRing(r);
      ++taps;
      EXPECT_FALSE(last.stage_done && r < 3);
    }
    EXPECT_EQ(b.value(r), 1);
    EXPECT_TRUE(last.solved);
  }
  EXPECT_EQ(taps, 16);
  EXPECT_TRUE(last.stage_done);
  EXPECT_TRUE(b.IsNextStage());
  // The wrap from 9: the ring is drawn a whole turn round and takes no more taps.
  EXPECT_DOUBLE_EQ(last.from, Board::Angle(8));
  EXPECT_DOUBLE_EQ(last.to, Board::Angle(9));
  EXPECT_NEAR(last.to, -6.28, 1e-9);
  Board::Turn none = b.TurnRing(1);
  EXPECT_FALSE(none.solved);
  EXPECT_EQ(b.value(1), 1);
}

TEST(Researchplace1Board, DetailsInAnyOrderOnceEachAndResetStaysInItsStage) {
  Board b;
  EXPECT_FALSE(b.Findable(1));  // stage 1 has no details
  b.NextStage();
  for (int i : {5, 2, 4, 1}) EXPECT_FALSE(b.FindDetail(i));
  EXPECT_FALSE(b.FindDetail(2));  // found already
  b.Reset();
  EXPECT_EQ(b.stage(), 2);
  EXPECT_EQ(b.Items(), (Json{false, false, false, false, false}));
  for (int i : {3, 1, 2, 4}) EXPECT_FALSE(b.FindDetail(i));
  EXPECT_TRUE(b.FindDetail(5));
  EXPECT_TRUE(b.IsWin());

  Board s;
  s.TurnRing(1);
  s.TurnRing(2);
  s.Reset();
  EXPECT_EQ(s.Rounds(), (Json{4, 2, 5, 1}));
}

TEST(Researchplace1Board, LoadTakesTheSavedFieldsAndKeepsStartValuesForDamagedOnes) {
  struct Case {
    Json entry;
    int stage;
    Json rounds, items;
  };
  const Json start_items = {false, false, false, false, false};
  const Case cases[] = {
      {Json{{"stage", 1}, {"rounds", {6, 1, 7, 1}}, {"items", start_items}}, 1, Json{6, 1, 7, 1}, start_items},
      {Json{{"stage", 2}, {"items", {true, false, true, false, false}}}, 2, Json{4, 2, 5, 1},
       Json{true, false, true, false, false}},
      {Json{{"stage", 7}, {"rounds", {0, 2, 5, 1}}, {"items", {1, 2}}}, 1, Json{4, 2, 5, 1}, start_items},
      {Json{{"stage", "2"}, {"rounds", {9, 9, 9, 9}}}, 1, Json{4, 2, 5, 1}, start_items},
      {Json(), 1, Json{4, 2, 5, 1}, start_items},
      // Saved by the turn that solved the rings, before the stage change wrote its stage.
      {Json{{"stage", 1}, {"rounds", {1, 1, 1, 1}}}, 2, Json{1, 1, 1, 1}, start_items},
  };
  for (const Case& c : cases) {
    Board b;
    b.Load(c.entry);
    EXPECT_EQ(b.stage(), c.stage) << c.entry.dump();
    EXPECT_EQ(b.Rounds(), c.rounds) << c.entry.dump();
    EXPECT_EQ(b.Items(), c.items) << c.entry.dump();
  }
}

}  // namespace
}  // namespace curio::test
