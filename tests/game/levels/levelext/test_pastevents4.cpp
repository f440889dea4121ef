// The past events: a riddle text in three stages of four coloured words; a stage's words alone take input, each
// find turns its word to the found colour, a stage's last find sends smoke and the next riddle, a saved game
// comes back in its stage with its words coloured, and the twelfth find wins the cube of data.
#include <string>
#include <vector>

#include "game/levels/levelext/ho_pastevents4/ho_pastevents4.hpp"
#include "game/rooms/word_stages.hpp"
#include "game/widgets/panel_items.hpp"
#include "scenesext_fixture.hpp"

namespace curio::test {
namespace {

TEST(PastWordStages, StagesPlacesAndTheSavedStageKeptInRange) {
  const game::WordStages w(3, 4);
  const struct {
    int task, stage, place;
  } cases[] = {{1, 1, 1}, {4, 1, 4}, {5, 2, 1}, {8, 2, 4}, {9, 3, 1}, {12, 3, 4}, {0, 0, 0}, {13, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(w.StageOf(c.task), c.stage) << c.task;
    EXPECT_EQ(w.PlaceOf(c.task), c.place) << c.task;
  }
  // A damaged save's stage is brought back into range.
  EXPECT_EQ(w.Clamp(0), 1);
  EXPECT_EQ(w.Clamp(2), 2);
  EXPECT_EQ(w.Clamp(4), 4);
  EXPECT_EQ(w.Clamp(9), 4);
}

class Pastevents4 : public LevelextScenes {
 protected:
  static constexpr double kPastFind = 1.1;    // the find effect
  static constexpr double kPastChange = 1.7;  // the wait, the smoke and the text's fades
  const std::vector<std::string> words = {"world",     "annagray", "staff",    "portal",     "luck",    "time",
                                          "footsteps", "taught",   "poisoned", "protection", "control", "magic"};
  void SetUp() override {
    LevelextScenes::SetUp();
    rooms.push_back("rm_worldshall4");
    With("ho_pastevents4", {"opn_pastevents4", "win_pastevents4"});
  }
  static std::string Obj(const std::string& w) { return "spr_pastevents4_" + w; }
  Json& entry() { return track()["win_pastevents4"]; }
  engine::Object& Text() { return O("txt_pastevents4_task"); }
  std::string Param(int p) { return Text().more->params[p]; }
  std::vector<std::string> Tappable() {
    std::vector<std::string> out;
    for (const std::string& w : words)
      if (In(Obj(w))) out.push_back(w);
    return out;
  }
  void Find(const std::string& w) { EXPECT_EQ(Tap(Obj(w)), Obj(w)) << w; }
  void Stage(int s) {
    for (int i = 0; i < 4; ++i) Find(words[(s - 1) * 4 + i]);
  }
};

TEST_F(Pastevents4, StagesChangeThroughTheSmokeAndTheLastWordWinsTheCube) {
  Play();
  RecordAdds();
  Goto("ho_pastevents4");
  EXPECT_EQ(Text().text_key, "tsk_pastevents4_task1");
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(Param(p), game::WordStages::kToFind);
  EXPECT_EQ(Tappable(), (std::vector<std::string>{"world", "annagray", "staff", "portal"}));
  EXPECT_EQ(entry()["count"], Json::array({4, 4, 4}));
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(O("obj_int_taskpanel").alpha, 0);

  // The find effect takes the staff away showing its second picture.
  std::string staff_picture;
  engine.scene.OnDelete([&staff_picture](engine::Object& o) {
    if (o.name == "spr_pastevents4_staff") staff_picture = o.picture;
  });
  Find("staff");
  Advance(kPastFind);
  EXPECT_EQ(staff_picture, "assets/levels/levelext/ho_pastevents4/layers/staff");
  EXPECT_EQ(Param(3), game::WordStages::kFound);
  EXPECT_EQ(entry()["count"], Json::array({3, 4, 4}));
  for (const char* w : {"world", "annagray", "portal"}) Find(w);
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_TRUE(Locked());
  // The new stage's words wait for the smoke.
  Advance(0.3);
  EXPECT_TRUE(Tappable().empty());
  Advance(kPastChange);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Text().text_key, "tsk_pastevents4_task2");
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(Param(p), game::WordStages::kToFind);
  EXPECT_EQ(Tappable(), (std::vector<std::string>{"luck", "time", "footsteps", "taught"}));
  Stage(2);
  Advance(kPastChange + kPastFind);
  Stage(3);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["stage"], 4);
  Advance(kPastFind);
  WinAndReturn();
  EXPECT_EQ(added, (std::vector<std::string>{"inv_cubeofdata4"}));
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall4");
  EXPECT_FALSE(Locked());
}

TEST_F(Pastevents4, ASavedGameComesBackInItsStageWithItsWordsColoured) {
  Play();
  Goto("ho_pastevents4");
  Stage(1);
  Advance(kPastChange + kPastFind);
  Find("luck");
  Find("footsteps");
  Advance(kPastFind);
  Goto("rm_worldshall4");
  Reload();
  Goto("ho_pastevents4");
  EXPECT_EQ(Text().text_key, "tsk_pastevents4_task2");
  EXPECT_EQ(Param(1), game::WordStages::kFound);
  EXPECT_EQ(Param(2), game::WordStages::kToFind);
  EXPECT_EQ(Param(3), game::WordStages::kFound);
  EXPECT_EQ(Tappable(), (std::vector<std::string>{"time", "taught"}));
  EXPECT_EQ(entry()["count"][1], 2);
  // Hints go only to this stage's words still to find.
  game::panel_items::HintChoice choice;
  for (const Json& row : panel.tasks) game::panel_items::Offer(engine, row["hint"], choice);
  ASSERT_EQ(choice.candidates.size(), 2u);
  for (const Json* c : choice.candidates) EXPECT_TRUE(In((*c)[0].get<std::string>()));
}

TEST_F(Pastevents4, ASaveBetweenAStagesLastFindAndTheSmokeOpensInTheNextStage) {
  Play();
  Goto("ho_pastevents4");
  Stage(1);
  Goto("rm_worldshall4");
  Reload();
  Goto("ho_pastevents4");
  EXPECT_EQ(Text().text_key, "tsk_pastevents4_task2");
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(Param(p), game::WordStages::kToFind);
  EXPECT_EQ(Tappable(), (std::vector<std::string>{"luck", "time", "footsteps", "taught"}));
  EXPECT_FALSE(Locked());
}

TEST_F(Pastevents4, ReplayRebuildsThroughTheReplayRoom) {
  rooms.push_back("rm_replayroom");
  Play();
  game.prg.current = "rpl";
  global()["currentprogress"] = "rpl";
  global()["progress"]["rpl"] = track();
  Goto("ho_pastevents4");
  EXPECT_EQ(replay_asked, (std::vector<std::string>{"ho_pastevents4"}));
}

}  // namespace
}  // namespace curio::test
