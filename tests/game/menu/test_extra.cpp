// The extras room: story locks and level switches, the bonus rooms' way in and out, the music player, the
// volume steps and the wallpaper gallery; and the screensavers room.
#include "game/dialogs/dialog_playchoice.hpp"
#include "game/levels/menu/rm_extra/rm_extra.hpp"
#include "game/levels/menu/rm_screensavers/rm_screensavers.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/reach.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

game::CommonImpl& Rules(engine::Engine& e) { return *e.modules.Get<game::CommonImpl>(game::CommonImpl::kName); }

// Reaches the extras room by its button in the main menu, so the room is loaded and entered on the
// game's own path, and each test begins inside it.
class Extras : public MenuTest {
 protected:
  game::CommonImpl& rules() { return Rules(engine); }
  void SetUp() override {
    MenuTest::SetUp();
    UseScriptedBridge();
    StoreConsent();
    MenuWithProfile();
    Tap("menu_button_extra");
    Wait(1.6);
    ASSERT_EQ(Room(), "rm_extra");
  }
  game::RmExtra& extra() { return *engine.modules.Get<game::RmExtra>("rm_extra"); }
  void OpenScreen(const std::string& button) {
    Tap(button);
    Wait(0.55);
  }
  // Gives the path when exactly one soundtrack plays and a count otherwise. Silence reads "0
  // tracks", and two tracks playing over each other fail a comparison with a path.
  std::string Playing() {
    auto mus = engine.audio.PlayingPaths(engine::Channel::Soundtrack);
    return mus.size() == 1 ? mus[0] : std::to_string(mus.size()) + " tracks";
  }
  std::string Track(const char* name) {
    return std::string("assets/levels/menu/rm_extra/content/aud_") + name + "_mus";
  }
  // Looks at the picture and not at the playing state, because the picture changes some time after
  // the press.
  bool PauseShown() {
    return At("spr_extra_button_play_track").picture == "assets/levels/menu/rm_extra/layers/music_big/btn_pause";
  }
  // The asset behind the newest file in the profile store, or empty when nothing has been copied.
  std::string Copied() {
    const auto& files = engine.profiles.Files();
    return files.empty() ? std::string() : files.back().asset;
  }
};

TEST_F(Extras, StoryLocksAnswerWithTheirDialogsAndAMissingLevelLeavesEverythingAsItWas) {
  // Each row sets the three flags, then taps. The expedition stays locked with the main story won,
  // since it waits for the bonus chapter. With both stories won and the bonus one not under way,
  // the bonus play asks about a reset.
  struct Case {
    bool std_won, ext_won, ext_started;
    const char* button;
    const char* message;
  } cases[] = {
      {false, false, false, "obj_extra_button_playextra", "unlockextra"},
      {false, false, false, "obj_extra_button_archive", "unlockreplay"},
      {true, false, false, "obj_extra_button_expedition", "unlockexpedition"},
      {true, true, false, "obj_extra_button_playextra", "reset"},
  };
  for (const Case& c : cases) {
    track("std")["gamewin"] = c.std_won;
    track("ext")["gamewin"] = c.ext_won;
    track("ext")["gamestart"] = c.ext_started;
    global()["currentprogress"] = "std";
    Tap(c.button);
    EXPECT_EQ(Message(), c.message) << c.button;
    // These checks run while the message is still up: a refused tap must not have changed the
    // track, marked a start, left the menu state or reported a play.
    EXPECT_EQ(global()["currentprogress"], "std") << c.button;
    EXPECT_EQ(track("ext")["gamestart"], c.ext_started) << c.button;
    EXPECT_TRUE(game.cmn.is_inmenunow) << c.button;
    EXPECT_TRUE(Stats("PlayPG").empty()) << c.button;
    // The message is answered before the next row taps. The reset question is answered with its
    // right button, the plain notices with the centre one.
    if (!Message().empty()) Click("common", Message() == "reset" ? "right" : "center");
    Wait(0.5);
    EXPECT_EQ(Room(), "rm_extra");
  }
  // Set by the last row's reset question: it names the track that would be reset, although
  // currentprogress is still "std".
  EXPECT_EQ(engine.modules.Get<game::dialogs::DialogPlaychoice>("dialog_playchoice")->resetprogress, "ext");
}

TEST_F(Extras, TheBonusPlayStartsTheBonusChapterAndTheReplaySaysWhichLevel) {
  AddChapter("levelext");
  track("std")["gamewin"] = true;
  Tap("obj_extra_button_playextra");
  // The track, its start flag and the report are in place right after the tap; the chapter itself
  // starts during the wait below.
  EXPECT_EQ(global()["currentprogress"], "ext");
  EXPECT_EQ(track("ext")["gamestart"], true);
  ASSERT_EQ(Stats("PlayPG").size(), 1u);
  EXPECT_EQ(Stats("PlayPG")[0], (Json{{"paidgame_type", "bg"}, {"paidgame_id", "levelext"}}));
  Wait(0.1);
  EXPECT_EQ(chapter_starts.size(), 1u);
}

// The game's own bonus chapter: the play switches to it, and it starts in its track with its description.
TEST_F(Extras, TheBonusPlayEntersTheBonusChapter) {
  track("std")["gamewin"] = true;
  Tap("obj_extra_button_playextra");
  ASSERT_TRUE(WaitFor([this] { return game.prg.current == "ext"; }, 5));
  Wait(1.1);
  EXPECT_EQ(track("ext")["chapter"], "levelext");
  EXPECT_EQ(game.game.room_names.size(), 17u);
  EXPECT_EQ(game.game.progress_names.front().event, "beg_levelext");
  EXPECT_FALSE(game.cmn.is_inmenunow);
}

// Once the bonus chapter is won the expedition level opens at its hub, in its own track; a story chapter named in
// that track does not start, and the story stays where it was.
TEST_F(Extras, TheExpeditionEntersItsHubOnceTheBonusChapterIsWon) {
  // The main story is not marked as won, which shows that the expedition asks for the bonus
  // chapter alone.
  track("ext")["gamewin"] = true;
  // A story chapter planted in the expedition's track: if the start trusted it, level1 would open
  // in place of levelexp.
  track("exp")["chapter"] = "level1";
  track("std")["chapter"] = "level2";
  track("std")["currentroom"] = "rm_ladyashouse2";
  Tap("obj_extra_button_expedition");
  ASSERT_TRUE(WaitFor([this] { return game.prg.current == "exp"; }, 5));
  Wait(1.1);
  EXPECT_EQ(track("exp")["chapter"], "levelexp");
  EXPECT_EQ(Room(), "rm_expeditionroom");
  EXPECT_EQ(game.game.progress_names.size(), 2u);
  // The main story's chapter and room must come through unchanged, or continuing it later would
  // resume in the wrong place.
  EXPECT_EQ(track("std")["chapter"], "level2");
  EXPECT_EQ(track("std")["currentroom"], "rm_ladyashouse2");
}

TEST_F(Extras, TheReplayOpensOnTheBonusChapterAloneAndNamesOnlyItsLevel) {
  AddChapter("levelrpl");
  track("ext")["gamewin"] = true;      // the main story's state does not matter to them
  track("rpl")["chapter"] = "level1";  // nor a story chapter named in the replay's track
  Tap("obj_extra_button_archive");
  ASSERT_EQ(Stats("PlayPG").size(), 1u);
  // Unlike the bonus play's report, this one carries no paidgame_type.
  EXPECT_EQ(Stats("PlayPG")[0], (Json{{"paidgame_id", "levelrpl"}}));
  Wait(0.1);
  ASSERT_EQ(chapter_starts.size(), 1u);
  // The replay leaves the current track alone, where the bonus play moves it to "ext".
  EXPECT_EQ(global()["currentprogress"], "std");
}

TEST_F(Extras, ABonusRoomIsLoadedOnceAndItsWayOutComesBackHereOnce) {
  Tap("obj_extra_button_screensavers");
  Wait(1.1);
  ASSERT_EQ(Room(), "rm_screensavers");
  EXPECT_EQ(global()["achievements"]["previous_room"], "rm_extra");
  // Kept to compare with the module found on the second visit: the same pointer means that the
  // room was not built again.
  auto* first = engine.modules.Get<game::RmScreensavers>("rm_screensavers");
  Tap("obj_screensavers_button_exit");
  rules().AndroidBackPressed();  // the back key during the exit's own switch
  // Long enough for a second trip to finish, in case the back key had started one of its own.
  Wait(2.5);
  EXPECT_EQ(Room(), "rm_extra");
  // The exit and the back key together asked for the door once.
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_click_menu_closedoor"), 1);
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_rm_extra_env"));

  Tap("obj_extra_button_screensavers");
  Wait(1.1);
  EXPECT_EQ(engine.modules.Get<game::RmScreensavers>("rm_screensavers"), first);
  rules().AndroidBackPressed();
  Wait(1.1);
  EXPECT_EQ(Room(), "rm_extra");

  Tap("obj_extra_button_collectibles");
  Wait(1.1);
  ASSERT_EQ(Room(), "rm_collectibles");
  rules().AndroidBackPressed();
  Wait(1.1);
  EXPECT_EQ(Room(), "rm_extra");
  // A room that cannot open (its scene gone) leaves the player here, input free.
  engine.scene.Delete("rm_collectibles");
  Tap("obj_extra_button_collectibles");
  Wait(1.1);
  EXPECT_EQ(Room(), "rm_extra");
  EXPECT_TRUE(LogHas("room switch refused: \"rm_collectibles\""));
  // The tap still reaches another button of the room, so the refused switch has left no input lock
  // behind.
  EXPECT_EQ(Tap("obj_extra_button_achievments"), "obj_extra_button_achievments");
}

TEST_F(Extras, TheMusicPlayerPlaysOneTrackAtATimeAndWrapsAround) {
  OpenScreen("obj_extra_button_music");
  // The room's ambience stops while the player is open, and the close further down has to bring it
  // back.
  EXPECT_FALSE(engine.audio.IsPlaying("audio/aud_rm_extra_env"));
  EXPECT_EQ(At("spr_extra_music_track_1").alpha, 1);
  Tap("obj_extra_button_prev_track");  // stopped: only the highlight moves, 1 -> 5
  EXPECT_EQ(extra().music_current, 5);
  EXPECT_EQ(Playing(), "0 tracks");
  Wait(0.45);
  Tap("obj_extra_button_play_track");
  // The track starts with the tap, while the button's picture follows later; hence the check on
  // each side of the wait.
  EXPECT_EQ(Playing(), Track("hidden_object_theme"));
  EXPECT_FALSE(PauseShown());
  Wait(0.45);
  EXPECT_TRUE(PauseShown());
  EXPECT_EQ(At("spr_extra_music_track_5_slider").alpha, 1);
  // The step past the last track wraps from 5 to 1, and as a track is playing the new one starts
  // at once.
  Tap("obj_extra_button_next_track");
  EXPECT_EQ(extra().music_current, 1);
  EXPECT_EQ(Playing(), Track("main_theme"));
  Wait(0.45);

  // Two rows within the icon's delay: only the second one's icon ends up showing the pause picture.
  Tap("obj_extra_music_track_2");
  Tap("obj_extra_music_track_3");
  Wait(0.45);
  EXPECT_EQ(Playing(), Track("dangerous_moment"));
  EXPECT_EQ(At("spr_extra_music_track_2").alpha, 0);
  EXPECT_EQ(At("spr_extra_music_track_3").picture, "assets/levels/menu/rm_extra/layers/music_big/pause");
  // The playing row pauses; again it plays from the start.
  Tap("obj_extra_music_track_3");
  EXPECT_EQ(Playing(), "0 tracks");
  // Pausing must clear the flag along with the sound, because the next tap on the row goes by it
  // to choose between playing and stopping.
  EXPECT_FALSE(extra().music_is_play);
  Tap("obj_extra_music_track_3");
  EXPECT_EQ(Playing(), Track("dangerous_moment"));

  // Closing while a track plays has to undo everything at once: the sound, the flag, the picture
  // and the silenced ambience. The screen itself goes back under hub_extra, off the room.
  Tap("obj_extra_music_button_close");
  EXPECT_EQ(Playing(), "0 tracks");
  EXPECT_FALSE(extra().music_is_play);
  EXPECT_FALSE(PauseShown());
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_rm_extra_env"));
  EXPECT_EQ(At("obj_extra_music").parent->name, "hub_extra");
}

// A screen closed by its own close button gives the room its close button back, drawn, with no move of the
// pointer (a finger lifted after the tap makes none).
TEST_F(Extras, AScreenClosedByItsCloseButtonLeavesTheRoomsCloseButtonDrawn) {
  for (const auto& [button, close] : {std::pair{"obj_extra_button_music", "obj_extra_music_button_close"},
                                      std::pair{"obj_extra_button_wallpapers", "obj_extra_wallpaper_button_close"}}) {
    SCOPED_TRACE(button);
    OpenScreen(button);
    const engine::Rect r = engine.scene.ScreenRect(At(close), true);
    // The press and release go straight to the engine at the button's centre and no move follows,
    // so nothing but the close itself can redraw the room's button.
    engine.input.MoveAndPress(r.cx(), r.cy());
    engine.input.Release(r.cx(), r.cy());
    Wait(0.5);
    EXPECT_EQ(At("obj_extra_music").parent->name, "hub_extra");
    EXPECT_EQ(At("spr_extra_close").alpha, 1);
    // Swaps the three-letter prefix and adds a suffix: obj_extra_music_button_close becomes
    // spr_extra_music_button_close_focus.
    const std::string focus = std::string(close).replace(0, 3, "spr") + "_focus";
    EXPECT_EQ(At(focus).alpha, 0) << focus;
    // An empty answer means that nothing keeps the button from being tapped.
    EXPECT_EQ(game::WhyUnreachable(engine, "obj_extra_button_close"), "");
  }
}

TEST_F(Extras, LeavingTheRoomWithATrackPlayingLeavesThePlayerStopped) {
  OpenScreen("obj_extra_button_music");
  Tap("obj_extra_button_play_track");
  Wait(0.45);
  // Leaves by the back key, so the player's own close button, which would have stopped the track,
  // is never used.
  rules().AndroidBackPressed();
  Wait(1.1);
  ASSERT_EQ(Room(), "rm_menu");
  EXPECT_FALSE(engine.audio.IsPlaying(Track("main_theme")));
  game.common.MenuExtra();
  Wait(1.1);
  ASSERT_EQ(Room(), "rm_extra");
  // Flag, button picture and row slider are checked one by one, since each could keep the playing
  // look on its own.
  EXPECT_FALSE(extra().music_is_play);
  EXPECT_FALSE(PauseShown());
  EXPECT_EQ(At("spr_extra_music_track_1_slider").alpha, 0);
  // The first press plays again (it used to only turn the stale playing state off).
  Tap("obj_extra_button_play_track");
  EXPECT_EQ(Playing(), Track("main_theme"));
}

// Steps are 0.1 and the ends hold: 0.95 plus a step would be 1.05 and becomes 1.0. Plain
// subtraction would take 0.3 down to about -2.8e-17 after three steps, which EXPECT_DOUBLE_EQ does
// not accept as 0.0, so the volume has to land on exact tenths.
TEST_F(Extras, VolumeStepsLandOnTenthsAndTheButtonsStopAtTheEnds) {
  struct Case {
    double start;
    const char* button;
    int presses;
    double end;
    const char* off;  // the button without input afterwards, or none
  } cases[] = {
      {0.7, "obj_extra_button_volume_up", 3, 1.0, "obj_extra_button_volume_up"},
      {0.3, "obj_extra_button_volume_down", 3, 0.0, "obj_extra_button_volume_down"},
      {0.5, "obj_extra_button_volume_up", 2, 0.7, nullptr},
      {0.95, "obj_extra_button_volume_up", 1, 1.0, "obj_extra_button_volume_up"},
  };
  OpenScreen("obj_extra_button_music");
  for (const Case& c : cases) {
    engine.audio.SetVolume(engine::Channel::Soundtrack, c.start);
    // An earlier row may have switched one button off at its end of the scale, and setting the
    // volume directly need not switch it on again, so both are freed here.
    At("obj_extra_button_volume_up").input = At("obj_extra_button_volume_down").input = true;
    for (int i = 0; i < c.presses; ++i) {
      Tap(c.button);
      Wait(0.45);
    }
    EXPECT_DOUBLE_EQ(engine.audio.Volume(engine::Channel::Soundtrack), c.end) << c.start;
    // The button at the reached end loses its input while the other keeps it; a null entry means
    // that both keep it.
    for (const char* b : {"obj_extra_button_volume_up", "obj_extra_button_volume_down"})
      EXPECT_EQ(At(b).input, c.off == nullptr || std::string(b) != c.off) << c.start << " " << b;
  }
}

TEST_F(Extras, TheWallpaperGalleryCopiesThePictureOnShowAndStaysWithinItsFivePages) {
  OpenScreen("obj_extra_button_wallpapers");
  // Two steps from page 1 to page 3, with a wait after each for the page to finish moving.
  Tap("spr_extra_button_wallpaper_arrow_right");
  Wait(0.35);
  Tap("spr_extra_button_wallpaper_arrow_right");
  Wait(0.35);
  EXPECT_EQ(extra().art_current["wallpaper"], 3);
  EXPECT_EQ(At("obj_extra_wallpaper_page_3").alpha, 1);
  // Page 3 shows wallpapers 5 and 6: the copy takes the first of them, not wallpaper 3.
  Tap("obj_extra_button_setwallpaper");
  Wait(0.4);
  ASSERT_EQ(Message(), "setwallpaper");
  // The copy is made when the message is answered with its left button.
  Click("common", "left");
  EXPECT_EQ(Copied(), "assets/levels/menu/rm_extra/content/wallpaper_5");
  Wait(0.4);

  // Enlarged, then paged: the shrink gives the thumbnail it came from back its input.
  Tap("spr_extra_wallpaper_6");
  Wait(0.35);
  EXPECT_EQ(At("obj_extra_wallpaper_6").alpha, 0);
  EXPECT_TRUE(At("spr_extra_wallpaper_big").input);
  Tap("spr_extra_button_wallpaper_arrow_right");
  Wait(0.35);
  // The enlarged picture follows the page and shows its first wallpaper. With two to a page, page
  // n begins at 2n - 1, so page 4 gives 7, though 6 was the one enlarged.
  EXPECT_EQ(extra().wallpaper_current_big, 7);
  Tap("spr_extra_wallpaper_big");
  Wait(0.35);
  // Wallpaper 6 was hidden for the enlargement, so it is the one to restore, not 7, which is on
  // show when the picture shrinks.
  EXPECT_EQ(At("obj_extra_wallpaper_6").alpha, 1);
  EXPECT_TRUE(At("obj_extra_wallpaper_6").input);
  EXPECT_FALSE(At("spr_extra_wallpaper_big").input);

  // Page 4 -> 5 hides the right arrow; a right step shown on page 5 goes round to page 1, not to a page 6.
  Tap("spr_extra_button_wallpaper_arrow_right");
  Wait(0.35);
  EXPECT_EQ(extra().art_current["wallpaper"], 5);
  EXPECT_FALSE(At("spr_extra_button_wallpaper_arrow_right").input);
  // The arrow is off on page 5, so it is switched on by hand to reach the step past the last page.
  At("spr_extra_button_wallpaper_arrow_right").input = true;
  At("spr_extra_button_wallpaper_arrow_right").alpha = 1;
  Tap("spr_extra_button_wallpaper_arrow_right");
  Wait(0.35);
  EXPECT_EQ(extra().art_current["wallpaper"], 1);
  EXPECT_EQ(At("obj_extra_wallpaper_page_1").alpha, 1);
  // The big picture's number goes round with the page: 2 * 1 - 1 = 1.
  EXPECT_EQ(extra().wallpaper_current_big, 1);

  // The close takes the gallery off the room.
  Tap("obj_extra_wallpaper_button_close");
  EXPECT_EQ(At("obj_extra_wallpaper").parent->name, "hub_extra");
  // The room's own button takes the tap, so the closed gallery no longer lies over it.
  EXPECT_EQ(Tap("obj_extra_button_menu"), "obj_extra_button_menu");
}

TEST_F(Extras, InHardcoreModeOnlyTheMenuButtonsHoverChangesTheCursor) {
  // Gives the cursor after the move. Each call also leaves the object hovered before, so the order
  // of the checks below matters.
  auto hover = [this](const std::string& object) {
    const engine::Point p = engine.scene.PositionIn(object);
    engine.input.Move(p.x, p.y);
    return engine.cursor.Current();
  };
  EXPECT_EQ(hover("obj_extra_button_playextra"), game::CURSOR_HAND);
  EXPECT_EQ(hover("obj_extra_button_menu"), game::CURSOR_DOWN);
  // Modes count from 0, and 2 is hardcore.
  global()["gamemode"] = 2;
  EXPECT_EQ(hover("obj_extra_button_playextra"), game::CURSOR_DEFAULT);  // the menu button's leave, always
  EXPECT_EQ(hover("obj_extra_button_archive"), game::CURSOR_DEFAULT);
  EXPECT_EQ(hover("obj_extra_button_menu"), game::CURSOR_DOWN);
  // Five hovers, three sounds: both in the normal mode and the menu button's in hardcore. The two
  // that leave the default cursor make none.
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_menter"), 3);
}

// Loads the room directly and names rm_menu as the way back, so its exit leads to the main menu
// and not to the extras room.
class Screensavers : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseScriptedBridge();
    StoreConsent();
    MenuWithProfile();
    auto* m = dynamic_cast<game::GameModule*>(engine.modules.Load(game::RmScreensavers::kPath));
    ASSERT_NE(m, nullptr);
    m->Init();
    // Written before the switch, so that the way back is known once the room is open.
    game::state::Obj(global(), "achievements")["previous_room"] = "rm_menu";
    game.common.GotoRoom("rm_screensavers", 0, true);
    Wait(1.1);
  }
};

TEST_F(Screensavers, TheCarouselStaysOnItsOnePreviewAndTheExitLeavesOnce) {
  EXPECT_EQ(game.cmn.GetCurrentScreensaver(), "1");
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_rm_screensavers_env"));
  // Raised by hand, so that the 0 checked after the arrows is their doing and not the value the
  // button already had.
  At("obj_screensavers_button_setscreensaver").alpha = 1;
  // With a single preview, a step in either direction comes round to "1", and the preview must be
  // fully drawn again after its change.
  for (const char* arrow : {"obj_screensavers_button_arrow_1", "obj_screensavers_button_arrow_2"}) {
    Tap(arrow);
    Wait(0.35);
    EXPECT_EQ(game.cmn.GetCurrentScreensaver(), "1");
    EXPECT_EQ(At("obj_screensavers_collect_1").alpha, 1);
  }
  EXPECT_EQ(At("obj_screensavers_button_setscreensaver").alpha, 0);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_rm_screensavers_click"), 2);

  Tap("obj_screensavers_button_exit");
  // The second tap falls into the switch that the first one started; one door sound at the end
  // shows that it did nothing.
  Tap("obj_screensavers_button_exit");
  Wait(2.5);
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_click_menu_closedoor"), 1);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_click_menu"), 0);
}

TEST_F(Screensavers, LeftAnotherWayTheRoomDoesNotPullThePlayerBack) {
  game.common.GotoRoom("rm_credits", 0, true);
  // Leaves time for a second switch: rm_menu is recorded as the way back, so a room that called
  // for it on closing would end there and not in the credits.
  Wait(3);
  EXPECT_EQ(Room(), "rm_credits");
}

}  // namespace
}  // namespace curio::test
