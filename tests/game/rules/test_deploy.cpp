// Deploy items: the plus marker of their steps, leaving the strip when finished, opening and closing their
// close-up, the drop test on their icon and the mode's cursor rule.
#include "play_fixture.hpp"

namespace curio::test {
namespace {

using V = std::vector<std::string>;

class Deploy : public PlayTest {
 protected:
  V removed;
  V wrong;
  void SetUp() override {
    PlayTest::SetUp();
    rows = {{"get_bag", "rm_a"},
            {"get_shard", "rm_a"},
            {"use_shard_bag", "inv_bag", {"get_shard"}},
            {"clk_bag_lock", "inv_bag", {""}},
            {"get_gem", "inv_bag", {}},
            {"get_map", "inv_box", {""}},
            {"win_end", "inv_box", {}, true}};
  }
  void Ready() {
    Play();
    game.int_.InventoryItemRemove = [this](const std::string& item) {
      removed.push_back(item);
      engine.scene.Detach(item);
    };
    game.cmn.WrongApply = [this] { wrong.push_back(game.room.GetCurrent()); };
  }
  // An item in the strip's slot, with its marker.
  void InStrip(const std::string& item) {
    const std::string d = item.substr(4);
    Put("hub_int_inventory_" + d, engine::Scene::kInterface, {0, 0, 80, 80});
    Put("sub_int_inventory_" + d, "hub_int_inventory_" + d, {0, 0, 80, 80});
    Put("itm_int_inventory_" + d, "sub_int_inventory_" + d, {0, 0, 80, 80});
    Put(item, "itm_int_inventory_" + d, {0, 0, 80, 80}).drag = true;
    Put(item + "_plus", item);
    Put(item + "_plus_active", item + "_plus").alpha = 1;
  }
  double Lit(const std::string& item) { return engine.scene.At(item + "_plus_active").alpha; }
  void Relations() { deploy().DeployInvRelationsCreate(); }
};

TEST_F(Deploy, RelationsListEachItemsStepsInRowOrder) {
  Ready();
  Relations();
  const auto& rel = *deploy().relations();
  ASSERT_EQ(rel.size(), 2u);
  ASSERT_EQ(rel.at("inv_bag").size(), 3u);
  EXPECT_EQ(rel.at("inv_bag")[0].event, "use_shard_bag");
  EXPECT_FALSE(rel.at("inv_box")[1].needs.has_value());
}

TEST_F(Deploy, MarkerLightsWhileAStepCanBeDoneNow) {
  Ready();
  InStrip("inv_bag");
  Relations();
  // The click with the list {""} can be done at once.
  EXPECT_EQ(Lit("inv_bag"), 1);
  EXPECT_FALSE(engine.scene.At("inv_bag").drag);  // opened by a click or a drop, never dragged
  Done("clk_bag_lock");
  deploy().CheckDeployInvPlus("inv_bag");
  EXPECT_EQ(Lit("inv_bag"), 0);  // the shard is not there yet; the gem step never lights
  Done("get_shard");
  deploy().CheckDeployInvPlus("inv_shard");  // an ordinary item re-checks every deploy item
  EXPECT_EQ(Lit("inv_bag"), 1);
  EXPECT_TRUE(removed.empty());
}

TEST_F(Deploy, FinishedItemLeavesTheStrip) {
  Ready();
  InStrip("inv_bag");
  for (const char* e : {"get_shard", "use_shard_bag", "clk_bag_lock"}) Done(e);
  Relations();
  EXPECT_TRUE(removed.empty());  // the gem step with no prerequisites keeps it
  Done("get_gem");
  deploy().CheckDeployInvPlus("inv_bag");
  EXPECT_EQ(removed, V{"inv_bag"});
}

TEST_F(Deploy, LastRowWithoutPrerequisitesCountsAsFinished) {
  Ready();
  InStrip("inv_box");
  Done("get_map");
  Relations();  // at the level load too, for an item finished in the saved game
  EXPECT_EQ(removed, V{"inv_box"});
}

TEST_F(Deploy, UseUnderWayCountsAsDone) {
  Ready();
  InStrip("inv_bag");
  for (const char* e : {"get_shard", "clk_bag_lock", "get_gem"}) Done(e);
  Relations();
  EXPECT_TRUE(removed.empty());
  // The use's `_inv` handler runs before its animation; the item goes before the use is marked done.
  game.cmn.last_called_event = "use_shard_bag_inv";
  deploy().CheckDeployInvPlus("inv_bag");
  EXPECT_EQ(removed, V{"inv_bag"});
}

TEST_F(Deploy, ItemsOutOfTheStripAreLeftAlone) {
  Ready();
  InStrip("inv_bag");
  InStrip("inv_box");
  Relations();
  engine.scene.Detach("inv_bag");
  engine.scene.At("inv_bag_plus_active").alpha = 0.5;
  engine.scene.At("inv_box_plus_active").alpha = 0.5;
  deploy().CheckDeployInvPlus("inv_box");  // a deploy item re-checks only itself
  EXPECT_EQ(Lit("inv_bag"), 0.5);
  EXPECT_EQ(Lit("inv_box"), 1);
  deploy().CheckDeployInvPlus("inv_key");
  EXPECT_EQ(Lit("inv_bag"), 0.5);
}

TEST_F(Deploy, OpeningRunsTheItemsHandlersAndItsPuzzle) {
  rows.push_back({"win_bag", "inv_bag", {""}});
  Ready();
  V ran;
  game.cmn.AddSubscriber(
      "clk_bag_lock", [&] { ran.push_back("lock"); }, "inv_bag");
  game.common.AddSubscribersToQueue("clk_bag_lock");
  track()["win_bag"]["start"] = 1;
  track()["win_bag"]["skiptimer"] = 0.5;

  game.cmn.ShowDeployInv("inv_bag");
  EXPECT_EQ(ran, V{"lock"});
  EXPECT_EQ(panel.deploy_opened, V{"inv_bag"});
  EXPECT_EQ(panel.info_shows, 1);  // the puzzle inside entered as a mini-game
  EXPECT_EQ(Sounds("audio/aud_take_inventory"), 1);

  // Any click while a close-up is up closes it and opens nothing.
  game.cmn.ShowDeployInv("inv_box");
  EXPECT_EQ(panel.deploy_hides, 1);
  EXPECT_EQ(panel.deploy_opened, V{"inv_bag"});
}

TEST_F(Deploy, ClickWhileTheViewFadesIsDropped) {
  Ready();
  panel.deploy_anim = true;
  game.cmn.ShowDeployInv("inv_bag");
  EXPECT_TRUE(panel.deploy_opened.empty());
  EXPECT_EQ(panel.deploy_hides, 0);
}

TEST_F(Deploy, NotInsideSceneOrMiniGame) {
  rooms.push_back("ho_x");
  Ready();
  Goto("ho_x");
  game.cmn.ShowDeployInv("inv_bag");
  EXPECT_EQ(wrong, V{"ho_x"});
  EXPECT_TRUE(panel.deploy_opened.empty());
}

TEST_F(Deploy, CloseUpClosesAfterItsLastStep) {
  Ready();
  Relations();
  panel.deploy_current = "deploy_inv_box";
  deploy().CheckDeployInvClose();
  EXPECT_EQ(panel.deploy_hides, 0);
  Done("get_map");
  Done("win_end");
  deploy().CheckDeployInvClose();
  EXPECT_EQ(panel.deploy_hides, 1);
}

TEST_F(Deploy, DropOnTheIconInTheStrip) {
  Ready();
  InStrip("inv_bag");
  Put("inv_shard", engine::Scene::kInterface, {10, 10, 20, 20});
  EXPECT_TRUE(game.cmn.ShowByInv("inv_shard", "inv_bag"));
  engine.scene.At("inv_shard").rect = {200, 200, 20, 20};
  EXPECT_FALSE(game.cmn.ShowByInv("inv_shard", "inv_bag"));
  engine.scene.At("inv_shard").rect = {10, 10, 20, 20};
  panel.deploy_anim = true;
  EXPECT_FALSE(game.cmn.ShowByInv("inv_shard", "inv_bag"));
  panel.deploy_anim = false;
  engine.scene.At("hub_int_inventory_bag").sx = 0;  // flying in
  EXPECT_FALSE(game.cmn.ShowByInv("inv_shard", "inv_bag"));
  EXPECT_FALSE(game.cmn.ShowByInv("inv_shard", "inv_none"));
}

TEST_F(Deploy, CursorFollowsTheMode) {
  Ready();
  engine.cursor.Load(4, "hand", 4);
  engine.cursor.Load(1, "default", 2);
  engine.cursor.Set(1);
  global()["gamemode"] = 2;
  game.cmn.SetCursor(4);
  EXPECT_EQ(engine.cursor.Current(), 1);
  global()["gamemode"] = 3;
  global()["gamemode_custom"] = {{"cursor", false}};
  game.cmn.SetCursor(4);
  EXPECT_EQ(engine.cursor.Current(), 1);
  global()["gamemode"] = 1;
  game.cmn.SetCursor(4);
  EXPECT_EQ(engine.cursor.Current(), 4);
}

}  // namespace
}  // namespace curio::test
