// Sparkle areas: every "gfx_" object below the parents follows the game mode, from a list gathered once.
#include "game/rooms/room_changes.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class Sparkles : public GameTest {
 protected:
  std::vector<std::string> cache;
  bool gathered = false;
  void SetUp() override {
    GameTest::SetUp();
    Make("rm_x", "kelm_level");
    Make("gfx_x_door", "rm_x");
    Make("obj_x_shelf", "rm_x");
    Make("spr_x_box", "obj_x_shelf");
    Make("gfx_x_box", "spr_x_box");     // deep below another object
    Make("gfx_x_inner", "gfx_x_door");  // inside another sparkle area
    Make("zz_shelf", "kelm_level");
    Make("gfx_shelf_key", "zz_shelf");
  }
  void Turn() { game::TurnChildGfx(game, {"rm_x", "zz_shelf"}, cache, gathered); }
  bool Shown(const char* name) { return engine.scene.At(name).visible; }
};

TEST_F(Sparkles, FollowTheModeAndTheCustomSwitch) {
  struct Case {
    int mode;
    Json custom;
    bool shown;
  };
  const Case cases[] = {{0, nullptr, true},
                        {1, nullptr, true},
                        {2, nullptr, true},
                        {3, Json{{"sparkle_area", false}}, false},
                        {3, Json{{"sparkle_area", true}}, true},
                        {2, Json{{"sparkle_area", false}}, true}};
  for (const Case& c : cases) {
    game.kelm_global() = Json{{"gamemode", c.mode}};
    if (!c.custom.is_null()) game.kelm_global()["gamemode_custom"] = c.custom;
    Turn();
    for (const char* g : {"gfx_x_door", "gfx_x_box", "gfx_x_inner", "gfx_shelf_key"})
      EXPECT_EQ(Shown(g), c.shown) << g << " mode " << c.mode;
    EXPECT_TRUE(Shown("spr_x_box"));
  }
  EXPECT_EQ(cache, (std::vector<std::string>{"gfx_x_door", "gfx_x_inner", "gfx_x_box", "gfx_shelf_key"}));
}

TEST_F(Sparkles, TheListIsGatheredOnce) {
  game.kelm_global() = Json{{"gamemode", 3}, {"gamemode_custom", {{"sparkle_area", false}}}};
  Turn();
  Make("gfx_x_late", "rm_x");
  Turn();
  EXPECT_TRUE(Shown("gfx_x_late"));  // added after the first call: never switched
  EXPECT_FALSE(Shown("gfx_x_door"));
  // A sparkle area deleted since is passed over.
  engine.scene.Delete("gfx_x_box");
  game.kelm_global()["gamemode"] = 0;
  Turn();
  EXPECT_TRUE(Shown("gfx_x_door"));
}

}  // namespace
}  // namespace curio::test
