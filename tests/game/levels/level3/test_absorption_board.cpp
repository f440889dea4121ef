// The final fight's rules: the power of stage 1, the tiles of stage 2 with their lines and the win, and the saved
// fields whole or damaged.
#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/level3/mg_absorption3/absorption_board.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::AbsorptionBoard;

// Clicks from a tile's angle back to 0.
int ClicksToZero(double a) {
  int n = 0;
  // Angles are compared within 1e-6, not exactly. Six clicks make a full circle, so the cap of 10
  // only ends the loop for an angle that never lands on 0.
  while (std::abs(a) > 1e-6 && n < 10) {
    a = AbsorptionBoard::Turned(a);
    ++n;
  }
  return n;
}

TEST(AbsorptionBoard, CatchesAndMissesBuildThePowerNeverBelowNothing) {
  AbsorptionBoard b;
  // A miss at zero power stays at 0 and leaves no debt: the next catch already gives 1.
  EXPECT_EQ(b.AddPower(-1), 0);
  std::vector<int> seen;
  for (int change : {+1, +1, -1, +1, +1, +1}) seen.push_back(b.AddPower(change));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 3, 4}));
}

TEST(AbsorptionBoard, TheBoardIsWonAfterSeventyOneClicksWithEveryLineLit) {
  AbsorptionBoard b;
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(b.LineLit(n)) << n;
  // Tiles 3 and 26 already stand in place at their half turn.
  EXPECT_TRUE(b.InPlace(3, 3));
  EXPECT_TRUE(b.InPlace(26, 1));
  int clicks = 0;
  for (int t = 1; t <= AbsorptionBoard::kTiles; ++t) {
    // Both count as placed at their half turn, so the 71 clicks include none for them.
    if (t == 3 || t == 26) continue;
    while (!b.InPlace(t, 0)) {
      b.SetAngle(t, AbsorptionBoard::Turned(b.Angle(t)));
      ++clicks;
      // Ends the test if a tile never reaches its place; otherwise the while loop would spin
      // forever.
      ASSERT_LT(clicks, 200);
    }
  }
  EXPECT_EQ(clicks, 71);
  EXPECT_TRUE(b.IsWin());
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(b.LineLit(n)) << n;
  // Turned three more times, tile 3 reaches 0 and still counts.
  for (int k = 0; k < 3; ++k) b.SetAngle(3, AbsorptionBoard::Turned(b.Angle(3)));
  EXPECT_NEAR(b.Angle(3), 0, 1e-9);
  EXPECT_TRUE(b.IsWin());
}

TEST(AbsorptionBoard, TileFourteenAtTheHalfTurnLightsLineOneOnly) {
  AbsorptionBoard b;
  for (int t = 1; t <= AbsorptionBoard::kTiles; ++t)
    if (t != 3 && t != 26) b.SetAngle(t, 0);
  b.SetAngle(14, -3.141);
  EXPECT_TRUE(b.LineLit(1));
  EXPECT_FALSE(b.LineLit(2));
  EXPECT_TRUE(b.LineLit(3));
  EXPECT_FALSE(b.IsWin());
  // Any other tile at its half turn is out of place.
  b.SetAngle(14, 0);
  b.SetAngle(8, -3.141);
  EXPECT_FALSE(b.LineLit(1));
}

TEST(AbsorptionBoard, SixClicksBringATileBackAndEachStartsItsCountOfClicksAway) {
  for (int t = 1; t <= AbsorptionBoard::kTiles; ++t) {
    double a = AbsorptionBoard::StartAngles()[t - 1];
    for (int k = 0; k < 6; ++k) a = AbsorptionBoard::Turned(a);
    EXPECT_NEAR(a, AbsorptionBoard::StartAngles()[t - 1], 1e-6) << t;
  }
  // Pairs of tile and clicks to 0. Each click takes a sixth of a turn off: tile 1 starts at -2.094
  // and passes -3.141, about -4.19 and about -5.24 before the fourth click wraps it to 0.
  const std::pair<int, int> clicks[] = {{1, 4}, {2, 5}, {4, 2}, {6, 1}, {7, 3}, {12, 1}, {14, 5}, {25, 2}};
  for (const auto& [tile, n] : clicks) EXPECT_EQ(ClicksToZero(AbsorptionBoard::StartAngles()[tile - 1]), n) << tile;
}

TEST(AbsorptionBoard, TheSavedFieldsComeBackWholeAndDamagedOnesAreRefused) {
  AbsorptionBoard b;
  b.set_stage(2);
  b.SetAngle(5, 0);
  Json entry = Json::object();
  b.Save(entry);
  AbsorptionBoard back;
  ASSERT_TRUE(back.Load(entry));
  EXPECT_EQ(back.stage(), 2);
  EXPECT_EQ(back.Angle(5), 0);

  // Copies the good entry and replaces one field, so each row can be refused for that field alone.
  auto with = [&](const char* key, Json v) {
    Json e = entry;
    e[key] = v;
    return e;
  };
  Json bad_angle = entry["angs"];
  bad_angle[3] = 1.5;
  Json short_list = entry["angs"];
  short_list.erase(0);
  // Power 4 counts as damaged because the fourth point passes into stage 2 and is never written; a
  // saved power ends at 3.
  const std::pair<const char*, Json> damaged[] = {
      {"stage 3", with("stage", 3)},
      {"power 4", with("power", 4)},
      {"power -1", with("power", -1)},
      {"power 1.5", with("power", 1.5)},
      {"an angle off the turns", with("angs", bad_angle)},
      {"25 angles", with("angs", short_list)},
      {"no list", with("angs", "x")},
  };
  for (const auto& [what, e] : damaged) {
    AbsorptionBoard d;
    EXPECT_FALSE(d.Load(e)) << what;
    // Most rows carry the valid stage 2, so a stage still at 1 shows that a refused load applies
    // nothing, not even the good fields.
    EXPECT_EQ(d.stage(), 1) << what;
  }
}

}  // namespace
}  // namespace curio::test
