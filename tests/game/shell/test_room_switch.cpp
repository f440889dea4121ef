#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using V = std::vector<std::string>;

class RoomSwitch : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseScriptedBridge();
    for (const char* r : {"rm_a", "rm_b", "ho_desk1"}) AddRoom("level1", r);
    Start();
    MakeProfile();
    for (const char* r : {"rm_a", "rm_b", "ho_desk1"}) engine.modules.Load(game::ModulePath("level1", r));
  }
  TestRoom& Room(const std::string& r) { return *engine.modules.Get<TestRoom>(r); }
  int Saves() const {
    int n = 0;
    for (const std::string& a : engine.profiles.Actions()) n += a.rfind("save", 0) == 0;
    return n;
  }
};

TEST_F(RoomSwitch, LifeCycleThroughTheBlackScreen) {
  game.room.Switch("rm_a");
  // The first switch has no old room: only the fade-in runs.
  EXPECT_EQ(calls, (V{"rm_a.PreOpen"}));
  engine.Advance(0.51);
  EXPECT_EQ(calls, (V{"rm_a.PreOpen", "rm_a.Open"}));
  calls.clear();

  game.room.Switch("rm_b");
  EXPECT_EQ(calls, (V{"rm_a.PreClose"}));
  EXPECT_FALSE(Find("rm_a")->active);
  engine.Advance(0.51);
  EXPECT_EQ(calls, (V{"rm_a.PreClose", "rm_a.Close", "rm_b.PreOpen"}));
  EXPECT_EQ(engine.scene.ParentName("rm_a"), engine::Scene::kRoomHub);
  EXPECT_EQ(engine.scene.ParentName("rm_b"), engine::Scene::kLevelInternal);
  engine.Advance(0.51);
  EXPECT_EQ(calls.back(), "rm_b.Open");
  EXPECT_TRUE(Find("rm_b")->active && Find("rm_b")->input);
  EXPECT_FALSE(Find("spr_room_black_screen")->visible);
  // The room on screen: the old one until the black screen is up, then the new one.
  EXPECT_EQ(Room("rm_a").seen_current, (V{"rm_a", "rm_a", "rm_a", "rm_a"}));
  EXPECT_EQ(Room("rm_b").seen_current, (V{"rm_b", "rm_b"}));
}

// A room whose scene file is missing or unreadable has no objects: entering it would leave nothing but the input
// lock on screen. The switch is refused in every build, with an error, and the player stays where they were.
TEST_F(RoomSwitch, ARoomWithoutItsSceneObjectsIsNotEntered) {
  game.room.Switch("rm_a");
  FinishSwitch();
  calls.clear();
  engine.scene.Delete("rm_b");
  game.room.Switch("rm_b");
  FinishSwitch();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
  EXPECT_TRUE(Find("rm_a")->active && Find("rm_a")->input);
  EXPECT_TRUE(engine.log.Contains("Error:: room switch refused: \"rm_b\" has no scene objects"));
  game.room.Switch("rm_a");  // the switcher is not left busy
  FinishSwitch();
  EXPECT_EQ(calls.back(), "rm_a.Open");
}

// Asked through the shell, such a room is refused before any of the change: the room to come back to stays the
// one entered, the economy is not asked, the queue waits and the platform hears of no move.
TEST_F(RoomSwitch, ARefusedRoomIsNeverRecorded) {
  bridge().SetAnswer(engine::bridge_req::kLedgerType, "energy");
  game.prg.current = "std";
  game.common.GotoRoom("rm_a", 0, false);
  FinishSwitch();
  int asked = 0;
  game.port_common.CheckEnergy = [&](const std::string&, bool) { return ++asked, true; };
  engine.scene.Delete("ho_desk1");  // its scene file did not load
  std::vector<std::string> ran;
  // "rm_menu" is a room of another level: none of its objects are here.
  for (const char* refused : {"rm_menu", "ho_desk1"}) {
    game.cmn.AddSubscriber(
        "get_key", [&] { ran.push_back("final"); }, refused);
    game.common.AddSubscribersToQueue("get_key");
    bridge().ClearCalls();
    game.common.GotoRoom(refused, 0, false);
    FinishSwitch();
    EXPECT_TRUE(engine.log.Contains(std::string("Error:: room switch refused: \"") + refused + "\" has no scene"));
    EXPECT_EQ(track()["common"]["currentroom"], "rm_a") << refused;
    EXPECT_EQ(game.common.GetCurrentRoom(), "rm_a") << refused;
    EXPECT_EQ(game.room.GetCurrent(), "rm_a") << refused;
    EXPECT_TRUE(ran.empty()) << refused;
    EXPECT_EQ(asked, 0) << refused;
    EXPECT_TRUE(bridge().Calls().empty()) << refused;
  }
  // The next room that is entered is recorded as ever.
  game.common.GotoRoom("rm_b", 0, false);
  FinishSwitch();
  EXPECT_EQ(track()["common"]["currentroom"], "rm_b");
}

TEST_F(RoomSwitch, SameRoomAgainRunsTheWholeSequenceWithASave) {
  game.room.SetAutosave(true);
  game.room.Switch("rm_a");
  FinishSwitch();
  const int saves = Saves();
  calls.clear();
  game.room.Switch("rm_a");
  FinishSwitch();
  EXPECT_EQ(calls, (V{"rm_a.PreClose", "rm_a.Close", "rm_a.PreOpen", "rm_a.Open"}));
  EXPECT_EQ(Saves(), saves + 1);
  game.room.SetAutosave(false);
  game.room.Switch("rm_b");
  FinishSwitch();
  EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(RoomSwitch, ASwitchAskedDuringASwitchRunsAfterIt) {
  game.room.Switch("rm_a");
  game.room.Switch("rm_b");
  FinishSwitch();
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_b");
  EXPECT_EQ(calls, (V{"rm_a.PreOpen", "rm_a.Open", "rm_a.PreClose", "rm_a.Close", "rm_b.PreOpen", "rm_b.Open"}));
}

// A leave handler that asks again, from inside the switch, for the room already on its way makes no second trip.
TEST_F(RoomSwitch, ASwitchToTheRoomAlreadyOnItsWayIsNotRepeated) {
  game.room.Switch("rm_a");
  FinishSwitch();
  calls.clear();
  game.room.Switch("rm_b");
  game.room.Switch("rm_b");
  engine.Advance(0.51);
  game.room.Switch("rm_b");
  FinishSwitch();
  FinishSwitch();
  EXPECT_EQ(calls, (V{"rm_a.PreClose", "rm_a.Close", "rm_b.PreOpen", "rm_b.Open"}));
}

TEST_F(RoomSwitch, GotoRoomRecordsAndRunsTheQueue) {
  game.prg.current = "std";
  std::vector<std::string> ran;
  game.cmn.AddSubscriber(
      "get_key", [&] { ran.push_back("final"); }, "rm_b");
  game.common.AddSubscribersToQueue("get_key");
  game.common.GotoRoom("rm_a", 0, false);
  FinishSwitch();
  game.common.GotoRoom("rm_b", 1, false);
  // Before the switch even starts.
  EXPECT_EQ(ran, (V{"final"}));
  EXPECT_EQ(game.common.GetCurrentRoom(), "rm_b");
  EXPECT_EQ(game.common.GetPrevRoom(), "rm_a");
  EXPECT_EQ(track()["common"]["currentroom"], "rm_b");
  auto moves = Stats("ChangeLocation");
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0]["name_out"], "empty");
  EXPECT_EQ(moves[1]["name_out"], "rm_a");
  EXPECT_EQ(moves[1]["name_input"], "rm_b");
  EXPECT_EQ(bridge().Last(engine::bridge_req::kLocation)->fields["room"], "rm_b");
  EXPECT_EQ(global()["last_energy_event"], "main_screen");
  EXPECT_EQ(global()["openho"]["open_status"], "closed");
  FinishSwitch();

  // Without recording, or in the menu, nothing is recorded and the queue waits.
  game.common.AddSubscribersToQueue("get_key");
  game.common.GotoRoom("rm_a", 0, true);
  FinishSwitch();
  game.cmn.is_inmenunow = true;
  game.common.GotoRoom("rm_b", 0, false);
  FinishSwitch();
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(game.common.GetCurrentRoom(), "rm_b");
  EXPECT_EQ(game.room.GetCurrent(), "rm_b");
  EXPECT_EQ(track()["common"]["currentroom"], "rm_b");
}

TEST_F(RoomSwitch, AHiddenObjectSceneRefusedByTheGateChangesNothing) {
  bridge().SetAnswer(engine::bridge_req::kLedgerType, "energy");
  int asked = 0;
  game.port_common.CheckEnergy = [&](const std::string& action, bool) {
    ++asked;
    EXPECT_EQ(action, "openho");
    return false;
  };
  // With no room on screen yet the scene is entered either way.
  game.common.GotoRoom("ho_desk1", 0, false);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "ho_desk1");
  game.common.GotoRoom("rm_a", 0, false);
  FinishSwitch();
  calls.clear();

  game.common.GotoRoom("ho_desk1", 0, false);
  FinishSwitch();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
  EXPECT_EQ(game.common.GetCurrentRoom(), "rm_a");
  EXPECT_EQ(global()["openho"]["next_step_name"], "ho_desk1");
  EXPECT_EQ(bridge().Last(engine::bridge_req::kLocation)->fields["room"], "ho_desk1");
  EXPECT_EQ(asked, 2);
}

TEST_F(RoomSwitch, EnteringAScenesStartsItsStopwatch) {
  bridge().UseLedger();
  game.common.GotoRoom("ho_desk1", 0, false);
  EXPECT_EQ(Named("startProgressionEvent").size(), 1u);
  EXPECT_TRUE(engine.scene.Exists("tmr_enter_subgame_ho_desk1"));
  EXPECT_EQ(global()["ho_and_mg"]["previous"], "ho_desk1");
  EXPECT_EQ(global()["energy_count_start"], 50);  // the coins economy counts coins
  FinishSwitch();
  // Entering it again while its stopwatch runs sends no second start.
  game.common.GotoRoom("ho_desk1", 0, false);
  EXPECT_EQ(Named("startProgressionEvent").size(), 1u);
}

// The switch announces a change and the economy, the phone layer, the analytics and the sub-game stopwatch act
// on it, each once (the port table is built twice in a start) and in the order the switch has always run them.
TEST_F(RoomSwitch, OnAPhoneEveryLayerActsOnceOnAChangeInTheSwitchsOrder) {
  engine.settings.platform = "ios";
  bridge().SetAnswer(engine::bridge_req::kLedgerType, "energy");
  game.common.GotoRoom("rm_a", 0, false);
  FinishSwitch();
  // Each layer's share leaves a mark among the platform's requests, so one list holds the whole order.
  auto mark = [this](const std::string& what) { bridge().Request("test.mark", Json{{"at", what}}); };
  bool admit = false;
  game.port_common.CheckEnergy = [&](const std::string&, bool) {
    mark("gate");
    return admit;
  };
  game.cmn.AddSubscriber(
      "get_key", [&] { mark("queue"); }, "ho_desk1");
  game.port.GrmLightOn = [&](const std::string& r) { mark("light " + r); };
  game.port.Scale = [&](int, const std::string& r) { mark("scale " + r); };
  const auto zoom = engine.bus.Subscribe(engine::msg::kLevelResetZoomHo, [&](const Json&) { mark("zoom reset"); });
  auto order = [this] {
    V seen;
    for (const auto& c : bridge().Calls()) {
      if (c.name == "test.mark")
        seen.push_back(c.fields["at"].get<std::string>());
      else if (c.name == engine::bridge_req::kLocation)
        seen.push_back("location " + c.fields["room"].get<std::string>());
      else if (c.name == engine::bridge_req::kStatistics || c.name == engine::bridge_req::kNamedEvent)
        seen.push_back(c.fields.value("id", c.fields.value("name", "")));
    }
    return seen;
  };

  // Refused: the platform hears where the player wanted to go, and nothing else happens.
  bridge().ClearCalls();
  game.common.AddSubscribersToQueue("get_key");
  game.common.GotoRoom("ho_desk1", 0, false);
  EXPECT_EQ(order(), (V{"location ho_desk1", "gate"}));

  admit = true;
  bridge().ClearCalls();
  game.common.GotoRoom("ho_desk1", 0, false);
  EXPECT_EQ(order(), (V{"location ho_desk1", "gate", "queue", "light ho_desk1", "zoom reset", "scale ho_desk1",
                        "ChangeLocation", "startProgressionEvent", "location ho_desk1"}));
  engine.bus.Unsubscribe(zoom);
}

TEST_F(RoomSwitch, TheMenuRoomsGetNoGameModeUpdate) {
  AddRoom("menu", "rm_menu");
  engine.modules.Load(game::ModulePath("menu", "rm_menu"));
  int updates = 0;
  rules().UpdateGameModeRules = [&] { ++updates; };
  game.room.Switch("rm_menu");
  FinishSwitch();
  EXPECT_EQ(updates, 0);
  game.room.Switch("rm_a");
  FinishSwitch();
  EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace curio::test
