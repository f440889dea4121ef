/*
 * Drives video playback by advancing the engine's clock by set amounts and checks the frame
 * reached and whether the end callback has run. Each test creates scene objects that carry a
 * length, plays them by name, then advances time to just short of an expected end and again onto
 * it. Callbacks add to counters, so a second call shows as clearly as a missing one. Most tests
 * share one counter; those that must tell two callbacks apart keep local ones.
 */
#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

class VideoTest : public EngineTest {
 protected:
  Video& video = engine.video;
  int ends = 0;
  std::function<void()> Count() {
    return [this] { ++ends; };
  }
  // The length is in seconds and must be set before the video is played. A negative one makes
  // playback use `default_frames` from the settings.
  Object& MakeVideo(const std::string& name, double length, const std::string& parent = Scene::kInterface) {
    Object& o = Make(name, parent);
    o.more.edit().frame_time = length;
    return o;
  }
};

TEST_F(VideoTest, PlaysForItsLengthAndEndsOnce) {
  MakeVideo("vid_intro", 2);
  MakeVideo("vid_nolength", -1);
  engine.settings.default_frames = 0.5;
  int short_ends = 0;
  ASSERT_TRUE(video.Play("vid_intro", Count()));
  video.Play("vid_nolength", [&] { ++short_ends; });
  EXPECT_TRUE(Find("vid_intro")->playing);
  Advance(0.5);
  EXPECT_EQ(short_ends, 1);  // the engine's default length
  Advance(1.25);
  EXPECT_EQ(ends, 0);
  // 0.5 + 1.25 seconds have passed, a quarter short of the end: frame 42 of 48.
  EXPECT_DOUBLE_EQ(video.Frame("vid_intro"), 1.75 * Video::kFramesPerSecond);
  Advance(0.25);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(video.Playing("vid_intro"));
  EXPECT_FALSE(Find("vid_intro")->playing);
  // A video that runs out rests on its last frame, whereas Stop goes back to frame 0.
  EXPECT_DOUBLE_EQ(video.Frame("vid_intro"), video.Frames("vid_intro"));
  Advance(10);
  EXPECT_EQ(ends, 1);
  // Played again from its end: from the first frame, for the whole length.
  video.Play("vid_intro", Count());
  Advance(2);
  EXPECT_EQ(ends, 2);
}

TEST_F(VideoTest, StopNeverRunsTheEndCallback) {
  MakeVideo("vid_a", 1);
  video.Play("vid_a", Count());
  Advance(0.5);
  video.Stop("vid_a");
  EXPECT_FALSE(video.Playing("vid_a"));
  EXPECT_DOUBLE_EQ(video.Frame("vid_a"), 0);
  Advance(5);
  EXPECT_EQ(ends, 0);
  // Stopped before it ever played, or twice: still nothing.
  video.Stop("vid_a");
  video.Stop("vid_missing");
  Advance(5);
  EXPECT_EQ(ends, 0);
  // Both calls on this name count as requests, including the one made when it was already stopped.
  EXPECT_EQ(video.CountRequests("stop", "vid_a"), 2);
}

TEST_F(VideoTest, PlayingAgainDropsTheEarlierEnd) {
  MakeVideo("vid_a", 1);
  int first = 0;
  video.Play("vid_a", [&] { ++first; });
  Advance(0.75);
  video.Play("vid_a", Count());  // starts over
  // 1.25 seconds after the first Play, so the first callback would have run by now had it been
  // kept.
  Advance(0.5);
  EXPECT_EQ(first + ends, 0);
  Advance(0.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoTest, PauseHoldsThePlaybackAndResumeGoesOn) {
  MakeVideo("vid_a", 2);
  video.Play("vid_a", Count());
  Advance(0.5);
  video.Pause("vid_a");
  // A paused video still counts as playing; code that needs to know whether it moves must ask
  // Paused as well.
  EXPECT_TRUE(video.Playing("vid_a"));
  EXPECT_TRUE(video.Paused("vid_a"));
  Advance(10);
  EXPECT_EQ(ends, 0);
  EXPECT_DOUBLE_EQ(video.Frame("vid_a"), 0.5 * Video::kFramesPerSecond);
  video.Resume("vid_a");
  Advance(1.25);
  EXPECT_EQ(ends, 0);
  Advance(0.25);
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoTest, SettingTheFrameMovesThePlaybackAndThePointItStartsFrom) {
  MakeVideo("vid_a", 2);  // 48 frames
  video.Play("vid_a", Count());
  Advance(0.5);
  video.SetFrame("vid_a", 36);  // half a second left
  Advance(0.25);
  EXPECT_EQ(ends, 0);
  Advance(0.25);
  EXPECT_EQ(ends, 1);

  // Set while stopped: the next play starts there; past the end it starts from the first frame.
  video.SetFrame("vid_a", 24);
  EXPECT_DOUBLE_EQ(video.Frame("vid_a"), 24);
  video.Play("vid_a", Count());
  Advance(1);
  EXPECT_EQ(ends, 2);
  video.SetFrame("vid_a", 1000);
  video.Play("vid_a", Count());
  Advance(1.75);
  EXPECT_EQ(ends, 2);
  Advance(0.25);
  EXPECT_EQ(ends, 3);
  // Frames below the first are kept as set while the video stands.
  video.SetFrame("vid_a", -60);
  EXPECT_DOUBLE_EQ(video.Frame("vid_a"), -60);
}

TEST_F(VideoTest, ADeletedVideoEndsWithoutItsCallbackAndANewOneStartsAfresh) {
  MakeVideo("vid_a", 1);
  video.Play("vid_a", Count());
  // A nonzero frame, so that a position surviving the deletion would show in the new object of the
  // same name.
  video.SetFrame("vid_a", 12);
  engine.scene.Delete("vid_a");
  Advance(5);
  EXPECT_EQ(ends, 0);
  MakeVideo("vid_a", 1);
  EXPECT_FALSE(video.Playing("vid_a"));
  EXPECT_DOUBLE_EQ(video.Frame("vid_a"), 0);
}

TEST_F(VideoTest, LevelVideosStandWhileTheLevelIsPausedAndInterfaceVideosRunOn) {
  MakeVideo("vid_room", 1, Scene::kLevel);
  MakeVideo("vid_dialog", 1, Scene::kInterface);
  int room = 0, dialog = 0;
  video.Play("vid_room", [&] { ++room; });
  video.Play("vid_dialog", [&] { ++dialog; });
  engine.PauseLevel(true);
  Advance(2);
  EXPECT_EQ(room, 0);
  EXPECT_EQ(dialog, 1);
  engine.PauseLevel(false);
  // The room video was paused before any time passed, so it still needs its whole second.
  Advance(1);
  EXPECT_EQ(room, 1);
}

TEST_F(VideoTest, ALoopingVideoNeverEndsUntilStopped) {
  MakeVideo("vid_static", 0.5);
  video.Play("vid_static", Count(), true);
  Advance(3.25);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(video.Playing("vid_static"));
  // 3.25 seconds are six whole rounds of 0.5 and a quarter over, which gives frame 6.
  EXPECT_DOUBLE_EQ(video.Frame("vid_static"), 0.25 * Video::kFramesPerSecond);
  video.Stop("vid_static");
  Advance(3);
  EXPECT_EQ(ends, 0);
}

TEST_F(VideoTest, AMissingVideoIsReportedInCheatBuildsOnly) {
  EXPECT_FALSE(video.Play("vid_missing", Count()));
  EXPECT_FALSE(engine.log.Contains("vid_missing"));
  engine.settings.cheat = true;
  EXPECT_FALSE(video.Play("vid_missing", Count()));
  EXPECT_TRUE(engine.log.Contains("Error:: video not found: vid_missing"));
  Advance(5);
  EXPECT_EQ(ends, 0);
}

}  // namespace
