// The won request of chapter 3's scenes: a tap on a scene's reward picture sends it, and it wins a scene only
// once every task is found.
#include <string>

#include "scenes3_fixture.hpp"

namespace curio::test {
namespace {

class SceneWins3 : public Level3Scenes {};

TEST_F(SceneWins3, ATapOnTheRewardPictureWinsNothingBeforeTheTasksAreDone) {
  for (const char* s : {"historyofevents3", "powersremoval3", "reserveelements3"})
    With(std::string("ho_") + s, {std::string("opn_") + s, std::string("win_") + s});
  Play();
  for (const std::string s : {"historyofevents3", "powersremoval3", "reserveelements3"}) {
    SCOPED_TRACE(s);
    Goto("ho_" + s);
    // Scene data may let the picture take input during play: a tap on it must not end the scene.
    const std::string picture = "spr_" + s + "_win";
    engine::Object& p = O(picture);
    p.visible = p.active = p.input = true;
    p.z = 100;
    EXPECT_EQ(Tap(picture), picture);
    Advance(3);
    EXPECT_EQ(track()["win_" + s]["done"], 0);
    EXPECT_TRUE(panel.task_shown);
    EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(game.room.GetCurrent(), "ho_" + s);
    EXPECT_TRUE(LogHas("Hidden-object scene ho_" + s + ": won request before its tasks are done, ignored"));
  }
}

}  // namespace
}  // namespace curio::test
