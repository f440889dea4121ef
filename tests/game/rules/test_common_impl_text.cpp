// Black-bar captions: game-mode filter, progress-type suffix, variants in turn and at random, the wrong-use
// caption, the delayed call; and the caption widget's one-at-a-time rule.
#include <set>

#include "screen_fixture.hpp"

namespace curio::test {
namespace {

// Works on the caption rules through the screen, with the widget's fades really running, so engine
// time must pass before a new key can be read.
class Captions : public ScreenTest {
 protected:
  game::CaptionRules& text() { return screen().text; }
  // Shows a caption and lets every fade run out; answers the key on screen.
  std::string ShowNow(const std::string& key, int count = 1, bool random = false) {
    // The text changes only after the old caption has faded out. The 0.7 covers that fade and the
    // new one's fade-in; with less, a second call in a row could still read the old key.
    text().ShowBbt(key, count, random);
    engine.Advance(0.7);
    return Caption();
  }
};

TEST_F(Captions, VariantsInTurnWrapAround) {
  Play();
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(ShowNow("bbt_a_open", 3));
  EXPECT_EQ(seen, (std::vector<std::string>{"bbt_a_open_1", "bbt_a_open_2", "bbt_a_open_3", "bbt_a_open_1"}));
  // The saved number is the variant due next: the fourth call came round to 1, so 2 is stored.
  EXPECT_EQ(global()["bbt"]["bbt_a_open"], 2);
}

TEST_F(Captions, RandomVariantsNeverRepeatAndStartAwayFromOne) {
  Play();
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(ShowNow("bbt_a_door", 2, true));
  // An exact list is possible despite the random choice: with two variants, not starting at 1 and
  // never repeating leaves only 2, 1, 2, 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"bbt_a_door_2", "bbt_a_door_1", "bbt_a_door_2", "bbt_a_door_1"}));
}

TEST_F(Captions, SingleTextShowsItsKeyWithTheProgressSuffix) {
  Play();
  EXPECT_EQ(ShowNow("bbt_a_look"), "bbt_a_look");
  // A caption with a single text keeps no turn counter, so the record is there but empty.
  EXPECT_TRUE(global()["bbt"].is_object());
  EXPECT_TRUE(global()["bbt"].empty());
  game.prg.current = "ext";
  EXPECT_EQ(ShowNow("bbt_a_look2"), "bbt_a_look2");
  game.prg.current = "scr";
  // The progress suffix comes after the variant number: the key, then _1, then _sc. The ext track
  // above adds none.
  EXPECT_EQ(ShowNow("bbt_a_look3", 2), "bbt_a_look3_1_sc");
}

TEST_F(Captions, ModesWithoutTextsShowNothingAndWrongUseIsSilent) {
  Play();
  struct Case {
    int mode;
    bool text_switch;
    bool shown;
  };
  // Mode 2 shows nothing even with the switch on, mode 3 follows the switch, and mode 0 shows
  // texts although it is off.
  for (const Case c : {Case{2, true, false}, Case{3, false, false}, Case{3, true, true}, Case{0, false, true}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " text " << c.text_switch);
    global()["gamemode"] = c.mode;
    global()["gamemode_custom"] = {{"text", c.text_switch}};
    bbt().Hide();
    engine.Advance(0.5);
    // A hidden caption keeps its key, so the key is emptied by hand. Otherwise the text of an
    // earlier case would count as shown in this one.
    engine.scene.At(game::IntBlackBarText::kText).text_key.clear();
    engine.audio.ClearRequests();
    text().ShowBbt("sub_ladyashouse2_annavoice_1");
    text().WrongApply();
    engine.Advance(0.7);
    EXPECT_EQ(!Caption().empty(), c.shown);
    EXPECT_EQ(engine.audio.Requests().empty(), !c.shown);
  }
}

TEST_F(Captions, WrongApplyChangesVariantEveryTimeWithOneOfThreeSounds) {
  Play();
  std::string last;
  std::set<std::string> variants;
  // The last key starts empty, so the first comparison always passes; from the second turn on it
  // forbids the same variant twice running.
  for (int i = 0; i < 12; ++i) {
    engine.audio.ClearRequests();
    text().WrongApply();
    engine.Advance(0.7);
    EXPECT_NE(Caption(), last);
    last = Caption();
    variants.insert(last);
    ASSERT_EQ(engine.audio.Requests().size(), 1u);
    const std::string path = engine::Audio::Key(engine.audio.Requests()[0].path);
    EXPECT_TRUE(path == "audio/aud_wrongapply1" || path == "audio/aud_wrongapply2" || path == "audio/aud_wrongapply3")
        << path;
  }
  // Comparing the whole set also demands that all three variants came up within the twelve turns.
  EXPECT_EQ(variants, (std::set<std::string>{"bbt_wrongapply_1", "bbt_wrongapply_2", "bbt_wrongapply_3"}));
}

TEST_F(Captions, MissingTextIsReportedInCheatBuildsAndShownAnyway) {
  engine.settings.cheat = true;
  Play();
  engine.strings.Set("bbt_a_known", "A known text.");
  text().ShowBbt("bbt_a_known");
  EXPECT_FALSE(LogHas("Text not found for bbt_a_known"));
  EXPECT_EQ(ShowNow("bbt_a_unknown"), "bbt_a_unknown");
  EXPECT_TRUE(LogHas("Error:: Text not found for bbt_a_unknown"));
}

TEST_F(Captions, DelayedCallRunsOnceAndFreesItsTimer) {
  Play();
  int runs = 0;
  const std::string timer = text().DelayedCall(2, [&runs] { ++runs; });
  // Searching backwards from position 0 can match only at the start, so this checks that the name
  // begins with the prefix.
  EXPECT_EQ(timer.rfind(game::CaptionRules::kDelayedTimerPrefix, 0), 0u);
  EXPECT_EQ(engine.scene.ParentName(timer), "cmn_timers");
  // Stops at 1.9, just short of the delay of 2; the next step reaches 2.1 and the callback runs.
  engine.Advance(1.9);
  EXPECT_EQ(runs, 0);
  engine.Advance(0.2);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(engine.scene.Exists(timer));
}

TEST_F(Captions, DelayedCallStillRunsWhenEveryNumberIsHeld) {
  Play();
  for (int n = 1; n <= game::CaptionRules::kDelayedNumbers; ++n)
    engine.timers.Create(std::string(game::CaptionRules::kDelayedTimerPrefix) + std::to_string(n), "cmn_timers", 999);
  // The timers made above last 999, so none ends and frees its number during the test. The call
  // must then take the number 10001 instead of dropping its callback.
  int runs = 0;
  const std::string timer = text().DelayedCall(1, [&runs] { ++runs; });
  EXPECT_EQ(timer, std::string(game::CaptionRules::kDelayedTimerPrefix) + "10001");
  engine.Advance(1.1);
  EXPECT_EQ(runs, 1);
}

class CaptionWidget : public ScreenTest {
 protected:
  void Click() { engine.input.TapObject("obj_int_blackbartext_transpanent"); }
};

TEST_F(CaptionWidget, ClicksCloseTheCaptionOnlyOnceItHasFadedIn) {
  Play();
  game.interface.BBTShow("bbt_one", Json::object());
  // At 0.1 the caption is still fading in and the click is ignored. At 0.4 the click closes it:
  // shown() turns false at once, while the alpha needs the next 0.31 to reach 0.
  engine.Advance(0.1);
  Click();
  EXPECT_TRUE(bbt().shown());
  engine.Advance(0.3);
  Click();
  EXPECT_FALSE(bbt().shown());
  engine.Advance(0.31);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_blackbartext_impl").alpha, 0);
  bbt().Hide();  // nothing shown: no change
  EXPECT_FALSE(bbt().shown());
}

TEST_F(CaptionWidget, QuickRequestsShowOnlyTheNewestAfterTheFadeOut) {
  Play();
  game.interface.BBTShow("bbt_one", Json::object());
  engine.Advance(0.35);
  // The three requests come within 0.15, during the fade-out the first of them starts. Each takes
  // the place of the one waiting, so bbt_two and bbt_three never reach the screen.
  for (const char* key : {"bbt_two", "bbt_three", "bbt_four"}) {
    game.interface.BBTShow(key, Json::object());
    engine.Advance(0.05);
  }
  EXPECT_EQ(Caption(), "bbt_one");  // still fading out
  engine.Advance(0.3);
  EXPECT_EQ(Caption(), "bbt_four");
  engine.Advance(0.35);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_blackbartext_impl").alpha, 1);
}

TEST_F(CaptionWidget, HideDropsAPendingReplacementShowAfterHideStartsAtOnce) {
  Play();
  game.interface.BBTShow("bbt_one", Json::object());
  engine.Advance(0.35);
  game.interface.BBTShow("bbt_two", Json::object());
  bbt().Hide();
  engine.Advance(1);
  // The old key is still in the text object after the fade, which shows that the waiting bbt_two
  // was never put there.
  EXPECT_EQ(Caption(), "bbt_one");
  EXPECT_DOUBLE_EQ(engine.scene.At("int_blackbartext_impl").alpha, 0);

  game.interface.BBTShow("bbt_three", Json::object());
  engine.Advance(0.35);
  bbt().Hide();
  // Only 0.1 of the fade-out has run. A caption that is being hidden gives way at once, unlike one
  // that is being replaced.
  engine.Advance(0.1);
  game.interface.BBTShow("bbt_four", Json::object());
  EXPECT_EQ(Caption(), "bbt_four");  // no wait for the fade-out
  engine.Advance(0.35);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_blackbartext_impl").alpha, 1);
}

}  // namespace
}  // namespace curio::test
