/*
 * Drives the loading overlay through port requests on the scripted bridge: init fits its backdrop
 * to the application, show fades it in with a turning spinner, and hide fades it out. The tests
 * read the scene objects and the overlay's own Shown state, which changes at other moments than
 * the input flag.
 */
#include "game/phone/port_loading.hpp"

#include "port_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

class PortLoadingTest : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    Start();
  }
  void Request(const char* action) { bridge().PortRequest("loading", action); }
  game::PortLoading* Overlay() { return engine.modules.Get<game::PortLoading>(game::PortLoading::kName); }
};

TEST_F(PortLoadingTest, TheBackdropCoversTheApplication) {
  // Both axes are expected to take width / 32: 1024 gives 32 and 2048 gives 64, where the heights
  // would give only 24 and 48.
  for (auto [w, h, scale] : {std::tuple{1024.0, 768.0, 32.0}, std::tuple{2048.0, 1536.0, 64.0}}) {
    engine.settings.app_width = w;
    engine.settings.app_height = h;
    bridge().PortRequest("init");
    ASSERT_NE(Find("spr_port_loading_back"), nullptr);
    EXPECT_DOUBLE_EQ(Find("spr_port_loading_back")->sx, scale);
    EXPECT_DOUBLE_EQ(Find("spr_port_loading_back")->sy, scale);
  }
  ASSERT_NE(Find("port_loading"), nullptr);
  EXPECT_EQ(Find("port_loading")->parent->name, "port_common");
  EXPECT_EQ(Find("port_loading")->z, 99);
}

TEST_F(PortLoadingTest, ShowFadesInAndSpinsHideLetsTapsThroughAtOnce) {
  Request("show");
  game::PortLoading* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  engine::Object* root = Find("port_loading");
  EXPECT_TRUE(root->input && root->visible && root->active);
  // Input is already on while this is still false: it turns true only when the fade-in has run.
  EXPECT_FALSE(overlay->Shown());
  Advance(0.35);
  EXPECT_TRUE(overlay->Shown());
  EXPECT_DOUBLE_EQ(root->alpha, 1);
  // The spinner turns clockwise on screen: its top has gone to the right.
  EXPECT_GT(DrawnAxis(engine.scene, *Find("spr_port_loading"), {0, -1}).x, 0.5);
  Advance(4.5);
  EXPECT_TRUE(engine.anim.Playing("spr_port_loading", engine::Prop::Angle));  // turns without end

  Request("show");  // a second Show fades in from transparent again
  EXPECT_DOUBLE_EQ(root->alpha, 0);
  Request("hide");
  EXPECT_FALSE(root->input);
  EXPECT_FALSE(overlay->Shown());
  Advance(0.35);
  EXPECT_DOUBLE_EQ(root->alpha, 0);
  EXPECT_FALSE(overlay->Shown());  // the replaced fade-in never marks it shown
}

TEST_F(PortLoadingTest, WithoutThePortRootInitLogsAndGoesOn) {
  // Moved to the interface layer first, so that deleting port_common removes the parent and leaves
  // the overlay in the scene for init and show.
  engine.scene.Attach("port_loading", engine::Scene::kInterface);
  engine.scene.Delete("port_common");
  bridge().PortRequest("init");
  EXPECT_TRUE(LogHas("port_loading Init not obj port_common"));
  Request("show");
  ASSERT_NE(Find("port_loading"), nullptr);
  EXPECT_TRUE(Find("port_loading")->visible);
}

}  // namespace
}  // namespace curio::test
