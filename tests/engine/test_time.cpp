#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

class TimeTest : public EngineTest {};

TEST_F(TimeTest, EndsFireInTimeOrderAtTheirOwnTimeWithinOneAdvance) {
  Make("spr_a");
  Make("spr_b");
  Make("tmr_t");
  std::vector<std::pair<std::string, double>> fired;
  auto at = [&](std::string what) { fired.emplace_back(what, engine.clock.Now()); };
  engine.anim.To("spr_a", Prop::Alpha, {0}, 3.0, 0, [&] { at("a"); });
  engine.anim.To("spr_b", Prop::Pos, {100, 50}, 1.0, 2, [&] { at("b"); });
  engine.timers.SetTime("tmr_t", 2.0);
  engine.scene.Bind("tmr_t", Trigger::End, Handler([&](const PointerEvent&) {
                      at("t");
                      return Json();
                    }));
  engine.timers.Play("tmr_t");
  Advance(10);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0], std::make_pair(std::string("b"), 1.0));
  EXPECT_EQ(fired[1], std::make_pair(std::string("t"), 2.0));
  EXPECT_EQ(fired[2], std::make_pair(std::string("a"), 3.0));
  EXPECT_DOUBLE_EQ(Find("spr_b")->x, 100);
  EXPECT_DOUBLE_EQ(Find("spr_a")->alpha, 0);
}

TEST_F(TimeTest, SameInstantEndsFireInTheOrderTheyWereStarted) {
  std::vector<std::string> order;
  for (const char* n : {"spr_c", "spr_a", "spr_b"}) {
    Make(n);
    engine.anim.To(n, Prop::Alpha, {0}, 1.0, 0, [&order, n] { order.push_back(n); });
  }
  Advance(1);
  EXPECT_EQ(order, (std::vector<std::string>{"spr_c", "spr_a", "spr_b"}));
}

TEST_F(TimeTest, CurvesOfEachKind) {
  struct Case {
    int kind;
    double mid;
  } cases[] = {{0, 0.5}, {1, 0.25}, {2, 0.75}, {3, 0.5}};
  for (const auto& c : cases) {
    Keyframes k{Prop::Alpha, {}};
    k.Add(0, 0, {0}).Add(2, c.kind, {1});
    EXPECT_DOUBLE_EQ(k.At(1)[0], c.mid) << "kind " << c.kind;
    EXPECT_DOUBLE_EQ(k.At(5)[0], 1) << "kind " << c.kind;
  }
  // Kind 1 at a quarter of the way: slow start.
  Keyframes k{Prop::Alpha, {}};
  k.Add(0, 0, {0}).Add(4, 1, {1});
  EXPECT_DOUBLE_EQ(k.At(1)[0], 1.0 / 16);
}

TEST_F(TimeTest, RowsOfOneKindAreFittedToTheProperty) {
  // A lone value fills a two-valued property; extra values are dropped, so rows never shift.
  Keyframes k = Keyframes::Of(Prop::Scale, 2, {{0, 0.5}, {1, {1, 2, 9}}, {3, {}}});
  EXPECT_EQ(k.rows, (std::vector<double>{0, 2, 0.5, 0.5, 1, 2, 1, 2, 3, 2, 0, 0}));
  EXPECT_EQ(k.Count(), 3u);
  EXPECT_EQ(k.At(3), (std::vector<double>{0, 0}));
}

TEST_F(TimeTest, PropertiesFollowTheClockDuringAnAnimation) {
  Make("spr_a");
  Keyframes k{Prop::Pos, {}};
  k.Add(0, 0, {0, 0}).Add(1, 0, {10, 20}).Add(2, 0, {10, 0});
  engine.anim.Play("spr_a", k);
  Advance(0.5);
  EXPECT_DOUBLE_EQ(Find("spr_a")->x, 5);
  EXPECT_DOUBLE_EQ(Find("spr_a")->y, 10);
  Advance(1.0);
  EXPECT_DOUBLE_EQ(Find("spr_a")->y, 10);
  // The same flat rows replay on another object.
  Make("spr_b");
  engine.anim.Play("spr_b", k);
  Advance(1);
  EXPECT_DOUBLE_EQ(Find("spr_b")->y, 20);
}

TEST_F(TimeTest, CallbacksMayStartStopAndDeleteDuringDispatch) {
  Make("spr_a");
  Make("spr_b");
  Make("spr_c");
  std::vector<std::string> fired;
  engine.anim.To("spr_a", Prop::Alpha, {0}, 1.0, 0, [&] {
    fired.push_back("a");
    engine.scene.Delete("spr_b");  // its animation must not end any more
    engine.anim.To("spr_c", Prop::Alpha, {0}, 0.5, 0, [&] { fired.push_back("c"); });
  });
  engine.anim.To("spr_b", Prop::Alpha, {0}, 1.2, 0, [&] { fired.push_back("b"); });
  Advance(3);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "c"}));
  EXPECT_DOUBLE_EQ(engine.clock.Now(), 3);
}

TEST_F(TimeTest, ZeroLengthAnimationStillEndsAndRepeatRunsWithoutEnd) {
  Make("spr_a");
  bool ended = false;
  engine.anim.To("spr_a", Prop::Alpha, {0.3}, 0, 0, [&] { ended = true; });
  EXPECT_FALSE(ended);
  Advance(0);
  EXPECT_TRUE(ended);
  EXPECT_DOUBLE_EQ(Find("spr_a")->alpha, 0.3);

  Keyframes k{Prop::Angle, {}};
  k.Add(0, 0, {0}).Add(1, 0, {1});
  int ends = 0;
  engine.anim.Play(
      "spr_a", k, [&] { ++ends; }, true);
  Advance(10.5);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(engine.anim.Playing("spr_a", Prop::Angle));
  EXPECT_NEAR(Find("spr_a")->angle, 0.5, 1e-9);
  // Stopping one property leaves the others alone and runs no end callback.
  engine.anim.To("spr_a", Prop::Alpha, {1}, 5);
  engine.anim.Stop("spr_a", Prop::Angle);
  EXPECT_FALSE(engine.anim.Playing("spr_a", Prop::Angle));
  EXPECT_TRUE(engine.anim.Playing("spr_a", Prop::Alpha));
  // A repeating list of no length ends once instead of looping for ever.
  Keyframes zero{Prop::Scale, {}};
  zero.Add(0, 0, {2, 2});
  bool z = false;
  engine.anim.Play(
      "spr_a", zero, [&] { z = true; }, true);
  Advance(0.1);
  EXPECT_TRUE(z);
}

// Callers lock input around an animation and let it go in the end: a missing object must not swallow it.
TEST_F(TimeTest, AnimationsOfAMissingObjectEndAtOnceAndLoopsNever) {
  engine.settings.cheat = true;
  std::vector<std::string> ended;
  auto end = [&](const char* what) { return [&ended, what] { ended.push_back(what); }; };
  engine.anim.Play("spr_gone", Keyframes::Of(Prop::Pos, 0, {{0, {0, 0}}, {1, {5, 5}}}), end("play"));
  engine.anim.To("spr_gone", Prop::Scale, {2}, 1, 0, end("to"));
  engine.anim.Fade("spr_gone", 0, 1, 1, 3, end("fade"));
  engine.anim.FadeTo("spr_gone", 0, 1, 3, end("fade to"));
  engine.anim.PlayFrames("anm_gone", {}, {}, end("frames"));
  EXPECT_EQ(ended, (std::vector<std::string>{"play", "to", "fade", "fade to", "frames"}));
  engine.anim.Play("spr_gone", Keyframes::Of(Prop::Angle, 0, {{0, 0}, {1, 1}}), end("repeat"), true);
  engine.anim.PlayFrames("anm_gone", {}, {}, end("loop"), true);
  Advance(5);
  EXPECT_EQ(ended.size(), 5u);
  EXPECT_EQ(engine.log.Lines().front(), "Error:: animation on missing object: spr_gone");
}

TEST_F(TimeTest, FadesRunFromAValueOrFromTheCurrentOne) {
  Make("spr_a").alpha = 0.2;
  bool ended = false;
  engine.anim.Fade("spr_a", 1, 0, 2, 1, [&] { ended = true; });
  EXPECT_DOUBLE_EQ(Find("spr_a")->alpha, 1);
  Advance(1);
  EXPECT_NEAR(Find("spr_a")->alpha, 1 - Curve(1, 0.5), 1e-9);
  Advance(1);
  EXPECT_TRUE(ended);
  EXPECT_DOUBLE_EQ(Find("spr_a")->alpha, 0);
  engine.anim.FadeTo("spr_a", 0.5, 1);
  Advance(0.5);
  EXPECT_NEAR(Find("spr_a")->alpha, 0.25, 1e-9);
}

TEST_F(TimeTest, TimersRearmWhilePlayingAndMayDeleteThemselvesInTheirEnd) {
  engine.timers.Create("tmr_x", Scene::kLevelInternal, 2);
  int ends = 0;
  engine.scene.Bind("tmr_x", Trigger::End, Handler([&](const PointerEvent&) {
                      ++ends;
                      engine.scene.Delete("tmr_x");
                      return Json();
                    }));
  engine.timers.Play("tmr_x");
  Advance(1.5);
  EXPECT_NEAR(engine.timers.TimeLeft("tmr_x"), 0.5, 1e-9);
  engine.timers.Play("tmr_x");  // re-arm: two seconds from now
  Advance(1.0);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(engine.timers.Playing("tmr_x"));
  Advance(1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(engine.scene.Exists("tmr_x"));
  Advance(5);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimeTest, DefaultDurationAndEndlessTimers) {
  engine.timers.Create("tmr_d", Scene::kLevel);
  EXPECT_DOUBLE_EQ(engine.timers.Time("tmr_d"), engine.settings.default_timer);
  engine.timers.Create("tmr_e", Scene::kLevel);
  engine.timers.SetEndless("tmr_e", true);
  engine.timers.Play("tmr_e");
  Advance(3);
  engine.timers.Stop("tmr_e");
  Advance(4);
  EXPECT_DOUBLE_EQ(engine.timers.Counted("tmr_e"), 3);
  engine.timers.Play("tmr_e");
  Advance(1);
  EXPECT_DOUBLE_EQ(engine.timers.Counted("tmr_e"), 4);
  EXPECT_FALSE(engine.scene.Fire("tmr_e", Trigger::End).is_boolean());
}

TEST_F(TimeTest, PausedLevelHoldsLevelTimersButNotTheInterface) {
  engine.timers.Create("tmr_level", Scene::kLevelInternal, 1);
  engine.timers.Create("tmr_hud", Scene::kInterface, 1);
  std::vector<std::string> ends;
  for (const char* n : {"tmr_level", "tmr_hud"}) {
    engine.scene.Bind(n, Trigger::End, Handler([&ends, n](const PointerEvent&) {
                        ends.push_back(n);
                        return Json();
                      }));
    engine.timers.Play(n);
  }
  Advance(0.5);
  engine.PauseLevel(true);
  Advance(2);
  EXPECT_EQ(ends, (std::vector<std::string>{"tmr_hud"}));
  EXPECT_NEAR(engine.timers.TimeLeft("tmr_level"), 0.5, 1e-9);
  engine.PauseLevel(false);
  Advance(0.5);
  EXPECT_EQ(ends, (std::vector<std::string>{"tmr_hud", "tmr_level"}));
}

TEST_F(TimeTest, GameSpeedScalesTime) {
  engine.clock.SetSpeed(4);
  Make("spr_a");
  bool ended = false;
  engine.anim.To("spr_a", Prop::Alpha, {0}, 2, 0, [&] { ended = true; });
  Advance(0.5);
  EXPECT_TRUE(ended);
}

TEST_F(TimeTest, FrameAnimationsEndWithTheirLengthAndStopSilently) {
  Make("anm_door").more.edit().frame_time = 1.5;
  std::string sound;
  engine.anim.SetSoundPlayer([&](std::string_view s) { sound = std::string(s); });
  bool ended = false;
  engine.anim.PlayFrames("anm_door", "open", "audio/level1/sfx/door", [&] { ended = true; });
  EXPECT_EQ(sound, "audio/level1/sfx/door");
  EXPECT_EQ(Find("anm_door")->more->sequence, "open");
  Advance(1.4);
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_door"));
  Advance(0.1);
  EXPECT_TRUE(ended);
  ended = false;
  engine.anim.PlayFrames("anm_door", {}, {}, [&] { ended = true; });
  engine.anim.StopFrames("anm_door");
  Advance(5);
  EXPECT_FALSE(ended);
}

TEST_F(TimeTest, AStopInsideAFrameKeepsTheValueReachedAtThatInstant) {
  Make("spr_a");
  Make("tmr_stop");
  engine.anim.To("spr_a", Prop::Alpha, {0}, 1.0);  // from 1 down to 0 over a second
  engine.timers.SetTime("tmr_stop", 0.25);
  engine.scene.Bind("tmr_stop", Trigger::End, Handler([&](const PointerEvent&) {
                      engine.anim.Stop("spr_a", Prop::Alpha);
                      return Json();
                    }));
  engine.timers.Play("tmr_stop");
  Advance(0.5);  // the stop falls in the middle of this one advance
  EXPECT_DOUBLE_EQ(Find("spr_a")->alpha, 0.75);
  // A new segment started inside a frame starts where the running one stands then.
  engine.anim.To("spr_a", Prop::Alpha, {1}, 1.0);
  engine.timers.SetTime("tmr_stop", 0.5);
  engine.scene.Bind("tmr_stop", Trigger::End, Handler([&](const PointerEvent&) {
                      engine.anim.To("spr_a", Prop::Alpha, {0}, 1.0);
                      return Json();
                    }));
  engine.timers.Play("tmr_stop");
  Advance(0.5);
  EXPECT_DOUBLE_EQ(Find("spr_a")->alpha, 0.875);
}

TEST_F(TimeTest, ManyCancelledAndRearmedTasksKeepEndsInOrder) {
  std::vector<int> fired;
  std::vector<TaskId> ids;
  // Most tasks are cancelled or re-armed before they end; the rest must still end in time order.
  for (int i = 0; i < 500; ++i)
    ids.push_back(engine.clock.Schedule(Domain::Global, 1 + i * 0.001, [&fired, i] { fired.push_back(i); }));
  for (int i = 0; i < 500; ++i) {
    if (i % 5 == 0) continue;
    if (i % 5 == 1)
      engine.clock.Rearm(ids[i], 3 - i * 0.001);
    else
      engine.clock.Cancel(ids[i]);
  }
  for (int i = 0; i < 300; ++i)
    engine.clock.Cancel(engine.clock.Schedule(Domain::Level, 0.5, [&fired] { fired.push_back(-1); }));
  Advance(5);
  std::vector<int> want;
  for (int i = 0; i < 500; i += 5) want.push_back(i);
  for (int i = 496; i >= 1; i -= 5) want.push_back(i);
  EXPECT_EQ(fired, want);
  EXPECT_EQ(engine.clock.TaskCount(), 0u);
}

// Ends come out in time order, and at one instant in the order they were armed, however the heaps are shaped:
// many ends share a few instants, and tasks are cancelled, re-armed and made while others end.
TEST_F(TimeTest, EndsSharingFewInstantsFireInTimeAndArmingOrder) {
  std::vector<std::pair<double, int>> fired;
  std::vector<TaskId> ids;
  std::vector<int> armed_as;  // the order of each task's last arming
  int arming = 0;
  std::uint32_t r = 12345;
  auto next = [&r] {
    r = r * 1103515245u + 12345u;
    return (r >> 8) % 1000;
  };
  auto arm = [&](int i) {
    armed_as[i] = arming++;
    return engine.clock.Schedule(next() % 2 ? Domain::Global : Domain::Level, 0.25 * (1 + next() % 6),
                                 [&fired, &armed_as, this, i] { fired.emplace_back(engine.clock.Now(), armed_as[i]); });
  };
  for (int i = 0; i < 700; ++i) {
    armed_as.push_back(0);
    ids.push_back(arm(i));
    if (i % 7 == 3) engine.clock.Cancel(ids[next() % ids.size()]);
    if (i % 11 == 5) {
      const int j = static_cast<int>(next() % ids.size());
      if (engine.clock.Alive(ids[j])) {
        armed_as[j] = arming++;
        engine.clock.Rearm(ids[j], 0.25 * (1 + next() % 6));
      }
    }
    if (i % 100 == 99) Advance(0.25);
  }
  Advance(3);
  EXPECT_EQ(engine.clock.TaskCount(), 0u);
  ASSERT_GT(fired.size(), 500u);
  EXPECT_TRUE(std::is_sorted(fired.begin(), fired.end())) << "ends out of time or arming order";
}

// Places of ended tasks are used again: an id of a task that went is never alive again, and cancelling or
// re-arming it leaves the task that took its place alone.
TEST_F(TimeTest, AnIdOfATaskThatWentNeverNamesTheTaskInItsPlace) {
  std::vector<int> fired;
  for (int round = 0; round < 3; ++round) {
    std::vector<TaskId> gone;
    for (int i = 0; i < 100; ++i) gone.push_back(engine.clock.Schedule(Domain::Global, 0.5, [] {}));
    for (size_t i = 0; i < gone.size(); i += 2) engine.clock.Cancel(gone[i]);
    Advance(1);  // the rest end
    std::vector<TaskId> live;
    for (int i = 0; i < 100; ++i)
      live.push_back(engine.clock.Schedule(Domain::Global, 1, [&fired, i] { fired.push_back(i); }));
    for (TaskId id : gone) {
      EXPECT_FALSE(engine.clock.Alive(id));
      engine.clock.Cancel(id);
      engine.clock.Rearm(id, 0.1);
    }
    EXPECT_EQ(engine.clock.TaskCount(), 100u);
    for (TaskId id : live) EXPECT_TRUE(engine.clock.Alive(id));
    engine.clock.Cancel(0);
    EXPECT_EQ(engine.clock.TaskCount(), 100u);
    fired.clear();
    Advance(0.5);
    EXPECT_TRUE(fired.empty()) << "a re-arm through an old id moved a live task";
    Advance(1);
    EXPECT_EQ(fired.size(), 100u);
  }
}

// What a task's callbacks hold goes when the task ends or is cancelled, not later; letting go of it may make and
// end tasks.
TEST_F(TimeTest, ATasksCallbacksLetGoOfWhatTheyHoldWhenItGoes) {
  struct MakesATaskWhenLetGo {
    Clock* clock;
    TaskId* made;
    ~MakesATaskWhenLetGo() {
      if (clock) *made = clock->Schedule(Domain::Global, 1, [] {});
    }
  };
  auto held = std::make_shared<int>(0);
  const TaskId cancelled = engine.clock.Schedule(
      Domain::Global, 1, [held] {}, [held](double) {});
  engine.clock.Schedule(Domain::Global, 0.5, [held] {});
  EXPECT_EQ(held.use_count(), 4);
  engine.clock.Cancel(cancelled);
  EXPECT_EQ(held.use_count(), 2);
  Advance(0.6);
  EXPECT_EQ(held.use_count(), 1);

  TaskId made = 0, made_after_end = 0;
  std::shared_ptr<MakesATaskWhenLetGo> letting(new MakesATaskWhenLetGo{&engine.clock, &made});
  const TaskId let_go = engine.clock.Schedule(Domain::Global, 0.5, [letting] {});
  letting.reset(new MakesATaskWhenLetGo{&engine.clock, &made_after_end});
  engine.clock.Schedule(Domain::Global, 0.25, [letting] {});
  letting.reset();
  engine.clock.Cancel(let_go);
  EXPECT_TRUE(engine.clock.Alive(made)) << "the task made while a cancelled one's callback went";
  Advance(0.3);
  EXPECT_TRUE(engine.clock.Alive(made_after_end)) << "the task made while an ended one's callback went";
  EXPECT_EQ(engine.clock.TaskCount(), 2u);
}

// A timer's end holds the timer it was armed on: a timer that goes while it runs never ends, nor does a new one
// made under its name, however it went.
TEST_F(TimeTest, ATimerThatGoesWhileRunningNeverEnds) {
  const std::vector<std::pair<const char*, std::function<void(Engine&)>>> ways{
      {"deleted", [](Engine& e) { e.scene.Delete("tmr_t"); }},
      {"its holder deleted", [](Engine& e) { e.scene.Delete("obj_holder"); }},
      {"made anew", [](Engine& e) { e.timers.Create("tmr_t", Scene::kLevel, 1); }},
      {"cleared with the level", [](Engine& e) { e.scene.ClearLevel(); }},
  };
  for (const auto& [way, go] : ways) {
    SCOPED_TRACE(way);
    std::vector<std::string> ends;
    auto bind = [&](const char* who) {
      engine.scene.Bind("tmr_t", Trigger::End, Handler([&ends, who](const PointerEvent&) {
                          ends.push_back(who);
                          return Json();
                        }));
    };
    Make("obj_holder", Scene::kLevel);
    engine.timers.Create("tmr_t", "obj_holder", 1);
    bind("first");
    engine.timers.Play("tmr_t");
    Advance(0.5);
    go(engine);
    if (!engine.scene.Exists("tmr_t")) engine.timers.Create("tmr_t", Scene::kLevel, 1);
    bind("second");
    Advance(2);
    EXPECT_TRUE(ends.empty());
    engine.timers.Play("tmr_t");
    Advance(2);
    EXPECT_EQ(ends, std::vector<std::string>{"second"});
    engine.scene.ClearLevel();
  }
}

// A task that re-arms itself at a length the clock's time cannot grow by would spin in one span for ever; the
// clock fires a bounded number of ends at one instant, logs it, and the next frame goes on.
TEST_F(TimeTest, ATaskReArmedAtOneInstantCannotHangTheClock) {
  int fired = 0;
  std::function<void()> again;
  again = [&] {
    ++fired;
    engine.clock.Schedule(Domain::Global, 1e-300, again);
  };
  engine.clock.Schedule(Domain::Global, 0.5, again);
  engine.Advance(1);
  EXPECT_EQ(fired, Clock::kMaxAtOneInstant);
  EXPECT_TRUE(engine.log.Contains("Error:: the clock stopped at"));
  engine.Advance(1);  // the next frame fires the next batches and returns too
  EXPECT_GT(fired, Clock::kMaxAtOneInstant);
  EXPECT_LE(fired, 2 * Clock::kMaxAtOneInstant + 1);
}

// A span that is no number or endless is refused, and a huge one moves the clock no more than a simulated day: a
// task that re-arms every second fires once a second of that day, and what is due after it waits.
TEST_F(TimeTest, AnAdvanceRefusesAnEndlessSpanAndMovesAtMostADay) {
  bool later = false;
  engine.clock.Schedule(Domain::Global, Engine::kMaxAdvance + 10, [&] { later = true; });
  for (const double endless : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    const std::uint64_t frames = engine.Frames();
    EXPECT_FALSE(engine.Advance(endless));
    EXPECT_EQ(engine.clock.Now(), 0);
    EXPECT_EQ(engine.Frames(), frames);
  }
  EXPECT_TRUE(engine.log.Contains("Error:: Advance: inf is no span of time"));
  EXPECT_FALSE(later);
  int fired = 0;
  std::function<void()> again;
  again = [&] {
    ++fired;
    engine.clock.Schedule(Domain::Global, 1, again);
  };
  engine.clock.Schedule(Domain::Global, 1, again);
  EXPECT_TRUE(engine.Advance(1e7));
  EXPECT_EQ(engine.clock.Now(), Engine::kMaxAdvance);
  EXPECT_EQ(fired, static_cast<int>(Engine::kMaxAdvance));
  EXPECT_FALSE(later);
  EXPECT_TRUE(engine.Advance(10));
  EXPECT_TRUE(later);
}

// A looping frame animation runs again with the length its object has at each run, holds its callback once
// across its runs, and lets go of it when stopped.
TEST_F(TimeTest, AFrameLoopRunsAgainWithItsObjectsLengthAndLetsGoWhenStopped) {
  Make("anm_wheel").more.edit().frame_time = 1;
  auto held = std::make_shared<int>(0);
  engine.anim.PlayFrames(
      "anm_wheel", "spin", {}, [held] {}, true);
  EXPECT_EQ(held.use_count(), 2);
  Advance(1);
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_wheel"));
  Find("anm_wheel")->more.edit().frame_time = 3;
  Advance(1.5);  // the run begun at 1 still has the length 1; the next one the length 3
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_wheel"));
  EXPECT_NEAR(engine.clock.Remaining(Find("anm_wheel")->more->frame_task), 2.5, 1e-9);
  EXPECT_EQ(held.use_count(), 2);
  EXPECT_EQ(Find("anm_wheel")->more->sequence, "spin");
  engine.anim.StopFrames("anm_wheel");
  EXPECT_FALSE(engine.anim.FramesPlaying("anm_wheel"));
  EXPECT_EQ(held.use_count(), 1);
  Advance(5);
  EXPECT_EQ(engine.clock.TaskCount(), 0u);
}

// Scene data times outside the clock's reach are put right on load, with a log line; a looping frame animation
// of a tiny length then runs at the floor's pace.
TEST_F(TimeTest, SceneDataTimesAreFittedToWhatTheClockCanStep) {
  Json doc = Json::parse(R"({"objects": [
      {"name": "anm_tiny", "frame_time": 1e-300, "rect": [0, 0, 10, 10]},
      {"name": "tmr_long", "duration": 1e12},
      {"name": "anm_plain", "frame_time": 0.5, "rect": [20, 0, 10, 10]}]})");
  ASSERT_TRUE(engine.scenedata.LoadJson(doc, "times.json"));
  EXPECT_EQ(engine.scene.At("anm_tiny").more->frame_time, SceneData::kMinTime);
  EXPECT_EQ(engine.scene.At("tmr_long").duration, SceneData::kMaxTime);
  EXPECT_EQ(engine.scene.At("anm_plain").more->frame_time, 0.5);
  EXPECT_TRUE(engine.log.Contains("Scene data: times.json: anm_tiny.frame_time: 1e-300 is out of range, 0.01 is used"));
  EXPECT_FALSE(engine.log.Contains("anm_plain"));
  int loops = 0;
  engine.anim.PlayFrames(
      "anm_tiny", "", "", [&] { ++loops; }, true);
  engine.Advance(1);
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_tiny"));
  EXPECT_FALSE(engine.log.Contains("Error:: the clock stopped"));
}

}  // namespace
