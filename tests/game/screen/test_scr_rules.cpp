// The plain rules of the timed search's clock and progress bar: the H:MM:SS split and its digit places, the medal
// limits, the six segments and the four medal states.
#include <gtest/gtest.h>

#include <limits>

#include "game/screen/scr_rules.hpp"

namespace curio::test {
namespace {

namespace scr = game::scr;

TEST(ScrClockRules, SplitsATimeIntoHoursMinutesAndSecondsAndReadsTheHoursByTheirOnesFigure) {
  struct Case {
    double t;
    int h, m, s;
    const char* reading;
  } cases[] = {
      {0, 0, 0, 0, "0:00:00"},       {59.9, 0, 0, 59, "0:00:59"},
      {60, 0, 1, 0, "0:01:00"},      {359.5, 0, 5, 59, "0:05:59"},
      {3599, 0, 59, 59, "0:59:59"},  {3725.9, 1, 2, 5, "1:02:05"},
      {35999, 9, 59, 59, "9:59:59"}, {36000, 10, 0, 0, "0:00:00"},  // the hours show their ones figure only
      {-5, 0, 0, 0, "0:00:00"},      {std::numeric_limits<double>::infinity(), 0, 0, 0, "0:00:00"},
  };
  for (const Case& c : cases) {
    const scr::Hms x = scr::Split(c.t);
    EXPECT_EQ(x.h, c.h) << c.t;
    EXPECT_EQ(x.m, c.m) << c.t;
    EXPECT_EQ(x.s, c.s) << c.t;
    EXPECT_EQ(scr::Reading(c.t), c.reading) << c.t;
  }
  // A huge damaged time still splits into a time.
  EXPECT_EQ(scr::Split(1e300).s, scr::Split(3.2e10).s);
}

TEST(ScrClockRules, AZeroStandsAtTheLowerEndOfItsStripAndEveryFigureHasItsPlace) {
  struct Case {
    int v, tens, ones;
  } cases[] = {{0, 7, 11}, {1, 7, 2}, {9, 7, 10}, {10, 2, 11}, {19, 2, 10}, {50, 6, 11}, {59, 6, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(scr::TensPlace(c.v), c.tens) << c.v;
    EXPECT_EQ(scr::OnesPlace(c.v), c.ones) << c.v;
  }
  // The strips' places from top to bottom, and the upper 0 that only the jump reaches.
  EXPECT_EQ(scr::PlaceY(2, 1), 138);
  EXPECT_EQ(scr::PlaceY(2, 7), -136);
  EXPECT_EQ(scr::PlaceY(5, 1), 230);
  EXPECT_EQ(scr::PlaceY(5, 11), -231);
  EXPECT_EQ(scr::PlaceY(1, 6), 1);
  EXPECT_EQ(scr::LastPlace(4), 7);
  EXPECT_EQ(scr::LastPlace(3), 11);
  const auto p = scr::Places(3725);  // 1:02:05
  EXPECT_EQ(p, (std::array<int, 5>{2, 7, 3, 7, 6}));
}

TEST(ScrClockRules, TheClockTakesTheSixMinuteMedalAtThreeHundredSixtyAndTheTwelveMinuteOneAtSevenHundredTwenty) {
  ASSERT_EQ(scr::kLimits.size(), 2u);
  EXPECT_EQ(scr::kLimits[0].seconds, 360);
  EXPECT_STREQ(scr::kLimits[0].medal, "less_6minutes");
  EXPECT_EQ(scr::kLimits[1].seconds, 720);
  EXPECT_STREQ(scr::kLimits[1].medal, "less_12minutes");
}

TEST(ScrProgressRules, SixSegmentsInTaskOrderAndFourMedalsShownEarnedPossibleOrLost) {
  EXPECT_EQ(scr::kSegmentEvents.size(), 6u);
  EXPECT_STREQ(scr::kSegmentEvents[0], "get_puppet_scr");
  EXPECT_STREQ(scr::kSegmentEvents[5], "get_cameo_scr");
  EXPECT_EQ(scr::kMedals.size(), 4u);
  struct Case {
    bool earned, possible;
    scr::MedalState state;
    double medal, done, off;
  } cases[] = {
      {true, true, scr::MedalState::Earned, 1, 1, 0},   // earned wins over possible
      {true, false, scr::MedalState::Earned, 1, 1, 0},  // earned in an earlier run, lost in this one
      {false, true, scr::MedalState::Possible, 1, 0, 0},
      {false, false, scr::MedalState::Lost, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const scr::MedalState s = scr::Medal(c.earned, c.possible);
    EXPECT_EQ(s, c.state);
    const scr::MedalAlphas a = scr::Alphas(s);
    EXPECT_EQ(a.medal, c.medal);
    EXPECT_EQ(a.done, c.done);
    EXPECT_EQ(a.off, c.off);
  }
}

}  // namespace
}  // namespace curio::test
