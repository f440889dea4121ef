#include "interface_fixture.hpp"

#include "game/widgets/frame_grid.hpp"
#include "game/shell/cursors.hpp"

namespace curio::test {
namespace {

using namespace game;

// Starts the interface before each test and leaves adding widgets to the test, because whether a
// widget was added is itself part of what is checked.
class FacadeTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    StartInterface();
  }
  // Registers a test widget under the kind's module and adds it; the hook fills its port.
  void Add(const char* kind, TestWidget::Hook hook = {}, std::optional<int> z = 20) {
    const std::string module = iface().ModuleOf(kind);
    AddWidget(module, std::move(hook));
    game.interface.WidgetAdd(kind, z, "");
  }
};

TEST_F(FacadeTest, CallsOnWidgetsTheLevelDidNotAddAnswerTheirDefaults) {
  // Ports filled as a widget would fill them, but the widgets are not added: nothing may reach them.
  int reached = 0;
  // Each port counts its call, and those that return something answer differently from the
  // expected default (false against true, 0.7 against 0, true against false), so a leaked call
  // shows up in the answer as well as in the count.
  WidgetOps& p = game.interface.widgets;
  p.inventory.GetAutohide = [&] { return ++reached, false; };
  p.inventory.AddObject = [&](auto&&...) { ++reached; };
  p.button_hint.GetTime = [&] { return ++reached, 0.7; };
  p.taskpanel.IsShown = [&] { return ++reached, true; };
  p.dialog.Show = [&](auto&&...) { ++reached; };
  p.tutorial.Show = [&](auto&&...) { ++reached; };
  p.frame_subroom.Construct = [&](auto&&...) { ++reached; };
  p.strategy_guide.Show = [&](int) { ++reached; };
  p.window.Show = [&](auto&&...) { ++reached; };
  int deploy_checks = 0;
  game.interface.rules.CheckDeployInvPlus = [&](const std::string&) { ++deploy_checks; };

  InterfaceHub& h = game.interface;
  EXPECT_TRUE(h.InventoryAutoHideGet());
  EXPECT_EQ(h.ButtonHintGetTime(), 0);
  EXPECT_EQ(h.ButtonSkipGetTime(), 0);
  EXPECT_FALSE(h.TaskPanelShown());
  EXPECT_FALSE(h.ItemPanelShown());
  h.InventoryItemAdd("inv_key", "", "", nullptr);
  h.InventoryItemRemove("inv_key");
  h.DialogShow("str_x", std::nullopt, Json::object());
  h.TutorialShow("str_tutorial_x", false, std::nullopt, Json::array(), false);
  h.ConstructFrameSubroom(10, 10, Json::object());
  h.StrategyGuideShow(std::nullopt);
  h.WindowShow("p", "m", "wnd_x", nullptr, {512, 384}, {512, 384});
  h.WidgetSetInput(InterfaceWidget_Inventory, false);
  h.WidgetSetVisible(InterfaceWidget_Inventory, false, true);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(deploy_checks, 0);  // not even the deploy-item check
  // The bubble's key is recorded all the same.
  EXPECT_EQ(h.dialog_id, "str_x");
}

TEST_F(FacadeTest, InventoryAddAndRemoveReachTheStripThenTheDeployCheck) {
  std::vector<std::string> seen;
  Add(InterfaceWidget_Inventory, [&](TestWidget&) {
    InventoryOps& inv = game.interface.widgets.inventory;
    // This strip lands the item at once by running the callback inside the call, so no time has to
    // pass before arrived is checked.
    inv.AddObject = [&](const std::string& item, const std::string& from, const std::string&, Callback done) {
      seen.push_back("add " + item + " from " + from);
      if (done) done();
    };
    inv.DeleteObject = [&](const std::string& item) { seen.push_back("remove " + item); };
  });
  // Writes to the same list as the strip, which is what proves the order: the check runs after the
  // strip has been told, for adding and for removing alike.
  game.interface.rules.CheckDeployInvPlus = [&](const std::string& item) { seen.push_back("plus " + item); };
  bool arrived = false;
  Make("spr_key");
  game.interface.InventoryItemAdd("inv_key", "spr_key", "", [&] { arrived = true; });
  game.int_.InventoryItemRemove("inv_key");
  EXPECT_TRUE(arrived);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"add inv_key from spr_key", "plus inv_key", "remove inv_key", "plus inv_key"}));
}

TEST_F(FacadeTest, ForcingCheatPanelAddsItemsWithoutFlight) {
  // A start value other than the empty string, so that a port that was never called cannot pass
  // for an item added without a source.
  std::string from = "?";
  Add(InterfaceWidget_Inventory, [&](TestWidget&) {
    game.interface.widgets.inventory.AddObject = [&](const std::string&, const std::string& f, auto&&...) { from = f; };
  });
  // The port alone is enough here; no cheater widget is added.
  game.interface.widgets.cheater.IsForcing = [] { return true; };
  Make("spr_key");
  game.interface.InventoryItemAdd("inv_key", "spr_key", "", nullptr);
  EXPECT_EQ(from, "");
  EXPECT_EQ(Find("spr_key"), nullptr);
}

TEST_F(FacadeTest, AutoHideFollowsTheStripAndTheLockButton) {
  bool strip = false, lock = true;
  Add(InterfaceWidget_Inventory, [&](TestWidget&) {
    game.interface.widgets.inventory.SetAutohide = [&](bool on, bool) { strip = on; };
    game.interface.widgets.inventory.GetAutohide = [&] { return strip; };
  });
  AddWidget("int_button_lock");
  // Added without a depth, the button ends up at z 0.
  game.interface.ButtonLockAdd(std::nullopt);
  game.interface.widgets.button_lock.SetLock = [&](bool on) { lock = on; };
  EXPECT_EQ(Obj("int_button_lock").z, 0);

  global()["inventory_autohide"] = true;
  // Loading passes the saved flag on to both the strip and the lock button, which must agree from
  // then on.
  game.interface.InventoryAutoHideLoad();
  EXPECT_TRUE(strip);
  EXPECT_TRUE(lock);
  game.interface.InventoryAutoHideSet(false, false);
  EXPECT_FALSE(game.interface.InventoryAutoHideGet());
  EXPECT_FALSE(lock);
  // The flag reaches the saved state only when asked.
  EXPECT_EQ(global()["inventory_autohide"], true);
  game.interface.InventoryAutoHideSave();
  EXPECT_EQ(global()["inventory_autohide"], false);
}

TEST_F(FacadeTest, AutoHideSaveWithoutAStripKeepsThePlayersSetting) {
  // Without a strip the hub answers true for autohide. Saving that default would overwrite the
  // player's false, so the save has to be skipped.
  global()["inventory_autohide"] = false;
  game.interface.InventoryAutoHideSave();
  EXPECT_EQ(global()["inventory_autohide"], false);
}

TEST_F(FacadeTest, SkipFractionFromItsTimer) {
  double full = 0;
  Add(InterfaceWidget_BtnSkip,
      [&](TestWidget&) { game.interface.widgets.button_skip.GetTimeFull = [&] { return full; }; });
  engine.timers.Create("tmr_int_button_skip_reload", "int_button_skip", 60);
  engine.timers.Play("tmr_int_button_skip_reload");
  // 57 of 60 seconds leave 3, and 3 / 60 = 0.05 is the fraction expected once the full time is
  // known. While the full time is 0 the answer is 0, which also avoids a division by zero.
  Advance(57);
  EXPECT_EQ(game.interface.ButtonSkipGetTime(), 0);  // no full time reported yet
  full = 60;
  EXPECT_NEAR(game.interface.ButtonSkipGetTime(), 0.05, 1e-9);
}

TEST_F(FacadeTest, DialogHoShowNeedsTheRewardObject) {
  std::vector<std::string> shown;
  Add(InterfaceWidget_DialogHo,
      [&](TestWidget&) { game.interface.widgets.dialog_ho.Show = [&](const std::string& r) { shown.push_back(r); }; });
  // The reward's name comes from the room: ho_library1 gives spr_library1_win. The first call
  // finds no such object and shows nothing, so just the call after Make is recorded.
  game.room.GetCurrent = [] { return std::string("ho_library1"); };
  game.interface.DialogHoShow("");
  Make("spr_library1_win");
  game.interface.DialogHoShow("");
  EXPECT_EQ(shown, std::vector<std::string>{"spr_library1_win"});
}

TEST_F(FacadeTest, DialogsSwitchTheStripInputEvenWithoutTheirWidget) {
  // Just the strip is added. The dialog calls have no widget to show, yet they must still turn the
  // strip's input off and on again, or it would stay out of step with the dialog state.
  Add(InterfaceWidget_Inventory);
  game.interface.DialogCharacterShow(DialogCharacterArgs{});
  EXPECT_FALSE(Obj("int_inventory").input);
  game.interface.DialogCharacterHide();
  EXPECT_TRUE(Obj("int_inventory").input);
  game.interface.DialogVideoShow("vid_x", 0, nullptr, 0);
  EXPECT_FALSE(Obj("int_inventory").input);
  game.interface.DialogVideoHide();
  EXPECT_TRUE(Obj("int_inventory").input);
}

TEST_F(FacadeTest, StrategyGuidePage) {
  std::vector<int> pages;
  Add(InterfaceWidget_StrategyGuide,
      [&](TestWidget&) { game.interface.widgets.strategy_guide.Show = [&](int page) { pages.push_back(page); }; });
  // An explicit page wins, then the saved one, and -1 stands in when neither exists; the three
  // calls therefore give -1, 4 and 2.
  game.interface.StrategyGuideShow(std::nullopt);
  global()["strategy_guide_page"] = 4;
  game.interface.StrategyGuideShow(std::nullopt);
  game.interface.StrategyGuideShow(2);
  EXPECT_EQ(pages, (std::vector<int>{-1, 4, 2}));
}

TEST_F(FacadeTest, TutorialShowWaitsForTheOpenBubbleToClose) {
  // Says whether a bubble is on screen. Show sets it but Hide leaves it alone, so the test decides
  // when the closing is over.
  bool active = false;
  std::vector<std::string> calls;
  Add(InterfaceWidget_Tutorial, [&](TestWidget&) {
    TutorialOps& t = game.interface.widgets.tutorial;
    t.IsActive = [&] { return active; };
    t.Show = [&](const std::string& key, bool, engine::Point, const Json&) {
      calls.push_back("show " + key);
      active = true;
    };
    t.Hide = [&] { calls.push_back("hide"); };
    t.EndOpening = [&] { calls.push_back("end opening"); };
  });
  game.interface.TutorialShow("str_tutorial_a", false, std::nullopt, Json::array(), false);
  // The first bubble is still active, so this request hides it and stays pending instead of
  // showing on top of it.
  game.interface.TutorialShow("str_tutorial_b", false, std::nullopt, Json::array(), false);
  EXPECT_EQ(calls.back(), "hide");
  Advance(0.1);  // still closing: hidden again, asked again
  EXPECT_EQ(calls.back(), "hide");
  active = false;  // the bubble has gone
  // The pending request tries again as time passes; one more step of 0.1 is enough once the bubble
  // reports itself gone.
  Advance(0.1);
  EXPECT_EQ(calls.back(), "show str_tutorial_b");
  // Forced: no waiting, the bubble's opening ends at once.
  game.interface.TutorialShow("str_tutorial_c", false, std::nullopt, Json::array(), true);
  // Bubble b is still active and no time has passed, yet the new one is shown and its opening
  // ended within the call.
  EXPECT_EQ(calls[calls.size() - 2], "show str_tutorial_c");
  EXPECT_EQ(calls.back(), "end opening");
}

TEST_F(FacadeTest, HoverHighlight) {
  engine.cursor.Load(CURSOR_DEFAULT, "default", 0);
  engine.cursor.Load(CURSOR_HAND, "hand", 0);
  // The calls below name just the button. The hub finds the highlight from that name, with btn_
  // turned into spr_ and _focus added at the end.
  engine::Object& focus = Make("spr_int_strategy_guide_button_toc_focus", "kelm_interface");
  // Starting half lit, the fade needs 0.15 seconds in either direction, which the steps of 0.149
  // and 0.151 enclose.
  focus.alpha = 0.5;
  game.interface.ButtonMouseEnterAnim("btn_int_strategy_guide_button_toc", "", "");
  EXPECT_EQ(engine.cursor.Current(), CURSOR_HAND);
  Advance(0.149);
  EXPECT_LT(focus.alpha, 1);
  Advance(0.002);
  EXPECT_DOUBLE_EQ(focus.alpha, 1);
  focus.alpha = 0.5;
  game.interface.ButtonMouseLeaveAnim("btn_int_strategy_guide_button_toc", "", "");
  EXPECT_EQ(engine.cursor.Current(), CURSOR_DEFAULT);
  Advance(0.151);
  EXPECT_DOUBLE_EQ(focus.alpha, 0);
}

TEST_F(FacadeTest, InterfaceVisibilityFades) {
  engine::Object& root = Obj("kelm_interface");
  // The fade out takes about 0.6 seconds, and the root has to stay visible until its end, or the
  // fade would never be seen. Fading in needs the opposite order, with visible set first.
  game.interface.InterfaceSetVisible(false, true);
  Advance(0.59);
  EXPECT_TRUE(root.visible);
  Advance(0.02);
  EXPECT_FALSE(root.visible);
  EXPECT_DOUBLE_EQ(root.alpha, 0);
  game.interface.InterfaceSetVisible(true, true);
  EXPECT_TRUE(root.visible);  // at once
  Advance(0.61);
  EXPECT_DOUBLE_EQ(root.alpha, 1);
  // Without animation, visibility and alpha both reach their end values inside the call.
  game.interface.InterfaceSetVisible(false, false);
  EXPECT_FALSE(root.visible);
  EXPECT_DOUBLE_EQ(root.alpha, 0);
}

TEST_F(FacadeTest, InputOffMovesThePauseOverlayOutAndBack) {
  // A root scale other than 1 shows whether the overlay keeps its size on screen: outside the root
  // it has to carry the 2 itself, and back inside it returns to 1, since 2 * 1 gives the same
  // size.
  Obj("kelm_interface").sx = 2;
  Make("int_pause", "kelm_interface");
  game.int_.InterfaceSetInput(false);
  EXPECT_FALSE(Obj("kelm_interface").input);
  EXPECT_NE(engine.scene.ParentName("int_pause"), "kelm_interface");
  EXPECT_DOUBLE_EQ(Obj("int_pause").sx, 2);
  game.int_.InterfaceSetInput(true);
  EXPECT_TRUE(Obj("kelm_interface").input);
  EXPECT_EQ(engine.scene.ParentName("int_pause"), "kelm_interface");
  EXPECT_DOUBLE_EQ(Obj("int_pause").sx, 1);
}

TEST_F(FacadeTest, FrameGridSetLaysOutFrameInputAndAnchors) {
  // The hub is given the bare name bubble and reaches the grid as grd_bubble and the anchor as
  // pnt_bubble_top.
  Make("grd_bubble", "kelm_interface");
  Make("pnt_bubble_top", "grd_bubble");
  GridParams p;
  // 100 by 100 is too small for the corners, so the frame grows to 71 + 4 + 71 = 146 by 68 + 4 +
  // 68 = 140. Centred on the origin, that puts the first and last lattice points at -73, -70 and
  // 73, 70.
  p.grid_w = p.grid_h = 100;
  p.corner_w = 71;
  p.corner_h = 68;
  p.mid_w = p.mid_h = 4;
  game.interface.FrameGridSet("bubble", p);
  EXPECT_EQ(engine.grid.GetPoint("grd_bubble", 0), (engine::Point{-73, -70}));
  EXPECT_EQ(engine.grid.GetPoint("grd_bubble", 15), (engine::Point{73, 70}));
  EXPECT_EQ(*Obj("grd_bubble").input_rect, (engine::Rect{-73, -70, 146, 140}));
  EXPECT_DOUBLE_EQ(Obj("pnt_bubble_top").y, -70);
  game.interface.FrameGridSet("missing", p);  // nothing to lay out, nothing happens
}

}  // namespace
}  // namespace curio::test
