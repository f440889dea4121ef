// Where chapter 1's rooms lay out their own view: nothing of a room lies under the caption band, where a tap only
// clears the caption while one shows.
#include "game/screen/int_blackbartext_impl.hpp"
#include "tests/game/levels/level1/rooms_fixture.hpp"

namespace curio::test {
namespace {

class Rooms1Layout : public Level1Rooms {};

TEST_F(Rooms1Layout, NoObjectOfARoomLiesUnderTheCaptionBand) {
  engine.scene.Create("int_blackbartext", engine::Scene::kInterface);
  ASSERT_TRUE(engine.scenedata.LoadForModule(game::IntBlackBarTextImpl::kPath));
  const engine::Rect band = engine.scene.ScreenRect(engine.scene.At("obj_int_blackbartext_transpanent"), true);
  ASSERT_GT(band.w * band.h, 0);
  for (const char* room : {"rm_policestation1", "rm_souvenirshop1", "rm_artifactsstock1", "rm_portal1",
                           "rm_magicspring1", "rm_worldshall1", "rm_magicstore1"}) {
    SCOPED_TRACE(room);
    Enter(room);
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
    EXPECT_GT(seen, 10);  // the walk reached the room's view (the magic store, the smallest, shows 15)
  }
}

}  // namespace
}  // namespace curio::test
