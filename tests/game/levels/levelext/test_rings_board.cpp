// The cleansing's rings: the angle a release keeps and its wrap, the zero mark with its bounds, the whole turn a
// ring settles on and the skip's longest turn, and the saved angles, whole or damaged.
#include <gtest/gtest.h>

#include "game/levels/levelext/mg_cleansingfromfilth4/rings_board.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::RingsBoard;

TEST(RingsBoard, AReleaseKeepsTheWrappedAngleAndOnlyTheZeroMarkCounts) {
  struct Case {
    double raw, kept;
    bool at_zero;
  };
  const Case cases[] = {
      {-0.1, 6.18, true},  {6.1, -0.18, true},  {0.31, 0.31, false}, {0.3, 0.3, true},   {5.98, 5.98, true},
      {5.97, 5.97, false}, {-1.4, 4.88, false}, {12.5, -0.06, true}, {-6.5, 6.06, true}, {3.1, 3.1, false},
  };
  for (const Case& c : cases) {
    RingsBoard b;
    EXPECT_NEAR(b.Release(3, c.raw), c.kept, 1e-9) << c.raw;
    EXPECT_EQ(RingsBoard::AtZero(b.value(3)), c.at_zero) << c.raw;
  }
}

TEST(RingsBoard, TheStartIsUnsolvedAndAllFourAtTheMarkWin) {
  RingsBoard b;
  EXPECT_FALSE(b.AllAtZero());
  for (int i = 1; i <= RingsBoard::kRings; ++i) EXPECT_FALSE(RingsBoard::AtZero(b.value(i))) << i;
  b.Release(1, 6.2);
  b.Release(2, 0.1);
  b.Release(3, -0.2);
  EXPECT_FALSE(b.AllAtZero());
  b.Release(4, 0.29);
  EXPECT_TRUE(b.AllAtZero());
}

TEST(RingsBoard, TheSkipTurnsEachRingToItsNearerWholeTurn) {
  RingsBoard b;
  EXPECT_EQ(RingsBoard::Home(5.28), 6.28);
  EXPECT_EQ(RingsBoard::Home(3.14), 6.28);
  EXPECT_EQ(RingsBoard::Home(3.1), 0);
  EXPECT_EQ(RingsBoard::Home(-2.7), 0);
  // From the start: 1.0, 3.1, 1.4 and 2.7 radians; the longest decides.
  EXPECT_NEAR(b.SkipTime(), 3.1, 1e-9);
  EXPECT_NEAR(RingsBoard::Bearing(0, 10), 0, 1e-12);  // straight below the centre
  EXPECT_GT(RingsBoard::Bearing(10, 0), 0);
}

TEST(RingsBoard, TheSavedAnglesComeBackAndDamagedOnesAreRefused) {
  Json entry = Json::object();
  RingsBoard::SaveFresh(entry);
  EXPECT_EQ(entry["value"], Json::parse("[5.28,3.1,-1.4,-2.7]"));
  RingsBoard b;
  b.Release(2, 0.2);
  b.SaveRing(entry, 2);
  EXPECT_EQ(entry["value"], Json::parse("[5.28,0.2,-1.4,-2.7]"));
  RingsBoard loaded;
  ASSERT_TRUE(loaded.Load(entry));
  EXPECT_EQ(loaded.value(2), 0.2);
  for (const char* bad : {"[1,2,3]", "[1,2,3,\"4\"]", "{}", "null", "[1,2,3,4,5]"}) {
    Json e = Json::object();
    e["value"] = Json::parse(bad);
    RingsBoard kept;
    EXPECT_FALSE(kept.Load(e)) << bad;
    EXPECT_EQ(kept.value(1), 5.28) << bad;
  }
}

}  // namespace
}  // namespace curio::test
