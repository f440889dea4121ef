// The second inventory strip, added by a fixture level by its path, with a look that publishes position tables.
#include "game/widgets/int_inventory2.hpp"
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using engine::Point;
using game::IntInventory2;

// A look with uneven slots; moves and slides end at once.
class TableLook : public game::IntInventory2Look {
 public:
  // The name given to the base is also the parent under which the fixture makes the slot pictures.
  explicit TableLook(game::Game& g) : game::IntInventory2Look(g, "int_inventory_impl") {}
  void Init() override {
    // BEGIN is the place left of the window, END the place right of it, and the three entries
    // between are slots 1 to 3. With four items and the window starting at index 1, the item at
    // index 0 stands at {-50, -10} and the item at index 1 at {0, 0}. The uneven gaps make a
    // position worked out from a fixed step differ from the table.
    ITEM_POSITION_BEGIN = {-50, -10};
    ITEM_POSITION_END = {400, 10};
    ITEMS_POSITIONS = {{0, 0}, {100, 20}, {230, 5}};
  }
  // Sets the hub's position and reports the end in the same call, so a move has landed when it
  // returns. Report runs even when the hub is missing, so whoever waits for this id still gets its
  // end.
  void ItemMoveAnimTo(const std::string& hub, int, Point to, const std::string& id) override {
    if (engine::Object* h = engine().scene.Find(hub)) h->x = to.x, h->y = to.y;
    Report(id);
  }
};

class Inventory2 : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    // Set before the strip is added. Three slots match the three entries of the look's table and
    // the three slot pictures made below.
    engine.settings.config["inventory_size"] = 3;
    // Registered before WidgetAdd, so that loading the look under this path yields the table look.
    engine.modules.Register("assets/interface/int_inventory_impl",
                            [this] { return std::make_unique<TableLook>(game); });
    StartInterface();
    // The path picks this strip in place of the default one, yet the module is fetched under the
    // ordinary inventory's name.
    game.interface.WidgetAdd(game::InterfaceWidget_Inventory, 21, IntInventory2::kPath);
    strip = engine.modules.Get<IntInventory2>(game::IntInventory::kName);
    ASSERT_NE(strip, nullptr);
    for (int n = 1; n <= 3; ++n) Make(IntInventory2::SlotSprite(n), "int_inventory_impl");
  }
  // Makes the item's object if it does not exist yet, then hands it to the interface. The end
  // callback records the name, so ends shows which additions finished and in what order.
  void Add(const std::string& item) {
    if (!engine.scene.Exists(item)) Make(item, engine::Scene::kLevel, {-40, -40, 80, 80});
    game.interface.InventoryItemAdd(item, "", "", [this, item] { ends.push_back(item); });
  }
  // The strip moves an item's hub and not the item itself, so places are read from the hub.
  Point Hub(const std::string& item) {
    const engine::Object& h = Obj(IntInventory2::HubName(item));
    return {h.x, h.y};
  }
  std::vector<bool> SlotsShown() {
    std::vector<bool> out;
    for (int n = 1; n <= 3; ++n) out.push_back(Obj(IntInventory2::SlotSprite(n)).visible);
    return out;
  }

  IntInventory2* strip = nullptr;
  std::vector<std::string> ends;
};

TEST_F(Inventory2, SlotsComeFromTheLooksTablesAndTheEmptyOnesShowTheirPicture) {
  EXPECT_TRUE(strip->GetAutohide());
  EXPECT_FALSE(strip->is_open());
  EXPECT_FALSE(engine.scene.Exists(game::IntInventory::kCloseTimer));
  for (const char* item : {"inv_a", "inv_b", "inv_c", "inv_d"}) Add(item);
  EXPECT_EQ(ends, (std::vector<std::string>{"inv_a", "inv_b", "inv_c", "inv_d"}));
  // Indices count from 0: start 1 puts inv_a left of the window and leaves inv_b, inv_c and inv_d
  // in the three slots.
  ASSERT_EQ(strip->window_start(), 1);
  EXPECT_EQ(Hub("inv_a"), (Point{-50, -10}));
  EXPECT_EQ(Hub("inv_b"), (Point{0, 0}));
  EXPECT_EQ(Hub("inv_c"), (Point{100, 20}));
  EXPECT_EQ(Hub("inv_d"), (Point{230, 5}));
  EXPECT_EQ(SlotsShown(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(Obj(IntInventory2::ItemSlot("inv_a")).visible);
  EXPECT_EQ(Obj(IntInventory2::ItemBack("inv_a")).more->blend, "2");
  EXPECT_EQ(engine.scene.ParentName(IntInventory2::ItemBack("inv_a")), IntInventory2::SubName("inv_a"));
  // Far right of the window is one place, whatever the distance.
  strip->ArrowClick("left");
  Advance(0.31);
  // The window has gone back to start 0, which covers indices 0 to 2, so inv_d at index 3 takes
  // the END place.
  EXPECT_EQ(Hub("inv_d"), (Point{400, 10}));

  // This pair leaves the strip open with auto-hide on, which the last check needs: on a closed
  // strip it could not tell whether removals ask for closing.
  strip->SetAutohide(false, true);
  strip->SetAutohide(true, false);
  game.interface.InventoryItemRemove("inv_b");
  game.interface.InventoryItemRemove("inv_c");
  // inv_a and inv_d remain and fill slots 1 and 2, so slot 3 alone shows its empty picture.
  EXPECT_EQ(SlotsShown(), (std::vector<bool>{false, false, true}));
  game.interface.InventoryItemRemove("inv_none");  // also refreshes the empty places
  EXPECT_EQ(SlotsShown(), (std::vector<bool>{false, false, true}));
  Advance(0.5);
  EXPECT_TRUE(strip->is_open());  // removals make no closing request
}

TEST_F(Inventory2, OpensForThePointerOnAnItemAndClosesOnlyWhenTheFlagIsCleared) {
  Add("inv_a");
  EXPECT_FALSE(strip->is_open());  // added without flight, with auto-hide on
  strip->Show(false);
  EXPECT_FALSE(strip->is_open());
  engine.scene.Fire("inv_a", engine::Trigger::Enter);
  EXPECT_TRUE(strip->is_open());
  EXPECT_TRUE(strip->pointer_over());
  engine.scene.Fire("inv_a", engine::Trigger::Leave);
  // Leaving the item does not clear the pointer flag by itself; the strip stays open until
  // InventoryClose asks for closing.
  EXPECT_TRUE(strip->pointer_over());
  strip->Show(true);  // a press on the open strip leaves it open
  game.interface.InventoryClose();
  EXPECT_TRUE(strip->is_open());
  // Closing is delayed: the strip is still open right after the request and closed 0.11 s later.
  Advance(0.11);
  EXPECT_FALSE(strip->is_open());
}

TEST_F(Inventory2, ArrowsSwitchOnlyTheirUnablePicturesAndDropsLogTheUserData) {
  for (const char* item : {"inv_a", "inv_b", "inv_c", "inv_d"}) Add(item);
  // Four items in three slots leave the window at its right end, so the left arrow can scroll and
  // the right one shows its unable picture.
  EXPECT_TRUE(Obj("obj_int_inventory_btn_left").input);
  EXPECT_FALSE(Obj("spr_int_inventory_btn_left_na").visible);
  EXPECT_FALSE(Obj("spr_int_inventory_btn_left").visible);  // as scene data left it
  EXPECT_TRUE(Obj("spr_int_inventory_btn_right_na").visible);

  engine.input.DragDrop("inv_d", 10, 10);
  EXPECT_TRUE(LogHas("user_data = null"));
  Obj("inv_d").user["stop_dragging"] = 1;  // as while it flies back
  engine.scene.Fire("inv_d", engine::Trigger::Drop);
  EXPECT_TRUE(LogHas("user_data.stop_dragging = 1"));
}

}  // namespace
}  // namespace curio::test
