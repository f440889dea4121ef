// The staged scene of chapter 3 played by taps: three stages one after the other with their texts, line colours
// and narrations, the three-part object of the second stage, the win, and what a saved game brings back.
#include <string>

#include "game/levels/level3/ho_historyofevents3/ho_historyofevents3.hpp"
#include "scenes3_fixture.hpp"

namespace curio::test {
namespace {

using HistoryScene = game::HoHistoryofevents3;
constexpr const char* kText = "txt_historyofevents3_task";

class History : public Level3Scenes {
 protected:
  void SetUp() override {
    Level3Scenes::SetUp();
    With(HistoryScene::kName, {"opn_historyofevents3", "win_historyofevents3"});
  }
  Json& entry() { return track()["win_historyofevents3"]; }
  HistoryScene& scene() { return *engine.modules.Get<HistoryScene>(HistoryScene::kName); }
  static std::string S(const std::string& task) { return "spr_historyofevents3_" + task; }
  void Find(const std::string& task) { EXPECT_EQ(Tap(S(task)), S(task)); }
  std::string Param(int n) { return O(kText).more->params[n]; }
  int Voice(int stage) { return Sounds("audio/level3/voc/aud_ho_historyofevents3_" + std::to_string(stage) + "_voc"); }
  void StageOne() {
    for (const char* t : {"obj1_1", "obj1_2", "obj1_3", "obj1_4"}) Find(t);
    Advance(2.01);
  }
  int Open() {
    int n = 0;
    for (const Json& row : panel.tasks) n += row["count"].get<int>();
    return n;
  }
};

TEST_F(History, ThreeStagesByTapsWithTheirNarrationsToTheWin) {
  Play();
  Goto(HistoryScene::kName);
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(entry()["count"], Json::array({4, 5, 4}));
  EXPECT_EQ(entry()["subtasks"], 3);
  EXPECT_EQ(entry()["voice_flag"], true);
  EXPECT_EQ(O(kText).text_key, "tsk_historyofevents3_task1");
  EXPECT_EQ(Param(0), "(x3)");
  EXPECT_EQ(Voice(1), 1);
  ASSERT_EQ(panel.tasks.size(), 11u);
  EXPECT_EQ(panel.tasks[4]["count"], 3);
  EXPECT_EQ(panel.tasks[4]["hint"].size(), 3u);
  EXPECT_EQ(Open(), 13);
  // The narration's timer ends it after the stage's time.
  EXPECT_TRUE(scene().NarrationPlaying());
  Advance(12.01);
  EXPECT_FALSE(scene().NarrationPlaying());

  // Objects of a later stage take no tap.
  EXPECT_NE(Tap(S("obj2_2")), S("obj2_2"));
  Find("obj1_2");
  EXPECT_EQ(Param(2), HistoryScene::kFoundColour);
  EXPECT_EQ(Param(1), HistoryScene::kToFind);
  for (const char* t : {"obj1_1", "obj1_3"}) Find(t);
  EXPECT_EQ(entry()["count"], Json::array({1, 5, 4}));
  Find("obj1_4");
  // The stage change: input locked for two seconds, then the second picture, text and narration.
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_TRUE(Locked());
  Advance(1.99);
  EXPECT_TRUE(Locked());
  Advance(0.02);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(kText).text_key, "tsk_historyofevents3_task2");
  for (int line = 1; line <= 4; ++line) EXPECT_EQ(Param(line), HistoryScene::kToFind) << line;
  EXPECT_EQ(Voice(2), 1);
  EXPECT_FALSE(O("obj_historyofevents3_obj1").active);
  EXPECT_DOUBLE_EQ(O("obj_historyofevents3_obj2").alpha, 1);
  EXPECT_EQ(Sounds("audio/level3/sfx/aud_ho_historyofevents3_1"), 1);

  // The three parts, interleaved with the single objects: the counter counts down, line 1 turns with the last.
  Find("obj2_1_2");
  EXPECT_EQ(Param(0), "(x2)");
  Find("obj2_2");
  Find("obj2_1_3");
  EXPECT_EQ(Param(0), "(x1)");
  Find("obj2_3");
  EXPECT_EQ(Param(1), HistoryScene::kToFind);
  EXPECT_EQ(entry()["stage"], 2);
  Find("obj2_1_1");
  EXPECT_EQ(Param(0), "");
  EXPECT_EQ(Param(1), HistoryScene::kFoundColour);
  EXPECT_EQ(entry()["subtasks"], 0);
  Advance(2.01);
  EXPECT_EQ(O(kText).text_key, "tsk_historyofevents3_task3");

  for (const char* t : {"obj3_1", "obj3_2", "obj3_3", "obj3_4"}) Find(t);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["stage"], 4);
  // No stage change after the third: input stays locked for the win.
  Advance(3);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Voice(3), 1);
  RecordAdds();
  WinAndReturn();
  EXPECT_EQ(added, std::vector<std::string>{"inv_ansuzrune3"});
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall3");
  EXPECT_FALSE(Has("obj_historyofevents3_panel"));
  EXPECT_FALSE(Locked());
}

TEST_F(History, ASaveInTheSecondStageWithTwoPartsFoundResumesIt) {
  Play();
  Goto(HistoryScene::kName);
  StageOne();
  Find("obj2_1_1");
  Find("obj2_1_3");
  // Leaving stops the narration and its timer; the save keeps stage, counters and parts.
  EXPECT_TRUE(engine.timers.Playing("tmr_historyofevents3_voc"));
  Goto("rm_worldshall3");
  EXPECT_FALSE(engine.timers.Playing("tmr_historyofevents3_voc"));
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_EQ(entry()["count"], Json::array({1, 3, 4}));
  EXPECT_EQ(entry()["subtasks"], 1);
  const int voices = Voice(1) + Voice(2);
  Reload();
  Goto(HistoryScene::kName);
  EXPECT_EQ(Voice(1) + Voice(2), voices);  // no narration again on entering
  EXPECT_EQ(O(kText).text_key, "tsk_historyofevents3_task2");
  EXPECT_EQ(Param(0), "(x1)");
  EXPECT_EQ(Param(1), HistoryScene::kToFind);
  EXPECT_FALSE(Has(S("obj2_1_1")));
  EXPECT_FALSE(Has(S("obj2_1_3")));
  EXPECT_FALSE(O("obj_historyofevents3_obj1").active);
  for (const char* t : {"obj2_1_2", "obj2_2", "obj2_3"}) EXPECT_TRUE(In(S(t))) << t;
  EXPECT_FALSE(In(S("obj3_1")));
  EXPECT_EQ(Open(), 1 + 2 + 4);
  for (const char* t : {"obj2_2", "obj2_3", "obj2_1_2"}) Find(t);
  Advance(2.01);
  EXPECT_EQ(entry()["stage"], 3);
  for (const char* t : {"obj3_1", "obj3_2", "obj3_3", "obj3_4"}) Find(t);
  EXPECT_EQ(entry()["done"], 1);
}

// A save whose stage disagrees with its finds would leave nothing to find: the finds decide.
TEST_F(History, ASavedStageThatDisagreesWithTheFindsFollowsTheFinds) {
  Play();
  Goto(HistoryScene::kName);
  StageOne();
  Goto("rm_worldshall3");
  entry()["stage"] = 3;
  entry()["count"] = "broken";
  Reload();
  EXPECT_TRUE(LogHas("saved stage does not match the finds, stage 2 taken"));
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_EQ(entry()["count"], Json::array({0, 5, 4}));
  Goto(HistoryScene::kName);
  EXPECT_EQ(O(kText).text_key, "tsk_historyofevents3_task2");
  EXPECT_TRUE(In(S("obj2_2")));
}

}  // namespace
}  // namespace curio::test
