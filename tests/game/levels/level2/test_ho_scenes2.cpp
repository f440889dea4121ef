// Chapter 2's hidden-object scenes played by taps: the picture strip with its two guards, the pairs with their
// leaves and glass, the layered list with its locked task, their wins and what a saved game brings back.
#include <string>

#include "game/levels/level2/ho_bookpicture2/ho_bookpicture2.hpp"
#include "game/levels/level2/ho_poisonousplants2/ho_poisonousplants2.hpp"
#include "game/levels/level2/ho_whoarethesepeople2/ho_whoarethesepeople2.hpp"
#include "scenes2_fixture.hpp"

namespace curio::test {
namespace {

std::string N(int n) { return std::to_string(n); }

class Bookpicture : public Level2Scenes {
 protected:
  void SetUp() override {
    Level2Scenes::SetUp();
    With("ho_bookpicture2", {"opn_bookpicture2", "win_bookpicture2"});
    objects["rm_anotherstore2"] = {"gho_anotherstore2_bookpicture2", "spr_anotherstore2_shelfwithbooks2_sheet"};
  }
  Json& entry() { return track()["win_bookpicture2"]; }
  std::string Obj(int n) { return "spr_bookpicture2_obj_" + N(n); }
  // A find by a tap, its strip slide run to its end.
  void Find(int n) {
    EXPECT_EQ(Tap(Obj(n)), Obj(n));
    Advance(1.51);
  }
};

TEST_F(Bookpicture, TheStripGuardsAndTheWinByTaps) {
  Play();
  Goto("ho_bookpicture2");
  EXPECT_EQ(entry()["start"], 1);
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(In(Obj(n))) << n;
  for (int n = 7; n <= 12; ++n) EXPECT_FALSE(In(Obj(n))) << n;
  ASSERT_EQ(panel.tasks.size(), 12u);
  EXPECT_EQ(panel.tasks[8]["hint"][0], Json::array({"obj_bookpicture2_sheet_click"}));
  EXPECT_EQ(panel.tasks[11]["hint"][0], Json::array({"spr_bookpicture2_broom"}));

  // A find locks input for 1.5 s: a second tap meanwhile lands on the lock.
  EXPECT_EQ(Tap(Obj(1)), Obj(1));
  EXPECT_TRUE(Locked());
  EXPECT_NE(Tap(Obj(2)), Obj(2));
  Advance(1.49);
  EXPECT_TRUE(Locked());
  Advance(0.02);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(In(Obj(7)));  // its picture came into the sixth slot
  EXPECT_FALSE(In(Obj(8)));
  EXPECT_DOUBLE_EQ(O("spr_bookpicture2_task_2").x, -237.5);

  // The third find brings picture 9 onto the strip: object 9 still waits for its leaflet to go.
  Find(2);
  EXPECT_FALSE(In("obj_bookpicture2_sheet_click"));
  Find(3);
  EXPECT_TRUE(In("obj_bookpicture2_sheet_click"));
  EXPECT_TRUE(In(Obj(8)));
  EXPECT_FALSE(In(Obj(9)));
  engine.scene.Fire(Obj(9), engine::Trigger::Down);  // even a press that reaches it finds nothing
  EXPECT_EQ(entry()["found"].size(), 3u);
  Tap("obj_bookpicture2_sheet_click");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["papers_removed"], true);
  EXPECT_FALSE(Has("spr_anotherstore2_shelfwithbooks2_sheet"));
  EXPECT_FALSE(Has("spr_bookpicture2_mark_9"));
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(In(Obj(9)));

  for (int n : {4, 5, 6}) Find(n);
  EXPECT_TRUE(In("spr_bookpicture2_broom"));
  EXPECT_FALSE(In(Obj(12)));
  Tap("spr_bookpicture2_broom");
  EXPECT_EQ(entry()["spider_removed"], true);
  EXPECT_FALSE(Has("anm_bookpicture2_static_spider"));
  Advance(1.01);
  EXPECT_TRUE(In(Obj(12)));
  for (int n = 7; n <= 12; ++n) Find(n);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["found"].size(), 12u);

  // The won request: its own Win deletes the gate and goes back to the store, with no item.
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_anotherstore2");
  EXPECT_FALSE(Has("gho_anotherstore2_bookpicture2"));
  EXPECT_FALSE(Has("obj_bookpicture2_panel"));
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
  EXPECT_FALSE(Locked());
}

TEST_F(Bookpicture, ASaveWithFourFoundAndTheLeafletGoneRestoresInputsAndStrip) {
  Play();
  Goto("ho_bookpicture2");
  Find(1);
  Find(2);
  Find(3);
  Tap("obj_bookpicture2_sheet_click");
  Advance(1.01);
  Find(5);
  Goto("rm_anotherstore2");
  Reload();
  // Load: what is not found up to object 10 takes input, object 9 too; 11, 12 and the broom do not.
  for (int n : {4, 6, 7, 8, 9, 10}) EXPECT_TRUE(O(Obj(n)).input) << n;
  for (int n : {11, 12}) EXPECT_FALSE(O(Obj(n)).input) << n;
  EXPECT_FALSE(O("spr_bookpicture2_broom").input);
  EXPECT_FALSE(Has("anm_bookpicture2_static_leaflet"));
  Goto("ho_bookpicture2");
  for (int n : {1, 2, 3, 5}) {
    EXPECT_FALSE(Has(Obj(n))) << n;
    EXPECT_DOUBLE_EQ(O("spr_bookpicture2_task_" + N(n)).alpha, 0) << n;
  }
  // The others stand in task order from the first slot.
  EXPECT_DOUBLE_EQ(O("spr_bookpicture2_task_4").x, -237.5);
  EXPECT_DOUBLE_EQ(O("spr_bookpicture2_task_6").x, -142.5);
  EXPECT_DOUBLE_EQ(O("spr_bookpicture2_task_9").x, 142.5);
  EXPECT_DOUBLE_EQ(O("spr_bookpicture2_task_10").x, 237.5);
  Find(9);
  EXPECT_TRUE(In(Obj(11)));
}

// ---- the pairs ----

class Pairs : public Level2Scenes {
 protected:
  void SetUp() override {
    Level2Scenes::SetUp();
    With("ho_poisonousplants2", {"opn_poisonousplants2", "win_poisonousplants2"});
  }
  Json& entry() { return track()["win_poisonousplants2"]; }
  std::string Half(int i, bool second) { return "spr_poisonousplants2_obj_" + N(i) + (second ? "_pair" : ""); }
  std::string Glow(int i, bool second) { return "spr_poisonousplants2_obj_" + N(i) + (second ? "_2_glow" : "_1_glow"); }
  std::string Counter() { return O("txt_poisonousplants2_task").more->params[0]; }
  void FindPair(int i, bool second_first = false) {
    Tap(Half(i, second_first));
    Tap(Half(i, !second_first));
  }
  void LayGlass() {
    Tap("spr_poisonousplants2_magnifying_glass");
    engine.input.DragDropOn("spr_poisonousplants2_magnifying_glass", "spr_poisonousplants2_obj_8_2");
    Advance(0.31);
  }
  int Glows() {
    int n = 0;
    for (int i = 1; i <= 8; ++i)
      for (bool s : {false, true}) n += Has(Glow(i, s)) && O(Glow(i, s)).alpha == 1;
    return n;
  }
};

TEST_F(Pairs, HalvesLeavesAndTheGlassPlayedToTheWin) {
  Play();
  Goto("ho_poisonousplants2");
  EXPECT_EQ(entry()["leaves_states"], Json::array({1, 1, 1}));
  EXPECT_EQ(Counter(), "8");
  ASSERT_EQ(panel.tasks.size(), 16u);
  EXPECT_EQ(panel.tasks[14]["hint"][0],
            Json::array({"spr_poisonousplants2_magnifying_glass", "spr_poisonousplants2_obj_8_2"}));
  EXPECT_EQ(panel.tasks[4]["hint"][0], Json::array({Half(3, false), Half(3, true)}));

  // A half and a half of another pair, or the same half twice: nothing found, nothing lit or selected.
  Tap(Half(3, false));
  EXPECT_EQ(Glows(), 1);
  Tap(Half(5, true));
  EXPECT_EQ(Glows(), 0);
  Tap(Half(3, false));
  Tap(Half(3, false));
  EXPECT_EQ(Glows(), 0);
  EXPECT_TRUE(entry()["found"].empty());
  // Either order finds the pair; a find takes no lock.
  FindPair(3, true);
  EXPECT_EQ(entry()["found"].size(), 2u);
  EXPECT_EQ(Counter(), "7");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Glows(), 0);

  // A covered half takes input only once its leaf has faded.
  EXPECT_NE(Tap(Half(2, false)), Half(2, false));
  Tap("spr_poisonousplants2_leaf_1");
  EXPECT_EQ(entry()["leaves_states"], Json::array({0, 1, 1}));
  EXPECT_FALSE(O(Half(2, false)).input);
  Advance(0.51);
  EXPECT_TRUE(O(Half(2, false)).input);
  FindPair(2);

  // The glass dropped elsewhere only sounds; on its spot it is laid once.
  Tap("spr_poisonousplants2_magnifying_glass");
  engine.input.DragDrop("spr_poisonousplants2_magnifying_glass", 600, 500);
  EXPECT_FALSE(entry().contains("obj_8_displayed"));
  LayGlass();
  EXPECT_EQ(entry()["obj_8_displayed"], true);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_poisonousplants2_magnifying_glass_used").input);
  FindPair(8);
  EXPECT_EQ(entry()["obj_8_found"], true);
  Tap("spr_poisonousplants2_leaf_2");
  Tap("spr_poisonousplants2_leaf_3");
  Advance(0.51);
  for (int i : {1, 4, 5, 6}) FindPair(i);
  EXPECT_EQ(Counter(), "1");
  EXPECT_EQ(entry()["done"], 0);
  // The reward picture sends the won request too soon: nothing is won.
  engine.scene.Fire("spr_poisonousplants2_win", engine::Trigger::Down);
  EXPECT_TRUE(panel.task_shown);
  FindPair(7);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_TRUE(Locked());
  Advance(1.01);
  EXPECT_FALSE(Has("spr_poisonousplants2_animalskull2"));  // faded out once
  WinAndReturn();
  EXPECT_EQ(game.room.GetCurrent(), "rm_changedportal2");
  EXPECT_FALSE(Has("obj_poisonousplants2_panel"));
  EXPECT_FALSE(Locked());
}

// The second half of pair 8 lies under the glass's spot: a finger on that point reaches nothing until the glass
// lies there, and the half only then.
TEST_F(Pairs, TheHalfUnderTheSpotIsReachedOnlyOnceTheGlassIsLaid) {
  Play();
  Goto("ho_poisonousplants2");
  const engine::Rect half = engine.scene.ScreenRect(O(Half(8, true)), true);
  const double x = half.x + half.w / 2, y = half.y + half.h / 2;
  const engine::Rect first = engine.scene.ScreenRect(O(Half(8, false)), true);
  EXPECT_NE(engine.input.Tap(x, y), Half(8, true));
  EXPECT_EQ(Glows(), 0);
  EXPECT_EQ(engine.input.Tap(first.x + first.w / 2, first.y + first.h / 2), Half(8, false));
  EXPECT_NE(engine.input.Tap(x, y), Half(8, true));
  EXPECT_TRUE(entry()["found"].empty());
  EXPECT_EQ(Glows(), 1);  // the first half stays chosen: nothing took the press on the spot

  LayGlass();
  EXPECT_EQ(engine.input.Tap(x, y), Half(8, true));
  EXPECT_EQ(Glows(), 0);  // the other half of the chosen pair: found
  EXPECT_EQ(entry()["found"].size(), 2u);
  EXPECT_EQ(entry()["obj_8_found"], true);
}

TEST_F(Pairs, AfterALoadWithTheGlassLaidTheHalfUnderItIsReached) {
  Play();
  Goto("ho_poisonousplants2");
  LayGlass();
  Goto("rm_changedportal2");
  Reload();
  Goto("ho_poisonousplants2");
  const engine::Rect half = engine.scene.ScreenRect(O(Half(8, true)), true);
  EXPECT_EQ(engine.input.Tap(half.x + half.w / 2, half.y + half.h / 2), Half(8, true));
}

TEST_F(Pairs, ASaveKeepsLeavesGlassAndCounter) {
  Play();
  Goto("ho_poisonousplants2");
  Tap("spr_poisonousplants2_leaf_3");
  Advance(0.51);
  LayGlass();
  for (int i : {3, 5, 6, 7, 8}) FindPair(i);
  Goto("rm_changedportal2");
  Reload();
  EXPECT_DOUBLE_EQ(O("spr_poisonousplants2_leaf_3").alpha, 0);
  EXPECT_TRUE(O(Half(4, true)).input);
  EXPECT_DOUBLE_EQ(O("spr_poisonousplants2_leaf_1").alpha, 1);
  EXPECT_DOUBLE_EQ(O("spr_poisonousplants2_magnifying_glass").alpha, 0);
  EXPECT_DOUBLE_EQ(O("spr_poisonousplants2_magnifying_glass_used").alpha, 0);  // pair 8 is found
  EXPECT_EQ(Counter(), "3");
  Goto("ho_poisonousplants2");
  EXPECT_FALSE(Has(Half(3, false)));
  EXPECT_FALSE(Has(Half(8, true)));
  FindPair(4);
  EXPECT_EQ(Counter(), "2");
}

// ---- the layered list ----

class Layered : public Level2Scenes {
 protected:
  void SetUp() override {
    Level2Scenes::SetUp();
    With("ho_whoarethesepeople2", {"opn_whoarethesepeople2", "win_whoarethesepeople2"});
  }
  Json& entry() { return track()["win_whoarethesepeople2"]; }
  game::HoWhoarethesepeople2& scene() {
    return *engine.modules.Get<game::HoWhoarethesepeople2>("ho_whoarethesepeople2");
  }
  std::string Obj(int i) { return "spr_whoarethesepeople2_obj_" + N(i); }
  std::string Text(int i) { return "txt_whoarethesepeople2_task_" + N(i); }
  void Find(int i) { EXPECT_EQ(Tap(Obj(i)), Obj(i)) << i; }
  std::vector<int> Taking() {
    std::vector<int> out;
    for (int i = 1; i <= 12; ++i)
      if (In(Obj(i))) out.push_back(i);
    return out;
  }
  double Green(int i) { return O(Text(i)).g; }
};

TEST_F(Layered, LayersPostersAndTheLockedPowerBankPlayedToTheWin) {
  Play();
  std::vector<std::string> said;
  game.cmn.ShowBbt = [&said](const std::string& key, int, bool) { said.push_back(key); };
  auto stages = [&said] {
    std::vector<std::string> out;
    for (const std::string& k : said)
      if (k.rfind("bbt_whoarethesepeople2_stage_", 0) == 0) out.push_back(k);
    return out;
  };
  Goto("ho_whoarethesepeople2");
  EXPECT_EQ(stages(), std::vector<std::string>{"bbt_whoarethesepeople2_stage_1"});
  EXPECT_EQ(entry()["current_layer"], 1);
  EXPECT_EQ(O("obj_whoarethesepeople2_tasks").more->crop->w, 480);
  EXPECT_EQ(Taking(), (std::vector<int>{1, 2, 3, 4}));
  Find(1);
  EXPECT_DOUBLE_EQ(Green(1), game::LayeredList::kFound.g);
  EXPECT_DOUBLE_EQ(O("anm_whoarethesepeople2_use_poster_1").z, 30);
  EXPECT_EQ(engine.scene.ParentName("anm_whoarethesepeople2_use_poster_1"), "ho_whoarethesepeople2");
  for (int i : {2, 3, 4}) Find(i);
  // The fourth find opens layer 2 at once, during the list's cross-fade, and says so.
  EXPECT_EQ(scene().CurrentLayer(), 2);
  EXPECT_EQ(stages(), (std::vector<std::string>{"bbt_whoarethesepeople2_stage_1", "bbt_whoarethesepeople2_stage_2"}));
  EXPECT_EQ(entry()["current_layer"], 2);
  EXPECT_EQ(Taking(), (std::vector<int>{5, 6, 7, 8}));
  Advance(1.26);
  EXPECT_DOUBLE_EQ(O("obj_whoarethesepeople2_tasks_stage1").alpha, 0);
  EXPECT_DOUBLE_EQ(O("obj_whoarethesepeople2_tasks_stage2").alpha, 1);
  // Task 8 before task 7: the first of the pair plays nothing, the second poster 7 and loses the patch.
  Find(8);
  EXPECT_TRUE(Has("spr_whoarethesepeople2_obj_8_patch"));
  Find(7);
  EXPECT_FALSE(Has("spr_whoarethesepeople2_obj_8_patch"));
  Find(5);
  EXPECT_FALSE(Has("spr_whoarethesepeople2_obj_8_patch2"));
  Find(6);
  EXPECT_EQ(scene().CurrentLayer(), 3);
  EXPECT_EQ(stages().back(), "bbt_whoarethesepeople2_stage_3");
  EXPECT_DOUBLE_EQ(Green(12), game::LayeredList::kLocked.g);
  EXPECT_EQ(Taking(), (std::vector<int>{9, 10, 11}));
  Find(9);
  Find(11);
  EXPECT_FALSE(In(Obj(12)));
  Find(10);
  EXPECT_TRUE(In(Obj(12)));
  Advance(0.26);
  EXPECT_NEAR(Green(12), game::LayeredList::kNormal.g, 1e-9);
  Find(12);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(scene().CurrentLayer(), 4);
  EXPECT_TRUE(Locked());
  Advance(1.3);
  EXPECT_TRUE(Locked());  // no fourth list to fade in: the lock waits for the won dialog
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  Advance(0.61);
  EXPECT_FALSE(Locked());
  PressWonDialog();
  EXPECT_EQ(game.room.GetCurrent(), "rm_anotherportal2");
  EXPECT_FALSE(Has("obj_whoarethesepeople2_panel"));
}

TEST_F(Layered, ASaveInLayerTwoRestoresItsGroupListColoursAndPosters) {
  Play();
  Goto("ho_whoarethesepeople2");
  for (int i : {1, 2, 3, 4, 5}) Find(i);
  Advance(1.3);
  Goto("rm_anotherportal2");
  Reload();
  EXPECT_DOUBLE_EQ(O("obj_whoarethesepeople2_tasks_stage1").alpha, 0);
  EXPECT_DOUBLE_EQ(O("obj_whoarethesepeople2_tasks_stage2").alpha, 1);
  EXPECT_DOUBLE_EQ(O("obj_whoarethesepeople2_obj_group_2").alpha, 1);
  Goto("ho_whoarethesepeople2");
  EXPECT_EQ(Taking(), (std::vector<int>{6, 7, 8}));
  EXPECT_DOUBLE_EQ(Green(3), game::LayeredList::kFound.g);
  EXPECT_DOUBLE_EQ(Green(6), game::LayeredList::kNormal.g);
  EXPECT_DOUBLE_EQ(O("anm_whoarethesepeople2_use_poster_5").alpha, 1);
  EXPECT_FALSE(Has("spr_whoarethesepeople2_obj_8_patch2"));
  EXPECT_DOUBLE_EQ(Green(12), game::LayeredList::kLocked.g);
  Find(6);
  Find(7);
  Find(8);
  EXPECT_EQ(Taking(), (std::vector<int>{9, 10, 11}));
}

// A damaged saved layer is rebuilt from the finds, so the scene never has no object to find.
TEST_F(Layered, ASavedLayerThatDisagreesWithTheFindsFollowsTheFinds) {
  Play();
  Goto("ho_whoarethesepeople2");
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9}) Find(i);
  Goto("rm_anotherportal2");
  track()["win_whoarethesepeople2"]["current_layer"] = 2;
  Reload();
  Goto("ho_whoarethesepeople2");
  EXPECT_EQ(scene().CurrentLayer(), 3);
  EXPECT_EQ(Taking(), (std::vector<int>{10, 11}));
  EXPECT_TRUE(engine.log.Contains("saved layer does not match the finds"));
}

}  // namespace
}  // namespace curio::test
