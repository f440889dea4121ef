// A level switch as the player sees it: the loading screen over the old level for at least one frame, the load at
// the next frame; and the widgets the interface places at every start.
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

class LevelSwitchScreen : public MenuTest {
 protected:
  bool LoadingShown() {
    const engine::Object* o = engine.scene.Find("int_loading");
    return o && o->visible && o->active;
  }
};

TEST_F(LevelSwitchScreen, TheLoadingScreenStaysUpForAFrameBeforeTheLoadAndGoesOnceTheLevelHasStarted) {
  StoreConsent();
  AddChapter("level1");
  MenuWithProfile();
  ASSERT_FALSE(LoadingShown());
  {
    engine::Engine::Dispatch guard(engine);
    game.SwitchLevel("level1", std::nullopt);
  }
  // The asking callback has returned; the host draws this frame with the loading screen over the old level.
  EXPECT_TRUE(chapter_starts.empty());
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(engine.scene.ParentName("int_loading_impl"), "int_loading");
  EXPECT_EQ(Tap("menu_button_play"), "int_loading");  // a tap meanwhile reaches nothing of the old level
  EXPECT_TRUE(Traced("level: loading screen shown"));
  EXPECT_FALSE(Traced("level: loading screen hidden"));

  Wait(0.02);
  ASSERT_EQ(chapter_starts.size(), 1u);
  EXPECT_FALSE(LoadingShown());
  EXPECT_GT(TraceAt("level: loading screen hidden"), TraceAt("level: loading screen shown"));
}

TEST_F(LevelSwitchScreen, OnANotchedPhoneTheInputBlockerAndTheClockGetTheNotchLayoutAtEveryStart) {
  engine.settings.platform = "ios";
  engine.settings.device_model = "iPhone X";
  StoreConsent();
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Start("menu", std::string("game"));
    for (const char* widget : {"int_lock", "int_datetime"}) {
      const engine::Object& o = At(widget);
      EXPECT_TRUE(o.more->crop.has_value()) << widget;
      EXPECT_DOUBLE_EQ(o.sy, 0.96) << widget;
    }
  }
}

}  // namespace
}  // namespace curio::test
