// This game's looks of the message, story, video and character dialogs: their curves, places and hover fades.
#include "game/screen/int_dialog_character_impl.hpp"
#include "game/screen/int_dialog_video_impl.hpp"
#include "game/rules/screen_fixture.hpp"
#include "game/shell/cursors.hpp"

namespace curio::test {
namespace {

// Reads positions and alphas by object name and fetches the character and video modules, so that a
// test can start a single animation directly without playing a whole dialog.
class DialogLooks : public ScreenTest {
 protected:
  double X(const std::string& name) { return engine.scene.At(name).x; }
  double A(const std::string& name) { return engine.scene.At(name).alpha; }
  game::IntDialogCharacterImpl& character() {
    return *engine.modules.Get<game::IntDialogCharacterImpl>("int_dialog_character_impl");
  }
  game::IntDialogVideoImpl& video() { return *engine.modules.Get<game::IntDialogVideoImpl>("int_dialog_video_impl"); }
};

TEST_F(DialogLooks, ControlsStandAtTheirDesignPlacesOnA43Screen) {
  Play();
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_video_skip"), 430);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_skip"), 430);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_continue"), 430);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_character_skip"), 942);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_character_choise"), 171);
}

TEST_F(DialogLooks, OnAWideScreenTheSkipButtonsFollowTheRightEdgeAndTheChoicesTheLeft) {
  // The extra width is 1366 - 1024 = 342, or 171 on each side. The right-hand controls move out by
  // that much (430 + 171 = 601, 942 + 171 = 1113) and the choices move left to 171 - 171 = 0.
  engine.settings.app_width = 1366;
  Play();
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_video_skip"), 601);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_skip"), 601);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_story_continue"), 601);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_character_skip"), 1113);
  EXPECT_DOUBLE_EQ(X("obj_int_dialog_character_choise"), 0);
}

TEST_F(DialogLooks, MessageFadesEaseOut) {
  Play();
  game.interface.DialogShow("hnt_hardcore", std::nullopt, Json::object());
  // Halfway through a 0.3 second fade the alpha must lie on the curve's value for 0.5; a linear
  // fade would fail here unless the curve passed through the same point.
  Advance(0.15);
  EXPECT_NEAR(A("int_dialog"), engine::Curve(2, 0.5), 1e-9);
  Advance(0.16);
  EXPECT_DOUBLE_EQ(A("int_dialog"), 1);
}

TEST_F(DialogLooks, PhraseChangeFromHalfAlphaTakesItsShareEachWay) {
  Play();
  // A full fade takes 0.4 seconds here and a partial one its share: 0.5 * 0.4 = 0.2 seconds down
  // to 0, then the whole 0.4 seconds back up to 1. The steps below stop just before and just after
  // each end.
  engine.scene.At("obj_int_dialog_character").alpha = 0.5;
  // The core puts the new phrase in at the end of the fade out and fades back in at once.
  character().ChangeBeginAnim("change_begin");
  Advance(0.19);
  EXPECT_GT(A("obj_int_dialog_character"), 0);
  Advance(0.01);
  EXPECT_NEAR(A("obj_int_dialog_character"), 0, 1e-9);
  Advance(0.39);
  EXPECT_LT(A("obj_int_dialog_character"), 1);
  Advance(0.02);
  EXPECT_DOUBLE_EQ(A("obj_int_dialog_character"), 1);
}

TEST_F(DialogLooks, SubtitleHideWithNothingShownEndsAtOnce) {
  Play();
  // At alpha 0 there is no distance left to fade, so the call may not leave an animation playing.
  engine.scene.At("txt_int_dialog_video_subtitle").alpha = 0;
  video().SubtitleHideAnim("subtitle_hide");
  EXPECT_EQ(engine.anim.Playing("txt_int_dialog_video_subtitle"), false);
  // Showing one that is already up takes no time.
  engine.scene.At("txt_int_dialog_video_subtitle").alpha = 1;
  video().SubtitleShowAnim("subtitle_show");
  // A step of zero length lets an animation without duration settle, while one with any real
  // duration would still be under way.
  Advance(0);
  EXPECT_DOUBLE_EQ(A("txt_int_dialog_video_subtitle"), 1);
}

TEST_F(DialogLooks, SkipButtonsHaveHoverFadesAndTheContinueAreasNone) {
  Play();
  // Pairs the object that takes the mouse with the highlight that fades for it; the third choice
  // row stands for its kind.
  struct Row {
    const char* control;
    const char* focus;
  };
  for (const Row& r : {Row{"obj_int_dialog_character_skip", "spr_int_dialog_character_skip_focus"},
                       Row{"obj_int_dialog_video_skip", "spr_int_dialog_video_skip_focus"},
                       Row{"obj_int_dialog_story_skip", "spr_int_dialog_story_skip_focus"},
                       Row{"spr_int_dialog_character_choise_2", "spr_int_dialog_character_choise_2_focus"}}) {
    engine.scene.Fire(r.control, engine::Trigger::Enter);
    EXPECT_EQ(engine.cursor.Current(), game::CURSOR_HAND) << r.control;
    // The cursor changes within the event itself, while the highlight gets 0.31 seconds to finish
    // its fade. Leaving is checked in the same way.
    Advance(0.31);
    EXPECT_DOUBLE_EQ(A(r.focus), 1) << r.control;
    engine.scene.Fire(r.control, engine::Trigger::Leave);
    EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT) << r.control;
    Advance(0.31);
    EXPECT_DOUBLE_EQ(A(r.focus), 0) << r.control;
  }
  for (const char* area : {"obj_int_dialog_character_input", "obj_int_dialog_story_continue"}) {
    // The bound triggers are read directly, since firing Enter on an area without a handler would
    // leave nothing to observe.
    const auto triggers = engine.scene.SaveTriggers(area);
    EXPECT_EQ(triggers.count(engine::Trigger::Enter), 0u) << area;
  }
}

}  // namespace
}  // namespace curio::test
