// The deploy view: a deploy item's close-up fading in and out under the input lock, where it is parked while
// closed, the tutorial page of the first opening, the plus badges of a chapter's deploy items, and the puzzle
// display and stopwatch of a close-up that holds a puzzle.
#include "game/screen/int_deploy_inv.hpp"
#include "game/rules/achiev.hpp"
#include "game/rules/play_fixture.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::test {
namespace {

using V = std::vector<std::string>;

class DeployView : public PlayTest {
 protected:
  V pages;  // tutorial pages offered
  void SetUp() override {
    PlayTest::SetUp();
    // The real view in place of the play fixture's stand-in.
    engine.modules.Register("assets/interface/int_deploy_inv",
                            [this] { return std::make_unique<game::IntDeployInv>(game); });
    rows = {{"get_bag", "rm_a"}, {"use_key_bag", "inv_bag", {"get_bag"}}, {"get_napkins1", "rm_a"}};
  }
  void Ready() {
    Play();
    Put("level1_inv_deploy", engine::Scene::kLevel);
    Put("deploy_inv_bag", "level1_inv_deploy", {0, 0, 400, 300}).active = false;
    Put("inv_bag", engine::Scene::kInterface, {0, 0, 80, 80});
    game.cmn.TutorialShow = [this](const std::string& page) { pages.push_back(page); };
  }
  game::IntDeployInv& view() { return *engine.modules.Get<game::IntDeployInv>("int_deploy_inv"); }
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
  void Open() { game.cmn.ShowDeployInv("inv_bag"); }
};

TEST_F(DeployView, OpensAndClosesUnderTheLock) {
  Ready();
  Open();
  EXPECT_TRUE(view().IsAnim());
  EXPECT_TRUE(Locked());
  EXPECT_EQ(game.int_.GetCurrentInv(), "");  // not on screen until the fade ends
  EXPECT_EQ(engine.scene.ParentName("deploy_inv_bag"), "int_deploy_inv");
  engine.Advance(0.51);
  EXPECT_FALSE(view().IsAnim());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(game.int_.GetCurrentInv(), "deploy_inv_bag");
  EXPECT_TRUE(engine.scene.At("deploy_inv_bag").active);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_deploy_inv").alpha, 1);

  engine.input.TapObject(game::IntDeployInv::kClose);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(game.int_.GetCurrentInv(), "deploy_inv_bag");  // still named while it fades out
  engine.Advance(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(game.int_.GetCurrentInv(), "");
  EXPECT_EQ(engine.scene.ParentName("deploy_inv_bag"), "level1_inv_deploy");
  EXPECT_FALSE(engine.scene.At("deploy_inv_bag").active);
  EXPECT_FALSE(engine.scene.At("deploy_inv_bag").input);
  EXPECT_FALSE(engine.scene.At("int_deploy_inv").visible);
}

TEST_F(DeployView, AskingAgainClosesAndACallerMayKeepTheLock) {
  Ready();
  Open();
  engine.Advance(0.51);
  Open();
  engine.Advance(0.51);
  EXPECT_EQ(game.int_.GetCurrentInv(), "");
  EXPECT_FALSE(Locked());
  Open();
  engine.Advance(0.51);
  game.int_.DeployInvHide(true);
  engine.Advance(0.51);
  EXPECT_EQ(game.int_.GetCurrentInv(), "");
  EXPECT_TRUE(Locked());           // the caller releases it
  game.int_.DeployInvHide(false);  // nothing in the view: nothing happens
  EXPECT_TRUE(Locked());
}

TEST_F(DeployView, AnEnlargedNoteShrinksBeforeTheViewCloses) {
  Ready();
  Open();
  engine.Advance(0.51);
  std::vector<V> shrunk;
  game.cmn.NoteScale = [&shrunk](const V& pictures, bool, std::optional<game::Point>, std::optional<game::Point>) {
    shrunk.push_back(pictures);
  };
  Json& notes = *game.cmn.GetNoteScaleList();
  const std::string here = game::Common::GetObjectName(game.room.GetCurrent());
  notes["current"] = Json::array({"spr_note"});
  notes[here] = here;
  engine.input.TapObject(game::IntDeployInv::kBack);
  EXPECT_EQ(shrunk, std::vector<V>{V{"spr_note"}});
}

// A note closed at once by a reset in another room stays named as current; the view's closing must not toggle it
// open in this room, where it would refuse every drop.
TEST_F(DeployView, ANoteLeftCurrentByAnotherRoomIsNotOpenedWhenTheViewCloses) {
  Ready();
  Open();
  engine.Advance(0.51);
  std::vector<V> toggled;
  game.cmn.NoteScale = [&toggled](const V& pictures, bool, std::optional<game::Point>, std::optional<game::Point>) {
    toggled.push_back(pictures);
  };
  (*game.cmn.GetNoteScaleList())["current"] = Json::array({"spr_mgcoordinates1_note"});
  engine.input.TapObject(game::IntDeployInv::kBack);
  engine.Advance(0.51);
  EXPECT_TRUE(toggled.empty());
  EXPECT_EQ(game.int_.GetCurrentInv(), "");
}

TEST_F(DeployView, TheFirstOpeningOffersThePageThatFits) {
  struct Case {
    bool used;
    std::string shown_before;
    V offered;
  };
  const Case cases[] = {{false, "", V{"tutorial_deploy", "tutorial_deploy_open"}},
                        {true, "", V{"tutorial_deploy", "tutorial_deploy_use"}},
                        {true, "tutorial_deploy_open", V{"tutorial_deploy"}}};
  Ready();
  for (const Case& c : cases) {
    pages.clear();
    track()["get_napkins1"]["done"] = c.used ? 1 : 0;
    game.cmn.IsTutorialShown = [&c](const std::string& page) { return page == c.shown_before; };
    Open();
    engine.Advance(0.51);
    EXPECT_EQ(pages, c.offered) << c.used << c.shown_before;
    game.int_.DeployInvHide(false);
    engine.Advance(0.51);
  }
  pages.clear();
  game.prg.current = "ext";
  global()["progress"]["ext"]["common"]["chapter"] = "level1";
  Open();
  engine.Advance(0.51);
  EXPECT_EQ(pages, V{"tutorial_deploy"});  // no deploy page outside the main story
}

TEST_F(DeployView, EveryDeployItemOfTheChapterGetsItsBadge) {
  Ready();
  Put("deploy_inv_box", "level1_inv_deploy");  // its icon is not in the scene: no badge, a log line
  game.int_.CreateDeployPlus("1");
  const engine::Object& badge = engine.scene.At("inv_bag_plus");
  EXPECT_EQ(engine.scene.ParentName("inv_bag_plus"), "inv_bag");
  EXPECT_DOUBLE_EQ(badge.x, -38);
  EXPECT_DOUBLE_EQ(badge.y, -38);
  EXPECT_DOUBLE_EQ(badge.sx, 1.2);
  EXPECT_EQ(badge.z, 100);
  EXPECT_FALSE(badge.input);
  const engine::Object& lit = engine.scene.At("inv_bag_plus_active");
  EXPECT_EQ(lit.more->blend, "2");
  EXPECT_EQ(lit.picture, game::IntDeployInv::kPlusActive);
  EXPECT_EQ(engine.scene.At("inv_bag_plus_inactive").picture, game::IntDeployInv::kPlusInactive);
  EXPECT_FALSE(engine.scene.Exists("inv_box_plus"));
  EXPECT_TRUE(LogHas("no inventory icon inv_box"));
  game.int_.CreateDeployPlus("2");  // no such chapter holder: nothing
}

TEST_F(DeployView, AnUnfinishedPuzzleInsideKeepsItsTimeWhenTheViewCloses) {
  Ready();
  track()["win_bag"] = Json{{"done", 0}, {"start", 1}};
  Open();
  engine.Advance(0.5);
  engine.Advance(4.5);
  const int hides = panel.info_hides;
  engine.input.TapObject(game::IntDeployInv::kExit);
  EXPECT_EQ(panel.info_hides, hides + 1);
  EXPECT_NEAR(track()["win_bag"]["time_passing"].get<double>(), 5, 1e-6);
  engine.Advance(3);
  EXPECT_NEAR(*rules().achievements->StopwatchTime("bag"), 5, 1e-6);  // paused
}

}  // namespace
}  // namespace curio::test
