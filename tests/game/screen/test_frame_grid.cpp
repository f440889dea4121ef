/*
 * Checks the arithmetic behind stretchable frames on plain values, with no scene or engine
 * running. ParamsForGrid turns a content size and a set of constants into a frame size;
 * LayoutFrameGrid turns a frame size into a lattice of 4 by 4 points, an input rectangle and
 * anchors, all around the origin. The two steps are tested apart, so a failure points to one of
 * them.
 */
#include <gtest/gtest.h>

#include "game/widgets/frame_grid.hpp"

namespace curio::game {
namespace {

// With these corners and middles the smallest possible frame is 146 by 140; smaller requests grow
// to it.
GridParams Bubble(double w, double h) {
  GridParams p;
  p.grid_w = w;
  p.grid_h = h;
  p.corner_w = 71;
  p.corner_h = 68;
  p.mid_w = 4;
  p.mid_h = 4;
  return p;
}

TEST(FrameGrid, GrowsToTwoCornersAndAMiddle) {
  const GridLayout g = LayoutFrameGrid(Bubble(100, 100));
  EXPECT_EQ(g.w, 146);
  EXPECT_EQ(g.h, 140);
  // The inner lines lie one corner in from the edge: 73 - 71 = 2 and 70 - 68 = 2. Points are
  // stored row by row, hence 4 * r + c.
  const double cols[] = {-73, -2, 2, 73}, rows[] = {-70, -2, 2, 70};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(g.points[4 * r + c], (engine::Point{cols[c], rows[r]})) << r << "," << c;
  EXPECT_EQ(g.input, (engine::Rect{-73, -70, 146, 140}));
  EXPECT_EQ(g.anchors[1], (engine::Point{0, -70}));  // top
  EXPECT_EQ(g.anchors[8], (engine::Point{73, 70}));  // right bottom
}

TEST(FrameGrid, OddWidthLosesAUnitOfLatticeButNotOfInput) {
  // Half of 147 is 73.5. The lattice keeps whole units and spans 146, while the input area and the
  // anchors keep the half.
  const GridLayout g = LayoutFrameGrid(Bubble(147, 140));
  EXPECT_EQ(g.points[0].x, -73);
  EXPECT_EQ(g.points[3].x, 73);
  EXPECT_DOUBLE_EQ(g.input.x, -73.5);
  EXPECT_DOUBLE_EQ(g.input.w, 147);
  EXPECT_DOUBLE_EQ(g.anchors[4].x, 73.5);  // right anchor uses the whole size
}

TEST(FrameGrid, StartMovesOnlyTheLattice) {
  GridParams p = Bubble(200, 200);
  // The lattice moves from -100..100 to 0..200; input and anchors stay centred.
  p.start_x = 100;
  const GridLayout g = LayoutFrameGrid(p);
  EXPECT_EQ(g.points[0].x, 0);
  EXPECT_EQ(g.points[3].x, 200);
  EXPECT_EQ(g.input.x, -100);
  EXPECT_EQ(g.anchors[0], (engine::Point{0, 0}));
}

TEST(FrameGrid, SecondCornersDefaultToTheFirstAndCanDiffer) {
  GridParams p = Bubble(300, 300);
  // The second corners belong to the right and bottom edges. Index 8 is the start of the third
  // row, so its y shows the bottom corner's height.
  p.corner2_w = 20;
  p.corner2_h = 10;
  const GridLayout g = LayoutFrameGrid(p);
  EXPECT_EQ(g.points[1].x, -150 + 71);
  EXPECT_EQ(g.points[2].x, 150 - 20);
  EXPECT_EQ(g.points[8].y, 150 - 10);
}

TEST(FrameGrid, ParamsForGrid) {
  struct Case {
    const char* what;
    GridConstants c;
    double w, h;
    engine::Point want;
  };
  GridConstants tutorial;
  tutorial.GRID_FIXED_W = 450;
  tutorial.GRID_FIXED_H = 150;
  tutorial.GRID_BORDER_H = 100;
  tutorial.GRID_MIN_H = 50;
  GridConstants clamped;
  // 300 + 146 = 446, cut to 400.
  clamped.GRID_BORDER_W = 146;
  clamped.GRID_MAX_W = 400;
  GridConstants unfixed;
  // Zero counts as unset, so the width is 30 + 10 = 40; the height of 20 rises to 80.
  unfixed.GRID_FIXED_W = 0;
  unfixed.GRID_BORDER_W = 10;
  unfixed.GRID_MIN_H = 80;
  GridConstants max_wins;
  // 10 is raised to 500 and then cut to 300, so the maximum has to be applied last.
  max_wins.GRID_MIN_W = 500;
  max_wins.GRID_MAX_W = 300;
  const Case cases[] = {
      {"fixed whatever the text", tutorial, 999, 3, {450, 150}},
      {"border then maximum", clamped, 300, 20, {400, 20}},
      {"fixed 0 is not fixed; minimum", unfixed, 30, 20, {40, 80}},
      {"the maximum wins over the minimum", max_wins, 10, 10, {300, 10}},
      {"nothing set: the content", GridConstants{}, 12, 34, {12, 34}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParamsForGrid(c.c, c.w, c.h), c.want) << c.what;
}

}  // namespace
}  // namespace curio::game
