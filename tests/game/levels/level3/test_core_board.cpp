// The core restoration's rules: the disc's wrap with its stated threshold and step, the slots each stage needs,
// the lives and the bar, the stage restart and reset, and the saved fields whole or damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/levels/level3/mg_corerestoration3/core_board.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::CoreBoard;
using Catch = CoreBoard::Catch;

enum : int { kYellow = 1, kBlue, kPurple, kGreen, kRed, kBlack, kBrown, kGrey, kPinc };

// The wrap takes 6.28 off above 6 (not 2 pi above 2 pi): an angle just under a full turn comes out negative.
TEST(CoreBoard, TheDiscsAngleWrapsAtSixInStepsOfSixPointTwoEight) {
  const std::pair<double, double> cases[] = {{6.1, -0.18}, {12.5, -0.06}, {-0.5, 5.78}, {3.0, 3.0},
                                             {6.0, 6.0},   {0.0, 0.0},    {-6.5, 6.06}, {18.9, 0.06}};
  for (const auto& [in, out] : cases) EXPECT_NEAR(CoreBoard::Wrap(in), out, 1e-9) << in;
  // Far out of range (a damaged save's angle) it still ends, in range.
  for (double far : {1e300, -1e300, 1e17, -1e17}) {
    const double w = CoreBoard::Wrap(far);
    EXPECT_GT(w, -6.28) << far;
    EXPECT_LE(w, 6.28) << far;
  }
  EXPECT_EQ(CoreBoard::Wrap(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CoreBoard, EachStageTakesOnlyTheColoursItStillNeeds) {
  struct Case {
    const char* what;
    std::vector<int> colours;
    std::vector<Catch> kinds;
  };
  const Case cases[] = {
      {"stage 1 in order", {kYellow, kBlue}, {Catch::kSlot, Catch::kStageDone}},
      {"stage 1 blue first", {kBlue, kYellow}, {Catch::kSlot, Catch::kStageDone}},
      {"a second blue", {kBlue, kBlue}, {Catch::kSlot, Catch::kWrong}},
      {"never needed", {kBlack, kBrown, kGrey, kPinc}, {Catch::kWrong, Catch::kWrong, Catch::kWrong, Catch::kWrong}},
      {"stage 2's colours in stage 1", {kPurple, kGreen, kRed}, {Catch::kWrong, Catch::kWrong, Catch::kWrong}},
  };
  for (const Case& c : cases) {
    CoreBoard b;
    for (size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(b.CatchColour(c.colours[i]).kind, c.kinds[i]) << c.what;
  }
  // Stage 1's yellow fills only stage 1's slot: stage 2 needs one of its own and wins on its last slot.
  CoreBoard b;
  EXPECT_EQ(b.CatchColour(kYellow).slot, 1);
  b.CatchColour(kBlue);
  b.NextStage();
  EXPECT_EQ(b.stage(), 2);
  EXPECT_FALSE(b.IsCaught(2, 1));
  for (int colour : {kRed, kYellow, kGreen}) EXPECT_EQ(b.CatchColour(colour).kind, Catch::kSlot) << colour;
  const CoreBoard::Caught last = b.CatchColour(kPurple);
  EXPECT_EQ(last.kind, Catch::kWon);
  EXPECT_EQ(last.slot, 2);
}

TEST(CoreBoard, LivesTheBarTheStageRestartAndTheReset) {
  const std::pair<int, double> bars[] = {{3, 399}, {2, 398.0 / 3 * 2 + 1}, {1, 398.0 / 3 + 1}, {0, 1}, {-1, 1}};
  for (const auto& [lives, width] : bars) EXPECT_NEAR(CoreBoard::BarWidth(lives), width, 1e-9) << lives;

  CoreBoard b;
  b.CatchColour(kYellow);
  b.CatchColour(kBlue);
  b.NextStage();
  b.CatchColour(kYellow);
  EXPECT_EQ(b.LoseLife(), 2);
  EXPECT_EQ(b.LoseLife(), 1);
  b.RestartStage();
  EXPECT_EQ(b.stage(), 2);
  EXPECT_EQ(b.health(), 3);
  EXPECT_FALSE(b.IsCaught(2, 1));
  EXPECT_TRUE(b.IsCaught(1, 1));  // an earlier stage keeps its slots

  b.set_angle(2.5);
  b.CatchColour(kRed);
  b.LoseLife();
  b.Reset();
  EXPECT_EQ(b.stage(), 2);
  EXPECT_EQ(b.health(), 3);
  EXPECT_EQ(b.angle(), 0);
  EXPECT_FALSE(b.IsCaught(2, 4));
  EXPECT_FALSE(b.IsCaught(1, 1));
}

TEST(CoreBoard, TheSavedFieldsComeBackWholeAndDamagedOnesAreRefused) {
  CoreBoard b;
  b.CatchColour(kYellow);
  b.CatchColour(kBlue);
  b.NextStage();
  b.CatchColour(kGreen);
  b.LoseLife();
  b.set_angle(1.25);
  Json entry = Json::object();
  b.Save(entry);
  EXPECT_EQ(entry["value"], Json::parse("[[true,true],[false,false,true,false]]"));
  CoreBoard back;
  ASSERT_TRUE(back.Load(entry));
  EXPECT_EQ(back.stage(), 2);
  EXPECT_EQ(back.health(), 2);
  EXPECT_EQ(back.angle(), 1.25);
  EXPECT_TRUE(back.IsCaught(2, 3));

  auto with = [&](const char* key, Json v) {
    Json e = entry;
    if (v.is_null())
      e.erase(key);
    else
      e[key] = v;
    return e;
  };
  const std::pair<const char*, Json> damaged[] = {
      {"no stage", with("stage", nullptr)},
      {"stage 3", with("stage", 3)},
      {"no lives left", with("health", 0)},
      {"four lives", with("health", 4)},
      {"lives as text", with("health", "3")},
      {"an angle as text", with("ang", "x")},
      {"one stage's flags", with("value", Json::parse("[[true,true]]"))},
      {"stage 2 with two flags", with("value", Json::parse("[[true,true],[true,true]]"))},
      {"a number for a flag", with("value", Json::parse("[[1,true],[false,false,true,false]]"))},
  };
  for (const auto& [what, e] : damaged) {
    CoreBoard d;
    EXPECT_FALSE(d.Load(e)) << what;
    EXPECT_EQ(d.stage(), 1) << what;
    EXPECT_EQ(d.health(), 3) << what;
  }
}

}  // namespace
}  // namespace curio::test
