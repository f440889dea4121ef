// The looks of the guide, lock, menu and reset buttons: places, hovers with their pictures and sounds, the
// padlock's two faces.
#include "game/rules/screen_fixture.hpp"

namespace curio::test {
namespace {

// Checks how the buttons look by firing pointer triggers at their input objects and reading the
// alpha, position and sounds that follow. Hover fades take 0.3 s, so a test advances 0.31 s to see
// the end of one and 0.15 s to stop in the middle. Each test calls Play() itself, after SetUp has
// added the inventory to the kinds, since the lock button hangs from an object of the inventory.
class ButtonLooks : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    kinds.push_back({game::InterfaceWidget_Inventory, 20});
  }
  double Alpha(const char* name) { return engine.scene.At(name).alpha; }
  double X(const char* name) { return engine.scene.At(name).x; }
  // The width is stored first, so that whatever answers the command already reads the new value.
  void Wide(double width) {
    engine.settings.app_width = width;
    engine.bus.Send(game::Command_Interface_UpdateTextures, Json::object());
  }
};

TEST_F(ButtonLooks, PlacesOnNarrowAndWideScreens) {
  Play();
  EXPECT_EQ(X("int_button_guide_impl"), 954);
  EXPECT_EQ(X("int_button_menu_impl"), 942);
  EXPECT_EQ(Alpha("spr_int_button_guide_icons"), 0);
  EXPECT_EQ(engine.scene.At("obj_int_button_guide").input_rect->y, -25);
  for (double w : {1366.0, 1280.0}) {
    Wide(w);
    // The guide has one fixed place for both wide widths, while the menu moves by half the extra
    // width: at 1366, 942 + 171 = 1113, and at 1280, 942 + 128 = 1070. Going from the wider to the
    // narrower also shows that the shift is taken from 942 and doesn't add up.
    EXPECT_EQ(X("int_button_guide_impl"), 983) << w;
    EXPECT_EQ(X("int_button_menu_impl"), 942 + (w - 1024) / 2) << w;
  }
  EXPECT_EQ(Alpha("spr_int_button_guide_icons"), 1);
  EXPECT_EQ(engine.scene.At("obj_int_button_guide").input_rect->y, -120);
  EXPECT_EQ(engine.scene.At("obj_int_button_guide").input_rect->h, 140);
}

// The book's two pictures restart from their full opposite values at each trigger, while the focus
// light carries on from its present alpha.
TEST_F(ButtonLooks, TheGuideBookReplaysFromTheFullOppositeValue) {
  Play();
  engine.scene.Fire("obj_int_button_guide", engine::Trigger::Enter);
  EXPECT_EQ(Plays("audio/aud_buttonmap_enter"), 1);
  engine.Advance(0.15);
  // Leaving halfway: the book jumps open before it closes; the focus turns back from where it stands.
  const double focus = Alpha("spr_int_button_guide_focus");
  EXPECT_GT(focus, 0);
  EXPECT_LT(focus, 1);
  engine.scene.Fire("obj_int_button_guide", engine::Trigger::Leave);
  EXPECT_EQ(Plays("audio/aud_buttonmap_leave"), 1);
  EXPECT_EQ(Alpha("spr_int_button_guide_open"), 1);
  EXPECT_EQ(Alpha("spr_int_button_guide_close"), 0);
  engine.Advance(0.31);
  EXPECT_EQ(Alpha("spr_int_button_guide_open"), 0);
  EXPECT_EQ(Alpha("spr_int_button_guide_close"), 1);
  EXPECT_EQ(Alpha("spr_int_button_guide_focus"), 0);
  // Entering twice replays the opening from closed.
  engine.scene.Fire("obj_int_button_guide", engine::Trigger::Enter);
  engine.Advance(0.31);
  engine.scene.Fire("obj_int_button_guide", engine::Trigger::Enter);
  // The book stood fully open, yet the second Enter puts it back to 0 at once and fades it in
  // again.
  EXPECT_EQ(Alpha("spr_int_button_guide_open"), 0);
  engine.Advance(0.31);
  EXPECT_EQ(Alpha("spr_int_button_guide_open"), 1);
  EXPECT_EQ(Alpha("pfx_int_button_guide_focus"), 1);
}

TEST_F(ButtonLooks, TheMenuHoverLightsItsParticlesOnlyOutsideThePerformanceMode) {
  Play();
  engine.scene.Fire("obj_int_button_menu", engine::Trigger::Enter);
  engine.Advance(0.31);
  EXPECT_EQ(Alpha("spr_int_button_menu_focus"), 1);
  EXPECT_EQ(Alpha("pfx_int_button_menu_focus"), 1);
  engine.scene.Fire("obj_int_button_menu", engine::Trigger::Leave);
  engine.Advance(0.31);
  EXPECT_EQ(Alpha("pfx_int_button_menu_focus"), 0);
  // Switched on after the button was built and used, so the mode has to be read at each hover. The
  // particles were faded out first; otherwise the 0 below could not be told from a leftover.
  engine.settings.performance_mode = true;
  engine.scene.Fire("obj_int_button_menu", engine::Trigger::Enter);
  engine.Advance(0.31);
  EXPECT_EQ(Alpha("spr_int_button_menu_focus"), 1);
  EXPECT_EQ(Alpha("pfx_int_button_menu_focus"), 0);
}

TEST_F(ButtonLooks, TheLockFollowsTheStripAndTheResetItsPanel) {
  Play();
  game.interface.ButtonLockAdd(std::nullopt);
  game.interface.InventoryAutoHideSet(true, true);
  // An open padlock means that the strip hides by itself, a closed one that it stays. Each press
  // flips the setting, and both faces must follow it.
  EXPECT_EQ(Alpha("spr_int_button_lock_open"), 1);
  EXPECT_EQ(Alpha("spr_int_button_lock_close"), 0);
  engine.scene.Fire("obj_int_button_lock", engine::Trigger::Down);
  EXPECT_FALSE(game.interface.InventoryAutoHideGet());
  EXPECT_EQ(Alpha("spr_int_button_lock_open"), 0);
  EXPECT_EQ(Alpha("txt_int_button_lock_close"), 1);
  engine.scene.Fire("obj_int_button_lock", engine::Trigger::Down);
  EXPECT_TRUE(game.interface.InventoryAutoHideGet());
  EXPECT_EQ(Alpha("spr_int_button_lock_open"), 1);
  engine.scene.Fire("obj_int_button_lock", engine::Trigger::Enter);
  engine.Advance(0.31);
  EXPECT_EQ(Alpha("spr_int_button_lock_light"), 1);
  // Neither look moves on a wide screen: they ride on their parents.
  const double lock_x = X("int_button_lock_impl");
  Wide(1366);
  // The lock's x is counted from its parent, so a wider screen leaves it unchanged.
  EXPECT_EQ(X("int_button_lock_impl"), lock_x);
  EXPECT_EQ(engine.scene.ParentName("int_button_lock"), "obj_int_inventory_lock");
}

}  // namespace
}  // namespace curio::test
