// Mini-games: entry and exit with the saved skip fraction, the HUD swap, and the game-mode update.
#include <algorithm>

#include "play_fixture.hpp"

namespace curio::test {
namespace {

class MiniGame : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    rooms.push_back("mg_lock");
    rows = {{"win_lock", "mg_lock"}};
    Play();
    // Set before the room is entered, since the length of the skip recharge depends on the mode.
    global()["gamemode"] = 1;
    Goto("mg_lock");
  }
  Json& entry() { return track()["win_lock"]; }
  bool Shown(const std::string& root) { return engine.scene.At(root).visible && engine.scene.At(root).active; }
};

TEST_F(MiniGame, FirstEntryStartsAFullSkipRecharge) {
  // An empty name means the mini-game of the current room, here win_lock. The result is true on
  // the first entry and false on a later one.
  EXPECT_TRUE(game.cmn.MiniGameShow("", 0));
  Advance(0.31);
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["skiptimer"], 1);
  EXPECT_EQ(panel.info_shows, 1);
  EXPECT_TRUE(Shown("int_button_skip"));
  EXPECT_FALSE(Shown("int_button_hint"));
  EXPECT_EQ(Sounds("audio/aud_mgenter_sfx"), 1);
  // The skip button recharges like the hint button: 60 s in advanced mode.
  EXPECT_TRUE(skip_button().charging());
  EXPECT_EQ(skip_button().GetTimeFull(), 60);
  // The recharge starts on entry, not after the HUD swap: 60 - 0.31 = 59.69.
  EXPECT_NEAR(skip_button().GetTimeRemain(), 59.69, 1e-6);
}

TEST_F(MiniGame, LeavingKeepsTheShareStillToRunAndComingBackResumesIt) {
  game.cmn.MiniGameShow("", 0);
  Advance(15);
  EXPECT_TRUE(game.cmn.MiniGameHide(""));
  // The stored value is a share of the full time, not seconds: 15 of 60 s have run, so 45 / 60 =
  // 0.75. On return 0.75 * 60 gives 45 s again, and the time spent outside is not counted.
  EXPECT_NEAR(entry()["skiptimer"].get<double>(), 0.75, 1e-9);
  EXPECT_EQ(panel.info_hides, 1);
  Advance(0.31);
  EXPECT_TRUE(Shown("int_button_hint"));
  EXPECT_FALSE(Shown("int_button_skip"));

  EXPECT_FALSE(game.cmn.MiniGameShow("", 0));
  EXPECT_NEAR(skip_button().GetTimeRemain(), 45, 1e-9);
  // A click before it is ready says so, and marks the skip for the analytics.
  engine.bus.ClearLog();
  engine.scene.Fire("obj_int_button_skip_button", engine::Trigger::Down);
  const auto& sent = engine.bus.Log();
  auto click = std::find_if(sent.begin(), sent.end(),
                            [](const auto& m) { return m.message == game::msg::Event_ButtonSkip_Click; });
  ASSERT_NE(click, sent.end());
  EXPECT_EQ(click->fields["skip_ready"], false);
  EXPECT_TRUE(game.port.skip_mg);
  // The early click neither restarted nor shortened the recharge, so exactly the remaining 45 s
  // finish it.
  Advance(45);
  EXPECT_FALSE(skip_button().charging());
}

TEST_F(MiniGame, LeavingADoneOrNeverStartedGameChangesNothing) {
  EXPECT_FALSE(game.cmn.MiniGameHide("other"));
  EXPECT_FALSE(track()["win_other"].contains("skiptimer"));
  game.cmn.MiniGameShow("", 0);
  // A done game keeps its stored share: the value is still the 1 written on entry, and the panel
  // gets no further hide.
  entry()["done"] = 1;
  const int hides = panel.info_hides;
  EXPECT_FALSE(game.cmn.MiniGameHide(""));
  EXPECT_EQ(panel.info_hides, hides);
  EXPECT_EQ(entry()["skiptimer"], 1);
}

class GameModeUpdate : public PlayTest {
 protected:
  std::vector<std::string> ran;
  void SetUp() override {
    PlayTest::SetUp();
    rows = {{"get_bag", "rm_a"}};
    Play();
    // The last argument ties a handler to a room. Play is in rm_a, so a runs at once, b has to
    // wait for rm_b, and the empty room lets the third run anywhere.
    game.cmn.AddSubscriber(
        "update_game_mode_a", [this] { ran.push_back("a"); }, "rm_a");
    game.cmn.AddSubscriber(
        "update_game_mode_b", [this] { ran.push_back("b"); }, "rm_b");
    game.cmn.AddSubscriber(
        "update_game_mode_level1_inv_deploy", [this] { ran.push_back("inv"); }, "");
  }
  // The deployed object names its item: deploy_inv_bag belongs to inv_bag, whose marker is the
  // child inv_bag_plus.
  void Deploy() {
    Put("level1_inv_deploy", engine::Scene::kLevel);
    Put("deploy_inv_bag", "level1_inv_deploy");
    Put("inv_bag", engine::Scene::kInterface);
    Put("inv_bag_plus", "inv_bag");
  }
  void Update() { rules().UpdateGameModeRules(); }
  bool Plus() { return engine.scene.At("inv_bag_plus").visible; }
};

TEST_F(GameModeUpdate, RunsTheRoomsHandlersAndStopsWithoutCloseUps) {
  Update();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "inv"}));
  // The handler of the room off screen waits for its room, once however often the mode is applied.
  Update();
  EXPECT_EQ(game.cmn.event_queue.Count("update_game_mode_b"), 1u);
  Goto("rm_b");
  EXPECT_NE(std::find(ran.begin(), ran.end(), "b"), ran.end());
}

TEST_F(GameModeUpdate, PlusMarkersFollowTheMode) {
  Deploy();
  global()["gamemode"] = 2;
  Update();
  EXPECT_FALSE(Plus());
  global()["gamemode"] = 3;
  // In mode 3 the custom setting plus_inv decides; modes 2 and 0 hide and show the marker without
  // it being changed.
  global()["gamemode_custom"] = {{"plus_inv", false}};
  Update();
  EXPECT_FALSE(Plus());
  global()["gamemode_custom"]["plus_inv"] = true;
  Update();
  EXPECT_TRUE(Plus());
  // Mode 2 hides the marker again first; otherwise mode 0 could pass merely by leaving it visible
  // from mode 3.
  global()["gamemode"] = 2;
  Update();
  global()["gamemode"] = 0;
  Update();
  EXPECT_TRUE(Plus());
}

}  // namespace
}  // namespace curio::test
