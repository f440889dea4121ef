// Forced rows take effect as if they had been played, on the real chapters: the key task each row's play hands
// out becomes the current one with the task button, in the order play hands them out, from the desktop panel, a
// revert and the phone panel; the tutorial's row counts its offer answered.
#include <fmt/format.h>

#include <algorithm>

#include "game/cheats/cheater.hpp"
#include "game/cheats/cheater_ios.hpp"
#include "game/cheats/forcing.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::Cheater;

class CheaterPlayed : public WholeGameTest {
 protected:
  void Load(const std::string& level, const std::string& room, const char* platform = "pc") {
    engine.settings.cheat = true;
    engine.settings.platform = platform;
    LoadChapter(level, room);
    PutTaskCardAway();
  }
  Cheater& panel() { return *Cheater::Of(game); }
  std::string Errors() const {
    std::string out;
    for (const std::string& l : engine.log.Lines())
      if (l.find("Error:: ") != std::string::npos) out += l + "\n";
    return out;
  }
  std::string Task() { return game::state::Text(global(), "task_current"); }
  bool ButtonShown() {
    const engine::Object* b = engine.scene.Find("obj_int_button_task");
    return b && engine.scene.Shown(*b, true);
  }
  int RowOf(const std::string& event) {
    const std::vector<std::string> rows = Rows();
    const auto at = std::find(rows.begin(), rows.end(), event);
    return at == rows.end() ? 0 : static_cast<int>(at - rows.begin()) + 1;
  }
};

// Chapter by chapter, forcing one row after another from the chapter's start makes each of the chapter's key
// tasks current in turn, as a play through the chapter does, and the button shows the last.
struct ChapterTasks {
  const char* level;
  const char* start;
  int number, tasks;
};
void PrintTo(const ChapterTasks& c, std::ostream* os) { *os << c.level; }
class CheaterPlayedChapter : public CheaterPlayed, public ::testing::WithParamInterface<ChapterTasks> {};

TEST_P(CheaterPlayedChapter, ForcingRowByRowHandsOutTheKeyTasksInTheOrderPlayDoes) {
  const ChapterTasks& c = GetParam();
  Load(c.level, c.start);
  const std::string track = game.prg.current;
  // What the chapter's start played itself.
  std::vector<std::string> seen;
  if (!Task().empty()) seen.push_back(Task());
  const int m = static_cast<int>(Rows().size());
  for (int i = 0; i < m && Cheater::Of(game) && game.prg.current == track; ++i) {
    panel().ProgressStep();
    const std::string task = Task();
    if (!task.empty() && (seen.empty() || seen.back() != task)) seen.push_back(task);
    if (!task.empty()) {
      EXPECT_TRUE(ButtonShown()) << task;
    }
  }
  std::vector<std::string> expected;
  for (int n = 1; n <= c.tasks; ++n) expected.push_back(fmt::format("task_{}_{}", c.number, n));
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Chapters, CheaterPlayedChapter,
                         ::testing::Values(ChapterTasks{"level1", "rm_policestation1", 1, 11},
                                           ChapterTasks{"level2", "rm_anotherportal2", 2, 8},
                                           ChapterTasks{"level3", "rm_worldshall3", 3, 10},
                                           ChapterTasks{"levelext", "rm_worldshall4", 4, 14}),
                         [](const ::testing::TestParamInfo<ChapterTasks>& info) {
                           return std::string(info.param.level);
                         });

// Chapter 1's first conversation forced by two presses of Q leaves its task current with the button, as the
// conversation played does; the tutorial's row forced before it counts the offer answered, so it is not offered
// again when the room is entered.
TEST_F(CheaterPlayed, TwoForcedStepsOfChapterOneLeaveTheConversationsTaskAndNoTutorialOffer) {
  Load("level1", "rm_policestation1");
  global()["gamemode"] = 0;
  for (const char* e : {"beg_level1", "opn_policestation1"}) track()[e] = Json{{"done", 1}, {"start", 1}};
  global().erase("task_current");
  ASSERT_EQ(Rows()[2], "see_policestation1_tutorial");
  panel().Step();
  panel().Step();
  EXPECT_EQ(game::state::Num(track()["dlg_policestation1_chris1_1"], "done"), 1);
  EXPECT_EQ(Task(), "task_1_2");
  EXPECT_TRUE(ButtonShown());
  EXPECT_TRUE(game.cmn.IsTutorialShown("tutorial_start"));
  Go("rm_souvenirshop1");
  Go("rm_policestation1");
  PutTaskCardAway();
  EXPECT_EQ(Task(), "task_1_2");
  const engine::Object* bubble = engine.scene.Find("int_tutorial");
  const Json& state = track()["see_tutorial"]["state"];
  EXPECT_FALSE(bubble && engine.scene.Shown(*bubble) && state.value("currentpage", "") == "tutorial_start")
      << "the tutorial is offered again";
  EXPECT_EQ(state["pages"]["tutorial_start"]["shown"], 1);
  // The tutorial counts as begun: its page after the conversation comes, as after the offer answered.
  EXPECT_TRUE(bubble && engine.scene.Shown(*bubble)) << "no tutorial page after the offer";
  EXPECT_EQ(state.value("currentpage", ""), "tutorial_openzz");
}

// A row whose play sets its task note's flag in an entry, forced, sets it there too: entering the room that hands
// the task out at its entry unless the flag is set shows no second card of it.
struct TaskNote {
  const char* level;
  const char* start;
  const char* row;
  const char* task;
  const char* entry;  // where the flag of the taken note lies
  const char* room;   // the room that hands the task out at its entry
  const char* away;   // a room left for it first
};
void PrintTo(const TaskNote& c, std::ostream* os) { *os << c.level << " " << c.row; }
class CheaterPlayedNote : public CheaterPlayed, public ::testing::WithParamInterface<TaskNote> {};

TEST_P(CheaterPlayedNote, AForcedRowsTaskNoteIsTakenSoItsRoomHandsItOutNoMore) {
  const TaskNote& c = GetParam();
  Load(c.level, c.start);
  const int row = RowOf(c.row);
  ASSERT_GT(row, 0);
  panel().ProgressExecute(1, row);
  Advance(3);
  const Json* entry = game::state::Find(track(game.prg.current), c.entry);
  EXPECT_TRUE(entry && entry->value(c.task, false)) << "the note's flag is not set";
  Go(c.away);
  PutTaskCardAway();
  // The tasks the entry hands out, each with its card.
  std::vector<std::string> added;
  const auto add = game.interface.KeyTaskAdd;
  game.interface.KeyTaskAdd = [&added, add](const std::string& task, bool runtime, game::Callback on_end,
                                            game::Callback on_exec) {
    added.push_back(task);
    add(task, runtime, std::move(on_end), std::move(on_exec));
  };
  Go(c.room);
  Advance(5);
  EXPECT_EQ(Room(), c.room);
  EXPECT_EQ(std::count(added.begin(), added.end(), std::string(c.task)), 0) << ::testing::PrintToString(added);
  game.interface.KeyTaskAdd = add;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheaterPlayedNote,
    ::testing::Values(TaskNote{"level1", "rm_policestation1", "see_policestation1_tutorial", "task_1_1",
                               "opn_policestation1", "rm_policestation1", "rm_souvenirshop1"},
                      TaskNote{"level1", "rm_policestation1", "dlg_level1_inv_mother1_1", "task_1_3",
                               "dlg_level1_inv_mother1_1", "rm_policestation1", "rm_souvenirshop1"},
                      TaskNote{"level1", "rm_policestation1", "opn_souvenirshop1", "task_1_4", "opn_souvenirshop1",
                               "rm_souvenirshop1", "rm_policestation1"},
                      TaskNote{"level1", "rm_policestation1", "see_souvenirshop1_guardian1", "task_1_5",
                               "opn_souvenirshop1", "rm_souvenirshop1", "rm_policestation1"},
                      TaskNote{"level1", "rm_policestation1", "dlg_level1_inv_mother1_2", "task_1_6",
                               "dlg_level1_inv_mother1_2", "rm_souvenirshop1", "rm_policestation1"},
                      TaskNote{"level1", "rm_policestation1", "dlg_level1_inv_mother1_3", "task_1_9",
                               "dlg_level1_inv_mother1_3", "rm_worldshall1", "rm_policestation1"},
                      TaskNote{"level3", "rm_worldshall3", "win_historyofevents3", "task_3_2", "opn_worldshall3",
                               "rm_worldshall3", "rm_backyard3"},
                      TaskNote{"level3", "rm_worldshall3", "opn_housebasement3", "task_3_4", "opn_housebasement3",
                               "rm_housebasement3", "rm_worldshall3"},
                      TaskNote{"level3", "rm_worldshall3", "opn_magicalreserve3", "task_3_5", "opn_magicalreserve3",
                               "rm_magicalreserve3", "rm_worldshall3"},
                      TaskNote{"levelext", "rm_worldshall4", "win_realitycomparison4", "task_4_6", "opn_anothersource4",
                               "rm_anothersource4", "rm_worldshall4"},
                      TaskNote{"levelext", "rm_worldshall4", "see_anotherstore4_returnbymotorbike4", "task_4_8",
                               "opn_anothersource4", "rm_anothersource4", "rm_worldshall4"}),
    [](const ::testing::TestParamInfo<TaskNote>& info) { return std::string(info.param.row); });

// A revert restarts the chapter through its key, which clears the task; the rows forced again hand theirs back.
TEST_F(CheaterPlayed, ARevertInChapterTwoLeavesTheTaskOfTheRowItRewindsTo) {
  Load("level2", "rm_anotherportal2");
  const int attic = RowOf("opn_attic2");
  ASSERT_GT(attic, 0);
  panel().ProgressExecute(1, attic + 3);
  EXPECT_EQ(Task(), "task_2_3");
  panel().ProgressExecute(panel().ProgressFind(), attic);
  NextFrame();
  Advance(3);
  ASSERT_TRUE(Cheater::Of(game));
  EXPECT_EQ(game::state::Num(track()[Rows()[attic]], "done"), 0);
  EXPECT_EQ(Task(), "task_2_3");
  EXPECT_TRUE(ButtonShown());
}

// The phone panel's forcing is the same.
TEST_F(CheaterPlayed, ThePhonePanelsForcingHandsOutTheTaskToo) {
  Load("level2", "rm_anotherportal2", "android");
  global().erase("task_current");
  game::CheaterIos& ios = *game::CheaterIos::Of(game);
  const int mother = RowOf("dlg_level2_inv_mother2_1");
  ASSERT_GT(mother, 0);
  ios.CheIOS_ProgressExecute(1, mother);
  EXPECT_EQ(Task(), "task_2_2");
  EXPECT_TRUE(ButtonShown());
}

// The replay level's rows are the scenes' own: forcing the win of a scene that hands out a key task in its
// chapter hands out none there, and sets no task note in the replay's track.
TEST_F(CheaterPlayed, AForcedSceneOfTheReplayHandsOutNoKeyTask) {
  engine.settings.cheat = true;
  StartAtMenu();
  global()["progress"]["ext"]["common"]["gamewin"] = true;
  EnterLevel("levelrpl");
  global()["task_current"] = "task_1_4";
  const std::vector<game::ProgressRow> rows = game::forcing::Rows(game);
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [](const game::ProgressRow& r) { return r.event == "win_historyofevents3"; });
  ASSERT_NE(at, rows.end());
  ASSERT_TRUE(game::forcing::ForceRow(game, rows, static_cast<int>(at - rows.begin()) + 1));
  EXPECT_EQ(Task(), "task_1_4");
  const Json* hall = game::state::Find(track("rpl"), "opn_worldshall3");
  EXPECT_FALSE(hall && hall->contains("task_3_2"));
}

// The timed search's key makes its type current and loads no level: the tools go on with the chapter on screen.
TEST_F(CheaterPlayed, AfterTheTimedSearchsKeyTheToolsWorkOnTheTrackOfTheLevelOnScreen) {
  Load("level1", "rm_policestation1");
  for (const char* e : {"beg_level1", "opn_policestation1"}) track()[e] = Json{{"done", 1}, {"start", 1}};
  // The shell hands the key to the rules' cheat keys; no level is registered for it.
  game.rules.CheaterKeyPress(116);
  Advance(1);
  ASSERT_EQ(game::state::Text(global(), "currentprogress"), "scr");
  ASSERT_EQ(Room(), "rm_policestation1");
  EXPECT_EQ(panel().ProgressFind(), 3);
  panel().ButtonDown(Cheater::Tab::Progress);
  EXPECT_EQ(engine.scene.At("spr_cheater_progress_1").g, 1.0);  // done colour (0, 1, 0.8)
  EXPECT_EQ(engine.scene.At("spr_cheater_progress_1").r, 0.0);
  panel().ButtonDown(Cheater::Tab::Progress);
  engine.input.Key(81);
  EXPECT_EQ(game::state::Num(track()["see_policestation1_tutorial"], "done"), 1);
  EXPECT_FALSE(track("scr").contains("see_policestation1_tutorial"));
  EXPECT_FALSE(track("scr").contains("beg_level1"));
}

// A cheat's own work writes no error line: the phone's forcing of a pickup whose run uses it again takes it
// without its flight, as the desktop's does, and the example row for an object no scene has passes it over.
TEST_F(CheaterPlayed, ThePhonePanelsForcingAndItsExampleRowWriteNoErrorLine) {
  Load("level1", "rm_policestation1", "android");
  game::CheaterIos& ios = *game::CheaterIos::Of(game);
  const int scanner = RowOf("get_brokenscanner1");
  ASSERT_GT(scanner, 0);
  engine.log.Clear();
  ios.CheIOS_ProgressExecute(1, scanner);
  Advance(2);
  EXPECT_EQ(game::state::Num(track()["get_brokenscanner1"], "done"), 1);
  EXPECT_FALSE(engine.log.Contains("Error:: ")) << Errors();
  engine.log.Clear();
  ios.CheIOS_example_update();
  engine.scene.Fire("spr_dialog_cheater_example_9", engine::Trigger::Down);
  EXPECT_FALSE(engine.log.Contains("Error:: ")) << Errors();
  EXPECT_TRUE(engine.log.Contains("no object inv_hammerext_back"));
}

// The sound list shows each name from a point on the screen.
TEST_F(CheaterPlayed, TheSoundListsNamesStartOnTheScreen) {
  Load("level1", "rm_policestation1");
  for (const char* env : {"audio/level1/env/aud_policestation1_env", "audio/level1/env/aud_zz_officeequipment1_env"})
    game.cmn.PlayAudio("env", env, 1, 0, std::nullopt);
  ASSERT_FALSE(panel().GetMusicNames().empty());
  engine.input.Key(112, true);
  panel().ButtonDown(Cheater::Tab::Music);
  for (size_t n = 1; n <= panel().GetMusicNames().size(); ++n) {
    const engine::Object& t = engine.scene.At(fmt::format("txt_cheater_music_{}", n));
    ASSERT_TRUE(engine.scene.Shown(t));
    const engine::Rect r = engine.scene.ScreenRect(t);
    EXPECT_GE(r.x, 0) << t.text;
    EXPECT_LE(r.x + r.w, 1024) << t.text;
  }
}

}  // namespace
}  // namespace curio::test
