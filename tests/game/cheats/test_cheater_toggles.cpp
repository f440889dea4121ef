// The panel's test aids: the toggle list, lag and game speed, font names, taking every bonus, the interface and
// lock switches, the frame-rate readout, the sound switch, the skips and the bot's start and stop.
#include <fmt/format.h>

#include "tests/game/cheats/cheater_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::Cheater;
using V = std::vector<std::string>;

// Each test starts in a running chapter with the panel already shown, so an entry can be tapped
// once the corner button has revealed it, or its method called directly.
class CheaterToggles : public CheaterTest {
 protected:
  void SetUp() override {
    CheaterTest::SetUp();
    // The track skips numbers: collectibles 1 and 3, screensaver pieces 1, 2 and 4. Taking
    // everything must therefore follow the events in the track, not count upwards.
    StartChapter({"opn_a", "get_collect_1_1", "get_collect_1_3", "get_screensaver_1_1", "get_screensaver_1_2",
                  "get_screensaver_1_4"});
    // Dropped so that events run while the chapter started don't enter the counts that tests take
    // from this list.
    ran.clear();
    AltF1();
  }
  std::string Entry(const std::string& name) { return "spr_cheater_but_cheboxary_" + name; }
};

TEST_F(CheaterToggles, TheCornerButtonShowsAndHidesTheEightNumberedEntries) {
  const V names = {"FPS_lower",
                   "TimeWarp",
                   "TimeSlow",
                   "ChangeFontForScreenObjs",
                   "Get_all_collectibles",
                   "Get_all_screensavers",
                   "InterfaceSetVisible",
                   "DisableGameLock"};
  // Fatal on a mismatch, because the loop below indexes the panel's list by the positions of this
  // one.
  ASSERT_EQ(panel().CheboxaryFuncs().size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(panel().CheboxaryFuncs()[i].first, names[i]);
  // The number is the list position plus one: TimeWarp has index 1 and so reads "2)". Reordering
  // the list renumbers the labels.
  EXPECT_EQ(O("txt_" + Entry("TimeWarp")).text, "2) Ускорить время");
  EXPECT_FALSE(O(Entry("FPS_lower")).visible);
  Tap(game::cheater_obj::kCorner);
  for (const std::string& n : names) EXPECT_TRUE(O(Entry(n)).visible && O(Entry(n)).input) << n;
  // Each entry flips on its own: one hidden meanwhile shows at the next press.
  O(Entry("TimeSlow")).visible = false;
  Tap(game::cheater_obj::kCorner);
  EXPECT_TRUE(O(Entry("TimeSlow")).visible);
  // TimeWarp was shown and goes dark at the same press that brings TimeSlow back, so visibility is
  // inverted per entry and not set from one shared state.
  EXPECT_FALSE(O(Entry("TimeWarp")).visible);
}

TEST_F(CheaterToggles, EntriesStackOneButtonHeightApartBelowTheCorner) {
  Tap(game::cheater_obj::kCorner);
  const engine::Object& corner = O(game::cheater_obj::kCorner);
  // The unscaled height times the vertical scale gives the button's height as drawn, which is what
  // the screen rectangles below are measured in.
  const double step = corner.rect.h * corner.sy;
  const engine::Rect first = engine.scene.ScreenRect(O(Entry("FPS_lower")), true);
  const engine::Rect second = engine.scene.ScreenRect(O(Entry("TimeWarp")), true);
  EXPECT_DOUBLE_EQ(second.y - first.y, step);
  // Height and spacing are the same step, so neighbouring entries touch without a gap or an
  // overlap.
  EXPECT_DOUBLE_EQ(first.h, step);
  EXPECT_DOUBLE_EQ(first.w, 350);
  Tap(Entry("TimeWarp"));
  EXPECT_TRUE(engine.TestMode());
}

// On, off and on again before a frame passes must leave a single chain. The count stands at 1 at
// once and each of two frames adds one, giving 3. A second surviving chain would add two per frame
// and give 5.
TEST_F(CheaterToggles, LagRunsOneChainOfStepsEvenWhenSwitchedOffAndOnInAFrame) {
  panel().RunToggle("FPS_lower");
  panel().RunToggle("FPS_lower");
  panel().RunToggle("FPS_lower");
  EXPECT_EQ(panel().LagSteps(), 1);
  Advance(0.05);
  Advance(0.05);
  EXPECT_EQ(panel().LagSteps(), 3);
  panel().RunToggle("FPS_lower");
  Advance(0.05);
  Advance(0.05);
  // Switched off, the chain must not take another step, so two more frames leave the count at 3.
  EXPECT_EQ(panel().LagSteps(), 3);
}

TEST_F(CheaterToggles, EitherSpeedToggleSwitchesOffASpeedSetByTheOther) {
  panel().TimeSlow();
  EXPECT_DOUBLE_EQ(engine.clock.Speed(), 0.5);
  // With slow motion on, this press only returns the speed to 1 and leaves test mode; it doesn't
  // jump to 2.5. Going from slow to fast therefore takes two presses.
  panel().TimeWarp();
  EXPECT_FALSE(engine.TestMode());
  EXPECT_DOUBLE_EQ(engine.clock.Speed(), 1);
  panel().TimeWarp();
  EXPECT_DOUBLE_EQ(engine.clock.Speed(), 2.5);
}

TEST_F(CheaterToggles, FontNamesReplaceTheLevelsTextsAndComeBack) {
  // The room on screen hangs in the level's tree, as do the level's own objects.
  engine::Object& a = Make("txt_title", "rm_a");
  a.more.edit().font = "assets/fonts/vl_interface";
  a.text_key = "str_title";
  engine::Object& b = Make("txt_raw", engine::Scene::kLevel);
  // Backslashes separate folders here, so the shown name, the upper-case last part of the path,
  // must be found with either kind of slash.
  b.more.edit().font = "assets\\fonts\\big";
  b.text = "Hello";
  Make("txt_plain", "rm_a").text = "plain";
  // A dialogue's text hangs under the interface.
  engine::Object& spoken = Make("txt_spoken", engine::Scene::kInterface);
  spoken.more.edit().font = "assets/fonts/vl_dialog";
  spoken.text_key = "str_spoken";
  // Hangs under a room that isn't on screen, so it has to be passed over although it has a font.
  engine::Object& parked = Make("txt_parked", "rm_b");
  parked.more.edit().font = "assets/fonts/vl_interface";
  panel().ChangeFontForScreenObjs();
  EXPECT_EQ(a.text, "[VL_INTERFACE]");
  // The key is emptied along with the text being replaced, and has to be remembered, since the
  // second call puts it back.
  EXPECT_EQ(a.text_key, "");
  EXPECT_EQ(b.text, "[BIG]");
  EXPECT_EQ(spoken.text, "[VL_DIALOG]");
  EXPECT_EQ(O("txt_plain").text, "plain");
  EXPECT_EQ(parked.text, "");
  EXPECT_TRUE(LogHas(">>>> ChangeFontForScreenObjs"));
  // Created while the names are showing, so nothing was saved for it. The second call must restore
  // only what the first one changed and leave this text empty.
  Make("txt_later", "rm_a").more.edit().font = "assets/fonts/late";
  panel().ChangeFontForScreenObjs();
  EXPECT_EQ(a.text, "");
  EXPECT_EQ(a.text_key, "str_title");
  EXPECT_EQ(b.text, "Hello");
  EXPECT_EQ(spoken.text_key, "str_spoken");
  EXPECT_EQ(O("txt_later").text, "");
  EXPECT_TRUE(LogHas("RETURN FONTS AND VALUES"));
}

TEST_F(CheaterToggles, TakingEveryCollectibleRunsTheTracksOwnAgainEachTime) {
  panel().Get_all_collectibles();
  EXPECT_TRUE(Done("get_collect_1_1") && Done("get_collect_1_3"));
  // The whole object is compared, so an entry for the absent get_collect_1_2 would fail here.
  EXPECT_EQ(global()["collect"], (Json{{"get_collect_1_1", {{"done", 1}}}, {"get_collect_1_3", {{"done", 1}}}}));
  panel().Get_all_collectibles();
  // An event already done is run again and not skipped: one run per call makes 2.
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "get_collect_1_1@instant"), 2);
}

TEST_F(CheaterToggles, TakingEveryScreensaverAddsWhatIsMissingAndKeepsWhatThePlayerPlaced) {
  // The player found piece 2 first and placed it in the secret room.
  global()["screensavers"] =
      Json{{"count", {1, 0, 0, 2}}, {"get_screensaver_1_2", {{"done", 1}, {"idx", 1}, {"set", 1}}}};
  track()["get_screensaver_1_2"]["done"] = 1;
  panel().Get_all_screensavers();
  const Json& s = global()["screensavers"];
  EXPECT_EQ(s["get_screensaver_1_2"], (Json{{"done", 1}, {"idx", 1}, {"set", 1}}));
  EXPECT_EQ(s["get_screensaver_1_1"], (Json{{"done", 1}, {"idx", 2}}));
  EXPECT_EQ(s["get_screensaver_1_4"], (Json{{"done", 1}, {"idx", 3}}));
  // Every chapter counts all its pieces taken, also those whose pieces the track does not hold.
  EXPECT_EQ(s["count"], (Json{6, 6, 6, 6}));
  for (const char* e : {"get_screensaver_1_1", "get_screensaver_1_2", "get_screensaver_1_4"}) EXPECT_TRUE(Done(e));
  // A repeat must change nothing: the counts are set to 6, not raised to 12, and piece 4 keeps
  // place 3.
  panel().Get_all_screensavers();
  EXPECT_EQ(global()["screensavers"]["count"], (Json{6, 6, 6, 6}));
  EXPECT_EQ(global()["screensavers"]["get_screensaver_1_4"], (Json{{"done", 1}, {"idx", 3}}));
}

TEST_F(CheaterToggles, TheInterfaceAndLockSwitches) {
  Tap(game::cheater_obj::kCorner);
  Tap(Entry("InterfaceSetVisible"));
  EXPECT_FALSE(O(engine::Scene::kInterface).visible);
  panel().InterfaceSetVisible();
  EXPECT_TRUE(O(engine::Scene::kInterface).visible);
  EXPECT_TRUE(O(engine::Scene::kInterface).input);
  game.int_.Lock(true);
  // Without a lock in force here, the check after DisableGameLock would pass even if the call did
  // nothing.
  ASSERT_TRUE(ui.locked);
  panel().DisableGameLock();
  EXPECT_FALSE(ui.locked);
}

TEST_F(CheaterToggles, TheFrameRateReadoutShowsTheWholeNumber) {
  // The readout once cut the number to two characters.
  for (const auto& [fps, text] : std::vector<std::pair<double, const char*>>{
           {59.94, "fps: 59.9"}, {7.5, "fps: 7.5"}, {120, "fps: 120.0"}, {8, "fps: 8.0"}, {59.94, "fps: 59.9"}}) {
    engine.SetFrameRate(fps);
    // Long enough for the readout's timer to fire once more after the rate changes. The text has
    // one decimal, so 8 reads "8.0" and 59.94 reads "59.9".
    Advance(0.21);
    EXPECT_EQ(O(game::cheater_obj::kFpsText).text, text) << fps;
  }
  // A text put over the readout is replaced at the next one, the rate unchanged.
  O(game::cheater_obj::kFpsText).text = "x";
  Advance(0.21);
  EXPECT_EQ(O(game::cheater_obj::kFpsText).text, "fps: 59.9");
  panel().ShowFPS(false);
  EXPECT_FALSE(engine.timers.Playing(game::cheater_obj::kFpsTimer));
}

TEST_F(CheaterToggles, TheSoundSwitchSilencesAndRestoresEveryChannel) {
  // Reads the four channels in a fixed order, so one comparison catches any of them that the
  // switch left out.
  auto volumes = [&] {
    std::vector<double> v;
    for (const char* c : {"sfx", "env", "soundtrack", "voice"}) v.push_back(engine.audio.Volume(c));
    return v;
  };
  Tap("spr_cheater_sound_back");
  EXPECT_EQ(volumes(), (std::vector<double>(4, 0)));
  Tap("spr_cheater_sound_back");
  EXPECT_EQ(volumes(), (std::vector<double>(4, 0.7)));
}

TEST_F(CheaterToggles, SpaceSkipsAMiniGameOnlyWhenTheSkipButtonTakesInputAndNoLockIsUp) {
  int skips = 0;
  engine::Object& skip = Make("int_button_skip", engine::Scene::kInterface);
  game.subroom.zones["zz_box"].Skip = [&skips] { ++skips; };
  game.cmn.current_zz = "zz_box";
  // The zone has a Skip handler and is current, so the button refusing input is what stops the key
  // here.
  skip.input = false;
  Key(32);
  EXPECT_EQ(skips, 0);
  skip.input = true;
  engine::Object& lock = Make("obj_int_lock", engine::Scene::kInterface);
  Key(32);
  EXPECT_EQ(skips, 0);
  // The lock object still exists but no longer takes input, and that is enough to let the key
  // through: its presence alone doesn't block.
  lock.input = false;
  Key(32);
  EXPECT_EQ(skips, 1);
  // A room is no mini-game.
  game.cmn.current_zz.clear();
  Key(32);
  EXPECT_EQ(skips, 1);
}

TEST_F(CheaterToggles, TStartsAndStopsTheBotThroughItsSlot) {
  int toggles = 0;
  // Starting and stopping share this one slot, so both presses land in the same counter.
  game.cheats.BotTryStartStop = [&toggles] { ++toggles; };
  Key(84);
  Key(84);
  EXPECT_EQ(toggles, 2);
  // The slot may be empty. The key must then write a log line instead of calling it.
  game.cheats.BotTryStartStop = nullptr;
  Key(84);
  EXPECT_TRUE(LogHas("[cheater]: no autoplay bot in this build"));
}

TEST_F(CheaterToggles, FinishedActionsWithAHintShowInTheSoundhelperNewestFirst) {
  auto* rules = engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName);
  for (int i = 1; i <= 6; ++i) rules->hint[fmt::format("use_thing{}", i)] = Json{{"type", "use"}};
  game.common.CheaterReset();
  for (int i = 1; i <= 6; ++i) game.cmn.CallEventHandler(fmt::format("use_thing{}_end", i), "");
  auto line = [&](int i) { return O(fmt::format("txt_cheater_soundhelper_ActionsDone_2_{}", i)).text; };
  EXPECT_EQ(line(1), "use_thing6");
  EXPECT_EQ(line(5), "use_thing2");
  EXPECT_EQ(O("txt_cheater_soundhelper_AnimSounds_1_3").text, "1_3");
  panel().BbtPrg("obj_place");
  EXPECT_EQ(O("txt_cheater_soundhelper_UsePlace_3_1").text, "obj_place");
}

}  // namespace
}  // namespace curio::test
