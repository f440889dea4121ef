// Q in the timed morphing search: the current task is taken whole and the search moves on, or, after the last
// task, the search is won with the result dialog.
#include "game/cheats/cheater.hpp"
#include "tests/game/rules/secret_fixture.hpp"

namespace curio::test {
namespace {

using game::SecretRules;

class CheaterSecret : public SecretSearchTest {
 protected:
  void SetUp() override {
    SecretSearchTest::SetUp();
    global()["currentprogress"] = "scr";
  }
  // Every task before `task` done, `task` started but not done.
  void DoneBefore(const std::string& task) {
    for (const std::string& s : SecretRules::Stages()) {
      if (s == task) break;
      track("scr")[SecretRules::Event(s)] = Json{{"done", 1}, {"start", 1}};
    }
    track("scr")[SecretRules::Event(task)] = Json{{"done", 0}, {"start", 1}};
    game.cmn.MorphingSecretLoad();
    ASSERT_EQ(Current(), task);
  }
  // Entries of the task not found yet, over the four rooms, and its sprites still in the scene.
  int Left(const std::string& task) {
    int n = 0;
    for (const Json& room : secret()["location"])
      for (const Json& found : room[task]) n += found.get<bool>() ? 0 : 1;
    return n;
  }
  int Sprites(const std::string& task) {
    int n = 0;
    for (const std::string& room : SecretRules::Rooms())
      for (int i = 1; i <= SecretRules::Count(task); ++i) {
        const std::string o = SecretRules::Object(room, task, i);
        n += engine.scene.Exists(o) + engine.scene.Exists(o + "_morph");
      }
    return n;
  }
  // The panel as a cheat build has it; the completion needs nothing of its scene.
  game::Cheater panel{game};
};

TEST_F(CheaterSecret, QTakesTheWholeTaskAndLeavesOneCameoToFindWhenTheLastTaskComesNext) {
  DoneBefore("lollipop");
  Found("rm_museum_scr", "lollipop", 2);
  ASSERT_EQ(Left("lollipop"), 19);
  // An earlier run marked every cameo found: the one chosen must still be there to find.
  for (const std::string& room : SecretRules::Rooms())
    for (int i = 1; i <= 2; ++i) Found(room, "cameo", i);
  panel.HotKey(81);
  EXPECT_TRUE(game.cmn.IsEventDone("get_lollipop_scr"));
  EXPECT_EQ(Left("lollipop"), 0);
  EXPECT_EQ(Sprites("lollipop"), 0);
  EXPECT_EQ(Current(), "cameo");
  EXPECT_EQ(Left("cameo"), 1);
  const std::string kept = secret()["curren_object"];
  EXPECT_TRUE(engine.scene.Exists(kept) && engine.scene.Exists(kept + "_morph")) << kept;
  EXPECT_EQ(Sprites("cameo"), 2);
  // The last task opens with its card.
  EXPECT_EQ(engine.scene.At(game::IntDialogScr::kText).more->params[0], engine.strings.Get("str_task_scr_cameo"));
}

TEST_F(CheaterSecret, QInTheLastTaskWinsTheSearchAndShowsBothTimesInWholeSeconds) {
  DoneBefore("cameo");
  sr().StartLastStage();
  StartStage();
  auto* clock = engine.modules.Get<game::IntTimerScr>("int_timer_scr");
  ASSERT_TRUE(clock->Running());
  track("scr")["common"]["gamestart"] = true;
  secret()["curr_time"] = 3725.9;
  secret()["best_time"] = 65.2;
  panel.HotKey(81);
  EXPECT_TRUE(game.cmn.IsEventDone("get_cameo_scr"));
  EXPECT_EQ(Left("cameo"), 0);
  EXPECT_FALSE(clock->Running());
  const engine::Object& text = engine.scene.At("txt_dialog_common");
  EXPECT_EQ(text.more->params[0], "1:2:5");
  EXPECT_EQ(text.more->params[1], "0:1:5");
  // The completion records no best time of its own.
  EXPECT_EQ(secret()["best_time"], 65.2);
  EXPECT_EQ(secret()["tutorial_complete"], true);
  EXPECT_EQ(track("scr")["common"]["gamewin"], true);
  EXPECT_EQ(track("scr")["common"]["gamestart"], false);
  EXPECT_EQ(game.interface.widgets.window.Stack(), std::vector<std::string>{"wnd_dialog_common"});
  auto* dialog = engine.modules.Get<game::dialogs::DialogCommon>("dialog_common");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->current, std::optional<std::string>("finishsecretroom"));
}

TEST_F(CheaterSecret, WithoutACurrentTaskQCompletesNothing) {
  const Json before = global();
  panel.HotKey(81);
  EXPECT_EQ(global(), before);
  EXPECT_TRUE(LogHas("[cheater]: the timed search has no current task, so Q completes none"));
}

}  // namespace
}  // namespace curio::test
