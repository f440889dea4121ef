// The achievement notice: its slide in and out, the stay with the pointer on its button, its own queue, the
// button that leads to the achievements room and its place on wide screens.
#include "game/levels/menu/rm_achievements/rm_achievements.hpp"
#include "game/screen/int_achievements.hpp"
#include "game/rules/play_fixture.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::test {
namespace {

class Notice : public PlayTest {
 protected:
  // The room list and the achievements switch are set before Play(), which each test calls itself;
  // a test that needs other rooms replaces the list first.
  void SetUp() override {
    PlayTest::SetUp();
    rooms = {"rm_a", "rm_achievements"};
    with_achievements = true;
  }
  game::IntAchievements& notice() { return *engine.modules.Get<game::IntAchievements>("int_achievements"); }
  double PanelX() { return engine.scene.At(game::IntAchievements::kPanel).x; }
  // Fires the trigger straight on the button object, so neither the pointer's position nor the
  // panel's place matters.
  void Button(engine::Trigger t) { engine.scene.Fire(game::IntAchievements::kButton, t); }
};

// The timeline is 0.6 s in, 3 s standing, 0.6 s out. The checks sit close to both sides of the
// turn at 3.6 s: at 3.55 s the panel is still at 200, at 3.65 s it has left, and at 4.25 s it is
// back at -200.
TEST_F(Notice, SlidesInStandsThreeSecondsAndSlidesOut) {
  UseScriptedBridge();
  Play();
  notice().Show("ho_one_min");
  EXPECT_TRUE(game.int_.IsShowAchiev());
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_achievement_show"), 1);
  EXPECT_EQ(engine.scene.At(game::IntAchievements::kText).text_key, "str_achievements_name_ho_one_min");
  const engine::Object& icon = engine.scene.At(game::IntAchievements::kIcon);
  EXPECT_EQ(icon.picture, "assets/levels/menu/rm_achievements/layers/icon/ho_one_min");
  EXPECT_DOUBLE_EQ(icon.x, -3);
  EXPECT_DOUBLE_EQ(icon.y, 1);
  const auto sent = Stats("GotAchievs");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["achive_name"], "ho_one_min");
  engine.Advance(0.3);
  EXPECT_GT(PanelX(), -200);
  EXPECT_LT(PanelX(), 200);
  // The panel takes no input while it moves; the flag comes on with the end of the slide.
  EXPECT_FALSE(engine.scene.At(game::IntAchievements::kPanel).input);
  engine.Advance(0.3);
  EXPECT_DOUBLE_EQ(PanelX(), 200);
  EXPECT_TRUE(engine.scene.At(game::IntAchievements::kPanel).input);
  engine.Advance(2.95);
  EXPECT_DOUBLE_EQ(PanelX(), 200);
  engine.Advance(0.1);
  EXPECT_LT(PanelX(), 200);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_achievement_hide"), 1);
  engine.Advance(0.6);
  EXPECT_DOUBLE_EQ(PanelX(), -200);
  EXPECT_FALSE(game.int_.IsShowAchiev());
  EXPECT_FALSE(engine.scene.At("int_achievements").visible);
  // The text object is deleted when the notice has gone, not just hidden, so code that reads it
  // must first know that a notice is shown.
  EXPECT_FALSE(engine.scene.Exists(game::IntAchievements::kText));
  EXPECT_EQ(notice().Current(), "");
}

TEST_F(Notice, NamesThatArriveWhileOneStandsFollowOneByOne) {
  Play();
  // The three calls come without any time between them, so the first is shown and the other two
  // wait in the queue.
  for (const char* n : {"ho_ten_min", "ho_one_min", "mg_one_min"}) notice().Show(n);
  std::vector<std::string> seen{notice().Current()};
  // 130 steps of 0.1 s make 13 s, a little more than the 12.6 s three notices need. A name is
  // recorded when it differs from the last one seen, so the empty name between two notices is
  // passed over.
  for (int step = 0; step < 130; ++step) {
    engine.Advance(0.1);
    if (!notice().Current().empty() && notice().Current() != seen.back()) seen.push_back(notice().Current());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ho_ten_min", "ho_one_min", "mg_one_min"}));
  EXPECT_FALSE(notice().IsShown());  // 3 x (0.6 + 3 + 0.6) s
}

// One second of the three is used up when the pointer arrives, and the ten seconds under the
// pointer do not count. After it leaves, 2 s remain: still standing at 1.95 s, sliding at 2.05 s.
TEST_F(Notice, PointerOnTheButtonHoldsItThenTheRestOfTheStayRuns) {
  Play();
  notice().Show("ho_one_min");
  engine.Advance(1.6);  // stands since 1 s
  Button(engine::Trigger::Enter);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_HAND);
  engine.Advance(10);
  EXPECT_DOUBLE_EQ(PanelX(), 200);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_int_achievements_button_focus").alpha, 1);
  Button(engine::Trigger::Leave);
  engine.Advance(1.95);
  EXPECT_DOUBLE_EQ(PanelX(), 200);
  engine.Advance(0.1);
  EXPECT_LT(PanelX(), 200);
}

// The way back takes the full 0.6 s although it starts halfway: 0.56 s after Hide the notice still
// counts as shown, and at 0.61 s it is gone.
TEST_F(Notice, HideWhileSlidingInSlidesBackFromWhereItStands) {
  Play();
  notice().Show("ho_one_min");
  engine.Advance(0.3);
  const double at = PanelX();
  notice().Hide();
  engine.Advance(0.01);
  EXPECT_LT(PanelX(), at);
  EXPECT_GT(PanelX(), -200);
  engine.Advance(0.55);
  EXPECT_TRUE(notice().IsShown());
  engine.Advance(0.05);
  EXPECT_FALSE(notice().IsShown());
  EXPECT_DOUBLE_EQ(PanelX(), -200);
}

// The press stores the room to return to in previous_room, while the saved progress keeps rm_a as
// its current room even after the switch has finished.
TEST_F(Notice, ButtonLeadsToTheAchievementsRoomWithoutRecordingIt) {
  Play();
  notice().Show("ho_one_min");
  engine.Advance(0.6);
  Button(engine::Trigger::Down);
  EXPECT_EQ(global()["achievements"]["previous_room"], "rm_a");
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_achievements");
  EXPECT_EQ(global()["progress"]["std"]["common"]["currentroom"], "rm_a");
  engine.Advance(0.7);
  EXPECT_FALSE(notice().IsShown());
}

TEST_F(Notice, TheAchievementsRoomLetsTheLockGoAndItsExitGivesTheSceneTimerBack) {
  // The fixture's entry for rm_achievements is left out because the real room module is
  // registered, loaded and initialised by hand below.
  rooms = {"rm_a"};
  Play();
  game::RegisterModule<game::RmAchievements>(game, game::RmAchievements::kPath);
  auto* room = dynamic_cast<game::GameModule*>(engine.modules.Load(game::RmAchievements::kPath));
  ASSERT_NE(room, nullptr);
  room->Init();
  Put("tmr_common_anm", "rm_a");
  // The achievement is marked done but has no anim_played yet, so the room has a badge to reveal,
  // and the reveal sets the mark that is checked later.
  global()["achievements"]["ho_one_min"]["done"] = 1;
  notice().Show("ho_one_min");
  engine.Advance(0.6);
  Button(engine::Trigger::Down);
  // The scene timer stops at the press itself, before the switch has run, and starts again only
  // with the return to rm_a.
  EXPECT_FALSE(engine.scene.At("tmr_common_anm").active);
  engine.Advance(1.1);
  EXPECT_EQ(game.room.GetCurrent(), "rm_achievements");
  engine.Advance(1);  // the badge's reveal
  EXPECT_FALSE(engine.scene.At("obj_int_lock").input);
  EXPECT_EQ(global()["achievements"]["ho_one_min"]["anim_played"], true);
  engine.scene.Fire("obj_achievements_btn_exit", engine::Trigger::Down);
  engine.Advance(1.1);
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
  EXPECT_TRUE(engine.scene.At("tmr_common_anm").active);
}

// The room is missing from the list, so the switch is refused. The input lock must then be off and
// the player still in rm_a, or the game would stand there taking no clicks.
TEST_F(Notice, ButtonOfAnAchievementsRoomThatCannotOpenLocksNothing) {
  rooms = {"rm_a"};
  Play();
  notice().Show("ho_one_min");
  engine.Advance(0.6);
  Button(engine::Trigger::Down);
  engine.Advance(0.8);
  EXPECT_TRUE(LogHas("room switch refused: \"rm_achievements\""));
  EXPECT_FALSE(engine.scene.At("obj_int_lock").input);
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
}

TEST_F(Notice, KeepsToTheLeftEdgeOfAWideScreenWithoutDrift) {
  // The width is set before Play(), so the interface is placed for it from the start. The shift of
  // 171 is half of 1366 - 1024.
  engine.settings.app_width = 1366;
  Play();
  EXPECT_DOUBLE_EQ(engine.scene.At("int_achievements").x, -171);
  const double other = engine.scene.At(game::IntAchievements::kOther).x;
  EXPECT_DOUBLE_EQ(other, 171);  // held at its design place on the screen
  // The message is sent twice to show that the place is worked out afresh: a shift added to the
  // current x would leave the notice further left each time, at -342 after the first.
  engine.bus.Send(game::Command_Interface_UpdateTextures);
  engine.bus.Send(game::Command_Interface_UpdateTextures);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_achievements").x, -171);
  EXPECT_DOUBLE_EQ(engine.scene.At(game::IntAchievements::kOther).x, other);
}

}  // namespace
}  // namespace curio::test
