#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using namespace game;

TEST_F(InterfaceTest, InitBuildsTopLayerAndAddsBlockerAndCard) {
  StartInterface();
  ASSERT_NE(Find("int_top"), nullptr);
  EXPECT_EQ(engine.scene.ParentName("int_top"), "kelm_interface");
  EXPECT_EQ(Obj("int_top").z, 665);
  // The input blocker and the date-time card come first, so a level starts counting at 2.
  EXPECT_EQ(iface().count(), 2);
  EXPECT_EQ(Obj("int_lock").z, 1490);
  EXPECT_EQ(Obj("int_datetime").z, 1480);
  EXPECT_TRUE(iface().IsAdded(InterfaceWidget_Lock));
  EXPECT_EQ(iface().ModuleOf(InterfaceWidget_Top), "");
  EXPECT_EQ(iface().ModuleOf(InterfaceWidget_DialogHo), "int_dialog_ho");
}

// A widget added without a z gets the count as it stands after its own add. From the starting 2,
// the window makes 3 and the pause 4, so the video dialog gets 5, the effects 6 and the guide 7.
// The window is the exception, with its fixed default of 1488. An explicit z, as for the pause,
// still uses up a number.
TEST_F(InterfaceTest, ZOrderFollowsTheCountOfWidgetsAdded) {
  for (const char* m : {"int_window", "int_pause", "int_dialog_video", "int_effects", "int_strategy_guide"})
    AddWidget(m);
  StartInterface();
  // The menu level: window without z, pause at 1500, then three widgets without z.
  game.interface.WidgetAdd(InterfaceWidget_Window, std::nullopt, "");
  game.interface.WidgetAdd(InterfaceWidget_Pause, 1500, "");
  game.interface.WidgetAdd(InterfaceWidget_DialogVideo, std::nullopt, "");
  game.interface.WidgetAdd(InterfaceWidget_Effects, std::nullopt, "");
  game.interface.WidgetAdd(InterfaceWidget_StrategyGuide, std::nullopt, "");
  EXPECT_EQ(Widget("int_window")->inits, std::vector<int>{1488});
  EXPECT_EQ(Widget("int_pause")->inits, std::vector<int>{1500});
  EXPECT_EQ(Widget("int_dialog_video")->inits, std::vector<int>{5});
  EXPECT_EQ(Widget("int_effects")->inits, std::vector<int>{6});
  EXPECT_EQ(Widget("int_strategy_guide")->inits, std::vector<int>{7});
  EXPECT_EQ(Obj("int_dialog_video").z, 5);
  EXPECT_EQ(engine.scene.ParentName("int_effects"), "kelm_interface");
}

// 1488 is only the window's default; a z from the caller replaces it.
TEST_F(InterfaceTest, WindowWithAZKeepsIt) {
  AddWidget("int_window");
  StartInterface();
  game.interface.WidgetAdd(InterfaceWidget_Window, 40, "");
  EXPECT_EQ(Widget("int_window")->inits, std::vector<int>{40});
}

// The custom path doesn't fall back on the count: the z is 0, where WidgetAdd would give 3 at this
// point. The widget still raises the count from 2 to 3.
TEST_F(InterfaceTest, CustomWidgetWithoutZGetsZero) {
  AddWidget("int_custom", {}, "assets/interface/int_custom");
  StartInterface();
  game.interface.CustomWidgetAdd("InterfaceWidget_Mine", "assets/interface/int_custom", "int_custom", std::nullopt);
  EXPECT_EQ(Widget("int_custom")->inits, std::vector<int>{0});
  EXPECT_EQ(iface().count(), 3);
  EXPECT_TRUE(iface().IsAdded("InterfaceWidget_Mine"));
}

TEST_F(InterfaceTest, AKindTheLevelRegistersStandsBeforeTheBuiltInOneForThatStartOnly) {
  AddWidget("int_custom", {}, "assets/interface/int_custom");
  StartInterface();
  game.interface.CustomWidgetAdd(InterfaceWidget_Popup, "assets/interface/int_custom", "int_custom", 31);
  EXPECT_EQ(iface().ModuleOf(InterfaceWidget_Popup), "int_custom");
  EXPECT_EQ(iface().ModuleOf(InterfaceWidget_DialogHo), "int_dialog_ho");
  // The next start knows only the built-in module again.
  StartInterface();
  EXPECT_EQ(iface().ModuleOf(InterfaceWidget_Popup), "int_popup");
}

// A missing module must not stop the level: the add is logged, the kind stays unregistered and
// queries on it fall back to defaults.
TEST_F(InterfaceTest, KindWhoseModuleIsNotBuiltIsSkippedWithALogLine) {
  StartInterface();
  game.interface.WidgetAdd(InterfaceWidget_Inventory, 21, "assets/shared/interface/int_nothing_here");
  EXPECT_FALSE(iface().IsAdded(InterfaceWidget_Inventory));
  EXPECT_TRUE(LogHas("int_inventory skipped"));
  // The facade answers its defaults for it.
  EXPECT_TRUE(game.interface.InventoryAutoHideGet());
  // It still counts, so later widgets get the z they would have in the whole game.
  EXPECT_EQ(iface().count(), 3);
}

TEST_F(InterfaceTest, MissingImplementationIsSkippedAndTheCoreStillWorks) {
  AddWidget("int_nothing", {}, "assets/test/int_nothing");
  StartInterface();
  game.interface.CustomWidgetAdd("InterfaceWidget_Nothing", "assets/test/int_nothing", "int_nothing", 22);
  // Stops the test here if the core was never created, since the next check dereferences it.
  ASSERT_NE(Widget("int_nothing"), nullptr);
  EXPECT_EQ(Widget("int_nothing")->impl_seen, nullptr);
  EXPECT_TRUE(LogHas("int_nothing_impl"));
  // The z reaches the core's object even though no implementation was found.
  EXPECT_EQ(Obj("int_nothing").z, 22);
}

TEST_F(InterfaceTest, ImplementationIsInitialisedAndAttachedUnderTheCore) {
  AddWidget("int_popup");
  AddImpl("popup");
  StartInterface();
  game.interface.WidgetAdd(InterfaceWidget_Popup, 31, "");
  ASSERT_NE(Impl("popup"), nullptr);
  EXPECT_EQ(Impl("popup")->inits, 1);
  EXPECT_EQ(Widget("int_popup")->impl_seen, Impl("popup"));
  EXPECT_EQ(engine.scene.ParentName("int_popup_impl"), "int_popup");
}

// Placement shifts an implementation by half the difference between the app width and the 1024
// canvas: outward to the left for direction -1, to the right for 1. At 1366 the shift is 171, so a
// missing position counts as 0 and gives -171, and 944 on the right gives 1115. At 800 the shift
// is -112, which pulls a right-hand widget inward.
TEST_F(InterfaceTest, WideScreenPlacement) {
  struct Case {
    const char* what;
    double app_width;
    TestImpl::Config config;
    double want_x;
    int want_own;
  };
  const Case cases[] = {
      {"left, no position, wide", 1366, {-1, std::nullopt, std::nullopt, false}, -171, 0},
      {"left, 1024 wide", 1024, {-1, std::nullopt, std::nullopt, false}, 0, 0},
      {"right at 944, wide", 1366, {1, 944, std::nullopt, false}, 1115, 0},
      {"narrower than the canvas", 800, {1, 0, std::nullopt, false}, -112, 0},
      {"places itself: not moved, own update runs", 1366, {-1, 70, false, true}, 0, 1},
      {"no direction: not moved", 1366, {0, 500, std::nullopt, true}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene, so the object of the previous pass is removed before its x could
    // be mistaken for this pass's result.
    engine.scene.Delete("int_button_guide");
    engine.settings.app_width = c.app_width;
    AddWidget("int_button_guide");
    AddImpl("button_guide", c.config);
    StartInterface();
    game.interface.WidgetAdd(InterfaceWidget_BtnGuide, 22, "");
    EXPECT_DOUBLE_EQ(Obj("int_button_guide_impl").x, c.want_x);
    EXPECT_EQ(Impl("button_guide")->own_updates, c.want_own);
  }
}

TEST_F(InterfaceTest, ScreenTextureUpdatePlacesWidgetsAgain) {
  AddWidget("int_panel_notification");
  AddImpl("panel_notification", {-1, 0, std::nullopt, true});
  StartInterface();
  game.interface.PanelNotificationAdd(std::nullopt);
  EXPECT_EQ(Obj("int_panel_notification").z, 0);
  EXPECT_DOUBLE_EQ(Obj("int_panel_notification_impl").x, 0);
  // Changing the width moves nothing by itself; the widget shifts from 0 to -171 when the message
  // below arrives.
  engine.settings.app_width = 1366;
  engine.bus.Send(Command_Interface_UpdateTextures);
  EXPECT_DOUBLE_EQ(Obj("int_panel_notification_impl").x, -171);
  // One own update came from the add and one from the message, so an implementation that gets
  // placed still runs its own update.
  EXPECT_EQ(Impl("panel_notification")->own_updates, 2);
}

TEST_F(InterfaceTest, RemovedWidgetStopsFollowingTheTextureUpdate) {
  AddWidget("int_button_menu");
  AddImpl("button_menu", {1, 942, std::nullopt, true});
  StartInterface();
  game.interface.WidgetAdd(InterfaceWidget_BtnMenu, 12, "");
  game.interface.WidgetRemove(InterfaceWidget_BtnMenu);
  EXPECT_FALSE(engine.scene.Exists("int_button_menu"));
  EXPECT_FALSE(iface().IsAdded(InterfaceWidget_BtnMenu));
  // Read after the removal, so that updates from the add don't count; the message must leave the
  // number as it is.
  const int before = Impl("button_menu")->own_updates;
  engine.bus.Send(Command_Interface_UpdateTextures);
  EXPECT_EQ(Impl("button_menu")->own_updates, before);
}

TEST_F(InterfaceTest, WidgetSubscriptionsEndWithTheLevel) {
  AddWidget("int_button_map");
  StartInterface();
  game.interface.WidgetAdd(InterfaceWidget_BtnMap, 22, "");
  const size_t with = engine.bus.Subscribers(Command_Interface_UpdateTextures);
  // With no subscriber at all, the later check for a smaller number could not hold.
  EXPECT_GE(with, 1u);
  // A new start drops the old modules (and their subscriptions) and adds the widgets anew.
  engine.SwitchLevel([this] { StartInterface(); });
  EXPECT_LT(engine.bus.Subscribers(Command_Interface_UpdateTextures), with);
  engine.bus.Send(Command_Interface_UpdateTextures);  // must not reach a dropped widget
  EXPECT_FALSE(iface().IsAdded(InterfaceWidget_BtnMap));
}

// The notch layout goes by widget kind, not by module path, as the custom paths here show. The
// screensaver and the task panel are cropped and scaled to 0.96 in height, the hint button is only
// scaled, and the dialog is left alone.
TEST_F(InterfaceTest, NotchLayout) {
  struct Case {
    const char* kind;
    const char* module;
    bool crop;
    engine::Rect rect;
    double sy;
  };
  const Case cases[] = {
      {InterfaceWidget_Screensaver, "int_screensavers", true, {-200, -200, 1024, 768}, 0.96},
      {InterfaceWidget_TaskPanel, "int_taskpanel", true, {0, 0, 1024, 768}, 0.96},
      {InterfaceWidget_BtnHint, "int_button_hint", false, {}, 0.96},
      {InterfaceWidget_Dialog, "int_dialog", false, {}, 1},
  };
  for (const Case& c : cases) AddWidget(c.module, {}, "assets/test/" + std::string(c.module));
  StartInterface();
  // Set after the start but before the adds, so the answer is in place when each widget is laid
  // out.
  game.port.checkIphoneX = [] { return true; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    game.interface.CustomWidgetAdd(c.kind, "assets/test/" + std::string(c.module), c.module, 20);
    const engine::Object& o = Obj(c.module);
    EXPECT_EQ(o.more->crop.has_value(), c.crop);
    if (c.crop) {
      EXPECT_EQ(*o.more->crop, c.rect);
    }
    EXPECT_DOUBLE_EQ(o.sy, c.sy);
  }
}

TEST_F(InterfaceTest, NoNotchNoCropOrScale) {
  AddWidget("int_taskpanel");
  StartInterface();
  game.port.checkIphoneX = [] { return false; };
  game.interface.WidgetAdd(InterfaceWidget_TaskPanel, 21, "");
  EXPECT_FALSE(Obj("int_taskpanel").more->crop.has_value());
  EXPECT_DOUBLE_EQ(Obj("int_taskpanel").sy, 1);
}

// The root is stretched separately on each axis by screen size over app size: 2048 / 1024 = 2 and
// 1152 / 768 = 1.5.
TEST_F(InterfaceTest, AndroidScalesTheInterfaceRoot) {
  engine.settings.platform = "android";
  engine.settings.app_width = 1024;
  engine.settings.app_height = 768;
  engine.settings.screen_width = 2048;
  engine.settings.screen_height = 1152;
  // A nonzero x makes the reset to 0 by the start visible.
  Obj("kelm_interface").x = 33;
  StartInterface();
  EXPECT_DOUBLE_EQ(Obj("kelm_interface").x, 0);
  EXPECT_DOUBLE_EQ(Obj("kelm_interface").sx, 2);
  EXPECT_DOUBLE_EQ(Obj("kelm_interface").sy, 1.5);
}

TEST_F(InterfaceTest, SmallQueries) {
  StartInterface();
  // One leading "int_" or "spr_" is cut off, and only one: the second name keeps its inner "int_".
  // A name with neither prefix gives no value.
  EXPECT_EQ(game.interface.GetObjectName("int_top"), std::optional<std::string>("top"));
  EXPECT_EQ(game.interface.GetObjectName("spr_int_button_guide_focus"),
            std::optional<std::string>("int_button_guide_focus"));
  EXPECT_EQ(game.interface.GetObjectName("room"), std::nullopt);
  // Only mode 0 is casual; the other modes tried here all read as "adv".
  for (auto [mode, want] : {std::pair{0, "casual"}, {1, "adv"}, {2, "adv"}, {3, "adv"}}) {
    global()["gamemode"] = mode;
    EXPECT_EQ(game.interface.GetGameModeDesc(), want) << mode;
  }
  Make("spr_a").x = 3;
  Make("spr_b").y = 4;
  // The straight distance between the two objects: (3, 0) to (0, 4) is 5.
  EXPECT_DOUBLE_EQ(game.interface.GetGlobalVector("spr_a", "spr_b"), 5);
  EXPECT_FALSE(game.interface.GetIntShown());
}

}  // namespace
}  // namespace curio::test
