/*
 * Drives the shell through the engine bus and checks what each message leaves behind: the saved
 * file, the live globals, the opened dialogs and the level starts. The fixture builds one chapter
 * with a plain room and a hidden-object room, starts the game and makes the profile Ann, whose
 * file the disk checks read back. Tests that need a running level enter it first, which also swaps
 * two dialogs for recorders.
 */
#include <fstream>

#include "game/shell/messages.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class ShellMessages : public GameTest {
 protected:
  std::vector<std::string> dialogs;

  void SetUp() override {
    GameTest::SetUp();
    AddRoom("level1", "rm_a");
    AddRoom("level1", "ho_desk1");
    AddChapter("level1", "std", "rm_a", {"rm_a", "ho_desk1"}, {"get_key"});
    Start();
    MakeProfile("Ann");
  }
  // Starts again, this time in the level, and finishes the room switch before the two dialogs are
  // replaced. Each recorder stores the dialog's name and its text argument, so opening the options
  // from a game room reads as "options:game".
  void EnterLevel() {
    Start("level1");
    FinishSwitch();
    game.common.dialog["options"].Open = [this](const Json& p, engine::Point) {
      dialogs.push_back("options:" + p.get<std::string>());
    };
    game.common.dialog["togglescreen"].Open = [this](const Json& p, engine::Point) {
      dialogs.push_back("togglescreen:" + p.get<std::string>());
    };
  }
  // The saved state in Ann's file.
  Json OnDisk() {
    std::ifstream in(engine.profiles.FilePath("Ann"));
    // Parsing does not throw here: a broken file becomes a discarded value, and value() then
    // throws on it, so the test fails. A file that merely lacks the key gives an empty object.
    return Json::parse(in, nullptr, false).value("kelm_global", Json::object());
  }
};

TEST_F(ShellMessages, ClosingTheApplicationSavesWhatItWrites) {
  EnterLevel();
  // 0.75 has an exact binary form, so it can be compared with plain equality after its trip
  // through the file.
  ui.hint_time = 0.75;
  ui.autohide = false;
  engine.bus.Send(game::notify::kApplicationClosing);
  // No frame passes between the message and this read, so the file has to be written while the
  // message is being handled.
  const Json disk = OnDisk();
  EXPECT_EQ(disk["progress"]["std"]["common"]["hinttimer"], 0.75);
  EXPECT_EQ(disk["inventory_autohide"], false);
  // The receivers are gone with the application.
  EXPECT_EQ(engine.bus.Subscribers(game::msg::Event_ButtonHint_Click), 0u);
}

TEST_F(ShellMessages, ClosingInTheMenuSavesNothing) {
  game.cmn.is_inmenunow = true;
  // The saved switch and the live one differ on purpose: had closing copied the live value, the
  // saved one would turn false.
  global()["inventory_autohide"] = true;
  ui.autohide = false;
  engine.bus.Send(game::notify::kApplicationClosing);
  EXPECT_EQ(global()["inventory_autohide"], true);
}

TEST_F(ShellMessages, GoingToTheMainMenuSavesTheTimersAndSwitches) {
  EnterLevel();
  ui.hint_time = 0.5;
  // Counted before the message, so that starts made while entering the level do not matter.
  const size_t starts = level_starts.size();
  engine.bus.Send(game::notify::kGotoMainMenu);
  NextFrame();
  EXPECT_EQ(level_starts.size(), starts + 1);
  EXPECT_EQ(level_starts.back(), std::optional<std::string>("game"));
  EXPECT_EQ(OnDisk()["progress"]["std"]["common"]["hinttimer"], 0.5);
}

TEST_F(ShellMessages, ClicksDoTheShellsShareFirst) {
  EnterLevel();
  // Begins as true, so the check fails both when the rule runs before the shell's share and when
  // it does not run.
  bool seen_autohide = true;
  rules().ButtonLock_Click = [&] { seen_autohide = ui.autohide; };
  ui.autohide = true;
  engine.bus.Send(game::msg::Event_ButtonLock_Click);
  EXPECT_FALSE(seen_autohide);

  int ho_shows = 0;
  rules().DialogHo_Show = [&] { ++ho_shows; };
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  // The rule is reached only from the hidden-object room here: the count stays 0 in rm_a and
  // becomes 1 after the move to ho_desk1.
  EXPECT_EQ(ho_shows, 0);
  game.common.GotoRoom("ho_desk1", 0, false);
  FinishSwitch();
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  EXPECT_EQ(ho_shows, 1);

  engine.bus.Send(game::msg::Event_ButtonMenu_Click);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"options:game"}));
}

TEST_F(ShellMessages, ScreenModeToggleAndHeartbeat) {
  EnterLevel();
  engine.bus.Send(game::notify::kScreenModeToggled, Json{{"togglefullscreen", false}, {"togglewidescreen", false}});
  EXPECT_EQ(dialogs, (std::vector<std::string>{"togglescreen:full"}));
  // With the window flag off, the same message opens nothing, and the list stays at the one entry
  // from before.
  game.common.SetWindowFlag(false);
  engine.bus.Send(game::notify::kScreenModeToggled, Json{{"togglefullscreen", false}, {"togglewidescreen", false}});
  EXPECT_EQ(dialogs.size(), 1u);

  // A heartbeat error in a room of the game goes back to the main menu.
  const size_t starts = level_starts.size();
  engine.bus.Send(game::notify::kHeartbeatError);
  NextFrame();
  EXPECT_EQ(level_starts.size(), starts + 1);
}

}  // namespace
}  // namespace curio::test
