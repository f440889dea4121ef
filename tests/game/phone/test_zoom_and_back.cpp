/*
 * Checks when pinch zoom is allowed and what one press of the Android back key undoes. PortZoom
 * reads the outcome from the message bus and the bridge after a Scale call or a zone change.
 * BackKey replaces the slots behind the key with lambdas that answer from the fixture's fields or
 * write a word to a shared log. A test sets the fields, calls Press and compares the log, so both
 * the action chosen and the order of the steps are checked.
 */
#include "game/shell/messages.hpp"
#include "port_fixture.hpp"

namespace curio::test {
namespace {

class PortZoom : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    Start();
  }
  // The last zoom command and the multi-touch switch.
  std::pair<bool, bool> Zoom() {
    bool zoom = false;
    // The loop runs through the whole log without stopping, so the last zoom message wins; with
    // none logged the result is false.
    for (const auto& s : engine.bus.Log())
      if (s.message == engine::msg::kLevelSetZoom) zoom = s.fields["zoom"].get<bool>();
    return {zoom, bridge().State(req::kMultiTouch) == Json(true)};
  }
};

TEST_F(PortZoom, PinchZoomOnlyInsideHiddenObjectScenes) {
  using Z = std::pair<bool, bool>;
  game.port.Scale(1, "ho_desk1");
  EXPECT_EQ(Zoom(), Z(true, true));
  for (const char* room : {"rm_a", "mg_lock1", "zz_box"}) {
    // Zoom is switched on again before each room, so a false result has to come from the second
    // call and cannot be left over from the room before.
    game.port.Scale(1, "ho_desk1");
    game.port.Scale(1, room);
    EXPECT_EQ(Zoom(), Z(false, false)) << room;
  }
  // With 0 as the first argument the same ho_ room that got zoom above gets none.
  game.port.Scale(0, "ho_desk1");
  EXPECT_EQ(Zoom(), Z(false, false));
  // No room given and none recorded: the start-up room, no zoom.
  game.port.Scale(1, "");
  EXPECT_EQ(Zoom(), Z(false, false));
}

TEST_F(PortZoom, ZonesForbidZoomAndClosingThemAllowsItAgain) {
  engine.settings.platform = "ios";
  AddRoom("level1", "ho_a");
  AddChapter("level1", "std", "ho_a", {"ho_a"}, {"opn_a"});
  MakeProfile();
  Start("level1");
  FinishSwitch();
  EXPECT_EQ(Zoom(), (std::pair<bool, bool>(true, true)));
  // Empty slots replace the zone's real opening and closing, so zz_box needs no object in the
  // scene and what is tested is the zoom change made around them.
  game.subroom.Open = [](const std::string&, const game::ZoneOpenArgs&) {};
  game.subroom.Close = [] {};
  rules().GotoSubRoom = [](const std::string&, const game::ZoneOpenArgs&) {};
  game.common.GotoSubRoom("zz_box", {});
  EXPECT_EQ(Zoom(), (std::pair<bool, bool>(false, false)));
  game.common.CloseSubRoom(false);
  // Closing names no room, so zoom comes back for ho_a, the room under the zone.
  EXPECT_EQ(Zoom(), (std::pair<bool, bool>(true, true)));
}

// A collection room that answers its leave by name, as the secret room does.
class NamedOps : public engine::Module {
 public:
  // The log is captured by reference, so it must stay alive as long as Exit can be called.
  NamedOps(std::string name, std::vector<std::string>& log) : engine::Module(std::move(name)) {
    // The parameter has been moved into the base by now, hence Name(). Dropping its first three
    // characters turns rm_secretroom into secretroom.Exit.
    const std::string exit = Name().substr(3) + ".Exit";
    Publish("Exit", [&log, exit](const engine::Args&) {
      log.push_back(exit);
      return Json();
    });
  }
};

class BackKey : public PortTest {
 protected:
  std::vector<std::string> log;
  // The room on screen and the recorded one are separate answers, because a bonus room can be
  // shown while a chapter room is recorded as the place to return to.
  std::string on_screen, zone, recorded;
  bool window_open = false, story = false, video = false, sub_menu = false;

  void SetUp() override {
    PortTest::SetUp();
    Start();
    MakeProfile();
    auto& widgets = game.interface.widgets;
    // Asking also closes: an open window is reported once and its flag cleared, so the next press
    // finds none. The word is logged whether or not a window was open, which is why it heads the
    // expected lists.
    widgets.window.GetIntShown = [this] {
      log.push_back("window");
      const bool was = window_open;
      window_open = false;
      return was;
    };
    // An empty name means that no dialog is running.
    widgets.dialog_story.GetDialogVideoActive = [this] { return story ? std::string("spr_story") : std::string(); };
    widgets.dialog_story.SkipClick = [this] { log.push_back("story.skip"); };
    widgets.dialog_video.GetDialogVideoActive = [this] { return video ? std::string("vid_x") : std::string(); };
    widgets.dialog_video.SkipClick = [this] { log.push_back("video.skip"); };
    game.room.GetCurrent = [this] { return on_screen; };
    game.common.GetCurrentSubRoom = [this] { return zone; };
    game.common.CloseSubRoom = [this](bool) { log.push_back("zone.close"); };
    game.common.GetCurrentRoom = [this] { return recorded; };
    game.common.GotoRoom = [this](const std::string& r, int, bool) { log.push_back("goto " + r); };
    game.common.MenuQuit = [this] { log.push_back("quit?"); };
    engine.bus.Subscribe(game::msg::Event_ButtonMenu_Click, [this](const Json&) { log.push_back("options"); });
    // The credits' and the main menu's own slots, as those rooms fill them.
    game.common.CreditsExit = [this] { log.push_back("credits.Exit"); };
    game.common.MenuGearOpen = [this] { return sub_menu; };
    game.common.MenuGearClose = [this] { log.push_back("menu.closeGearSubMenu"); };
    engine.modules.Register("test/rm_secretroom", [this] { return std::make_unique<NamedOps>("rm_secretroom", log); });
  }
  std::vector<std::string> Press() {
    // Emptied first, so that the result holds the steps of this press alone.
    log.clear();
    // Loaded on the first press and kept for the later ones; its Exit writes to the same log.
    if (!engine.modules.Exists("rm_secretroom")) engine.modules.Load("test/rm_secretroom");
    rules().AndroidBackPressed();
    return log;
  }
  using L = std::vector<std::string>;
};

TEST_F(BackKey, UndoesTheTopmostThingOnScreen) {
  // rm_notachapterroom is not in this list, so there the key stops after asking for a window. mg_x
  // is not in it either, yet it still opens the options.
  game.game.room_names = {"rm_a", "ho_a"};
  // Rows with several things open show the priority: a window, then a story or video dialog, then
  // the zone, then the room. In the first row both a window and a story are open, and the log ends
  // at the window.
  struct Case {
    const char* room;
    const char* zone;
    bool window, story, video;
    const char* recorded;
    std::vector<std::string> expect;
  } cases[] = {
      {"rm_a", "", true, true, false, "", {"window"}},
      {"rm_a", "zz_box", false, true, true, "", {"window", "story.skip"}},
      {"rm_a", "zz_box", false, false, true, "", {"window", "video.skip"}},
      {"rm_a", "zz_box", false, false, false, "", {"window", "zone.close"}},
      {"rm_a", "", false, false, false, "", {"window", "options"}},
      {"ho_a", "", false, false, false, "", {"window", "options"}},
      {"mg_x", "", false, false, false, "", {"window", "options"}},
      {"rm_notachapterroom", "", false, false, false, "", {"window"}},
      {"zz_box", "", false, false, false, "", {"window"}},
      {"rm_collectibles", "", false, false, false, "", {"window", "goto rm_extra"}},
      {"rm_achievements", "", false, false, false, "rm_a", {"window", "goto rm_a"}},
      {"rm_screensavers", "", false, false, false, "", {"window", "goto rm_extra"}},
      // A bonus room with its own way out leaves by it (back to where the visit came from, unrecorded).
      {"rm_secretroom", "", false, false, false, "rm_a", {"window", "secretroom.Exit"}},
      {"rm_sequel", "", false, false, false, "", {"window", "goto rm_menu"}},
      {"rm_credits", "", false, false, false, "", {"window", "credits.Exit"}},
      {"rm_menu", "", false, false, false, "", {"window", "quit?"}},
  };
  for (const Case& c : cases) {
    on_screen = c.room;
    zone = c.zone;
    window_open = c.window;
    story = c.story;
    video = c.video;
    // With rm_a recorded, rm_achievements returns there; with nothing recorded, rm_collectibles
    // falls back to rm_extra.
    recorded = c.recorded;
    EXPECT_EQ(Press(), c.expect) << c.room << " " << c.zone;
  }
  // The gear submenu of the main menu closes first.
  sub_menu = true;
  on_screen = "rm_menu";
  // The other fields keep the values of the last row, so the submenu is the one difference from
  // the case that asks to quit. The extra parentheses keep the comma in the braces from splitting
  // the macro's arguments.
  EXPECT_EQ(Press(), (L{"window", "menu.closeGearSubMenu"}));
}

TEST_F(BackKey, ReleasesAStuckLockAndObeysItsSwitch) {
  on_screen = "rm_a";
  Make("obj_int_lock").input = true;
  Press();
  EXPECT_FALSE(engine.scene.At("obj_int_lock").input);

  // Switched off, the key does not even ask for an open window, so the log stays empty.
  rules().EnableAndroidBackButton(false);
  EXPECT_EQ(Press(), L{});
  // Without any profile the window stack is asked all the same, and nothing else.
  engine.profiles.Delete("Player");
  // An ASSERT, since the presses below prove nothing while a profile is left.
  ASSERT_EQ(engine.profiles.Current(), engine::Profiles::kNoProfiles);
  // The switch is still off here, yet the window is asked: without a profile the switch makes no
  // difference. That press clears the flag, so the last one finds no window open and still goes no
  // further.
  window_open = true;
  EXPECT_EQ(Press(), L{"window"});
  rules().EnableAndroidBackButton(true);
  EXPECT_EQ(Press(), L{"window"});
}

}  // namespace
}  // namespace curio::test
