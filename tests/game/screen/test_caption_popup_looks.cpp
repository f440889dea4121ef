// This game's looks of the black-bar caption and the tooltip: their curves, the caption's full-length fades and
// the tooltip's hide of its own 2 s after it popped up, in every build.
#include "game/rules/screen_fixture.hpp"

namespace curio::test {
namespace {

class CaptionPopupLooks : public ScreenTest {
 protected:
  game::IntPopup& popup() { return *engine.modules.Get<game::IntPopup>("int_popup"); }
  void Pop(const std::string& key) { game.interface.PopupShow(key, {"fast", "", "", "", ""}); }
  double A(const std::string& name) { return engine.scene.At(name).alpha; }
};

TEST_F(CaptionPopupLooks, CaptionFadesEaseInOutOverTheFullTimeFromWhereItStands) {
  Play();
  game.interface.BBTShow("bbt_one", Json::object());
  engine.Advance(0.075);
  EXPECT_NEAR(A("int_blackbartext_impl"), 0.15625, 1e-9);  // kind 3 a quarter in
  engine.Advance(0.075);
  const double half = A("int_blackbartext_impl");
  game.interface.BBTShow("bbt_two", Json::object());  // a replacement fades the shown one out first
  engine.Advance(0.29);
  EXPECT_GT(A("int_blackbartext_impl"), 0);
  EXPECT_LT(A("int_blackbartext_impl"), half);
  EXPECT_EQ(Caption(), "bbt_one");
  engine.Advance(0.02);
  EXPECT_EQ(Caption(), "bbt_two");
  engine.Advance(0.3);
  EXPECT_DOUBLE_EQ(A("int_blackbartext_impl"), 1);
  EXPECT_EQ(engine.modules.Get<game::WidgetImpl>("int_blackbartext_impl")->DIRECTION, 0);
}

TEST_F(CaptionPopupLooks, AShownCaptionClosesOnItsTextAndLeavesTheCornerButtonsAlive) {
  Play();
  // The buttons in the top corners, the task button and the menu button of the screen among them.
  std::vector<std::string> taps;
  for (const auto& [name, x] : {std::pair<const char*, double>{"btn_left_corner", 40}, {"btn_right_corner", 910}})
    MakeButton(name, {x, 30, 70, 55}, taps, engine::Scene::kInterface).z = 22;
  game.interface.BBTShow("bbt_one", Json::object());
  engine.Advance(0.31);
  EXPECT_EQ(engine.input.Tap(70, 56), "btn_left_corner");
  EXPECT_EQ(engine.input.Tap(945, 56), "btn_right_corner");
  EXPECT_EQ(taps, (std::vector<std::string>{"btn_left_corner", "btn_right_corner"}));
  EXPECT_EQ(engine.input.Tap(512, 56), "obj_int_blackbartext_transpanent");
  engine.Advance(0.31);
  EXPECT_DOUBLE_EQ(A("int_blackbartext_impl"), 0);
}

TEST_F(CaptionPopupLooks, TooltipGrowsEasingInAndShrinksEasingOutWhereItStands) {
  Play();
  Pop("pop_a");
  engine.Advance(0.1);
  EXPECT_NEAR(engine.scene.At("int_popup").sx, 0.25, 1e-9);  // kind 1 halfway
  engine.Advance(0.11);
  const engine::Object& p = engine.scene.At("int_popup");
  const double x = p.x, y = p.y;
  game.interface.PopupHide();
  engine.Advance(0.1);
  EXPECT_NEAR(p.alpha, 0.25, 1e-9);  // kind 2 halfway
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
}

TEST_F(CaptionPopupLooks, TooltipHidesItselfAfterTwoSecondsWithoutTheCheatPanel) {
  ASSERT_FALSE(engine.settings.cheat);
  Play();
  Pop("pop_a");
  engine.Advance(1.9);
  EXPECT_FALSE(popup().hidden());
  engine.Advance(0.2);
  EXPECT_TRUE(popup().hidden());
  engine.Advance(0.25);
  EXPECT_DOUBLE_EQ(A("int_popup"), 0);
  EXPECT_FALSE(engine.scene.At("int_popup").active);
}

TEST_F(CaptionPopupLooks, AnEarlierTooltipsDelayNeverCutsALaterOneShort) {
  Play();
  Pop("pop_a");
  engine.Advance(1);
  game.interface.PopupHide();
  engine.Advance(0.5);
  Pop("pop_b");
  engine.Advance(1.5);  // 3 s after the first, 1.5 s after this one
  EXPECT_FALSE(popup().hidden());
  Pop("pop_c");  // a newer tooltip re-arms the delay
  engine.Advance(1.9);
  EXPECT_FALSE(popup().hidden());
  engine.Advance(0.2);
  EXPECT_TRUE(popup().hidden());
}

}  // namespace
}  // namespace curio::test
