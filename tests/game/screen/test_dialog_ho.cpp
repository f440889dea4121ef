// The hidden-object won dialog: opening with its reward, the pieces that fly to their buttons, closing.
#include "game/rules/play_fixture.hpp"
#include "game/shell/cursors.hpp"

namespace curio::test {
namespace {

// Puts the player in ho_y with a reward and two pieces, and swaps both button ports for recorders,
// so a test sees which piece was handed over and decides itself when a flight has ended.
class DialogHo : public PlayTest {
 protected:
  std::vector<std::string> flown;
  // The end callbacks of the two flights, moved here by the recorders. A flight counts as landed
  // when the test calls its callback.
  std::function<void()> skull_end, map_end;
  void SetUp() override {
    PlayTest::SetUp();
    rooms.push_back("ho_y");
    objects["ho_y"] = {"spr_y_win", "spr_y_win_cameo", "spr_y_win_map"};
    Play();
    Goto("ho_y");
    Put("obj_int_inventory_skull", engine::Scene::kInterface);
    game.interface.widgets.button_skull.ShowAnim = [this](const std::string& piece, std::function<void()> end) {
      flown.push_back(piece);
      skull_end = std::move(end);
    };
    game.interface.widgets.button_map.GetButtonMap = [this](const std::string& piece, std::function<void()> end) {
      flown.push_back(piece);
      map_end = std::move(end);
    };
  }
  game::IntDialogHo& dialog() { return *engine.modules.Get<game::IntDialogHo>("int_dialog_ho"); }
  void Open() {
    game.int_.Lock(true);  // as the scene's HoComplete does
    game.interface.DialogHoShow("");
  }
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
};

TEST_F(DialogHo, OpensWithTheRewardAndLetsTheLockGoWhenUp) {
  Open();
  EXPECT_EQ(dialog().item(), "spr_y_win");
  EXPECT_FALSE(engine.scene.At("spr_y_win").input);
  EXPECT_EQ(Sounds("audio/aud_ho_win"), 1);
  // The opening ends somewhere between 0.3 and 0.61 seconds. Until then the lock stays on and the
  // dialog takes no input; both must have flipped by the second check.
  Advance(0.3);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(engine.scene.At("int_dialog_ho_impl").input);
  Advance(0.31);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(engine.scene.At("int_dialog_ho_impl").input);
}

TEST_F(DialogHo, EachSceneShowsItsOwnRewardInTheMiddleOfTheWindow) {
  Put("spr_old_win", "obj_int_dialog_ho");  // the reward of a scene won before
  // Moved off centre, so that the position check below needs the opening to bring the reward back
  // to the middle.
  engine.scene.At("spr_y_win").x = 300;
  engine.scene.At("spr_y_win").y = -200;
  Open();
  EXPECT_FALSE(engine.scene.At("spr_old_win").visible);
  EXPECT_TRUE(engine.scene.At("spr_y_win").visible);
  EXPECT_EQ(engine.scene.PositionIn("spr_y_win"), engine.scene.PositionIn("obj_int_dialog_ho"));
}

TEST_F(DialogHo, ClickFliesBothPiecesAndCloses) {
  Open();
  Advance(0.61);
  // Dropping the messages of the opening makes the WasSent check below speak for the click alone.
  engine.bus.ClearLog();
  engine.scene.Fire("obj_int_dialog_ho_exit", engine::Trigger::Down);
  EXPECT_TRUE(engine.bus.WasSent(game::msg::Event_DialogHo_Hide));
  EXPECT_EQ(flown, (std::vector<std::string>{"spr_y_win_cameo", "spr_y_win_map"}));
  // The skull object is transparent while its piece is under way and comes back to alpha 1 once
  // the held end callback has run.
  EXPECT_EQ(engine.scene.At("obj_int_inventory_skull").alpha, 0);
  EXPECT_TRUE(Locked());  // the hide animation locks
  Advance(0.61);
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
  EXPECT_EQ(engine.scene.ParentName("spr_y_win"), "obj_int_dialog_ho");  // never detached
  // Calling an empty std::function throws, so the test stops here if no callback was handed over.
  ASSERT_TRUE(skull_end);
  skull_end();
  EXPECT_EQ(engine.scene.At("obj_int_inventory_skull").alpha, 1);
}

TEST_F(DialogHo, GrowsWhileTransparentFirstAndShrinksFadingFirst) {
  Open();
  // Early in the opening the root has already grown past half its scale while the body is still at
  // alpha 0; the fade in fills the later part.
  Advance(0.3);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_dialog_ho_impl").alpha, 0);
  EXPECT_GT(engine.scene.At("obj_int_dialog_ho_root").sx, 0.5);
  Advance(0.31);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_dialog_ho_impl").alpha, 1);
  dialog().Hide(false);
  // Closing runs the other way round: after 0.3 seconds the fade is done, but the root still has
  // some scale left to lose.
  Advance(0.3);
  EXPECT_NEAR(engine.scene.At("int_dialog_ho_impl").alpha, 0, 1e-9);
  EXPECT_GT(engine.scene.At("obj_int_dialog_ho_root").sx, 0);
}

TEST_F(DialogHo, ButtonHighlightAndCursorsOfBodyAndSurround) {
  Open();
  Advance(0.61);
  engine::Object& focus = engine.scene.At("spr_int_dialog_ho_button_focus");
  // From half alpha the highlight needs more than 0.14 and at most 0.16 seconds to reach 1.
  focus.alpha = 0.5;
  engine.scene.Fire("obj_int_dialog_ho_button", engine::Trigger::Enter);
  EXPECT_TRUE(focus.active);
  Advance(0.14);
  EXPECT_LT(focus.alpha, 1);
  Advance(0.02);
  EXPECT_DOUBLE_EQ(focus.alpha, 1);
  engine.scene.Fire("obj_int_dialog_ho", engine::Trigger::Enter);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_GET);
  engine.scene.Fire("obj_int_dialog_ho_exit", engine::Trigger::Enter);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DOWN);
  engine.scene.Fire("obj_int_dialog_ho_exit", engine::Trigger::Leave);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
}

TEST_F(DialogHo, KeepLockedLeavesInputLocked) {
  Open();
  Advance(0.61);
  // With true the lock outlives the hide animation, for a caller that goes on with something else
  // under the same lock.
  dialog().Hide(true);
  Advance(0.61);
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
  EXPECT_TRUE(Locked());
}

TEST_F(DialogHo, NoRewardSpriteNoDialog) {
  engine.scene.Delete("spr_y_win");
  Open();
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
}

TEST_F(DialogHo, PiecesWithoutTheirButtonsGoAtOnce) {
  // With both ports empty nobody takes the pieces over, so the close must delete them itself and
  // may not leave the skull object waiting at alpha 0 for a callback that never comes.
  game.interface.widgets.button_skull.ShowAnim.Reset();
  game.interface.widgets.button_map.GetButtonMap.Reset();
  Open();
  Advance(0.61);
  engine.scene.Fire("obj_int_dialog_ho_button", engine::Trigger::Down);
  EXPECT_FALSE(engine.scene.Exists("spr_y_win_cameo"));
  EXPECT_FALSE(engine.scene.Exists("spr_y_win_map"));
  EXPECT_EQ(engine.scene.At("obj_int_inventory_skull").alpha, 1);
}

}  // namespace
}  // namespace curio::test
