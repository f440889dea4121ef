#include <fstream>

#include "game/shell/messages.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class ShellStart : public GameTest {
 protected:
  // Dialogs opened through the shell's dialog service, as "<dialog>:<parameter>".
  std::vector<std::string> dialogs;

  void RecordDialogs() {
    for (const char* d : {"common", "togglescreen", "addprofile", "options"}) {
      std::string name = d;
      game.common.dialog[name].Open = [this, name](const Json& p, engine::Point) {
        dialogs.push_back(name + ":" + (p.is_string() ? p.get<std::string>() : std::string()));
      };
    }
  }
  // A menu level as the game has it: the menu load with two rooms, then the project record.
  void UseMenuLevel() {
    AddRoom("menu", "rm_intro");
    AddRoom("menu", "rm_menu");
    AddLevel("menu", [this](const std::optional<std::string>& p) {
      level_starts.push_back(p);
      RecordDialogs();
      game.common.MenuLoad(p, {"rm_intro", "rm_menu"});
      game.common.ProjectSet();
    });
  }
  int Saves() const {
    int n = 0;
    for (const std::string& a : engine.profiles.Actions())
      if (a.rfind("save", 0) == 0) ++n;
    return n;
  }
};

TEST_F(ShellStart, FirstStartLoadsTheMenuAndSubscribesOnce) {
  Start();
  ASSERT_EQ(level_starts.size(), 1u);
  EXPECT_FALSE(level_starts[0].has_value());
  EXPECT_EQ(engine.bus.Subscribers(game::msg::Event_ButtonHint_Click), 1u);
  EXPECT_EQ(engine.bus.Subscribers(engine::msg::kCheatKeyPressed), 1u);

  Start("menu");
  ASSERT_EQ(level_starts.size(), 2u);
  EXPECT_FALSE(level_starts[1].has_value());
  EXPECT_EQ(engine.bus.Subscribers(game::msg::Event_ButtonHint_Click), 1u);
  EXPECT_EQ(engine.bus.Subscribers(game::notify::kApplicationClosing), 1u);
}

TEST_F(ShellStart, LevelParameterArrivesAsText) {
  std::optional<std::string> got;
  AddLevel("level2", [&](const std::optional<std::string>& p) { got = p; });
  Start("level2", "3");
  EXPECT_EQ(got, std::optional<std::string>("3"));
}

TEST_F(ShellStart, ModulesInitialiseInOrder) {
  std::vector<std::string> order;
  struct Spy : game::GameModule {
    Spy(game::Game& g, std::string n, std::function<void()> f) : game::GameModule(g, std::move(n)), f_(std::move(f)) {}
    void Init() override { f_(); }
    std::function<void()> f_;
  };
  engine.modules.Register(game::path::kInterface, [&] {
    return std::make_unique<Spy>(game, "interface", [&] {
      // The room and zone switchers are up; the rules are not yet.
      order.push_back("interface");
      EXPECT_TRUE(static_cast<bool>(game.room.Switch));
      EXPECT_TRUE(engine.scene.Exists("subroom"));
      EXPECT_FALSE(static_cast<bool>(game.cmn.SetEventDone));
    });
  });
  // The button-order class has no Init: its constructor is the load.
  struct InputCode : game::GameModule {
    InputCode(game::Game& g, std::vector<std::string>& o) : game::GameModule(g, "Input_Code") {
      o.push_back("input_code");
      EXPECT_TRUE(static_cast<bool>(g.cmn.SetEventDone));
      EXPECT_TRUE(static_cast<bool>(g.cmn.AddSubscriber));
      EXPECT_FALSE(g.engine.scene.Exists("cmn_timers"));
    }
  };
  engine.modules.Register(game::path::kInputCode, [&] { return std::make_unique<InputCode>(game, order); });
  AddLevel("menu", [&](const std::optional<std::string>&) {
    order.push_back("level");
    EXPECT_EQ(engine.scene.ParentName("cmn_timers"), engine::Scene::kLevelInternal);
    EXPECT_TRUE(static_cast<bool>(game.cmn.StampedLogTrace));
  });
  Start();
  EXPECT_EQ(order, (std::vector<std::string>{"interface", "input_code", "level"}));
}

TEST_F(ShellStart, EveryStartRebuildsTheHubs) {
  Start();
  game.cmn.AddSubscriber(
      "get_key", [] {}, "rm_a");
  game.common.AddSubscribersToQueue("get_key");
  game.kelm_var["x"] = 1;
  game.prg.current = "std";
  ASSERT_EQ(game.cmn.event_queue.size(), 1u);

  Start("menu");
  EXPECT_TRUE(game.cmn.subscribers.empty());
  EXPECT_TRUE(game.cmn.event_queue.empty());
  EXPECT_TRUE(game.kelm_var.empty());
  EXPECT_TRUE(game.prg.current.empty());
  EXPECT_EQ(game.cmn.progress_types, (std::vector<std::string>{"std", "ext", "scr", "rpl", "exp"}));
  EXPECT_EQ(game.cmn.gamemode_types[3], "custom");
  EXPECT_EQ(engine.scene.ParentName("cmn_timers"), engine::Scene::kLevelInternal);
  // The port starts after the level and asks the bridge for its panels once per start.
  EXPECT_TRUE(static_cast<bool>(game.port.checkIphoneX));
}

TEST_F(ShellStart, StringTablesAnswerBeforeTheFirstLevelStart) {
  const std::string assets = dir.str() + "/assets";
  std::filesystem::create_directories(assets);
  std::ofstream(assets + "/strings.json") << R"({"window_title_qz": "Curio Test"})";
  std::ofstream(assets + "/strings_qz.json") << R"({"str_x": "x"})";
  engine.settings.assets_dir = assets;
  std::string title_seen;
  AddLevel("menu", [&](const std::optional<std::string>&) {
    title_seen = engine.strings.Get("window_title_qz");
    game.common.ProjectSet();
  });
  Start();
  EXPECT_EQ(title_seen, "Curio Test");
  EXPECT_TRUE(LogHas("Project < Curio Test > version: 1.0.0 ( NONE )."));
}

// A level start reads the tables again only when a file changed or could not be read before: a text edited on
// disk, or a table repaired, is taken up by the next start, and the later table still overrides the earlier.
TEST_F(ShellStart, EachStartTakesUpAStringTableEditedOrRepairedSince) {
  const std::string assets = dir.str() + "/assets";
  std::filesystem::create_directories(assets);
  auto write = [&](const char* file, const char* text) { std::ofstream(assets + "/" + file) << text; };
  write("strings.json", R"({"str_a": "first", "str_b": "base"})");
  write("strings_qz.json", R"({"str_b": "qz")");  // damaged
  engine.settings.assets_dir = assets;
  AddLevel("menu", [](const std::optional<std::string>&) {});
  Start();
  EXPECT_EQ(engine.strings.Get("str_b"), "base");
  write("strings_qz.json", R"({"str_b": "qz"})");
  Start();
  EXPECT_EQ(engine.strings.Get("str_b"), "qz");
  write("strings.json", R"({"str_a": "second", "str_b": "base again"})");
  Start();
  EXPECT_EQ(engine.strings.Get("str_a"), "second");
  EXPECT_EQ(engine.strings.Get("str_b"), "qz");
  EXPECT_EQ(engine.strings.Loaded(), (std::vector<std::string>{"assets/strings", "assets/strings_qz"}));
}

TEST_F(ShellStart, BannerOnPlainMenuStartOnly) {
  UseMenuLevel();
  engine.settings.cheat = true;
  Start();
  const std::string stars(92, '*');
  int star_lines = 0;
  for (const std::string& l : engine.log.Lines()) star_lines += l == stars;
  EXPECT_EQ(star_lines, 2);
  EXPECT_TRUE(LogHas("( CHEATER )."));

  engine.log.Clear();
  Start("menu", "game");
  EXPECT_FALSE(LogHas("Project <"));
  // Returning from a game enters the main menu at once.
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_menu");
}

TEST_F(ShellStart, NoSoundDeviceWaitsForTheMessageBeforeTheProfile) {
  UseMenuLevel();
  MakeProfile("Ann");
  engine.settings.no_sound_device = true;
  Start();
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_intro");
  const int saves = Saves();

  game.common.GotoRoom("rm_menu", 0, false);
  FinishSwitch();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"common:noaudio"}));
  EXPECT_FALSE(game.common.GetWindowFlag());
  EXPECT_EQ(Saves(), saves);
  // The message's OK: window flag on again, then the profile is set, checked and saved.
  game.common.SetWindowFlag(true);
  game.common.ProfileSet(engine.profiles.Current(), false);
  EXPECT_EQ(Saves(), saves + 1);
  // The main menu's own opening still ran after the checks.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "rm_menu.Open"), calls.end());
}

TEST_F(ShellStart, ForcedScreenModeRunsTheSoundCheckWhenItsDialogCloses) {
  UseMenuLevel();
  MakeProfile("Ann");
  engine.settings.forced_screen_mode = true;
  Start();
  FinishSwitch();
  game.common.GotoRoom("rm_menu", 0, false);
  FinishSwitch();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"togglescreen:"}));
  EXPECT_FALSE(game.common.IsSoundDeviceChecked());
  game.common.SoundDeviceCheck();
  EXPECT_TRUE(game.common.IsSoundDeviceChecked());
  // The profile loaded, so the performance check is armed for a second.
  EXPECT_TRUE(engine.timers.Playing("tmr_common_fps"));
  engine.Advance(1.1);
  EXPECT_FALSE(engine.scene.Exists("tmr_common_fps"));
}

TEST_F(ShellStart, StartUpChecksRunOnceOnTheFirstMainMenuOpening) {
  UseMenuLevel();
  MakeProfile("Ann");
  Start();
  FinishSwitch();
  game.common.GotoRoom("rm_menu", 0, false);
  FinishSwitch();
  EXPECT_TRUE(game.common.IsSoundDeviceChecked());
  EXPECT_TRUE(game.common.GetWindowFlag());
  game.common.GotoRoom("rm_intro", 0, false);
  FinishSwitch();
  game.common.GotoRoom("rm_menu", 0, false);
  FinishSwitch();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "rm_menu.Open"), 2);
  EXPECT_TRUE(dialogs.empty());
}

}  // namespace
}  // namespace curio::test
