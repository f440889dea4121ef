// Achievements: the counters and their thresholds, the stopwatches of scenes and mini-games that survive leaving,
// saving and level switches, the timing and quick-find rules, and the queue that hands them to the notice.
#include "game/screen/int_achievements.hpp"
#include "game/rules/achiev.hpp"
#include "play_fixture.hpp"

namespace curio::test {
namespace {

class Achievements : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    rooms = {"rm_a", "ho_x", "mg_y"};
    rows = {{"win_x", "ho_x"}, {"win_y", "mg_y"}};
    with_achievements = true;
  }
  game::AchievementRules& ach() { return *rules().achievements; }
  game::IntAchievements& notice() { return *engine.modules.Get<game::IntAchievements>("int_achievements"); }
  Json& rec() { return global()["achievements"]; }
  int Count(const std::string& counter) { return rec()["count"].value(counter, -1); }
  void SetCount(const std::string& counter, int value) { rec()["count"][counter] = value; }
  bool Waiting(const std::string& name) {
    const auto& w = game.achievements_waiting;
    return std::find(w.begin(), w.end(), name) != w.end();
  }
  // Granted: marked done, or waiting for its notice.
  bool Earned(const std::string& name) { return rec()[name].value("done", 0) == 1 || Waiting(name); }
  void WinMg(const std::string& name, double seconds) {
    ach().PassingMgStart(name);
    engine.Advance(seconds);
    ach().PassingMgWin(name);
  }
  void WinHo(double seconds) {
    ach().PassingHoStart();
    engine.Advance(seconds);
    ach().PassingHoWin();
  }
  void Reset() { rules().AchievementsInit(); }
  // A level switch as the game makes it: the old level is cleared before the new one starts.
  void Switch() {
    {
      engine::Engine::Dispatch guard(engine);
      game.SwitchLevel("level1", std::nullopt);
    }
    engine.Advance(0.02);
    FinishSwitch();
  }
};

TEST_F(Achievements, TheListHasItsTwentyOneRowsAndAFreshRecord) {
  Play();
  EXPECT_EQ(game::AchievementRules::GetCountAchiev(), 21);
  EXPECT_EQ(game::AchievementRules::GetNameAchiev(1), "not_skip_mg_1");
  EXPECT_EQ(game::AchievementRules::GetNameAchiev(21), "get_screensavers");
  EXPECT_EQ(game::AchievementRules::GetNameAchiev(22), "");
  EXPECT_EQ(engine.modules.CallNamed("common_impl.GetCountAchiev"), 21);
  EXPECT_EQ(rules().achievement_names.size(), 21u);
  EXPECT_EQ(rec()["ho_ten_min"]["done"], 0);
  EXPECT_EQ(rec()["previous_room"], "");
  EXPECT_EQ(game::IntAchievements::Icons().size(), 21u);  // every name has its icon place
}

TEST_F(Achievements, MiniGamesWonWithoutSkipCountTowardTheirThresholds) {
  Play();
  for (int i = 0; i < 3; ++i) WinMg("y", 100);
  EXPECT_EQ(Count("win_mg"), 3);
  EXPECT_TRUE(Earned("not_skip_mg_3"));
  EXPECT_FALSE(Earned("mg_one_min"));  // each took 100 s
  WinMg("y", 100);
  EXPECT_FALSE(Earned("not_skip_mg_5"));
  // A win with skip counts nothing and is never a one-minute win.
  track()["win_y"]["skip_clk"] = true;
  WinMg("y", 10);
  EXPECT_EQ(Count("win_mg"), 4);
  EXPECT_FALSE(Earned("mg_one_min"));
}

TEST_F(Achievements, MiniGameTimeSurvivesLeavingSavingAndALevelSwitch) {
  Play();
  WinMg("z", 50);
  EXPECT_TRUE(Earned("mg_one_min"));
  Reset();
  ach().PassingMgStart("y");
  engine.Advance(40);
  ach().PassingMgStop("y");
  EXPECT_NEAR(track()["win_y"]["time_passing"].get<double>(), 40, 1e-6);
  engine.Advance(30);  // away from the game: the stopwatch stands
  engine.profiles.SaveAll();
  Switch();
  ach().PassingMgStart("y");
  EXPECT_NEAR(*ach().StopwatchTime("y"), 40, 1e-6);
  engine.Advance(25);
  ach().PassingMgWin("y");
  EXPECT_FALSE(Earned("mg_one_min"));  // 65 s in all
  EXPECT_FALSE(ach().StopwatchTime("y").has_value());
  EXPECT_EQ(engine.scene.ParentName("tmr_int_achievement_give"), "cmn_timers");
}

TEST_F(Achievements, HiddenObjectWinTimes) {
  struct Case {
    double seconds;
    int series;
    bool one_min, ten_min;
  };
  const Case cases[] = {{30, 1, true, false},   {179.5, 1, false, false}, {180.5, 0, false, false},
                        {59.5, 1, true, false}, {60.5, 1, false, false},  {599.5, 0, false, false},
                        {600.5, 0, false, true}};
  Play();
  Goto("ho_x");
  for (const Case& c : cases) {
    Reset();
    SetCount("ho_3", 0);
    WinHo(c.seconds);
    EXPECT_EQ(Count("ho_3"), c.series) << c.seconds;
    EXPECT_EQ(Earned("ho_one_min"), c.one_min) << c.seconds;
    EXPECT_EQ(Earned("ho_ten_min"), c.ten_min) << c.seconds;
    EXPECT_EQ(Count("win_ho"), 1) << c.seconds;
  }
}

TEST_F(Achievements, SeriesOfQuickWinsAndAWinWithHint) {
  Play();
  Goto("ho_x");
  WinHo(100);
  WinHo(100);
  track()["win_x"]["hint_clk"] = true;
  WinHo(100);  // with a hint: no count toward the hint-free wins, still one of the series
  EXPECT_EQ(Count("win_ho"), 2);
  EXPECT_EQ(Count("ho_3"), 3);
  EXPECT_TRUE(Earned("ho_three_3"));
  EXPECT_TRUE(Earned("ho_not_hint_1"));
  EXPECT_FALSE(Earned("ho_not_hint_3"));
  WinHo(200);
  EXPECT_EQ(Count("ho_3"), 0);
}

TEST_F(Achievements, AWinWithNoStopwatchGrantsNoTimeAchievement) {
  Play();
  Goto("ho_x");
  ach().PassingHoWin();
  EXPECT_EQ(Count("win_ho"), 1);
  EXPECT_EQ(Count("ho_3"), 0);
  EXPECT_FALSE(Earned("ho_one_min"));
  ach().PassingMgWin("y");
  EXPECT_EQ(Count("win_mg"), 1);
  EXPECT_FALSE(Earned("mg_one_min"));
}

TEST_F(Achievements, QuickFindsCountFromTheFirstOfTheRun) {
  Play();
  Goto("ho_x");
  ach().PassingHoStart();
  engine.Advance(10);
  for (int i = 0; i < 3; ++i) {
    ach().PassingHoCheck();  // finds 1 to 3, 2 s apart, from 10 s on: not within 3 s of the scene's start
    engine.Advance(2);
  }
  EXPECT_FALSE(Earned("ho_three_obj_three"));
  engine.Advance(5);
  ach().PassingHoCheck();  // find 4
  engine.Advance(1);
  ach().PassingHoCheck();
  EXPECT_FALSE(Earned("ho_three_obj_three"));
  engine.Advance(1);
  ach().PassingHoCheck();  // find 6, 2 s after find 4
  EXPECT_EQ(ach().FindCount("x"), 6);
  EXPECT_TRUE(Earned("ho_three_obj_three"));
  EXPECT_FALSE(Earned("ho_five_obj_five"));
}

TEST_F(Achievements, TheFirstFindsAreMeasuredOnTheScenesOwnTime) {
  Play();
  Goto("ho_x");
  ach().PassingHoStart();
  for (int i = 0; i < 3; ++i) {
    engine.Advance(0.9);
    ach().PassingHoCheck();
  }
  EXPECT_TRUE(Earned("ho_three_obj_three"));
}

TEST_F(Achievements, GrantsInOneMomentShowOneAfterAnother) {
  Play();
  for (const char* n : {"ho_ten_min", "ho_one_min", "mg_one_min"}) game.cmn.CheckGiveCustomAchiev(n);
  EXPECT_EQ(notice().Current(), "ho_ten_min");
  EXPECT_EQ(rec()["ho_ten_min"]["done"], 1);
  // A waiting name is done as soon as another grant queues behind it.
  EXPECT_EQ(rec()["ho_one_min"]["done"], 1);
  EXPECT_EQ(rec()["mg_one_min"]["done"], 0);
  game.cmn.CheckGiveCustomAchiev("mg_one_min");  // once is enough
  EXPECT_EQ(game.achievements_waiting.size(), 2u);
  engine.Advance(0.5);
  EXPECT_EQ(notice().queue().size(), 1u);  // handed over while the first notice stands
  engine.Advance(0.5);
  EXPECT_TRUE(game.achievements_waiting.empty());
  EXPECT_EQ(rec()["mg_one_min"]["done"], 1);
  game.cmn.CheckGiveCustomAchiev("mg_one_min");  // done: nothing more
  EXPECT_TRUE(game.achievements_waiting.empty());
}

// The poll keeps the end it bound first; an end that something else bound in between is taken back at the next
// arming, so the queue still moves on.
TEST_F(Achievements, ThePollTakesBackItsTimersEnd) {
  Play();
  game.cmn.CheckGiveCustomAchiev("ho_ten_min");
  constexpr const char* kPoll = game::AchievementRules::kPollTimer;
  engine.timers.Stop(kPoll);
  int others = 0;
  engine.scene.Bind(kPoll, engine::Trigger::End, engine::Handler([&](const engine::PointerEvent&) {
                      ++others;
                      return Json();
                    }));
  game.cmn.CheckGiveCustomAchiev("ho_one_min");
  game.cmn.CheckGiveCustomAchiev("mg_one_min");
  EXPECT_EQ(game.achievements_waiting.size(), 1u);
  engine.Advance(0.5);
  EXPECT_EQ(others, 0);
  EXPECT_TRUE(game.achievements_waiting.empty());
}

TEST_F(Achievements, ANameWaitingAtALevelSwitchIsStillShown) {
  Play();
  game.cmn.CheckGiveCustomAchiev("ho_ten_min");
  game.cmn.CheckGiveCustomAchiev("ho_one_min");
  EXPECT_EQ(rec()["ho_one_min"]["done"], 0);
  Switch();
  EXPECT_TRUE(notice().IsShown());
  EXPECT_EQ(notice().Current(), "ho_one_min");
  EXPECT_EQ(rec()["ho_one_min"]["done"], 1);
  EXPECT_EQ(rec()["ho_ten_min"]["done"], 1);
}

TEST_F(Achievements, EarnedAchievementsSurviveALevelStart) {
  Play();
  game.cmn.CheckGiveCustomAchiev("ho_one_min");
  SetCount("win_ho", 4);
  engine.profiles.SaveAll();
  Switch();
  EXPECT_EQ(rec()["ho_one_min"]["done"], 1);
  EXPECT_EQ(Count("win_ho"), 4);
}

TEST_F(Achievements, ReplayTimesNothing) {
  Play();
  Goto("ho_x");
  game.prg.current = "rpl";
  ach().PassingMgStart("y");
  ach().PassingHoStart();
  ach().PassingHoCheck();
  EXPECT_FALSE(ach().StopwatchTime("y").has_value());
  EXPECT_FALSE(ach().StopwatchTime("x").has_value());
  ach().PassingMgWin("y");
  EXPECT_EQ(Count("win_mg"), 0);
}

TEST_F(Achievements, TheLastCollectibleAndWallpaperPieceGrantTheirs) {
  Play();
  for (int i = 0; i < 11; ++i) rules().CountGetCollect();
  EXPECT_FALSE(Earned("get_collect"));
  rules().CountGetCollect();
  EXPECT_TRUE(Earned("get_collect"));
  for (int i = 0; i < 23; ++i) engine.modules.CallNamed("common_impl.CountGetScreensavers");
  EXPECT_FALSE(Earned("get_screensavers"));
  rules().CountGetScreensavers();
  EXPECT_TRUE(Earned("get_screensavers"));
}

TEST_F(Achievements, EndOfContentNeedsEveryAchievement) {
  Play();
  for (const char* t : {"std", "ext"}) global()["progress"][t]["common"]["gamewin"] = true;
  EXPECT_FALSE(game.cmn.LogEvents_IsAllProgressDone());
  for (const std::string& n : game::AchievementRules::Names()) rec()[n]["done"] = 1;
  EXPECT_TRUE(game.cmn.LogEvents_IsAllProgressDone());
}

}  // namespace
}  // namespace curio::test
