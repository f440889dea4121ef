// Zoom zones over a frozen room, with the real zone frame widget and its scene data.
#include "tests/game/screen/interface_fixture.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/mod_subroom.hpp"

namespace curio::test {
namespace {

using namespace game;

// Drives one zone, zz_desk, over the room rm_hall. The zone's four callbacks write their names to
// zone_calls, so a test can compare the exact order. PreOpen and PreClose run at the request, Open
// and Close about half a second later, which is why the tests advance by 0.51.
class ZoneTest : public InterfaceTest {
 protected:
  std::vector<std::string> zone_calls;
  std::vector<std::string> taps;

  void SetUp() override {
    InterfaceTest::SetUp();
    // The zone is defined from the room's own Init, so it comes into being with the room and its
    // objects.
    AddRoom("level1", "rm_hall", {{"Init", [this](TestRoom& r) { DefineZone(r); }}});
    AddChapter("level1", "std", "rm_hall", {"rm_hall"}, {"get_key", "win_desk"}, {},
               [this] { game.interface.WidgetAdd(InterfaceWidget_FrameSubroom, 8, ""); });
    MakeProfile();
    // The first start makes the shell's subscriptions; the chapter comes with a level switch.
    Start();
    engine.SwitchLevel([this] { Start("level1"); });
    FinishSwitch();
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on rm_hall
    // being on screen.
    ASSERT_EQ(game.room.GetCurrent(), "rm_hall");
  }

  // The zone's rectangle is centred on its own origin (-150 to 150, -100 to 100), and so is the
  // key button. Wherever the zone comes to rest, a tap on its position hits the key. The gate
  // gzz_hall_desk is a separate object of the room, which lets a test see it deleted while the
  // zone remains.
  void DefineZone(TestRoom& r) {
    auto& s = engine.scene;
    s.Create("zz_desk", "rm_hall").rect = {-150, -100, 300, 200};
    MakeButton("spr_desk_key", {-10, -10, 20, 20}, taps, "zz_desk");
    s.Create("gzz_hall_desk", "rm_hall").rect = {600, 300, 100, 100};
    game.subroom.Define("zz_desk");
    // Zone() is dereferenced unchecked, so Define must come first.
    ZoneTable& t = *game.subroom.Zone("zz_desk");
    t.PreOpen = [this] { zone_calls.push_back("PreOpen"); };
    t.Open = [this] { zone_calls.push_back("Open"); };
    t.PreClose = [this] { zone_calls.push_back("PreClose"); };
    t.Close = [this] { zone_calls.push_back("Close"); };
    // Only get_key decides whether the zone is finished. win_desk can be started or done without
    // affecting that.
    r.room_events["zz_desk"] = {"get_key"};
  }

  // Fills in a start point only when the test gave none. The end point is left alone, and without
  // one the zone comes to rest at (512, 370).
  void OpenZone(ZoneOpenArgs args = {}) {
    if (!args.start) args.start = engine::Point{100, 100};
    game.cmn.GotoSubRoom("zz_desk", args);
  }
  // The lock is an object that catches input, so input being on for it means the player is locked
  // out.
  bool Locked() { return Obj("obj_int_lock").input; }
  Subroom& switcher() { return *engine.modules.Get<Subroom>("subroom"); }
  std::vector<std::string> Calls(std::initializer_list<const char*> c) { return {c.begin(), c.end()}; }
};

TEST_F(ZoneTest, OpensAndClosesOverAFrozenRoomInsideItsFrame) {
  std::vector<std::string> rooms;
  engine.trace.SetSink([&rooms](std::string_view kind, std::string_view what) {
    if (kind == "room" || kind == "zone") rooms.emplace_back(std::string(kind) + " " + std::string(what));
  });
  OpenZone();
  // The zone is current from the request on, not from the end of the opening. The room is frozen
  // and input locked in the same call.
  EXPECT_EQ(game.cmn.current_zz, "zz_desk");
  EXPECT_TRUE(game.common.IsInSubRoom());
  EXPECT_FALSE(Obj("rm_hall").active);
  EXPECT_FALSE(Obj("rm_hall").input);
  EXPECT_EQ(engine.scene.ParentName("zz_desk"), "subroom");
  EXPECT_TRUE(Obj("subroom").visible);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(zone_calls, Calls({"PreOpen"}));
  // The frame is sized to the zone plus its border, never below two corners and a middle.
  EXPECT_EQ(engine.grid.GetPoint("grd_int_frame_subroom", 15), (engine::Point{165, 151}));
  // The crop is in the zone's own coordinates and equals the rectangle given in DefineZone.
  EXPECT_EQ(*Obj("zz_desk").more->crop, (engine::Rect{-150, -100, 300, 200}));
  EXPECT_TRUE(Obj("int_frame_subroom").visible);
  EXPECT_FALSE(Obj("int_frame_subroom").input);

  Advance(0.25);
  // The frame moves and grows as one with the zone.
  EXPECT_DOUBLE_EQ(Obj("int_frame_subroom").x, Obj("zz_desk").x);
  EXPECT_DOUBLE_EQ(Obj("int_frame_subroom").sx, Obj("zz_desk").sx);
  // 0.25 + 0.26 = 0.51, just past the end of the opening.
  Advance(0.26);
  EXPECT_EQ(zone_calls, Calls({"PreOpen", "Open"}));
  // The trace tells of the zone entered as a zone: the room on screen is still the room.
  EXPECT_EQ(rooms, std::vector<std::string>{"zone zz_desk"});
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Obj("zz_desk").input);
  EXPECT_TRUE(Obj("int_frame_subroom").input);
  EXPECT_DOUBLE_EQ(Obj("zz_desk").x, 512);
  EXPECT_DOUBLE_EQ(Obj("zz_desk").y, 370);
  // The zone's origin is now at this point and the key covers 10 units to each side of it, so the
  // tap reaches the key through the unlocked zone.
  engine.input.Tap(512, 370);
  EXPECT_EQ(taps, std::vector<std::string>{"spr_desk_key"});

  game.cmn.CloseSubRoom(false);
  // Cleared at the request, while the zone is still on screen. Code that must wait until the zone
  // has gone needs the phase or AfterClose, not this name.
  EXPECT_EQ(game.cmn.current_zz, "");
  EXPECT_EQ(zone_calls.back(), "PreClose");
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Obj("int_frame_subroom").input);
  Advance(0.51);
  EXPECT_EQ(zone_calls, Calls({"PreOpen", "Open", "PreClose", "Close"}));
  EXPECT_FALSE(Locked());
  // A closed zone is parked in the hub, not put back under rm_hall.
  EXPECT_EQ(engine.scene.ParentName("zz_desk"), "room_hub");
  EXPECT_FALSE(Obj("subroom").visible);
  EXPECT_TRUE(Obj("rm_hall").active);
  EXPECT_TRUE(Obj("rm_hall").input);
  EXPECT_FALSE(Obj("int_frame_subroom").visible);
  EXPECT_EQ(switcher().phase(), Subroom::Phase::Closed);
}

TEST_F(ZoneTest, CloseControlsOfTheFrameCloseTheZoneUnlessBlocked) {
  OpenZone();
  // While the frame opens its controls send nothing.
  engine.scene.Fire("obj_int_frame_subroom_button", engine::Trigger::Down);
  EXPECT_FALSE(engine.bus.WasSent(msg::Event_FrameSubroom_Click));
  Advance(0.51);
  game.int_.BlockSubRoomClose(true);
  engine.input.TapObject("obj_int_frame_subroom_button");
  EXPECT_EQ(game.cmn.current_zz, "zz_desk");
  // The block was set through int_ and is lifted through interface: both calls act on the same
  // block.
  game.interface.BlockSubroomClose(false);
  engine.input.TapObject("obj_int_frame_subroom_button");
  EXPECT_EQ(game.cmn.current_zz, "");
  EXPECT_EQ(zone_calls.back(), "PreClose");
  Advance(0.51);
  // A close field around the frame does the same.
  OpenZone();
  Advance(0.51);
  // The open zone covers x 362 to 662 and y 270 to 470, so (10, 10) lies well outside it.
  engine.input.Tap(10, 10);
  EXPECT_EQ(game.cmn.current_zz, "");
  Advance(0.51);
  EXPECT_EQ(zone_calls.back(), "Close");
}

TEST_F(ZoneTest, CloseFieldsSetTheLeavingCursor) {
  engine.cursor.Load(CURSOR_DEFAULT, "default", 0);
  engine.cursor.Load(CURSOR_DOWN, "down", 0);
  engine.cursor.Load(CURSOR_HAND, "hand", 0);
  OpenZone();
  Advance(0.51);
  engine.input.Move(10, 10);
  EXPECT_EQ(engine.cursor.Current(), CURSOR_DOWN);
  engine.input.Move(512, 370);
  EXPECT_EQ(engine.cursor.Current(), CURSOR_DEFAULT);
  // The button's place is asked from the scene because it depends on where the frame stands.
  const engine::Point b = engine.scene.PositionIn("obj_int_frame_subroom_button");
  engine.input.Move(b.x, b.y);
  EXPECT_EQ(engine.cursor.Current(), CURSOR_HAND);
}

TEST_F(ZoneTest, CloseAskedWhileOpeningFinishesOnceTheZoneHasOpened) {
  OpenZone();
  Advance(0.2);
  game.cmn.CloseSubRoom(false);
  // The player already counts as out of the zone, though its opening still has to run to the end.
  EXPECT_FALSE(game.common.IsInSubRoom());
  // 0.2 + 0.31 passes the end of the opening, so Open and PreClose fall in the same step. The
  // closing then needs its own half second.
  Advance(0.31);
  // The zone opened and starts closing at once: it is not left on screen.
  EXPECT_EQ(zone_calls, Calls({"PreOpen", "Open", "PreClose"}));
  EXPECT_EQ(switcher().phase(), Subroom::Phase::Closing);
  EXPECT_TRUE(Locked());
  Advance(0.51);
  EXPECT_EQ(zone_calls.back(), "Close");
  EXPECT_EQ(engine.scene.ParentName("zz_desk"), "room_hub");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Obj("rm_hall").input);
}

TEST_F(ZoneTest, WhatFollowsAClosingZoneRunsOnceItHasGoneAndItsLockHolds) {
  OpenZone();
  Advance(0.51);
  game.cmn.CloseSubRoom(false);
  bool ran = false;
  engine.modules.Get<game::Subroom>(game::Subroom::kName)->AfterClose([&] {
    ran = true;
    // The callback runs after the switcher has released its own lock. If it ran earlier, that
    // release would undo this lock and the last check would fail.
    game.int_.Lock(true);
  });
  EXPECT_FALSE(ran);
  Advance(0.51);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(Locked());
}

TEST_F(ZoneTest, CloseAskedWhileClosingRunsOnce) {
  OpenZone();
  Advance(0.51);
  game.cmn.CloseSubRoom(false);
  Advance(0.2);
  game.cmn.CloseSubRoom(false);
  // The second request neither restarts the closing nor queues another: 0.51 after the first
  // request the zone is gone.
  Advance(0.31);
  EXPECT_EQ(zone_calls, Calls({"PreOpen", "Open", "PreClose", "Close"}));
  EXPECT_EQ(switcher().phase(), Subroom::Phase::Closed);
}

TEST_F(ZoneTest, OpeningAskedWhileClosingFollowsTheClose) {
  OpenZone();
  Advance(0.51);
  game.cmn.CloseSubRoom(false);
  Advance(0.2);
  OpenZone();
  // The waiting opening already makes the zone current again, while the old closing is still
  // running.
  EXPECT_EQ(game.cmn.current_zz, "zz_desk");
  Advance(0.31);
  EXPECT_EQ(zone_calls, Calls({"PreOpen", "Open", "PreClose", "Close", "PreOpen"}));
  Advance(0.51);
  EXPECT_EQ(zone_calls.back(), "Open");
  EXPECT_EQ(engine.scene.ParentName("zz_desk"), "subroom");
}

TEST_F(ZoneTest, SecondOpeningWhileOpenChangesNothing) {
  OpenZone();
  Advance(0.51);
  ZoneOpenArgs other;
  // A different end point would show if the second request were acted on: x would leave 512.
  other.end = engine::Point{100, 100};
  OpenZone(other);
  Advance(0.51);
  EXPECT_EQ(zone_calls, Calls({"PreOpen", "Open"}));
  EXPECT_DOUBLE_EQ(Obj("zz_desk").x, 512);
}

TEST_F(ZoneTest, KeepLockLeavesInputLockedAfterTheZoneHasGone) {
  OpenZone();
  Advance(0.51);
  // With true the caller takes over the lock and has to release it, as the Lock(false) below does.
  game.cmn.CloseSubRoom(true);
  Advance(0.51);
  EXPECT_EQ(zone_calls.back(), "Close");
  EXPECT_TRUE(Locked());
  game.int_.Lock(false);
  EXPECT_FALSE(Locked());
}

// Two values choose the frame: free_option, which may be null, true or a string, and an optional
// button position. The ordinary grid shows only for null. The drawn one shows for true, unless a
// button position is given, which hides it and moves the close button there.
TEST_F(ZoneTest, FrameChoice) {
  struct Case {
    const char* what;
    Json free_option;
    std::optional<engine::Point> button;
    bool ordinary, drawn;
    engine::Point button_at;
  };
  const Case cases[] = {
      {"ordinary zone", nullptr, std::nullopt, true, false, {-20, 20}},
      {"free zone", true, std::nullopt, false, true, {-20, 20}},
      {"no frame at all", "unframed", std::nullopt, false, false, {-20, 20}},
      {"mini hidden-object zone", true, engine::Point{-80, 100}, false, false, {-80, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneOpenArgs args;
    args.free_option = c.free_option;
    args.button = c.button;
    OpenZone(args);
    EXPECT_EQ(Obj("grd_int_frame_subroom").visible, c.ordinary);
    EXPECT_EQ(Obj("grd_int_frame_subroom_impl").visible, c.drawn);
    // The drawn grid is hung under the zone in every case, even when it is not shown.
    EXPECT_EQ(engine.scene.ParentName("grd_int_frame_subroom_impl"), "zz_desk");
    EXPECT_DOUBLE_EQ(Obj("obj_int_frame_subroom_button").x, c.button_at.x);
    EXPECT_DOUBLE_EQ(Obj("obj_int_frame_subroom_button").y, c.button_at.y);
    Advance(0.51);
    // Each case must close its zone, because opening one that is already open changes nothing and
    // the next case would see the old frame.
    game.cmn.CloseSubRoom(false);
    Advance(0.51);
    // The drawn frame goes back to the frame widget when the zone has gone.
    EXPECT_EQ(engine.scene.ParentName("grd_int_frame_subroom_impl"), "int_frame_subroom_impl");
  }
}

TEST_F(ZoneTest, ZoneWhoseEventsAreAllDoneLosesItsGateAndCloses) {
  OpenZone();
  Advance(0.51);
  EXPECT_FALSE(game.cmn.IsAllEventsDoneZz("rm_hall", "zz_desk"));
  game.cmn.SetEventDone("get_key");
  // Marking the event is not enough in this test's flow: CheckZz is what compares the zone's
  // events, deletes the gate and asks for the close.
  game.cmn.CheckZz("rm_hall", "zz_desk");
  EXPECT_FALSE(engine.scene.Exists("gzz_hall_desk"));
  EXPECT_FALSE(game.common.IsInSubRoom());
  Advance(0.51);
  EXPECT_EQ(zone_calls.back(), "Close");
  EXPECT_FALSE(Locked());
}

TEST_F(ZoneTest, UndeletebleZoneKeepsItsGateButCloses) {
  // Set on the live zone table, which CheckZz consults later. It protects the gate only, not the
  // open zone.
  game.subroom.Zone("zz_desk")->Undeleteble = true;
  OpenZone();
  Advance(0.51);
  game.cmn.SetEventDone("get_key");
  game.cmn.CheckZz("rm_hall", "zz_desk");
  EXPECT_TRUE(engine.scene.Exists("gzz_hall_desk"));
  Advance(0.51);
  EXPECT_EQ(zone_calls.back(), "Close");
}

TEST_F(ZoneTest, WhileTheLevelLoadsAFinishedZoneLosesItsGateOnly) {
  game.cmn.SetEventDone("get_key");
  engine.SetLevelLoading(true);
  game.cmn.CheckZz("rm_hall", "zz_desk");
  EXPECT_FALSE(engine.scene.Exists("gzz_hall_desk"));
  // The zone was not open, so no callback may run and the switcher must stay closed.
  EXPECT_TRUE(zone_calls.empty());
  EXPECT_EQ(switcher().phase(), Subroom::Phase::Closed);
}

TEST_F(ZoneTest, ClosingDuringARunningPuzzlePutsItsControlsAway) {
  std::vector<std::string> hidden;
  game.cmn.MiniGameHide = [&](const std::string& name) {
    hidden.push_back(name);
    return true;
  };
  OpenZone();
  Advance(0.51);
  game.cmn.SetEventStart("win_desk");
  game.cmn.CloseSubRoom(false);
  Advance(0.51);
  // The hook gets the name without its prefix: win_desk, started but not done, gives "desk".
  EXPECT_EQ(hidden, std::vector<std::string>{"desk"});
  // A finished puzzle is left alone.
  game.cmn.SetEventDone("win_desk");
  OpenZone();
  Advance(0.51);
  game.cmn.CloseSubRoom(false);
  Advance(0.51);
  EXPECT_EQ(hidden.size(), 1u);
}

}  // namespace
}  // namespace curio::test
