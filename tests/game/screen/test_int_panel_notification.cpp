// The notification panel: the queue, the slides, the auto-hide and the click message.
#include "game/widgets/int_panel_notification.hpp"

#include "game/shell/cursors.hpp"
#include "game/shell/messages.hpp"
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::IntPanelNotification;
using State = IntPanelNotification::State;

// Starts the game with a notification panel and drives it through the facade. A notice slides in
// for 0.6 s, stays for 4 s and slides out for 0.6 s, so a full turn takes 5.2 s; the waits in the
// tests are sums of these.
class PanelNotification : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    Start();
    // The panel has its own call instead of WidgetAdd; the 10 becomes its z.
    game.interface.PanelNotificationAdd(10);
    panel = engine.modules.Get<IntPanelNotification>(IntPanelNotification::kName);
    ASSERT_NE(panel, nullptr);
  }
  void Send(const std::string& type, Json data = Json::object()) { game.interface.PanelNotificationShow(type, data); }
  // Counts the click messages in the bus log since it was last cleared.
  int Clicks() const {
    int n = 0;
    for (const auto& s : engine.bus.Log()) n += s.message == game::msg::Event_PanelNotification_Click;
    return n;
  }
  double SlideX() { return Obj(IntPanelNotification::kSlidingRoot).x; }

  IntPanelNotification* panel = nullptr;
};

TEST_F(PanelNotification, IsACustomWidgetAnchoredLeft) {
  EXPECT_TRUE(iface().IsAdded(game::InterfaceWidget_PanelNotification));
  EXPECT_EQ(Obj(IntPanelNotification::kName).z, 10);
  EXPECT_EQ(engine.scene.ParentName(IntPanelNotification::kImplStorage), IntPanelNotification::kStorage);
  EXPECT_EQ(panel->state(), State::Hidden);
  // On a 1366-wide screen the panel moves left with the edge.
  engine.settings.app_width = 1366;
  engine.bus.Send(game::Command_Interface_UpdateTextures);
  // The screen is 342 wider than 1024, half of it on either side: -342 / 2 = -171.
  EXPECT_EQ(Obj("int_panel_notification_impl").x, -171);
}

TEST_F(PanelNotification, ThreeNoticesFollowEachOtherAndEachStaysFourSeconds) {
  Send("achievement", Json{{"text", "First"}});
  Send("coin");
  Send("achievement");
  EXPECT_EQ(panel->state(), State::SlidingIn);
  // The first notice leaves the queue as soon as it starts to slide, so two of three are left.
  EXPECT_EQ(panel->queued(), 2u);
  EXPECT_EQ(engine.scene.ParentName("obj_int_panel_notification_achievement"), IntPanelNotification::kSlidingRoot);
  EXPECT_EQ(Obj("txt_int_panel_notification_achievement").text, "First");
  // The panel takes no input while it slides, and gets it once it stands at x 128.
  EXPECT_FALSE(Obj(IntPanelNotification::kName).input);
  Advance(0.61);
  EXPECT_EQ(panel->state(), State::Shown);
  EXPECT_DOUBLE_EQ(SlideX(), 128);
  EXPECT_TRUE(Obj(IntPanelNotification::kName).input);
  // The clock reads 4.51 s here, just short of 0.6 + 4 = 4.6; the 0.2 s below pass that mark.
  Advance(3.9);
  EXPECT_EQ(panel->state(), State::Shown);
  Advance(0.2);  // 4 s after it was shown
  EXPECT_EQ(panel->state(), State::SlidingOut);
  // Now at 5.31 s, past the 5.2 s turn, so the second notice has been sliding for 0.11 s.
  Advance(0.6);
  // The first went back to the storage and the second slides in.
  EXPECT_EQ(panel->state(), State::SlidingIn);
  EXPECT_EQ(panel->current_type(), "coin");
  EXPECT_EQ(engine.scene.ParentName("obj_int_panel_notification_achievement"), IntPanelNotification::kStorage);
  EXPECT_EQ(engine.scene.ParentName("obj_int_panel_notification_coin"), IntPanelNotification::kSlidingRoot);
  // One full turn, which keeps the clock 0.11 s into the next notice.
  Advance(0.6 + 4 + 0.6);
  EXPECT_EQ(panel->current_type(), "achievement");
  EXPECT_EQ(panel->queued(), 0u);
  Advance(0.6 + 4 + 0.6);
  EXPECT_EQ(panel->state(), State::Hidden);
  EXPECT_FALSE(Obj(IntPanelNotification::kName).visible);
  EXPECT_FALSE(Obj(IntPanelNotification::kName).active);
  EXPECT_EQ(panel->current_type(), "achievement");  // kept until the next notice is prepared
  // Hiding by the timer must not be reported as a click.
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(PanelNotification, ANoticeSentDuringTheSlideOutFollowsRightAfterIt) {
  Send("coin");
  // 4.9 s lies between the start of the slide out at 4.6 and its end at 5.2.
  Advance(0.6 + 4.0 + 0.3);
  ASSERT_EQ(panel->state(), State::SlidingOut);
  Send("achievement");
  EXPECT_EQ(panel->queued(), 1u);
  // Passes 5.2 s by 0.01: the waiting notice starts with no hidden pause between.
  Advance(0.31);
  EXPECT_EQ(panel->state(), State::SlidingIn);
  EXPECT_EQ(panel->current_type(), "achievement");
}

TEST_F(PanelNotification, HideWhileSlidingInDoesNothing) {
  Send("coin");
  Advance(0.3);
  // The request is dropped, not kept for later: the panel still stays its full time, shown at 4.5
  // s and sliding out at 4.7 s.
  game.interface.PanelNotificationHide();
  EXPECT_EQ(panel->state(), State::SlidingIn);
  Advance(0.3 + 3.9);
  EXPECT_EQ(panel->state(), State::Shown);
  Advance(0.2);
  EXPECT_EQ(panel->state(), State::SlidingOut);
}

TEST_F(PanelNotification, AClickReportsTheTypeAndSlidesOutAtOnce) {
  Send("coin");
  // A click during the slide-in is still reported, but does not hide the panel.
  engine.scene.Fire("btn_int_panel_notification_coin_goto", engine::Trigger::Down);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(panel->state(), State::SlidingIn);
  // 1.0 s is well before the timer's end at 4.6 s, so the slide out below can come from the click
  // alone.
  Advance(1.0);
  ASSERT_EQ(panel->state(), State::Shown);
  // Drops the first click from the log, so that the count and the last message below belong to the
  // second.
  engine.bus.ClearLog();
  engine.scene.Fire("btn_int_panel_notification_coin_goto", engine::Trigger::Down);
  EXPECT_EQ(panel->state(), State::SlidingOut);
  ASSERT_EQ(Clicks(), 1);
  EXPECT_EQ(engine.bus.Log().back().fields, (Json{{"notification_type", "coin"}}));
  // The timer is stopped with the click, so it cannot fire during the slide out or into a
  // following notice.
  EXPECT_FALSE(engine.timers.Playing(IntPanelNotification::kTimer));
  // The shell hands the click on to the rules.
  EXPECT_TRUE(LogHas("Notification Panel Clicked. Notification type: coin"));
  Advance(0.61);
  EXPECT_EQ(panel->state(), State::Hidden);
}

TEST_F(PanelNotification, TheGoButtonTakesATapAndFadesItsHighlight) {
  Send("achievement");
  Advance(0.61);
  const std::string focus = "spr_int_panel_notification_achievement_goto_focus";
  // Set halfway, so that both the rise to 1 in 0.15 s and the fall to 0 in 0.3 s are real changes.
  Obj(focus).alpha = 0.5;
  engine.scene.Fire("btn_int_panel_notification_achievement_goto", engine::Trigger::Enter);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_HAND);
  Advance(0.151);
  EXPECT_DOUBLE_EQ(Obj(focus).alpha, 1);
  engine.scene.Fire("btn_int_panel_notification_achievement_goto", engine::Trigger::Leave);
  Advance(0.301);
  EXPECT_DOUBLE_EQ(Obj(focus).alpha, 0);
  // A player's tap on the shown panel reaches the button.
  engine.input.TapObject("btn_int_panel_notification_achievement_goto");
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(PanelNotification, ATypeWithoutItsGroupIsLoggedAndTheQueueGoesOn) {
  Send("unknown");
  Send("coin");
  EXPECT_TRUE(LogHas("no group for the type \"unknown\""));
  Advance(0.6 + 4 + 0.6);
  // After one full turn the coin is the current type, so a notice without a group does not block
  // those behind it.
  EXPECT_EQ(panel->current_type(), "coin");
}

TEST_F(PanelNotification, WithoutThePanelTheFacadeDoesNothing) {
  // With the panel gone, both facade calls must return quietly and must not create its objects
  // again.
  game.interface.WidgetRemove(game::InterfaceWidget_PanelNotification);
  Send("coin");
  game.interface.PanelNotificationHide();
  EXPECT_FALSE(engine.scene.Exists(IntPanelNotification::kName));
}

}  // namespace
}  // namespace curio::test
