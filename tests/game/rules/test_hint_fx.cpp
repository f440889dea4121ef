// The hint effects: the ring's flight, centre ring and fade, in a room and in a zone, the inventory hint, and
// their removal.
#include "play_fixture.hpp"

namespace curio::test {
namespace {

class HintFx : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    objects["rm_a"] = {"spr_a_key", "spr_a_cup"};
    Play();
    Put("zz_a_box", "rm_a", {0, 0, 300, 300});
    Put("spr_a_box_coin", "zz_a_box");
  }
  double Alpha(const std::string& o) { return engine.scene.At(o).alpha; }
  game::HintRules& fx() { return hints_rules(); }
};

TEST_F(HintFx, RingInARoom) {
  fx().CreateHintObj("spr_a_key", "rm_a");
  const std::string h = "obj_hint_spr_a_key";
  EXPECT_EQ(engine.scene.Children(h).size(), 7u);  // six flying systems and the timer
  EXPECT_EQ(engine.scene.At(h).z, 1000);
  EXPECT_FALSE(engine.scene.At(h).input);
  EXPECT_EQ(rules().show_hint["rm_a"], "spr_a_key");

  Advance(0.4);
  EXPECT_NEAR(Alpha(h), 1, 1e-9);
  Advance(0.61);  // 1.01 s: the particles have landed and gone, the centre ring shows
  EXPECT_FALSE(engine.scene.Exists("pfx_hint_spr_a_key_1"));
  EXPECT_TRUE(engine.scene.Exists("pfx_hint_spr_a_key_center"));
  EXPECT_DOUBLE_EQ(engine.scene.At("pfx_hint_spr_a_key_center").sx, 1.6);
  Advance(1.48);  // 2.49 s: still at full strength
  EXPECT_NEAR(Alpha(h), 1, 1e-9);
  Advance(0.4);  // 2.89 s
  EXPECT_TRUE(engine.scene.Exists(h));
  Advance(0.02);
  EXPECT_FALSE(engine.scene.Exists(h));
  EXPECT_FALSE(rules().show_hint.contains("rm_a"));
  EXPECT_FALSE(rules().show_hint.contains("spr_a_key"));
}

// Scene data often keeps an object's origin at its parent's and draws it where its box lies: the ring stands on
// what the player sees, in a room and in a zone moved away from the room's origin.
TEST_F(HintFx, TheRingStandsWhereItsTargetIsDrawn) {
  Put("spr_a_door", "rm_a", {600, 300, 100, 200});
  fx().CreateHintObj("spr_a_door", "rm_a");
  const engine::Rect ring = engine.scene.ScreenRect(engine.scene.At("obj_hint_spr_a_door"));
  EXPECT_DOUBLE_EQ(ring.x, 650);
  EXPECT_DOUBLE_EQ(ring.y, 400);

  engine.scene.At("zz_a_box").x = 200;
  Put("spr_a_box_ring", "zz_a_box", {50, 60, 40, 40});
  fx().CreateHintObj("spr_a_box_ring", "zz_a_box");
  const engine::Rect in_zone = engine.scene.ScreenRect(engine.scene.At("obj_hint_spr_a_box_ring"));
  EXPECT_DOUBLE_EQ(in_zone.x, 270);
  EXPECT_DOUBLE_EQ(in_zone.y, 80);
}

TEST_F(HintFx, RingInAZoneFliesFasterButRingsAtTheSameTime) {
  fx().CreateHintObj("spr_a_box_coin", "zz_a_box");
  Advance(0.81);
  EXPECT_FALSE(engine.scene.Exists("pfx_hint_spr_a_box_coin_1"));
  EXPECT_FALSE(engine.scene.Exists("pfx_hint_spr_a_box_coin_center"));
  Advance(0.2);  // 1.01 s
  EXPECT_TRUE(engine.scene.Exists("pfx_hint_spr_a_box_coin_center"));
  Advance(1.68);  // 2.69 s
  EXPECT_TRUE(engine.scene.Exists("obj_hint_spr_a_box_coin"));
  Advance(0.02);
  EXPECT_FALSE(engine.scene.Exists("obj_hint_spr_a_box_coin"));
}

TEST_F(HintFx, FrameButtonUsesTheRoomTimesInsideAZone) {
  Put("obj_int_frame_subroom_button", engine::Scene::kInterface);
  fx().CreateHintObj("obj_int_frame_subroom_button", "zz_a_box");
  EXPECT_EQ(engine.scene.ParentName("obj_hint_obj_int_frame_subroom_button"), "obj_int_frame_subroom_button");
  Advance(0.81);
  EXPECT_TRUE(engine.scene.Exists("pfx_hint_obj_int_frame_subroom_button_1"));
  // The wide circle is the room's: particle 1 starts at angle 0 on a circle of 500.
  Advance(2.1);
  EXPECT_FALSE(engine.scene.Exists("obj_hint_obj_int_frame_subroom_button"));
}

TEST_F(HintFx, CirclePoints) {
  const auto start = game::HintRules::GetCircleCoord(6, 500, -1);
  const auto end = game::HintRules::GetCircleCoord(6, 40);
  EXPECT_NEAR(start[0].x, 500, 1e-9);  // 0 degrees
  EXPECT_NEAR(start[0].y, 0, 1e-9);
  EXPECT_NEAR(end[5].x, 40, 1e-9);  // 360 degrees
  EXPECT_NEAR(end[0].x, 20, 1e-9);  // 60 degrees
}

TEST_F(HintFx, SecondHintOnTheSameTargetReplacesTheFirst) {
  fx().CreateHintObj("spr_a_key", "rm_a");
  Advance(1.5);
  fx().CreateHintObj("spr_a_key", "rm_a");
  EXPECT_FALSE(engine.scene.Exists("pfx_hint_spr_a_key_center"));  // the old ring went with its holder
  EXPECT_EQ(Alpha("obj_hint_spr_a_key"), 0);
  Advance(1.6);  // the first would have gone at 2.9 s; the new one runs its own 2.9 s
  EXPECT_TRUE(engine.scene.Exists("obj_hint_spr_a_key"));
}

TEST_F(HintFx, InventoryHintOnAnItemOfTheStrip) {
  Put("itm_int_inventory_key", engine::Scene::kInterface);
  Put("inv_key", "itm_int_inventory_key");
  fx().HintShowAnim("inv_key", true, "");
  EXPECT_EQ(engine.scene.ParentName("obj_hint_inv_key"), "inv_key");
  EXPECT_TRUE(engine.scene.Exists("tmr_inv_inv_key"));
  EXPECT_EQ(Sounds("audio/aud_teleport"), 1);
  Advance(2.81);
  EXPECT_FALSE(engine.scene.Exists("obj_hint_inv_key"));
  EXPECT_FALSE(engine.scene.Exists("tmr_inv_inv_key"));
}

// The cameo button rides on the strip: while the strip is hidden it is off the screen, so its ring opens the strip
// as an item's does; a ring in a room leaves the strip alone.
TEST_F(HintFx, ARingOnAButtonOfTheStripOpensTheStrip) {
  Put("int_inventory", engine::Scene::kInterface);
  Put("int_inventory_impl", "int_inventory");
  Put("obj_int_button_skull", "int_inventory_impl", {915, 705, 70, 70});
  int opened = 0;
  game.interface.InventoryOpen = [&opened] { ++opened; };
  fx().HintShowAnim("spr_a_key", false, "");
  EXPECT_EQ(opened, 0);
  fx().HintShowAnim("obj_int_button_skull", false, "");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Ring("obj_int_button_skull"));
}

TEST_F(HintFx, UseHintShowsThePlaceAndASilentItem) {
  Put("itm_int_inventory_key", engine::Scene::kInterface);
  Put("inv_key", "itm_int_inventory_key");
  rules().hint["use_key"] = {{"type", "use"}, {"room", "rm_a"}, {"use_obj", "inv_key"}, {"use_place", "spr_a_cup"}};
  rules().hint["play_sfx"] = false;  // as the use step sets it
  fx().HintShowAnim("spr_a_cup", false, "use_key");
  fx().HintShowAnim("inv_key", false, "use_key");
  EXPECT_TRUE(Ring("spr_a_cup"));
  // The ring made at the item's place was moved onto the item by the inventory hint.
  EXPECT_EQ(engine.scene.ParentName("obj_hint_inv_key"), "inv_key");
  EXPECT_EQ(Sounds("audio/aud_teleport"), 0);
  Advance(2.81);
  EXPECT_EQ(rules().hint["play_sfx"], true);
}

TEST_F(HintFx, OpeningAZoneRemovesLiveEffects) {
  fx().CreateHintObj("spr_a_key", "rm_a");
  game.subroom.Open = [](const std::string&, const game::ZoneOpenArgs&) {};
  rules().GotoSubRoom("zz_a_box", {});
  EXPECT_FALSE(Ring("spr_a_key"));
  EXPECT_TRUE(rules().hint["target"].empty());
}

TEST_F(HintFx, ChangingRoomRemovesLiveEffects) {
  fx().CreateHintObj("spr_a_key", "rm_a");
  Goto("rm_b");
  EXPECT_FALSE(Ring("spr_a_key"));
}

TEST_F(HintFx, MissingTargetShowsNothing) {
  fx().HintShowAnim("spr_a_nothing", false, "");
  EXPECT_FALSE(Ring("spr_a_nothing"));
  EXPECT_TRUE(LogHas("spr_a_nothing"));
}

}  // namespace
}  // namespace curio::test
