// The pause overlay: its picture on every platform, and on phones the pause and resume of the level, the sound,
// the cut-scene video and the dialogue frames.
#include "game/widgets/int_pause.hpp"

#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::IntPause;

class Pause : public InterfaceTest {
 protected:
  void StartOn(const std::string& platform) {
    engine.settings.platform = platform;
    Start();
    game.interface.WidgetAdd(game::InterfaceWidget_Pause, 1800, "");
    ASSERT_NE(engine.modules.Get<IntPause>(IntPause::kName), nullptr);
  }
  void Notify(const char* message) { engine.bus.Send(message); }
  engine::Object& Picture() { return Obj(IntPause::kPicture); }
};

TEST_F(Pause, TheEnginesCommandsShowAndHideThePicture) {
  StartOn("pc");
  EXPECT_EQ(Obj(IntPause::kName).z, 1800);
  Notify(game::notify::kShowPause);
  EXPECT_TRUE(Picture().visible);
  EXPECT_TRUE(Picture().active);
  EXPECT_TRUE(Picture().input);
  EXPECT_DOUBLE_EQ(Picture().alpha, 1);
  // On the desktop nothing else stops.
  EXPECT_FALSE(engine.LevelPaused());
  Notify(game::notify::kHidePause);
  Advance(0.15);
  EXPECT_NEAR(Picture().alpha, 0.5, 1e-9);
  EXPECT_TRUE(Picture().visible);
  Advance(0.16);
  EXPECT_FALSE(Picture().visible);
  EXPECT_FALSE(Picture().active);
  EXPECT_FALSE(Picture().input);
  // The application's background notifications are a phone's business.
  Notify(game::notify::kApplicationPaused);
  EXPECT_FALSE(Picture().visible);
}

TEST_F(Pause, TheEditorShowsNoPause) {
  engine.settings.editor = true;
  StartOn("pc");
  Notify(game::notify::kShowPause);
  EXPECT_FALSE(Picture().visible);
}

TEST_F(Pause, OnPhonesTheBackgroundPausesEverythingAndTheReturnResumesIt) {
  StartOn("android");
  engine.audio.Play(engine::Channel::Ambience, "audio/level1/env/aud_x_env", true);
  Make("vid_story", engine::Scene::kLevel);
  engine.video.Play("vid_story");
  game.interface.widgets.dialog_video.GetDialogVideoActive = [] { return std::string("vid_story"); };
  Make(IntPause::kCharacterRoot, engine::Scene::kInterface);  // a conversation is open
  engine::Object& story = Make(IntPause::kStoryRoot, engine::Scene::kInterface);
  story.active = false;  // the story panel is not

  Notify(game::notify::kApplicationPaused);
  EXPECT_TRUE(engine.LevelPaused());
  EXPECT_TRUE(engine.audio.IsPaused("audio/level1/env/aud_x_env"));
  EXPECT_TRUE(engine.video.Paused("vid_story"));
  EXPECT_FALSE(Obj(IntPause::kCharacterRoot).active);
  EXPECT_TRUE(Picture().visible);
  EXPECT_FALSE(Picture().input);  // no taps on the picture on phones

  Notify(game::notify::kApplicationResumed);
  EXPECT_FALSE(engine.LevelPaused());
  EXPECT_FALSE(engine.audio.IsPaused("audio/level1/env/aud_x_env"));
  EXPECT_FALSE(engine.video.Paused("vid_story"));
  EXPECT_TRUE(Obj(IntPause::kCharacterRoot).active);
  EXPECT_FALSE(Obj(IntPause::kStoryRoot).active);  // what was closed stays closed
  // The fade-out runs while the level was still paused a moment ago: the overlay is not the level's.
  Advance(0.31);
  EXPECT_FALSE(Picture().visible);
}

TEST_F(Pause, AResumeWithoutAPauseStillResumesTheLevelAndTheSound) {
  StartOn("ios");
  engine.PauseLevel(true);
  engine.audio.Play(engine::Channel::Soundtrack, "audio/mus_env/aud_track1_mus_env", true);
  engine.audio.PauseAll();
  Make(IntPause::kCharacterRoot, engine::Scene::kInterface).active = false;
  Notify(game::notify::kApplicationResumed);
  EXPECT_FALSE(engine.LevelPaused());
  EXPECT_FALSE(engine.audio.IsPaused("audio/mus_env/aud_track1_mus_env"));
  EXPECT_FALSE(Obj(IntPause::kCharacterRoot).active);
}

TEST_F(Pause, HideRunsTheHideStepAndTheLevelSwitchEndsTheSubscriptions) {
  StartOn("android");
  Notify(game::notify::kShowPause);
  ASSERT_TRUE(engine.LevelPaused());
  game.interface.widgets.pause.Hide();
  EXPECT_FALSE(engine.LevelPaused());
  // The phone's panels listen too; the pause widget's own subscription is the one that goes.
  const size_t listening = engine.bus.Subscribers(game::notify::kShowPause);
  game.interface.widgets.pause.Destroy();
  Notify(game::notify::kApplicationPaused);
  EXPECT_FALSE(engine.LevelPaused());
  EXPECT_EQ(engine.bus.Subscribers(game::notify::kShowPause), listening - 1);
}

}  // namespace
}  // namespace curio::test
