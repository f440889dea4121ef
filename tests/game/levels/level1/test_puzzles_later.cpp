// The rules of the flower bed's net and of the alchemist table, driven without a scene.
#include <gtest/gtest.h>

#include "game/levels/level1/rm_magicspring1/flower_net.hpp"
#include "game/levels/level1/rm_worldshall1/alchemist_table.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::AlchemistTable;
using game::FlowerNet;

// Clicks as the room runs them: every target in play walks one leg, then the net drops.
int Click(FlowerNet& net, int row, int col) {
  for (int t = 0; t < FlowerNet::kTargets; ++t) net.Move(t);
  const int caught = net.Catch(row, col);
  net.SetNet(col);
  return caught;
}

TEST(FlowerNet, TargetsWalkTheirLegsAndTheNetCatchesWhereTheyArrive) {
  FlowerNet net;
  // Leg 1 of target 1 ends on (3, 4) after 1.5 s; the net needs 1.5 s across and 1.0 s down to row 3.
  const auto keys = net.Move(0);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys.front().cell, (game::GridCell{1, 3}));
  EXPECT_DOUBLE_EQ(keys.back().time, 1.5);
  EXPECT_EQ(net.LegOf(0), 2);
  EXPECT_DOUBLE_EQ(net.Across(4), 1.5);
  EXPECT_DOUBLE_EQ(FlowerNet::Down(3), 1.0);
  EXPECT_DOUBLE_EQ(FlowerNet::Down(1), 2.0);
  EXPECT_DOUBLE_EQ(FlowerNet::Down(4), 0.5);
  EXPECT_DOUBLE_EQ(net.Across(1), 0.0);

  // From the start, the cell a target stands on before the click catches nothing: it has walked on.
  FlowerNet fresh;
  EXPECT_EQ(Click(fresh, 1, 3), -1);
  EXPECT_EQ(fresh.Net(), 3);
  // The third leg leads back to the first cell: legs wrap from 3 to 1.
  FlowerNet wrap;
  for (int i = 0; i < 3; ++i) wrap.Move(4);
  EXPECT_EQ(wrap.LegOf(4), 1);
}

TEST(FlowerNet, DecoysNeverCatchAndFiveClicksAreTheFewestThatWin) {
  // Targets 3 and 4 pass through the decoys' cells, which catch nothing.
  for (int leg = 1; leg <= 3; ++leg) {
    FlowerNet net;
    for (int i = 1; i < leg; ++i)
      for (int t = 0; t < FlowerNet::kTargets; ++t) net.Move(t);
    EXPECT_EQ(net.Catch(4, 2), -1) << leg;
    EXPECT_EQ(net.Catch(2, 5), -1) << leg;
  }
  // One catch per click: aim each click at where a target will stand after the move.
  FlowerNet net;
  const game::GridCell aims[5] = {{3, 4}, {1, 2}, {4, 3}, {1, 5}, {3, 1}};
  int caught = 0;
  for (const auto& a : aims) {
    EXPECT_FALSE(net.IsWin());
    if (Click(net, a.row, a.col) >= 0) ++caught;
  }
  EXPECT_EQ(caught, 5);
  EXPECT_TRUE(net.IsWin());
  EXPECT_EQ(net.Items(), Json::parse("[false,false,false,false,false]"));
}

TEST(FlowerNet, SavedFieldsRoundTripAndADamagedEntryKeepsTheStart) {
  FlowerNet net;
  Click(net, 3, 4);  // target 1 caught, the others on leg 2
  EXPECT_EQ(net.Items(), Json::parse("[false,2,2,2,2]"));
  EXPECT_EQ(net.Wrong(), Json::parse("[[4,2],[2,5]]"));
  FlowerNet back;
  back.Load(Json{{"items", net.Items()}, {"wrong", net.Wrong()}, {"net", net.Net()}});
  EXPECT_EQ(back.Items(), net.Items());
  EXPECT_EQ(back.Net(), 4);
  EXPECT_EQ(back.Standing(1), (game::GridCell{2, 3}));

  FlowerNet damaged;
  damaged.Load(Json{{"items", "x"}, {"wrong", Json::array({Json::array({9, 9})})}, {"net", 77}});
  EXPECT_EQ(damaged.Items(), Json::parse("[1,1,1,1,1]"));
  EXPECT_EQ(damaged.Decoys()[0], (game::GridCell{4, 5}));  // kept on the grid
  EXPECT_EQ(damaged.Net(), 5);
  damaged.Reset();
  EXPECT_EQ(damaged.Wrong(), Json::parse("[[4,2],[2,5]]"));
  EXPECT_EQ(damaged.Net(), 1);
}

TEST(AlchemistTable, ItemsInAnyOrderWinWhenAllFiveAreDone) {
  AlchemistTable t;
  EXPECT_EQ(t.FirstOpen(), 1);
  for (int i : {5, 1, 3}) EXPECT_TRUE(t.Done(i));
  EXPECT_FALSE(t.Done(3));  // a done item takes no second click
  EXPECT_FALSE(t.Done(0));
  EXPECT_FALSE(t.Done(6));
  EXPECT_EQ(t.FirstOpen(), 2);
  EXPECT_FALSE(t.IsWin());
  EXPECT_EQ(t.Items(), Json::parse("[true,false,true,false,true]"));

  AlchemistTable back;
  back.Load(t.Items());
  EXPECT_EQ(back.FirstOpen(), 2);
  back.Done(2);
  back.Done(4);
  EXPECT_TRUE(back.IsWin());
  EXPECT_EQ(back.FirstOpen(), 0);
  // Each item has its own sound number.
  EXPECT_EQ(AlchemistTable::Sound(1), 4);
  EXPECT_EQ(AlchemistTable::Sound(4), 5);
  EXPECT_EQ(AlchemistTable::Sound(5), 1);
}

}  // namespace
}  // namespace curio::test
