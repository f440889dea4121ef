// The thirteen interface click messages reach the rules' handler of the same name, once, also after level
// switches: the receivers of the first start stay and are not made again.
#include "game/shell/messages.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// Each handler counts its call in heard under the message's name, and those that take an argument
// also store it in fields, so a test can check both the delivery and the unpacked value.
class InterfaceMessages : public GameTest {
 protected:
  std::map<std::string, int> heard;
  std::map<std::string, Json> fields;

  void SetUp() override {
    GameTest::SetUp();
    AddRoom("level1", "ho_desk1");
    AddChapter("level1", "std", "ho_desk1", {"ho_desk1"}, {"get_key"});
    Start();
    MakeProfile();
  }
  // The rules' handlers of this start, each counting under its message's name.
  void Listen() {
    // A start empties the rules' operations, so these handlers have to be set again after each
    // level switch; set earlier, they would be gone before the messages are sent.
    game::CommonImpl& r = rules();
    // The inner lambda copies the pointer m, since the parameter itself no longer exists when the
    // handler runs.
    auto count = [this](const char* m) { return [this, m] { ++heard[m]; }; };
    r.ButtonGuide_Click = count(game::msg::Event_ButtonGuide_Click);
    r.ButtonHint_Click = [this](bool s) {
      ++heard[game::msg::Event_ButtonHint_Click];
      fields["hint_state"] = s;
    };
    r.ButtonReset_Click = count(game::msg::Event_ButtonReset_Click);
    r.ButtonSkip_Click = [this](bool s) {
      ++heard[game::msg::Event_ButtonSkip_Click];
      fields["skip_ready"] = s;
    };
    r.ButtonLock_Click = count(game::msg::Event_ButtonLock_Click);
    r.ButtonMap_Click = count(game::msg::Event_ButtonMap_Click);
    r.ButtonMenu_Click = count(game::msg::Event_ButtonMenu_Click);
    r.FrameSubroom_Click = count(game::msg::Event_FrameSubroom_Click);
    r.Tutorial_Click = [this](const Json& id) {
      ++heard[game::msg::Event_Tutorial_Click];
      fields["button_id"] = id;
    };
    r.HoHint_NoObjects = count(game::msg::Event_HoHint_NoObjects);
    r.DialogHo_Show = count(game::msg::Event_DialogHo_Show);
    r.DialogHo_Hide = count(game::msg::Event_DialogHo_Hide);
    r.PanelNotification_Click = [this](const Json& t) {
      ++heard[game::msg::Event_PanelNotification_Click];
      fields["notification_type"] = t;
    };
  }
  // Four of the messages carry a field that the receiver must take out and pass on as the
  // handler's argument; the other nine are sent bare.
  void SendAll() {
    auto& bus = engine.bus;
    bus.Send(game::msg::Event_ButtonGuide_Click);
    bus.Send(game::msg::Event_ButtonHint_Click, Json{{"hint_state", true}});
    bus.Send(game::msg::Event_ButtonReset_Click);
    bus.Send(game::msg::Event_ButtonSkip_Click, Json{{"skip_ready", true}});
    bus.Send(game::msg::Event_ButtonLock_Click);
    bus.Send(game::msg::Event_ButtonMap_Click);
    bus.Send(game::msg::Event_ButtonMenu_Click);
    bus.Send(game::msg::Event_FrameSubroom_Click);
    bus.Send(game::msg::Event_Tutorial_Click, Json{{"button_id", "yes"}});
    bus.Send(game::msg::Event_HoHint_NoObjects);
    bus.Send(game::msg::Event_DialogHo_Show);
    bus.Send(game::msg::Event_DialogHo_Hide);
    bus.Send(game::msg::Event_PanelNotification_Click, Json{{"notification_type", "achievement"}});
  }
};

TEST_F(InterfaceMessages, EachReachesItsHandlerOnceAfterEveryLevelSwitch) {
  // The fixture has already started the game once, so both rounds test a later start. A receiver
  // made again at a start would call its handler twice, and one lost in the switch would not call
  // it at all.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    engine.SwitchLevel([this] { Start("level1"); });
    FinishSwitch();
    ASSERT_EQ(game.room.GetCurrent(), "ho_desk1");
    // Without this the second round would add to the first round's counts and find 2 for each
    // message.
    heard.clear();
    Listen();
    SendAll();
    // The size shows that no message went unheard, because a name enters the map only when its
    // handler runs; the loop then rules out double delivery.
    EXPECT_EQ(heard.size(), 13u);
    for (const auto& [m, n] : heard) EXPECT_EQ(n, 1) << m;
    EXPECT_EQ(fields["hint_state"], true);
    EXPECT_EQ(fields["skip_ready"], true);
    EXPECT_EQ(fields["button_id"], "yes");
    EXPECT_EQ(fields["notification_type"], "achievement");
  }
}

}  // namespace
}  // namespace curio::test
