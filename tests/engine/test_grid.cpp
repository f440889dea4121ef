/*
 * Checks that a grid's lattice can be set whole or point by point, that a bad index or unknown
 * name answers false, and that creating the object again zeroes its points.
 */
#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

class GridTest : public EngineTest {};

TEST_F(GridTest, AFrameKeepsItsLatticeUntilItIsMadeAnew) {
  Make("grd_bubble", Scene::kInterface);
  Grid::Lattice points{};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) points[Grid::Index(row, col)] = {col * 10.0 - 15, row * 10.0 - 15};
  ASSERT_TRUE(engine.grid.SetPoints("grd_bubble", points));
  EXPECT_TRUE(engine.grid.SetPoint("grd_bubble", 5, {-2, -2}));
  EXPECT_FALSE(engine.grid.SetPoint("grd_bubble", 16, {0, 0}));
  EXPECT_FALSE(engine.grid.SetPoints("grd_none", points));
  EXPECT_EQ(engine.grid.GetPoint("grd_bubble", 5), (Point{-2, -2}));
  // Rows and columns run from -15 to 3 * 10 - 15 = 15; the moved point stays inside.
  EXPECT_EQ(engine.grid.Extent("grd_bubble"), (Rect{-15, -15, 30, 30}));
  engine.scene.Create("grd_bubble", Scene::kInterface);
  EXPECT_EQ(engine.grid.GetPoint("grd_bubble", 15), (Point{0, 0}));
}

}  // namespace
