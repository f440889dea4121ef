// The deploy items of chapter 1 on the chapter's own scene data: parts dropped on the icon open the close-up,
// parts dropped on their places play their uses, results are taken, and a load brings the close-up back.
#include "game/rules/common_impl.hpp"
#include "game/rules/deploy.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/levels/level1/level1_chapter.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"
#include "support/deploy_view.hpp"
#include "tests/game/levels/level1/chapter1_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kIcons = "assets/levels/level1/common_inventory1/";

class Level1Deploy : public Chapter1Test {
 protected:
  DeployViewStandIn view;
  std::string& open = view.open;  // the close-up the stand-in view shows
  int& hides = view.hides;

  void BeforeStart() override { AddRoom("level1", "rm_policestation1"); }
  void SetUp() override {
    Chapter1Test::SetUp();
    Enter();
  }
  // The deploy view and the drop tests as the interface would answer them.
  void StandIns() override {
    view.Install(game);
    RecordCaptions();
  }
  // Lays the part on the target, then lets it go.
  Json Drop(const std::string& part, const std::string& target) { return DropPart(engine, "level1_inv", part, target); }
  void OpenCloseup(const std::string& item) { test::OpenCloseup(engine, "level1_inv", item); }
  void Tap(const std::string& object) { engine.scene.Fire(object, engine::Trigger::Down); }
  std::string Icon(const std::string& item) { return engine.scene.At("inv_" + item).picture; }
  std::string Pic(const std::string& item, const std::string& name) {
    return std::string(kIcons) + "inv_" + item + "/inv/" + name;
  }
  bool Input(const std::string& o) { return engine.scene.At(o).input; }
};

TEST_F(Level1Deploy, TheScannerOpensOnItsIconTakesBothPartsAndGivesItsResult) {
  for (const char* e : {"get_brokenscanner1", "get_napkins1", "get_scannerbuttons1_1"}) SetDone(e);
  // The napkins on the icon open the close-up; on the icon again they close it.
  EXPECT_EQ(Drop("napkins1", "inv_brokenscanner1"), Json(true));
  EXPECT_EQ(open, "deploy_inv_brokenscanner1");
  EXPECT_EQ(Drop("napkins1", "inv_brokenscanner1"), Json(true));
  EXPECT_TRUE(open.empty());
  OpenCloseup("brokenscanner1");

  // One half of the buttons opens nothing and uses nothing.
  const std::string buttons = "obj_deploy_inv_brokenscanner1_use_scannerbuttons1";
  EXPECT_EQ(Drop("scannerbuttons1", buttons), Json(false));
  EXPECT_EQ(Drop("scannerbuttons1", "inv_brokenscanner1"), Json(false));

  // The napkins' use, under the lock for its animation.
  ui.inventory = {"inv_napkins1", "inv_brokenscanner1"};
  EXPECT_EQ(Drop("napkins1", "obj_deploy_inv_brokenscanner1_use_napkins1"), Json(true));
  EXPECT_TRUE(ui.locked);
  EXPECT_EQ(ui.inventory, std::vector<std::string>{"inv_brokenscanner1"});
  EXPECT_EQ(Icon("brokenscanner1"), Pic("brokenscanner1", "inv_brokenscanner1_scanner1"));
  EXPECT_FALSE(Has("obj_deploy_inv_brokenscanner1_use_napkins1"));
  EXPECT_EQ(Alpha("anm_deploy_inv_brokenscanner1_napkins1_scannerbuttons1_idle"), 0);
  EXPECT_FALSE(Done("use_napkins1"));
  engine.Advance(1.01);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("use_napkins1"));
  EXPECT_FALSE(Has("spr_deploy_inv_brokenscanner1_use_scannerbuttons1_dirt"));
  EXPECT_EQ(Alpha("anm_deploy_inv_brokenscanner1_napkins1_scannerbuttons1_idle"), 1);
  EXPECT_FALSE(Input("obj_deploy_inv_brokenscanner1_scanner1"));

  // With both halves the buttons complete the scanner and ready the result.
  SetDone("get_scannerbuttons1_2");
  EXPECT_EQ(Drop("scannerbuttons1", buttons), Json(true));
  engine.Advance(1.01);
  EXPECT_EQ(Icon("brokenscanner1"), Pic("brokenscanner1", "inv_scanner1"));
  EXPECT_TRUE(Input("obj_deploy_inv_brokenscanner1_scanner1"));
  EXPECT_TRUE(engine.scene.At("gfx_deploy_inv_brokenscanner1_scanner1").active);

  // The pick-up: no charge, the result joins the strip, the sparkle goes and the view closes.
  const int before = hides;
  Tap("obj_deploy_inv_brokenscanner1_scanner1");
  EXPECT_TRUE(Done("get_scanner1"));
  EXPECT_NE(std::find(ui.inventory.begin(), ui.inventory.end(), "inv_scanner1"), ui.inventory.end());
  EXPECT_FALSE(Has("gfx_deploy_inv_brokenscanner1_scanner1"));
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_inv_take_object"), 1);
  EXPECT_EQ(hides, before + 1);
}

TEST_F(Level1Deploy, TheGlassTakesTheMiniTubeBeforeTheDeveloperAndLightsItsBadgeForIt) {
  for (const char* e : {"get_daguerreotypeglass1", "win_workmess1ho", "get_developer1", "get_paper1"}) SetDone(e);
  // The paper is refused until the developer is in.
  EXPECT_EQ(Drop("paper1", "inv_daguerreotypeglass1"), Json(false));
  EXPECT_TRUE(open.empty());

  // The badge lights for the tube alone: its row waits only on the glass and the puzzle that gives it.
  for (const char* e : {"get_developer1", "get_paper1"}) track()[e]["done"] = 0;
  auto& s = engine.scene;
  s.Create("itm_int_inventory_daguerreotypeglass1", engine::Scene::kInterface);
  s.Attach("inv_daguerreotypeglass1", "itm_int_inventory_daguerreotypeglass1");
  s.Create("inv_daguerreotypeglass1_plus_active", "inv_daguerreotypeglass1").alpha = 0;
  rules().deploy->CheckDeployInvPlus("inv_daguerreotypeglass1");
  EXPECT_EQ(Alpha("inv_daguerreotypeglass1_plus_active"), 1);
  for (const char* e : {"get_developer1", "get_paper1"}) SetDone(e);

  OpenCloseup("daguerreotypeglass1");
  EXPECT_EQ(Drop("minitube1", "obj_deploy_inv_daguerreotypeglass1_use_minitube1"), Json(true));
  engine.Advance(1.01);
  EXPECT_TRUE(Done("use_minitube1"));
  EXPECT_EQ(Icon("daguerreotypeglass1"), Pic("daguerreotypeglass1", "inv_daguerreotypeglass1_glass"));
  EXPECT_EQ(Alpha("spr_inv_daguerreotypeglass1_minitube1"), 1);

  // The developer: two animations in a row, the lock held through both; the overlay stays.
  EXPECT_EQ(Drop("developer1", "obj_deploy_inv_daguerreotypeglass1_use_developer1"), Json(true));
  engine.Advance(1.01);
  EXPECT_TRUE(ui.locked);
  engine.Advance(1.01);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(Icon("daguerreotypeglass1"), Pic("daguerreotypeglass1", "inv_daguerreotypeglass1_developer2"));
  EXPECT_EQ(Alpha("spr_inv_daguerreotypeglass1_minitube1"), 1);
  EXPECT_TRUE(Input("obj_deploy_inv_daguerreotypeglass1_use_paper1"));

  // The paper comes second: the archive request chains after its animation and readies the result.
  EXPECT_EQ(Drop("paper1", "obj_deploy_inv_daguerreotypeglass1_use_paper1"), Json(true));
  engine.Advance(1.01);
  EXPECT_TRUE(ui.locked);
  engine.Advance(1.01);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(Icon("daguerreotypeglass1"), Pic("daguerreotypeglass1", "inv_archiverequest1"));
  EXPECT_FALSE(Has("spr_inv_daguerreotypeglass1_minitube1"));
  EXPECT_FALSE(Has("spr_inv_daguerreotypeglass1_paper1"));
  EXPECT_EQ(game::ParkedFrame(engine, "anm_deploy_inv_daguerreotypeglass1_archiverequest1"), 200);
  EXPECT_TRUE(Input("obj_deploy_inv_daguerreotypeglass1_archiverequest1"));
}

TEST_F(Level1Deploy, TheMortarEndsAlikeInEitherOrder) {
  Json ends[2];
  for (int order = 0; order < 2; ++order) {
    if (order == 1) {
      for (const char* e : {"use_water1", "use_petals1"}) track()[e]["done"] = 0;
      Reload();
    }
    for (const char* e : {"get_mortar1", "get_water1", "get_petals1"}) SetDone(e);
    OpenCloseup("mortar1");
    const char* first = order == 0 ? "water1" : "petals1";
    const char* second = order == 0 ? "petals1" : "water1";
    EXPECT_EQ(Drop(first, std::string("obj_deploy_inv_mortar1_use_") + first), Json(true));
    engine.Advance(1.01);
    EXPECT_FALSE(Input("obj_deploy_inv_mortar1_essencebillet1"));
    EXPECT_EQ(Alpha(std::string("spr_inv_mortar1_") + first), 1);
    EXPECT_EQ(Drop(second, std::string("obj_deploy_inv_mortar1_use_") + second), Json(true));
    engine.Advance(1.01);
    EXPECT_TRUE(ui.locked);  // the pestle
    engine.Advance(1.01);
    EXPECT_FALSE(ui.locked);
    ends[order] = {Icon("mortar1"),
                   Has("spr_inv_mortar1_water1"),
                   Has("spr_inv_mortar1_petals1"),
                   game::ParkedFrame(engine, "anm_deploy_inv_mortar1_pestle"),
                   Input("obj_deploy_inv_mortar1_essencebillet1"),
                   Alpha("spr_deploy_inv_mortar1_water1"),
                   Alpha("spr_deploy_inv_mortar1_petals1_12")};
  }
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_EQ(ends[0][0], Pic("mortar1", "inv_essencebillet1"));
  EXPECT_EQ(ends[0][3], 300);
  EXPECT_EQ(ends[0][4], true);
}

TEST_F(Level1Deploy, TheNetPieceBeforeTheClickPerformsItInOneLock) {
  for (const char* e : {"get_scoopnetbase1", "get_netpiece1"}) SetDone(e);
  OpenCloseup("scoopnetbase1");
  EXPECT_EQ(Drop("netpiece1", "obj_deploy_inv_scoopnetbase1_use_netpiece1"), Json(true));
  EXPECT_FALSE(Has("obj_deploy_inv_scoopnetbase1_clk_netpiece1"));  // the click cannot come in between
  engine.Advance(1.01);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("clk_netpiece1"));
  engine.Advance(1.01);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("clk_netpiece1"));
  EXPECT_TRUE(Done("use_netpiece1"));
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/level1/sfx/aud_clk_netpiece1"), 1);
  EXPECT_EQ(Icon("scoopnetbase1"), Pic("scoopnetbase1", "inv_net1"));
  EXPECT_TRUE(Input("obj_deploy_inv_scoopnetbase1_get_net1"));
  Tap("obj_deploy_inv_scoopnetbase1_get_net1");
  EXPECT_TRUE(Done("get_net1"));
  EXPECT_FALSE(Has("obj_deploy_inv_scoopnetbase1_get_net1"));
  EXPECT_FALSE(Has("gfx_deploy_inv_scoopnetbase1_net1"));
}

TEST_F(Level1Deploy, ALoadAfterOnePartShowsItOnTheIconAndInTheCloseupOnceOpened) {
  for (const char* e : {"get_hiddencamera1", "get_wires1"}) SetDone(e);
  OpenCloseup("hiddencamera1");
  EXPECT_EQ(Drop("wires1", "obj_deploy_inv_hiddencamera1_use_wires1"), Json(true));
  engine.Advance(1.01);
  ASSERT_TRUE(Done("use_wires1"));
  Reload();
  EXPECT_EQ(Icon("hiddencamera1"), Pic("hiddencamera1", "inv_hiddencamera1_camera"));
  EXPECT_EQ(Alpha("spr_inv_hiddencamera1_wires1"), 1);
  // The close-up catches up when it opens, with no animation replayed.
  EXPECT_TRUE(Has("anm_deploy_inv_hiddencamera1_use_wires1"));
  OpenCloseup("hiddencamera1");
  EXPECT_FALSE(ui.locked);
  EXPECT_FALSE(Has("anm_deploy_inv_hiddencamera1_use_wires1"));
  EXPECT_FALSE(Has("obj_deploy_inv_hiddencamera1_use_wires1"));
  EXPECT_EQ(Alpha("anm_deploy_inv_hiddencamera1_insulatingtape1_idle"), 1);
  EXPECT_TRUE(Input("obj_deploy_inv_hiddencamera1_use_insulatingtape1"));
}

TEST_F(Level1Deploy, TheHacksawAnswersEveryTapWithChapterTwosCaption) {
  for (int tap = 1; tap <= 2; ++tap) {
    Tap("obj_deploy_inv_brokenhacksaw1_use_hacksawblade1");
    EXPECT_TRUE(ui.locked);
    EXPECT_TRUE(engine.anim.FramesPlaying("anm_deploy_inv_brokenhacksaw1_hacksawtail1_idle"));
    engine.Advance(1.01);
    EXPECT_FALSE(ui.locked);
  }
  EXPECT_EQ(captions, (std::vector<std::string>(2, "bbt_deploy_inv_brokenhacksaw2_use_hacksawblade2")));
}

}  // namespace
}  // namespace curio::test
