// The key tasks of chapter 1 as a player meets them: each task note gives its task while its work is still to
// do, and never puts an earlier task back over a later one.
#include "tests/game/levels/level1/rooms_fixture.hpp"

namespace curio::test {
namespace {

class Level1Tasks : public Level1Rooms {};

// A mother's note left lying is taken at the next opening of its room; once the step it asks for is done, its
// task would send the player to work already done.
TEST_F(Level1Tasks, AMothersNoteGivesItsTaskOnlyWhileItsWorkIsToDo) {
  for (const bool worked : {false, true}) {
    SCOPED_TRACE(worked);
    story = {};
    track() = engine::Json::object();
    DoneBefore("get_hook1");
    if (worked) Done({"use_glassplate1", "use_magicdust1"});
    hold_dialogues = true;
    Enter("rm_worldshall1");
    EXPECT_EQ(story.tasks, worked ? std::vector<std::string>{} : std::vector<std::string>{"task_1_9"});
    EXPECT_EQ(track()["dlg_level1_inv_mother1_3"]["task_1_9"], true);
    EXPECT_FALSE(Exists("obj_level1_inv_task_1_9"));
  }
}

// The shop's two notes are in the room: the first from the first entry on, the second once the guardian video
// has ended.
TEST_F(Level1Tasks, TheShopsNotesGiveTheirTasks) {
  DoneBefore("opn_souvenirshop1");
  Enter("rm_souvenirshop1");
  ASSERT_TRUE(Exists("obj_souvenirshop1_task_1_4"));
  EXPECT_EQ(Tap("obj_souvenirshop1_task_1_4"), "obj_souvenirshop1_task_1_4");
  EXPECT_EQ(story.tasks, (std::vector<std::string>{"task_1_4"}));
  EXPECT_FALSE(Exists("obj_souvenirshop1_task_1_4"));

  story = {};
  DoneBefore("see_souvenirshop1_guardian1");
  track()["opn_souvenirshop1"]["task_1_4"] = true;
  Enter("rm_souvenirshop1");
  for (int i = 0; i < 100 && !IsDone("see_souvenirshop1_guardian1"); ++i) Advance(0.5);
  ASSERT_TRUE(IsDone("see_souvenirshop1_guardian1"));
  EXPECT_EQ(Tap("obj_souvenirshop1_task_1_5"), "obj_souvenirshop1_task_1_5");
  EXPECT_EQ(story.tasks, (std::vector<std::string>{"task_1_5"}));
}

}  // namespace
}  // namespace curio::test
