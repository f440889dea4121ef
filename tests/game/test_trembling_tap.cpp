// A real finger trembles: a tap on a draggable strip item whose finger moves a pixel or two before it lets go is a
// tap, not a drag; the item stays in its slot, and the pointer's moves after it carry nothing along.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "game/shell/reach.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

class TremblingTap : public WholeGameTest {};

TEST_F(TremblingTap, AStripItemTappedByATremblingFingerStaysInItsSlot) {
  engine.settings.platform = "android";
  LoadChapter("level1", "rm_portal1");
  PutTaskCardAway();
  const std::string item = "inv_ringpass1";
  game.int_.InventoryItemAdd(item, "", "", nullptr);
  Advance(2);
  ASSERT_TRUE(engine.scene.At(item).drag);
  ASSERT_EQ(game::WhyUnreachable(engine, item), "");
  const engine::Rect rest = engine.scene.ScreenRect(engine.scene.At(item), true);
  const std::string slot = engine.scene.ParentName(item);
  const double x = rest.cx(), y = rest.cy();
  // Down, three moves within two units of the press point a frame apart, and up a unit away.
  engine.input.Press(x, y);
  for (const auto& [mx, my] : {std::pair{1.5, 1.0}, std::pair{-1.0, 2.0}, std::pair{2.0, -1.0}}) {
    Advance(1.0 / 30);
    engine.input.Move(x + mx, y + my);
    EXPECT_FALSE(engine.input.Dragging());
  }
  Advance(1.0 / 30);
  engine.input.Release(x + 1, y + 1);
  Advance(1);
  // The pointer goes on elsewhere, as a mouse or the next finger does.
  engine.input.Move(x + 200, y - 300);
  Advance(1);
  EXPECT_FALSE(engine.input.Dragging());
  EXPECT_EQ(engine.scene.ParentName(item), slot);
  const engine::Rect now = engine.scene.ScreenRect(engine.scene.At(item), true);
  EXPECT_DOUBLE_EQ(now.cx(), rest.cx());
  EXPECT_DOUBLE_EQ(now.cy(), rest.cy());
}

}  // namespace
}  // namespace curio::test
