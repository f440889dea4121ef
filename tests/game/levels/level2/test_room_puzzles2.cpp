// The rules of chapter 2's in-zone puzzles, driven directly: the father's chest sliders, the candle table and
// the ancient clock.
#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/level2/rm_anotherstore2/ancientclock_board.hpp"
#include "game/levels/level2/rm_anotherstore2/artifactorstable_board.hpp"
#include "game/levels/level2/rm_attic2/fatherschest_board.hpp"

namespace curio::game {
namespace {

using engine::Json;

// ---- the father's chest ----

TEST(ChestSliders, DragIsClampedAndReleasesSnapToTheNearestWithTiesLow) {
  EXPECT_DOUBLE_EQ(ChestSliders::DragY(404), 35);
  EXPECT_DOUBLE_EQ(ChestSliders::DragY(634), 180);
  EXPECT_DOUBLE_EQ(ChestSliders::DragY(484), 100);
  struct Case {
    double y;
    int index;
  };
  const Case cases[] = {
      // Half way between two heights: the lower one.
      {47.5, 1},  {80, 2},    {120, 3}, {160, 4}, {47.6, 2}, {80.1, 3},
      {120.1, 4}, {160.1, 5}, {35, 1},  {180, 5}, {0, 1},    {999, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(ChestSliders::NearestSnap(c.y), c.index) << c.y;
}

TEST(ChestSliders, OnlyTheWinningHeightsOpenTheLockInAnyOrder) {
  ChestSliders b;
  EXPECT_FALSE(b.Release(4, 178).won);
  EXPECT_FALSE(b.Release(1, 100).won);
  EXPECT_FALSE(b.Release(3, 95).won);
  const ChestSliders::Snap last = b.Release(2, 150);
  EXPECT_EQ(last.index, 4);
  EXPECT_DOUBLE_EQ(last.y, 140);
  EXPECT_TRUE(last.won);
  EXPECT_FALSE(b.Release(3, 60).won);  // away again
  EXPECT_EQ(b.Release(9, 100).index, 0);
  b.Reset();
  EXPECT_EQ(b.positions(), (ChestSliders::Positions{1, 1, 1, 1}));
  b.Solve();
  EXPECT_TRUE(b.IsWin());
}

TEST(ChestSliders, ASnapBeforeTheStartCreatesAWholeList) {
  // The start writes the list; a slider moved before it (scene data giving input early) finds none.
  ChestSliders b;
  b.Release(3, 140);
  Json entry = Json::object({{"start", 0}});
  b.SaveSnap(entry, 3);
  EXPECT_EQ(entry["sliders_pos"], Json::array({1, 1, 4, 1}));
  ChestSliders c;
  ASSERT_TRUE(c.Load(entry));
  EXPECT_EQ(c.Index(3), 4);
  // With the list in place a snap writes its own slider only.
  c.Release(1, 100);
  entry["sliders_pos"][1] = 5;
  c.SaveSnap(entry, 1);
  EXPECT_EQ(entry["sliders_pos"], Json::array({3, 5, 4, 1}));

  for (const Json& bad : {Json(), Json::object({{"sliders_pos", Json::array({1, 2, 6, 1})}}),
                          Json::object({{"sliders_pos", Json::array({1, 2, 3})}})}) {
    EXPECT_FALSE(c.Load(bad)) << bad.dump();
    EXPECT_EQ(c.Index(3), 4);
  }
}

// ---- the candle table ----

TEST(CandleTable, OneMatchLightsTheCandlesInTurnAndAMissPutsItOut) {
  CandleTable t;
  t.Start();
  // A drop on a candle out of turn is a miss: the hit test only asks about the due candle.
  CandleTable::Drop miss = t.DropMatch(false);
  EXPECT_EQ(miss.lit, 0);
  EXPECT_FALSE(miss.match_kept);
  EXPECT_EQ(t.Due(), 1);
  for (int i = 1; i <= 4; ++i) {
    const CandleTable::Drop d = t.DropMatch(true);
    EXPECT_EQ(d.lit, i);
    EXPECT_TRUE(d.match_kept);
    EXPECT_EQ(t.Due(), i + 1);  // raised at once
    EXPECT_EQ(t.Saved(), i);    // saved at the lighting's end
    const CandleTable::LightingEnd end = t.EndLighting(i);
    EXPECT_EQ(end.first, i == 1);
    EXPECT_FALSE(end.won);
    EXPECT_EQ(t.Saved(), i + 1);
    EXPECT_EQ(t.HintPlace(), "obj_artifactorstable2_ritualcandle2_" + std::to_string(i + 1));
  }
  const CandleTable::Drop fifth = t.DropMatch(true);
  EXPECT_EQ(fifth.lit, 5);
  EXPECT_FALSE(fifth.match_kept);  // the last candle puts the match away
  EXPECT_TRUE(t.IsWin());
  EXPECT_TRUE(t.EndLighting(5).won);
  EXPECT_EQ(t.Saved(), 5);
  EXPECT_TRUE(t.TakeWinAnim());
  EXPECT_FALSE(t.TakeWinAnim());
  t.Win();
  Json entry = Json::object();
  t.Save(entry);
  EXPECT_EQ(entry["value"], 6);
}

TEST(CandleTable, StillFlamesAndALoadedRunningTable) {
  const int flames[] = {2, 1, 3, 4, 5};
  for (int i = 1; i <= CandleTable::kCandles; ++i) EXPECT_EQ(CandleTable::StillFlame(i), flames[i - 1]) << i;
  CandleTable t;
  ASSERT_TRUE(t.Load(Json::object({{"start", 1}, {"value", 4}})));
  EXPECT_EQ(t.Due(), 4);
  EXPECT_EQ(t.HintPlace(), "obj_artifactorstable2_ritualcandle2_4");
  EXPECT_FALSE(t.EndLighting(4).first);
  for (const Json& bad :
       {Json(), Json::object({{"value", 0}}), Json::object({{"value", 6}}), Json::object({{"value", "3"}})}) {
    CandleTable u;
    EXPECT_FALSE(u.Load(bad)) << bad.dump();
    EXPECT_EQ(u.Due(), 1);
  }
}

// ---- the ancient clock ----

TEST(AncientClock, ReleasedAnglesWrapWithTheClocksLimits) {
  struct Case {
    double released, wrapped;
  };
  const Case cases[] = {
      {6.1, -0.18},  // above 6: one turn of 6.28 off, and it stays slightly negative
      {-0.1, 6.18},  // below 0: one turn on, and it may stay above 6
      {8.6, 2.32},  {12.0, 5.72}, {13.0, 13.0 - 2 * 6.28}, {6.0, 6.0}, {0, 0}, {-7, -7 + 2 * 6.28}, {3.0, 3.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(AncientClock::Wrap(c.released), c.wrapped, 1e-9) << c.released;
  // A huge angle (a damaged save's) ends at once, within a turn.
  for (double far : {1e300, -1e300, 1e17}) {
    const double wrapped = AncientClock::Wrap(far);
    EXPECT_GT(wrapped, -0.28) << far;
    EXPECT_LT(wrapped, 6.28) << far;
  }
}

TEST(AncientClock, BothHandsInTheirRangesOpenTheClock) {
  AncientClock clock;
  clock.Start();
  EXPECT_FALSE(clock.Release(2, 4.7).won);  // hand 1 still at 0
  EXPECT_EQ(clock.HintHand(), 1);
  EXPECT_TRUE(clock.Release(1, 2.4).won);

  struct Case {
    int hand;
    double angle;
    bool in;
  };
  const Case cases[] = {{1, 2.2, true},  {1, 2.6, true}, {1, 2.61, false}, {1, 8.6, true},
                        {2, 8.6, false}, {2, 4.5, true}, {2, 5.0, true},   {2, 6.1, false}};
  for (const Case& c : cases) {
    AncientClock k;
    k.Release(c.hand, c.angle);
    EXPECT_EQ(k.InRange(c.hand), c.in) << c.hand << " at " << c.angle;
  }

  AncientClock h;
  h.Release(1, 2.4);
  EXPECT_EQ(h.HintObject(), "obj_ancientclock2_arrow_2_hint_1");
  EXPECT_EQ(h.HintPlace(), "obj_ancientclock2_arrow_2_hint_2");
  h.Release(1, 1.0);
  EXPECT_EQ(h.HintObject(), "obj_ancientclock2_arrow_1_hint_1");
}

TEST(AncientClock, TurningFollowsThePointerAboutThePivot) {
  AncientClock clock;
  // Hand sprite at (0, 0): pivot (508, 185). The press straight below the pivot has angle 0.
  clock.StartTurn(1, 1.0, 0, 0, 508, 285);
  EXPECT_DOUBLE_EQ(clock.Turn(508, 285), 1.0);  // not moved
  // A quarter turn to the right of the pivot: atan2(100, 0) = pi / 2.
  EXPECT_NEAR(clock.Turn(608, 185), 1.0 + M_PI / 2, 1e-9);
  EXPECT_NEAR(AncientClock::PointerAngle(0, 0, -1, -1), -3 * M_PI / 4, 1e-9);
}

TEST(AncientClock, AReleaseBeforeTheStartCreatesAWholeListAndLoadsRestore) {
  AncientClock clock;
  clock.Release(2, 1.5);
  Json entry = Json::object({{"start", 0}});
  clock.SaveRelease(entry, 2);
  EXPECT_EQ(entry["value"], Json::array({0.0, 1.5}));
  AncientClock back;
  ASSERT_TRUE(back.Load(entry));
  EXPECT_DOUBLE_EQ(back.Value(2), 1.5);
  AncientClock loaded;
  Json good = Json::object({{"value", Json::array({2.4, 1e300})}});
  ASSERT_TRUE(loaded.Load(good));
  EXPECT_DOUBLE_EQ(loaded.Value(1), 2.4);
  EXPECT_EQ(loaded.HintHand(), 2);
  EXPECT_EQ(good["value"], Json::array({2.4, 1e300}));  // a huge angle is an angle: its release wraps it
}

// A saved hand that is no angle starts at the start's 0, in the hands and in the save; a good one is kept.
TEST(AncientClock, ASavedValueOfTheWrongTypeIsTheStartValue) {
  struct Case {
    Json entry;
    Json value;
  } cases[] = {
      {Json::object({{"value", Json::array({"2.4", 1.0})}}), Json::array({0.0, 1.0})},
      {Json::object({{"value", Json::array({2.4, nullptr})}}), Json::array({2.4, 0.0})},
      {Json::object({{"value", Json::array({true, Json::object()})}}), Json::array({0.0, 0.0})},
      {Json::object({{"value", Json::array({2.4})}}), Json::array({0.0, 0.0})},
      {Json::object({{"value", "2.4, 1.0"}}), Json::array({0.0, 0.0})},
      {Json::object({{"start", 1}}), Json::array({0.0, 0.0})},
  };
  for (Case& c : cases) {
    const std::string what = c.entry.dump();
    AncientClock clock;
    clock.Release(1, 5.5);  // a hand that stood elsewhere before the load
    EXPECT_FALSE(clock.Load(c.entry)) << what;
    EXPECT_EQ(c.entry["value"], c.value) << what;
    for (int hand = 1; hand <= 2; ++hand)
      EXPECT_DOUBLE_EQ(clock.Value(hand), c.value[hand - 1].get<double>()) << what << " hand " << hand;
  }
}

}  // namespace
}  // namespace curio::game
