// A touch screen keeps no hover look once a finger is off it: a deploy item's close-up opened by a tap on its
// strip icon and closed by the phone's back key leaves the icon at its resting size, in every chapter.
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

}  // namespace
}  // namespace curio::test
