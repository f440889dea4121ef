/*
 * Checks what follows from marking a story event done: the flags in its track entry, then the
 * counters and statistics sent through the scripted bridge. The fixture starts the shell, makes a
 * profile and picks the "std" progress type. The tests then mark events with SetEventDone and
 * compare track() and global(), which hold the stored state, with Stats() and Named(), which hold
 * what was sent. Counters build up within a test, so the order of the marks matters.
 */
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class ProgressEvents : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseScriptedBridge();
    Start();
    MakeProfile();
    // Has to come after Start, since a start empties the current progress type, and with none set
    // SetEventDone writes no entry.
    game.prg.current = "std";
  }
};

TEST_F(ProgressEvents, MarkAndTest) {
  track()["get_key"] = Json{{"done", 0}, {"start", 0}};
  EXPECT_FALSE(game.cmn.IsEventDone("get_key"));
  game.cmn.SetEventStart("get_key");
  EXPECT_TRUE(game.cmn.IsEventStart("get_key"));
  EXPECT_FALSE(game.cmn.IsEventDone("get_key"));
  game.cmn.SetEventDone("get_key");
  EXPECT_TRUE(game.cmn.IsEventDone("get_key"));

  // Done without start is not started.
  track()["use_key"] = Json{{"done", 1}, {"start", 0}, {"found", {"a"}}};
  EXPECT_FALSE(game.cmn.IsEventStart("use_key"));
  EXPECT_TRUE(game.cmn.IsEventDone("use_key"));
}

TEST_F(ProgressEvents, AnEventWithoutEntryIsNeitherDoneNorStarted) {
  EXPECT_FALSE(game.cmn.IsEventDone("get_nothing"));
  EXPECT_FALSE(game.cmn.IsEventStart("get_nothing"));
  // Asking about an unknown event must not create an entry for it.
  EXPECT_FALSE(track().contains("get_nothing"));
  // Marking one makes its entry.
  game.cmn.SetEventDone("get_nothing");
  EXPECT_EQ(track()["get_nothing"]["done"], 1);
  // In the menu no progress type is in play: nothing is written, a line tells why.
  game.prg.current.clear();
  game.cmn.SetEventDone("get_other");
  EXPECT_FALSE(track().contains("get_other"));
  EXPECT_TRUE(LogHas("get_other"));
}

TEST_F(ProgressEvents, AStepMarkedAgainIsCountedOnce) {
  global()["hint_counter"] = 4;
  // Only use_key is listed for the chapter, so get_key raises the overall count but not level1's
  // count or the main story percentage.
  game.port.progress["level1"] = {"use_key"};
  game.cmn.SetEventDone("get_key");
  game.cmn.SetEventDone("get_key");
  game.cmn.SetEventDone("use_key");
  game.cmn.SetEventDone("use_key");
  // Four marks of two events count as 2, and the second LevelUp carries that same number as its
  // level.
  EXPECT_EQ(global()["progress_count"], 2);
  auto ups = Stats("LevelUp");
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[1]["level"], 2);
  EXPECT_EQ(bridge().Last("analytics.hint_count")->fields["count"], 4);
  EXPECT_EQ(global()["level1_progress_count"], 1);
  EXPECT_EQ(Stats("GameProgressMain").size(), 1u);
}

TEST_F(ProgressEvents, StoryPercentages) {
  game.port.progress["level1"] = {"opn_a", "use_b"};
  game.port.progress["level2"] = {"win_c"};
  game.port.progress["level3"] = {"win_absorption3"};
  game.port.progress["levelext"] = {"win_x", "win_imprisonment4"};

  game.cmn.SetEventDone("use_b");
  auto main = Stats("GameProgressMain");
  ASSERT_EQ(main.size(), 1u);
  EXPECT_EQ(main[0]["game_progress_main"], "25.00 %");
  EXPECT_EQ(main[0]["progress_name"], "use_b");

  // Chapter 2 steps count only while the main track plays chapter 2.
  game.cmn.SetEventDone("win_c");
  EXPECT_EQ(Stats("GameProgressMain").size(), 1u);
  track()["common"]["chapter"] = "level2";
  // The first mark left win_c done, and a repeated mark counts for nothing, so the flag is cleared
  // to make the next one count.
  track()["win_c"]["done"] = 0;
  game.cmn.SetEventDone("win_c");
  // Three of the four main steps, though opn_a was never marked: this fits level1's whole list (2)
  // plus win_c (1), 3 / 4.
  EXPECT_EQ(Stats("GameProgressMain").back()["game_progress_main"], "75.00 %");

  track()["common"]["chapter"] = "level3";
  game.cmn.SetEventDone("win_absorption3");
  EXPECT_EQ(Stats("GameProgressMain").back()["game_progress_main"], "100.00 %");

  // An event in no list changes no counter.
  game.cmn.SetEventDone("use_unlisted");
  EXPECT_EQ(Stats("GameProgressMain").size(), 3u);

  track("ext")["common"]["chapter"] = "levelext";
  game.cmn.SetEventDone("win_x");
  // The bonus has its own scale: one of the two levelext steps is 50.00 %, and the four main steps
  // play no part.
  EXPECT_EQ(Stats("GameProgressBonus").back()["game_progress_bonus"], "50.00 %");
  game.cmn.SetEventDone("win_imprisonment4");
  EXPECT_EQ(Stats("GameProgressBonus").back()["game_progress_bonus"], "100.00 %");
}

TEST_F(ProgressEvents, MiniGameWinsOnADevice) {
  engine.settings.platform = "ios";
  bridge().UseLedger();
  AddRoom("level1", "mg_lock1");
  AddRoom("level1", "ho_desk1");
  engine.modules.Load(game::ModulePath("level1", "mg_lock1"));
  engine.modules.Load(game::ModulePath("level1", "ho_desk1"));
  game.room.Switch("mg_lock1");
  FinishSwitch();

  game.port.skip_mg = true;
  game.cmn.SetEventDone("win_lock1");
  auto done = Stats("CompleteMiniGame");
  ASSERT_EQ(done.size(), 1u);
  // The room name without its "mg_" prefix, then the full event name.
  EXPECT_EQ(done[0]["mg_name"], "lock1|win_lock1");
  EXPECT_EQ(done[0]["skip"], "true");
  // The skip flag is used up by the win it describes, so it cannot mark a later win as skipped.
  EXPECT_FALSE(game.port.skip_mg);
  EXPECT_EQ(global()["level"], 1);
  ASSERT_EQ(Named("levelUp").size(), 1u);
  auto finish = Named("finishProgressionEvent");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(finish[0]["eventName"], "mg_lock1");
  EXPECT_EQ(finish[0]["duration"], 9999);           // no stopwatch ran
  EXPECT_GE(finish[0]["spent"].get<double>(), 20);  // a skipped game costs at least the skip

  game.cmn.SetEventDone("get_key");
  EXPECT_EQ(Stats("GetItem").back()["item"], "key");

  // A win while a hidden-object scene is on screen sends none of these.
  game.room.Switch("ho_desk1");
  FinishSwitch();
  game.cmn.SetEventDone("win_desk1");
  EXPECT_EQ(Stats("CompleteMiniGame").size(), 1u);
}

}  // namespace
}  // namespace curio::test
