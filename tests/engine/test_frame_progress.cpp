// Which frame of a frame animation a host draws: the share of its run gone by on the object's clock, the last
// frame once a run has ended by itself, the first when it never played or was stopped.
#include "support/fixture.hpp"

namespace curio::test {
namespace {

class FrameProgress : public EngineTest {
 protected:
  void SetUp() override {
    engine::Object& o = engine.scene.Create("anm_fire", engine::Scene::kLevel);
    o.more.edit().frame_time = 2;
  }
  double At() { return engine.anim.FrameProgress("anm_fire"); }
};

TEST_F(FrameProgress, RunsFromTheFirstFrameToTheLastAndStaysThere) {
  EXPECT_EQ(At(), 0);
  engine.anim.PlayFrames("anm_fire");
  engine.Advance(0.5);
  EXPECT_DOUBLE_EQ(At(), 0.25);
  // A paused level holds its animations where they are.
  engine.clock.SetLevelPaused(true);
  engine.Advance(1);
  EXPECT_DOUBLE_EQ(At(), 0.25);
  engine.clock.SetLevelPaused(false);
  engine.Advance(2);
  EXPECT_EQ(At(), 1);
  EXPECT_FALSE(engine.anim.FramesPlaying("anm_fire"));
  // Played again it starts over; stopped it shows its first frame.
  engine.anim.PlayFrames("anm_fire");
  EXPECT_EQ(At(), 0);
  engine.Advance(1);
  EXPECT_DOUBLE_EQ(At(), 0.5);
  engine.anim.StopFrames("anm_fire");
  EXPECT_EQ(At(), 0);
  EXPECT_EQ(engine.anim.FrameProgress("anm_missing"), 0);
}

TEST_F(FrameProgress, ALoopStartsOverAtEachRun) {
  engine.anim.PlayFrames("anm_fire", {}, {}, {}, true);
  engine.Advance(2.5);
  EXPECT_DOUBLE_EQ(At(), 0.25);
  engine.Advance(3);
  EXPECT_DOUBLE_EQ(At(), 0.75);
}

}  // namespace
}  // namespace curio::test
