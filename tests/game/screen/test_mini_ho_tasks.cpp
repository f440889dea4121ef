// The task lists of the mini hidden-object puzzles and their host panel.
#include "game/screen/int_taskpanel_mini_ho.hpp"
#include "game/widgets/mini_ho/mini_ho_classes.hpp"
#include "game/widgets/mini_ho/mini_ho_task.hpp"
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::MiniHoTaskBase;

// Each test builds a list through List, then drives it by hand: Start writes the puzzle's entry,
// DeleteTask takes a find, and Advance lets the fades and slides run before row places and counts
// are checked.
class MiniHoTasks : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    game::RegisterMiniHo(game);
    StartInterface();
    // The zone frame carries the host panel's holder.
    game.interface.WidgetAdd(game::InterfaceWidget_FrameSubroom, 8, "");
    game.int_.InitMiniHo(18);
    game.prg.current = "std";
    // The entry that Entry() reads and Start fills belongs to the progress of the current mode, so
    // that mode's object is set up empty before a list is built.
    global()["progress"]["std"] = Json::object();
  }
  // A list for zone "desk" with its scene objects (objects and, for silhouettes, the row pictures).
  std::unique_ptr<MiniHoTaskBase> List(int type, int count) {
    // The scene objects come before New, because the new list hangs the row pictures it finds on
    // its own panel. Only type 1 has such pictures; the word and count lists show texts instead.
    for (int i = 1; i <= count; ++i) {
      Make("spr_desk_obj" + std::to_string(i));
      if (type == 1) Make("spr_desk_task" + std::to_string(i), engine::Scene::kLevelInternal);
    }
    return MiniHoTaskBase::New(game, type, "desk", count);
  }
  Json& Entry() { return track()["win_deskho"]; }
  // The puzzle's side of a find: the list counts it, the entry records it.
  void Find(MiniHoTaskBase& list, int i) {
    list.DeleteTask(i);
    // Tasks are numbered from 1 and the entry's array from 0, so find 2 clears element 1.
    // DeleteTask leaves this flag to the puzzle, which is why the helper does both.
    Entry()["task"][i - 1] = 0;
  }
  double RowY(int r) { return Obj("spr_desk_task" + std::to_string(r)).y; }
};

TEST_F(MiniHoTasks, TheHostPanelHangsOnTheFrameAndLendsItsColourToTheKinds) {
  EXPECT_EQ(engine.scene.ParentName("int_taskpanel_mini_ho"), "obj_int_frame_subroom_panel_ho");
  EXPECT_EQ(Obj("obj_int_taskpanel_mini_ho_root").alpha, 0);
  for (const char* kind : {"MiniHoTaskSymbol", "MiniHoTaskText", "MiniHoTaskCount", "MiniHoTaskPairs"}) {
    auto* m = engine.modules.Get<game::MiniHoTaskClassModule>(kind);
    ASSERT_NE(m, nullptr) << kind;
    ASSERT_TRUE(m->font.has_value()) << kind;
    EXPECT_DOUBLE_EQ(m->font->g, 0.8125);
  }
  EXPECT_FALSE(LogHas("Module not found: assets/shared/mini_ho/mini_ho_task"));
}

TEST_F(MiniHoTasks, ASilhouetteListOffersFourRowsAndSlidesTheNextOneUp) {
  auto list = List(1, 7);
  EXPECT_EQ(engine.scene.ParentName(list->panel()), "obj_int_taskpanel_mini_ho_tasks");
  EXPECT_EQ(Obj(list->panel()).alpha, 0);
  EXPECT_EQ(engine.scene.ParentName("spr_desk_task3"), list->panel());
  // Silhouette rows stand 100 apart from 25 on, so row 3 starts at 25 + 2 * 100 = 225, and the
  // crop height of 400 checked below fits four of them.
  EXPECT_EQ(RowY(3), 225);
  list->Start();
  EXPECT_EQ(Entry()["task"], Json({1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Entry()["marked"], Json({0, 0, 0, 0, 0, 0, 0}));
  list->Show();
  EXPECT_EQ(Obj(list->panel()).alpha, 1);
  EXPECT_EQ(Obj("grd_int_taskpanel_mini_ho_back").picture, "assets/interface/resources/mini_ho/back");
  EXPECT_EQ(Obj("obj_int_taskpanel_mini_ho_tasks_crop").more->crop->h, 400);

  auto e = list->UpdateElement();
  EXPECT_EQ(e.enable, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(e.disable.empty());

  Find(*list, 2);
  e = list->UpdateElement();
  // The offer is the first four tasks still to find. With 2 gone the window reaches on to 5, while
  // 2 itself is reported once under disable so that its object can be switched off.
  EXPECT_EQ(e.enable, (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(e.disable, std::vector<int>{2});
  EXPECT_EQ(list->count(), 7);  // counted when the row has gone
  Advance(0.25);
  EXPECT_NEAR(Obj("spr_desk_task2").alpha, 0.5, 0.01);
  EXPECT_EQ(RowY(5), 425);  // the rows wait for the fade
  Advance(0.26);
  EXPECT_FALSE(engine.scene.Exists("spr_desk_task2"));
  EXPECT_EQ(list->count(), 6);
  // The fade takes 0.5 s and only its end starts the slide, which is over within the next 0.16 s.
  // Each later row moves up by one slot: row 3 from 225 to 125, row 7 from 625 to 525.
  Advance(0.16);
  EXPECT_EQ(RowY(1), 25);
  EXPECT_EQ(RowY(3), 125);
  EXPECT_EQ(RowY(5), 325);
  EXPECT_EQ(RowY(7), 525);
  EXPECT_EQ(list->NextEvent().clk_obj, "spr_desk_obj1");
}

TEST_F(MiniHoTasks, AShownRowCountChangesTheCropWindow) {
  auto list = List(1, 3);
  list->SetTaskShowCount(2);
  list->Show();
  engine::Object& crop = Obj("obj_int_taskpanel_mini_ho_tasks_crop");
  EXPECT_EQ(crop.y, 100);
  EXPECT_EQ(crop.more->crop->h, 225);
  EXPECT_EQ(list->UpdateElement().enable, (std::vector<int>{1, 2}));
}

TEST_F(MiniHoTasks, ASharedSilhouetteRowCountsDownAndFadesWithItsLast) {
  auto list = List(1, 3);
  // SetTask(3, 1) links object 3 to row 1 and drops row 3's own picture. With object 2 linked as
  // well, row 1 stands for its own object and two others, hence x3.
  list->SetTask(3, 1);
  list->SetTask(2, 1);
  EXPECT_FALSE(engine.scene.Exists("spr_desk_task3"));
  EXPECT_EQ(Obj("spr_desk_task1_text").text, " x3");
  list->Start();
  // One offered row brings every object linked to it.
  EXPECT_EQ(list->UpdateElement().enable, (std::vector<int>{1, 2, 3}));
  // DeleteTask answers whether the row is finished: false while linked objects remain, true for
  // the last one. The order of the finds does not matter, as row 1's own object is taken last
  // here.
  EXPECT_FALSE(list->DeleteTask(2));
  EXPECT_EQ(Obj("spr_desk_task1_text").text, " x2");
  EXPECT_FALSE(list->DeleteTask(3));
  EXPECT_EQ(Obj("spr_desk_task1_text").text, " x1");
  EXPECT_TRUE(list->DeleteTask(1));
  // The counter text goes at once with the last find, while the silhouette still needs its 0.5 s
  // fade.
  EXPECT_FALSE(engine.scene.Exists("spr_desk_task1_text"));
  Advance(0.51);
  EXPECT_FALSE(engine.scene.Exists("spr_desk_task1"));
  EXPECT_EQ(list->count(), 0);
}

TEST_F(MiniHoTasks, AWordListKeepsFoundWordsInTheFoundColour) {
  auto list = List(2, 3);
  engine::Object& w = Obj("txt_desk_task2");
  EXPECT_EQ(w.text_key, "tsk_deskho_task2");
  EXPECT_EQ(w.y, 85);
  EXPECT_EQ(w.maxwidth, 120);
  EXPECT_DOUBLE_EQ(w.r, MiniHoTaskBase::kNormal.r);
  list->Start();
  Find(*list, 2);
  EXPECT_TRUE(engine.scene.Exists("txt_desk_task2"));
  EXPECT_DOUBLE_EQ(Obj("txt_desk_task2").g, MiniHoTaskBase::kFound.g);
  // No row leaves a word list, so there is no fade to wait for and the count falls in the same
  // call, unlike in a silhouette list.
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(list->UpdateElement().enable, (std::vector<int>{1, 3}));
}

TEST_F(MiniHoTasks, ACountListShowsTheNumberLeft) {
  auto list = List(3, 5);
  engine::Object& t = Obj("txt_deskho_task");
  EXPECT_EQ(t.text_key, "tsk_deskho_task");
  EXPECT_EQ(t.more->params[0], "5");
  Make("anm_desk_obj4");
  list->Start();
  list->Show();
  EXPECT_EQ(Obj("spr_int_taskpanel_mini_ho_back").picture, "assets/interface/resources/mini_ho/miniho_count");
  Find(*list, 4);
  EXPECT_EQ(t.more->params[0], "4");
  EXPECT_GT(engine.video.Frame("anm_desk_obj4"), 0);  // its animation stands at its end
  list->DeleteTask(4);                                // the same find again counts nothing
  EXPECT_EQ(t.more->params[0], "4");
}

TEST_F(MiniHoTasks, TheHintNamesTheFirstObjectLeftOrTheEventOfItsMark) {
  struct Case {
    const char* what;
    int type;
    // The length of the event picks the hint: no name gives an empty hint, one name a click on it,
    // two names the use of the first on the second.
    std::vector<std::string> event;  // of a mark on task 1; none: task 1 is not marked
    bool marked;
    game::MiniHoHint want;
  };
  const Case cases[] = {
      {"plain", 1, {}, false, {"click", "spr_desk_obj1", "", ""}},
      {"marked without event", 1, {}, true, {}},
      {"marked with one name", 2, {"spr_key"}, true, {"click", "spr_key", "", ""}},
      {"marked with a use", 3, {"inv_key", "spr_lock"}, true, {"use", "", "inv_key", "spr_lock"}},
      {"pairs", 4, {}, false, {"use", "", "spr_desk_obj1_1", "spr_desk_obj1_2"}},
  };
  for (const Case& c : cases) {
    auto list = List(c.type, 3);
    if (c.marked) list->AddMarked(1, c.event);
    list->Start();
    const game::MiniHoHint h = list->NextEvent();
    EXPECT_EQ(h.type, c.want.type) << c.what;
    EXPECT_EQ(h.clk_obj, c.want.clk_obj) << c.what;
    EXPECT_EQ(h.use_obj, c.want.use_obj) << c.what;
    EXPECT_EQ(h.use_place, c.want.use_place) << c.what;
    // All cases use zone desk and so the same object names; the old panel has to go before the
    // next list is built.
    list->Destroy();
  }
  auto list = List(1, 2);
  list->Start();
  Find(*list, 1);
  Find(*list, 2);
  EXPECT_TRUE(list->NextEvent().empty());
}

TEST_F(MiniHoTasks, AMarkIsTintedAndWrittenAtStart) {
  auto list = List(1, 3);
  list->AddMarked(2, {});
  // The tint shows as soon as the mark is added, but the entry learns of it only when Start writes
  // its arrays.
  EXPECT_DOUBLE_EQ(Obj("spr_desk_task2").g, MiniHoTaskBase::kMarked.g);
  EXPECT_TRUE(list->IsMarked(2));
  list->Start();
  EXPECT_EQ(Entry()["marked"], Json({0, 1, 0}));
  // A marked task is not offered by the list's caller, but the list still names it as to find.
  EXPECT_EQ(list->UpdateElement().enable, (std::vector<int>{1, 2, 3}));
  list->DeleteMarked(2);
  EXPECT_EQ(Entry()["marked"], Json({0, 0, 0}));
  EXPECT_FALSE(list->IsMarked(2));
  EXPECT_DOUBLE_EQ(Obj("spr_desk_task2").g, MiniHoTaskBase::kNormal.g);
}

TEST_F(MiniHoTasks, LoadingLiftsSavedMarksAndTakesFoundObjectsOff) {
  // The saved entry must be in place before Load. Its task flags say that 2 and 4 are found, and
  // its marked flags are all 0, so the mark set on task 1 below contradicts the save and has to
  // yield.
  Entry() = Json{{"start", 1}, {"done", 0}, {"found", 2}, {"task", {1, 0, 1, 0, 1}}, {"marked", {0, 0, 0, 0, 0}}};
  auto list = List(1, 5);
  list->AddMarked(1, {"spr_key"});
  list->Load();
  EXPECT_FALSE(list->IsMarked(1));
  EXPECT_DOUBLE_EQ(Obj("spr_desk_task1").g, MiniHoTaskBase::kNormal.g);
  // The rows still to find take the first slots at once; the found ones fade out.
  EXPECT_EQ(RowY(1), 25);
  EXPECT_EQ(RowY(3), 125);
  EXPECT_EQ(RowY(5), 225);
  Advance(1);
  EXPECT_FALSE(engine.scene.Exists("spr_desk_task2"));
  EXPECT_FALSE(engine.scene.Exists("spr_desk_task4"));
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->UpdateElement().enable, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(RowY(5), 225);
}

TEST_F(MiniHoTasks, DestroyTakesThePanelAndAnEndAfterwardsIsHarmless) {
  auto list = List(1, 2);
  list->Start();
  list->DeleteTask(1);
  // The name is copied because the list that returns it is destroyed before the check.
  const std::string panel = list->panel();
  list->Destroy();
  list.reset();
  EXPECT_FALSE(engine.scene.Exists(panel));
  Advance(1);  // the fade of row 1 ended with its list gone
  // A type without a list kind gives a null pointer, so callers have to test the result of New.
  EXPECT_EQ(MiniHoTaskBase::New(game, 7, "desk", 3), nullptr);
}

}  // namespace
}  // namespace curio::test
