// The inventory strip and its look: fly-ins, the window of slots, removal, drag and drop, opening and closing.
#include <functional>
#include <sstream>

#include "app/monkey.hpp"
#include "game/shell/mod_common.hpp"
#include "game/screen/int_inventory_impl.hpp"
#include "game/widgets/int_inventory.hpp"
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::IntInventory;

class Inventory : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    StartInterface();
    game.interface.rules.CheckDeployInvPlus = [this](const std::string& item) { plus_checks.push_back(item); };
    game.interface.WidgetAdd(game::InterfaceWidget_Inventory, 21, "");
    strip = engine.modules.Get<IntInventory>(IntInventory::kName);
    ASSERT_NE(strip, nullptr);
  }
  // An item sprite as a chapter's scene data has it, and optionally the scene object it is picked up from.
  void Item(const std::string& item) { Make(item, engine::Scene::kLevel, {-40, -40, 80, 80}).picture = "pic_" + item; }
  void Pickup(const std::string& object, double x = 300, double y = 300) {
    engine::Object& o = Make(object, engine::Scene::kLevel, {-20, -20, 40, 40});
    o.x = x;
    o.y = y;
  }
  // Adds without flight (as the hint or a level load does).
  void Add(const std::string& item) {
    if (!engine.scene.Exists(item)) Item(item);
    game.interface.InventoryItemAdd(item, "", "", nullptr);
  }
  double HubX(const std::string& item) { return Obj(IntInventory::HubName(item)).x; }
  double RootY() { return Obj("int_inventory_impl").y; }
  int Sent(const std::string& type) {
    int n = 0;
    for (const auto& s : engine.bus.Log())
      if (s.message == engine::msg::kTransporterMoveObject && s.fields.value("type", "") == type) ++n;
    return n;
  }
  void AutoHide(bool on, bool force = false) { game.interface.InventoryAutoHideSet(on, force); }

  IntInventory* strip = nullptr;
  std::vector<std::string> plus_checks;
};

TEST_F(Inventory, IsTheWidgetTheFacadeAndTheIntHubReach) {
  EXPECT_TRUE(iface().IsAdded(game::InterfaceWidget_Inventory));
  EXPECT_EQ(Obj(IntInventory::kName).z, 21);
  EXPECT_EQ(engine.scene.ParentName("int_inventory_impl"), IntInventory::kName);
  EXPECT_TRUE(strip->is_open());
  EXPECT_FALSE(strip->GetAutohide());
  Item("inv_key");
  game.int_.InventoryItemAdd("inv_key", "", "", nullptr);
  ASSERT_EQ(strip->items().size(), 1u);
  EXPECT_EQ(game.interface.widgets.inventory.Items(), std::vector<std::string>{"inv_key"});
  EXPECT_EQ(engine.scene.ParentName("inv_key"), "itm_int_inventory_key");
  EXPECT_EQ(engine.scene.ParentName("itm_int_inventory_key"), "sub_int_inventory_key");
  EXPECT_EQ(engine.scene.ParentName("sub_int_inventory_key"), "hub_int_inventory_key");
  EXPECT_EQ(engine.scene.ParentName("hub_int_inventory_key"), IntInventory::kItems);
  EXPECT_DOUBLE_EQ(Obj("itm_int_inventory_key").sx, 0.8);
  EXPECT_EQ(Obj("itm_int_inventory_key").z, 13);
  EXPECT_TRUE(Obj("inv_key").drag);
  game.int_.InventoryItemRemove("inv_key");
  EXPECT_TRUE(strip->items().empty());
  EXPECT_TRUE(game.interface.widgets.inventory.Items().empty());
  EXPECT_EQ(plus_checks, (std::vector<std::string>{"inv_key", "inv_key"}));
  EXPECT_TRUE(game.interface.InventoryAutoHideGet() == false);
}

TEST_F(Inventory, APickedUpObjectMorphsAndFliesIntoItsSlot) {
  Item("inv_key");
  Pickup("spr_key");
  int ends = 0;
  game.interface.InventoryItemAdd("inv_key", "spr_key", "", [&ends] { ++ends; });
  const std::string fly = "fly_int_inventory_key_1";
  ASSERT_TRUE(engine.scene.Exists(fly));
  EXPECT_EQ(engine.scene.ParentName(fly), game::InterfaceWidget_Top_Name);
  EXPECT_EQ(engine.scene.ParentName("spr_key"), fly);
  EXPECT_FALSE(Obj(fly).input);
  EXPECT_EQ(Obj("spr_key_morph").picture, "pic_inv_key");
  EXPECT_TRUE(engine.scene.Exists("fx_key_top"));
  EXPECT_EQ(Obj("sub_int_inventory_key").sx, 0);
  EXPECT_EQ(strip->flights(), 1);
  Advance(0.31);  // the morph: the object shrinks away, the item's picture grows in its place
  EXPECT_NEAR(Obj("spr_key").sx, 0, 1e-9);
  EXPECT_NEAR(Obj("spr_key_morph").sx, 1, 1e-9);
  EXPECT_TRUE(engine.scene.Exists("fx_key_bot"));
  ASSERT_EQ(Sent("Trans_SceneToInventory"), 1);
  EXPECT_EQ(engine.bus.Log().back().fields["show"], 1);
  EXPECT_EQ(ends, 0);
  Advance(0.51);  // the flight; the flash fades where it landed
  EXPECT_EQ(engine.scene.ParentName(fly), "sub_int_inventory_key");
  EXPECT_DOUBLE_EQ(Obj("sub_int_inventory_key").sx, 1);
  Advance(0.31);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(engine.scene.Exists(fly));
  EXPECT_FALSE(engine.scene.Exists("spr_key"));
  EXPECT_EQ(strip->flights(), 0);
}

TEST_F(Inventory, AMorphTakesThePictureGivenForAPart) {
  Item("inv_amulet");
  Pickup("spr_amulet_part2");
  game.interface.InventoryItemAdd("inv_amulet", "spr_amulet_part2", "pic_part2", nullptr);
  EXPECT_EQ(Obj("spr_amulet_part2_morph").picture, "pic_part2");
}

TEST_F(Inventory, TwoAddsOfOneItemBeforeTheFirstFlightEndsEachRunTheirOwnEnd) {
  Item("inv_coin");
  Pickup("spr_coin_1", 300, 300);
  Pickup("spr_coin_2", 400, 300);
  std::vector<std::string> ends;
  game.interface.InventoryItemAdd("inv_coin", "spr_coin_1", "", [&ends] { ends.push_back("first"); });
  Advance(0.1);
  game.interface.InventoryItemAdd("inv_coin", "spr_coin_2", "", [&ends] { ends.push_back("second"); });
  EXPECT_EQ(strip->items().size(), 1u);
  EXPECT_EQ(strip->items()[0].count, 2);
  EXPECT_TRUE(engine.scene.Exists("fly_int_inventory_coin_2"));
  EXPECT_EQ(strip->flights(), 2);
  Advance(0.31);
  // The later copy flies into the slot that is there already.
  EXPECT_EQ(engine.bus.Log().back().fields["show"], 0);
  Advance(2);
  EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(strip->flights(), 0);
}

// The strip's contents are rebuilt at a load, in story order: each item goes back to its place in the order the
// player picked them up, which the track keeps.
TEST_F(Inventory, ALoadPutsTheItemsBackInTheOrderTheyWerePickedUp) {
  Json& g = game.kelm_global();
  g["currentprogress"] = "std";
  g["progress"]["std"]["common"] = Json::object();
  const Json& order = g["progress"]["std"]["common"]["inventory_order"];
  auto names = [this] {
    std::vector<std::string> out;
    for (const auto& i : strip->items()) out.push_back(i.name);
    return out;
  };
  for (const char* i : {"inv_amulet", "inv_dagger", "inv_wires"}) Add(i);
  game.interface.InventoryItemRemove("inv_wires");
  EXPECT_EQ(order, (Json::array({"inv_amulet", "inv_dagger"})));
  for (const char* i : {"inv_amulet", "inv_dagger"}) game.interface.InventoryItemRemove(i);

  // A second start: the saved order as the last run left it, the items added back in story order.
  g["progress"]["std"]["common"]["inventory_order"] = Json::array({"inv_amulet", "inv_dagger", "inv_scarf"});
  engine.SetLevelLoading(true);
  for (const char* i : {"inv_dagger", "inv_scarf", "inv_amulet"}) Add(i);
  engine.SetLevelLoading(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"inv_amulet", "inv_dagger", "inv_scarf"}));
  Advance(1);
  EXPECT_EQ(HubX("inv_amulet"), 0);
  EXPECT_EQ(HubX("inv_scarf"), 180);
  Add("inv_coin");
  EXPECT_EQ(names().back(), "inv_coin");
  EXPECT_EQ(order, (Json::array({"inv_amulet", "inv_dagger", "inv_scarf", "inv_coin"})));
}

TEST_F(Inventory, AnAddWhileTheLevelLoadsFliesNothing) {
  AutoHide(true);
  strip->Hide(false);
  Advance(0.6);
  ASSERT_FALSE(strip->is_open());
  Item("inv_key");
  Pickup("spr_key");
  int ends = 0;
  engine.SetLevelLoading(true);
  game.interface.InventoryItemAdd("inv_key", "spr_key", "", [&ends] { ++ends; });
  engine.SetLevelLoading(false);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(engine.scene.Exists("spr_key"));
  EXPECT_FALSE(engine.scene.Exists("fly_int_inventory_key_1"));
  EXPECT_DOUBLE_EQ(Obj("sub_int_inventory_key").sx, 1);
  EXPECT_EQ(HubX("inv_key"), 0);
  Advance(1);
  EXPECT_FALSE(strip->is_open());
  EXPECT_EQ(strip->flights(), 0);
}

TEST_F(Inventory, TheWindowShowsSevenSlotsAndParksTheRestAtItsEdges) {
  for (int i = 0; i < 11; ++i) Add("inv_item" + std::to_string(i));
  // The last add brought the last item into view.
  EXPECT_EQ(strip->window_start(), 4);
  strip->ShowObject("inv_item2");
  EXPECT_EQ(strip->window_start(), 2);
  Advance(0.31);
  const double want[] = {-90, -90, 0, 90, 180, 270, 360, 450, 540, 630, 630};
  for (int i = 0; i < 11; ++i) EXPECT_DOUBLE_EQ(HubX("inv_item" + std::to_string(i)), want[i]) << i;
  EXPECT_DOUBLE_EQ(Obj("hub_int_inventory_item0").sx, 0);
  EXPECT_DOUBLE_EQ(Obj("hub_int_inventory_item10").alpha, 0);
  EXPECT_TRUE(Obj("obj_int_inventory_btn_left").input);
  EXPECT_TRUE(Obj("obj_int_inventory_btn_right").input);
  EXPECT_TRUE(Obj("spr_int_inventory_btn_left").visible);
  EXPECT_FALSE(Obj("spr_int_inventory_btn_left_na").visible);
}

TEST_F(Inventory, TheEighthItemPushesTheFirstOutOfTheWindow) {
  for (int i = 0; i < 7; ++i) Add("inv_item" + std::to_string(i));
  Advance(0.31);
  EXPECT_FALSE(Obj("obj_int_inventory_btn_left").input);
  EXPECT_TRUE(Obj("spr_int_inventory_btn_left_na").visible);
  Add("inv_item7");
  EXPECT_EQ(strip->window_start(), 1);
  Advance(0.15);
  // Sliding to the left edge, shrinking and fading on the way.
  EXPECT_LT(HubX("inv_item0"), 0);
  EXPECT_GT(HubX("inv_item0"), -90);
  EXPECT_GT(Obj("hub_int_inventory_item0").alpha, 0);
  Advance(0.16);
  EXPECT_DOUBLE_EQ(HubX("inv_item0"), -90);
  EXPECT_DOUBLE_EQ(Obj("hub_int_inventory_item0").sx, 0);
  EXPECT_DOUBLE_EQ(HubX("inv_item7"), 540);
  EXPECT_TRUE(Obj("obj_int_inventory_btn_left").input);
  EXPECT_FALSE(Obj("obj_int_inventory_btn_right").input);
}

TEST_F(Inventory, ArrowsScrollOneSlotButNotDuringARelayoutNorPastTheEnds) {
  for (int i = 0; i < 9; ++i) Add("inv_item" + std::to_string(i));
  ASSERT_EQ(strip->window_start(), 2);
  strip->ArrowClick("left");  // a re-layout is still running
  EXPECT_EQ(strip->window_start(), 2);
  Advance(0.31);
  engine.input.TapObject("obj_int_inventory_btn_left");
  EXPECT_EQ(strip->window_start(), 1);
  Advance(0.31);
  strip->ArrowClick("left");
  Advance(0.31);
  strip->ArrowClick("left");
  EXPECT_EQ(strip->window_start(), 0);
  Advance(0.31);
  EXPECT_FALSE(Obj("obj_int_inventory_btn_left").input);
  for (int i = 0; i < 5; ++i) {
    engine.input.TapObject("obj_int_inventory_btn_right");
    Advance(0.31);
  }
  EXPECT_EQ(strip->window_start(), 2);
}

TEST_F(Inventory, RemovalKeepsTheWindowFull) {
  struct Case {
    const char* what;
    int start;  // window start before
    std::string gone;
    int start_after;
  };
  const Case cases[] = {
      {"a visible item pulls one in from the left", 2, "inv_item5", 1},
      {"with the window at the start the later ones move up", 0, "inv_item3", 0},
      {"an item left of the window", 2, "inv_item0", 1},
      {"an item right of the window", 0, "inv_item8", 0},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 9; ++i) Add("inv_item" + std::to_string(i));
    strip->ShowObject("inv_item0");
    if (c.start > 0) strip->ShowObject("inv_item8");
    Advance(0.31);
    ASSERT_EQ(strip->window_start(), c.start) << c.what;
    game.interface.InventoryItemRemove(c.gone);
    EXPECT_EQ(strip->window_start(), c.start_after) << c.what;
    EXPECT_FALSE(engine.scene.Exists(IntInventory::HubName(c.gone))) << c.what;
    EXPECT_EQ(engine.scene.ParentName(c.gone), IntInventory::kParking) << c.what;
    Advance(0.31);
    for (size_t i = 0; i < strip->items().size(); ++i) {
      const int slot = strip->InvGetObjPos(static_cast<int>(i));
      EXPECT_DOUBLE_EQ(HubX(strip->items()[i].name), 90.0 * slot) << c.what << " " << i;
    }
    for (int i = 0; i < 9; ++i) game.interface.InventoryItemRemove("inv_item" + std::to_string(i));
    Advance(0.31);
  }
  // Removing what the strip does not hold changes nothing.
  game.interface.InventoryItemRemove("inv_nothing");
  EXPECT_TRUE(strip->items().empty());
}

// The strip lends the item's pointer triggers and gives back those scene data set; the others stay as they are.
TEST_F(Inventory, RemovalGivesTheItemBackItsOwnTriggers) {
  Item("inv_bag");
  int taps = 0, drops = 0;
  engine.scene.Bind("inv_bag", engine::Trigger::Down, engine::Handler([&taps](const engine::PointerEvent&) {
                      ++taps;
                      return Json();
                    }));
  engine.scene.Bind("inv_bag", engine::Trigger::Drop, engine::Handler([&drops](const engine::PointerEvent&) {
                      ++drops;
                      return Json();
                    }));
  Add("inv_bag");
  EXPECT_EQ(Obj("inv_bag").triggers.at(engine::Trigger::DragStart).target, "int_inventory.StartDrag");
  game.interface.InventoryItemRemove("inv_bag");
  const engine::Triggers& t = Obj("inv_bag").triggers;
  EXPECT_EQ(t.size(), 2u);
  engine.scene.Fire("inv_bag", engine::Trigger::Down);
  engine.scene.Fire("inv_bag", engine::Trigger::Drop);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(drops, 1);
}

class InventoryDrag : public Inventory {
 protected:
  void SetUp() override {
    Inventory::SetUp();
    Item("inv_key");
    Make("spr_door", engine::Scene::kLevel, {400, 200, 100, 100});
    // The drop operation scene data binds: a use on the door takes the key out of the inventory.
    engine.scene.Bind("inv_key", engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent&) {
                        ++drops;
                        if (engine.scene.HitTest("inv_key", "spr_door")) game.int_.InventoryItemRemove("inv_key");
                        return Json();
                      }));
    Add("inv_key");
    Advance(0.31);
  }
  int drops = 0;
};

TEST_F(InventoryDrag, ADropThatTakesTheItemOutFliesNothingBack) {
  const auto own = engine.scene.SaveTriggers("inv_key");
  EXPECT_TRUE(engine.input.DragDrop("inv_key", 10, 10).is_null());  // dragged nowhere: back into its slot
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(strip->flights(), 1);
  EXPECT_EQ(Sent("Trans_CursorToInventory"), 1);
  Advance(0.31);
  EXPECT_EQ(strip->flights(), 0);
  EXPECT_EQ(engine.scene.ParentName("itm_int_inventory_key"), "sub_int_inventory_key");
  EXPECT_DOUBLE_EQ(Obj("itm_int_inventory_key").sx, 0.8);
  EXPECT_TRUE(Obj("inv_key").input);
  EXPECT_EQ(game::state::Int(Obj("inv_key").user, "stop_dragging"), 0);

  engine.input.DragDropOn("inv_key", "spr_door");
  EXPECT_EQ(drops, 2);
  EXPECT_TRUE(strip->items().empty());
  EXPECT_TRUE(strip->dragging().empty());
  EXPECT_EQ(Sent("Trans_CursorToInventory"), 1);
  EXPECT_EQ(engine.scene.ParentName("inv_key"), IntInventory::kParking);
  EXPECT_FALSE(engine.scene.Exists("itm_int_inventory_key"));
  // The scene data's own drop trigger is back on the parked sprite.
  EXPECT_EQ(Obj("inv_key").triggers.count(engine::Trigger::Drop), 1u);
  EXPECT_FALSE(Obj("inv_key").triggers.count(engine::Trigger::DragStart));
  EXPECT_EQ(strip->flights(), 0);
  // Added again later, it takes a new slot at the end.
  Add("inv_pen");
  Add("inv_key");
  EXPECT_EQ(strip->items().back().name, "inv_key");
  EXPECT_DOUBLE_EQ(HubX("inv_key"), 90);
  (void)own;
}

// The drop answers what the item's own drop operation answered, also for an item that flies back with a use left.
TEST_F(Inventory, ADropAnswersWhatTheItemsOwnDropOperationAnswered) {
  Item("inv_key");
  Make("spr_door", engine::Scene::kLevel, {400, 200, 100, 100});
  engine.scene.Bind("inv_key", engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent&) {
                      return Json(engine.scene.HitTest("inv_key", "spr_door"));
                    }));
  Add("inv_key");
  Advance(0.31);
  EXPECT_EQ(engine.input.DragDropOn("inv_key", "spr_door"), Json(true));
  EXPECT_EQ(Sent("Trans_CursorToInventory"), 1);
  Advance(0.31);
  EXPECT_EQ(engine.input.DragDrop("inv_key", 10, 10), Json(false));
}

TEST_F(InventoryDrag, ASecondDropDuringTheFlyBackIsIgnored) {
  engine.input.DragDrop("inv_key", 10, 10);
  engine.scene.Fire("inv_key", engine::Trigger::Drop);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(strip->flights(), 1);
  Advance(0.31);
  EXPECT_EQ(strip->flights(), 0);
}

TEST_F(InventoryDrag, RemovingTheDraggedItemLowersNoCountTheDragDidNotRaise) {
  AutoHide(true);
  Item("inv_pen");
  Pickup("spr_pen");
  game.interface.InventoryItemAdd("inv_pen", "spr_pen", "", nullptr);
  ASSERT_EQ(strip->flights(), 1);
  engine.scene.Fire("inv_key", engine::Trigger::DragStart);
  ASSERT_EQ(strip->dragging(), "inv_key");
  game.interface.InventoryItemRemove("inv_key");
  EXPECT_TRUE(strip->dragging().empty());
  // The pen is still on its way, and the strip stays open for it.
  EXPECT_EQ(strip->flights(), 1);
  Advance(0.5);
  EXPECT_TRUE(strip->is_open());
  Advance(1.2);
  EXPECT_EQ(strip->flights(), 0);
  EXPECT_FALSE(strip->is_open());
}

// A drop ends the carry to the pointer, whether the item was still on its way or already held there, also when
// the place keeps the item at the pointer and nothing flies back.
TEST_F(Inventory, ADropThatKeepsTheItemEndsItsCarry) {
  const std::string icon = IntInventory::ItemObjName("inv_key");
  Item("inv_key");
  engine.scene.Bind("inv_key", engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent&) {
                      game.interface.widgets.inventory.ObjectDoNotDrop();
                      return Json();
                    }));
  Add("inv_key");
  for (const double wait : {0.0, 0.2}) {
    Advance(0.31);
    engine.scene.Fire("inv_key", engine::Trigger::DragStart);
    Advance(wait);
    ASSERT_TRUE(engine.transporter.Flying(icon) || engine.transporter.Carrying(icon)) << wait;
    engine.scene.Fire("inv_key", engine::Trigger::Drop);
    EXPECT_EQ(strip->dragging(), "inv_key") << wait;
    EXPECT_FALSE(engine.transporter.Flying(icon) || engine.transporter.Carrying(icon)) << wait;
  }
}

TEST_F(InventoryDrag, RemovingAnItemFlyingBackEndsItsFlight) {
  AutoHide(true);
  engine.input.DragDrop("inv_key", 10, 10);
  ASSERT_EQ(strip->flights(), 1);
  game.interface.InventoryItemRemove("inv_key");
  EXPECT_EQ(strip->flights(), 0);
  Advance(1);
  EXPECT_FALSE(strip->is_open());
}

TEST_F(Inventory, WithAutoHideAPressOpensAndThePanelClosesByItself) {
  AutoHide(true);
  strip->Hide(false);
  Advance(0.11);
  EXPECT_FALSE(strip->is_open());
  Advance(0.4);
  EXPECT_DOUBLE_EQ(RootY(), 792);
  engine.input.TapObject(IntInventory::kPanel);
  EXPECT_TRUE(strip->is_open());
  EXPECT_FALSE(Obj(IntInventory::kPanel).input);  // no presses until the slide has ended
  Advance(0.41);
  EXPECT_DOUBLE_EQ(RootY(), 700);
  EXPECT_TRUE(Obj(IntInventory::kPanel).input);
  // The press held it open; the closing timer lets go 10 s after the slide.
  Advance(9.5);
  EXPECT_TRUE(strip->is_open());
  Advance(0.7);
  EXPECT_FALSE(strip->is_open());
  Advance(0.41);
  EXPECT_DOUBLE_EQ(RootY(), 792);
  // A press on the open panel closes it 0.1 s later.
  engine.input.TapObject(IntInventory::kPanel);
  Advance(0.41);
  engine.input.TapObject(IntInventory::kPanel);
  EXPECT_TRUE(strip->is_open());
  Advance(0.11);
  EXPECT_FALSE(strip->is_open());
}

TEST_F(Inventory, WithoutAutoHideAPressOnTheOpenPanelChangesNothing) {
  engine.input.TapObject(IntInventory::kPanel);
  Advance(1);
  EXPECT_TRUE(strip->is_open());
  EXPECT_DOUBLE_EQ(RootY(), 700);
}

TEST_F(Inventory, AutoHideOffWithForceShowsTheStripAtOnce) {
  AutoHide(true);
  strip->Hide(false);
  Advance(0.6);
  ASSERT_DOUBLE_EQ(RootY(), 792);
  AutoHide(false, true);
  EXPECT_TRUE(strip->is_open());
  EXPECT_DOUBLE_EQ(RootY(), 700);
  // Switching it on again closes nothing until the next closing request.
  AutoHide(true);
  Advance(1);
  EXPECT_TRUE(strip->is_open());
}

TEST_F(Inventory, APickUpOpensTheClosedStripUntilItsFlightHasEnded) {
  AutoHide(true);
  strip->Hide(false);
  Advance(0.6);
  Item("inv_key");
  Pickup("spr_key");
  game.interface.InventoryItemAdd("inv_key", "spr_key", "", nullptr);
  EXPECT_TRUE(strip->is_open());
  Advance(1.0);
  EXPECT_TRUE(strip->is_open());
  Advance(0.25);
  EXPECT_FALSE(strip->is_open());
}

TEST_F(Inventory, ThePointerOnTheTaskButtonHoldsTheStripOpen) {
  AutoHide(true);
  strip->Hide(false);
  Advance(0.6);
  strip->Show(true);
  Advance(2);
  strip->Hide(std::nullopt);  // a closing request that keeps the pointer flag
  Advance(1);
  EXPECT_TRUE(strip->is_open());
  game.interface.InventoryClose();
  Advance(0.11);
  EXPECT_FALSE(strip->is_open());
}

TEST_F(Inventory, HoverGrowsTheItemAndArrowsFadeTheirHighlight) {
  Add("inv_key");
  engine.scene.Fire("inv_key", engine::Trigger::Enter);
  Advance(0.16);
  EXPECT_DOUBLE_EQ(Obj("itm_int_inventory_key").sx, 0.9);
  engine.scene.Fire("inv_key", engine::Trigger::Leave);
  Advance(0.16);
  EXPECT_DOUBLE_EQ(Obj("itm_int_inventory_key").sx, 0.8);
  Obj("spr_int_inventory_btn_left_focus").alpha = 0.5;
  engine.scene.Fire("obj_int_inventory_btn_left", engine::Trigger::Enter);
  Advance(0.151);
  EXPECT_DOUBLE_EQ(Obj("spr_int_inventory_btn_left_focus").alpha, 1);
}

TEST_F(Inventory, ZOrderMessagesMoveTheStrip) {
  engine.bus.Send(game::Command_Inventory_IncreaseZ);
  engine.bus.Send(game::Command_Inventory_IncreaseZ);
  engine.bus.Send(game::Command_Inventory_DecreaseZ);
  EXPECT_EQ(Obj(IntInventory::kName).z, 22);
}

TEST_F(Inventory, AnOpeningDuringTheClosingSlideStartsWhereTheStripStands) {
  AutoHide(true);
  strip->Hide(false);
  Advance(0.1 + 0.2);
  const double mid = RootY();
  ASSERT_GT(mid, 700);
  ASSERT_LT(mid, 792);
  strip->Show(true);
  Advance(0.2);
  EXPECT_LT(RootY(), mid);
  EXPECT_GT(RootY(), 700);
  Advance(0.201);
  EXPECT_DOUBLE_EQ(RootY(), 700);
}

TEST_F(Inventory, TheMiniGamePanelStandsInForThePanelPicture) {
  auto* look = engine.modules.Get<game::IntInventoryImpl>(game::IntInventoryImpl::kName);
  ASSERT_NE(look, nullptr);
  Make("obj_mg_clock_invpanel", engine::Scene::kLevel);
  AutoHide(true);
  look->HideInvPanel("mg_clock");
  // Open: it slides down first, swaps, and comes up again.
  Advance(0.41);
  EXPECT_FALSE(Obj(IntInventory::kPanel).visible);
  EXPECT_EQ(engine.scene.ParentName("obj_mg_clock_invpanel"), "int_inventory_impl");
  EXPECT_FALSE(strip->GetAutohide());
  Advance(0.41);
  EXPECT_DOUBLE_EQ(RootY(), 700);
  // Not at 700: the swap starts at once.
  Obj("int_inventory_impl").y = 750;
  look->ShowInvPanel("mg_clock");
  EXPECT_TRUE(Obj(IntInventory::kPanel).visible);
  EXPECT_TRUE(Obj(IntInventory::kPanel).input);
  EXPECT_EQ(engine.scene.ParentName("obj_mg_clock_invpanel"), "");
  EXPECT_TRUE(strip->GetAutohide());
  Advance(0.41);
  EXPECT_DOUBLE_EQ(RootY(), 700);
}

// The program's monkey checks after every command that what the strip holds is on the scene.
TEST_F(Inventory, TheMonkeyFindsAHeldItemWithoutItsObjects) {
  Add("inv_key");
  EXPECT_EQ(app::Monkey::Check(engine, game.interface.widgets.inventory.Items()), "");
  engine.scene.Delete(IntInventory::HubName("inv_key"));
  EXPECT_NE(app::Monkey::Check(engine, game.interface.widgets.inventory.Items()).find("inv_key"), std::string::npos);
}

// A level load replays the start room's done events in one go; the strip must end as it would had the same
// events come one by one in a running room. Each step is an add ("+item") or a removal ("-item"), without flight,
// or the room putting the item's sprite on a shelf of its own (">item").
using Steps = std::vector<std::string>;

// Plays "+item" and "-item" steps as events of the room "rm_test": one by one as a player meets them, or queued
// and replayed at once as a level load replays the start room. `fresh` runs for each item when it is first made.
class InventorySteps : public Inventory {
 protected:
  static constexpr const char* kShelf = "obj_test_shelf";
  void Play(const Steps& steps, const std::string& prefix, bool at_load,
            const std::function<void(size_t, const std::string&)>& fresh = {}) {
    if (!engine.modules.Find(game::Common::kName)) engine.modules.Load(game::path::kCommon);
    game::Common& common = *engine.modules.Get<game::Common>(game::Common::kName);
    // The scene first, as a chapter's scene data has it: what a step deletes stays gone for the later ones.
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string item = steps[i].substr(1);
      if (!engine.scene.Exists(item)) {
        Item(item);
        if (fresh) fresh(i, item);
      }
      if (steps[i][0] == '>' && !engine.scene.Exists(kShelf)) Make(kShelf);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string item = steps[i].substr(1);
      const std::string event = prefix + std::to_string(i);
      const char kind = steps[i][0];
      common.AddSubscriber(
          event,
          [this, item, kind] {
            if (kind == '+')
              game.int_.InventoryItemAdd(item, "", "", nullptr);
            else if (kind == '-')
              game.int_.InventoryItemRemove(item);
            else
              engine.scene.Attach(item, kShelf);
          },
          "rm_test");
      if (at_load)
        common.AddSubscribersToQueue(event);
      else
        common.CallEventHandler(event, "rm_test");
    }
    if (at_load) {
      engine.SetLevelLoading(true);
      common.CallRoomEventHandlers("rm_test");
      engine.SetLevelLoading(false);
    }
  }
};

class ReplayRun : public InventorySteps {
 public:
  void TestBody() override {}

  // The strip as text right after the events, while its slides run, after them, and after one more add in play.
  // `closed`: the strip starts closed, with auto-hide off again, so that the first add opens it.
  std::vector<std::string> Run(const Steps& steps, bool at_load, bool closed = false) {
    SetUp();
    if (closed) {
      AutoHide(true);
      strip->Hide(false);
      Advance(0.6);
      AutoHide(false);
    }
    Play(steps, "get_step", at_load);
    std::vector<std::string> seen{State()};
    for (double t : {0.15, 0.2, 1.0}) {
      Advance(t);
      seen.push_back(State());
    }
    Add("inv_later");
    Advance(0.35);
    seen.push_back(State());
    TearDown();
    return seen;
  }

 private:
  std::string State() {
    std::ostringstream out;
    auto flags = [&](const char* name) {
      if (const engine::Object* o = Find(name)) out << name << " " << o->input << o->visible << "\n";
    };
    out << "start " << strip->window_start() << " open " << strip->is_open() << " moving " << strip->moving()
        << " root " << RootY() << "\n";
    for (const char* name : {IntInventory::kPanel, "obj_int_inventory_btn_left", "obj_int_inventory_btn_right",
                             "spr_int_inventory_btn_left", "spr_int_inventory_btn_left_na",
                             "spr_int_inventory_btn_right", "spr_int_inventory_btn_right_na"})
      flags(name);
    for (const IntInventory::Item& it : strip->items()) {
      const std::string hub = IntInventory::HubName(it.name);
      const engine::Object& h = Obj(hub);
      out << it.name << " x" << it.count << " at " << h.x << "," << h.y << " scale " << h.sx << " alpha " << h.alpha
          << (engine.anim.Playing(hub) ? " moving" : "") << "\n";
    }
    return out.str();
  }
};

Steps Adds(int from, int to) {
  Steps s;
  for (int i = from; i < to; ++i) s.push_back("+inv_item" + std::to_string(i));
  return s;
}
Steps Join(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(InventoryReplay, ALoadEndsAsTheSameEventsPlayedOneByOne) {
  struct Case {
    const char* what;
    Steps steps;
  };
  const Case cases[] = {
      {"adds that scroll the window", Adds(0, 11)},
      {"adds, a second copy and removals on both sides of the window and in it",
       Join(Adds(0, 11), {"+inv_item2", "-inv_item3", "-inv_item9", "-inv_item0", "+inv_item11", "-inv_item5",
                          "-inv_item6", "-inv_absent", "+inv_item12", "-inv_item2", "-inv_item1"})},
      {"everything taken out again",
       Join(Adds(0, 9), {"-inv_item8", "-inv_item0", "-inv_item4", "-inv_item1", "-inv_item2", "-inv_item3",
                         "-inv_item5", "-inv_item6", "-inv_item7"})},
      {"ending on an add after removals", Join(Adds(0, 10), {"-inv_item1", "-inv_item8", "+inv_item1"})},
  };
  for (const Case& c : cases) {
    const auto played = ReplayRun().Run(c.steps, false);
    const auto loaded = ReplayRun().Run(c.steps, true);
    ASSERT_EQ(played.size(), loaded.size());
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(loaded[i], played[i]) << c.what << ", state " << i;
  }
}

// A strip that was closed opens for the first replayed add with its panel's presses held back; the first slide's
// end gives them back, at a load as in play.
TEST(InventoryReplay, TheReopenedPanelTakesPressesWhenTheFirstSlideEnds) {
  const Steps steps = Join(Adds(0, 9), {"-inv_item2"});
  const auto played = ReplayRun().Run(steps, false, true);
  const auto loaded = ReplayRun().Run(steps, true, true);
  ASSERT_EQ(played.size(), 5u);
  const std::string panel = std::string(IntInventory::kPanel) + " ";
  EXPECT_NE(played[0].find("open 1"), std::string::npos) << played[0];
  EXPECT_NE(played[1].find(panel + "01"), std::string::npos) << played[1];
  EXPECT_NE(played[2].find(panel + "11"), std::string::npos) << played[2];
  for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(loaded[i], played[i]) << "state " << i;
}

// Held items share the strip's handlers; what a room changes on one of them stays on that one, and each gets back
// what it had of its own when it leaves, also what it was given while it was held.
TEST_F(Inventory, AHeldItemsChangedTriggerStaysItsOwn) {
  Item("inv_bell");
  Item("inv_comb");
  engine.scene.Bind("inv_bell", engine::Trigger::Drop, engine::Handler::Named("rm_test.use_bell"));
  Add("inv_bell");
  Add("inv_comb");
  engine.scene.Bind("inv_bell", engine::Trigger::Down, engine::Handler::Named("rm_test.tap_bell"));
  engine.scene.Bind("inv_comb", engine::Trigger::Enter, engine::Handler::Named("rm_test.hover_comb"));
  auto target = [this](const char* item, engine::Trigger t) {
    const engine::Triggers& all = Obj(item).triggers;
    return all.count(t) ? all.at(t).target : std::string("none");
  };
  EXPECT_EQ(target("inv_bell", engine::Trigger::Enter), "int_inventory.ItemMouseEnter");
  EXPECT_EQ(target("inv_comb", engine::Trigger::Down), "none");
  EXPECT_EQ(target("inv_comb", engine::Trigger::Drop), "int_inventory.StopDrag");
  game.interface.InventoryItemRemove("inv_bell");
  game.interface.InventoryItemRemove("inv_comb");
  EXPECT_EQ(Obj("inv_bell").triggers.size(), 2u);
  EXPECT_EQ(target("inv_bell", engine::Trigger::Down), "rm_test.tap_bell");
  EXPECT_EQ(target("inv_bell", engine::Trigger::Drop), "rm_test.use_bell");
  EXPECT_TRUE(Obj("inv_comb").triggers.empty());
}

// A start from a save replays the done events: items taken, used, taken again. The strip's objects, the item
// sprites wherever they went, and the pick-up order the track keeps end as the played game left them.
class InventorySaveStart : public InventorySteps {
 public:
  void TestBody() override {}

  // Once the slides have ended (they start from wherever each item was first placed).
  struct Seen {
    std::string strip;
    Json order;
  };

  Seen Run(const Steps& steps, const Json* saved_order) {
    SetUp();
    Json& g = game.kelm_global();
    g["currentprogress"] = "std";
    Json& common = g["progress"]["std"]["common"];
    common = Json::object();
    if (saved_order) common["inventory_order"] = *saved_order;
    Play(steps, "get_save_step", saved_order != nullptr, [this](size_t i, const std::string& item) {
      items_.push_back(item);
      // Some carry scene data's own use and tap triggers.
      if (i % 3 == 0) engine.scene.Bind(item, engine::Trigger::Drop, engine::Handler::Named("rm_test.use", {item}));
      if (i % 4 == 1) engine.scene.Bind(item, engine::Trigger::Down, engine::Handler::Named("rm_test.tap"));
    });
    Advance(1.0);
    Seen seen;
    seen.strip = Tree();
    seen.order = common.value("inventory_order", Json());
    TearDown();
    return seen;
  }

 private:
  void Walk(const engine::Object& o, int depth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name << " at " << o.x << "," << o.y << " z" << o.z
        << " scale " << o.sx << "," << o.sy << " alpha " << o.alpha << " in" << o.input << " vis" << o.visible
        << " drag" << o.drag << (engine.anim.Playing(o.name) ? " moving" : "");
    for (const auto& [t, h] : o.triggers)
      out << " " << engine::TriggerName(t) << "=" << h.target << Json(h.args).dump() << (h.fn ? "+fn" : "");
    out << "\n";
    for (const engine::Object* c : o.children) Walk(*c, depth + 1, out);
  }
  std::string Tree() {
    std::ostringstream out;
    out << "start " << strip->window_start() << " open " << strip->is_open() << "\n";
    for (const IntInventory::Item& it : strip->items()) out << it.name << " x" << it.count << "\n";
    for (const char* root : {IntInventory::kItems, IntInventory::kParking, kShelf})
      if (const engine::Object* o = Find(root)) Walk(*o, 0, out);
    // Every item sprite, wherever it stands now.
    for (const std::string& item : items_) {
      out << "under " << engine.scene.ParentName(item) << ": ";
      if (const engine::Object* o = Find(item))
        Walk(*o, 0, out);
      else
        out << item << " gone\n";
    }
    return out.str();
  }
  std::vector<std::string> items_;
};

TEST(InventorySaveStart, AStartFromASaveLeavesTheStripAPlayedGameLeft) {
  struct Case {
    const char* what;
    Steps steps;
  };
  const Case cases[] = {
      {"taken and used, more than the window holds",
       Join(Adds(0, 12), {"-inv_item0", "+inv_item12", "-inv_item8", "+inv_item4", "-inv_item5", "-inv_item12",
                          "+inv_item13", "-inv_item2", "-inv_item1"})},
      {"everything used", Join(Adds(0, 4), {"-inv_item2", "-inv_item0", "-inv_item3", "-inv_item1"})},
      {"used and taken again before a new one, also the last one taken",
       Join(Adds(0, 6), {"-inv_item3", "+inv_item3", "+inv_item6", "-inv_item0", "-inv_item5", "+inv_item5"})},
  };
  for (const Case& c : cases) {
    const auto played = InventorySaveStart().Run(c.steps, nullptr);
    ASSERT_TRUE(played.order.is_array()) << c.what;
    const auto loaded = InventorySaveStart().Run(c.steps, &played.order);
    EXPECT_EQ(loaded.order, played.order) << c.what;
    EXPECT_EQ(loaded.strip, played.strip) << c.what;
  }
}

// A load makes the objects of the items it puts back once its replay is over; what the replay's own handlers do
// meanwhile to a held sprite, and items whose objects bear one name ("inv_item1" and "alt_item1": the strip names
// them after the part behind the first underscore), end as in play too.
TEST(InventorySaveStart, WhatTheReplayDoesMeanwhileEndsAsInPlay) {
  struct Case {
    const char* what;
    Steps steps;
  };
  const Case cases[] = {
      {"a held sprite put on a shelf, one taken later, one taken out from the shelf",
       Join(Adds(0, 4), {">inv_item1", "+inv_item4", ">inv_item4", "-inv_item4", "-inv_item0"})},
      {"a second item of one name taken out", Join(Adds(0, 3), {"+alt_item1", "-alt_item1", "+inv_item3"})},
      {"the first item of one name taken out", Join(Adds(0, 3), {"+alt_item2", "-inv_item2", "+inv_item3"})},
      {"both kept", Join(Adds(0, 2), {"+alt_item0", "+inv_item2"})},
  };
  for (const Case& c : cases) {
    const auto played = InventorySaveStart().Run(c.steps, nullptr);
    const auto loaded = InventorySaveStart().Run(c.steps, &played.order);
    EXPECT_EQ(loaded.order, played.order) << c.what;
    EXPECT_EQ(loaded.strip, played.strip) << c.what;
  }
}

// The saved order puts an item back before one the replay added earlier: the strip holds them in the saved order,
// while their hubs stand under the strip in the order of the adds, as they did when each add made its own.
TEST(InventorySaveStart, TheHubsStandInTheOrderOfTheReplaysAdds) {
  const Json saved = Json::array({"inv_item2", "inv_item0", "inv_item1"});
  const auto loaded = InventorySaveStart().Run(Adds(0, 3), &saved);
  const std::string& t = loaded.strip;
  EXPECT_EQ(t.rfind("start 0 open 1\ninv_item2 x1\ninv_item0 x1\ninv_item1 x1\n", 0), 0u) << t;
  const size_t hub0 = t.find("\n  hub_int_inventory_item0 "), hub1 = t.find("\n  hub_int_inventory_item1 "),
               hub2 = t.find("\n  hub_int_inventory_item2 ");
  ASSERT_NE(hub2, std::string::npos) << t;
  EXPECT_LT(hub0, hub1);
  EXPECT_LT(hub1, hub2);
}

}  // namespace
}  // namespace curio::test
