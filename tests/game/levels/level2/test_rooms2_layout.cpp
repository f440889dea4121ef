// Where chapter 2's rooms lay out their own view: nothing of a room lies under the caption band, where a tap only
// clears the caption while one shows.
#include "game/screen/int_blackbartext_impl.hpp"
#include "tests/game/levels/level2/rooms2_fixture.hpp"

namespace curio::test {
namespace {

class Rooms2Layout : public Level2Rooms {};

TEST_F(Rooms2Layout, NoObjectOfARoomLiesUnderTheCaptionBand) {
  engine.scene.Create("int_blackbartext", engine::Scene::kInterface);
  ASSERT_TRUE(engine.scenedata.LoadForModule(game::IntBlackBarTextImpl::kPath));
  const engine::Rect band = engine.scene.ScreenRect(engine.scene.At("obj_int_blackbartext_transpanent"), true);
  ASSERT_GT(band.w * band.h, 0);
  for (const char* room : {"rm_anotherportal2", "rm_ladyashouse2", "rm_attic2", "rm_anotherstore2", "rm_storeroom2",
                           "rm_changedportal2", "rm_anothersource2"}) {
    SCOPED_TRACE(room);
    EnterRoom(room);
    Advance(10);  // past a first visit's zoom
    int seen = 0;
    std::vector<std::string> todo = engine.scene.Children(room);
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      // A dialogue's figures play over the room; its taps go to its own panel.
      if (name.rfind("dlg_", 0) == 0) continue;
      for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
      const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(name), true);
      // Videos fill the screen and take no tap.
      if (r.w <= 0 || r.h <= 0 || r.w >= 1024) continue;
      ++seen;
      EXPECT_FALSE(r.Intersects(band)) << name << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
    }
    EXPECT_GT(seen, 20);
  }
}

}  // namespace
}  // namespace curio::test
