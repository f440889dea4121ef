// The menu load of the menu level and the menu commands of `common`.
#include "game/shell/common_menu.hpp"

#include "game/shell/cursors.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// The rooms handed to MenuLoad(). The achievements room is registered in SetUp() but left out
// here, so a test that enters it has to load its module first.
const std::vector<std::string> kMenuRooms = {"rm_intro",     "rm_menu",    "rm_extra",
                                             "rm_moregames", "rm_credits", "rm_sequel"};

class Menu : public GameTest {
 protected:
  // One call of a dialog's Open: which dialog, its parameter and the point it opens from.
  struct Opened {
    std::string dialog;
    Json param;
    engine::Point start;
  };
  std::vector<Opened> opened;

  void SetUp() override {
    GameTest::SetUp();
    for (const std::string& r : kMenuRooms) AddRoom("menu", r);
    AddRoom("menu", "rm_achievements");
    // Runs at every start of the menu level. The recording Open functions go in before MenuLoad(),
    // so a dialog opened during the load would be caught too.
    AddLevel("menu", [this](const std::optional<std::string>& p) {
      level_starts.push_back(p);
      for (const char* d : {"common", "addprofile", "gamemode", "playchoice", "options", "profile"}) {
        // A string of its own, because the lambda outlives the loop and keeps a copy.
        std::string name = d;
        game.common.dialog[name].Open = [this, name](const Json& param, engine::Point at) {
          opened.push_back({name, param, at});
        };
      }
      game.common.MenuLoad(p, kMenuRooms);
      game.common.ProjectSet();
    });
  }
  // Gives "dialog:parameter", with nothing after the colon when the parameter is not a string, as
  // in "playchoice:".
  std::vector<std::string> Dialogs() const {
    std::vector<std::string> out;
    for (const Opened& o : opened)
      out.push_back(o.dialog + ":" + (o.param.is_string() ? o.param.get<std::string>() : ""));
    return out;
  }
  // Counts exact entries of the fixture's call log, written as "room.Method".
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  int Saves() const {
    int n = 0;
    // A match at position 0 only, so every action whose text begins with "save" counts.
    for (const std::string& a : engine.profiles.Actions())
      if (a.rfind("save", 0) == 0) ++n;
    return n;
  }
  static int PlayDowns(const engine::ScriptedBridge& b) {
    int n = 0;
    // Adds the comparison itself, 1 or 0; a call without an id counts as 0.
    for (const auto& c : b.CallsOf(engine::bridge_req::kStatistics)) n += c.fields.value("id", "") == "PlayDown";
    return n;
  }
  void EnterMainMenu() {
    game.common.GotoRoom("rm_menu", 0, false);
    FinishSwitch();
  }
};

TEST_F(Menu, APlainStartInitialisesTheMenuRoomsAndOpensTheStartUpRoom) {
  MakeProfile("Ann");
  // Planted so that the check on relations below proves the load gave each menu room an empty
  // entry.
  game.game.relations = Json::object();  // a chapter description left from the last chapter played
  Start();
  FinishSwitch();
  for (const std::string& r : kMenuRooms) {
    EXPECT_EQ(Count(r + ".Init"), 1) << r;
    // Initialised but not loaded: a menu room is not taken through the Load step at the start.
    EXPECT_EQ(Count(r + ".Load"), 0) << r;
    // The start-up room is the one on screen, so it is left out of the check that the others wait
    // in the hub.
    if (r != "rm_intro") {
      EXPECT_EQ(engine.scene.ParentName(r), engine::Scene::kRoomHub) << r;
    }
    EXPECT_EQ(game.game.relations[r], Json::object()) << r;
  }
  EXPECT_TRUE(game.cmn.is_inmenunow);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  EXPECT_EQ(game.room.GetCurrent(), "rm_intro");
  EXPECT_FALSE(game.common.GetWindowFlag());
  EXPECT_EQ(level_starts, (std::vector<std::optional<std::string>>{std::nullopt}));
}

// The start parameter "game" marks the return. It skips the start-up room, and with it the sound
// device check and the dialogs.
TEST_F(Menu, ReturningFromAGameOpensTheMainMenuAtOnceWithoutStartUpChecks) {
  MakeProfile("Ann");
  Start("menu", "game");
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_menu");
  EXPECT_EQ(Count("rm_intro.PreOpen"), 0);
  EXPECT_EQ(Count("rm_menu.Open"), 1);
  EXPECT_FALSE(game.common.IsSoundDeviceChecked());
  // The window flag stays clear for the whole visit.
  game.common.GotoRoom("rm_extra", 0, false);
  FinishSwitch();
  EnterMainMenu();
  EXPECT_FALSE(game.common.GetWindowFlag());
  EXPECT_TRUE(opened.empty());
}

// The start neither creates nor saves a profile. The question comes only on entering the main
// menu, and asking still adds none.
TEST_F(Menu, WithNoProfileNothingIsReplacedAndTheMainMenuAsksForOne) {
  ASSERT_EQ(engine.profiles.Current(), engine::Profiles::kNoProfiles);
  Start();
  FinishSwitch();
  EXPECT_TRUE(engine.profiles.List().empty());
  EXPECT_EQ(Saves(), 0);
  EXPECT_TRUE(opened.empty());
  EnterMainMenu();
  EXPECT_EQ(Dialogs(), (std::vector<std::string>{"addprofile:new"}));
  EXPECT_TRUE(engine.profiles.List().empty());
}

TEST_F(Menu, MenuRoomsRecordNothingAndRunNoQueuedHandler) {
  MakeProfile("Ann");
  Start();
  FinishSwitch();
  int ran = 0;
  // Bound to a room that the loop below enters, so the handler would run if menu rooms worked off
  // the queue.
  game.cmn.AddSubscriber(
      "get_key", [&ran] { ++ran; }, "rm_credits");
  game.common.AddSubscribersToQueue("get_key");
  // A copy, not a reference: it has to keep the values from before the visits.
  const Json before = track("std")["common"];
  for (const char* r : {"rm_menu", "rm_credits", "rm_extra"}) {
    game.common.GotoRoom(r, 0, false);
    FinishSwitch();
  }
  EXPECT_EQ(game.room.GetCurrent(), "rm_extra");
  EXPECT_EQ(track("std")["common"], before);
  EXPECT_EQ(ran, 0);
}

TEST_F(Menu, PlayOnAFreshProfileChoosesTheGameModeElseThePlayChoice) {
  MakeProfile("Ann");
  Start();
  FinishSwitch();
  engine.input.Move(300, 200);
  game.common.MenuPlay();
  ASSERT_EQ(Dialogs(), (std::vector<std::string>{"gamemode:newgame"}));
  // From the cursor, not from the screen centre.
  EXPECT_EQ(opened[0].start, (engine::Point{300, 200}));

  for (const char* field : {"gamestart", "gamewin"}) {
    opened.clear();
    // Called before each round so that the second tests gamewin alone, without gamestart left over
    // from the first.
    common().ProfileInit();
    track("std")["common"][field] = true;
    game.common.MenuPlay();
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{"playchoice:"})) << field;
  }
}

TEST_F(Menu, FreeToPlayStartsTheSavedChapterWithoutSaving) {
  MakeProfile("Ann");
  engine.settings.free_to_play = true;
  engine.settings.platform = "android";
  auto bridge = std::make_unique<engine::ScriptedBridge>();
  // The engine takes ownership of the bridge, so a plain pointer is kept for reading its calls
  // later.
  engine::ScriptedBridge* b = bridge.get();
  engine.SetBridge(std::move(bridge));
  std::optional<std::string> chapter_start;
  // Turns a start without a parameter into "none", which tells it apart from a level that was
  // never started.
  AddLevel("level1", [&](const std::optional<std::string>& p) { chapter_start = p.value_or("none"); });
  Start();
  FinishSwitch();
  const int saves = Saves();
  const int switches = engine.Switches();
  {
    // While this dispatch is open the switch is only requested: gamestart is already set, but the
    // level changes after the scope, by the next frame.
    engine::Engine::Dispatch d(engine);
    game.common.MenuPlay();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(track("std")["common"]["gamestart"], true);
  }
  NextFrame();
  EXPECT_EQ(engine.Switches(), switches + 1);
  EXPECT_EQ(chapter_start, std::optional<std::string>("none"));
  // Compared with the count from before the press: marking the game as started must not write the
  // profile.
  EXPECT_EQ(Saves(), saves);
  EXPECT_EQ(PlayDowns(*b), 1);
}

TEST_F(Menu, FreeToPlayOnTheDesktopSendsNoPlayDownAndRefusesAnUnknownChapter) {
  MakeProfile("Ann");
  engine.settings.free_to_play = true;
  auto bridge = std::make_unique<engine::ScriptedBridge>();
  engine::ScriptedBridge* b = bridge.get();
  engine.SetBridge(std::move(bridge));
  AddLevel("level1", [](const std::optional<std::string>&) {});
  Start();
  FinishSwitch();
  // A saved chapter is data from a file: it never becomes a module path unless it names a level of the game.
  track("std")["common"]["chapter"] = "../levels/menu";
  const int switches = engine.Switches();
  {
    engine::Engine::Dispatch d(engine);
    game.common.MenuPlay();
  }
  EXPECT_EQ(engine.Switches(), switches);
  // The chapter is checked before the game is marked as started, so a refusal leaves the track as
  // it was.
  EXPECT_EQ(track("std")["common"]["gamestart"], false);
  EXPECT_TRUE(LogHas("is not a level of the game"));
  EXPECT_EQ(PlayDowns(*b), 0);

  // On the desktop a good chapter starts without the phone's analytics event.
  track("std")["common"]["chapter"] = "level1";
  {
    engine::Engine::Dispatch d(engine);
    game.common.MenuPlay();
  }
  NextFrame();
  // Still measured from the count before the refused attempt, so exactly one of the two presses
  // has switched.
  EXPECT_EQ(engine.Switches(), switches + 1);
  EXPECT_EQ(PlayDowns(*b), 0);
}

// The cursor does not move between the three commands, so all of them must report the same point.
TEST_F(Menu, DialogCommandsOpenFromTheCursor) {
  MakeProfile("Ann");
  Start();
  FinishSwitch();
  engine.input.Move(40, 60);
  game.common.MenuOptions();
  game.common.MenuQuit();
  game.common.MenuProfile();
  EXPECT_EQ(Dialogs(), (std::vector<std::string>{"options:menu", "common:quit", "profile:"}));
  for (const Opened& o : opened) EXPECT_EQ(o.start, (engine::Point{40, 60})) << o.dialog;
  // Each dialog also shows its window, in the order of the commands.
  EXPECT_EQ(ui.windows, (std::vector<std::string>{"wnd_dialog_options", "wnd_dialog_common", "wnd_dialog_profile"}));
}

TEST_F(Menu, RoomCommandsGoToTheirRooms) {
  MakeProfile("Ann");
  Start();
  FinishSwitch();
  // Pointers to the command members, so that one loop can call each and compare the room it leads
  // to.
  const std::pair<game::Op<void()>*, const char*> rows[] = {{&game.common.MenuExtra, "rm_extra"},
                                                            {&game.common.MenuAchievements, "rm_achievements"},
                                                            {&game.common.MenuMoreGames, "rm_moregames"},
                                                            {&game.common.MenuCredits, "rm_credits"}};
  // MenuLoad() was not given this room, so its module is loaded by hand before the command goes
  // there.
  engine.modules.Load(game::ModulePath("menu", "rm_achievements"));
  for (const auto& [command, room] : rows) {
    (*command)();
    FinishSwitch();
    EXPECT_EQ(game.room.GetCurrent(), room);
  }
}

TEST_F(Menu, CreditsFromAGameCloseTheCloseUpsAndRecordNoRoom) {
  MakeProfile("Ann");
  AddRoom("level1", "rm_a");
  AddChapter("level1", "std", "rm_a", {"rm_a"}, {"get_key"}, {"rm_credits"});
  Start("level1");
  FinishSwitch();
  ASSERT_EQ(game.room.GetCurrent(), "rm_a");
  std::vector<std::string> asked;
  // Replaced only after the chapter has settled, so that the list holds nothing from the start
  // itself.
  game.int_.DeployInvHide = [&asked](bool keep) { asked.push_back(keep ? "deploy:keep" : "deploy"); };
  game.common.CloseSubRoom = [&asked](bool) { asked.push_back("zone"); };
  // A name here is what marks a zone as open.
  game.cmn.current_zz = "zz_desk";
  game.common.MenuCredits();
  FinishSwitch();
  // The inventory strip goes first, without the keep flag, and then the zone.
  EXPECT_EQ(asked, (std::vector<std::string>{"deploy", "zone"}));
  EXPECT_EQ(game.room.GetCurrent(), "rm_credits");
  EXPECT_EQ(track("std")["common"]["currentroom"], "rm_a");
  // The two answers differ on purpose: the room on screen is the credits, while the recorded one
  // stays the chapter's, where play goes on.
  EXPECT_EQ(game.common.GetCurrentRoom(), "rm_a");

  // With no zone open none is closed.
  asked.clear();
  game.cmn.current_zz.clear();
  game.common.MenuCredits();
  // Checked without finishing a switch: the closing requests are made inside the command itself.
  EXPECT_EQ(asked, (std::vector<std::string>{"deploy"}));
}

}  // namespace
}  // namespace curio::test
