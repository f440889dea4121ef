// Chapter 1's hidden-object scenes: the personal file's pages, tools and strip, the money scene's interactive
// tasks, the identification scene's two phases, their wins, and what a saved game brings back.
#include "game/levels/level1/ho_hoidentification1/ho_hoidentification1.hpp"
#include "game/levels/level1/ho_homoney1/ho_homoney1.hpp"
#include "game/levels/level1/ho_hopersonalfile1/ho_hopersonalfile1.hpp"
#include "scenes_fixture.hpp"

namespace curio::test {
namespace {

constexpr const char* kFile = "ho_hopersonalfile1";

class PersonalFile : public Level1Scenes {
 protected:
  void SetUp() override {
    Level1Scenes::SetUp();
    With(kFile, {"opn_hopersonalfile1", "win_hopersonalfile1"});
  }
  Json& entry() { return track()["win_hopersonalfile1"]; }
  game::HoPersonalFile1& scene() { return *engine.modules.Get<game::HoPersonalFile1>(kFile); }
  bool In(int n) { return O("spr_hopersonalfile1_obj_" + std::to_string(n)).input; }
  void Tap(const std::string& o) { engine.scene.Fire(o, engine::Trigger::Down); }
  // Finds every task (the rules of pages and tools left aside), each one's strip move run to its end.
  void FindAll(int upto = 12) {
    for (int n = 1; n <= upto; ++n) {
      scene().Find(n);
      Advance(1.6);
    }
  }
};

TEST_F(PersonalFile, FirstPageToolRevealAndTheStripWindow) {
  Play();
  Goto(kFile);
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(entry()["completed"].size(), 12u);
  EXPECT_EQ(track()["opn_hopersonalfile1"]["done"], 1);
  EXPECT_EQ(O("txt_hopersonalfile1_page").text, "1/3");
  EXPECT_TRUE(In(1));
  EXPECT_TRUE(In(3));
  EXPECT_FALSE(In(2));  // until its tool is used
  for (int n = 4; n <= 12; ++n) EXPECT_FALSE(In(n)) << n;
  EXPECT_FALSE(O("spr_hopersonalfile1_left").input);
  EXPECT_TRUE(O("obj_hopersonalfile1_use_obj_2").input);
  EXPECT_FALSE(O("obj_hopersonalfile1_use_obj_6").input);
  ASSERT_EQ(panel.tasks.size(), 12u);
  EXPECT_EQ(panel.tasks[1]["name"], "tsk_hopersonalfile1_obj_2");
  EXPECT_EQ(panel.tasks[1]["hint"].size(), 4u);
  EXPECT_EQ(panel.tasks[0]["hint"].size(), 3u);
  EXPECT_EQ(O("obj_hopersonalfile1_tasks").more->crop, (engine::Rect{-285, -35, 570, 70}));

  // A tool dropped off its target stays; dropped on it, it plays the reveal and the flag is saved at its end.
  Tap("spr_hopersonalfile1_use_obj_2");
  engine.input.DragDrop("spr_hopersonalfile1_use_obj_2", 500, 150);
  EXPECT_TRUE(Has("spr_hopersonalfile1_use_obj_2"));
  EXPECT_FALSE(Locked());
  Tap("spr_hopersonalfile1_use_obj_2");
  engine.input.DragDropOn("spr_hopersonalfile1_use_obj_2", "obj_hopersonalfile1_use_obj_2");
  EXPECT_FALSE(Has("spr_hopersonalfile1_use_obj_2"));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(entry().contains("obj_2"));
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["obj_2"], true);
  EXPECT_TRUE(In(2));
  EXPECT_DOUBLE_EQ(O("spr_hopersonalfile1_obj_2").alpha, 1);

  // A find fades its strip picture in 1.0, then the later ones slide one slot left; input is locked 1.5.
  Tap("spr_hopersonalfile1_obj_1");
  EXPECT_EQ(panel.finds, std::vector<std::string>{"tsk_hopersonalfile1_obj_1"});
  EXPECT_EQ(entry()["completed"][0], true);
  EXPECT_TRUE(Locked());
  Advance(1.0);
  EXPECT_DOUBLE_EQ(O("spr_hopersonalfile1_task_1").alpha, 0);
  Advance(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(O("spr_hopersonalfile1_task_2").x, -237.5);
  EXPECT_DOUBLE_EQ(O("spr_hopersonalfile1_task_7").x, 237.5);
  EXPECT_DOUBLE_EQ(scene().Pos(12), 712.5);
  EXPECT_FALSE(In(7));  // task 7 entered the window, but lies on page 2

  // The right arrow turns the page: locked until the turn animation ends, the counter follows 0.3 in.
  Tap("spr_hopersonalfile1_right");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["stage"], 2);
  Advance(0.31);
  EXPECT_EQ(O("txt_hopersonalfile1_page").text, "2/3");
  Advance(0.7);
  EXPECT_FALSE(Locked());
  for (int n : {4, 5, 7}) EXPECT_TRUE(In(n)) << n;
  for (int n : {3, 6, 8, 9}) EXPECT_FALSE(In(n)) << n;
  EXPECT_TRUE(O("spr_hopersonalfile1_left").input);
  EXPECT_FALSE(O("spr_hopersonalfile1_mark_4").visible);
  EXPECT_TRUE(O("spr_hopersonalfile1_mark_6").visible);  // its tool is not used yet
  EXPECT_TRUE(O("spr_hopersonalfile1_mark_3").visible);

  // A save and reload: the saved page, the strip in the same slots, the revealed object and the marks.
  Goto("rm_policestation1");
  Reload();
  Goto(kFile);
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_DOUBLE_EQ(O("obj_hopersonalfile1_stage_1").alpha, 0);
  EXPECT_DOUBLE_EQ(O("obj_hopersonalfile1_stage_2").alpha, 1);
  EXPECT_FALSE(Has("spr_hopersonalfile1_obj_1"));
  EXPECT_DOUBLE_EQ(O("spr_hopersonalfile1_task_1").alpha, 0);
  EXPECT_DOUBLE_EQ(O("spr_hopersonalfile1_task_2").x, -237.5);
  EXPECT_FALSE(Has("spr_hopersonalfile1_use_obj_2"));
  for (int n : {4, 5, 7}) EXPECT_TRUE(In(n)) << n;
}

TEST_F(PersonalFile, WinActivatesTheButtonsAndReturnsToThePoliceStation) {
  Play();
  Goto(kFile);
  FindAll();
  EXPECT_EQ(entry()["done"], 1);
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  Advance(0.61);
  EXPECT_FALSE(Locked());
  PressWonDialog();
  EXPECT_EQ(game.room.GetCurrent(), "rm_policestation1");
  EXPECT_FALSE(Has("obj_hopersonalfile1_panel"));
  EXPECT_FALSE(Locked());
}

// Without its win picture no won dialog can open: the win still runs through and lets input go.
TEST_F(PersonalFile, MissingWinPictureNeverLeavesInputLocked) {
  Play();
  Goto(kFile);
  engine.scene.Delete("spr_hopersonalfile1_win");
  FindAll();
  EXPECT_EQ(entry()["done"], 1);
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  FinishSwitch();
  Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(game.room.GetCurrent(), "rm_policestation1");
  EXPECT_FALSE(Has("obj_hopersonalfile1_panel"));  // the win handler ran
  EXPECT_TRUE(LogHas("no win picture spr_hopersonalfile1_win"));
}

TEST_F(PersonalFile, HintAreasOnAFinishedPagePointBackOrOn) {
  Play();
  Goto(kFile);
  for (int n : {1, 2, 3}) {
    scene().Find(n);
    Advance(1.6);
  }
  scene().PreHint();
  EXPECT_FALSE(O("obj_hopersonalfile1_left").input);
  EXPECT_TRUE(O("obj_hopersonalfile1_right").input);
  // An arrow press before page 1 does nothing.
  scene().Step(-1);
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_FALSE(Locked());
}

// ---- the money scene ----

class Money : public Level1Scenes {
 protected:
  void SetUp() override {
    Level1Scenes::SetUp();
    With("ho_homoney1", {"opn_homoney1", "win_homoney1"});
  }
  Json& entry() { return track()["win_homoney1"]; }
  game::HoMoney1& scene() { return *engine.modules.Get<game::HoMoney1>("ho_homoney1"); }
  bool In(int n) { return O("spr_homoney1_obj_" + std::to_string(n)).input; }
  void Tap(const std::string& o) { engine.scene.Fire(o, engine::Trigger::Down); }
};

TEST_F(Money, InteractiveTasksNoteAndReload) {
  Play();
  Goto("ho_homoney1");
  EXPECT_EQ(entry()["obj_6"], false);
  for (int n : {1, 3, 5}) EXPECT_TRUE(In(n)) << n;
  for (int n : {2, 4, 6, 7, 12}) EXPECT_FALSE(In(n)) << n;

  // The click area reveals task 4.
  Tap("obj_homoney1_use_obj_4");
  EXPECT_FALSE(Has("obj_homoney1_use_obj_4"));
  EXPECT_TRUE(Locked());
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["obj_4"], true);
  EXPECT_TRUE(In(4));

  // The magnifier dropped elsewhere rests where it lies; dragged over the target, the lens lays it at once.
  Tap("spr_homoney1_use_obj_6");
  engine.input.DragDrop("spr_homoney1_use_obj_6", 300, 600);
  EXPECT_EQ(engine.scene.ParentName("spr_homoney1_use_obj_6"), "obj_homoney1_use_objects");
  EXPECT_EQ(O("spr_homoney1_use_obj_6").picture, "assets/levels/level1/ho_homoney1/layers/magniyfing_glass1");
  EXPECT_TRUE(O("spr_homoney1_use_obj_6").input);
  Tap("spr_homoney1_use_obj_6");
  engine.input.DragDropOn("spr_homoney1_use_obj_6", "obj_homoney1_use_obj_6");
  EXPECT_EQ(entry()["obj_6"], true);
  EXPECT_FALSE(Has("obj_homoney1_use_obj_6"));
  EXPECT_DOUBLE_EQ(O("spr_homoney1_use_obj_6").x, 72);
  EXPECT_DOUBLE_EQ(O("spr_homoney1_use_obj_6").y, 295);
  EXPECT_FALSE(O("spr_homoney1_use_obj_6").input);
  EXPECT_EQ(O("spr_homoney1_use_obj_6").picture, "assets/levels/level1/ho_homoney1/layers/magniyfing_glass2");
  EXPECT_TRUE(In(6));
  EXPECT_DOUBLE_EQ(O("spr_homoney1_obj_6_over").alpha, 1);
  EXPECT_EQ(Sounds("audio/level1/sfx/aud_ho_homoney1_glass"), 1);
  EXPECT_EQ(Sounds("audio/level1/sfx/aud_ho_homoney1_drop"), 2);

  // The note: object 2 alone takes input while it is open; the sheet turns in 2.0 and swaps at 1.0.
  scene().NoteOpen();
  Advance(0.31);
  EXPECT_TRUE(In(2));
  EXPECT_FALSE(In(1));
  EXPECT_FALSE(O("spr_homoney1_note1").input);
  scene().NoteTurnPage();
  EXPECT_TRUE(Locked());
  Advance(1.01);
  EXPECT_EQ(scene().note_page, 2);
  EXPECT_EQ(O("spr_homoney1_note1_big2").z, 2);
  Advance(1.0);
  EXPECT_FALSE(Locked());
  scene().NoteClose();
  Advance(0.31);
  EXPECT_FALSE(In(2));
  EXPECT_TRUE(In(1));

  // A reload: the revealed task 4 and the laid magnifier come back.
  Goto("rm_artifactsstock1");
  Reload();
  Goto("ho_homoney1");
  EXPECT_FALSE(Has("obj_homoney1_use_obj_4"));
  EXPECT_TRUE(In(4));
  EXPECT_TRUE(In(6));
  EXPECT_DOUBLE_EQ(O("spr_homoney1_use_obj_6").x, 72);
  EXPECT_FALSE(O("spr_homoney1_use_obj_6").input);
}

TEST_F(Money, FindingTaskTwoInTheOpenNoteFreesTheSceneAndTheWinGivesTheAmulet) {
  Play();
  RecordAdds();
  Goto("ho_homoney1");
  scene().NoteOpen();
  Advance(0.31);
  scene().Find(2);
  EXPECT_EQ(entry()["obj_2"], true);
  EXPECT_TRUE(In(1));
  Advance(1.6);
  scene().Hint("");  // with task 2 found, a hint closes the note
  EXPECT_FALSE(scene().note_scale.has_value());
  for (int n = 1; n <= 12; ++n) {
    if (n == 2) continue;
    scene().Find(n);
    Advance(1.6);
  }
  EXPECT_EQ(entry()["done"], 1);
  WinAndReturn();
  EXPECT_EQ(added, std::vector<std::string>{"inv_amuletfountain1"});
  EXPECT_EQ(game.room.GetCurrent(), "rm_artifactsstock1");
}

// ---- the identification scene ----

class Identification : public Level1Scenes {
 protected:
  void SetUp() override {
    Level1Scenes::SetUp();
    With("ho_hoidentification1", {"opn_hoidentification1", "win_hoidentification1"});
  }
  Json& entry() { return track()["win_hoidentification1"]; }
  game::HoIdentification1& scene() { return *engine.modules.Get<game::HoIdentification1>("ho_hoidentification1"); }
  bool In(int n) { return O("spr_hoidentification1_obj_" + std::to_string(n)).input; }
  void Item(int k) { engine.scene.Fire("spr_hoidentification1_item_" + std::to_string(k), engine::Trigger::Down); }
};

TEST_F(Identification, ItemsFirstThenTheStripAndReloadsInBothPhases) {
  Play();
  std::vector<std::string> captions;
  Goto("ho_hoidentification1");
  ASSERT_EQ(panel.tasks.size(), 12u);
  EXPECT_EQ(panel.tasks[0]["name"], "tsk_hoidentification1_item_1");
  EXPECT_EQ(panel.tasks[5]["name"], "tsk_hoidentification1_obj_1");
  EXPECT_EQ(O("txt_hoidentification1_task").more->params[0], "5");
  EXPECT_DOUBLE_EQ(O("obj_hoidentification1_tasks").alpha, 0);
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(In(n)) << n;
  Item(1);
  Item(2);
  EXPECT_EQ(O("txt_hoidentification1_task").more->params[0], "3");
  EXPECT_DOUBLE_EQ(O("spr_hoidentification1_task_2").x, -142.5);  // item finds leave the strip alone

  // A reload in the item phase.
  Goto("rm_worldshall1");
  Reload();
  Goto("ho_hoidentification1");
  EXPECT_FALSE(Has("spr_hoidentification1_item_1"));
  EXPECT_EQ(O("txt_hoidentification1_task").more->params[0], "3");
  EXPECT_DOUBLE_EQ(O("obj_hoidentification1_tasks").alpha, 0);

  Item(3);
  Item(4);
  Item(5);
  EXPECT_TRUE(Locked());
  Advance(0.91);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(O("obj_hoidentification1_tasks").alpha, 1);
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(In(n)) << n;
  EXPECT_FALSE(In(7));
  scene().Find(1);
  Advance(1.6);
  EXPECT_TRUE(In(7));
  EXPECT_DOUBLE_EQ(O("spr_hoidentification1_task_2").x, -237.5);

  // Task 7 hides its object, plays its animation and then shows its caption.
  game.cmn.ShowBbt = [&captions](const std::string& key, int, bool) { captions.push_back(key); };
  scene().Find(7);
  EXPECT_TRUE(!Has("spr_hoidentification1_obj_7") || !O("spr_hoidentification1_obj_7").visible);
  Advance(1.01);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_hoidentification1_obj_7"});
  Advance(1);

  // A reload in the strip phase.
  Goto("rm_worldshall1");
  Reload();
  Goto("ho_hoidentification1");
  EXPECT_DOUBLE_EQ(O("txt_hoidentification1_task").alpha, 0);
  EXPECT_DOUBLE_EQ(O("obj_hoidentification1_tasks").alpha, 1);
  EXPECT_DOUBLE_EQ(O("spr_hoidentification1_task_2").x, -237.5);
  EXPECT_DOUBLE_EQ(O("spr_hoidentification1_task_3").x, -142.5);
  for (int n : {2, 3, 4, 5, 6}) EXPECT_TRUE(In(n)) << n;
}

}  // namespace
}  // namespace curio::test
