// Progress forcing: the forced step, a forced run up to a row, a single bonus row, and the revert that restarts
// the chapter and forces it again up to an earlier row.
#include "game/rules/mod_subroom_impl.hpp"
#include "tests/game/cheats/cheater_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::Cheater;
using V = std::vector<std::string>;

// Rows of this chapter are forced singly, in runs and by a revert, and the tests compare the
// chapter's track, the global record and the list of handlers that ran. Calls take row numbers
// counted from 1 in this order, so 3 and 5 are the bonus rows and 7 is get_cup; inserting a row
// shifts the numbers used below. A target at or after the first row not done runs forward, while
// an earlier one restarts the chapter and forces it again.
const V kRows = {"opn_a", "get_key", "get_collect_1_1", "use_key", "get_screensaver_1_2", "opn_b", "get_cup"};

class CheaterProgress : public CheaterTest {
 protected:
  void SetUp() override {
    CheaterTest::SetUp();
    // The cup lies in the second room; everything else in the first.
    StartChapter(kRows, [](const std::string& r) { return r == "get_cup" ? "rm_b" : "rm_a"; });
    // Whatever the chapter's start ran is dropped, so the tests can compare the whole list with
    // just their own handlers.
    ran.clear();
  }
};

TEST_F(CheaterProgress, TheStepForcesTheFirstRowNotDoneAndRunsItsHandlersHere) {
  SetDone({"opn_a"});
  bool forcing_seen = false;
  // The flag is read inside a handler because it has to be up while the row's handlers run and
  // down again once the step returns.
  game.cmn.AddSubscriber(
      "get_key", [&] { forcing_seen = game.interface.widgets.cheater.IsForcing(); }, "");
  Key(81);
  EXPECT_TRUE(Done("get_key"));
  EXPECT_FALSE(Done("get_collect_1_1"));
  // A row's instant handler runs before the handler of the room the player is in.
  EXPECT_EQ(ran, (V{"get_key@instant", "get_key@rm_a"}));
  EXPECT_TRUE(forcing_seen);
  EXPECT_FALSE(panel().is_progress_executing_now);
  // Forcing does not mark the row started.
  EXPECT_EQ(track()["get_key"]["start"], 0);
}

TEST_F(CheaterProgress, QWaitsWhileAZoneAnimatesButTheStepButtonDoesNot) {
  auto* zone = engine.modules.Get<game::SubroomImpl>(game::SubroomImpl::kName);
  ASSERT_TRUE(zone);
  // Set by hand to stand for a zone in mid-animation, which holds back the key but not the button.
  zone->subroom_anim = true;
  Key(81);
  EXPECT_FALSE(Done("opn_a"));
  AltF1();
  Tap("spr_cheater_progress_back");
  Tap(game::cheater_obj::kStep);
  EXPECT_TRUE(Done("opn_a"));
}

// ProgressFind gives 2 here, and the end row is included. Row 3 is done and skipped, so 2, 4, 5
// and 6 are forced with two handlers each, which makes the eight entries; row 7 lies past the end.
TEST_F(CheaterProgress, ARunForcesEveryRowNotDoneUpToTheChosenOneInStoryOrder) {
  SetDone({"opn_a", "get_collect_1_1"});
  panel().ProgressExecute(panel().ProgressFind(), 6);
  for (const char* e : {"get_key", "use_key", "get_screensaver_1_2", "opn_b"}) EXPECT_TRUE(Done(e)) << e;
  EXPECT_FALSE(Done("get_cup"));
  EXPECT_EQ(ran, (V{"get_key@instant", "get_key@rm_a", "use_key@instant", "use_key@rm_a", "get_screensaver_1_2@instant",
                    "get_screensaver_1_2@rm_a", "opn_b@instant", "opn_b@rm_a"}));
}

// The row counts as done at once, but its room handler stays queued until the player enters rm_b,
// and then runs just once.
TEST_F(CheaterProgress, HandlersOfAnotherRoomWaitForIt) {
  panel().ProgressExecute(1, 7);
  EXPECT_TRUE(Done("get_cup"));
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "get_cup@rm_b"), 0);
  game.common.GotoRoom("rm_b", 1, false);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "get_cup@rm_b"), 1);
}

TEST_F(CheaterProgress, WithEveryRowDoneTheLastRowForcesNothing) {
  for (const std::string& r : kRows) track()[r] = Json{{"done", 1}, {"start", 1}};
  game.cmn.AddSubscriber(
      "waiting", [this] { ran.push_back("waiting@rm_a"); }, "rm_a");
  // This handler belongs to no row. It shows that the call still lets the waiting queue run
  // although it forces nothing.
  game.common.AddSubscribersToQueue("waiting");
  const int switches = engine.Switches();
  panel().ProgressExecute(panel().ProgressFind(), 7);
  NextFrame();
  EXPECT_EQ(ran, (V{"waiting@rm_a"}));
  // An unchanged number of switches shows that the last row was not taken for an earlier one to
  // rewind to.
  EXPECT_EQ(engine.Switches(), switches);
}

TEST_F(CheaterProgress, ABonusRowAloneWritesItsRecordOnce) {
  panel().ProgressExecuteOne(5);
  EXPECT_TRUE(Done("get_screensaver_1_2"));
  EXPECT_FALSE(Done("opn_a"));
  // The two bonus kinds keep different records: a screensaver gets done and idx, a collected find
  // only done.
  EXPECT_EQ(global()["screensavers"]["get_screensaver_1_2"], (Json{{"done", 1}, {"idx", 2}}));
  panel().ProgressExecuteOne(3);
  EXPECT_EQ(global()["collect"]["get_collect_1_1"], (Json{{"done", 1}}));
  EXPECT_EQ(ran, (V{"get_screensaver_1_2@instant", "get_screensaver_1_2@rm_a", "get_collect_1_1@instant",
                    "get_collect_1_1@rm_a"}));
  // Done already: nothing written, nothing queued.
  global()["collect"]["get_collect_1_1"] = Json{{"done", 1}, {"mine", true}};
  ran.clear();
  panel().ProgressExecuteOne(3);
  EXPECT_TRUE(ran.empty());
  // The added mark would be lost if the record were written again.
  EXPECT_EQ(global()["collect"]["get_collect_1_1"]["mine"], true);
}

TEST_F(CheaterProgress, ARevertRestartsTheChapterAndReplaysItUpToTheRow) {
  for (const char* e : {"opn_a", "get_key", "get_collect_1_1", "use_key", "get_screensaver_1_2"})
    track()[e] = Json{{"done", 1}, {"start", 1}};
  // The player stands in rm_b before the revert, so coming back there afterwards is a real check
  // and not just the chapter's starting room.
  game.common.GotoRoom("rm_b", 1, false);
  FinishSwitch();
  track()["common"]["map"] = Json{{"rm_a", 1}, {"rm_b", 1}};
  // Earned outside the story: a find, a piece placed in the secret room, an achievement, the global map.
  global()["collect"] = Json{{"get_collect_1_1", {{"done", 1}}}};
  global()["screensavers"] =
      Json{{"count", {1, 0, 0, 0}}, {"get_screensaver_1_2", {{"done", 1}, {"idx", 1}, {"set", 1}}}};
  global()["achievements"]["count"]["win_ho"] = 4;
  global()["map"] = Json{{"seen", 1}};
  // Kept from before the revert, to be compared entry by entry at the end.
  const Json earned = Json{{"collect", global()["collect"]},
                           {"screensavers", global()["screensavers"]},
                           {"achievements", global()["achievements"]},
                           {"map", global()["map"]}};
  const int starts = static_cast<int>(level_starts.size());

  // Five rows are done, so ProgressFind gives 6, and the target 2 lies before it: this is a revert
  // and not a run.
  panel().ProgressExecute(panel().ProgressFind(), 2);
  EXPECT_FALSE(panel().is_progress_executing_now);
  // Nothing is replayed yet. The row to stop at and the room to return to are left in the global
  // record, where they outlive the restart that comes with the next frame.
  EXPECT_EQ(global()["is_waiting_to_revert_progress"], 2);
  EXPECT_EQ(global()["cheater_go_to_room"], "rm_b");
  NextFrame();
  FinishSwitch();

  ASSERT_EQ(static_cast<int>(level_starts.size()), starts + 1);
  EXPECT_EQ(level_starts.back(), std::optional<std::string>("1"));
  EXPECT_TRUE(Done("opn_a"));
  EXPECT_TRUE(Done("get_key"));
  for (const char* e : {"get_collect_1_1", "use_key", "get_screensaver_1_2", "opn_b", "get_cup"})
    EXPECT_FALSE(Done(e)) << e;
  // The map record of before (which the return to the room then adds to).
  EXPECT_EQ(track()["common"]["map"]["rm_a"], 1);
  EXPECT_EQ(track()["common"]["map"]["rm_b"], 1);
  // The notes for the revert have to be gone once used, so that a later chapter start finds none
  // pending.
  for (const char* k : {"is_waiting_to_revert_progress", "cheater_go_to_room", "saved_map_progress"})
    EXPECT_FALSE(global().contains(k)) << k;
  // This test never pressed Alt+F1: the revert itself brings the panel back on the screen, whereas
  // a plain reset leaves it hidden.
  EXPECT_TRUE(panel().OnScreen());
  EXPECT_EQ(game.room.GetCurrent(), "rm_b");
  // The find stays in the global record although its row in the track is no longer done, since the
  // replay stops before it.
  for (auto it = earned.begin(); it != earned.end(); ++it) EXPECT_EQ(global()[it.key()], it.value()) << it.key();
}

TEST_F(CheaterProgress, ARevertWithoutAChapterKeyIsRefused) {
  SetDone({"opn_a", "get_key"});
  track()["common"]["chapter"] = "levelexp";
  const int switches = engine.Switches();
  // Going from row 3 back to row 1 asks for a revert. It has to be refused before anything is
  // touched, so no switch happens, no note is left and the done rows stay.
  panel().ProgressExecute(3, 1);
  NextFrame();
  EXPECT_EQ(engine.Switches(), switches);
  EXPECT_TRUE(LogHas("[cheater]: the progress of \"levelexp\" cannot be reverted"));
  EXPECT_FALSE(global().contains("is_waiting_to_revert_progress"));
  EXPECT_TRUE(Done("get_key"));
}

TEST_F(CheaterProgress, NothingIsForcedInTheMenuLevel) {
  game.cmn.is_inmenunow = true;
  // The whole global record is compared, so a write by the key, the run or the single row would
  // show.
  const Json before = global();
  Key(81);
  panel().ProgressExecute(1, 3);
  panel().ProgressExecuteOne(3);
  EXPECT_EQ(global(), before);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(LogHas("[cheater]: no chapter is played in the menu"));
}

}  // namespace
}  // namespace curio::test
