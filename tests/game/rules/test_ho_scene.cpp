// Hidden-object scenes: tasks, finds and marks across visits and saves, the task panel's countdown, and the won
// scene's completion with its dialog, analytics and return to the exit room.
#include "game/widgets/int_taskpanel.hpp"
#include "play_fixture.hpp"

namespace curio::test {
namespace {

using V = std::vector<std::string>;

// A scene that builds its task list as the chapters' scenes do.
class FakeHoScene : public game::RoomModule {
 public:
  // The fixture owns this record and the module holds only a reference, so counts outlive the
  // module. The constructor reads has_win and has_win_anim, so they must be set before the module
  // is built; switch_on_win is read when Win runs.
  struct Log {
    int completes = 0, wins = 0;
    bool switch_on_win = false;
    bool has_win = false;
    bool has_win_anim = false;
    int win_anims = 0;
  };
  FakeHoScene(game::Game& g, Log& log) : game::RoomModule(g, "ho_x"), log_(log) {
    auto& sc = engine().scene;
    if (!sc.Exists(Name())) sc.Create(Name(), engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    for (const char* o : {"spr_x_obj_1", "spr_x_obj_2", "spr_x_obj_3", "spr_x_win"}) {
      sc.Create(o, Name()).rect = {0, 0, 20, 20};
    }
    // Overriding Win or WinAnim isn't enough for the rules to use it: the class always overrides
    // both, yet with the flags off a won scene still shows the standard dialog. The flags decide
    // whether the op is declared.
    Declare({game::RoomOp::PreOpen, game::RoomOp::PreClose, game::RoomOp::HoComplete});
    if (log_.has_win) Declare({game::RoomOp::Win});
    if (log_.has_win_anim) Declare({game::RoomOp::WinAnim});
  }
  void Init() override {
    // A scene names its exit room at its Init.
    game.game.relations["ho_x"]["exitroom"] = "rm_a";
    game.cmn.AddSubscriber(
        "win_x", [this] { game.engine.scene.Delete("spr_x_never"); }, "ho_x");
  }
  void PreOpen() override {
    // Only the first visit sets up the entry and marks obj_2. On a return the event has started,
    // so the stored finds and marks are used as the player left them.
    if (!game.cmn.IsEventStart("win_x")) {
      game.cmn.InitHo("x");
      game.cmn.SetMarkedTask("x", "obj_2", {});
    }
    // The list is rebuilt on every opening; without the reset a module opened twice would append
    // its three tasks to the old ones.
    tasks = Json::array();
    auto& ui = game.interface;
    ui.TaskPanelTaskAdd(tasks, "obj_1", 1, 0, Json::array());
    // The mark comes from the stored state: 1 while obj_2 is still marked, 0 once it has been
    // unmarked, also in an earlier visit.
    ui.TaskPanelTaskAdd(tasks, "obj_2", 1, game.cmn.IsUnmarkedTask("x", "obj_2", "") ? 0 : 1, Json::array());
    ui.TaskPanelTaskAdd(tasks, "obj_3", 1, 0, Json::array());
    ui.TaskPanelShow(tasks, "");
  }
  void PreClose() override { game.interface.TaskPanelHide(); }
  void HoComplete() override {
    ++log_.completes;
    // Holds input from the last find until the won dialog is up, which then has to release this
    // lock.
    game.int_.Lock(true);
  }
  void Win() override {
    ++log_.wins;
    if (log_.switch_on_win) game.common.GotoRoom("rm_a", 1, false);
  }
  // The callback is dropped on purpose of the count alone: as it is never called, nothing after
  // the animation runs and the scene stays open.
  void WinAnim(std::function<void()>) override { ++log_.win_anims; }
  Json tasks;

 private:
  Log& log_;
};

class HoScene : public PlayTest {
 protected:
  FakeHoScene::Log log;
  // Rooms, event rows and relations are filled in here, before a test calls Play. The factory
  // reads log when it builds the module, so a test can still change the flags between SetUp and
  // Play.
  void SetUp() override {
    PlayTest::SetUp();
    rooms.push_back("ho_x");
    rows = {{"win_x", "ho_x"}};
    relations = {{"ho_x", {{"exitroom", "rm_a"}}}};
    engine.modules.Register(game::ModulePath("level1", "ho_x"),
                            [this] { return std::make_unique<FakeHoScene>(game, log); });
  }
  // Looked up anew at each call, so it also reaches the right entry after a test has replaced the
  // whole global state and loaded a save.
  Json& entry() { return track()["win_x"]; }
  // The object's name follows from the task's: obj_1 is found through spr_x_obj_1, one of the
  // sprites the scene's constructor creates.
  void Find(const std::string& task) { game.cmn.HoTaskFind("spr_x_" + task, task, "", false, false); }
  void WonDialogUp() {
    engine.bus.Send(game::msg::Event_DialogHo_Show);
    Advance(0.61);
  }
  void ClickWonDialog() { engine.scene.Fire("obj_int_dialog_ho_button", engine::Trigger::Down); }
  // What a won scene reports as spent after two hints charged in it, in the given economy.
  Json SpentOfAWinWithTwoHints(int balance) {
    // A mobile platform is needed for the report; with the fixture's default platform a win sends
    // no analytics.
    engine.settings.platform = "android";
    auto& b = UseScriptedBridge();
    b.UseLedger();
    b.ledger().energy = 100;
    b.ledger().coins = 45;
    Play();
    rules().balance_type = balance;
    game.port_common.CheckEnergy("hint", false);  // before the scene: not part of it
    Goto("ho_x");
    game.port_common.CheckEnergy("hint", true);  // only asked: nothing taken
    game.port_common.CheckEnergy("hint", false);
    game.port_common.CheckEnergy("hint", false);
    // The purchase lifts the coins far above their level on entry, so entry balance minus final
    // balance would come out negative. Only summing the charges themselves gives the expected 20
    // in the coins economy.
    b.ledger().coins += 500;  // bought meanwhile: not spending
    for (const char* t : {"obj_1", "obj_2", "obj_3"}) Find(t);
    engine.bus.Send(game::msg::Event_DialogHo_Show);
    const auto finish = Named("finishProgressionEvent");
    // A wrong number of reports comes back as a string, which cannot equal the expected number, so
    // the failed comparison prints how many were sent.
    if (finish.size() != 1) return "reported " + std::to_string(finish.size()) + " times";
    return finish[0]["spent"];
  }
};

TEST_F(HoScene, FindsAndMarksSurviveLeavingAndSaving) {
  Play();
  Goto("ho_x");
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["hint_clk"], false);
  EXPECT_EQ(panel.tasks[1]["marked"], 1);
  Find("obj_1");
  game.cmn.UnmarkTask("x", "obj_2", "");
  EXPECT_EQ(panel.finds, V{"tsk_x_obj_1"});
  EXPECT_EQ(panel.marks, (std::vector<std::pair<std::string, int>>{{"tsk_x_obj_2", 0}}));
  Goto("rm_a");  // the switch saves

  // The saved file holds the scene's finds and marks.
  global() = Json::object();
  // The state was emptied just above, so everything checked from here on has come out of the saved
  // file.
  ASSERT_TRUE(engine.profiles.LoadCurrent());
  EXPECT_EQ(entry()["found"], (Json::array({{{"task", "obj_1"}, {"object", "spr_x_obj_1"}}})));
  EXPECT_EQ(entry()["unmark"]["obj_2"]["done"], 1);

  Goto("ho_x");
  ASSERT_EQ(panel.tasks.size(), 3u);
  // A found task stays in the list with its count used up: the scene adds it with count 1, one
  // stored find is taken off, and 0 remains.
  EXPECT_EQ(panel.tasks[0], (Json{{"name", "tsk_x_obj_1"}, {"count", 0}, {"marked", 0}, {"hint", Json::array()}}));
  EXPECT_EQ(panel.tasks[1]["marked"], 0);
  // Two left: the second find does not finish the scene, the third does.
  Find("obj_2");
  EXPECT_EQ(entry()["done"], 0);
  Find("obj_3");
  EXPECT_EQ(entry()["done"], 1);
  // Completion already stores the exit room as the current room, before any dialog or room switch
  // has taken place.
  EXPECT_EQ(track()["common"]["currentroom"], "rm_a");
  EXPECT_EQ(log.completes, 1);
}

TEST_F(HoScene, StartedSceneLosesItsFoundObjectsWhenRebuilt) {
  Play();
  engine.scene.Create("spr_x_tool", "ho_x");
  // The entry is written by hand in the two forms a find can take: a plain task with its object,
  // and an item with both its object and the target it was used on.
  track()["win_x"] = {
      {"done", 0},
      {"start", 1},
      {"found", Json::array({{{"task", "obj_1"}, {"object", "spr_x_obj_1"}},
                             {{"item", "tool"}, {"object", "spr_x_tool"}, {"target", "spr_x_obj_3"}}})}};
  ho().ProcessHoStart("x");
  EXPECT_FALSE(engine.scene.Exists("spr_x_obj_1"));
  EXPECT_FALSE(engine.scene.Exists("spr_x_tool"));
  // This sprite was never found as a task; it goes because the item's record names it as target.
  EXPECT_FALSE(engine.scene.Exists("spr_x_obj_3"));
  EXPECT_TRUE(engine.scene.Exists("spr_x_obj_2"));
}

TEST_F(HoScene, MarksWithSubtasks) {
  Play();
  // A task without any mark record counts as unmarked, so scenes need not register tasks that
  // start unmarked.
  EXPECT_TRUE(game.cmn.IsUnmarkedTask("x", "never_marked", ""));
  game.cmn.SetMarkedTask("x", "lamp", {"oil", "wick"});
  game.cmn.UnmarkTask("x", "lamp", "oil");
  // A task with subtasks stays marked until the last one is done: after oil, wick still holds
  // lamp. The panel hears of it once, when lamp itself becomes unmarked.
  EXPECT_FALSE(game.cmn.IsUnmarkedTask("x", "lamp", ""));
  EXPECT_TRUE(game.cmn.IsUnmarkedTask("x", "lamp", "oil"));
  EXPECT_TRUE(panel.marks.empty());
  game.cmn.UnmarkTask("x", "lamp", "wick");
  EXPECT_TRUE(game.cmn.IsUnmarkedTask("x", "lamp", ""));
  EXPECT_EQ(panel.marks.size(), 1u);
  // Marking and finds start the entry even when the scene never started it.
  EXPECT_EQ(entry()["start"], 1);
}

TEST_F(HoScene, ItemDroppedBesideItsPlaceIsNotUsed) {
  Play();
  Goto("ho_x");
  Put("itm_x_tool", engine::Scene::kInterface, {500, 500, 20, 20});
  Put("obj_x_use_tool", "ho_x", {0, 0, 40, 40});
  // A copy, not a reference, so the comparison after the failed drop can reveal any change to the
  // entry.
  const Json before = entry();
  // The use place is found by name, itm_x_tool to obj_x_use_tool. The item at 500, 500 is well
  // clear of the 40 by 40 place at the origin, so the drop fails; at 10, 10 it lies inside and
  // succeeds.
  EXPECT_FALSE(game.cmn.HoItemFind("itm_x_tool", false, -1));
  EXPECT_EQ(entry(), before);

  engine.scene.At("itm_x_tool").rect = {10, 10, 20, 20};
  EXPECT_TRUE(game.cmn.HoItemFind("itm_x_tool", true, 0.5));
  // The item vanishes at once, while its place remains until the 0.5 s passed to the call have run
  // out.
  EXPECT_EQ(engine.scene.At("itm_x_tool").alpha, 0);
  EXPECT_TRUE(engine.scene.Exists("obj_x_use_tool"));
  Advance(0.51);
  EXPECT_FALSE(engine.scene.Exists("obj_x_use_tool"));
  EXPECT_EQ(entry()["found"].back(), (Json{{"item", "tool"}, {"object", "itm_x_tool"}, {"target", "obj_x_use_tool"}}));
}

TEST_F(HoScene, WonSceneShowsItsDialogAndReturnsToItsExitRoom) {
  Play();
  Goto("ho_x");
  for (const char* t : {"obj_1", "obj_2", "obj_3"}) Find(t);
  WonDialogUp();
  EXPECT_TRUE(engine.scene.At("int_dialog_ho").visible);
  // The reward sprite is created under the scene and moved below the dialog's hub when the dialog
  // shows.
  EXPECT_EQ(engine.scene.ParentName("spr_x_win"), "obj_int_dialog_ho");
  EXPECT_FALSE(engine.scene.At("obj_int_lock").input);  // the dialog is up: the scene's lock is let go
  EXPECT_FALSE(panel.task_shown);

  ClickWonDialog();
  ClickWonDialog();  // a second click while it closes ends nothing twice
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
  EXPECT_EQ(calls.back(), "rm_a.Open");
  // One opening at the start of play and one on the return; a second switch from the extra click
  // would make it three.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "rm_a.PreOpen"), 2);
}

TEST_F(HoScene, CompletionIsReportedOncePerWonScene) {
  engine.settings.platform = "ios";
  auto& b = UseScriptedBridge();
  b.UseLedger();
  Play();
  Goto("ho_x");
  global()["ho_hint_use"] = 2;
  for (const char* t : {"obj_1", "obj_2", "obj_3"}) Find(t);
  WonDialogUp();
  engine.bus.Send(game::msg::Event_DialogHo_Show);  // the reward sprite clicked as well

  const auto complete = Stats("CompleteHO");
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete[0], (Json{{"ho_name", "x"}, {"use_hint", "true"}, {"count_use_hint", "2"}}));
  EXPECT_EQ(Named("finishProgressionEvent").size(), 1u);
  // The repeated request must not raise the level to 2, and the hint counter is cleared so that
  // the next scene starts from zero.
  EXPECT_EQ(global()["level"], 1);
  EXPECT_EQ(global()["ho_hint_use"], 0);
}

TEST_F(HoScene, TheWinReportsWhatTheGateTookInTheSceneInTheEnergyEconomy) {
  // 50 in all. Counting the hint charged before the scene, or the one only asked for, would give
  // 60.
  EXPECT_EQ(SpentOfAWinWithTwoHints(1), 2 * 10 + 30);  // and the fixed entry cost
}

TEST_F(HoScene, TheWinReportsWhatTheGateTookInTheSceneInTheCoinsEconomy) {
  // Once the energy on entry minus the coins at the win.
  EXPECT_EQ(SpentOfAWinWithTwoHints(3), 2 * 10);
}

TEST_F(HoScene, DesktopSendsNoAnalytics) {
  // The bridge is in place, so the silence comes from the platform and not from having nowhere to
  // send.
  UseScriptedBridge();
  Play();
  Goto("ho_x");
  for (const char* t : {"obj_1", "obj_2", "obj_3"}) Find(t);
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  EXPECT_TRUE(Stats("CompleteHO").empty());
  EXPECT_EQ(game::state::Int(global(), "level"), 0);
}

TEST_F(HoScene, ReplayReturnsToTheReplayRoomAtOnce) {
  rooms.push_back("rm_replayroom");
  Play();
  Goto("ho_x");
  game.prg.current = "rpl";
  global()["progress"]["rpl"] = track();
  global()["progress"]["rpl"]["win_x"]["done"] = 1;
  // No task is found in this test, so the lock that HoComplete would set is set by hand to show
  // that the replay path releases it.
  game.int_.Lock(true);
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
  EXPECT_EQ(log.wins, 0);
  EXPECT_FALSE(engine.scene.At("obj_int_lock").input);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_replayroom");
}

TEST_F(HoScene, OwnWinReplacesTheDialog) {
  log.has_win = true;
  // With its own Win the scene must leave by itself; this flag makes the fake do so.
  log.switch_on_win = true;
  Play();
  Goto("ho_x");
  for (const char* t : {"obj_1", "obj_2", "obj_3"}) Find(t);
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  EXPECT_EQ(log.wins, 1);
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
}

TEST_F(HoScene, OwnWinAnimationTakesTheEndingOver) {
  log.has_win_anim = true;
  Play();
  Goto("ho_x");
  // Sent directly, without finds or dialog, because the hide event is where the scene's own
  // animation takes over.
  engine.bus.Send(game::msg::Event_DialogHo_Hide);
  EXPECT_EQ(log.win_anims, 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "ho_x");
}

// The won request may come from anyone (a tap on the reward picture sends it): before the last task is counted
// it wins nothing; the cheat key wins in cheat builds only.
TEST_F(HoScene, WonRequestWinsOnlyWhenTheTasksAreDone) {
  Play();
  Goto("ho_x");
  Find("obj_1");
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  EXPECT_EQ(entry()["done"], 0);
  EXPECT_EQ(log.completes, 0);
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
  EXPECT_TRUE(panel.task_shown);
  EXPECT_TRUE(engine.log.Contains("won request before its tasks are done"));

  EXPECT_FALSE(game::CheatWinHo(game));  // not a cheat build
  EXPECT_EQ(entry()["done"], 0);

  engine.settings.cheat = true;
  EXPECT_TRUE(game::CheatWinHo(game));
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(log.completes, 1);
  Advance(0.61);
  // No request is sent after the cheat: winning by it brings up the dialog as well.
  EXPECT_TRUE(engine.scene.At("int_dialog_ho").visible);
}

TEST_F(HoScene, RewardSpriteClickedInARoomChangesNothing) {
  Play();
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  EXPECT_EQ(entry()["done"], 0);
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
}

TEST_F(HoScene, CompletionSceneNameMarksOnlyThatScene) {
  Play();
  Goto("ho_x");
  Json tasks = Json::array();
  game.interface.TaskPanelTaskAdd(tasks, "a", 1, 0, Json::array());
  // The panel is given scene y while ho_x is on screen, so the completion goes to win_y and
  // neither calls the HoComplete of ho_x nor stores its exit room.
  game.interface.TaskPanelShow(tasks, "y");
  game.interface.TaskPanelTaskComplete("y", "a", "", "y", false, false);
  EXPECT_EQ(track()["win_y"]["done"], 1);
  EXPECT_EQ(log.completes, 0);
  EXPECT_NE(track()["common"]["currentroom"], "rm_a");
}

// The task panel leaves the strip alone in replay mode and for rooms opened from the map.
class HoStrip : public HoScene {
 protected:
  void SetUp() override {
    HoScene::SetUp();
    AddWidget("int_inventory");
    extra_kinds = {game::InterfaceWidget_Inventory};
  }
};

TEST_F(HoStrip, TaskPanelHidesTheStripUnlessKept) {
  Play();
  Goto("ho_x");
  EXPECT_FALSE(engine.scene.At("int_inventory").input);
  Goto("rm_a");
  EXPECT_TRUE(engine.scene.At("int_inventory").input);
  // Set while in rm_a, because the panel looks at it when the scene opens.
  game.cmn.IsFromMap = true;
  Goto("ho_x");
  EXPECT_TRUE(engine.scene.At("int_inventory").input);
}

TEST_F(HoScene, ItemPanelDropsUsedItems) {
  Play();
  Goto("ho_x");
  entry()["found"].push_back({{"item", "cup"}, {"object", "itm_x_cup"}, {"target", "obj_x_use_cup"}});
  Json items = Json::array();
  game.interface.ItemPanelItemAdd(items, "cup", 0, "", nullptr);
  game.interface.ItemPanelItemAdd(items, "jar", 0, "", nullptr);
  // Both names in the hint are built from the scene and the item: jar in scene x gives itm_x_jar
  // and obj_x_use_jar.
  EXPECT_EQ(items[1]["hint"], Json::array({Json::array({"itm_x_jar", "obj_x_use_jar"})}));
  game.interface.ItemPanelShow(items);
  // Showing the panel edits the caller's list: cup is already in the found records, so only jar is
  // left.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]["name"], "itm_x_jar");
  // Removing the last item completes the scene, with no find and no won request.
  game.interface.ItemPanelItemRemove("itm_x_jar", false);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_GE(log.completes, 1);
  EXPECT_TRUE(engine.scene.At("int_dialog_ho").visible);  // the panel finished the scene itself
}

}  // namespace
}  // namespace curio::test
