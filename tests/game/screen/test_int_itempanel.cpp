// The item panel and its look, on a fixture scene "desk" whose items are dragged onto their use places.
#include "game/screen/int_itempanel_impl.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/shell/messages.hpp"
#include "interface_fixture.hpp"

#include <algorithm>

namespace curio::test {
namespace {

using engine::Json;
using game::IntItemPanel;
using game::IntItemPanelImpl;

// Runs the panel in the room ho_desk, whose objects carry desk in their names: itm_desk_cup is
// dragged onto obj_desk_use_cup. The recorded drops, sounds and bus messages are what the tests
// compare.
class ItemPanel : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    // Must stand before WidgetAdd; tests that want another size remove the panel and add it again.
    engine.settings.config["inventory_size"] = 4;
    StartInterface();
    game.interface.WidgetAdd(game::InterfaceWidget_ItemPanel, 21, "");
    panel = engine.modules.Get<IntItemPanel>(IntItemPanel::kName);
    ASSERT_NE(panel, nullptr);
    game.room.GetCurrent = [] { return std::string("ho_desk"); };
    game.prg.current = "std";
    // The items' parent in the scene. Showing the panel moves it under the scene hub made next,
    // and hiding puts the items back under it.
    Make("obj_desk_items", engine::Scene::kLevel);
    Make(IntItemPanel::kSceneHub, engine::Scene::kLevel);
    game.cmn.PlayAudio = [this](const std::string& kind, const std::string& path, int, double, std::optional<double>) {
      sounds.push_back(kind + ":" + path);
    };
    // The rules' delayed run, as the shell's common timers give it.
    game.cmn.WaitAndRun = [this](const game::Action& a, double seconds) {
      // One timer for each action name: waiting again on the same name rebinds the timer and
      // restarts it instead of running twice.
      const std::string timer = "tmr_" + a.name;
      if (!engine.scene.Exists(timer)) engine.timers.Create(timer, engine::Scene::kLevel);
      // The action is captured by value because the timer fires after this call has returned.
      engine.scene.Bind(timer, engine::Trigger::End, engine::Handler([a](const engine::PointerEvent&) {
                          a();
                          return Json();
                        }));
      engine.timers.SetTime(timer, seconds);
      engine.timers.Play(timer);
    };
  }
  // An item of the scene with its use place; its drop handler uses it when it lies on the place.
  void Item(const std::string& item, double x) {
    const std::string name = "itm_desk_" + item, place = "obj_desk_use_" + item;
    // The picture name matters to later tests: a marked jar turns pic_jar into pic_jar_off, and
    // the flight morphs into pic_jar.
    Make(name, "obj_desk_items", {-20, -20, 40, 40}).picture = "pic_" + item;
    // The place is 60 by 60 around (x, 200); for x = 200 it covers 170 to 230 across and down.
    Make(place, engine::Scene::kLevel, {-30, -30, 60, 60}).x = x;
    Obj(place).y = 200;
    // Bound before the panel is shown. The panel then puts its own Drop trigger in front, passes
    // drops on to this handler while shown, and gives the trigger back on hide.
    engine.scene.Bind(name, engine::Trigger::Drop, engine::Handler([this, name, place](const engine::PointerEvent&) {
                        drops.push_back(name);
                        // The removal happens inside the drop itself, so the panel has to cope
                        // with losing the item before its own drop handling ends.
                        if (engine.scene.HitTest(name, place)) game.interface.ItemPanelItemRemove(name, false);
                        return Json();
                      }));
    // Adds a row to the list without showing anything; the panel sees the items once the rows go
    // to ItemPanelShow.
    game.interface.ItemPanelItemAdd(rows, item, 0, "", nullptr);
  }
  void ShowItems(std::initializer_list<const char*> items) {
    double x = 100;
    // x grows before the call, so the first item's place is at 200, the second's at 300, and so
    // on.
    for (const char* i : items) Item(i, x += 100);
    game.interface.ItemPanelShow(rows);
  }
  double HubX(const std::string& item) { return Obj(IntItemPanel::HubName("itm_desk_" + item)).x; }
  double HubAlpha(const std::string& item) { return Obj(IntItemPanel::HubName("itm_desk_" + item)).alpha; }
  // An arrow counts as able when its button takes input and its unable picture is hidden; a
  // mismatch between the two gives false.
  bool Able(const std::string& side) {
    return Obj("obj_int_itempanel_btn_" + side).input && !Obj("spr_int_itempanel_btn_" + side + "_na").visible;
  }
  int Count(const std::string& message) {
    int n = 0;
    for (const auto& s : engine.bus.Log()) n += s.message == message;
    return n;
  }
  // Searches from the newest message back, and returns null when no hint was sent.
  Json LastHint() {
    for (auto it = engine.bus.Log().rbegin(); it != engine.bus.Log().rend(); ++it)
      if (it->message == game::Command_Effect_ShowHoHint) return it->fields;
    return nullptr;
  }

  IntItemPanel* panel = nullptr;
  Json rows;
  int Sounds(const std::string& path) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "sfx:" + path));
  }

  std::vector<std::string> drops, sounds;
};

// Slots are 90 apart, so an item's hub stands at (index - window start) * 90. With five items in
// four slots the window can start at 0 or 1.
TEST_F(ItemPanel, FiveItemsInFourSlotsScrollOneAtATime) {
  ShowItems({"cup", "jar", "pen", "key", "map"});
  EXPECT_TRUE(game.interface.ItemPanelShown());
  EXPECT_EQ(engine.scene.ParentName("obj_desk_items"), IntItemPanel::kSceneHub);
  EXPECT_EQ(engine.scene.ParentName("itm_desk_cup"), "itm_int_itempanel_desk_cup");
  EXPECT_DOUBLE_EQ(Obj("itm_int_itempanel_desk_cup").sx, 0.6);
  // The fifth waits right of the window, shrunk away; only the right arrow can scroll.
  EXPECT_DOUBLE_EQ(HubX("key"), 270);
  EXPECT_DOUBLE_EQ(HubX("map"), 360);
  EXPECT_DOUBLE_EQ(HubAlpha("map"), 0);
  EXPECT_DOUBLE_EQ(Obj(IntItemPanel::HubName("itm_desk_map")).sx, 0);
  EXPECT_TRUE(Able("right"));
  EXPECT_FALSE(Able("left"));
  // The slide: input only once the panel stands at y 700.
  EXPECT_FALSE(Obj(IntItemPanel::kName).input);
  Advance(0.41);
  EXPECT_DOUBLE_EQ(Obj(IntItemPanelImpl::kName).y, 700);
  EXPECT_TRUE(Obj(IntItemPanel::kName).input);

  engine.scene.Fire("obj_int_itempanel_btn_right", engine::Trigger::Down);
  // The start changes at once while the slots still move; moving() stays true until the 0.3 s move
  // has ended.
  EXPECT_EQ(panel->window_start(), 1);
  EXPECT_TRUE(panel->moving());
  Advance(0.31);
  EXPECT_FALSE(panel->moving());
  // Start 1 puts the cup at (0 - 1) * 90 = -90, faded out, and the map at (4 - 1) * 90 = 270,
  // faded in.
  EXPECT_DOUBLE_EQ(HubX("cup"), -90);
  EXPECT_NEAR(HubAlpha("cup"), 0, 1e-9);
  EXPECT_DOUBLE_EQ(HubX("map"), 270);
  EXPECT_NEAR(HubAlpha("map"), 1, 1e-9);
  EXPECT_TRUE(Able("left"));
  EXPECT_FALSE(Able("right"));
  // Nothing further right to bring in.
  panel->ArrowClick("right");
  EXPECT_EQ(panel->window_start(), 1);

  // Removing the only item left of the window pulls the window back.
  game.interface.ItemPanelItemRemove("itm_desk_cup", false);
  // Four items now fit in four slots, so the start cannot stay at 1: the jar moves to 0 and the
  // map stays at 3 * 90 = 270.
  EXPECT_EQ(panel->window_start(), 0);
  EXPECT_FALSE(engine.scene.Exists("itm_desk_cup"));
  EXPECT_FALSE(engine.scene.Exists(IntItemPanel::HubName("itm_desk_cup")));
  Advance(0.31);
  EXPECT_DOUBLE_EQ(HubX("jar"), 0);
  EXPECT_DOUBLE_EQ(HubX("map"), 270);
  // An item the panel does not hold changes nothing.
  game.interface.widgets.itempanel.DeleteObject("itm_desk_none");
  EXPECT_EQ(panel->items().size(), 4u);
}

TEST_F(ItemPanel, AnItemUsedOnItsPlaceLeavesTheRestFlyBackAndTheLastWins) {
  ShowItems({"cup", "jar"});
  Advance(0.41);
  // Dropped beside its place: back into its slot at the panel's scale.
  engine.input.DragDrop("itm_desk_cup", 900, 600);
  EXPECT_EQ(drops, (std::vector<std::string>{"itm_desk_cup"}));
  EXPECT_EQ(Sounds(IntItemPanel::kTakeSound), 1);
  EXPECT_EQ(Sounds(IntItemPanel::kDropSound), 1);
  // The flight back is a message to the transporter, and it carries the panel's item scale, so the
  // item lands at the size it has in its slot.
  ASSERT_EQ(engine.bus.Log().back().message, engine::msg::kTransporterMoveObject);
  EXPECT_EQ(engine.bus.Log().back().fields["type"], "Trans_CursorToInventory");
  EXPECT_EQ(engine.bus.Log().back().fields["scale"], 0.6);
  Advance(0.5);
  // Once landed, the item's hub is back under its sub object, input is on again and no item counts
  // as dragged.
  EXPECT_EQ(engine.scene.ParentName("itm_int_itempanel_desk_cup"), "sub_int_itempanel_desk_cup");
  EXPECT_TRUE(Obj("itm_desk_cup").input);
  EXPECT_TRUE(panel->dragging().empty());
  EXPECT_EQ(panel->items().size(), 2u);

  // On its place: used, gone, nothing flies back.
  engine.input.DragDropOn("itm_desk_cup", "obj_desk_use_cup");
  EXPECT_EQ(panel->items().size(), 1u);
  EXPECT_FALSE(engine.scene.Exists("itm_desk_cup"));
  // Still the one drop sound from the miss: an item used on its place makes none.
  EXPECT_EQ(Sounds(IntItemPanel::kDropSound), 1);
  EXPECT_EQ(Count(game::msg::Event_DialogHo_Show), 0);
  engine.input.DragDropOn("itm_desk_jar", "obj_desk_use_jar");
  // The cup was dropped twice and the jar once. The win message comes with the last item and not
  // with the cup's removal above.
  EXPECT_EQ(drops.size(), 3u);
  EXPECT_EQ(Count(game::msg::Event_DialogHo_Show), 1);
}

TEST_F(ItemPanel, HideGivesTheItemsTheirOwnTriggersAndTheSceneItsItems) {
  game.interface.ItemPanelHide();  // never shown: nothing happens
  EXPECT_FALSE(Obj(IntItemPanel::kName).visible);
  ShowItems({"cup", "jar"});
  // While the panel is shown, the Drop trigger names the panel's method. After the hide its target
  // is empty again, which marks the handler bound by the fixture.
  EXPECT_EQ(Obj("itm_desk_cup").triggers.at(engine::Trigger::Drop).target, "int_itempanel.StopDrag");
  Advance(0.41);
  game.interface.ItemPanelHide();
  EXPECT_FALSE(game.interface.ItemPanelShown());
  EXPECT_FALSE(Obj(IntItemPanel::kName).input);
  // The scene bound no DragStart of its own, so none may be left behind, while Drop must survive.
  EXPECT_FALSE(Obj("itm_desk_cup").triggers.count(engine::Trigger::DragStart));
  ASSERT_TRUE(Obj("itm_desk_cup").triggers.count(engine::Trigger::Drop));
  EXPECT_TRUE(Obj("itm_desk_cup").triggers.at(engine::Trigger::Drop).target.empty());
  Advance(0.41);
  // 792 is the panel's place out of view, against 700 when shown. The items go back to the scene
  // and their hubs are deleted by the end of the slide.
  EXPECT_DOUBLE_EQ(Obj(IntItemPanelImpl::kName).y, 792);
  EXPECT_FALSE(Obj(IntItemPanel::kName).visible);
  EXPECT_EQ(engine.scene.ParentName("itm_desk_cup"), "obj_desk_items");
  EXPECT_FALSE(engine.scene.Exists(IntItemPanel::HubName("itm_desk_cup")));
  // Shown again before the slide out ends: every item keeps its object.
  auto again = [this] {
    // Builds new rows for the same objects instead of calling Item, so their pictures and drop
    // handlers stay as they were.
    Json fresh;
    for (const char* i : {"cup", "jar"}) game.interface.ItemPanelItemAdd(fresh, i, 0, "", nullptr);
    game.interface.ItemPanelShow(fresh);
  };
  again();
  // Shown, hidden and shown again with no time between: the end of the interrupted slide out must
  // not hide the panel or take the items from their hubs.
  game.interface.ItemPanelHide();
  again();
  Advance(0.41);
  EXPECT_EQ(engine.scene.ParentName("itm_desk_cup"), "itm_int_itempanel_desk_cup");
  EXPECT_EQ(engine.scene.ParentName("itm_desk_jar"), "itm_int_itempanel_desk_jar");
  EXPECT_TRUE(Obj(IntItemPanel::kName).visible);
  game.interface.ItemPanelHide();
  Advance(0.41);
  // A drop after the hide reaches the scene's own trigger alone.
  engine.scene.Fire("itm_desk_cup", engine::Trigger::Drop);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_EQ(Sounds(IntItemPanel::kDropSound), 0);
}

TEST_F(ItemPanel, MarkedItemsAreTintedOrShowTheirPostfixPictureAndCannotBeDragged) {
  // Item is called directly because the marks must be in the rows before the panel is shown.
  Item("cup", 200);
  Item("jar", 300);
  // The cup is marked without a postfix and gets the tint; the jar has one and swaps its picture
  // instead.
  rows[0]["marked"] = 1;
  rows[1]["marked"] = 1;
  rows[1]["postfix"] = "_off";
  Obj("itm_desk_jar").picture = "pic_jar";
  game.interface.ItemPanelShow(rows);
  // A reference to the live object, so the checks after the unmarking read its new state.
  const engine::Object& cup = Obj("itm_desk_cup");
  EXPECT_FALSE(cup.input || cup.drag);
  EXPECT_DOUBLE_EQ(cup.r, 0.5);
  EXPECT_DOUBLE_EQ(cup.g, 0);
  EXPECT_EQ(Obj("itm_desk_jar").picture, "pic_jar_off");
  EXPECT_EQ(game.interface.widgets.itempanel.GetMarkedPostfix("itm_desk_jar"), "_off");
  // Scene and item come as separate parts here, while GetMarkedPostfix above takes the whole
  // object name.
  game.interface.ItemPanelItemUnmark("desk", "cup");
  game.interface.ItemPanelItemUnmark("desk", "jar");
  EXPECT_TRUE(cup.input && cup.drag);
  EXPECT_DOUBLE_EQ(cup.g, 1);
  EXPECT_EQ(Obj("itm_desk_jar").picture, "pic_jar");
  EXPECT_TRUE(Obj("itm_desk_jar").drag);
}

TEST_F(ItemPanel, AHintOnAnItemOutOfViewScrollsItInAndSparklesWhereItLands) {
  engine.settings.config["inventory_size"] = 1;
  // The panel is added again to take the new size. The pointer must be fetched anew, since the old
  // one belonged to the removed panel.
  game.interface.WidgetRemove(game::InterfaceWidget_ItemPanel);
  game.interface.WidgetAdd(game::InterfaceWidget_ItemPanel, 21, "");
  panel = engine.modules.Get<IntItemPanel>(IntItemPanel::kName);
  Item("cup", 200);
  Item("jar", 300);
  // A place without input does not count as usable, so the hint has to pass over the cup, though
  // it comes first and is in view.
  Obj("obj_desk_use_cup").input = false;  // only the jar can be used now
  game.interface.ItemPanelShow(rows);
  Advance(0.41);
  ASSERT_EQ(panel->window_size(), 1);
  // Taken before the scroll, to compare with the position the hint carries.
  const double out_x = engine.scene.PositionIn("itm_desk_jar").x;
  game.interface.ItemPanelHoHintShow();
  EXPECT_EQ(panel->window_start(), 1);
  EXPECT_TRUE(LastHint().is_null());  // not while the slots move
  Advance(0.31);
  const Json hint = LastHint();
  ASSERT_FALSE(hint.is_null());
  // A pair: the item to take, then the place to use it on.
  ASSERT_EQ(hint["hint"].size(), 2u);
  EXPECT_EQ(hint["hint"][0]["obj_name"], "itm_desk_jar");
  EXPECT_EQ(hint["hint"][1]["obj_name"], "obj_desk_use_jar");
  EXPECT_DOUBLE_EQ(hint["hint"][0]["pos_x"].get<double>(), engine.scene.PositionIn("itm_desk_jar").x);
  // One slot to the left, 90, so the hint holds the landing position and not the one where the
  // scroll began.
  EXPECT_DOUBLE_EQ(out_x - hint["hint"][0]["pos_x"].get<double>(), 90);

  // Nothing usable: no sparkle, and no warning while some item waits for its place.
  Obj("obj_desk_use_jar").input = false;
  game.interface.ItemPanelHoHintShow();
  // Both places are off while both items are still in the panel: the player is told there is
  // nothing to hint, but the no-tasks line stays out of the log.
  EXPECT_EQ(Count(game::msg::Event_HoHint_NoObjects), 1);
  EXPECT_FALSE(LogHas(IntItemPanel::kNoTasksLine));
}

TEST_F(ItemPanel, ANeverShownPanelWarnsOnAHintAndTheCheatKeyWinsOnce) {
  // Without a shown list there is no record to hint at, and the panel logs its line instead of
  // failing.
  EXPECT_TRUE(panel->CreateHintTable().record.is_null());
  EXPECT_TRUE(LogHas(IntItemPanel::kNoTasksLine));
  // A second listener for the cheat key, next to the item panel.
  game.interface.WidgetAdd(game::InterfaceWidget_TaskPanel, 21, "");
  engine.settings.cheat = true;
  // Starts as not won. The handler below sets it to 1 on the win message, so a later listener can
  // see that the scene is already won.
  track()["win_desk"] = Json{{"done", 0}};
  // The win handler marks the scene won at once, as the rules do.
  engine.bus.Subscribe(game::msg::Event_DialogHo_Show, [this](const Json&) { track()["win_desk"]["done"] = 1; });
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 32}});
  engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 13}});
  // Both panels hear the key; the scene is won once.
  EXPECT_EQ(Count(game::msg::Event_DialogHo_Show), 1);
}

TEST_F(ItemPanel, AnObjectFlownInMorphsIntoTheItemAndRunsItsEnd) {
  engine.settings.config["inventory_size"] = 1;
  game.interface.WidgetRemove(game::InterfaceWidget_ItemPanel);
  game.interface.WidgetAdd(game::InterfaceWidget_ItemPanel, 21, "");
  panel = engine.modules.Get<IntItemPanel>(IntItemPanel::kName);
  // With one slot the cup is in view and the jar waits to its right, so the flight has to scroll
  // the window.
  ShowItems({"cup", "jar"});
  Make("spr_jar_found", engine::Scene::kLevel, {-20, -20, 40, 40}).x = 500;
  int ends = 0;
  panel->AddObjectAnim("itm_desk_jar", "spr_jar_found", [&ends] { ++ends; });
  // The flown object hangs under a fly object of its own, and a second object with the jar's
  // picture is made for the morph.
  EXPECT_EQ(engine.scene.ParentName("spr_jar_found"), "fly_int_itempanel_desk_jar");
  EXPECT_EQ(Obj("spr_jar_found_morph").picture, "pic_jar");
  EXPECT_EQ(panel->flights(), 1);
  EXPECT_EQ(panel->window_start(), 1);  // the jar comes into view for its arrival
  Advance(2);
  // The callback runs once, after which the flown object and its fly object are gone.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(panel->flights(), 0);
  EXPECT_FALSE(engine.scene.Exists("spr_jar_found"));
  EXPECT_FALSE(engine.scene.Exists("fly_int_itempanel_desk_jar"));
}

}  // namespace
}  // namespace curio::test
