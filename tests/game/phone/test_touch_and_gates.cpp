/*
 * Drives game.port with the platform set to ios and checks what reaches the scene, the animations
 * and the interface slots. PortTouch starts a game with four rooms and counts popup hides;
 * PortGates extends it with two gates, each a plain object and a _focus sprite. Time moves through
 * Advance, so a test can step to just before and just after a deadline. Tests that need the
 * desktop or another device change engine.settings and call the port again, so these settings have
 * to take effect at the next call.
 */
#include "port_fixture.hpp"

namespace curio::test {
namespace {

class PortTouch : public PortTest {
 protected:
  int hides = 0;
  void SetUp() override {
    PortTest::SetUp();
    // Set before Play, so that whatever Play starts already sees a phone.
    engine.settings.platform = "ios";
    Play({"rm_portal1", "rm_artifactsstock1", "ho_homoney1", "rm_worldshall4"});
    game.interface.PopupHide = [this] { ++hides; };
  }
};

TEST_F(PortTouch, APhonePopupHidesTwoSecondsAfterTheFirst) {
  game.port.ShowPopUp();
  EXPECT_TRUE(game.port.active_popup);
  Advance(1);
  // A second popup does not arm the timer again while the first is pending.
  if (!game.port.active_popup) game.port.ShowPopUp();
  // 1 + 0.99 = 1.99 s since the popup, just short of the limit; the next 0.02 s bring it to 2.01 s
  // and the hide.
  Advance(0.99);
  EXPECT_EQ(hides, 0);
  Advance(0.02);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(game.port.active_popup);

  // A room switch hides it at once; the timer still ends later.
  game.port.ShowPopUp();
  Advance(1);
  // Leaving the room does not cancel the popup's timer. It ends 1 + 1.01 = 2.01 s after the popup
  // and calls PopupHide again, so the count goes from 1 to 2 to 3 although the popup is already
  // inactive.
  game.common.GotoRoom("rm_artifactsstock1", 1, false);
  EXPECT_EQ(hides, 2);
  EXPECT_FALSE(game.port.active_popup);
  Advance(1.01);
  EXPECT_EQ(hides, 3);
}

TEST_F(PortTouch, InventoryItemsAnswerTapsAsTheyAnsweredHovering) {
  Make("obj_test_inv_hub");
  std::vector<std::string> seen;
  // All the handlers append to the one list by reference, so it shows the order in which they
  // fired; the label is copied into each handler because it must outlast this call.
  auto record = [&seen](const std::string& what) {
    return engine::Handler([&seen, what](const engine::PointerEvent& ev) {
      seen.push_back(what + ":" + ev.object);
      return Json();
    });
  };
  Make("inv_a", "obj_test_inv_hub", {0, 0, 50, 50});
  engine.scene.Bind("inv_a", engine::Trigger::Enter, record("enter"));
  Make("inv_b", "obj_test_inv_hub", {100, 0, 50, 50});
  engine.scene.Bind("inv_b", engine::Trigger::Enter, record("enter"));
  engine.scene.Bind("inv_b", engine::Trigger::Down, record("down"));
  // The handlers have to be bound before this call, since it records for each item whether it has
  // a Down handler: false for inv_a, true for inv_b.
  game.port.InventoryPopupInit("obj_test_inv_hub");
  EXPECT_EQ(game.port.inventory_info,
            (Json{{{"name", "inv_a"}, {"event_mdown", false}}, {{"name", "inv_b"}, {"event_mdown", true}}}));
  // On a phone, moving over an item no longer runs its Enter handler. The tap does, followed by
  // Down where the item has one.
  engine.input.Move(25, 25);
  EXPECT_TRUE(seen.empty());
  engine.input.Tap(25, 25);
  engine.input.Tap(125, 25);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter:inv_a", "enter:inv_b", "down:inv_b"}));
}

TEST_F(PortTouch, StoryVideosAreEnlargedOnce) {
  engine::Object& keeper = Make("vid_portal1_keeper1");
  keeper.sx = keeper.sy = 1.334;
  keeper.dx = 10;
  engine::Object& transfer = Make("vid_portal1_transfer1_3");
  transfer.sx = 1.3;
  transfer.sy = 1;
  game.port.VideoResizeInRoom("rm_portal1");
  // The repeated call must find the videos already enlarged; doubling again would make keeper.sy
  // 5.336 instead of 2.668.
  game.port.VideoResizeInRoom("rm_portal1");
  // The width becomes twice the old scale less 0.2: 2 * 1.334 - 0.2 = 2.468 here and 2 * 1.3 - 0.2
  // = 2.4 for the transfer. The height is simply doubled.
  EXPECT_DOUBLE_EQ(keeper.sx, 2.468);
  EXPECT_DOUBLE_EQ(keeper.sy, 2.668);
  EXPECT_EQ(keeper.dx, 5);
  EXPECT_EQ(keeper.dy, 0);
  EXPECT_DOUBLE_EQ(transfer.sx, 2.4);
  // A module without a row, and one whose videos are not loaded, change nothing.
  Make("vid_level2_inv_taxicall2").sx = 1.334;
  game.port.VideoResizeInRoom("level3_inv");
  game.port.VideoResizeInRoom("rm_nothing");
  EXPECT_DOUBLE_EQ(engine.scene.At("vid_level2_inv_taxicall2").sx, 1.334);
  game.port.VideoResizeInRoom("level2_inv");
  EXPECT_DOUBLE_EQ(engine.scene.At("vid_level2_inv_taxicall2").sx, 2.468);
}

class PortGates : public PortTouch {
 protected:
  // The focus sprite and the gate object of a gate, both with hover handlers.
  void Gate(const std::string& room, const std::string& gate) {
    Make(gate, room);
    // The focus sprite starts invisible, so an alpha above 0 later shows that the blink has run.
    Make(gate + "_focus", room).alpha = 0;
    for (const std::string& o : {gate, gate + "_focus"}) {
      engine.scene.Bind(o, engine::Trigger::Enter, engine::Handler([](const engine::PointerEvent&) { return Json(); }));
      engine.scene.Bind(o, engine::Trigger::Leave, engine::Handler([](const engine::PointerEvent&) { return Json(); }));
    }
  }
  // A blink is read as a running alpha animation; a sprite standing at a fixed alpha does not
  // count.
  bool Blinks(const std::string& focus) { return engine.anim.Playing(focus, engine::Prop::Alpha); }
  bool Hover(const std::string& o) { return engine.scene.At(o).triggers.count(engine::Trigger::Enter) != 0; }
  void SetUp() override {
    PortTouch::SetUp();
    Gate("rm_portal1", "grm_portal1_artifactsstock1");
    Gate("rm_portal1", "grm_portal1_worldshall1");
  }
};

TEST_F(PortGates, TheUsableGatesOfTheRoomBlink) {
  game.port.GrmLightOn("rm_portal1");
  EXPECT_TRUE(Blinks("grm_portal1_artifactsstock1_focus"));
  EXPECT_FALSE(Blinks("grm_portal1_worldshall1_focus"));
  // Both gates lose their Enter handler, the unlit one too, while the unlit gate's focus sprite
  // keeps its own.
  EXPECT_FALSE(Hover("grm_portal1_artifactsstock1"));
  EXPECT_FALSE(Hover("grm_portal1_worldshall1"));
  EXPECT_TRUE(Hover("grm_portal1_worldshall1_focus"));

  // A story event lights the second gate; lighting it again does not restart its blink.
  game.port.GrmEventLightOn("grm_portal1_worldshall1_focus");
  EXPECT_TRUE(Blinks("grm_portal1_worldshall1_focus"));
  Advance(0.5);
  const double alpha = engine.scene.At("grm_portal1_worldshall1_focus").alpha;
  EXPECT_GT(alpha, 0);
  game.port.GrmEventLightOn("grm_portal1_worldshall1_focus");
  // No time passes between the two readings, so they are exactly equal unless the second call
  // restarted the animation.
  EXPECT_EQ(engine.scene.At("grm_portal1_worldshall1_focus").alpha, alpha);

  // Taken away: it fades out in 0.1 s and stays dark on the next entry.
  game.port.GrmEventLightOff("grm_portal1_artifactsstock1_focus");
  Advance(0.11);
  EXPECT_EQ(engine.scene.At("grm_portal1_artifactsstock1_focus").alpha, 0);
  // The new entry uses the gates as the two events left them, one added and one removed, which is
  // the reverse of the first entry.
  game.port.GrmLightOn("rm_portal1");
  EXPECT_FALSE(Blinks("grm_portal1_artifactsstock1_focus"));
  EXPECT_TRUE(Blinks("grm_portal1_worldshall1_focus"));
}

TEST_F(PortGates, EachChapterUsesItsList) {
  // The bonus chapter's room blinks nothing until its gate is lit.
  track()["common"]["chapter"] = "levelext";
  Gate("rm_worldshall4", "grm_worldshall4_storagecontrol4");
  game.port.GrmLightOn("rm_worldshall4");
  EXPECT_FALSE(Blinks("grm_worldshall4_storagecontrol4_focus"));
  game.port.GrmEventLightOn("grm_worldshall4_storagecontrol4_focus");
  EXPECT_TRUE(Blinks("grm_worldshall4_storagecontrol4_focus"));
  // The replay track's chapter picks the chapter 1 list.
  track()["common"]["chapter"] = "levelrpl";
  Gate("ho_homoney1", "grm_homoney1_artifactsstock1");
  game.port.GrmLightOn("ho_homoney1");
  EXPECT_TRUE(Blinks("grm_homoney1_artifactsstock1_focus"));
  // Without a progress type nothing is chosen.
  global().erase("currentprogress");
  EXPECT_EQ(game.port.GetCurListGates(), nullptr);
}

TEST_F(PortGates, OnTheDesktopStoryEventsChangeNothing) {
  // The two events ask for the reverse of the starting state. Had they been kept, the entry below
  // would light worldshall1 and leave artifactsstock1 dark. GrmLightOn itself still works on the
  // desktop.
  engine.settings.platform = "pc";
  game.port.GrmEventLightOn("grm_portal1_worldshall1_focus");
  game.port.GrmEventLightOff("grm_portal1_artifactsstock1_focus");
  EXPECT_FALSE(Blinks("grm_portal1_worldshall1_focus"));
  game.port.GrmLightOn("rm_portal1");
  EXPECT_TRUE(Blinks("grm_portal1_artifactsstock1_focus"));
  EXPECT_FALSE(Blinks("grm_portal1_worldshall1_focus"));
}

TEST_F(PortGates, NotchedPhonesGetOneBottomStrip) {
  // A desktop and an ordinary phone have no notch, and the interface root is not moved.
  for (const char* model : {"iPhone 8", ""}) {
    engine.settings.device_model = model;
    EXPECT_FALSE(game.port.checkIphoneX());
    // A call that finds no notch must not use up the one-time placing: the strip still has to
    // appear at the first call with the notched model below.
    game.port.fixUI();
    EXPECT_FALSE(engine.scene.Exists("spr_bottom_background_ui"));
  }
  engine.settings.platform = "pc";
  EXPECT_FALSE(game.port.checkIphoneX());
  EXPECT_EQ(engine.scene.At(engine::Scene::kInterface).sx, 1);
  engine.settings.platform = "ios";
  engine.settings.device_model = "iPhone X";
  game.port.fixUI();
  // This refers to the object in the scene, so its fields are read before the strip is deleted.
  const engine::Object& strip = engine.scene.At("spr_bottom_background_ui");
  EXPECT_DOUBLE_EQ(strip.y, 755.28);
  EXPECT_EQ(strip.z, -20);
  EXPECT_FALSE(strip.input);
  // With the strip deleted by hand, the next fixUI shows that it is placed once and not put back
  // when missing.
  engine.scene.Delete("spr_bottom_background_ui");
  game.port.fixUI();
  EXPECT_FALSE(engine.scene.Exists("spr_bottom_background_ui"));
}

}  // namespace
}  // namespace curio::test
