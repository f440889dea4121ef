// A touch screen keeps no hover look once a finger is off it: a deploy item's close-up opened by a tap on its
// strip icon and closed by the phone's back key leaves the icon at its resting size, in every chapter. A finger
// drags a strip item by its own touches, frames running between them, and its use is made where it lets go.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/reach.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

class TouchHover : public WholeGameTest {
 protected:
  // The chapter's deploy items, by their close-ups parked in the scene ("deploy_inv_<item>").
  std::vector<std::string> DeployItems(const std::string& level) {
    std::vector<std::string> out;
    const std::string parking = "level" + level.substr(5) + "_inv_deploy";
    for (const std::string& c : engine.scene.Children(parking))
      if (c.rfind("deploy_inv_", 0) == 0) out.push_back(c.substr(11));
    return out;
  }
  bool ViewOpen() { return game.interface.widgets.deploy_inv.IsOnScreen(); }
};

TEST_F(TouchHover, TheBackKeyLeavesNoStripIconAtItsHoverSize) {
  std::set<std::string> closed;
  for (const char* platform : {"android", "ios"}) {
    engine.settings.platform = platform;
    for (const StoryStart& c : kStoryStarts) {
      SCOPED_TRACE(std::string(platform) + " " + c.level);
      LoadChapter(c.level, c.start);
      PutTaskCardAway();
      const std::vector<std::string> items = DeployItems(c.level);
      EXPECT_FALSE(items.empty());
      for (const std::string& item : items) {
        SCOPED_TRACE(item);
        const std::string icon = "inv_" + item;
        game.int_.InventoryItemAdd(icon, "", "", nullptr);
        Advance(2);
        ASSERT_TRUE(engine.scene.Exists(icon));
        const engine::Rect rest = engine.scene.ScreenRect(engine.scene.At(icon));
        engine.input.TapObject(icon);
        Advance(1);
        ASSERT_TRUE(ViewOpen()) << "a tap on " << icon << " " << game::WhyUnreachable(engine, icon);
        engine.modules.CallNamed("common_impl.AndroidBackPressed");
        Advance(1);
        ASSERT_FALSE(ViewOpen());
        const engine::Rect now = engine.scene.ScreenRect(engine.scene.At(icon));
        EXPECT_EQ(now.w, rest.w) << icon << " is " << now.w << "x" << now.h << " after the close";
        EXPECT_EQ(now.h, rest.h);
        closed.insert(item);
        game.int_.InventoryItemRemove(icon);
        Advance(1);
      }
    }
  }
  EXPECT_GT(closed.size(), 8u);
}

TEST_F(TouchHover, AFingersOwnPressMovesAndReleaseUseAStripItem) {
  engine.settings.platform = "android";
  bool before = true;
  LoadChapterWith("level1", "rm_portal1", [&before](const std::string& row) {
    before = before && row != "use_ringpass1";
    return before;
  });
  PutTaskCardAway();
  game.cmn.GotoSubRoom("zz_controlcolumn1", {});
  Advance(1);
  ASSERT_TRUE(game.common.IsInSubRoom());
  const std::string item = "inv_ringpass1", place = "obj_controlcolumn1_use_ringpass1";
  if (!engine.scene.Exists(item) || engine.scene.At(item).parent->name.rfind("itm_int_inventory_", 0) != 0) {
    game.int_.InventoryItemAdd(item, "", "", nullptr);
    Advance(2);
  }
  ASSERT_EQ(game::WhyUnreachable(engine, item), "");
  const engine::Rect from = engine.scene.ScreenRect(engine.scene.At(item), true);
  const engine::Rect to = engine.scene.ScreenRect(engine.scene.At(place), true);
  // Press on the item, ten moves with a frame after each, and the release over the place.
  engine.input.Press(from.cx(), from.cy());
  for (int i = 1; i <= 10; ++i) {
    engine.input.Move(from.cx() + (to.cx() - from.cx()) * i / 10, from.cy() + (to.cy() - from.cy()) * i / 10);
    Advance(0.1);
  }
  const engine::Rect held = engine.scene.ScreenRect(engine.scene.At(item), true);
  EXPECT_NEAR(held.cx(), to.cx(), 1);
  EXPECT_NEAR(held.cy(), to.cy(), 1);
  engine.input.Release(to.cx(), to.cy());
  Advance(3);
  EXPECT_EQ(track()["use_ringpass1"]["done"], 1);
  EXPECT_EQ(track()["get_gardenscissors1"]["done"], 1);
}

}  // namespace
}  // namespace curio::test
