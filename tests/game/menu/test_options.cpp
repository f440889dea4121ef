// The options dialog and the screen-mode notice.
#include "game/dialogs/dialog_options.hpp"
#include "game/dialogs/dialog_togglescreen.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using game::dialogs::DialogOptions;
using game::dialogs::DialogTogglescreen;

// Opens the options dialog in its menu or game role and checks that sliders, switches and buttons
// agree with the audio, the settings and the pause state, both when they show a value and when
// they change it. Open shows the dialog inside an engine dispatch, while Knob, Percent, Light and
// Shows read its widgets from the scene. The size limits of the screen-mode notice are checked at
// the end without a running menu.
class MenuOptions : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    StoreConsent();
    MenuWithProfile();
  }
  void Open(const std::string& role) {
    engine::Engine::Dispatch guard(engine);
    game.common.DialogWindowShow("options", role, false);
  }
  // The knob position runs from 0 to 240 along its track, and 240 stands for 100%.
  double Knob(const std::string& s) { return At("spr_dialog_options_" + s + "_scroll_slider").x; }
  std::string Percent(const std::string& s) { return At("txt_dialog_options_" + s + "_percent").text; }
  double Light(const std::string& s) { return At("spr_dialog_options_" + s + "_check_light").alpha; }
  bool Shows(const std::string& object) { return At(object).visible && At(object).input; }
};

TEST_F(MenuOptions, SlidersShowTheSettingsAndSetThemFromTheKnob) {
  engine.audio.SetVolume("soundtrack", 0.5);
  engine.settings.gamma = 1.0;
  Open("menu");
  // Volume 0.5 gives 0.5 * 240 = 120. Gamma covers 0.5 to 1.5, so 1.0 is its middle and also gives
  // 120 and "50%".
  EXPECT_EQ(Knob("mus"), 120);
  EXPECT_EQ(Percent("mus"), "50%");
  EXPECT_EQ(Knob("gamma"), 120);
  EXPECT_EQ(Percent("gamma"), "50%");
  EXPECT_EQ(Knob("sfx"), 240);
  // A setting outside the range shows so until the slider is moved.
  engine.settings.gamma = 0.3;
  Open("menu");
  // Neither the knob nor the text is clamped when shown: (0.3 - 0.5) * 240 = -48, and "-20%".
  EXPECT_DOUBLE_EQ(Knob("gamma"), -48);
  EXPECT_EQ(Percent("gamma"), "-20%");

  auto* options = engine.modules.Get<DialogOptions>("dialog_options");
  // The way back from knob to setting: 60 / 240 = 0.25 for a volume, and 0.5 + 240 / 240 = 1.5 for
  // gamma.
  options->ScrollSet("voc", 60);
  EXPECT_DOUBLE_EQ(engine.audio.Volume(engine::Channel::Voice), 0.25);
  EXPECT_EQ(Percent("voc"), "25%");
  options->ScrollSet("gamma", 240);
  EXPECT_DOUBLE_EQ(engine.settings.gamma, 1.5);
}

TEST_F(MenuOptions, DraggingAVolumePlaysItsTestSoundOncePerDragAndThePressItsClick) {
  Open("menu");
  Wait(0.35);
  const engine::Point track = engine.scene.PositionIn("obj_dialog_options_env_scroll");
  // The target lies 500 to the left of the track's origin, so the knob has to stop at 0 and the
  // volume with it.
  engine.input.DragDrop("dialog_options_env_scroll_slider", track.x - 500, track.y);
  EXPECT_EQ(Knob("env"), 0);
  EXPECT_DOUBLE_EQ(engine.audio.Volume(engine::Channel::Ambience), 0);
  EXPECT_EQ(engine.audio.CountRequests("play", "assets/levels/common/ad_temp_env"), 1);
  // The test sound belongs to the drag and must not play on after the release.
  EXPECT_FALSE(engine.audio.IsPlaying("assets/levels/common/ad_temp_env"));
  // A press on the track moves the knob straight to 180 and plays the separate "_clk" sound. The
  // drag sound keeps its count of 1.
  engine.input.Tap(track.x + 180, track.y);
  EXPECT_EQ(Knob("env"), 180);
  EXPECT_EQ(engine.audio.CountRequests("play", "assets/levels/common/ad_temp_env_clk"), 1);
  EXPECT_EQ(engine.audio.CountRequests("play", "assets/levels/common/ad_temp_env"), 1);
}

TEST_F(MenuOptions, ATestSoundStoppedByAnythingElsePlaysAgainAtTheNextDragStep) {
  Open("menu");
  auto* options = engine.modules.Get<DialogOptions>("dialog_options");
  const char* sound = "assets/levels/common/ad_temp_sfx";
  options->ScrollPlaySound("sfx");
  options->ScrollPlaySound("sfx");
  // The second call finds the slider marked as playing and sends no new request.
  EXPECT_EQ(engine.audio.CountRequests("play", sound), 1);
  engine.audio.StopChannel(engine::Channel::Effects);
  // The stop came from the channel and not from the dialog, yet it has to clear the mark.
  // Otherwise the next drag step would stay silent.
  EXPECT_FALSE(options->is_slider_startplay["sfx"]);
  options->ScrollPlaySound("sfx");
  EXPECT_TRUE(engine.audio.IsPlaying(sound));
  EXPECT_EQ(engine.audio.CountRequests("play", sound), 2);
  // The dialog's own stop asks once; its end trigger finds the slider marked off already.
  const int stops = engine.audio.CountRequests("stop", sound);
  options->ScrollStopSound("sfx");
  EXPECT_EQ(engine.audio.CountRequests("stop", sound), stops + 1);
  EXPECT_FALSE(options->is_slider_startplay["sfx"]);
}

TEST_F(MenuOptions, TheMenuRoleOnlyClosesAndSavesTheSettings) {
  Open("menu");
  EXPECT_FALSE(Shows("dialog_options_button_left"));
  EXPECT_TRUE(Shows("dialog_options_button_center"));
  // The menu role leaves the level running; only the game role pauses it.
  EXPECT_FALSE(engine.LevelPaused());
  engine.audio.SetVolume("sfx", 0.75);
  Click("options", "center");
  EXPECT_TRUE(Stack().empty());
  // Closing writes the volume to the settings data, which is where the next start takes it from.
  EXPECT_DOUBLE_EQ(engine.profiles.SettingsData()["options"]["sfx"].get<double>(), 0.75);
  EXPECT_FALSE(engine.LevelPaused());
  // The next first start plays at that volume.
  engine.audio.SetVolume("sfx", 1);
  // The live volume was just raised to 1, so the 0.75 after this start can only come from the
  // stored settings.
  Start();
  EXPECT_DOUBLE_EQ(engine.audio.Volume(engine::Channel::Effects), 0.75);
}

TEST_F(MenuOptions, TheGameRolePausesTheLevelAndTheHudUntilResumeAndLeaveGoesToTheMenu) {
  // An interface object to watch: its active flag shows whether the HUD is held along with the
  // level.
  engine.scene.Create("int_button_hint", engine::Scene::kInterface);
  Open("game");
  EXPECT_TRUE(Shows("dialog_options_button_left"));
  EXPECT_TRUE(Shows("dialog_options_button_right"));
  EXPECT_FALSE(Shows("dialog_options_button_center"));
  EXPECT_TRUE(engine.LevelPaused());
  EXPECT_FALSE(At("int_button_hint").active);
  // The right button resumes: the level and the HUD object both run again.
  Click("options", "right");
  EXPECT_FALSE(engine.LevelPaused());
  EXPECT_TRUE(At("int_button_hint").active);

  Open("game");
  Click("options", "left");
  EXPECT_TRUE(Traced("level: switch common.Start('menu','game');"));
  EXPECT_TRUE(Traced("level: menu (game)"));
}

// On a phone the version line is the project's version and the phone's build, and the version alone, with no
// blank after it, where the platform gives no build.
TEST_F(MenuOptions, OnAPhoneTheVersionLineAddsTheBuildTheBridgeGives) {
  engine.settings.platform = "android";
  auto& b = UseScriptedBridge();
  Open("menu");
  EXPECT_EQ(At("txt_dialog_options_info").text, "1.0.0");
  Click("options", "center");
  // The build is set while the dialog is closed, and the dialog is then opened again, so the
  // version line is made anew with it.
  b.SetVersion("build", "42");
  Open("menu");
  EXPECT_EQ(At("txt_dialog_options_info").text, "1.0.0 42");
}

TEST_F(MenuOptions, CreditsFromTheOptionsCloseThemAsResume) {
  Open("game");
  Click("options", "credits");
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(engine.LevelPaused());
  // The stack and the pause are checked right after the click, but the room change takes time and
  // is checked only after this wait.
  Wait(1.05);
  EXPECT_EQ(Room(), "rm_credits");
}

TEST_F(MenuOptions, SwitchesLightTheActualStateAndARefusedScreenSwitchOpensTheNotice) {
  // The screen-mode notifications are subscribed at the very first start.
  Start();
  // This start has no profile yet, so a name is entered and confirmed before the options are
  // opened.
  ToMainMenu();
  TypeName("Bob");
  Click("addprofile", "center");
  Open("menu");
  EXPECT_EQ(Light("fullscreen"), 0);
  EXPECT_EQ(Light("cursor"), 1);
  // This light works the other way round: it is on while performance mode is off, and goes out
  // when the switch turns the mode on.
  EXPECT_EQ(Light("perfmode"), 1);
  Click("options", "check", "fullscreen");
  EXPECT_TRUE(engine.settings.fullscreen);
  EXPECT_EQ(Light("fullscreen"), 1);
  Click("options", "check", "perfmode");
  EXPECT_TRUE(engine.settings.performance_mode);
  EXPECT_EQ(Light("perfmode"), 0);
  Click("options", "check", "cursor");
  EXPECT_EQ(Light("cursor"), 0);

  // The platform refuses while it forces the screen mode; with start-up notices allowed the notice says which.
  engine.settings.forced_screen_mode = true;
  Click("options", "check", "widescreen");
  // The light follows the actual state and not the click, so after a refusal the setting and the
  // light both stay off.
  EXPECT_FALSE(engine.settings.widescreen);
  EXPECT_EQ(Light("widescreen"), 0);
  EXPECT_EQ(Top(), "wnd_dialog_togglescreen");
  EXPECT_EQ(At("txt_dialog_togglescreen").text_key, "str_dialog_widescreen");
  EXPECT_FALSE(game.common.togglescreen_is_changed["widescreen"]);
  // Outside the start-up checks the notice's close only hides it.
  Click("togglescreen", "center");
  // The notice lay on top of the options, which are still open below it.
  EXPECT_EQ(Top(), "wnd_dialog_options");
}

TEST_F(MenuOptions, OpenedDuringADialogVideoTheCreditsWaitAndClosingResumesIt) {
  game.interface.DialogVideoShow("obj_intro_video", 1, {}, 0);
  ASSERT_FALSE(game.interface.widgets.dialog_video.GetDialogVideoActive().empty());
  Open("menu");
  // With a dialog video active the credits button is withheld, even in the menu role.
  EXPECT_FALSE(Shows("dialog_options_button_credits"));
  EXPECT_EQ(engine.audio.CountRequests("pause_all", ""), 1);
  // The menu role does not pause the level itself, so the pause is set by hand to show that
  // closing the dialog lifts it.
  engine.PauseLevel(true);
  Click("options", "center");
  EXPECT_EQ(engine.audio.CountRequests("resume_all", ""), 1);
  EXPECT_FALSE(engine.LevelPaused());
}

TEST(MenuTogglescreen, TheFrameIsHeldBetweenItsBounds) {
  // The width is the text width plus 300, up to 330: 0 gives 300, 20 gives 320, and 900 is cut to
  // 330. The height comes out as 160 for a text height of 0 as well as 400.
  EXPECT_EQ(DialogTogglescreen::FrameSize({0, 0}).x, 300);
  EXPECT_EQ(DialogTogglescreen::FrameSize({0, 0}).y, 160);
  EXPECT_EQ(DialogTogglescreen::FrameSize({20, 16}).x, 320);
  EXPECT_EQ(DialogTogglescreen::FrameSize({900, 400}).x, 330);
  EXPECT_EQ(DialogTogglescreen::FrameSize({900, 400}).y, 160);
}

}  // namespace
}  // namespace curio::test
