// The rules of chapter 1's three mini-games, driven directly: the hex chase's board and enemy, the coordinates
// rings and centre row, the domino links.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <queue>

#include "game/levels/level1/mg_mgbattle1/battle_board.hpp"
#include "game/levels/level1/mg_mgcoordinates1/coordinates_board.hpp"
#include "game/levels/level1/mg_mgdomino1/domino_board.hpp"

namespace curio::game {
namespace {

using engine::Json;

// ---- hex chase ----

TEST(BattleBoard, BoardGeometryAndNeighbours) {
  int empty = 0, obstacles = 0, exits = 0, none = 0;
  for (int r = 1; r <= BattleBoard::kRows; ++r)
    for (int c = 1; c <= BattleBoard::kCols; ++c) {
      const int code = BattleBoard::Code({r, c});
      empty += code == 0;
      obstacles += code == 5;
      exits += code == 8;
      none += code == 9;
    }
  EXPECT_EQ(empty, 103);
  EXPECT_EQ(obstacles, 33);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(none, 6);
  EXPECT_EQ(BattleBoard::Code({0, 1}), 9);
  EXPECT_EQ(BattleBoard::Code({5, 14}), 9);

  EXPECT_EQ(BattleBoard::Centre({6, 1}), (std::array<double, 2>{76, 264}));
  EXPECT_EQ(BattleBoard::Centre({4, 13}), (std::array<double, 2>{988, 168}));
  EXPECT_EQ(BattleBoard::Centre({6, 13}), (std::array<double, 2>{988, 264}));
  EXPECT_EQ(BattleBoard::Centre({5, 14}), (std::array<double, 2>{1064, 240}));
  EXPECT_EQ(BattleBoard::Centre({11, 7}), (std::array<double, 2>{532, 504}));

  // The beyond-exit cell lies up-right of the exit; the relation is symmetric for both parities.
  EXPECT_EQ(BattleBoard::Neighbour({6, 13}, 3), (HexCell{5, 14}));
  for (HexCell c : {HexCell{5, 6}, HexCell{5, 7}})
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(BattleBoard::AreNeighbours(BattleBoard::Neighbour(c, n), c)) << n;
}

TEST(BattleBoard, EnemyPreferenceOrders) {
  struct Case {
    int dr, dc;
    std::array<int, 6> order;
  };
  const Case cases[] = {
      {-1, -1, {1, 2, 4, 3, 5, 6}}, {1, -1, {4, 5, 1, 6, 2, 3}}, {0, -3, {1, 4, 2, 5, 3, 6}},
      {-1, 1, {3, 2, 6, 5, 1, 4}},  {1, 1, {6, 5, 3, 2, 4, 1}},  {0, 2, {3, 6, 2, 5, 1, 4}},
      {-2, 0, {2, 1, 3, 4, 6, 5}},  {2, 0, {5, 4, 6, 1, 3, 2}},  {0, 0, {5, 4, 6, 1, 3, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(BattleBoard::Order(c.dr, c.dc), c.order) << c.dr << "," << c.dc;
  // Same row in grid indices although the enemy's odd column stands half a cell higher.
  BattleBoard b;
  b.player = {6, 2};
  b.enemy = {6, 5};
  EXPECT_EQ(BattleBoard::Order(b.player.r - b.enemy.r, b.player.c - b.enemy.c), (std::array<int, 6>{1, 4, 2, 5, 3, 6}));
  // The enemy takes the first empty neighbour: up-left of (6, 5) is (5, 4), an obstacle; down-left (6, 4).
  EXPECT_EQ(b.NextEnemyCell(), (HexCell{6, 4}));
}

TEST(BattleBoard, MovesNeverReachObstaclesOrTheEnemyAndTheExitNextToItLoses) {
  BattleBoard b;
  for (const HexCell& m : b.Moves()) EXPECT_NE(BattleBoard::Code(m), 5);
  b.player = {7, 3};
  b.enemy = {7, 4};
  for (const HexCell& m : b.Moves()) EXPECT_FALSE(m == b.enemy);
  // Stepping onto the exit beside the enemy: both tests hold, the caller tests the loss first.
  b.player = {6, 13};
  b.enemy = {7, 13};
  EXPECT_TRUE(b.IsWin());
  EXPECT_TRUE(b.IsLose());
}

// Plays every line of the chase: the shortest win takes 17 player steps, and the enemy always has a move.
TEST(BattleBoard, ShortestWinningLineTakesSeventeenSteps) {
  struct State {
    HexCell p, e;
    bool operator<(const State& o) const { return std::tie(p.r, p.c, e.r, e.c) < std::tie(o.p.r, o.p.c, o.e.r, o.e.c); }
  };
  std::map<State, int> seen;
  std::queue<State> open;
  open.push({BattleBoard::kPlayerStart, BattleBoard::kEnemyStart});
  seen[open.front()] = 0;
  int best = -1;
  while (!open.empty() && best < 0) {
    const State s = open.front();
    open.pop();
    BattleBoard b;
    b.player = s.p;
    b.enemy = s.e;
    for (const HexCell& m : b.Moves()) {
      BattleBoard t = b;
      t.player = m;
      if (t.IsLose()) continue;
      if (t.IsWin()) {
        best = seen[s] + 1;
        break;
      }
      const auto next = t.NextEnemyCell();
      ASSERT_TRUE(next.has_value()) << "enemy stuck at " << t.enemy.r << "," << t.enemy.c;
      t.enemy = *next;
      if (t.IsLose()) continue;
      const State n{t.player, t.enemy};
      if (seen.count(n)) continue;
      seen[n] = seen[s] + 1;
      open.push(n);
    }
  }
  EXPECT_EQ(best, 17);
}

// ---- coordinates ----

TEST(CoordinatesBoard, ReleasedRingsSnapToAStep) {
  struct Case {
    int ring;
    double released;
    int index;
  };
  const Case cases[] = {
      {1, 6.2, 1},    // reduced to -0.08, within the tolerance of 0
      {1, -0.1, 13},  // reduced to 6.18: the last index, a full turn
      {2, 0.4, 1},    // within both 0 and 0.785: the first in list order
      {1, 0.5, 2},
      {3, 1.6, 2},
      {2, 12.0, 8},
      // Reduced to -0.27: no tolerance catches it, the nearest step does.
      {1, 6.01, 1},
  };
  for (const Case& c : cases) {
    const double reduced = CoordinatesBoard::Reduce(c.released);
    EXPECT_EQ(CoordinatesBoard::SnapIndex(c.ring, reduced), c.index) << c.ring << " at " << c.released;
  }
  EXPECT_NEAR(CoordinatesBoard::Reduce(6.01), -0.27, 1e-9);
  EXPECT_NEAR(CoordinatesBoard::Reduce(-0.1), 6.18, 1e-9);
  // A huge angle (a damaged save's) ends at once, within a turn.
  for (double far : {1e300, -1e300, 1e17}) {
    const double reduced = CoordinatesBoard::Reduce(far);
    EXPECT_GT(reduced, -0.28) << far;
    EXPECT_LT(reduced, 6.28) << far;
  }
}

TEST(CoordinatesBoard, RingTurnsMoveValuesAlongTheRingAndAWholeTurnChangesNothing) {
  CoordinatesBoard b;
  const auto at = [&b](int row, int place) { return b.Value(row, place); };
  // Ring 3 (3.3, 4.5, 5.3, 4.3) holds 2, 1, 1, 1; one step up moves each value one place back in the list.
  b.TurnRing(3, 2);
  EXPECT_EQ((std::array<int, 4>{at(3, 3), at(4, 5), at(5, 3), at(4, 3)}), (std::array<int, 4>{1, 1, 1, 2}));
  EXPECT_EQ(b.Index(3), 2);
  b.TurnRing(3, 1);
  EXPECT_EQ((std::array<int, 4>{at(3, 3), at(4, 5), at(5, 3), at(4, 3)}), (std::array<int, 4>{2, 1, 1, 1}));

  CoordinatesBoard whole;
  whole.TurnRing(1, 13);
  for (int k = 0; k < CoordinatesBoard::kSlots; ++k) EXPECT_EQ(whole.Value(k), CoordinatesBoard().Value(k)) << k;
  EXPECT_EQ(whole.Index(1), 13);
  whole.TurnRing(1, 99);  // no such step
  EXPECT_EQ(whole.Index(1), 13);
}

TEST(CoordinatesBoard, CentreRowShiftsThroughTheSideSlots) {
  CoordinatesBoard b;
  std::array<int, 7> row{};
  for (int p = 1; p <= 7; ++p) row[p - 1] = b.Value(4, p);
  b.ShiftLeft();
  EXPECT_EQ(b.Cache(0), row[0]);
  EXPECT_EQ(b.Value(4, 1), row[1]);
  EXPECT_EQ(b.Value(4, 7), 0);  // the empty right slot came in
  // The left slot is full now: a second left press moves nothing.
  CoordinatesBoard before = b;
  b.ShiftLeft();
  for (int k = 0; k < CoordinatesBoard::kSlots; ++k) EXPECT_EQ(b.Value(k), before.Value(k));
  b.ShiftRight();
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(b.Value(4, p), row[p - 1]);
  EXPECT_EQ(b.Cache(0), 0);
  EXPECT_EQ(b.Cache(1), 0);
}

TEST(CoordinatesBoard, GoalPatternSaveAndDamagedLoads) {
  CoordinatesBoard b;
  EXPECT_FALSE(b.IsWin());
  int pictures = 0;
  for (int k = 0; k < CoordinatesBoard::kSlots; ++k) pictures += b.Value(k) == 2;
  EXPECT_EQ(pictures, 8);
  b.Solve();
  EXPECT_TRUE(b.IsWin());

  CoordinatesBoard moved;
  moved.TurnRing(2, 3);
  moved.ShiftRight();
  Json entry = Json::object();
  moved.Save(entry);
  EXPECT_EQ(entry["cur_state"].size(), 7u);
  EXPECT_EQ(entry["cur_state"][3].size(), 7u);
  EXPECT_EQ(entry["cur_ang"], Json::array({1, 3, 1}));
  CoordinatesBoard loaded;
  loaded.Load(entry);
  for (int k = 0; k < CoordinatesBoard::kSlots; ++k) EXPECT_EQ(loaded.Value(k), moved.Value(k));
  EXPECT_EQ(loaded.Index(2), 3);
  EXPECT_EQ(loaded.Cache(1), moved.Cache(1));

  // A damaged entry leaves the board as it was.
  Json bad = {{"cur_state", Json::array({Json::array({7})})}, {"cache", "x"}, {"cur_ang", Json::array({0, 99, -1})}};
  CoordinatesBoard kept;
  kept.Load(bad);
  EXPECT_EQ(kept.Index(1), 1);
  EXPECT_EQ(kept.Value(0), CoordinatesBoard().Value(0));
}

// ---- domino ----

TEST(DominoBoard, StartMatchesNothingAndTheSolutionMatchesEveryLink) {
  DominoBoard b;
  EXPECT_EQ(DominoBoard::Links().size(), 15u);
  for (const auto& l : DominoBoard::Links()) EXPECT_FALSE(b.Holds(l)) << l.slot;
  EXPECT_TRUE(b.LitHalves().empty());
  b.Solve();
  EXPECT_TRUE(b.IsWin());
  EXPECT_EQ(b.LitHalves().size(), 30u);
  // Every domino of the solution lies in a slot of its own orientation.
  for (int s = 1; s <= DominoBoard::kCount; ++s)
    EXPECT_EQ(DominoBoard::Vertical(b.At(s)), DominoBoard::Vertical(DominoBoard::StartArrangement()[s - 1])) << s;
}

TEST(DominoBoard, SwapsKeepOrientationAndLoadsRefuseDamage) {
  DominoBoard b;
  EXPECT_FALSE(b.Swap(1, 2));  // vertical and horizontal
  EXPECT_FALSE(b.Swap(3, 3));
  ASSERT_TRUE(b.Swap(2, 3));
  EXPECT_EQ(b.At(9), 3);
  EXPECT_EQ(b.At(7), 2);

  const Json saved = b.Save();
  DominoBoard c;
  ASSERT_TRUE(c.Load(saved));
  EXPECT_EQ(c.value(), b.value());
  Json dup = saved;
  dup[0] = dup[1];
  Json wrong = DominoBoard().Save();
  std::swap(wrong[0], wrong[1]);  // a vertical domino in a horizontal slot
  for (const Json& bad :
       {Json(), Json::array({1, 2}), dup, wrong, Json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 99})})
    EXPECT_FALSE(c.Load(bad)) << bad.dump();
  EXPECT_EQ(c.value(), b.value());
}

}  // namespace
}  // namespace curio::game
