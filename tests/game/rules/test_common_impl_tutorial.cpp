// The tutorial: which pages show by game mode and answers, the bubble's buttons and arrows.
#include "game/screen/int_tutorial_impl.hpp"
#include "screen_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

// Fixture for the tutorial's rules and its bubble together. Ask goes through the rules, which
// decide whether a page may show; tests of the bubble alone call the interface's TutorialShow with
// arrows of their own.
class TutorialPages : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    mode = 0;  // casual: the tutorial is on
  }
  // Plays with the objects the pages point at, which this fixture's rooms do not have.
  void Play() {
    // The base must start the game first, because the page table walked below is read from the
    // track's record. Targets that already exist are kept, as are those named by several arrows.
    ScreenTest::Play();
    for (const auto& [page, record] : Record()["state"]["pages"].items())
      for (const Json& arrow : record.value("arrows", Json::array())) {
        // Arrows placed by position alone have no target, and the empty name skips them.
        const std::string target = arrow.value("target", "");
        if (!target.empty() && !engine.scene.Exists(target)) engine.scene.Create(target, engine::Scene::kLevel);
      }
  }
  game::TutorialRules& rules_() { return screen().tutorial; }
  // Looked up through the track in play on each call, so the answer changes when a test changes
  // the current progress.
  Json& Record() { return track()["see_tutorial"]; }
  // Asks for a page and lets the bubble finish fading in (a bubble on screen is closed first).
  void Ask(const std::string& page) {
    rules_().TutorialShow(page);
    engine.Advance(1);
  }
  // Presses a bubble button as the player does and lets the fades run.
  void Press(const std::string& object) {
    engine.input.TapObject(object);
    engine.Advance(1);
  }
  std::string Page() { return engine.scene.At("txt_int_tutorial").text_key; }
  // True only in the phase Shown. Tests that expect no bubble at all ask IsActive() instead.
  bool Up() { return bubble().phase() == game::IntTutorial::Phase::Shown; }
};

// The left button is Yes on the opening question and OK on the conversation page, so the tests use
// this name for both.
constexpr const char* kYes = "obj_int_tutorial_buttons_left";
constexpr const char* kNo = "obj_int_tutorial_buttons_mid";
constexpr const char* kSkipAll = "obj_int_tutorial_buttons_right";

TEST_F(TutorialPages, OnlyCasualAndCustomWithTheSwitchShowPages) {
  // The game starts in mode 1 here; the later modes are written into the saved state while it
  // runs.
  mode = 1;
  Play();
  Ask("tutorial_start");
  EXPECT_FALSE(bubble().IsActive());
  global()["gamemode"] = 2;
  Ask("tutorial_start");
  EXPECT_FALSE(bubble().IsActive());
  global()["gamemode"] = 3;
  global()["gamemode_custom"] = {{"tutorial", false}};
  Ask("tutorial_start");
  EXPECT_FALSE(bubble().IsActive());
  // The three refused asks have not started the tutorial, so the opening page is still due when
  // the switch is turned on.
  EXPECT_EQ(Record()["start"], 0);
  global()["gamemode_custom"]["tutorial"] = true;
  Ask("tutorial_start");
  EXPECT_TRUE(Up());
}

TEST_F(TutorialPages, OpeningQuestionThenTheConversationPageInChapterOne) {
  Play();
  Ask("tutorial_get");  // not started: only the opening page may show
  EXPECT_FALSE(bubble().IsActive());
  Ask("tutorial_start");
  ASSERT_TRUE(Up());
  EXPECT_EQ(Page(), "str_tutorial_start");
  EXPECT_EQ(engine.scene.At("txt_int_tutorial_buttons_left").text_key, "str_int_tutorial_yes");
  EXPECT_TRUE(InputOf(game::IntTutorial::kShield));  // modal: only the buttons answer
  EXPECT_EQ(engine.scene.At("int_tutorial_impl").x, 512);
  EXPECT_EQ(engine.scene.At("int_tutorial_impl").y, 330);

  // One press does three things: it starts the tutorial, marks the opening page as shown and
  // brings up the conversation page with no further ask.
  Press(kYes);
  EXPECT_EQ(Record()["start"], 1);
  EXPECT_EQ(Record()["state"]["pages"]["tutorial_start"]["shown"], 1);
  ASSERT_TRUE(Up());
  EXPECT_EQ(Page(), "str_tutorial_dialog");
  EXPECT_EQ(engine.scene.At("txt_int_tutorial_buttons_left").text_key, "str_int_tutorial_ok");
  Ask("tutorial_start");  // already started: nothing
  EXPECT_EQ(Page(), "str_tutorial_dialog");
}

TEST_F(TutorialPages, DecliningLeavesOnlyTheNoSkipPagesWithoutTheNoButton) {
  Play();
  Ask("tutorial_start");
  // Declining stores 1 in no. An ordinary page such as tutorial_get is then held back, but
  // tutorial_cameo still comes, with its No button hidden and deaf, and the button that skips all
  // still there.
  Press(kNo);
  EXPECT_EQ(Record()["state"]["no"], 1);
  EXPECT_FALSE(bubble().IsActive());
  Ask("tutorial_get");
  EXPECT_FALSE(bubble().IsActive());
  Ask("tutorial_cameo");
  ASSERT_TRUE(Up());
  EXPECT_FALSE(engine.scene.At(kNo).visible);
  EXPECT_FALSE(InputOf(kNo));
  EXPECT_TRUE(engine.scene.At(kSkipAll).visible);
}

TEST_F(TutorialPages, SkipAllEndsTheTutorialForGood) {
  Play();
  Ask("tutorial_start");
  Press(kSkipAll);
  EXPECT_EQ(Record()["done"], 1);
  // Skipping all stores -1, unlike the 1 of a plain No, and sets done. Even tutorial_cameo, which
  // a No lets through, stays away after it.
  EXPECT_EQ(Record()["state"]["no"], -1);
  Ask("tutorial_cameo");
  EXPECT_FALSE(bubble().IsActive());
  EXPECT_TRUE(rules_().IsTutorialDone());
}

TEST_F(TutorialPages, AnsweringAPageWithANextAsksForIt) {
  Play();
  Ask("tutorial_start");
  Press(kYes);  // the conversation page follows
  // This one answers the conversation page, so the bubble is free for the page asked for next.
  Press(kYes);
  Ask("tutorial_ho1");
  ASSERT_TRUE(Up());
  Press(kYes);
  EXPECT_EQ(Page(), "str_tutorial_hint");
  EXPECT_TRUE(Up());
}

// The chapters share one page table; a page pointing at an object the chapter on screen lacks waits unshown.
TEST_F(TutorialPages, APageWhoseTargetIsNotInTheChapterIsNotShown) {
  Play();
  // Marks the tutorial as started by hand, so an ordinary page may show without going through the
  // opening question.
  Record()["start"] = 1;
  engine.scene.Delete("spr_researchplace1_magnet1");
  Ask("tutorial_get");
  EXPECT_FALSE(bubble().IsActive());
  EXPECT_TRUE(
      LogHas("the page tutorial_get is not shown, its target spr_researchplace1_magnet1 is not in the chapter"));
  // The refused page is not marked as shown, so it can still come once its target exists, as the
  // second ask proves.
  EXPECT_EQ(Record()["state"]["pages"]["tutorial_get"]["shown"], 0);
  engine.scene.Create("spr_researchplace1_magnet1", engine::Scene::kLevel);
  Ask("tutorial_get");
  EXPECT_TRUE(Up());
}

TEST_F(TutorialPages, AShownPageStaysHiddenButTheButtonsAreResetAndShownMarksHoldPerTrack) {
  Play();
  Record()["start"] = 1;
  rules_().TutorialSetShown("tutorial_get");
  // Hidden by hand to see that an ask puts the buttons back even when the page itself is refused.
  engine.scene.At(kNo).visible = false;
  Ask("tutorial_get");
  EXPECT_FALSE(bubble().IsActive());
  EXPECT_TRUE(engine.scene.At(kNo).visible);
  EXPECT_TRUE(rules_().IsTutorialShown("tutorial_get"));
  // The other track has a record of its own, so the mark made above does not count there.
  game.prg.current = "exp";
  EXPECT_FALSE(rules_().IsTutorialShown("tutorial_get"));
  Ask("tutorial_map");  // nothing in the post-game modes
  EXPECT_FALSE(bubble().IsActive());
}

TEST_F(TutorialPages, NonModalPageClosesOnATapBesideItWithoutMessageOrAnalytics) {
  UseScriptedBridge();
  Play();
  Record()["start"] = 1;
  engine.bus.ClearLog();
  rules_().TutorialShow("tutorial_map");
  // The catcher, which takes taps beside the bubble, is off at 0.1 and on at 0.4. The shield stays
  // off because this page is not modal.
  engine.Advance(0.1);
  EXPECT_FALSE(InputOf(game::IntTutorial::kCatcher));  // still fading in
  engine.Advance(0.3);
  EXPECT_TRUE(InputOf(game::IntTutorial::kCatcher));
  EXPECT_FALSE(InputOf(game::IntTutorial::kShield));
  engine.input.Tap(10, 10);
  engine.Advance(1);
  EXPECT_FALSE(bubble().IsActive());
  // Closing the page by a tap beside it still counts it as seen, although no click message and no
  // analytics go out.
  EXPECT_EQ(Record()["state"]["pages"]["tutorial_map"]["shown"], 1);
  EXPECT_FALSE(engine.bus.WasSent(game::msg::Event_Tutorial_Click));
  EXPECT_TRUE(Stats("Tutorial").empty());
}

TEST_F(TutorialPages, AButtonPressedTwiceSendsOneMessageWithItsAnalytics) {
  UseScriptedBridge();
  Play();
  Ask("tutorial_start");
  engine.bus.ClearLog();
  // The two taps come with no engine time between them, so the first must already stop the second
  // from counting.
  engine.input.TapObject(kYes);
  engine.input.TapObject(kYes);
  int sent = 0;
  for (const auto& s : engine.bus.Log()) sent += s.message == game::msg::Event_Tutorial_Click;
  EXPECT_EQ(sent, 1);
  ASSERT_EQ(Stats("Tutorial").size(), 1u);
  EXPECT_EQ(Stats("Tutorial")[0]["step_id"], "interactive_help_yes");
  EXPECT_EQ(Stats("Tutorial")[0]["step_number"], 15);
}

TEST_F(TutorialPages, BackKeyPressesYesOnlyOnAFullyShownBubble) {
  Play();
  rules_().TutorialShow("tutorial_start");
  engine.Advance(0.1);
  // This call does the back key's work as well as answering. At 0.1 it returns false; at 0.4 it
  // returns true and presses Yes, which is seen by start becoming 1.
  EXPECT_FALSE(windows().GetIntShown());
  engine.Advance(0.3);
  EXPECT_TRUE(windows().GetIntShown());
  EXPECT_EQ(Record()["start"], 1);
}

TEST_F(TutorialPages, ArrowsFollowTheirPageAndANewArrowSurvivesTheOldOnesFade) {
  Play();
  Record()["start"] = 1;
  // Gives the first arrow's target a known x, so the holder can be checked to stand at 300.
  engine.scene.Create("obj_int_button_reset", "kelm_interface").x = 300;
  engine.scene.Create("int_button_skip_impl", "kelm_interface");
  Ask("tutorial_minigame");
  const std::string a1 = game::IntTutorialImpl::ArrowName(1), a2 = game::IntTutorialImpl::ArrowName(2);
  ASSERT_TRUE(engine.scene.Exists(a1));
  EXPECT_EQ(engine.scene.ParentName(a1), game::IntTutorialImpl::HolderName(1));
  EXPECT_DOUBLE_EQ(engine.scene.At(game::IntTutorialImpl::HolderName(1)).x, 300);
  EXPECT_DOUBLE_EQ(engine.scene.At(a1).angle, 3.14);
  EXPECT_DOUBLE_EQ(engine.scene.At(a1).alpha, 1);

  // Close the page and show another one with an arrow 1 while the old one still fades out.
  game.interface.TutorialHide(false);
  engine.Advance(0.05);
  // Ends the hide after only 0.05, so the next bubble can start while the first arrows are still
  // fading. Both bubbles then have an arrow 1, and the old one's end must not delete the new one.
  bubble().ForceHideEnd();
  game.interface.TutorialShow("str_tutorial_ho1", false, engine::Point{512, 480},
                              Json::array({{{"pos_x", 512}, {"pos_y", 610}, {"ang", 3.14}}}), false);
  ASSERT_TRUE(engine.scene.Exists(a1));
  engine.Advance(1);
  EXPECT_TRUE(engine.scene.Exists(a1));  // the old fade's end took only its own copy
  // The new arrow names no target, so it hangs directly under the bubble's root and no holder is
  // left for it.
  EXPECT_EQ(engine.scene.ParentName(a1), "int_tutorial");
  EXPECT_FALSE(engine.scene.Exists(a2));
  EXPECT_FALSE(engine.scene.Exists(game::IntTutorialImpl::HolderName(1)));

  game.interface.TutorialHide(false);
  engine.Advance(1);
  EXPECT_FALSE(engine.scene.Exists(a1));
}

TEST_F(TutorialPages, BonusChapterCarriesOnFromTheMainStorysRecord) {
  Play();
  Record()["start"] = 1;
  Record()["state"]["pages"]["tutorial_get"]["shown"] = 1;
  // The bonus track gets an empty common record and no tutorial record, so what is found after
  // SetParams can only have been carried over.
  global()["progress"]["ext"] = {{"common", Json::object()}};
  game.prg.current = "ext";
  rules_().SetParams();
  EXPECT_TRUE(rules_().IsTutorialStart());
  EXPECT_TRUE(rules_().IsTutorialShown("tutorial_get"));
}

TEST_F(TutorialPages, ArrowsStandByTheirTargetAndSwingAlongTheirOwnAxis) {
  Play();
  engine.scene.Create("inv_shard1", "kelm_interface").x = 300;
  engine.scene.At("inv_shard1").y = 700;
  engine.scene.Create("gzz_a_box", "kelm_interface").x = 200;
  engine.scene.At("gzz_a_box").y = 300;
  // Three kinds of placing. The attached arrow takes its offset twice: 700 - 2 * 40 = 620. The
  // second adds it once to its target: 200 + 100 = 300. The third has no target and stands at its
  // own numbers.
  const Json arrows =
      Json::array({{{"pos_x", 0}, {"pos_y", -40}, {"ang", 3.14}, {"target", "inv_shard1"}, {"attach", true}},
                   {{"pos_x", 100}, {"pos_y", 0}, {"ang", 1.57}, {"target", "gzz_a_box"}},
                   {{"pos_x", 512}, {"pos_y", 610}, {"ang", 3.14}}});
  game.interface.TutorialShow("str_tutorial_ho1", false, engine::Point{512, 480}, arrows, false);
  auto at = [this](int n) { return engine.scene.PositionIn(game::IntTutorialImpl::ArrowName(n)); };
  EXPECT_NEAR(at(1).x, 300, 1e-6);
  EXPECT_NEAR(at(1).y, 620, 1e-6);  // twice the offset above the item's origin
  EXPECT_NEAR(at(2).x, 300, 1e-6);
  EXPECT_NEAR(at(2).y, 300, 1e-6);
  EXPECT_NEAR(at(3).x, 512, 1e-6);
  EXPECT_NEAR(at(3).y, 610, 1e-6);
  // At 0.7 the swing is at its far end, 20 from the resting place; another 0.7 brings it home, so
  // the places below can be compared without the swing in them.
  engine.Advance(0.7);
  EXPECT_NEAR(at(2).x, 320, 0.01);  // to the right at 1.57
  EXPECT_NEAR(at(3).y, 590, 0.01);  // upwards at 3.14
  EXPECT_DOUBLE_EQ(engine.scene.At(game::IntTutorialImpl::ArrowName(3)).alpha, 1);
  engine.Advance(0.7);
  EXPECT_NEAR(at(3).y, 610, 0.01);
  // An attached arrow rides on its target; a placed one keeps the place it was given.
  engine.scene.At("inv_shard1").x = 400;
  // The box moves from 200 to 600 but its arrow stays at 300, while the attached one follows its
  // item from 300 to 400.
  engine.scene.At("gzz_a_box").x = 600;
  EXPECT_NEAR(at(1).x, 400, 0.01);
  EXPECT_NEAR(at(2).x, 300, 0.01);

  game.interface.TutorialHide(false);
  engine.Advance(1);
  // All three numbers are tried for both names, though not each arrow needs a holder.
  for (int n = 1; n <= 3; ++n) {
    EXPECT_FALSE(engine.scene.Exists(game::IntTutorialImpl::ArrowName(n))) << n;
    EXPECT_FALSE(engine.scene.Exists(game::IntTutorialImpl::HolderName(n))) << n;
  }
}

// An arrow is a copy of the template the bubble's scene data holds, with its own place and angle.
TEST_F(TutorialPages, ArrowsTakeTheTemplatesLook) {
  Play();
  const engine::Rect look = engine.scene.At(game::IntTutorialImpl::kTemplate).rect;
  // Without a real size in the template, the comparison below could pass on two empty rectangles.
  ASSERT_GT(look.w, 0);
  game.interface.TutorialShow("str_tutorial_ho1", false, engine::Point{512, 480},
                              Json::array({{{"pos_x", 100}, {"pos_y", 120}, {"ang", 0}}}), false);
  const std::string arrow = game::IntTutorialImpl::ArrowName(1);
  ASSERT_TRUE(engine.scene.Exists(arrow));
  const engine::Object& a = engine.scene.At(arrow);
  EXPECT_EQ(a.rect, look);
  // An arrow takes no input, so it cannot catch a tap meant for what lies under it.
  EXPECT_FALSE(a.input);
  EXPECT_DOUBLE_EQ(a.x, 100);
  EXPECT_DOUBLE_EQ(a.y, 120);
}

TEST_F(TutorialPages, TheBobAtAnAngleOfFour) {
  Play();
  game.interface.TutorialShow("str_tutorial_ho1", false, engine::Point{512, 480},
                              Json::array({{{"pos_x", 100}, {"pos_y", 100}, {"ang", 4}}}), false);
  engine.Advance(0.7);
  const engine::Object& a = engine.scene.At(game::IntTutorialImpl::ArrowName(1));
  // The swing of 20 is split by the angle: 20 * sin 4 = -15.14 across and 20 * cos 4 = -13.07 down
  // the screen, both negative, so the arrow goes left and up.
  EXPECT_NEAR(a.x, 100 - 15.14, 0.01);
  EXPECT_NEAR(a.y, 100 - 13.07, 0.01);
  // The swing runs along the arrow's own axis as it is drawn turned.
  const engine::Point axis = DrawnAxis(engine.scene, a, {0, 1});
  EXPECT_NEAR(axis.x, -15.14 / 20, 0.001);
  EXPECT_NEAR(axis.y, -13.07 / 20, 0.001);
}

// Every arrow of the chapter's pages points at its target: its picture points along its own axis back from the
// way it swings (up at angle 0, from below its target), whatever its angle.
TEST_F(TutorialPages, EveryPagesArrowPointsAtItsTarget) {
  Play();
  for (const auto& [page, record] : Record()["state"]["pages"].items()) {
    const Json arrows = record.value("arrows", Json::array());
    if (arrows.empty()) continue;
    game.interface.TutorialShow("str_" + page, false, engine::Point{512, 384}, arrows, true);
    // Arrow names count from 1 and the array from 0, hence the n - 1 below.
    for (size_t n = 1; n <= arrows.size(); ++n) {
      const std::string target = arrows[n - 1].value("target", "");
      // An arrow without a target has nothing to be compared with.
      if (target.empty()) continue;
      ASSERT_TRUE(engine.scene.Exists(game::IntTutorialImpl::ArrowName(static_cast<int>(n)))) << page;
      const engine::Object& a = engine.scene.At(game::IntTutorialImpl::ArrowName(static_cast<int>(n)));
      const engine::Point from = engine.scene.ToScreen(a, {0, 0});
      const engine::Point to = engine.scene.ToScreen(engine.scene.At(target), {0, 0});
      // The picture points along (0, -1), the opposite of its swing. Origins are compared, so a
      // difference of up to 0.4 is allowed instead of an exact match.
      EXPECT_LT(AngleBetween(DrawnAxis(engine.scene, a, {0, -1}), Towards(from, to)), 0.4)
          << page << " arrow " << n << " at angle " << a.angle;
    }
    game.interface.TutorialHide(false);
    // The next page uses the same arrow names, so this page's arrows are given time to go first.
    engine.Advance(1);
  }
}

TEST_F(TutorialPages, NoPointerReachesAnythingWhileTheBubbleFades) {
  Play();
  std::vector<std::string> taps;
  MakeButton("spr_key", {100, 100, 40, 40}, taps);
  game.interface.TutorialShow("str_tutorial_ho1", false, engine::Point{512, 480}, Json::array(), false);
  engine.Advance(0.1);
  // The tap lands in the middle of the button, which covers 100 to 140 both ways, so only the lock
  // can keep it from being recorded.
  engine.input.Tap(120, 120);
  EXPECT_TRUE(taps.empty());
  EXPECT_TRUE(engine.scene.At("obj_int_lock").input);
  engine.Advance(0.3);
  // The lock holds for the fade alone. It is off once the bubble is up, on again during the
  // fade-out and off after it; left on, it would block the whole screen.
  EXPECT_FALSE(engine.scene.At("obj_int_lock").input);
  game.interface.TutorialHide(false);
  engine.Advance(0.1);
  EXPECT_TRUE(engine.scene.At("obj_int_lock").input);
  engine.Advance(0.3);
  EXPECT_FALSE(engine.scene.At("obj_int_lock").input);
}

}  // namespace
}  // namespace curio::test
