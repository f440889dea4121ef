// The deploy items of chapter 2 on the chapter's own scene data: parts dropped on the icon open the close-up,
// parts dropped on their places play their uses (pairs chain their combined animation), results are taken, and
// a load brings icon and close-up back.
#include "tests/game/levels/level2/chapter2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class Level2Deploy : public Chapter2Test {
 protected:
  void SetUp() override {
    Chapter2Test::SetUp();
    Enter();
  }
  std::string Place(const std::string& item, const std::string& part) {
    return "obj_deploy_inv_" + item + "_use_" + part;
  }
  // Drops the part on its place in the open close-up and lets its animations run.
  void Fit(const std::string& item, const std::string& part) {
    ASSERT_EQ(Drop(part, Place(item, part)), Json(true)) << part;
    engine.Advance(3 * engine.settings.default_frames + 0.01);
    ASSERT_TRUE(Done("use_" + part)) << part;
  }
  void Give(const std::string& part) {
    SetDone("get_" + part);
    game.int_.InventoryItemAdd("inv_" + part, "", "", nullptr);
  }
};

TEST_F(Level2Deploy, TheHacksawTakesTheWingNutOnlyOnItsBladeAndGivesTheMetalHacksawAfterTailAndNut) {
  for (const char* p : {"hacksawblade2", "hacksawtail2", "wingednut2"}) Give(p);
  // Before the blade the wing nut opens nothing, on the icon or in the close-up.
  EXPECT_EQ(Drop("wingednut2", "inv_brokenhacksaw2"), Json(false));
  EXPECT_TRUE(open.empty());
  OpenCloseup("brokenhacksaw2");
  EXPECT_EQ(open, "deploy_inv_brokenhacksaw2");
  EXPECT_EQ(Drop("wingednut2", Place("brokenhacksaw2", "wingednut2")), Json(false));
  EXPECT_TRUE(Holds("inv_wingednut2"));

  Fit("brokenhacksaw2", "hacksawblade2");
  EXPECT_FALSE(Holds("inv_hacksawblade2"));
  EXPECT_EQ(Icon("brokenhacksaw2"), Pic("brokenhacksaw2", "inv_hacksaw_base"));
  EXPECT_FALSE(Has("spr_inv_brokenhacksaw2_brokenblade"));
  EXPECT_TRUE(Input(Place("brokenhacksaw2", "wingednut2")));
  EXPECT_EQ(game::ParkedFrame(engine, "anm_deploy_inv_brokenhacksaw2_use_hacksawblade2"), 800);

  // The wing nut, then the tail: the second of them readies the result.
  Fit("brokenhacksaw2", "wingednut2");
  EXPECT_FALSE(Input("obj_deploy_inv_brokenhacksaw2_metalhacksaw2_get"));
  Fit("brokenhacksaw2", "hacksawtail2");
  EXPECT_TRUE(Input("obj_deploy_inv_brokenhacksaw2_metalhacksaw2_get"));
  EXPECT_TRUE(engine.scene.At("gfx_deploy_inv_brokenhacksaw2_metalhacksaw2").active);

  Tap("obj_deploy_inv_brokenhacksaw2_metalhacksaw2_get");
  EXPECT_TRUE(Done("get_metalhacksaw2"));
  EXPECT_TRUE(Holds("inv_metalhacksaw2"));
  EXPECT_FALSE(Has("obj_deploy_inv_brokenhacksaw2_metalhacksaw2_get"));
  EXPECT_FALSE(Has("gfx_deploy_inv_brokenhacksaw2_metalhacksaw2"));
  // All its steps done: the close-up closes.
  EXPECT_TRUE(open.empty());
}

TEST_F(Level2Deploy, TheTailBeforeTheBladeShowsTheBrokenBladeAndTheNutLastReadiesTheSaw) {
  for (const char* p : {"hacksawblade2", "hacksawtail2", "wingednut2"}) Give(p);
  OpenCloseup("brokenhacksaw2");
  Fit("brokenhacksaw2", "hacksawtail2");
  EXPECT_EQ(Alpha("spr_inv_brokenhacksaw2_brokenblade"), 1);
  Fit("brokenhacksaw2", "hacksawblade2");
  EXPECT_FALSE(Input("obj_deploy_inv_brokenhacksaw2_metalhacksaw2_get"));
  Fit("brokenhacksaw2", "wingednut2");
  EXPECT_TRUE(Input("obj_deploy_inv_brokenhacksaw2_metalhacksaw2_get"));
}

// The second part of a pair chains the combined animation under the same lock; the step is done only after it.
TEST_F(Level2Deploy, ThePhonesSecondPartFlipsItUnderTheLockAndShowsTheDialPad) {
  Give("taxinumber2");
  Give("phonebattery2");
  OpenCloseup("disassembledphone2");
  Fit("disassembledphone2", "phonebattery2");
  EXPECT_EQ(Icon("disassembledphone2"), Pic("disassembledphone2", "inv_disassembledphone2_battery"));
  EXPECT_FALSE(Has("anm_deploy_inv_disassembledphone2_phonebattery2_idle"));
  EXPECT_FALSE(Input("obj_deploy_inv_disassembledphone2_mmg"));

  ASSERT_EQ(Drop("taxinumber2", Place("disassembledphone2", "taxinumber2")), Json(true));
  EXPECT_EQ(Icon("disassembledphone2"), Pic("disassembledphone2", "inv_disassembledphone2_2"));
  // The number's own idle stays: only its place goes.
  EXPECT_TRUE(Has("anm_deploy_inv_disassembledphone2_taxinumber2_idle"));
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("use_taxinumber2"));
  EXPECT_EQ(Alpha("anm_deploy_inv_disassembledphone2_use_phonebattery2"), 0);
  EXPECT_GE(engine.audio.CountRequests("play", "assets/audio/level2/sfx/aud_inv_disassembledphone2_1"), 1);
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("use_taxinumber2"));
  EXPECT_EQ(game::ParkedFrame(engine, "anm_deploy_inv_disassembledphone2_static_flip_phone"), 1000);
  EXPECT_EQ(Alpha("obj_deploy_inv_disassembledphone2_mmg"), 1);
  EXPECT_TRUE(Input("obj_deploy_inv_disassembledphone2_mmg"));
}

TEST_F(Level2Deploy, TheSaucerIsGluedInEitherOrderAndGivesTheSaucer) {
  for (const bool glue_first : {true, false}) {
    SCOPED_TRACE(glue_first ? "glue first" : "shards first");
    if (!glue_first) {
      for (const char* e : {"use_glue2", "use_saucershards2", "get_saucer2"}) track()[e]["done"] = 0;
      Reload();
    }
    Give("glue2");
    Give("saucershards2");
    OpenCloseup("shatteredsaucer2");
    Fit("shatteredsaucer2", glue_first ? "glue2" : "saucershards2");
    EXPECT_EQ(Icon("shatteredsaucer2"), Pic("shatteredsaucer2", "inv_shatteredsaucer2_1"));
    EXPECT_FALSE(Input("obj_deploy_inv_shatteredsaucer2_saucer2"));
    Fit("shatteredsaucer2", glue_first ? "saucershards2" : "glue2");
    EXPECT_EQ(Icon("shatteredsaucer2"), Pic("shatteredsaucer2", "inv_saucer2"));
    EXPECT_FALSE(Has("spr_inv_shatteredsaucer2_glue2"));
    EXPECT_FALSE(Has("anm_deploy_inv_shatteredsaucer2_use_glue2"));
    EXPECT_EQ(game::ParkedFrame(engine, "anm_deploy_inv_shatteredsaucer2_gluing"), 800);
    EXPECT_TRUE(Input("obj_deploy_inv_shatteredsaucer2_saucer2"));
    Tap("obj_deploy_inv_shatteredsaucer2_saucer2");
    EXPECT_TRUE(Holds("inv_saucer2"));
    EXPECT_TRUE(open.empty());
  }
}

// Two results: taking the first leaves the kit open, the second closes it.
TEST_F(Level2Deploy, TheFirstAidKitOpensWithBothSymbolsAndClosesAfterItsSecondResult) {
  Give("snakesymbol2");
  Give("bowlsymbol2");
  OpenCloseup("firstaidkit2");
  Fit("firstaidkit2", "snakesymbol2");
  EXPECT_EQ(Alpha("anm_deploy_inv_firstaidkit2_bowlsymbol2_idle"), 1);
  EXPECT_FALSE(Has("anm_deploy_inv_firstaidkit2_idle"));
  Fit("firstaidkit2", "bowlsymbol2");
  EXPECT_FALSE(Has("obj_inv_firstaidkit2_close"));
  EXPECT_EQ(Alpha("obj_inv_firstaidkit2_open"), 1);
  EXPECT_EQ(Icon("firstaidkit2"), Pic("firstaidkit2", "inv_firstaidkit2_open"));
  for (const char* r : {"scalpel2", "syringe2"}) {
    EXPECT_TRUE(Input(std::string("spr_deploy_inv_firstaidkit2_") + r)) << r;
    EXPECT_TRUE(engine.scene.At(std::string("gfx_deploy_inv_firstaidkit2_") + r).active) << r;
  }
  Tap("spr_deploy_inv_firstaidkit2_scalpel2");
  EXPECT_TRUE(Holds("inv_scalpel2"));
  EXPECT_FALSE(Has("spr_inv_firstaidkit2_scalpel2"));
  EXPECT_EQ(open, "deploy_inv_firstaidkit2");
  Tap("spr_deploy_inv_firstaidkit2_syringe2");
  EXPECT_TRUE(Holds("inv_syringe2"));
  EXPECT_TRUE(open.empty());
}

// Idle reactions: the place's animation with its caption, and the neighbour that is still missing beside it.
TEST_F(Level2Deploy, IdleReactionsShowTheirCaptionsAndTheKitPicksItsAnimationByTheOtherSymbol) {
  OpenCloseup("brokenhacksaw2");
  Tap(Place("brokenhacksaw2", "hacksawblade2"));
  EXPECT_EQ(captions.back(), "bbt_deploy_inv_brokenhacksaw2_use_hacksawblade2");
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_deploy_inv_brokenhacksaw2_hacksawtail2_idle"));
  engine.Advance(engine.settings.default_frames + 0.01);

  OpenCloseup("brokenhacksaw2");
  OpenCloseup("firstaidkit2");
  Tap(Place("firstaidkit2", "snakesymbol2"));
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_deploy_inv_firstaidkit2_idle"));
  EXPECT_FALSE(engine.anim.FramesPlaying("anm_deploy_inv_firstaidkit2_snakesymbol2_idle"));
  engine.Advance(engine.settings.default_frames + 0.01);
  SetDone("use_bowlsymbol2");
  Tap(Place("firstaidkit2", "snakesymbol2"));
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_deploy_inv_firstaidkit2_snakesymbol2_idle"));
  engine.Advance(engine.settings.default_frames + 0.01);

  // The reticule's place answers with the caption of its use in the next chapter, which has a text.
  OpenCloseup("firstaidkit2");
  OpenCloseup("reticule2");
  Tap("obj_deploy_inv_reticule2_use_letteropener2");
  EXPECT_EQ(captions.back(), "bbt_deploy_inv_reticule3_use_letteropener3");
  EXPECT_FALSE(engine.strings.Get("bbt_deploy_inv_reticule3_use_letteropener3").empty());
}

TEST_F(Level2Deploy, EveryDropPassesTheGateOnceAndARefusalDoesNothing) {
  Give("hacksawblade2");
  int asked = 0;
  bool allow = false;
  game.port_common.CheckEnergy = [&asked, &allow](const std::string& kind, bool) {
    EXPECT_EQ(kind, "use");
    ++asked;
    return allow;
  };
  EXPECT_TRUE(Drop("hacksawblade2", "inv_brokenhacksaw2").is_null());
  EXPECT_TRUE(open.empty());
  allow = true;
  EXPECT_EQ(Drop("hacksawblade2", "inv_kerchief2"), Json(false));
  EXPECT_EQ(asked, 2);
}

// After a reload the fitted blade is out of the strip and on the icon at once; the close-up catches up when it
// is first opened.
TEST_F(Level2Deploy, AReloadAfterTheBladeShowsItFittedAndBuildsTheCloseUpWhenItOpens) {
  Give("hacksawblade2");
  OpenCloseup("brokenhacksaw2");
  Fit("brokenhacksaw2", "hacksawblade2");
  OpenCloseup("brokenhacksaw2");
  Reload();
  EXPECT_FALSE(Holds("inv_hacksawblade2"));
  EXPECT_TRUE(Holds("inv_brokenhacksaw2"));
  EXPECT_EQ(Icon("brokenhacksaw2"), Pic("brokenhacksaw2", "inv_hacksaw_base"));
  EXPECT_TRUE(Has(Place("brokenhacksaw2", "hacksawblade2")));
  OpenCloseup("brokenhacksaw2");
  EXPECT_FALSE(Has(Place("brokenhacksaw2", "hacksawblade2")));
  EXPECT_EQ(game::ParkedFrame(engine, "anm_deploy_inv_brokenhacksaw2_use_hacksawblade2"), 800);
  EXPECT_TRUE(Input(Place("brokenhacksaw2", "wingednut2")));
}

}  // namespace
}  // namespace curio::test
