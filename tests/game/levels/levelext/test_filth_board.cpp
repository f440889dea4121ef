// The source of filth's rules: the hex neighbours, the solution tables holding together, the links a drop
// makes (the neighbours in lower directions first, none with a full neighbour), drops refused or off the board,
// the stages played by drops, and the saved layout, whole or damaged.
#include <gtest/gtest.h>

#include "game/levels/levelext/mg_sourceoffilth4/filth_board.hpp"
#include "tests/game/levels/levelext/filth_solves.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::FilthBoard;
using game::HexArm;
using game::HexCell;

void FilthMove(FilthBoard& b, int node, std::optional<HexCell> to) {
  ASSERT_TRUE(b.PickUp(node)) << node;
  ASSERT_TRUE(b.Drop(node, to)) << node;
}

TEST(FilthBoard, NeighboursFollowTheColumnsParityAndStopAtTheBoardsEdge) {
  struct Case {
    HexCell from;
    int dir;
    std::optional<HexCell> to;
  };
  const Case cases[] = {
      {{2, 4}, 2, HexCell{1, 5}},  // even column: up and right is a row up
      {{2, 5}, 2, HexCell{2, 6}},  // odd column: the same row
      {{2, 4}, 3, HexCell{2, 5}}, {{2, 5}, 3, HexCell{3, 6}}, {{2, 4}, 6, HexCell{1, 3}},
      {{2, 5}, 5, HexCell{3, 4}}, {{1, 4}, 1, std::nullopt},  {{3, 6}, 3, std::nullopt},  // row 3 has no column 7
      {{2, 7}, 4, std::nullopt},  {{1, 1}, 6, std::nullopt},  {{3, 3}, 4, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilthBoard::Neighbour(c.from, c.dir), c.to) << c.from.row << "," << c.from.col << " dir " << c.dir;
  for (int d = 1; d <= 6; ++d) {
    EXPECT_EQ(FilthBoard::Opposite(FilthBoard::Opposite(d)), d);
    EXPECT_NEAR(FilthBoard::Angle(d), -(d - 1) * 6.28 / 6, 1e-4);
  }
  EXPECT_EQ(FilthBoard::Opposite(1), 4);
  EXPECT_EQ(FilthBoard::Opposite(6), 3);
  EXPECT_FALSE(FilthBoard::Exists({3, 7}));
}

// Each stage's solution links every arm with the node in its direction, whose arm back names it.
TEST(FilthBoard, EverySolutionLinksEachArmWithTheNeighbourItPointsAt) {
  for (int s = 1; s <= FilthBoard::kStages; ++s) {
    FilthBoard b;
    while (b.stage() < s) b.NextStage();
    EXPECT_FALSE(b.Solved()) << s;
    b.Solve();
    ASSERT_TRUE(b.Solved()) << s;
    const auto& arms = b.current().arms;
    for (int i = 1; i <= FilthBoard::Count(s); ++i) {
      EXPECT_EQ(arms[i - 1].size(), FilthBoard::Start(s).arms[i - 1].size());
      for (const HexArm& a : arms[i - 1]) {
        const auto n = FilthBoard::Neighbour(*b.Find(i), a.dir);
        ASSERT_TRUE(n) << s << " node " << i;
        EXPECT_EQ(b.At(*n), a.partner) << s << " node " << i << " dir " << a.dir;
        int back = 0;
        for (const HexArm& o : arms[a.partner - 1])
          if (o.dir == FilthBoard::Opposite(a.dir) && o.partner == i) ++back;
        EXPECT_EQ(back, 1) << s << " node " << i;
      }
    }
  }
}

TEST(FilthBoard, TheStagesPlayedByDropsEndSolvedOnlyAtTheirLastMove) {
  FilthBoard b;
  for (int s = 1; s <= FilthBoard::kStages; ++s) {
    ASSERT_EQ(b.stage(), s);
    for (const auto& [node, to] : kFilthSolves[s - 1]) {
      EXPECT_FALSE(b.Solved()) << s << " before node " << node;
      FilthMove(b, node, to);
      EXPECT_EQ(b.Find(node), to);
    }
    EXPECT_TRUE(b.Solved()) << s;
    b.NextStage();
  }
  EXPECT_EQ(b.stage(), 3);  // no stage after the last
}

TEST(FilthBoard, PuttingANodeBackLinksItWithItsNeighbourByItsFirstFreeArms) {
  FilthBoard b;
  b.NextStage();
  // Nodes 5 and 6 stand side by side at the start, unlinked.
  EXPECT_EQ(b.current().arms[4][0], (HexArm{3, 0}));
  ASSERT_TRUE(b.PickUp(6));
  EXPECT_EQ(b.At({2, 6}), FilthBoard::kEmpty);
  const auto put = b.Drop(6, HexCell{2, 6});
  ASSERT_TRUE(put);
  EXPECT_TRUE(put->linked);
  EXPECT_EQ(put->moved, (std::vector<int>{5, 6}));
  EXPECT_EQ(b.current().arms[5][0], (HexArm{5, 5}));  // node 6's arm 1 turns to direction 5
  EXPECT_EQ(b.current().arms[4][0], (HexArm{2, 6}));  // node 5's arm 1 turns to direction 2
  // Taken up again, both sides come free and keep their directions.
  ASSERT_TRUE(b.PickUp(6));
  EXPECT_EQ(b.current().arms[5][0], (HexArm{5, 0}));
  EXPECT_EQ(b.current().arms[4][0], (HexArm{2, 0}));
}

TEST(FilthBoard, ANodeRefusedOrDroppedOffTheBoardGoesBackAndAFullNeighbourTakesNoLink) {
  FilthBoard b;
  for (const std::optional<HexCell> to :
       {std::optional<HexCell>{HexCell{2, 6}}, std::optional<HexCell>{}, std::optional<HexCell>{HexCell{3, 7}}}) {
    FilthMove(b, 1, to);
    EXPECT_EQ(b.Find(1), (HexCell{1, 2}));
    EXPECT_EQ(b.At({2, 6}), 4);
  }
  EXPECT_FALSE(b.Drop(1, HexCell{1, 1}));  // nothing held
  // Node 1 has one arm: put between nodes 4 and 3 it links with the lower direction only.
  FilthMove(b, 1, HexCell{2, 5});
  EXPECT_EQ(b.current().arms[0][0], (HexArm{2, 4}));  // (2, 6) up and right, before (2, 4) up and left
  EXPECT_EQ(b.current().arms[3][0], (HexArm{5, 1}));  // node 4's first free arm turns to face it
  for (const HexArm& a : b.current().arms[2]) EXPECT_EQ(a.partner, 0);
  // Node 1 is full: node 2 put down above it links with nodes 4 and 3 beside, not with it.
  FilthMove(b, 2, HexCell{1, 5});
  EXPECT_EQ(b.current().arms[1], (std::vector<HexArm>{{3, 4}, {5, 3}}));
  EXPECT_EQ(b.current().arms[0][0], (HexArm{2, 4}));
  EXPECT_FALSE(b.Solved());
}

TEST(FilthBoard, TheSavedLayoutComesBackWholeAndADamagedOneIsRefused) {
  Json entry = Json::object();
  FilthBoard::SaveFresh(entry);
  EXPECT_EQ(entry["stage"], 1);
  EXPECT_EQ(entry["cells"][0], Json::parse("[[0,1,0,0,0,0,0],[0,0,0,3,0,4,0],[0,0,2,0,0,0]]"));
  EXPECT_EQ(entry["links"][1][5], Json::parse("[[1,false],[2,false],[4,false],[6,false]]"));

  FilthBoard b;
  b.NextStage();
  FilthMove(b, 6, HexCell{2, 6});
  b.Save(entry);
  entry["stage"] = 2;
  EXPECT_EQ(entry["links"][1][5][0], Json::parse("[5,5]"));
  EXPECT_EQ(entry["cells"][0], Json::parse("[[0,1,0,0,0,0,0],[0,0,0,3,0,4,0],[0,0,2,0,0,0]]"));
  FilthBoard loaded;
  ASSERT_TRUE(loaded.Load(entry));
  EXPECT_EQ(loaded.stage(), 2);
  EXPECT_EQ(loaded.current(), b.current());

  const std::pair<const char*, Json> damaged[] = {
      {"/stage", 4},
      {"/stage", "2"},
      {"/cells/1/2/5", 3},                         // node 3 twice
      {"/cells/1/0/0", 7},                         // no such node
      {"/cells/1/2", Json::parse("[0,0]")},        // a short row
      {"/links/1/5/0", Json::parse("[2,false]")},  // two arms of direction 2
      {"/links/1/5/0", Json::parse("[7,false]")},
      {"/links/1/5/0", Json::parse("[5,6]")},  // linked with itself
      {"/links/1/5/0", Json::parse("[5,true]")},
      {"/links/1/5", Json::parse("[[1,false]]")},
      {"/links", Json::parse("[]")},
  };
  for (const auto& [where, value] : damaged) {
    Json bad = entry;
    bad[Json::json_pointer(where)] = value;
    FilthBoard kept;
    EXPECT_FALSE(kept.Load(bad)) << where;
    EXPECT_EQ(kept.stage(), 1) << where;
    EXPECT_EQ(kept.current(), FilthBoard::Start(1)) << where;
  }
}

}  // namespace
}  // namespace curio::test
