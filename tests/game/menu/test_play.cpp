// Play: the play choice, the game-mode dialogs and the level switch.
#include "game/levels/menu/mod_menu.hpp"
#include "game/shell/cursors.hpp"
#include "game/dialogs/dialog_gamemode_custom.hpp"
#include "game/dialogs/level_switch.hpp"
#include "game/widgets/recharge_button.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using game::dialogs::DialogGamemodeCustom;

// Stores the consent before each test body, so the tests reach the menu with no consent question
// in the way. The helpers read the game-mode dialog through its scene objects, which is what the
// player sees, and the tests compare that with the saved state.
class MenuPlay : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    StoreConsent();
  }
  void Light(const std::string& mode, double alpha) {
    At("spr_dialog_gamemode_" + mode + "_check_light").alpha = alpha;
  }
  // The alpha of a mode's check light: 1 when the mode is chosen, 0 when another one is.
  double Lit(const std::string& mode) { return At("spr_dialog_gamemode_" + mode + "_check_light").alpha; }
  // A button counts as offered only if it is drawn and takes input as well. A hidden button that
  // still took input would fail the checks made with this.
  bool Shows(const std::string& object) {
    const engine::Object& o = At(object);
    return o.visible && o.input;
  }
};

TEST_F(MenuPlay, ANewGameFromTheFirstStartChoosesItsModeAndStartsTheFirstChapter) {
  AddChapter("level1");
  Start();
  ToMainMenu();
  ASSERT_TRUE(TypeName("Alice"));
  Click("addprofile", "center");
  Wait(0.35);
  // Tap gives back the name of the object that took it, so the comparison also shows that nothing
  // lies over the button.
  EXPECT_EQ(Tap("menu_button_play"), "menu_button_play");
  ASSERT_EQ(Top(), "wnd_dialog_gamemode");
  EXPECT_FALSE(Shows("dialog_gamemode_button_left"));
  EXPECT_TRUE(Shows("dialog_gamemode_button_center"));
  EXPECT_EQ(Lit("casual"), 1);
  Wait(0.35);
  EXPECT_EQ(Tap("obj_dialog_gamemode_hardcore_check"), "obj_dialog_gamemode_hardcore_check");
  // The check lights exclude each other: taking hardcore puts out casual, the mode a new profile
  // begins with.
  EXPECT_EQ(Lit("casual"), 0);
  EXPECT_EQ(Tap("dialog_gamemode_button_center"), "dialog_gamemode_button_center");
  // The tap only asks for the switch. The chapter starts in the next frame, so chapter_starts is
  // read after it.
  NextFrame();
  ASSERT_EQ(chapter_starts.size(), 1u);
  // A chapter started from its beginning carries no trigger, which is why the traced call below
  // has one argument.
  EXPECT_EQ(chapter_starts[0], std::nullopt);
  EXPECT_TRUE(Traced("level: switch common.Start('level1');"));
  // What the chapter's level load reads: the state held at the switch.
  ASSERT_TRUE(game.state_at_start);
  // Hardcore is stored as 2. Both the mode and gamestart must be in the state before the switch,
  // since the level would otherwise load with the old values.
  EXPECT_EQ((*game.state_at_start)["gamemode"], 2);
  EXPECT_EQ((*game.state_at_start)["progress"]["std"]["common"]["gamestart"], true);
}

// A chapter of the story with a description and no rooms (every chapter of the game is built, so the test
// registers one): the player stays in the menu with the story not started.
TEST_F(MenuPlay, AChapterThatIsNotThereYetLeavesThePlayerInTheMenuWithTheStoryNotStarted) {
  game::Chapter unbuilt;
  unbuilt.id = "levelnext";
  unbuilt.number = 9;
  game.chapters.Add(unbuilt);
  // The chapter is in the game's list but has no module under its path. Without this precondition
  // the play below would simply start it.
  ASSERT_FALSE(engine.modules.Registered(game::LevelModulePath("levelnext")));
  MenuWithProfile();
  track("std")["chapter"] = "levelnext";
  game.common.MenuPlay();
  Click("gamemode", "center");
  EXPECT_TRUE(LogHas("the level \"levelnext\" is not there yet"));
  EXPECT_FALSE(engine.SwitchPending());
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_TRUE(game.cmn.is_inmenunow);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  // The story still counts as not started, so the next press of play is a new start and not a
  // continue.
  EXPECT_EQ(track("std")["gamestart"], false);
  // The player is told that the story goes on later.
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_common"});
  EXPECT_TRUE(Traced("dialog: open common storylater"));
}

TEST_F(MenuPlay, TheStartTriggerIsDataAndOnlyTheGamesLevelsAreAccepted) {
  MenuWithProfile();
  {
    // The switch is asked for inside a dispatch and is still pending when checked. The block ends
    // before NextFrame, which carries the switch out.
    engine::Engine::Dispatch guard(engine);
    game.SwitchLevel("menu", std::string("5"));
    EXPECT_TRUE(engine.SwitchPending());
  }
  NextFrame();
  EXPECT_TRUE(Traced("level: switch common.Start('menu','5');"));
  EXPECT_TRUE(Traced("level: menu (5)"));
  // With no trigger the second argument is left out altogether, not written as an empty string.
  EXPECT_EQ(game::dialogs::StartTrigger({"level2", std::nullopt}).Describe(), "common.Start('level2');");
  EXPECT_TRUE(engine.bus.WasSent(game::dialogs::Command_Level_CanShowLoading));

  // A chapter name from a damaged save never becomes a module path.
  for (const std::string bad : {"level1');os.exit();('", "../menu", "levelscr", ""}) {
    trace.clear();
    engine::Engine::Dispatch guard(engine);
    // The names cover a closing quote with code after it, a step out of the levels folder, a name
    // that only begins like a chapter's, and the empty one. Each must be refused before a switch
    // is pending.
    game.SwitchLevel(bad, std::nullopt);
    EXPECT_FALSE(engine.SwitchPending()) << bad;
    EXPECT_TRUE(LogHas("Level switch refused: \"" + bad + "\""));
  }
  // The refusal comes before a path is built, so the log holds no failed search for a module
  // outside the levels folder.
  for (const std::string& line : engine.log.Lines())
    EXPECT_EQ(line.find("Module not found: assets/levels/.."), std::string::npos);
  EXPECT_TRUE(game.cmn.is_inmenunow);
}

TEST_F(MenuPlay, AStartedStoryShowsOnePanelAndContinuesWithoutSaving) {
  AddChapter("level2");
  MenuWithProfile();
  track("std")["gamestart"] = true;
  track("std")["chapter"] = "level2";
  track("std")["currentroom"] = "rm_otherportal2";
  // Set to the other story on purpose, so that the check after the click shows that play itself
  // changes it to "std".
  global()["currentprogress"] = "ext";
  // Marks the end of the profile actions so far. The loop at the end looks only at those added
  // from here on.
  const int saves = static_cast<int>(engine.profiles.Actions().size());
  game.common.MenuPlay();
  ASSERT_EQ(Top(), "wnd_dialog_playchoice");
  // A single panel stands in the middle at 0; with both stories open the panels stand at -240 and
  // 240.
  EXPECT_EQ(At("spr_dialog_playchoice_std").x, 0);
  EXPECT_FALSE(At("spr_dialog_playchoice_ext").visible);
  EXPECT_FALSE(At("spr_dialog_playchoice_ext").input);
  EXPECT_EQ(At("txt_dialog_playchoice_std_button_play").text_key, "str_dialog_playchoice_continue");
  // The picture's path is made from the saved chapter and room.
  EXPECT_EQ(At("spr_dialog_playchoice_std_miniback").picture, "assets/levels/level2/rm_otherportal2/miniback");
  EXPECT_TRUE(At("spr_dialog_playchoice_std_button_reset").input);
  Click("playchoice", "play", "std");
  EXPECT_EQ(global()["currentprogress"], "std");
  NextFrame();
  ASSERT_EQ(chapter_starts.size(), 1u);
  // rfind with position 0 matches only at the start of the text, so this rejects actions that
  // begin with "save" and lets others pass.
  for (size_t i = saves; i < engine.profiles.Actions().size(); ++i)
    EXPECT_EQ(engine.profiles.Actions()[i].rfind("save", 0), std::string::npos) << engine.profiles.Actions()[i];
}

TEST_F(MenuPlay, AWonStoryShowsBothPanelsAndAsksBeforePlayingItAgain) {
  UseScriptedBridge();
  MenuWithProfile();
  track("std")["gamewin"] = true;
  // The story is won and no longer marked as started, yet its button still says continue and its
  // picture still comes from the saved room.
  track("std")["gamestart"] = false;
  track("std")["chapter"] = "level3";
  track("std")["currentroom"] = "rm_credits";
  game.common.MenuPlay();
  EXPECT_EQ(At("spr_dialog_playchoice_std").x, -240);
  EXPECT_EQ(At("spr_dialog_playchoice_ext").x, 240);
  EXPECT_TRUE(At("spr_dialog_playchoice_ext").visible);
  EXPECT_EQ(At("txt_dialog_playchoice_std_button_play").text_key, "str_dialog_playchoice_continue");
  EXPECT_EQ(At("spr_dialog_playchoice_std_miniback").picture, "assets/levels/level3/rm_credits/miniback");
  EXPECT_EQ(At("txt_dialog_playchoice_ext_button_play").text_key, "str_dialog_playchoice_play");
  EXPECT_EQ(At("spr_dialog_playchoice_ext_miniback").picture,
            "assets/levels/common/playchoice/playchoice_ext_miniback");
  // Nothing has been played in the bonus story of this new profile, so its reset button takes no
  // input.
  EXPECT_FALSE(At("spr_dialog_playchoice_ext_button_reset").input);

  Click("playchoice", "play", "std");
  EXPECT_EQ(Message(), "finishstd");
  EXPECT_EQ(Stack(), (std::vector<std::string>{"wnd_dialog_playchoice", "wnd_dialog_common"}));
  EXPECT_FALSE(engine.SwitchPending());
  Click("common", "left");
  // Agreeing moves the story back to level1 but keeps the win.
  EXPECT_EQ(track("std")["gamewin"], true);
  EXPECT_EQ(track("std")["chapter"], "level1");
  EXPECT_EQ(Top(), "wnd_dialog_gamemode");

  // Reset: the main story's panel reports it, the bonus panel does not.
  Click("gamemode", "right");
  // Counted here because the steps before may have reported too; the checks below compare against
  // this number.
  const size_t reported = Stats("MainGameStatus").size();
  Click("playchoice", "reset", "ext");
  EXPECT_EQ(Stats("MainGameStatus").size(), reported);
  // Declines the bonus panel's reset question, so that the main panel's reset is pressed with the
  // play choice on top again.
  Click("common", "right");
  Click("playchoice", "reset", "std");
  EXPECT_EQ(Stats("MainGameStatus").size(), reported + 1);
  EXPECT_EQ(Stats("Tutorial").back()["step_id"], "main_game_reset");
  EXPECT_EQ(Message(), "reset");
}

TEST_F(MenuPlay, FromTheOptionsTheModeIsKeptOnCancelAndTakenOnAccept) {
  MenuWithProfile();
  global()["gamemode"] = 1;
  game.common.MenuOptions();
  Click("options", "gamemode");
  ASSERT_EQ(Top(), "wnd_dialog_gamemode");
  // Opened from the options, the dialog has accept on the left and cancel on the right in place of
  // the single centre button of a new game.
  EXPECT_TRUE(Shows("dialog_gamemode_button_left"));
  EXPECT_FALSE(Shows("dialog_gamemode_button_center"));
  Click("gamemode", "check", "hardcore");
  // Marks the end of the bus log, so the loop below sees only what the cancel sends. A mode that
  // was tried and dropped must not be announced.
  const size_t updates = engine.bus.Log().size();
  Click("gamemode", "right");
  EXPECT_EQ(global()["gamemode"], 1);
  for (size_t i = updates; i < engine.bus.Log().size(); ++i)
    EXPECT_NE(engine.bus.Log()[i].message, "Command_UpdateGameMode");
  Click("options", "gamemode");
  Click("gamemode", "check", "hardcore");
  Click("gamemode", "left");
  EXPECT_EQ(global()["gamemode"], 2);
  // Accepting stores the mode and also renews its label in the options dialog underneath.
  EXPECT_EQ(At("txt_dialog_options_button_gamemode_mode").text_key, "str_dialog_hardcore");
  EXPECT_EQ(Top(), "wnd_dialog_options");
}

TEST_F(MenuPlay, CustomSwitchesStayChangedAndTheSlidersSetTheRechargeTimes) {
  MenuWithProfile();
  game.common.DialogWindowShow("gamemode", "options", false);
  // Checking custom opens a second dialog on top of the game-mode one.
  Click("gamemode", "check", "custom");
  ASSERT_EQ(Top(), "wnd_dialog_gamemode_custom");
  EXPECT_TRUE(At("spr_dialog_gamemode_custom_text_check_light").visible);
  EXPECT_EQ(At("spr_dialog_gamemode_custom_hint_scroll_slider").x, 144);
  Click("gamemode_custom", "check", "text");
  EXPECT_EQ(global()["gamemode_custom"]["text"], false);
  EXPECT_FALSE(At("spr_dialog_gamemode_custom_text_check_light").visible);

  auto* custom = engine.modules.Get<DialogGamemodeCustom>("dialog_gamemode_custom");
  custom->ScrollSet("skip", 100);
  // The knob runs from 0 to 240 and the time grows evenly from 15 to 90 s: 15 + 100 * 75 / 240 =
  // 46.25.
  EXPECT_DOUBLE_EQ(global()["gamemode_custom"]["skip_value"].get<double>(), 46.25);
  // The filled part of the track is cropped 15 wider than the knob's position: 100 + 15.
  EXPECT_EQ(At("spr_dialog_gamemode_custom_skip_scroll_crop").more->crop->w, 115);
  // A drag past the end holds the knob at 240: 90 s.
  Wait(0.35);
  const engine::Point track = engine.scene.PositionIn("obj_dialog_gamemode_custom_hint_scroll");
  engine.input.DragDrop("dialog_gamemode_custom_hint_scroll_slider", track.x + 900, track.y);
  EXPECT_EQ(At("spr_dialog_gamemode_custom_hint_scroll_slider").x, 240);
  // The drawn knob and the object that takes the drag are separate and must stop at the same
  // place.
  EXPECT_EQ(At("dialog_gamemode_custom_hint_scroll_slider").x, 240);
  EXPECT_DOUBLE_EQ(global()["gamemode_custom"]["hint_value"].get<double>(), 90);
  // A press on the track puts the knob under the pointer.
  engine.input.Tap(track.x + 24, track.y);
  EXPECT_EQ(At("spr_dialog_gamemode_custom_hint_scroll_slider").x, 24);
  // By the same scale 15 + 24 * 75 / 240 = 22.5.
  EXPECT_DOUBLE_EQ(global()["gamemode_custom"]["hint_value"].get<double>(), 22.5);

  Click("gamemode_custom", "center");
  Click("gamemode", "right");
  // Cancel gives back only the mode, which stays 0. The custom switches were written when they
  // were clicked and keep their change.
  EXPECT_EQ(global()["gamemode_custom"]["text"], false);
  EXPECT_EQ(global()["gamemode"], 0);
}

TEST_F(MenuPlay, TheCustomRechargeTimesAreTheOnesTheSkipButtonUses) {
  MenuWithProfile();
  game.interface.WidgetAdd(game::InterfaceWidget_BtnSkip, std::nullopt, "");
  game.common.DialogWindowShow("gamemode", "options", false);
  Click("gamemode", "check", "custom");
  // Position 48 means 15 + 48 * 75 / 240 = 30 s, the full time expected of the skip button at the
  // end.
  engine.modules.Get<DialogGamemodeCustom>("dialog_gamemode_custom")->ScrollSet("skip", 48);
  Click("gamemode_custom", "center");
  Click("gamemode", "left");
  // Custom is stored as 3. The accept has to take effect before the reload, which reads the times
  // of the mode in play.
  ASSERT_EQ(global()["gamemode"], 3);
  game.interface.ButtonSkipReload(1.0, 1.0);
  EXPECT_DOUBLE_EQ(game.interface.widgets.button_skip.GetTimeFull(), 30);
}

}  // namespace
}  // namespace curio::test
