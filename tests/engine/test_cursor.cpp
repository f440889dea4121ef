#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

class CursorTest : public EngineTest {
 protected:
  Cursor& cursor = engine.cursor;
};

TEST_F(CursorTest, OnlyALoadedCursorCanBeSet) {
  engine.settings.cheat = true;
  cursor.Load(0, "", 0);
  cursor.Load(1, "assets/interface/cursors/cursor", 2);
  EXPECT_TRUE(cursor.Set(1));
  EXPECT_FALSE(cursor.Set(7));
  EXPECT_EQ(cursor.Current(), 1);
  EXPECT_TRUE(engine.log.Contains("Cursor: not loaded: 7"));
  // Loading again under a number replaces the picture: the shell reloads its table at every start.
  cursor.Load(1, "assets/interface/cursors/cursor_hand", 4);
  EXPECT_EQ(cursor.Find(1)->picture, "assets/interface/cursors/cursor_hand");
  EXPECT_EQ(cursor.Find(1)->system_id, 4);
  EXPECT_EQ(cursor.Count(), 2u);
}

// The trace sees each change of the shape, with its picture; a set to the shape already up, or to one never
// loaded, changes nothing there.
TEST_F(CursorTest, EachChangeOfTheShapeIsTraced) {
  std::vector<std::string> lines;
  cursor.SetTrace([&lines](const std::string& l) { lines.push_back(l); });
  cursor.Load(0, "", 0);
  cursor.Load(4, "assets/interface/cursors/cursor_hand", 4);
  cursor.Set(4);
  cursor.Set(4);
  cursor.Set(9);
  cursor.Set(0);
  EXPECT_EQ(lines, (std::vector<std::string>{"4 assets/interface/cursors/cursor_hand", "0 none"}));
  cursor.SetTrace(nullptr);
  cursor.Set(4);
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(CursorTest, ThePointerIsTakenThroughTheSceneZoom) {
  engine.input.Move(612, 484);
  EXPECT_EQ(cursor.PositionInScene(), (Point{612, 484}));  // no zoom: the screen is the scene
  cursor.SetZoom(2, Point{300, 200});
  EXPECT_EQ(cursor.PositionInScene(), (Point{350, 250}));
  engine.input.Move(512, 384);
  EXPECT_EQ(cursor.PositionInScene(), (Point{300, 200}));
  cursor.SetZoom(4);  // about the screen's centre
  engine.input.Move(0, 0);
  EXPECT_EQ(cursor.PositionInScene(), (Point{384, 288}));
  cursor.SetZoom(0);  // not a zoom: ignored
  EXPECT_DOUBLE_EQ(cursor.ZoomFactor(), 4);
}

TEST_F(CursorTest, TheSceneZoomCommandsSwitchAndResetTheZoom) {
  cursor.BindBus();
  cursor.BindBus();
  engine.bus.Send(msg::kLevelSetZoom, {{"zoom", true}});
  EXPECT_TRUE(cursor.ZoomEnabled());
  cursor.SetZoom(2, Point{100, 100});
  engine.bus.Send(msg::kLevelResetZoomHo);
  EXPECT_DOUBLE_EQ(cursor.ZoomFactor(), 1);
  EXPECT_TRUE(cursor.ZoomEnabled());
  cursor.SetZoom(2, Point{100, 100});
  engine.bus.Send(msg::kLevelSetZoom, {{"zoom", false}});
  EXPECT_FALSE(cursor.ZoomEnabled());
  EXPECT_DOUBLE_EQ(cursor.ZoomFactor(), 1);
  EXPECT_EQ(cursor.ZoomCentre(), (Point{512, 384}));
}

}  // namespace
