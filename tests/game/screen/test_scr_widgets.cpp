// The timed search's widgets on the search's fixture level: the clock's rolling digits, its bell and its one
// chain of ticks; the progress bar's medal captions and slides; the task card's three ways to close; the banner's
// slides, counter, icon and wide-screen place.
#include "game/screen/scr_rules.hpp"
#include "tests/game/rules/secret_fixture.hpp"

namespace curio::test {
namespace {

using game::IntDialogScr;
using game::IntMorphScr;
using game::IntTaskpanelScr;
using game::IntTimerScr;

class ScrWidgets : public SecretSearchTest {
 protected:
  IntTimerScr& clock() { return *engine.modules.Get<IntTimerScr>(IntTimerScr::kName); }
  IntMorphScr& banner() { return *engine.modules.Get<IntMorphScr>(IntMorphScr::kName); }
  IntDialogScr& card() { return *engine.modules.Get<IntDialogScr>(IntDialogScr::kName); }
  double Alpha(const std::string& o) { return engine.scene.At(o).alpha; }
  double DigitY(int d) { return engine.scene.At(IntTimerScr::Digit(d)).y; }
  double BodyX() { return engine.scene.At(IntMorphScr::kBody).x; }
  // Runs the clock from a saved time.
  void RunFrom(double t) {
    secret()["curr_time"] = t;
    clock().SetTimer();
    clock().StartTimer(true);
  }
};

TEST_F(ScrWidgets, TheDigitsRollToTheTimeOnceASecondWithTheTickSoundAtEachTensOfSeconds) {
  RunFrom(3595);                                  // 0:59:55
  EXPECT_EQ(DigitY(2), game::scr::PlaceY(2, 6));  // tens of minutes: 5
  Advance(0.31);
  EXPECT_EQ(DigitY(5), game::scr::PlaceY(5, 6));  // the first tick shows 5 s
  const int before = Sounds(IntTimerScr::kTickSound);
  Advance(5);  // 1:00:00 at the tick that starts at 3600
  EXPECT_EQ(game::scr::Reading(clock().Time()), "1:00:00");
  EXPECT_EQ(DigitY(1), game::scr::PlaceY(1, 2));
  EXPECT_EQ(DigitY(2), game::scr::PlaceY(2, 7));  // 5 rolls on to the lower 0
  EXPECT_EQ(DigitY(4), game::scr::PlaceY(4, 7));
  EXPECT_EQ(Sounds(IntTimerScr::kTickSound), before + 1);  // one change of the tens of seconds
  EXPECT_EQ(secret()["curr_time"], 3600);
  // 0 to 1 of the seconds' tens jumps to the upper 0 first and rolls down from there.
  Advance(10);
  EXPECT_EQ(DigitY(4), game::scr::PlaceY(4, 2));
  EXPECT_EQ(Sounds(IntTimerScr::kTickSound), before + 2);
}

TEST_F(ScrWidgets, AJumpToTheUpperZeroComesBeforeTheRoll) {
  RunFrom(9);
  Advance(1.0);  // the tick for 10 s starts now: the tens strip stands on the lower 0
  engine::Object& tens = engine.scene.At(IntTimerScr::Digit(4));
  EXPECT_EQ(tens.y, game::scr::PlaceY(4, 1));  // put on the upper 0 at once
  Advance(0.15);
  EXPECT_LT(tens.y, game::scr::PlaceY(4, 1));
  EXPECT_GT(tens.y, game::scr::PlaceY(4, 2));
}

TEST_F(ScrWidgets, StartingARunningClockRingsNoBellAndRunsNoSecondChain) {
  clock().StartTimer(false);
  EXPECT_EQ(Sounds(IntTimerScr::kBell), 1);
  clock().StartTimer(false);
  EXPECT_EQ(Sounds(IntTimerScr::kBell), 1);
  // A start right after a pause replaces the pending tick: still one tick a second.
  Advance(2.5);
  clock().PauseTimer();
  clock().StartTimer(true);
  int writes = 0;
  double last = secret()["curr_time"];
  for (int i = 0; i < 40; ++i) {
    Advance(0.25);
    const double t = secret()["curr_time"];
    if (t != last) ++writes;
    last = t;
  }
  EXPECT_NEAR(writes, 10, 1);
}

TEST_F(ScrWidgets, AMedalClickExplainsTheMedalAndTheBarSlidesToItsTwoPlaces) {
  std::vector<std::string> captions;
  game.cmn.ShowBbt = [&captions](const std::string& key, int, bool) { captions.push_back(key); };
  engine.scene.Fire(IntTaskpanelScr::MedalButton("no_hint"), engine::Trigger::Down);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_secretroom_achiev_info_no_hint"});
  auto& bar = *engine.modules.Get<IntTaskpanelScr>(IntTaskpanelScr::kName);
  bar.HideAnim("hide");
  Advance(0.61);
  EXPECT_EQ(engine.scene.At(IntTaskpanelScr::kName).y, IntTaskpanelScr::kOutY);
  bar.ShowAnim("show");
  Advance(0.61);
  EXPECT_EQ(engine.scene.At(IntTaskpanelScr::kName).y, IntTaskpanelScr::kInY);
  // Segments only light up.
  track("scr")["get_puppet_scr"]["done"] = 1;
  bar.UpdateProgressPanel();
  EXPECT_EQ(Alpha(IntTaskpanelScr::Segment(1)), 1);
  track("scr")["get_puppet_scr"]["done"] = 0;
  bar.UpdateProgressPanel();
  EXPECT_EQ(Alpha(IntTaskpanelScr::Segment(1)), 1);
}

TEST_F(ScrWidgets, OpeningTheCardSlidesTheBannerOutAndPausesTheClock) {
  secret()["curren_task"] = "puppet";
  banner().Show();
  clock().StartTimer(true);
  Advance(0.61);
  ASSERT_EQ(BodyX(), IntMorphScr::kIn);
  card().ShowAnim("puppet");
  EXPECT_FALSE(clock().Running());
  EXPECT_EQ(engine.scene.At(IntDialogScr::kText).more->params[0], "Find the puppet");
  Advance(0.61);
  EXPECT_EQ(BodyX(), IntMorphScr::kOut);
  EXPECT_FALSE(Locked());
}

TEST_F(ScrWidgets, TheCardClosesAlikeByItsButtonItsBackdropAndItsPicture) {
  game.cmn.MorphingSecretLoad();
  for (const char* control : {IntDialogScr::kButton, IntDialogScr::kBackdrop, IntDialogScr::kPictureArea}) {
    track("scr")["get_puppet_scr"]["start"] = 0;
    card().ShowAnim("puppet");
    EXPECT_FALSE(engine.scene.At(IntDialogScr::kBackdrop).input);
    EXPECT_EQ(engine.scene.At(IntDialogScr::kPicture).picture,
              "assets/interface/resources/secretroom/morphing/puppet_task");
    Advance(0.61);
    EXPECT_EQ(card().Shown(), "puppet");
    EXPECT_TRUE(engine.scene.At(IntDialogScr::kBackdrop).input);
    engine.scene.Fire(control, engine::Trigger::Down);
    EXPECT_TRUE(Locked()) << control;
    Advance(0.61);
    EXPECT_EQ(track("scr")["get_puppet_scr"]["start"], 1) << control;
    EXPECT_EQ(card().Shown(), "");
    EXPECT_EQ(engine.scene.At(IntDialogScr::kName).alpha, 0);
    clock().PauseTimer();
  }
}

TEST_F(ScrWidgets, TheBannerSlidesOutFirstWhenInViewAndCountsTheTask) {
  secret()["curren_task"] = "lollipop";
  banner().Show();
  EXPECT_TRUE(engine.scene.At(IntMorphScr::kPlace).visible);
  EXPECT_EQ(Counter(), "0 / 20");
  EXPECT_EQ(engine.scene.At(IntMorphScr::kText).text_key, "str_task_scr_lollipop");
  Advance(0.61);
  EXPECT_EQ(BodyX(), IntMorphScr::kIn);
  banner().Show();  // from in view: out over 0.6 s, then in over 0.6 s
  Advance(0.6);
  EXPECT_NEAR(BodyX(), IntMorphScr::kOut, 1e-6);
  Advance(0.3);
  EXPECT_GT(BodyX(), IntMorphScr::kOut);
  Advance(0.31);
  EXPECT_EQ(BodyX(), IntMorphScr::kIn);
  banner().Hide();
  Advance(0.3);
  banner().Show();  // halfway out: the first leg takes its share
  const double x = BodyX();
  const double leg = (x - IntMorphScr::kOut) * 0.6 / 400;
  Advance(leg + 0.001);
  EXPECT_NEAR(BodyX(), IntMorphScr::kOut, 5);
  Advance(0.6);
  EXPECT_EQ(BodyX(), IntMorphScr::kIn);
  // The final task counts one object.
  secret()["curren_task"] = "cameo";
  banner().SetTaskCount("cameo");
  EXPECT_EQ(Counter(), "0 / 1");
}

TEST_F(ScrWidgets, OnAWideScreenTheBannerStandsAtTheLeftEdge) {
  engine.settings.app_width = 1366;
  engine.bus.Send(game::Command_Interface_UpdateTextures);
  EXPECT_EQ(engine.scene.At(IntMorphScr::kPlace).x, -171);
  EXPECT_EQ(engine.scene.At(IntMorphScr::kPlace).y, -20);
}

}  // namespace
}  // namespace curio::test
