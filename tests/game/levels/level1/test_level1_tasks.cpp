// The key tasks of chapter 1 as a player meets them: each task note gives its task while its work is still to
// do, and never puts an earlier task back over a later one.
#include "game/levels/level1/mod_level1_inv.hpp"
#include "tests/game/levels/level1/rooms_fixture.hpp"

namespace curio::test {
namespace {

class Level1Tasks : public Level1Rooms {};

// A mother's note left lying is taken at the next opening of its room; once the step it asks for is done, its
// task would send the player to work already done.
TEST_F(Level1Tasks, AMothersNoteGivesItsTaskOnlyWhileItsWorkIsToDo) {
  for (const bool worked : {false, true}) {
    SCOPED_TRACE(worked);
    Forget();
    track() = engine::Json::object();
    DoneBefore("get_hook1");
    if (worked) Mark({"use_glassplate1", "use_magicdust1"});
    hold_dialogues = true;
    EnterRoom("rm_worldshall1");
    EXPECT_EQ(tasks, worked ? std::vector<std::string>{} : std::vector<std::string>{"task_1_9"});
    EXPECT_EQ(track()["dlg_level1_inv_mother1_3"]["task_1_9"], true);
    EXPECT_FALSE(Has("obj_level1_inv_task_1_9"));
  }
}

// The note the mother leaves is tapped after its work is done: it still shows its card, and its task replaces
// the older one the button shows; only a later task given meanwhile stays, with the note's card shown as done.
TEST_F(Level1Tasks, ATappedNoteShowsItsCardWhenItsWorkIsDoneAlready) {
  struct Case {
    const char* current;
    std::vector<std::string> given;
    std::vector<std::string> cards;
  } cases[] = {{"task_1_8", {"task_1_9"}, {}}, {"none", {"task_1_9"}, {}}, {"task_1_10", {}, {"task_1_9 done_task"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Forget();
    track() = engine::Json::object();
    DoneBefore("get_hook1");
    // The dust is used before the note is read.
    Mark({"use_glassplate1", "use_magicdust1"});
    hold_dialogues = true;
    // Entered before the dialogue's end leaves the note (an entry would take a note left lying).
    track()["dlg_level1_inv_mother1_3"]["task_1_9"] = true;
    EnterRoom("rm_worldshall1");
    track()["dlg_level1_inv_mother1_3"].erase("task_1_9");
    std::vector<std::string> cards;
    game.interface.DialogTaskShow = [&cards](const std::string& task, const std::string& state, game::Callback,
                                             game::Callback) { cards.push_back(task + " " + state); };
    // The note as the dialogue's end leaves it in the room.
    ASSERT_TRUE(engine.scene.Attach("obj_level1_inv_task_1_9", "rm_worldshall1"));
    engine.scene.At("obj_level1_inv_task_1_9").input = true;
    game.kelm_global()["task_current"] = c.current;
    tasks.clear();
    EXPECT_EQ(TapAt("obj_level1_inv_task_1_9"), "obj_level1_inv_task_1_9");
    EXPECT_EQ(tasks, c.given);
    EXPECT_EQ(cards, c.cards);
    EXPECT_FALSE(Has("obj_level1_inv_task_1_9"));
    EXPECT_EQ(track()["dlg_level1_inv_mother1_3"]["task_1_9"], true);
  }
}

// The shop's two notes are in the room: the first from the first entry on, the second once the guardian video
// has ended.
TEST_F(Level1Tasks, TheShopsNotesGiveTheirTasks) {
  LoadBefore("opn_souvenirshop1", "rm_souvenirshop1");
  ASSERT_TRUE(Has("obj_souvenirshop1_task_1_4"));
  EXPECT_EQ(TapAt("obj_souvenirshop1_task_1_4"), "obj_souvenirshop1_task_1_4");
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_1_4"}));
  EXPECT_FALSE(Has("obj_souvenirshop1_task_1_4"));

  Forget();
  DoneBefore("see_souvenirshop1_guardian1");
  track()["opn_souvenirshop1"]["task_1_4"] = true;
  EnterRoom("rm_souvenirshop1");
  for (int i = 0; i < 100 && !Done("see_souvenirshop1_guardian1"); ++i) Advance(0.5);
  ASSERT_TRUE(Done("see_souvenirshop1_guardian1"));
  EXPECT_EQ(TapAt("obj_souvenirshop1_task_1_5"), "obj_souvenirshop1_task_1_5");
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_1_5"}));
}

}  // namespace
}  // namespace curio::test
