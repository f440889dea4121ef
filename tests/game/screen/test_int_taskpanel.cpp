// The hidden-object task panel with its look, and the hint sparkles it sends its targets to.
#include <fmt/format.h>

#include "game/screen/int_effects_impl.hpp"
#include "game/screen/int_taskpanel_impl.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/shell/messages.hpp"
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::IntTaskPanel;
using game::IntTaskPanelImpl;

// Runs the real panel, look and effects widget together on a level with one list, "desk". Finds go
// in through the interface, and results are read from the rows, the saved record and the bus log.
class TaskPanel : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    StartInterface();
    game.interface.WidgetAdd(game::InterfaceWidget_TaskPanel, 21, "");
    game.interface.WidgetAdd(game::InterfaceWidget_Effects, 24, "");
    panel = engine.modules.Get<IntTaskPanel>(IntTaskPanel::kName);
    ASSERT_NE(panel, nullptr);
    // The function reads the member at each call, so a test changes the current room just by
    // assigning to it.
    game.room.GetCurrent = [this] { return room; };
    // Keeps each argument in order, so a test can check both the values and the number of calls.
    game.cmn.FreeHo = [this](bool on) { free_ho.push_back(on); };
    game.prg.current = "std";
    track()["win_desk"] = Json{{"done", 0}, {"start", 0}};
    for (const char* o : {"spr_book", "spr_pen", "spr_cup1", "spr_cup2", "spr_cup3", "spr_hammer", "spr_nail"})
      Make(o, engine::Scene::kLevel, {-10, -10, 20, 20});
  }
  // Book (one), cups (three), pen (marked: its hammer must be used on the nail first).
  void ShowDesk() {
    // The fourth argument marks the task. Each inner array is one alternative: a single object, or
    // a pair of tool and target. The list is complete after 1 + 3 + 1 = 5 finds.
    auto& i = game.interface;
    i.TaskPanelTaskAdd(tasks, "book", 1, 0, Json::array({Json::array({"spr_book"})}));
    i.TaskPanelTaskAdd(tasks, "cups", 3, 0,
                       Json::array({Json::array({"spr_cup1"}), Json::array({"spr_cup2"}), Json::array({"spr_cup3"})}));
    i.TaskPanelTaskAdd(tasks, "pen", 1, 1,
                       Json::array({Json::array({"spr_hammer", "spr_nail"}), Json::array({"spr_pen"})}));
    i.TaskPanelShow(tasks, "desk");
  }
  // With both flags off the find runs its full effect with sound, and the row is repainted only
  // when that effect ends about a second later.
  void Find(const std::string& task, const std::string& object) {
    game.interface.TaskPanelTaskComplete("desk", task, object, "", false, false);
  }
  engine::Object& Row(int i) { return Obj(IntTaskPanelImpl::RowText(i)); }
  // Counts over the whole bus log, so a result of 1 means that the win was sent exactly once since
  // the start and not merely at some time.
  int Wins() {
    int n = 0;
    for (const auto& s : engine.bus.Log()) n += s.message == game::msg::Event_DialogHo_Show;
    return n;
  }
  // The row's parameters are texts, so the expected colour parts are formatted before they are
  // compared.
  static std::string C(double v) { return fmt::format("{}", v); }
  void ExpectColour(int row, game::RowColour c) {
    EXPECT_EQ(Row(row).more->params[0], C(c.r)) << row;
    EXPECT_EQ(Row(row).more->params[1], C(c.g)) << row;
    EXPECT_EQ(Row(row).more->params[2], C(c.b)) << row;
  }

  IntTaskPanel* panel = nullptr;
  std::string room = "ho_desk";
  Json tasks;
  std::vector<bool> free_ho;
};

TEST_F(TaskPanel, ShowPaintsEveryRowAndSlidesIn) {
  // The text must be known before the panel is shown, because showing paints the rows. Its key is
  // made of the list's and the task's names.
  engine.strings.Set("tsk_desk_cups", "Cups");
  ShowDesk();
  EXPECT_TRUE(panel->IsShown());
  EXPECT_TRUE(game.interface.TaskPanelShown());
  EXPECT_TRUE(Obj(IntTaskPanel::kName).visible);
  // The panel is visible from the first moment but takes no input until it has slid in.
  EXPECT_FALSE(Obj(IntTaskPanel::kName).input);
  EXPECT_EQ(Row(1).text_key, IntTaskPanelImpl::kPattern);
  // A row with more than one object left uses a pattern of its own, with the number in parameter
  // 4.
  EXPECT_EQ(Row(2).text_key, IntTaskPanelImpl::kPatternMultiple);
  EXPECT_EQ(Row(2).more->params[3], "Cups");
  EXPECT_EQ(Row(2).more->params[4], "3");
  EXPECT_EQ(Row(2).user["font_size"], 17);
  ExpectColour(1, IntTaskPanelImpl::kNormal);
  ExpectColour(3, IntTaskPanelImpl::kMarked);
  Advance(0.61);
  EXPECT_DOUBLE_EQ(Obj("int_taskpanel_impl").y, 700);
  EXPECT_TRUE(Obj(IntTaskPanel::kName).input);
  EXPECT_EQ(panel->rows()[1]["collected"], 0);
  EXPECT_EQ(panel->rows()[1]["completed"], 0);
}

TEST_F(TaskPanel, ATaskOfThreeCountsDownAndTheLastFindWinsOnce) {
  ShowDesk();
  game.interface.TaskPanelTaskUnmark("desk", "pen");
  Find("cups", "spr_cup1");
  // The object stops taking input at once, so a second tap during the effect cannot count the same
  // cup twice.
  EXPECT_FALSE(Obj("spr_cup1").input);
  Advance(1.01);
  EXPECT_EQ(Row(2).text_key, IntTaskPanelImpl::kPatternMultiple);
  EXPECT_EQ(Row(2).more->params[4], "2");
  Find("cups", "spr_cup2");
  Advance(1.01);
  // With one cup left the row goes back to the plain pattern, though the task started with three.
  EXPECT_EQ(Row(2).text_key, IntTaskPanelImpl::kPattern);
  EXPECT_EQ(Row(2).more->params[4], "1");
  Find("cups", "spr_cup3");
  Advance(1.01);
  EXPECT_EQ(Row(2).more->params[4], "0");
  ExpectColour(2, IntTaskPanelImpl::kComplete);
  EXPECT_EQ(panel->rows()[1]["completed"], 1);
  Find("book", "spr_book");
  Find("pen", "spr_pen");
  // The countdown ends with the last find: the scene is won before its effect ends.
  EXPECT_EQ(track()["win_desk"]["done"], 1);
  // The record is written with the last find, but the message waits for the collect effect. A
  // level left within that second is therefore already won in the saved state.
  EXPECT_EQ(Wins(), 0);
  Advance(1.01);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(TaskPanel, TwoLastFindsWithinASecondSendOneWinAtTheLaterEnd) {
  ShowDesk();
  for (const char* c : {"spr_cup1", "spr_cup2", "spr_cup3"}) Find("cups", c);
  // The pen's effect is over before the book is found, and its end sends nothing because the book
  // is still open.
  Find("pen", "spr_pen");
  Advance(1.01);
  Find("book", "spr_book");
  // Half-way through the book's effect there is no win yet; it comes once the full second has
  // passed.
  Advance(0.5);
  EXPECT_EQ(Wins(), 0);
  Advance(0.51);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(TaskPanel, AListCompletedBeforeAReloadShowsCompleteAndWinsNothing) {
  // The record must be there before the panel is shown. Its five finds cover the whole list, and
  // the pen is noted as unmarked, so all three rows can start out complete.
  track()["win_desk"] = Json{{"done", 0},
                             {"start", 1},
                             {"unmark", {{"pen", {{"done", 1}}}}},
                             {"found",
                              {{{"task", "book"}, {"object", "spr_book"}},
                               {{"task", "pen"}, {"object", "spr_pen"}},
                               {{"task", "cups"}, {"object", "spr_cup1"}},
                               {{"task", "cups"}, {"object", "spr_cup2"}},
                               {{"task", "cups"}, {"object", "spr_cup3"}}}}};
  ShowDesk();
  for (int i = 1; i <= 3; ++i) {
    ExpectColour(i, IntTaskPanelImpl::kComplete);
    EXPECT_EQ(Row(i).more->params[4], "0");
  }
  // Waits well past the second of a collect effect, so a win sent late by the restored finds would
  // be noticed.
  Advance(2);
  EXPECT_EQ(Wins(), 0);
}

TEST_F(TaskPanel, AMarkedRowKeepsItsColourUntilUnmarked) {
  ShowDesk();
  game.interface.TaskPanelTaskMark("desk", "book");
  ExpectColour(1, IntTaskPanelImpl::kMarked);
  Find("book", "spr_book");
  // Lets the effect end, since only then would the row have been repainted in the complete colour.
  Advance(1.01);
  // Complete, but still marked: the mark wins.
  ExpectColour(1, IntTaskPanelImpl::kMarked);
  game.interface.TaskPanelTaskUnmark("desk", "book");
  ExpectColour(1, IntTaskPanelImpl::kNormal);
  EXPECT_EQ(Row(1).more->params[4], "0");
}

TEST_F(TaskPanel, TheCollectEffectDissolvesTheFoundObjectAboveEverything) {
  ShowDesk();
  // Moves the object away from the origin, so that a position lost in the change of parent would
  // show.
  Obj("spr_book").x = 200;
  Obj("spr_book").y = 150;
  Find("book", "spr_book");
  EXPECT_EQ(engine.scene.ParentName("spr_book"), game::InterfaceWidget_Top_Name);
  EXPECT_EQ(engine.scene.PositionIn("spr_book"), (engine::Point{200, 150}));
  const std::string fx = "pfx_int_taskpanel_collect_spr_book";
  ASSERT_TRUE(engine.scene.Exists(fx));
  EXPECT_EQ(Obj(fx).more->resource, IntTaskPanelImpl::kCollectEffect);
  EXPECT_EQ(Obj(fx).more->blend, "2");
  // The particles take their shape from the found object, so it has to live as long as the effect
  // does.
  EXPECT_EQ(engine.particles.Mask(fx), "spr_book");
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_hide_sfx"), 1);
  // At 0.7 s the row's highlight is at its full strength while the object is only partly faded.
  Advance(0.7);
  EXPECT_NEAR(Obj("spr_int_taskpanel_task_1").alpha, 1, 1e-9);
  EXPECT_NEAR(Obj("spr_book").alpha, 0.6, 1e-9);
  // Comes to 1.01 s in all. Object and effect are both removed then, so nothing is left on the top
  // layer.
  Advance(0.31);
  EXPECT_FALSE(engine.scene.Exists("spr_book"));
  EXPECT_FALSE(engine.scene.Exists(fx));
  EXPECT_NEAR(Obj("spr_int_taskpanel_task_1").alpha, 0, 1e-9);
  // The flags: no sound, and nothing to see for the full second.
  game.interface.TaskPanelTaskComplete("desk", "cups", "spr_cup1", "", true, true);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_hide_sfx"), 1);
  // Hidden does not mean gone: the object still exists at 0.9 s, because the silent find keeps the
  // same timing as the visible one.
  EXPECT_FALSE(Obj("spr_cup1").visible);
  EXPECT_FALSE(Obj("pfx_int_taskpanel_collect_spr_cup1").visible);
  Advance(0.9);
  EXPECT_TRUE(engine.scene.Exists("spr_cup1"));
}

TEST_F(TaskPanel, AFindWhileTheLevelLoadsRepaintsAtOnce) {
  ShowDesk();
  // The flag is on only around the find. No time passes afterwards, so the checks prove that
  // object, row and count are settled within the call itself.
  engine.SetLevelLoading(true);
  Find("book", "spr_book");
  engine.SetLevelLoading(false);
  EXPECT_FALSE(engine.scene.Exists("spr_book"));
  ExpectColour(1, IntTaskPanelImpl::kComplete);
  EXPECT_EQ(panel->rows()[0]["completed"], 1);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_hide_sfx"), 0);
}

TEST_F(TaskPanel, TheHintPointsAtTheFirstUsableAlternativeOfARandomOpenTask) {
  ShowDesk();
  // Only the pen is open; its tool alternative wins while the tool takes input.
  Find("book", "spr_book");
  // The task is drawn at random, so all but one are closed to make the result certain.
  for (const char* c : {"spr_cup1", "spr_cup2", "spr_cup3"}) Find("cups", c);
  Obj("spr_nail").x = 40;
  Json h = panel->CreateHintTable();
  ASSERT_EQ(h["hint"].size(), 2u);
  EXPECT_EQ(h["hint"][0]["obj_name"], "spr_hammer");
  // Both objects of a pair are in the hint, and their positions are read when the table is made:
  // the nail was moved to 40 just before.
  EXPECT_EQ(h["hint"][1]["obj_name"], "spr_nail");
  EXPECT_EQ(h["hint"][1]["pos_x"], 40);
  // Without a usable tool the first alternative drops out and the next one, the pen itself, is
  // taken.
  Obj("spr_hammer").input = false;
  EXPECT_EQ(panel->CreateHintTable()["hint"][0]["obj_name"], "spr_pen");
  Obj("spr_pen").input = false;
  // Null has two causes. Here a task is open but none of its objects takes input, so the "no
  // tasks" line is not logged; after the last find below it is.
  EXPECT_TRUE(panel->CreateHintTable().is_null());
  EXPECT_FALSE(LogHas(IntTaskPanel::kNoTasksLine));
  game.interface.TaskPanelHoHintShow();
  EXPECT_TRUE(engine.bus.WasSent(game::msg::Event_HoHint_NoObjects));
  Find("pen", "spr_pen");
  EXPECT_TRUE(panel->CreateHintTable().is_null());
  EXPECT_TRUE(LogHas(IntTaskPanel::kNoTasksLine));
}

TEST_F(TaskPanel, TheHintSparklesOnBothObjectsOfAPairForThreeSeconds) {
  ShowDesk();
  Find("book", "spr_book");
  for (const char* c : {"spr_cup1", "spr_cup2", "spr_cup3"}) Find("cups", c);
  Obj("spr_hammer").x = 100;
  Obj("spr_nail").x = 300;
  game.interface.TaskPanelHoHintShow();
  // The effect's name is derived from the object's, so an object has one sparkle at most and a new
  // hint can find the running one.
  const std::string a = game::IntEffectsImpl::Sparkle("spr_hammer"), b = game::IntEffectsImpl::Sparkle("spr_nail");
  ASSERT_TRUE(engine.scene.Exists(a));
  ASSERT_TRUE(engine.scene.Exists(b));
  EXPECT_EQ(engine.scene.ParentName(a), "int_effects_impl");
  EXPECT_EQ(Obj(a).x, 100);
  EXPECT_EQ(Obj(b).x, 300);
  EXPECT_EQ(Obj(a).more->resource, game::IntEffectsImpl::kResource);
  EXPECT_FALSE(Obj(a).input);
  // A second hint at 2 s starts the hammer's sparkle anew where it stands, though the hammer moved.
  Advance(2);
  Obj("spr_hammer").x = 500;
  // Sent straight over the bus to pick the hammer alone; through the panel the hint would hold the
  // pair.
  engine.bus.Send(game::Command_Effect_ShowHoHint,
                  Json{{"hint", {{{"obj_name", "spr_hammer"}, {"pos_x", 500}, {"pos_y", 0}}}}});
  EXPECT_EQ(Obj(a).x, 100);
  // A new start is one stop followed by emitting again on the same object, not a second sparkle.
  int stops = 0;
  for (const auto& r : engine.particles.Requests()) stops += r.action == "stop" && r.object == a;
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(engine.particles.Emitting(a));
  // Now at 3.01 s: the nail's three seconds are over, while the hammer's began again at 2 s and
  // last until 5 s.
  Advance(1.01);
  EXPECT_FALSE(engine.scene.Exists(b));
  EXPECT_TRUE(engine.scene.Exists(a));
  Advance(2);
  EXPECT_FALSE(engine.scene.Exists(a));
  // The timer has to go with its sparkle, or it would stay behind in the scene after the hint.
  EXPECT_FALSE(engine.scene.Exists(game::IntEffectsImpl::Timer("spr_hammer")));
  auto* look = engine.modules.Get<game::IntEffectsImpl>(game::IntEffectsImpl::kName);
  EXPECT_TRUE(look->running().empty());
  // An empty record draws nothing.
  engine.bus.Send(game::Command_Effect_ShowHoHint, Json{{"hint", Json::array()}});
  EXPECT_TRUE(look->running().empty());
}

TEST_F(TaskPanel, HideIsOnceAndTheSecondCallDoesNothing) {
  ShowDesk();
  Advance(0.61);
  game.interface.TaskPanelHide();
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FALSE(Obj(IntTaskPanel::kName).input);
  // One entry with the value false. The second Hide must leave the list as it is, which shows that
  // it returns before doing anything.
  EXPECT_EQ(free_ho, std::vector<bool>{false});
  game.interface.TaskPanelHide();
  EXPECT_EQ(free_ho, std::vector<bool>{false});
  Advance(0.61);
  EXPECT_FALSE(Obj(IntTaskPanel::kName).visible);
  EXPECT_FALSE(Obj(IntTaskPanel::kName).active);
  // Out of sight again, 92 below the place where the shown panel stands.
  EXPECT_DOUBLE_EQ(Obj("int_taskpanel_impl").y, 792);
  EXPECT_TRUE(panel->CreateHintTable().is_null());
}

TEST_F(TaskPanel, TheSpaceKeyWinsOnceInACheatBuildOnly) {
  // The rules' win handler marks the scene done; a second panel hears the same key.
  engine.bus.Subscribe(game::msg::Event_DialogHo_Show, [this](const Json&) { track()["win_desk"]["done"] = 1; });
  // Two listeners answer the same key. The first win marks the scene done through the handler
  // above, and that mark is what keeps the second from sending another.
  engine.bus.Subscribe(engine::msg::kCheatKeyPressed, [this](const Json& f) {
    if (game::state::Int(f, "key") == IntTaskPanel::kCheatWinKey) game::CheatWinHo(game);
  });
  ShowDesk();
  engine.settings.cheat = false;
  // Sent on the bus and not as a key press, so it shows that the win code itself looks at the
  // cheat setting.
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 32}});
  EXPECT_EQ(Wins(), 0);
  engine.settings.cheat = true;
  // The next three presses change one condition at a time: wrong room, wrong key, then both right.
  room = "rm_hall";
  engine.input.Key(32);
  EXPECT_EQ(Wins(), 0);
  room = "ho_desk";
  engine.input.Key(13);
  EXPECT_EQ(Wins(), 0);
  engine.input.Key(32);
  EXPECT_EQ(Wins(), 1);
  engine.input.Key(32);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(TaskPanel, ZOrderMessagesMoveThePanel) {
  engine.bus.Send(game::Command_TaskPanel_IncreaseZ);
  engine.bus.Send(game::Command_TaskPanel_DecreaseZ);
  engine.bus.Send(game::Command_TaskPanel_DecreaseZ);
  // Starts at 21: one step up and two down give 20.
  EXPECT_EQ(Obj(IntTaskPanel::kName).z, 20);
}

TEST_F(TaskPanel, TheEffectsWidgetIsAModuleTheInterfaceFinds) {
  // The widget counts as added only if its module was found, and the look must hang under the
  // widget's own root to be shown and removed with it.
  EXPECT_TRUE(iface().IsAdded(game::InterfaceWidget_Effects));
  EXPECT_FALSE(LogHas("Module not found: assets/shared/interface/int_effects"));
  EXPECT_EQ(engine.scene.ParentName("int_effects_impl"), "int_effects");
}

}  // namespace
}  // namespace curio::test
