// The morphing collectibles on a fixture level that adds them: the names and states of a collectible and the
// banner's figures, a room's swapping, the pick-up with its saved record and count, and the counter banner.
#include "game/rules/achiev.hpp"
#include "game/screen/int_morphing.hpp"
#include "tests/game/screen/optional_fixture.hpp"

namespace curio::test {
namespace {

using game::IntMorphing;
namespace morphing = game::morphing;

// Parse needs both numbers and fails without them, while CollectibleOf only cuts the picture's
// prefix and its last part. That is why spr_a_morphobject_1_beg yields no parsed name but still
// gives morphobject_1.
TEST(MorphingRules, NamesCarryTheChapterAndTheNumberAndThePictureNamesTheCollectible) {
  struct Case {
    const char* name;
    bool parsed;
    const char *chapter, *number, *collectible;
  } cases[] = {
      {"spr_a_morphobject_1_7_beg", true, "1", "7", "morphobject_1_7"},
      {"spr_hall_morphobject_4_12_end", true, "4", "12", "morphobject_4_12"},
      {"spr_a_morphobject_1_beg", false, "", "", "morphobject_1"},  // no number
      {"spr_a_thing", false, "", "", ""},
  };
  for (const Case& c : cases) {
    const auto n = morphing::Parse(c.name);
    EXPECT_EQ(n.has_value(), c.parsed) << c.name;
    if (n) {
      EXPECT_EQ(n->chapter, c.chapter);
      EXPECT_EQ(n->number, c.number);
    }
    EXPECT_EQ(morphing::CollectibleOf(c.name), c.collectible) << c.name;
  }
}

TEST(MorphingRules, ACollectibleIsClickableOnlyWhileItStandsStillAndNothingRestartsAPickedOne) {
  using Phase = morphing::Collectible::Phase;
  // A fresh collectible has not been started, so it can be neither clicked nor swapped. Start's
  // argument says whether the beg picture is the one shown first.
  morphing::Collectible c;
  EXPECT_FALSE(c.Clickable());
  EXPECT_FALSE(c.BeginSwap());
  c.Start(false);
  EXPECT_TRUE(c.Clickable());
  EXPECT_FALSE(c.BegShown());
  EXPECT_TRUE(c.BeginSwap());
  EXPECT_FALSE(c.Clickable());  // both pictures without input during the cross-fade
  EXPECT_FALSE(c.Pick());
  // EndSwap is what turns the shown picture over: started with end, the collectible shows beg
  // after one swap and accepts a pick again.
  c.EndSwap();
  EXPECT_TRUE(c.BegShown());
  EXPECT_TRUE(c.Pick());
  EXPECT_EQ(c.phase(), Phase::Picked);
  EXPECT_FALSE(c.BeginSwap());  // swaps no more
  // Starting the rooms again must not bring a collected object back, so Start leaves the phase
  // Picked as it is.
  c.Start(true);
  EXPECT_EQ(c.phase(), Phase::Picked);
  c.Gone();
  EXPECT_EQ(c.phase(), Phase::Gone);
}

// The first figures are those of the count before, v - 1, and the others those of v. For 10 the
// banner rolls from 09 to 10; the tens figure rolls when the ones figure of v is 0. For 150 both
// counts are held at 99, so nothing changes.
TEST(MorphingRules, TheBannerRollsTheOnesFigureAndTheTensFigureToo) {
  struct Case {
    int v;
    int left, right, first_left, first_right;
    bool roll_left;
  } cases[] = {
      {0, 0, 0, 0, 0, true},   {1, 0, 1, 0, 0, false},  {9, 0, 9, 0, 8, false},   {10, 1, 0, 0, 9, true},
      {11, 1, 1, 1, 0, false}, {99, 9, 9, 9, 8, false}, {150, 9, 9, 9, 9, false},  // two figures: a count above 99
                                                                                   // stays at 99
  };
  for (const Case& c : cases) {
    const morphing::Figures f = morphing::CountFigures(c.v);
    EXPECT_EQ(f.left, c.left) << c.v;
    EXPECT_EQ(f.right, c.right) << c.v;
    EXPECT_EQ(f.first_left, c.first_left) << c.v;
    EXPECT_EQ(f.first_right, c.first_right) << c.v;
    EXPECT_EQ(f.roll_left, c.roll_left) << c.v;
  }
}

class MorphingCollectibles : public OptionalWidgetTest {
 protected:
  const std::string beg = "spr_a_morphobject_1_7_beg", end = "spr_a_morphobject_1_7_end";
  int handled = 0;

  void SetUp() override {
    OptionalWidgetTest::SetUp();
    Rows({"get_morphobject_1_7"});
    // The level adds the widget while it loads, so this has to be set before PlayChapter. The
    // collectible's room object and its two pictures are put into the scene only after that.
    level_adds = [this] { game.int_.MorphingAdd(20); };
    PlayChapter();
    Put("obj_a_morphobject", "rm_a", {0, 0, 1, 1});
    Put(beg, "obj_a_morphobject", {100, 100, 40, 40});
    Put(end, "obj_a_morphobject", {100, 100, 40, 40});
    game.cmn.AddSubscriber(
        "get_morphobject_1_7", [this] { ++handled; }, "");
    // Chapter 1 lists two rooms, and only room a has a collectible; the other one drives the path
    // that logs and goes on.
    widget().rooms[1] = {"a", "missing"};
  }
  IntMorphing& widget() { return *engine.modules.Get<IntMorphing>(IntMorphing::kName); }
  // This is exact only while the collectible stands still. In the middle of a cross-fade beg is
  // below alpha 1 and the answer would be end.
  const std::string& Shown() { return Alpha(beg) == 1 ? beg : end; }
  const morphing::Collectible& State() { return *widget().CollectibleIn("a"); }
  // Waits until the collectible stands still after a swap.
  void UntilStill() {
    for (int i = 0; i < 200 && !State().Clickable(); ++i) Advance(0.1);
  }
  Json& record() { return global()["morphings"]; }
  int MorphCount() { return global()["achievements"]["count"].value("get_morph_collect", 0); }
};

TEST_F(MorphingCollectibles, AChapterStartsItsListedRoomsAndLogsARoomWithoutItsCollectible) {
  EXPECT_EQ(Alpha(IntMorphing::kName), 0);
  EXPECT_EQ(engine.scene.At(IntMorphing::kName).z, 20);
  EXPECT_EQ(engine.scene.ParentName("tmr_int_morphing_hide"), "cmn_timers");
  ops().InitMorphRandomState(2);  // a chapter without a list starts nothing
  EXPECT_FALSE(engine.scene.Exists("tmr_a_morphobject"));
  ops().InitMorphRandomState(1);
  EXPECT_TRUE(LogHas("нет объекта obj_missing_morphobject"));
  ASSERT_TRUE(engine.scene.Exists("tmr_a_morphobject"));
  EXPECT_EQ(engine.scene.ParentName("tmr_a_morphobject"), "rm_a");
  // Which picture comes first is random, so the test asks for it and derives the hidden one
  // instead of expecting a fixed name.
  const std::string shown = Shown(), hidden = shown == beg ? end : beg;
  EXPECT_TRUE(Input(shown));
  EXPECT_EQ(Alpha(hidden), 0);
  EXPECT_FALSE(Input(hidden));
  const double interval = engine.timers.Time("tmr_a_morphobject");
  EXPECT_GE(interval, 3);
  EXPECT_LE(interval, 15);
  // The interval is drawn in whole seconds from 3 to 15; the cast would drop any fraction and make
  // the two sides differ.
  EXPECT_EQ(interval, static_cast<int>(interval));
  // A second start keeps the running timer.
  Advance(1);
  const double left = engine.timers.TimeLeft("tmr_a_morphobject");
  ops().MorphRandomState("rm_a", "morphobject_1_7");
  EXPECT_EQ(engine.timers.TimeLeft("tmr_a_morphobject"), left);
}

TEST_F(MorphingCollectibles, ItSwapsForeverAndCannotBePickedDuringTheCrossFade) {
  ops().InitMorphRandomState(1);
  const std::string first = Shown();
  // Running just past the timer's end lands inside the cross-fade, which takes 0.6 s. The 0.61 s
  // further down then brings the collectible to rest on the other picture.
  Advance(engine.timers.TimeLeft("tmr_a_morphobject") + 0.01);
  EXPECT_FALSE(Input(beg));
  EXPECT_FALSE(Input(end));
  EXPECT_NE(engine.input.TapObject(first), first);  // a tap in the cross-fade picks nothing
  EXPECT_FALSE(game.cmn.IsEventDone("get_morphobject_1_7"));
  Advance(0.61);
  const std::string second = Shown();
  EXPECT_NE(second, first);
  EXPECT_TRUE(Input(second));
  Advance(engine.timers.TimeLeft("tmr_a_morphobject") + 0.62);
  EXPECT_EQ(Shown(), first);
}

TEST_F(MorphingCollectibles, TheFirstPickSavesItCountsItAndRollsTheBannerFromNoneToOne) {
  ops().InitMorphRandomState(1);
  const std::string shown = Shown();
  EXPECT_EQ(engine.input.TapObject(shown), shown);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(engine.scene.Exists("tmr_a_morphobject"));  // swaps no more
  EXPECT_TRUE(game.cmn.IsEventDone("get_morphobject_1_7"));
  // The saved count rises at the tap itself, before the pick-up effect has run. The subscriber is
  // told only after the effect, when the picture is gone and the input lock is lifted.
  EXPECT_EQ(record()["count"], 1);
  EXPECT_TRUE(engine.scene.Exists("pfx_frame_morphobject_1_7"));
  EXPECT_EQ(engine.scene.ParentName("pfx_hide_" + shown), "int_top");
  EXPECT_EQ(Sounds("audio/aud_morphing"), 1);
  EXPECT_EQ(handled, 0);
  Advance(1.41);
  EXPECT_FALSE(engine.scene.Exists(shown));
  EXPECT_FALSE(engine.scene.Exists("pfx_hide_" + shown));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(record()["get_morphobject_1_7"], (Json{{"done", 1}}));
  EXPECT_EQ(MorphCount(), 1);
  // The banner slides in showing 00 and rolls the right figure to 01.
  EXPECT_TRUE(ops().GetMorphingShow());
  // Digit's last argument is the figure that is rolled to, not the one on the picture: for a count
  // of 1 the first digit of the right side is named with 1 but shows 0, and the second shows 1.
  EXPECT_EQ(Alpha(IntMorphing::Digit("right", "first", 1)), 1);
  EXPECT_EQ(engine.scene.At(IntMorphing::Digit("right", "first", 1)).picture,
            "assets/interface/resources/morphing/numbers/0");
  Advance(0.61);
  EXPECT_EQ(engine.scene.At(IntMorphing::kBody).x, IntMorphing::kIn);
  EXPECT_EQ(Alpha(IntMorphing::kRollRight), 1);
  EXPECT_EQ(Alpha(IntMorphing::kRollLeft), 0);
  Advance(0.51);
  EXPECT_EQ(Alpha(IntMorphing::Digit("right", "second", 1)), 1);
  EXPECT_EQ(engine.scene.At(IntMorphing::Digit("right", "second", 1)).picture,
            "assets/interface/resources/morphing/numbers/1");
  // A side that does not roll gets no second digit; the tens stay at 0 when the count goes from 0
  // to 1.
  EXPECT_FALSE(engine.scene.Exists(IntMorphing::Digit("left", "second", 0)));
  // 3 s later it slides out and its digits go.
  Advance(2.9);
  EXPECT_TRUE(ops().GetMorphingShow());
  Advance(0.2);
  EXPECT_FALSE(ops().GetMorphingShow());
  Advance(0.61);
  EXPECT_EQ(engine.scene.At(IntMorphing::kBody).x, IntMorphing::kOut);
  EXPECT_FALSE(engine.scene.Exists(IntMorphing::Digit("right", "second", 1)));
}

TEST_F(MorphingCollectibles, TheTenthPickRollsBothFiguresAndTheEleventhOnlyTheRight) {
  for (int before : {9, 10}) {
    record()["count"] = before;
    // The pick before removed the pictures and saved the event, so both are undone here to make
    // the same collectible new again. The count is set by hand to reach 10 and 11.
    record().erase("get_morphobject_1_7");
    Put(beg, "obj_a_morphobject", {100, 100, 40, 40});
    Put(end, "obj_a_morphobject", {100, 100, 40, 40});
    ops().InitMorphRandomState(1);
    ops().GetMorphObject(Shown());
    Advance(1.41 + 0.61);
    const bool both = before == 9;
    EXPECT_EQ(Alpha(IntMorphing::kRollLeft), both ? 1 : 0) << before;
    EXPECT_EQ(Alpha(IntMorphing::kRollRight), 1) << before;
    Advance(0.51);
    EXPECT_EQ(engine.scene.Exists(IntMorphing::Digit("left", "second", 1)), both) << before;
    EXPECT_EQ(engine.scene.At(IntMorphing::Digit("right", "second", before == 9 ? 0 : 1)).alpha, 1);
    // This covers the 3 s of rest and the 0.6 s slide, so the next round starts with the banner
    // out and its digits gone.
    Advance(4);
  }
  // The achievement counts the two picks made here and takes no notice of the values written into
  // the record's count.
  EXPECT_EQ(MorphCount(), 2);
}

TEST_F(MorphingCollectibles, AClickOnTheBackDuringTheSlideInSlidesItOutFromWhereItStands) {
  ops().InitMorphRandomState(1);
  ops().GetMorphObject(Shown());
  // The pick-up takes 1.4 s, so 0.3 s more is about half of the 0.6 s slide in. The click must
  // turn the banner round from there without a jump to kIn.
  Advance(1.41 + 0.3);
  const double x = engine.scene.At(IntMorphing::kBody).x;
  EXPECT_GT(x, IntMorphing::kOut);
  EXPECT_LT(x, IntMorphing::kIn);
  Press(IntMorphing::kBack);
  EXPECT_FALSE(ops().GetMorphingShow());
  Advance(0.3);
  EXPECT_LT(engine.scene.At(IntMorphing::kBody).x, x);
  Advance(0.31);
  EXPECT_EQ(engine.scene.At(IntMorphing::kBody).x, IntMorphing::kOut);
  EXPECT_EQ(Sounds("audio/aud_clue_hide"), 1);
}

TEST_F(MorphingCollectibles, InTheTimedSearchAPickIsSavedButNotCounted) {
  ops().InitMorphRandomState(1);
  // The mode is switched after the rooms have started, and its progress needs its own row for the
  // event. The record of collectibles is kept apart from that progress and still grows.
  game.prg.current = "scr";
  global()["progress"]["scr"] = Json{{"common", Json::object()}, {"get_morphobject_1_7", {{"done", 0}}}};
  ops().GetMorphObject(Shown());
  Advance(1.41);
  EXPECT_EQ(record()["count"], 1);
  EXPECT_EQ(MorphCount(), 0);
}

TEST_F(MorphingCollectibles, ALevelWithoutTheWidgetAnswersItsOperationsWithNothing) {
  Reload();  // the level adds it again: its operations stand
  EXPECT_FALSE(ops().GetMorphingShow());
  level_adds = {};
  Reload();
  EXPECT_FALSE(engine.modules.Exists(IntMorphing::kName));
  // Without the widget the operations must stay callable, because callers do not check for it:
  // they start nothing, take no input lock and report no banner.
  ops().GetMorphObject(beg);
  ops().InitMorphRandomState(1);
  EXPECT_FALSE(ops().GetMorphingShow());
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace curio::test
