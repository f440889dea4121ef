// The credits room.
#include "game/levels/menu/rm_credits/rm_credits.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using game::RmCredits;

class MenuCredits : public MenuTest {
 protected:
  // Does not enter the menu yet: Enter does that, and the test of the won story has to write state
  // between the menu's start and the credits.
  void SetUp() override {
    MenuTest::SetUp();
    StoreConsent();
  }
  // Lines with the texts given (the rest "x"), then the credits entered from the main menu.
  void Enter(std::map<int, std::string> texts = {}) {
    MenuWithProfile();
    // The texts are set after the menu has started and before the room opens, so these are the
    // ones the reveal finds.
    for (int n = 1; n <= RmCredits::amount; ++n)
      engine.strings.Set("str_dialog_credits_names_" + std::to_string(n), texts.count(n) ? texts[n] : "x");
    game.common.MenuCredits();
    Wait(1.05);
    ASSERT_EQ(Room(), "rm_credits");
  }
  std::string Line(int n) {
    const engine::Object* o = engine.scene.Find("txt_credits_names_" + std::to_string(n));
    return o ? o->text : "<none>";
  }
  RmCredits& credits() { return *engine.modules.Get<RmCredits>(RmCredits::kName); }
  // Leaving as a tap does it: inside an engine callback, so a level switch waits for its end.
  void Leave() {
    engine::Engine::Dispatch guard(engine);
    credits().Exit();
  }
};

TEST(MenuCreditsText, CharactersFollowTheFirstByteAndTheRevealKeepsTheLineLength) {
  EXPECT_TRUE(RmCredits::Characters("").empty());
  // One character each of 1, 2, 3 and 4 bytes: ten bytes, four characters.
  EXPECT_EQ(RmCredits::Characters("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80").size(), 4u);
  EXPECT_EQ(RmCredits::Characters("a\xE2\x82").size(), 2u);  // a sequence cut off at the end
  const auto chars = RmCredits::Characters("\xC3\xA9t\xC3\xA9");
  // The index is that of the last character shown, from 0. Each hidden one becomes a single space
  // whatever its byte length, so the two-byte third character gives one space here.
  EXPECT_EQ(RmCredits::Revealed(chars, 0), "\xC3\xA9  ");
  EXPECT_EQ(RmCredits::Revealed(chars, 1), "\xC3\xA9t ");
  EXPECT_EQ(RmCredits::Revealed(chars, 2), "\xC3\xA9t\xC3\xA9");
}

TEST_F(MenuCredits, LinesAreRevealedLetterByLetterAndAGroupFadesBeforeTheNext) {
  Enter({{1, "abc"}, {2, "de"}});
  // The room opens 0.5 s into the switch; the first letter shows at once.
  EXPECT_EQ(Line(1).size(), 3u);
  Wait(0.3);
  EXPECT_EQ(Line(1), "abc");
  EXPECT_EQ(Line(2), "<none>");
  Wait(3.2);
  EXPECT_EQ(Line(1), "<none>");
  EXPECT_EQ(Line(2), "de");
}

TEST_F(MenuCredits, OneCharacterAndEmptyLinesCompleteAtOnceAndTheNextLineStartsInTheSameStep) {
  Enter({{5, "a"}, {6, ""}, {7, ""}, {8, "yz"}});
  // Groups 1 to 3 each hold and fade for 3.2 s after their last line.
  ASSERT_TRUE(WaitFor([this] { return Line(5) != "<none>"; }, 12));
  EXPECT_EQ(Line(5), "a");
  EXPECT_EQ(Line(6), "");
  ASSERT_TRUE(WaitFor([this] { return Line(7) != "<none>"; }, 5));
  EXPECT_EQ(Line(7), "");
  // The length is 2 from the first step because the hidden letter is a space; the first letter
  // alone is certain this early.
  EXPECT_EQ(Line(8).size(), 2u);
  EXPECT_EQ(Line(8)[0], 'y');
}

TEST_F(MenuCredits, AfterTheLastGroupTheCreditsStartOver) {
  Enter();
  // Groups count from 0. The eighteen before this one take about 18 * 3.2 = 57.6 s, within the
  // limit of 70.
  ASSERT_TRUE(WaitFor([this] { return credits().group == 18; }, 70));
  ASSERT_TRUE(WaitFor([this] { return credits().group == 0; }, 5));
  EXPECT_EQ(Line(1), "x");
}

TEST_F(MenuCredits, LeavingMidLineStopsTheRevealAndItsFades) {
  engine.settings.cheat = true;
  // Sixty letters keep the line in the middle of its reveal when the room is closed.
  Enter({{1, std::string(60, 'a')}});
  Wait(1.0);
  Tap("btn_credits_close");
  Wait(1.05);
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_FALSE(engine.scene.Exists("obj_credits_names"));
  EXPECT_FALSE(engine.timers.Playing("tmr_credits_show"));
  // Gives a timer or fade that outlived the room time to run into the deleted lines and log an
  // error.
  Wait(10);
  for (const std::string& line : engine.log.Lines()) EXPECT_EQ(line.find("Error:: "), std::string::npos) << line;
}

TEST_F(MenuCredits, FromTheMenuLeavingGoesBackToTheMenuAndTheMenuMusicPlays) {
  Enter();
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_rm_menu_env"));
  Wait(1.0);
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_maintheme_mus"));
  Leave();
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_click_menu_closedoor"), 1);
  Wait(1.05);
  EXPECT_EQ(Room(), "rm_menu");
}

TEST_F(MenuCredits, AWonStoryIsMarkedAtOpeningAndLeavingEndsItInTheMainMenu) {
  engine.profiles.Add("Alice");
  engine.profiles.SetCurrent("Alice");
  Start("menu", std::string("game"));
  Wait(1.05);
  track("std")["gamestart"] = true;
  global()["currentprogress"] = "std";
  global()["progress"]["std"]["win_absorption3"] = {{"done", 1}, {"start", 1}};
  game.common.MenuCredits();
  Wait(1.05);
  EXPECT_EQ(track("std")["gamewin"], true);
  EXPECT_EQ(track("std")["gamestart"], false);
  EXPECT_TRUE(Traced("story: finished std"));
  Leave();
  // The guard in Leave has ended by now, so the switch it held back is already in the trace.
  EXPECT_TRUE(Traced("level: switch common.Start('menu','game');"));
}

}  // namespace
}  // namespace curio::test
