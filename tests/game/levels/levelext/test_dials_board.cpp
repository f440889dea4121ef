// The imprisonment's dials: clicks refused on filled or empty entries, the dials turning together, solutions of
// the three boards, and the saved fields, whole or damaged.
#include <gtest/gtest.h>

#include "game/levels/levelext/mg_imprisonment4/dials_board.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::DialsBoard;

const std::vector<int> kDialsSolves[DialsBoard::kStages] = {
    {1, 2, 4, 3, 5, 6}, {1, 2, 3, 6, 5, 4, 12, 9, 10, 7, 8, 11}, {7, 5, 1, 6, 2}};

TEST(DialsBoard, TheTablesGiveEachDialItsCellsAndTheAnglesStepBackASixthOfATurn) {
  EXPECT_EQ(DialsBoard::Dials(1), 6);
  EXPECT_EQ(DialsBoard::Dials(2), 12);
  EXPECT_EQ(DialsBoard::Dials(3), 8);
  EXPECT_EQ(DialsBoard::CellsOf(1, 1, 1), (std::vector<int>{4}));
  EXPECT_EQ(DialsBoard::CellsOf(2, 7, 3), DialsBoard::CellsOf(2, 1, 3));  // dial k + 6 shares dial k's row
  EXPECT_EQ(DialsBoard::CellsOf(3, 3, 2), (std::vector<int>{2, 6}));
  EXPECT_TRUE(DialsBoard::CellsOf(3, 1, 1).empty());
  for (int p = 1; p <= 7; ++p) EXPECT_NEAR(DialsBoard::Angle(p), -(p - 1) * 6.28 / 6, 1e-4) << p;
}

TEST(DialsBoard, AClickFixesTheDialFillsItsCellsAndTurnsTheOthersOn) {
  DialsBoard b;
  const auto c = b.Press(1);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->from, 1);
  EXPECT_EQ(c->cells, (std::vector<int>{4}));
  EXPECT_EQ(c->turned, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_FALSE(b.active(1, 1));
  EXPECT_EQ(b.position(1, 1), 1);
  EXPECT_EQ(b.position(1, 2), 2);
  EXPECT_TRUE(b.filled(1, 4));
  EXPECT_FALSE(b.Press(1));  // fixed
  // Dial 5 at position 2 names cell 4, filled already: refused, nothing moves.
  EXPECT_FALSE(b.Press(5));
  EXPECT_EQ(b.position(1, 2), 2);
}

TEST(DialsBoard, EachBoardIsSolvedByItsClicksAndTheLastDialTurnsNone) {
  DialsBoard b;
  for (int s = 1; s <= DialsBoard::kStages; ++s) {
    ASSERT_EQ(b.stage(), s);
    for (size_t k = 0; k < kDialsSolves[s - 1].size(); ++k) {
      EXPECT_FALSE(b.StageFilled()) << s;
      const auto c = b.Press(kDialsSolves[s - 1][k]);
      ASSERT_TRUE(c) << s << " click " << k;
      if (s < 3 && k + 1 == kDialsSolves[s - 1].size()) {
        EXPECT_TRUE(c->turned.empty());
      }
    }
    EXPECT_TRUE(b.StageFilled()) << s;
    b.NextStage();
  }
  // Stage 3 is filled with three of its eight dials still active.
  int active = 0;
  for (int i = 1; i <= 8; ++i) active += b.active(3, i);
  EXPECT_EQ(active, 3);
  // Stage 3 dial 1 at position 1 names no cell.
  DialsBoard fresh;
  fresh.NextStage();
  fresh.NextStage();
  EXPECT_FALSE(fresh.Press(1));
}

TEST(DialsBoard, PositionSixTurnsOnToOne) {
  DialsBoard b;
  for (int d : {1, 2, 4, 3, 5}) ASSERT_TRUE(b.Press(d));
  EXPECT_EQ(b.position(1, 6), 6);
  b.RestartStage();
  EXPECT_EQ(b.position(1, 6), 1);
  EXPECT_TRUE(b.active(1, 1));
  EXPECT_FALSE(b.filled(1, 4));
  for (int d : {1, 2, 4, 3, 5}) ASSERT_TRUE(b.Press(d));
  ASSERT_TRUE(b.Press(6));
  // From the start each click turns dial 6 on; six positions bring it round.
  EXPECT_EQ(b.position(1, 6), 6);
}

TEST(DialsBoard, TheSavedFieldsComeBackAndDamagedOnesAreRefused) {
  Json entry = Json::object();
  DialsBoard::SaveFresh(entry);
  EXPECT_EQ(entry["stage"], 1);
  EXPECT_EQ(entry["items"][1].size(), 12u);
  DialsBoard b;
  b.Press(1);
  b.Save(entry);
  EXPECT_EQ(entry["items"][0], Json::parse("[1,2,2,2,2,2]"));
  EXPECT_EQ(entry["active"][0][0], false);
  EXPECT_EQ(entry["cells"][0], Json::parse("[false,false,false,true,false,false]"));
  DialsBoard loaded;
  ASSERT_TRUE(loaded.Load(entry));
  EXPECT_EQ(loaded.position(1, 2), 2);
  EXPECT_FALSE(loaded.active(1, 1));
  const std::pair<const char*, Json> damaged[] = {
      {"/stage", 4}, {"/items/0/1", 7}, {"/items/0", Json::parse("[1,1]")}, {"/active/0/0", 1}, {"/cells", 3}};
  for (const auto& [where, value] : damaged) {
    Json bad = entry;
    bad[Json::json_pointer(where)] = value;
    DialsBoard kept;
    EXPECT_FALSE(kept.Load(bad)) << where;
    EXPECT_TRUE(kept.active(1, 1)) << where;
  }
}

}  // namespace
}  // namespace curio::test
