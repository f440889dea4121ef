// The hover look of the common dialogs' buttons.
#include "game/rules/dialog_buttons.hpp"

#include "game/shell/cursors.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// Hovers over dialog buttons and checks the cursor and the focus picture that lights up behind
// each button. Enter and leave find the picture by a name built from the button's, then fade it
// from the alpha it has now, so the time needed shrinks with the distance left. The cursor changes
// even where no such picture exists. The last test reaches the same methods by name, through
// handlers bound to scene objects.
class DialogButtons : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Start();
  }
  // The picture starts hidden and inactive whatever its alpha, so a test can see that entering
  // switches it on.
  engine::Object& Focus(const std::string& name, double alpha) {
    engine::Object& f = Make(name, engine::Scene::kInterface);
    f.alpha = alpha;
    f.visible = false;
    f.active = false;
    return f;
  }
  void Enter(const std::string& b, const std::string& p) { rules().DialogButtonMouseEnter(b, p); }
  void Leave(const std::string& b, const std::string& p) { rules().DialogButtonMouseLeave(b, p); }
};

// A button in a row is named by its dialog and its place. A button on its own already carries its
// full name, which just gets `spr_` in front and `_focus` behind.
TEST(DialogButtonFocus, RowButtonsAndButtonsOnTheirOwn) {
  EXPECT_EQ(game::DialogButtonFocus("addprofile", "center"), "spr_dialog_addprofile_button_center_focus");
  EXPECT_EQ(game::DialogButtonFocus("gamemode_custom", "left"), "spr_dialog_gamemode_custom_button_left_focus");
  EXPECT_EQ(game::DialogButtonFocus("btn_dialog_options_close", ""), "spr_btn_dialog_options_close_focus");
}

TEST_F(DialogButtons, EnterFadesTheFocusInWithTheHand) {
  engine::Object& f = Focus("spr_dialog_options_button_left_focus", 0);
  Enter("options", "left");
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_HAND);
  EXPECT_TRUE(f.visible);
  EXPECT_TRUE(f.active);
  // A full fade lasts 0.3 s and runs evenly, so half the time gives half the alpha; 0.31 s in
  // total is past the end.
  Advance(0.15);
  EXPECT_NEAR(f.alpha, 0.5, 1e-9);
  Advance(0.16);
  EXPECT_DOUBLE_EQ(f.alpha, 1);
}

TEST_F(DialogButtons, QuickLeaveFadesOutFromTheAlphaReachedInItsShareOfTheTime) {
  engine::Object& f = Focus("spr_dialog_common_button_right_focus", 0);
  Enter("common", "right");
  Advance(0.15);
  Leave("common", "right");
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  // From 0.5 the fade out takes 0.3 s times 0.5; the entering fade does not come back.
  Advance(0.14);
  // After 0.14 s of the 0.15 s fade about 0.03 of the alpha is left, so the picture must still be
  // shown. It is hidden and made inactive when the fade ends, not when the pointer leaves.
  EXPECT_TRUE(f.visible);
  EXPECT_GT(f.alpha, 0);
  Advance(0.02);
  EXPECT_DOUBLE_EQ(f.alpha, 0);
  EXPECT_FALSE(f.visible);
  EXPECT_FALSE(f.active);
}

TEST_F(DialogButtons, AFullFocusGetsAZeroLengthFade) {
  engine::Object& f = Focus("spr_btn_profile_close_focus", 1);
  Enter("btn_profile_close", "");
  // The share of time left is 0.3 s times 1 - 1, which is zero, so a step of no length must
  // already finish the fade.
  Advance(0);
  EXPECT_DOUBLE_EQ(f.alpha, 1);
  EXPECT_FALSE(engine.anim.Playing("spr_btn_profile_close_focus"));
}

TEST_F(DialogButtons, AButtonWithoutFocusOnlyChangesTheCursor) {
  // Both counts are taken before the hover, to show that a missing picture is neither created nor
  // animated.
  const size_t objects = engine.scene.Size();
  const size_t running = engine.anim.Running();
  Enter("profile", "center");
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_HAND);
  Leave("profile", "center");
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  EXPECT_EQ(engine.scene.Size(), objects);
  EXPECT_EQ(engine.anim.Running(), running);
}

TEST_F(DialogButtons, HardcoreModeStillShowsTheHand) {
  // Mode 2 takes the cursor shapes away from the gates, but the dialogs' buttons do not follow
  // that rule.
  global()["gamemode"] = 2;
  Enter("options", "left");
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_HAND);
}

TEST_F(DialogButtons, SceneDataBindsTheHoverByName) {
  engine::Object& f = Focus("spr_dialog_playchoice_button_center_focus", 0);
  Make("btn_dialog_playchoice_center", engine::Scene::kInterface);
  // The handler is given as text, module and method, with the same two arguments a direct call
  // would take; a renamed method would break such bindings without a compile error.
  engine.scene.Bind("btn_dialog_playchoice_center", engine::Trigger::Enter,
                    engine::Handler::Named("common_impl.DialogButtonMouseEnter", {"playchoice", "center"}));
  engine.scene.Bind("btn_dialog_playchoice_center", engine::Trigger::Leave,
                    engine::Handler::Named("common_impl.DialogButtonMouseLeave", {"playchoice", "center"}));
  engine.scene.Fire("btn_dialog_playchoice_center", engine::Trigger::Enter);
  Advance(0.3);
  EXPECT_DOUBLE_EQ(f.alpha, 1);
  engine.scene.Fire("btn_dialog_playchoice_center", engine::Trigger::Leave);
  Advance(0.3);
  EXPECT_FALSE(f.visible);
  // The click hook is there for the dialogs' common click and does nothing.
  EXPECT_TRUE(engine.modules.Resolves("common_impl.DialogButtonMouseDown"));
  // Called while the focus is hidden, so a hook that lit the button would show up in the next
  // check.
  rules().DialogButtonMouseDown("playchoice", "center", Json());
  EXPECT_FALSE(f.visible);
}

}  // namespace
}  // namespace curio::test
