#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "curio.hpp"
#include "game/shell/messages.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using V = std::vector<std::string>;

class LevelLoad : public GameTest {
 protected:
  std::vector<std::string> ran;

  void SetUp() override {
    GameTest::SetUp();
    auto sub = [this](const std::string& event, const std::string& label, const std::string& room) {
      return [this, event, label, room](TestRoom& r) {
        r.game.cmn.AddSubscriber(
            event, [this, label] { ran.push_back(label); }, room);
      };
    };
    AddRoom("level1", "rm_a", {{"Init", [=](TestRoom& r) {
                                  sub("get_key", "key_to_inventory", "instant")(r);
                                  sub("get_key", "key_gone_from_b", "rm_b")(r);
                                  sub("use_key", "door_open_in_a", "rm_a")(r);
                                }}});
    AddRoom("level1", "rm_b");
    AddRoom("level1", "mg_lock1");
    AddRoom("menu", "rm_credits");
    AddChapter("level1", "std", "rm_a", {"rm_a", "rm_b", "mg_lock1"}, {"get_key", "use_key", "win_lock1"},
               {"rm_credits"});
    Start();
    MakeProfile("Ann");
  }
  static std::string Read(const std::string& path) { return ReadWhole(path); }
};

TEST_F(LevelLoad, RebuildsFromTheSavedState) {
  track()["get_key"] = Json{{"done", 1}, {"start", 0}};
  track()["use_key"] = Json{{"done", 0}, {"start", 1}};
  global()["gamemode"] = 2;
  engine.profiles.SaveAll();

  Start("level1");
  EXPECT_EQ(calls, (V{"rm_a.Init", "rm_b.Init", "mg_lock1.Init", "rm_credits.Init", "rm_a.Load", "rm_b.Load",
                      "mg_lock1.Load", "rm_a.PreOpen"}));
  // A missing row gets its entry and queues nothing; a started one queues like a done one.
  EXPECT_EQ(track()["win_lock1"], (Json{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(ran, (V{"key_to_inventory", "door_open_in_a"}));
  EXPECT_EQ(game.cmn.event_queue.size(), 1u);
  EXPECT_EQ(game.prg.current, "std");
  EXPECT_EQ(global()["currentprogress"], "std");
  EXPECT_EQ(track()["common"]["chapter"], "level1");
  EXPECT_EQ(global()["gamemode"], 2);
  EXPECT_EQ(ui.hint_reloads, (std::vector<double>{0}));
  EXPECT_EQ(ui.autohide_loads, 1);
  EXPECT_TRUE(game.room.GetAutosave());
  EXPECT_TRUE(game.game.relations.contains("rm_credits"));
  EXPECT_TRUE(game.game.relations["mg_lock1"].is_object());
  EXPECT_EQ(engine.cursor.Current(), 1);

  FinishSwitch();
  game.common.GotoRoom("rm_b", 1, false);
  EXPECT_EQ(ran.back(), "key_gone_from_b");
  EXPECT_TRUE(game.cmn.event_queue.empty());
}

TEST_F(LevelLoad, StartsInTheSavedRoomExceptInReplay) {
  track()["common"]["currentroom"] = "rm_b";
  track("rpl")["common"]["currentroom"] = "rm_b";
  engine.profiles.SaveAll();
  Start("level1");
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_b");

  AddRoom("levelrpl", "rm_replayroom");
  AddRoom("levelrpl", "rm_b");
  AddChapter("levelrpl", "rpl", "rm_replayroom", {"rm_replayroom", "rm_b"}, {});
  Start("levelrpl");
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_replayroom");
}

// The saved room is outside data: a name that is no room of the level (the parent of all rooms, an unknown name)
// starts the chapter at its start room, with a log line.
TEST_F(LevelLoad, ASavedRoomThatIsNoRoomOfTheChapterStartsAtTheStartRoom) {
  for (const char* saved : {"room_hub", "rm_nowhere"}) {
    track()["common"]["currentroom"] = saved;
    engine.profiles.SaveAll();
    Start("level1");
    FinishSwitch();
    EXPECT_EQ(game.room.GetCurrent(), "rm_a") << saved;
    EXPECT_TRUE(engine.log.Contains(std::string("Saved room \"") + saved + "\" is not a room of this chapter"));
  }
}

// A saved chapter is outside data too: one that is no registered chapter of its track (unknown, another track's,
// empty) puts the track back where its rows say (here, with none played, its first chapter), with a log line; a
// registered one stays. A story's such chapter is mended as the profile is read, and the player is told; a
// post-game mode's track names the mode's own level, which the level load puts back, and a story chapter named
// there leaves the story where it was.
TEST_F(LevelLoad, ASavedChapterThatIsNoChapterOfItsTrackFallsBackToTheTracksFirstChapter) {
  struct Case {
    const char* type;
    const char* saved;
    const char* loaded;
    const char* line;  // null: none
  } cases[] = {
      {"std", "level9", "level1", "progress/std/common/chapter is \"level9\", which names no chapter"},
      {"std", "levelext", "level1", "progress/std/common/chapter is \"levelext\", a chapter of the track \"ext\""},
      {"std", "", "level1", "progress/std/common/chapter is \"\", which names no chapter"},
      {"ext", "level2", "levelext", "progress/ext/common/chapter is \"level2\", a chapter of the track \"std\""},
      {"std", "level3", "level3", nullptr},
      {"ext", "levelext", "levelext", nullptr},
      {"exp", "level1", "levelexp", "Saved chapter \"level1\" is not the level of the mode \"exp\""},
      {"rpl", "level1", "levelrpl", "Saved chapter \"level1\" is not the level of the mode \"rpl\""},
      {"scr", "levelext", "levelscr", "Saved chapter \"levelext\" is not the level of the mode \"scr\""},
      {"exp", "levelexp", "levelexp", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.saved);
    track("std")["common"]["chapter"] = "level2";
    track("std")["common"]["currentroom"] = "rm_b";
    track(c.type)["common"]["chapter"] = c.saved;
    engine.profiles.SaveAll();
    engine.log.Clear();
    common().ProfileCheck();  // loads the saved state as the menu and the profile dialogs do
    EXPECT_EQ(track(c.type)["common"]["chapter"], c.loaded);
    if (c.line) {
      EXPECT_TRUE(LogHas(c.line));
    }
    EXPECT_EQ(LogHas("Saved chapter \"") || LogHas("/common/chapter is "), c.line != nullptr);
    if (std::string(c.type) != "std") {
      EXPECT_EQ(track("std")["common"]["chapter"], "level2");
      EXPECT_EQ(track("std")["common"]["currentroom"], "rm_b");
    }
    common().ProfileInit();
  }
}

// A save that does not reach the disk is an error; the player is told once, and the next room switch tries again.
TEST_F(LevelLoad, AFailedAutosaveIsAnErrorThePlayerIsToldOfOnce) {
  Start("level1");
  FinishSwitch();
  auto told = [this] { return std::count(ui.windows.begin(), ui.windows.end(), "wnd_dialog_common"); };
  engine.profiles.SetWriteFailure([](std::string_view) { return true; });
  // The autosave is written off the game's thread; what it did is heard at the frame after it is done.
  auto go = [this](const char* room) {
    game.common.GotoRoom(room, 1, false);
    FinishSwitch();
    engine.profiles.Flush();
    NextFrame();
  };
  for (const char* room : {"rm_b", "rm_a", "rm_b"}) go(room);
  EXPECT_TRUE(LogHas("Error:: Profiles: cannot save"));
  EXPECT_EQ(told(), 1);
  engine.profiles.SetWriteFailure(nullptr);
  go("rm_a");
  EXPECT_FALSE(engine.profiles.SaveFailing());
  engine::Engine next(engine.settings);
  ASSERT_TRUE(next.profiles.LoadCurrent());
  EXPECT_EQ(next.profiles.Global()["progress"]["std"]["common"]["currentroom"], "rm_a");
  EXPECT_EQ(told(), 1);
}

// A phone may end a program in the background without a closing: the pause saves what the closing would, and the
// disk holds it when the pause is over. A save that cannot be written leaves the file as it was, and the answer says
// so; the closing answers the same way.
TEST_F(LevelLoad, APauseSavesTheGameAsTheClosingDoesAndTheAnswerSaysWhetherTheDiskHoldsIt) {
  Start("level1");
  FinishSwitch();
  const std::string file = engine.profiles.FilePath("Ann");
  const std::string before = Read(file);
  track()["get_key"] = Json{{"done", 1}, {"start", 1}};
  engine.bus.Send(game::notify::kApplicationPaused);
  // No wait and no frame: the pause itself has the disk hold the play.
  EXPECT_NE(Read(file), before);
  EXPECT_NE(Read(file).find("\"get_key\""), std::string::npos);
  EXPECT_TRUE(game::PauseApplication(game));

  std::vector<engine::Json> heard;
  engine.bus.Subscribe(engine::msg::kSaveFailed, [&heard](const Json& f) { heard.push_back(f); });
  engine.profiles.SetWriteFailure([](std::string_view) { return true; });
  track()["use_key"] = Json{{"done", 1}, {"start", 1}};
  const std::string held = Read(file);
  const game::SaveResult paused = game::PauseApplication(game);
  EXPECT_FALSE(paused);
  EXPECT_NE(paused.problem.find("cannot save " + file), std::string::npos) << paused.problem;
  EXPECT_EQ(Read(file), held);  // whole or not at all
  EXPECT_EQ(heard.size(), 1u);
  const game::SaveResult closed = game::CloseApplication(game);
  EXPECT_FALSE(closed);
  EXPECT_NE(closed.problem.find("cannot save"), std::string::npos) << closed.problem;
  EXPECT_EQ(Read(file), held);
  engine.profiles.SetWriteFailure(nullptr);
}

TEST_F(LevelLoad, AClosingThatSavesAnswersThatTheDiskHoldsTheGame) {
  Start("level1");
  FinishSwitch();
  track()["get_key"] = Json{{"done", 1}, {"start", 1}};
  const game::SaveResult closed = game::CloseApplication(game);
  EXPECT_TRUE(closed) << closed.problem;
  EXPECT_EQ(closed.problem, "");
  engine::Engine next(engine.settings);
  ASSERT_TRUE(next.profiles.LoadCurrent());
  EXPECT_EQ(next.profiles.Global()["progress"]["std"]["get_key"]["done"], 1);
}

TEST_F(LevelLoad, CheatJumpStartsTheChapterOver) {
  track()["get_key"] = Json{{"done", 1}, {"start", 1}, {"found", {"a"}}};
  track()["get_other"] = Json{{"done", 1}, {"start", 0}};
  track()["common"]["currentroom"] = "rm_b";
  engine.profiles.SaveAll();
  Start("level1", "1");
  FinishSwitch();
  EXPECT_EQ(track()["get_key"], (Json{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(track()["get_other"]["done"], 1);
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
  EXPECT_TRUE(ran.empty());
}

TEST_F(LevelLoad, AFailedLoadNeverOverwritesTheProfile) {
  MakeProfile("Bob");  // the state in memory is Bob's
  engine.profiles.SetCurrent("Ann");
  const std::string file = engine.profiles.FilePath("Ann");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "{torn";
  Start("level1");
  EXPECT_TRUE(LogHas("FATAL ERROR! Save doesn't exist!"));
  EXPECT_FALSE(game.room.GetAutosave());
  FinishSwitch();
  game.common.GotoRoom("rm_b", 1, false);
  FinishSwitch();
  engine.bus.Send(game::notify::kApplicationClosing);
  EXPECT_EQ(Read(file), "{torn");
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
}

// A level start that cannot read the profile's file now (a read error, not damage) plays on without saving, and
// the file is left as it was, with no copy claimed.
TEST_F(LevelLoad, ALevelStartThatCannotReadTheProfileNeverSavesOverIt) {
  MakeProfile("Bob");  // the state in memory is Bob's
  engine.profiles.SetCurrent("Ann");
  const std::string file = engine.profiles.FilePath("Ann");
  const std::string saved = Read(file);
  ASSERT_FALSE(saved.empty());
  engine.profiles.SetReadFault([&](const std::string& path, std::string_view) { return path == file ? EIO : 0; });
  Start("level1");
  EXPECT_TRUE(LogHas("cannot be read now"));
  EXPECT_FALSE(game.room.GetAutosave());
  FinishSwitch();
  game.common.GotoRoom("rm_b", 1, false);
  FinishSwitch();
  engine.bus.Send(game::notify::kApplicationClosing);
  engine.profiles.Flush();
  EXPECT_EQ(Read(file), saved);
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
  engine.profiles.SetReadFault(nullptr);
  engine::Engine next(engine.settings);
  EXPECT_TRUE(next.profiles.LoadCurrent());
}

TEST_F(LevelLoad, AMissingSaveStartsThatProfileFreshAndNeverSavesAnotherPlayersGame) {
  MakeProfile("Bob");
  track()["get_key"] = Json{{"done", 1}, {"start", 1}};
  track()["common"]["currentroom"] = "rm_b";
  engine.profiles.SaveAll();  // Bob's game, in memory and in his file
  engine.profiles.SetCurrent("Ann");
  std::filesystem::remove(engine.profiles.FilePath("Ann"));

  Start("level1");
  EXPECT_TRUE(LogHas("FATAL ERROR! Save doesn't exist!"));
  EXPECT_TRUE(ran.empty());  // none of Bob's events is replayed
  EXPECT_EQ(track()["get_key"], (Json{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(track()["win_lock1"], (Json{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(global()["currentprogress"], "std");
  EXPECT_TRUE(game.room.GetAutosave());
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
  game.common.GotoRoom("rm_b", 1, false);
  FinishSwitch();

  const Json ann = Json::parse(Read(engine.profiles.FilePath("Ann")));
  EXPECT_EQ(ann["profile"], "Ann");
  EXPECT_EQ(ann["kelm_global"]["progress"]["std"]["get_key"]["done"], 0);
  EXPECT_EQ(ann["kelm_global"]["progress"]["std"]["common"]["currentroom"], "rm_b");
  const Json bob = Json::parse(Read(engine.profiles.FilePath("Bob")));
  EXPECT_EQ(bob["kelm_global"]["progress"]["std"]["get_key"]["done"], 1);
}

TEST_F(LevelLoad, LevelSwitchWaitsForTheCallbackAndKeepsTheStateInMemory) {
  Start("level1");
  FinishSwitch();
  auto* before = engine.modules.Find("rm_a");
  int switches = engine.Switches();
  engine.scene.Create("btn_test", engine::Scene::kLevel).rect = {0, 0, 10, 10};
  engine.scene.Bind("btn_test", engine::Trigger::Down, engine::Handler([&](const engine::PointerEvent&) {
                      track()["get_unsaved"] = Json{{"done", 1}, {"start", 0}};
                      game.SwitchLevel("level1", std::nullopt);
                      EXPECT_EQ(engine.modules.Find("rm_a"), before);
                      EXPECT_EQ(engine.Switches(), switches);
                      return Json();
                    }));
  engine.scene.Fire("btn_test", engine::Trigger::Down);
  EXPECT_EQ(engine.Switches(), switches);  // the loading screen gets its frame first
  NextFrame();
  EXPECT_EQ(engine.Switches(), switches + 1);
  EXPECT_EQ(level_starts.size(), 3u);  // the menu, the level, the level again
  EXPECT_EQ(track()["get_unsaved"]["done"], 1);
  EXPECT_TRUE(game.room.GetAutosave());
}

}  // namespace
}  // namespace curio::test
