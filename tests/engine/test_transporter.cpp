/*
 * Checks flights that carry a scene object to a target, to the pointer or back again. During a
 * flight the object hangs under the transporter's own layer; on landing it becomes a child of its
 * target, and the flight's end callback runs once. The first tests call the transporter directly
 * and step the clock by hand, comparing screen positions and counting ends. The later ones send
 * the same requests as bus messages and watch a small module that records the end triggers. The
 * literal quarter-second steps assume a normal flight of half a second.
 */
#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

// A strip with one slot on the interface and a picked-up object on the interface's top layer.
class TransporterTest : public EngineTest {
 protected:
  Transporter& tr = engine.transporter;
  // Counts the arrivals of flights built by Flight(), unless a test puts its own on_end in place.
  int ends = 0;

  void SetUp() override {
    Object& strip = Make("obj_strip", Scene::kInterface);
    strip.x = 400;
    strip.y = 700;
    // The slot's position is relative to the strip, so on screen it stands at (400 + 90, 700) =
    // (490, 700), where landed objects are expected.
    Object& slot = Make("sub_slot", "obj_strip");
    slot.x = 90;
    Make("int_top", Scene::kInterface);
    Object& fly = Make("fly_key", "int_top");
    fly.x = 100;
    fly.y = 100;
  }
  // Returns the request by value, so a test can still change its scale, time or callback before
  // passing it to Fly.
  Transporter::Flight Flight(TransKind kind, std::string object = "fly_key", std::string target = "sub_slot") {
    Transporter::Flight f;
    f.kind = kind;
    f.object = std::move(object);
    f.target = std::move(target);
    f.on_end = [this] { ++ends; };
    return f;
  }
  // Positions are compared on screen because a flight changes the object's parent, and with it
  // what its own x and y are relative to.
  Point Screen(const std::string& name) { return engine.scene.PositionIn(name); }
};

TEST_F(TransporterTest, AFlightIntoTheInventoryRidesTheTransporterLayerAndLandsInItsSlot) {
  // A slot of scale zero is invisible; with show set, the flight has to grow it to full size along
  // the way.
  Find("sub_slot")->sx = Find("sub_slot")->sy = 0;
  auto f = Flight(TransKind::SceneToInventory);
  f.show = true;
  ASSERT_TRUE(tr.Fly(f));
  // Taken out of its parent without a jump on screen.
  EXPECT_EQ(engine.scene.ParentName("fly_key"), Scene::kTransporter);
  EXPECT_EQ(Screen("fly_key"), (Point{100, 100}));
  Advance(Transporter::kFlightTime / 2);
  Point mid = Screen("fly_key");
  // Only the range is checked, so the test does not depend on the curve the flight follows.
  EXPECT_GT(mid.x, 100);
  EXPECT_LT(mid.x, 490);
  EXPECT_GT(Find("sub_slot")->sx, 0);
  EXPECT_LT(Find("sub_slot")->sx, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(tr.Flying("fly_key"));
  Advance(Transporter::kFlightTime / 2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(engine.scene.ParentName("fly_key"), "sub_slot");
  EXPECT_EQ(Screen("fly_key"), (Point{490, 700}));
  EXPECT_DOUBLE_EQ(Find("sub_slot")->sx, 1);
  EXPECT_TRUE(engine.scene.Children(Scene::kTransporter).empty());
  EXPECT_EQ(tr.Active(), 0u);
}

TEST_F(TransporterTest, AFlightFollowsATargetThatMovesMeanwhile) {
  tr.Fly(Flight(TransKind::SceneToInventory));
  Advance(0.25);
  // The slot now stands at 310 + 90 = 400 on screen. Landing there shows that the target's place
  // is read during the flight and not fixed at its start.
  Find("obj_strip")->x = 310;  // the strip slides while the item flies
  Advance(0.25);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Screen("fly_key"), (Point{400, 700}));
}

TEST_F(TransporterTest, PauseHoldsEveryFlightAndResumeFliesTheRest) {
  tr.Fly(Flight(TransKind::SceneToInventory));
  Advance(0.25);
  tr.Pause(true);
  Point held = Screen("fly_key");
  Advance(5);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Screen("fly_key"), held);
  // A flight asked for while paused waits too.
  Make("fly_coin", "int_top");
  int coin = 0;
  auto f = Flight(TransKind::SceneToTaskPanel, "fly_coin");
  // A counter of its own tells the coin's arrival from the key's.
  f.on_end = [&] { ++coin; };
  tr.Fly(f);
  Advance(5);
  EXPECT_EQ(coin, 0);
  tr.Pause(false);
  // The key had flown 0.25 s before the pause, so it is at 0.375 s here and lands after the next
  // step. The coin starts its full half second only at the resume, so it needs a further 0.25 s.
  Advance(0.125);
  EXPECT_EQ(ends, 0);
  Advance(0.125);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(coin, 0);
  Advance(0.25);
  EXPECT_EQ(coin, 1);
}

TEST_F(TransporterTest, ACarryingReachesThePointerStaysUntilStoppedAndFliesBack) {
  Object& item = Make("itm_key", "sub_slot");
  item.sx = item.sy = 0.8;
  // The pointer is placed first, as the carrying flies to wherever it stands.
  engine.input.Move(300, 500);
  ASSERT_TRUE(tr.Fly(Flight(TransKind::InventoryToCursor, "itm_key")));
  Advance(Transporter::kCarryTime);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(tr.Carrying("itm_key"));
  EXPECT_EQ(engine.scene.ParentName("itm_key"), Scene::kTransporter);
  EXPECT_EQ(Screen("itm_key"), (Point{300, 500}));
  Advance(10);
  // Reaching the pointer runs the end callback once, yet the carrying stays active until it is
  // stopped.
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(tr.Carrying("itm_key"));

  // A stop of another kind leaves it carried; the carrying's own stop leaves it where it is.
  EXPECT_FALSE(tr.Stop("itm_key", TransKind::CursorToInventory));
  EXPECT_TRUE(tr.Stop("itm_key", TransKind::InventoryToCursor));
  EXPECT_FALSE(tr.Carrying("itm_key"));
  EXPECT_EQ(engine.scene.ParentName("itm_key"), Scene::kTransporter);
  EXPECT_EQ(Screen("itm_key"), (Point{300, 500}));

  auto back = Flight(TransKind::CursorToInventory, "itm_key");
  // The item left with scale 0.8; the return flight must bring it to the scale asked for.
  back.scale = 0.5;
  tr.Fly(back);
  Advance(Transporter::kReturnTime);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(engine.scene.ParentName("itm_key"), "sub_slot");
  // Zero is relative to the slot, so the item sits exactly on it.
  EXPECT_DOUBLE_EQ(Find("itm_key")->x, 0);
  EXPECT_DOUBLE_EQ(Find("itm_key")->sx, 0.5);
  EXPECT_TRUE(engine.scene.Children(Scene::kTransporter).empty());
}

TEST_F(TransporterTest, StoppedDeletedOrReplacedFlightsNeverRunTheirEnd) {
  // Stopped half way: stays where it got to.
  tr.Fly(Flight(TransKind::SceneToInventory));
  Advance(0.25);
  Point reached = Screen("fly_key");
  // Without a kind, Stop ends whichever flight the object is on.
  tr.Stop("fly_key");
  Advance(5);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Screen("fly_key"), reached);

  // Deleted in flight.
  tr.Fly(Flight(TransKind::SceneToInventory));
  Advance(0.25);
  engine.scene.Delete("fly_key");
  Advance(5);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(tr.Active(), 0u);

  // Asked to fly again while flying: only the later flight ends.
  Make("fly_gem", "int_top");
  int first = 0;
  auto f = Flight(TransKind::SceneToInventory, "fly_gem");
  f.on_end = [&] { ++first; };
  tr.Fly(f);
  Advance(0.25);
  tr.Fly(Flight(TransKind::SceneToInventory, "fly_gem"));
  Advance(0.25);
  // Half a second has passed since the first request, so its end would have run by now had the
  // second not replaced it.
  EXPECT_EQ(first + ends, 0);
  Advance(0.25);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(TransporterTest, AMissingObjectFliesNothingAndAMissingTargetEndsInPlace) {
  engine.settings.cheat = true;
  // Here the false result is the only answer the caller gets: on_end does not run. A missing
  // target is different, as Fly accepts it and the end still comes.
  EXPECT_FALSE(tr.Fly(Flight(TransKind::SceneToInventory, "fly_none")));
  EXPECT_TRUE(engine.log.Contains("Error:: transporter: object not found: fly_none"));
  Advance(5);
  EXPECT_EQ(ends, 0);

  ASSERT_TRUE(tr.Fly(Flight(TransKind::SceneToInventory, "fly_key", "sub_none")));
  Advance(Transporter::kFlightTime);
  EXPECT_EQ(ends, 1);  // whoever waits for the arrival is not left hanging
  // With nowhere to land, the object goes back to the parent it was taken from, at its old place.
  EXPECT_EQ(engine.scene.ParentName("fly_key"), "int_top");
  EXPECT_EQ(Screen("fly_key"), (Point{100, 100}));
}

TEST_F(TransporterTest, ReducedTimeShortensAFlight) {
  // Zero means no reduction, and a value above the normal time is cut to it, so a request of 9
  // cannot slow a flight down.
  EXPECT_DOUBLE_EQ(Transporter::Duration(TransKind::SceneToTaskPanel, 0), Transporter::kFlightTime);
  EXPECT_DOUBLE_EQ(Transporter::Duration(TransKind::SceneToTaskPanel, 0.2), 0.2);
  EXPECT_DOUBLE_EQ(Transporter::Duration(TransKind::SceneToTaskPanel, 9), Transporter::kFlightTime);
  auto f = Flight(TransKind::SceneToTaskPanel);
  f.red_time = 0.25;
  tr.Fly(f);
  Advance(0.25);
  EXPECT_EQ(ends, 1);
}

// The game talks to the transporter through the bus.
class TransporterBusTest : public TransporterTest {
 protected:
  // Stands in for the game's inventory. Its published operation is reached as
  // "int_inventory.EventAnimEnd", the module's name and the operation's joined by a dot, and it
  // stores the arguments of each call.
  struct Inventory : Module {
    std::vector<Args>& calls;
    explicit Inventory(std::vector<Args>& c) : Module("int_inventory"), calls(c) {
      Publish("EventAnimEnd", [this](const Args& a) {
        calls.push_back(a);
        return Json();
      });
    }
  };
  std::vector<Args> calls;

  // The scene of the base fixture comes first, then the bus binding. The module's factory must be
  // registered before Load can make it.
  void SetUp() override {
    TransporterTest::SetUp();
    tr.BindBus();
    tr.BindBus();  // binding twice must not double the flights
    engine.modules.Register("assets/shared/interface/mod_int_inventory",
                            [this] { return std::make_unique<Inventory>(calls); });
    engine.modules.Load("assets/shared/interface/mod_int_inventory");
  }
};

TEST_F(TransporterBusTest, MoveObjectRunsItsNamedEndTriggerOnArrival) {
  Find("sub_slot")->sx = Find("sub_slot")->sy = 0;
  engine.bus.Send(msg::kTransporterMoveObject, {{"type", "Trans_SceneToInventory"},
                                                {"obj_name", "fly_key"},
                                                {"toobj_name", "sub_slot"},
                                                {"show", 1},
                                                {"end_trig", "int_inventory.EventAnimEnd"},
                                                {"end_args", {"item_fly_key_1"}}});
  Advance(Transporter::kFlightTime);
  ASSERT_EQ(calls.size(), 1u);
  // The end trigger receives the flown object's name first, followed by the entries of end_args.
  EXPECT_EQ(calls[0], (Args{"fly_key", "item_fly_key_1"}));
  EXPECT_DOUBLE_EQ(Find("sub_slot")->sx, 1);
}

TEST_F(TransporterBusTest, StopAnimAndPauseMessagesReachTheFlights) {
  Make("itm_key", "sub_slot");
  engine.bus.Send(msg::kTransporterMoveObject, {{"type", "Trans_InventoryToCursor"},
                                                {"obj_name", "itm_key"},
                                                {"toobj_name", "sub_slot"},
                                                {"end_trig", "int_inventory.EventAnimEnd"}});
  engine.bus.Send(msg::kTransporterPause, {{"pause", 1}});
  Advance(1);
  EXPECT_TRUE(calls.empty());
  engine.bus.Send(msg::kTransporterPause, {{"pause", 0}});
  // The pause came before any time had passed, so the whole carry time is still to run.
  Advance(Transporter::kCarryTime);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(tr.Carrying("itm_key"));
  engine.bus.Send(msg::kTransporterStopAnim, {{"type", "Trans_InventoryToCursor"}, {"obj_name", "itm_key"}});
  EXPECT_FALSE(tr.Carrying("itm_key"));
}

TEST_F(TransporterBusTest, BadMoveRequestsAreLoggedAndFlyNothing) {
  engine.bus.Send(msg::kTransporterMoveObject, {{"type", "Trans_Teleport"}, {"obj_name", "fly_key"}});
  EXPECT_TRUE(engine.log.Contains("transporter: unknown flight type \"Trans_Teleport\""));
  // An end trigger that names no operation is logged when the flight lands.
  engine.bus.Send(msg::kTransporterMoveObject, {{"type", "Trans_SceneToInventory"},
                                                {"obj_name", "fly_key"},
                                                {"toobj_name", "sub_slot"},
                                                {"end_trig", "int_nothing.Done"}});
  Advance(Transporter::kFlightTime);
  // The trigger's name is looked up only on arrival, so a wrong one does not stop the flight
  // itself.
  EXPECT_TRUE(engine.log.Contains("transporter: end trigger not found: int_nothing.Done"));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
