// The dialog service and the message dialog.
#include <fstream>

#include "game/dialogs/dialog_common.hpp"
#include "game/dialogs/dialog_playchoice.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using game::dialogs::DialogCommon;

// Shows message types in the common dialog window and checks what the player sees and what a
// button press sets off: text keys, offered buttons, the window stack, profile data and level
// switches. Show opens a type inside an engine dispatch, Offered and Label read the left, center
// and right button, and a click then runs the operation of the type shown last. Saved reads the
// profile back from disk, which tells a stored change from one that is only in memory.
class MenuMessages : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    StoreConsent();
    MenuWithProfile();
  }
  void Show(const std::string& type) {
    engine::Engine::Dispatch guard(engine);
    game.common.DialogWindowShow("common", type, false);
  }
  std::string Label(const std::string& pos) { return At("txt_dialog_common_button_" + pos).text_key; }
  // A button counts as offered only if it is visible, takes input and has a Down trigger. One that
  // is drawn but has nothing attached to its press does not pass.
  bool Offered(const std::string& pos) {
    const engine::Object& b = At("dialog_common_button_" + pos);
    return b.visible && b.input && b.triggers.count(engine::Trigger::Down);
  }
  // The saved state as it stands on disk.
  engine::Json Saved() {
    engine.profiles.Flush();  // an autosave may still be on its way to the disk
    std::ifstream in(std::string(engine.settings.profile_dir) + "/" + engine::Profiles::FileName("Alice"));
    // Only the "kelm_global" section is returned, so callers index from "currentprogress" or
    // "progress" on.
    return engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false)["kelm_global"];
  }
};

TEST_F(MenuMessages, EachTypeShowsItsTextAndOnlyItsButtons) {
  // One expected message. A null label means that the button at that position must not be offered.
  struct Row {
    const char* type;
    const char* left;
    const char* center;
    const char* right;
  };
  const Row rows[] = {{"quit", "str_common_yes", nullptr, "str_common_no"},
                      {"noaudio", nullptr, "str_common_ok", nullptr},
                      {"continuesecret", "str_common_continue", nullptr, "str_common_restart"},
                      {"emptyroom", "str_common_ok", nullptr, "str_common_no"}};
  for (const Row& r : rows) {
    Show(r.type);
    SCOPED_TRACE(r.type);
    EXPECT_EQ(At("txt_dialog_common").text_key, std::string("str_dialog_common_") + r.type);
    const char* labels[] = {r.left, r.center, r.right};
    const char* positions[] = {"left", "center", "right"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Offered(positions[i]), labels[i] != nullptr) << positions[i];
      // The label is compared only where the row has one, because comparing a string with a null
      // pointer is undefined.
      if (labels[i]) {
        EXPECT_EQ(Label(positions[i]), labels[i]);
      }
    }
  }
  // Shown again and again, the window is on the stack once.
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_common"});
}

// The game's own rows are shared by every start: a row another layer put in their place lasts for its start only.
TEST_F(MenuMessages, ARowPutInPlaceOfTheGamesOwnLastsForItsStartOnly) {
  // The replacement fills the center only, with the left and right buttons empty. Its button "ok"
  // shows under the key "str_common_ok".
  game.common.AddMessageRow("quit", {{}, game::MessageButton{"ok", "Close"}, {}}, {});
  Show("quit");
  EXPECT_FALSE(Offered("left"));
  EXPECT_EQ(Label("center"), "str_common_ok");
  // The new start has to bring the game's own "quit" row back: yes and no return, and the center
  // button is gone again.
  Start("menu", std::string("game"));
  Wait(1.05);
  Show("quit");
  EXPECT_EQ(Label("left"), "str_common_yes");
  EXPECT_FALSE(Offered("center"));
  EXPECT_EQ(Label("right"), "str_common_no");
}

TEST_F(MenuMessages, ADialogOpenedFromThePointerStillGrowsFromAndShrinksIntoTheScreenCentre) {
  // The pointer is put well away from the centre at (512, 384), so a window that grew out of the
  // pointer would show it in its position.
  engine.input.Move(100, 700);
  {
    engine::Engine::Dispatch guard(engine);
    game.common.MenuQuit();
  }
  ASSERT_EQ(Message(), "quit");
  const engine::Object& window = At("wnd_dialog_common");
  // Samples the position right after opening, then 0.1 s and 0.2 s later, so a drift during the
  // animation is caught and not just a wrong end position.
  for (int step = 0; step < 3; ++step) {
    EXPECT_DOUBLE_EQ(window.x, 512);
    EXPECT_DOUBLE_EQ(window.y, 384);
    Wait(0.1);
  }
  // The pointer goes to the other side of the centre before the dialog closes, to test the
  // shrinking in the same way.
  engine.input.Move(900, 100);
  Click("common", "right");
  Wait(0.15);
  EXPECT_DOUBLE_EQ(window.x, 512);
  EXPECT_DOUBLE_EQ(window.y, 384);
}

TEST_F(MenuMessages, ReopeningSwitchesTheTypeInPlaceAndTheNextClickRunsTheNewOperation) {
  Show("quit");
  Wait(0.35);
  Show("emptyfield");
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_common"});
  EXPECT_FALSE(Offered("left"));
  // The left button of "quit" no longer quits.
  engine.scene.Fire("dialog_common_button_left", engine::Trigger::Down);
  // The trigger was fired on the object directly, although the button is no longer offered. An
  // operation left over from "quit" would therefore have sent the command here.
  EXPECT_FALSE(engine.bus.WasSent(game::dialogs::Command_Level_Quit));
  // Tap gives the name of the object it reached, so this also shows that the center button really
  // receives the pointer.
  EXPECT_EQ(Tap("dialog_common_button_center"), "dialog_common_button_center");
  EXPECT_TRUE(Stack().empty());
}

TEST_F(MenuMessages, TheFrameFollowsTheTextBetweenItsBounds) {
  // The height is the text height plus 70, held between 150 and 500: 16 gives 86 and is raised to
  // 150, 300 gives 370, 430 gives exactly 500, and 2000 is cut to 500. The button row lies at half
  // the frame height less 2, so 150 gives 73 and 370 gives 183.
  EXPECT_EQ(DialogCommon::FrameHeight(16), 150);
  EXPECT_EQ(DialogCommon::ButtonRowY(150), 73);
  EXPECT_EQ(DialogCommon::FrameHeight(300), 370);
  EXPECT_EQ(DialogCommon::ButtonRowY(370), 183);
  EXPECT_EQ(DialogCommon::FrameHeight(430), 500);
  EXPECT_EQ(DialogCommon::FrameHeight(2000), 500);
  EXPECT_EQ(DialogCommon::ButtonRowY(500), 248);
  // A drawn message of twenty lines (320 high) through the real frame.
  std::string text = "line";
  for (int i = 1; i < 20; ++i) text += "\nline";
  engine.strings.Set("str_dialog_common_quit", text);
  Show("quit");
  const engine::Rect frame = engine.grid.Extent("grd_dialog_common");
  EXPECT_EQ(frame.w, 400);
  // The same rule on the drawn frame: 320 + 70 = 390, and the buttons at 390 / 2 - 2 = 193.
  EXPECT_EQ(frame.h, 390);
  EXPECT_EQ(At("dialog_common_buttons").y, 193);
}

TEST_F(MenuMessages, ATypeTheGameDoesNotHaveIsLoggedAndShowsNothing) {
  Show("finishreplayroom");
  // An unknown type must leave the window alone: the stack stays empty if nothing was open, and an
  // open "quit" keeps its type and its left button.
  EXPECT_TRUE(LogHas("no message type \"finishreplayroom\""));
  EXPECT_TRUE(Stack().empty());
  // Over a message on screen, that message stays as it was.
  Show("quit");
  Show("finishreplayroom");
  EXPECT_EQ(Message(), "quit");
  EXPECT_TRUE(Offered("left"));
}

TEST_F(MenuMessages, QuitEndsTheApplicationThroughTheEngineOrTheAndroidBridge) {
  Show("quit");
  Click("common", "left");
  EXPECT_TRUE(engine.bus.WasSent(game::dialogs::Command_Level_Quit));
  // Only the platform and the bridge change between the two clicks. The same left button now has
  // to end the application through one exit request to the bridge.
  engine.settings.platform = "android";
  auto& b = UseScriptedBridge();
  Click("common", "left");
  EXPECT_EQ(b.Count(engine::bridge_req::kExit), 1);
}

TEST_F(MenuMessages, ResettingTheBonusTrackKeepsItsWinAndStartsItByTheFreeToPlayRule) {
  // The chapter has to be registered, or the switch to "levelext" at the end of the test would
  // find no level.
  AddChapter("levelext");
  track("ext")["gamewin"] = true;
  track("ext")["gamestart"] = true;
  track("ext")["currentroom"] = "rm_otherstore4";
  // The reset message takes the track it resets from this field of the play-choice dialog, so it
  // is set before the message is shown.
  engine.modules.Get<game::dialogs::DialogPlaychoice>("dialog_playchoice")->resetprogress = "ext";
  // Outside the free-to-play variant: the game-mode dialog follows, after the save.
  Show("reset");
  Click("common", "left");
  EXPECT_EQ(Top(), "wnd_dialog_gamemode");
  EXPECT_EQ(global()["currentprogress"], "ext");
  EXPECT_EQ(track("ext")["gamewin"], true);
  // The reset clears the start flag and removes the room the track had reached, while the win set
  // above stays.
  EXPECT_EQ(track("ext")["gamestart"], false);
  EXPECT_FALSE(track("ext").contains("currentroom"));
  EXPECT_EQ(track("ext")["chapter"], "levelext");
  EXPECT_EQ(global()["openho"]["open_status"], "closed");
  // Read from disk, so the reset has to be saved and not only applied in memory.
  EXPECT_EQ(Saved()["currentprogress"], "ext");

  // The free-to-play variant starts the chapter at once.
  Click("gamemode", "right");
  engine.settings.free_to_play = true;
  Show("reset");
  Click("common", "left");
  EXPECT_EQ(track("ext")["gamestart"], true);
  EXPECT_EQ(track("ext")["gamewin"], true);
  // The switch is only requested by the click; the chapter itself starts at the next frame.
  NextFrame();
  ASSERT_EQ(chapter_starts.size(), 1u);
  EXPECT_EQ(chapter_starts[0], std::nullopt);
}

TEST_F(MenuMessages, TheTimedSearchPromptsNeverSwitchToALevelTheGameDoesNotHave) {
  // No chapter is added in this test, so "levelscr" cannot be reached. The left button then has to
  // leave the menu running, with no switch pending.
  track("scr")["gamewin"] = true;
  Show("finishsecretroom");
  Click("common", "left");
  EXPECT_TRUE(LogHas("\"levelscr\" is not a level of the game"));
  EXPECT_FALSE(engine.SwitchPending());
  EXPECT_TRUE(game.cmn.is_inmenunow);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(track("scr")["gamestart"], false);

  // "No": the search is reset, saved, and the menu opens at the extras.
  track("scr")["gamestart"] = true;
  Show("finishsecretroom");
  Click("common", "right");
  EXPECT_EQ(track("scr")["gamestart"], false);
  EXPECT_EQ(track("scr")["gamewin"], false);
  EXPECT_EQ(Saved()["progress"]["scr"]["common"]["gamestart"], false);
  // The click leaves only the request for the switch in the trace; the menu opens with "extra"
  // after the next frame.
  EXPECT_TRUE(Traced("level: switch common.Start('menu','extra');"));
  NextFrame();
  EXPECT_TRUE(Traced("level: menu (extra)"));
}

// The search plays its own level: a story chapter its track names, one the switch could reach, is not started.
TEST_F(MenuMessages, TheTimedSearchsContinueStartsNoChapterItsTrackNames) {
  // "level2" is registered on purpose: a switch to the chapter named by the track would succeed,
  // so the empty list of starts shows that the name was not used.
  AddChapter("level2");
  track("scr")["chapter"] = "level2";
  track("scr")["gamestart"] = true;
  Show("continuesecret");
  Click("common", "left");
  NextFrame();
  EXPECT_TRUE(chapter_starts.empty());
  EXPECT_TRUE(LogHas("\"levelscr\" is not a level of the game"));
  // The switch trace puts level names in single quotes, as in common.Start('menu','extra'), so the
  // quoted name finds a request for "level2" even if no chapter started.
  EXPECT_TRUE(std::none_of(trace.begin(), trace.end(),
                           [](const std::string& l) { return l.find("'level2'") != std::string::npos; }));
  EXPECT_TRUE(game.cmn.is_inmenunow);
}

// Stands in for the extras room and publishes the two selections the gallery messages ask for:
// music 0 and wallpaper 7.
class FakeExtras : public game::GameModule {
 public:
  explicit FakeExtras(game::Game& g) : GameModule(g, "rm_extra") {
    Publish("music_current", [](const engine::Args&) { return engine::Json(0); });
    Publish("wallpaper_current_big", [](const engine::Args&) { return engine::Json(7); });
  }
};

TEST_F(MenuMessages, GalleryFilesGoToThePlayersDocuments) {
  engine.modules.Register("test/rm_extra", [this] { return std::make_unique<FakeExtras>(game); });
  // The module has to be loaded before the clicks, since their operations read the published
  // selections.
  engine.modules.Load("test/rm_extra");
  Show("savemusic");
  Click("common", "left");
  Show("setwallpaper");
  Click("common", "left");
  const auto& files = engine.profiles.Files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].asset, "assets/levels/menu/rm_extra/content/Vesperlore_main_theme.mp3");
  // The published 7 ends up in the asset name, "wallpaper_7".
  EXPECT_EQ(files[1].asset, "assets/levels/menu/rm_extra/content/wallpaper_7");
  EXPECT_TRUE(Stack().empty());
}

}  // namespace
}  // namespace curio::test
