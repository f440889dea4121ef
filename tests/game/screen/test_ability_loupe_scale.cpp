// The ability button, the loupe and the scale panel on fixture levels that add them: the travel table, the
// travels with their videos, the charm's flight; the loupe's footprint search; the gauge with its spells.
#include "game/screen/int_button_ability.hpp"
#include "game/screen/int_loupe.hpp"
#include "game/screen/int_scalepanel.hpp"
#include "game/screen/tool_rules.hpp"
#include "game/shell/cursors.hpp"
#include "tests/game/screen/optional_fixture.hpp"

namespace curio::test {
namespace {

using game::IntButtonAbility;
using game::IntLoupe;
using game::IntScalepanel;
namespace tools = game::tools;

TEST(ToolRules, ChapterNumbersAndTheTravelTable) {
  EXPECT_EQ(tools::ChapterNumber("level1"), 1);
  EXPECT_EQ(tools::ChapterNumber("levelext"), 4);
  EXPECT_EQ(tools::ChapterNumber("menu"), 0);
  struct Case {
    int chapter;
    const char *room, *target;
  } cases[] = {
      {1, "rm_mansionhallpast1", "rm_mansionhall1"},
      {1, "rm_a", "rm_mansionhallpast1"},
      {2, "rm_mansionhallpast2", "rm_mansionhall2"},
      {2, "rm_mansionhall2", "rm_mansionhallpast2"},
      {2, "rm_a", "rm_mansionhallpast3"},
      {3, "rm_portaritroompast3", "rm_portraitroom3"},
      {3, "rm_mansionhallpast3", "rm_mansionhall3"},
      {3, "rm_mansionhall3", "rm_mansionhallpast3"},
      {3, "rm_gatespast3", "rm_gates3"},
      {3, "rm_gates3", "rm_gatespast3"},
      {3, "rm_a", "rm_portaritroompast3"},
      {4, "rm_a", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tools::AbilityTarget(c.chapter, c.room), c.target) << c.chapter << c.room;
  EXPECT_STREQ(tools::AbilityDisabledCaption(1, false), "bbt_button_ability_talkrichard");
  EXPECT_STREQ(tools::AbilityDisabledCaption(1, true), "bbt_button_ability_disabled");
  EXPECT_STREQ(tools::AbilityDisabledCaption(2, false), "bbt_button_ability_disabled");
}

TEST(ToolRules, TheGaugeHasEightSegmentsAndFourSpellsEachOnceAtItsThreshold) {
  tools::Gauge g;
  const int expected[] = {0, 1, 0, 2, 0, 3, 0, 4, 0};  // the spell made available by each raise
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g.Increase(), expected[i]) << i + 1;
  EXPECT_EQ(g.fullness(), 9);
  EXPECT_EQ(tools::Gauge::Crop(1), -40);
  EXPECT_EQ(tools::Gauge::Crop(8), -320);
  EXPECT_EQ(tools::Gauge::Crop(9), -360);  // a ninth raise crops past the full gauge
  EXPECT_TRUE(g.Available(1));
  g.UseUp(1);
  EXPECT_FALSE(g.Available(1));
  EXPECT_TRUE(g.Available(4));
  EXPECT_FALSE(g.Available(0));
  EXPECT_EQ(tools::Footprints(4).size(), 5u);
  EXPECT_TRUE(tools::Footprints(1).empty());
}

// ---- the ability button ----

class AbilityButton : public OptionalWidgetTest {
 protected:
  void SetUp() override {
    OptionalWidgetTest::SetUp();
    rooms = {"rm_a", "rm_mansionhallpast1", "rm_mansionhall1"};
    Rows({"use_charm1", "dlg_mansionhall1_richard_3"});
    level_adds = [this] { game.int_.InitButtonAbility(24); };
    PlayChapter();
    // The level supplies the travel videos.
    for (const char* v : {"vid_ability_transfer_past_epic", "vid_ability_transfer_past_casual"}) Put(v, "rm_a");
  }
  IntButtonAbility& button() { return *engine.modules.Get<IntButtonAbility>(IntButtonAbility::kName); }
  void Ready() {
    button().Shown();
    button().Enable();
    button().Activate();
  }
  int Videos(const std::string& v) { return engine.video.CountRequests("play", v); }
};

TEST_F(AbilityButton, ItAnswersWithACaptionUntilEnabledAndActivated) {
  EXPECT_EQ(Alpha(IntButtonAbility::kButton), 0);
  EXPECT_FALSE(Input(IntButtonAbility::kButton));
  button().Shown();
  button().Activate();  // before Enable: nothing
  EXPECT_FALSE(button().is_active);
  Press(IntButtonAbility::kButton);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_button_ability_talkrichard"});
  Done("dlg_mansionhall1_richard_3");
  Press(IntButtonAbility::kButton);
  EXPECT_EQ(captions.back(), "bbt_button_ability_disabled");
  button().Enable();
  button().Activate();
  EXPECT_EQ(Alpha(IntButtonAbility::kActive), 1);
  EXPECT_EQ(Alpha(IntButtonAbility::kPicture), 0);
  button().Deactivate();
  EXPECT_EQ(Alpha(IntButtonAbility::kPicture), 1);
}

TEST_F(AbilityButton, TheFirstTravelOfChapterOnePlaysTheEpicVideoDarkensTheRoomAndGoesToThePast) {
  Ready();
  Press(IntButtonAbility::kButton);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Videos("vid_ability_transfer_past_epic"), 1);
  EXPECT_EQ(engine.audio.CountRequests("play", IntButtonAbility::kMusic), 1);
  Advance(0.3);
  EXPECT_NEAR(engine.scene.At("rm_a").r, 0, 1e-6);
  Advance(engine.settings.default_frames);  // the video ends by itself
  FinishSwitch();
  EXPECT_TRUE(game.cmn.IsEventDone("use_charm1"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_mansionhallpast1");
  EXPECT_EQ(engine.scene.At("rm_a").r, 0);  // the room left behind stays black
  EXPECT_FALSE(Locked());
  EXPECT_EQ(engine.audio.CountRequests("stop", IntButtonAbility::kMusic), 0);  // it plays on into the room
  // Back: the casual video, to the present.
  Press(IntButtonAbility::kButton);
  EXPECT_EQ(Videos("vid_ability_transfer_past_casual"), 1);
  Advance(1.6);
  game.interface.widgets.dialog_video.SkipClick();  // a skip ends it alike and stops the music
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_mansionhall1");
  EXPECT_GE(engine.audio.CountRequests("stop", IntButtonAbility::kMusic), 1);
}

TEST_F(AbilityButton, InChapterThreeItOpensTheAstrolabeWhileTheImprovedSphereWaitsActiveOrNot) {
  button().Shown();
  track()["common"]["chapter"] = "level3";
  Done("get_improvedsphere3");
  Press(IntButtonAbility::kButton);
  EXPECT_EQ(panel.deploy_opened, std::vector<std::string>{"inv_astrolabe3"});
  Press(IntButtonAbility::kButton);  // a second press closes it
  EXPECT_TRUE(panel.deploy_current.empty());
  Done("use_improvedsphere3");
  Press(IntButtonAbility::kButton);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_button_ability_disabled"});
}

TEST_F(AbilityButton, OutsideChaptersOneToThreeAPressOnlyHidesTheTutorial) {
  Ready();
  track()["common"]["chapter"] = "levelext";
  Press(IntButtonAbility::kButton);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(captions.empty());
  EXPECT_EQ(Videos("vid_ability_transfer_past_casual") + Videos("vid_ability_transfer_past_epic"), 0);
}

TEST_F(AbilityButton, TheCharmFliesIntoTheButtonWhichThenShowsWithoutInput) {
  Put("spr_a_charm", "rm_a", {300, 300, 30, 30});
  int after = 0;
  button().ShowAnim("spr_a_charm", [&after] { ++after; });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(engine.scene.ParentName("spr_a_charm"), IntButtonAbility::kFlyHolder);
  EXPECT_TRUE(Has("spr_a_charm_morph"));
  Advance(0.31 + 1.01 + 0.31);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(Has(IntButtonAbility::kFlyHolder));
  EXPECT_FALSE(Has("spr_a_charm"));
  EXPECT_EQ(Alpha(IntButtonAbility::kButton), 1);
  EXPECT_FALSE(Input(IntButtonAbility::kButton));
  EXPECT_FALSE(Locked());
}

// ---- the loupe ----

class Loupe : public OptionalWidgetTest {
 protected:
  void SetUp() override {
    OptionalWidgetTest::SetUp();
    rooms = {"rm_annashouse4", "rm_b", "ho_hoinvestigation4"};
    start_room = "rm_annashouse4";
    for (int i = 1; i <= 5; ++i) rows.emplace_back("use_steps4_" + std::to_string(i), "");
    rows.emplace_back("opn_annashouse4", "");
    level_adds = [this] { game.int_.InitLoupe(30); };
    PlayChapter();
    track()["common"]["chapter"] = "levelext";  // the footprints are the bonus chapter's
    Put("spr_annashouse4_taskpanel", "rm_annashouse4");
    Put("txt_annashouse4_taskpanel", "spr_annashouse4_taskpanel");
    Put("inv_loupe4", game.interface.originhub);
    // The footprints lie apart along a row; each hit area has its hidden picture.
    for (int i = 1; i <= 5; ++i) {
      const std::string f = "steps4_" + std::to_string(i);
      Put("obj_annashouse4_use_" + f, "rm_annashouse4", {100.0 * i, 400, 40, 40});
      Put("spr_annashouse4_" + f, "rm_annashouse4", {100.0 * i, 400, 40, 40}).alpha = 0;
    }
  }
  IntLoupe& loupe() { return *engine.modules.Get<IntLoupe>(IntLoupe::kName); }
  Json& entry() { return track()["opn_annashouse4"]; }
  std::string Missing() { return engine.scene.At("txt_annashouse4_taskpanel").more->params[0]; }
  void TakeOut() {
    ops().LoupeShow();
    Advance(0.31);
  }
  // Drags the loupe's lens over a point and drops it there.
  void DragTo(double x, double y) { engine.input.DragDrop(IntLoupe::kLoupe, x, y); }
};

TEST_F(Loupe, TakingItOutCountsTheRoomsFootprintsAndRaisesThePanel) {
  TakeOut();
  EXPECT_EQ(entry()["found"], 0);
  EXPECT_EQ(Missing(), "5");
  EXPECT_TRUE(loupe().loupe_show);
  EXPECT_EQ(Alpha("inv_loupe4"), 0);
  EXPECT_EQ(engine.scene.ParentName("spr_annashouse4_taskpanel"), game.interface.originhub);
  Advance(0.3);
  EXPECT_EQ(engine.scene.At("spr_annashouse4_taskpanel").y, 706);
  // A drop before all are found: the item shows again and the panel goes down.
  DragTo(10, 10);
  EXPECT_EQ(Alpha("inv_loupe4"), 1);
  Advance(0.61);
  EXPECT_FALSE(loupe().loupe_show);
  EXPECT_FALSE(engine.scene.At(IntLoupe::kLoupe).visible);
}

TEST_F(Loupe, EachFootprintUnderTheLensIsFoundAndTheLastOneLeadsToTheScene) {
  TakeOut();
  for (int i = 1; i <= 4; ++i) {
    DragTo(100.0 * i + 20, 420);
    EXPECT_TRUE(game.cmn.IsEventDone("use_steps4_" + std::to_string(i))) << i;
    Advance(0.61);
    TakeOut();
  }
  EXPECT_EQ(entry()["found"], 4);
  EXPECT_EQ(Missing(), "1");
  Advance(1.0);
  EXPECT_EQ(Alpha("spr_annashouse4_steps4_1"), 1);
  DragTo(520, 420);  // the fifth: counted, left not done, and the loupe goes back
  EXPECT_EQ(Missing(), "0");
  EXPECT_FALSE(game.cmn.IsEventDone("use_steps4_5"));
  EXPECT_EQ(entry()["last_found_event"], "use_steps4_5");
  EXPECT_EQ(entry()["found"], 4);
  EXPECT_EQ(Alpha("inv_loupe4"), 1);
  Advance(1.31);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "ho_hoinvestigation4");
}

TEST_F(Loupe, AFoundFootprintUnderTheLensEndsTheMoveAndTwoUnfoundOnesAreBothFound) {
  // The second and third footprints lie together; the first overlaps the second.
  engine.scene.At("obj_annashouse4_use_steps4_1").rect = {180, 400, 40, 40};
  engine.scene.At("obj_annashouse4_use_steps4_3").rect = {200, 400, 40, 40};
  TakeOut();
  Done("use_steps4_1");
  DragTo(220, 420);  // the first, found before, comes first in the list: the move finds nothing
  EXPECT_FALSE(game.cmn.IsEventDone("use_steps4_2"));
  Advance(0.61);
  TakeOut();
  track()["use_steps4_1"]["done"] = 0;
  engine.scene.At("obj_annashouse4_use_steps4_1").rect = {100, 400, 40, 40};
  DragTo(220, 420);
  EXPECT_TRUE(game.cmn.IsEventDone("use_steps4_2"));
  EXPECT_TRUE(game.cmn.IsEventDone("use_steps4_3"));
  EXPECT_EQ(entry()["found"], 2);
}

TEST_F(Loupe, AFootprintFoundInAZoomZoneCountsInTheRoomsEntry) {
  // The zone's footprints bear its name; the count stays where taking the loupe out made it.
  Put("obj_lupezone_use_steps4_1", "rm_annashouse4", {700, 100, 40, 40});
  Put("spr_lupezone_steps4_1", "rm_annashouse4", {700, 100, 40, 40}).alpha = 0;
  TakeOut();
  game.cmn.current_zz = "zz_lupezone";
  DragTo(720, 120);
  EXPECT_TRUE(game.cmn.IsEventDone("use_steps4_1"));
  EXPECT_EQ(entry()["found"], 1);
  EXPECT_FALSE(track().contains("opn_lupezone"));
  EXPECT_EQ(Missing(), "4");
}

TEST_F(Loupe, ItStaysAwayOutsideRoomsAndWhileACloseUpIsOpen) {
  panel.deploy_current = "deploy_inv_box4";
  ops().LoupeShow();
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(engine.scene.At(IntLoupe::kLoupe).visible);
  EXPECT_FALSE(entry().contains("found"));
}

// ---- the scale panel ----

class ScalePanel : public OptionalWidgetTest {
 protected:
  std::vector<std::string> spells;
  void SetUp() override {
    OptionalWidgetTest::SetUp();
    level_adds = [this] { game.int_.ScalepanelAdd(25); };
    PlayChapter();
    engine.modules.Find("rm_a")->Publish("use_spell1_1", [this](const engine::Args&) {
      spells.push_back("use_spell1_1");
      return Json();
    });
  }
  IntScalepanel& scale() { return *engine.modules.Get<IntScalepanel>(IntScalepanel::kName); }
  double PanelX() { return engine.scene.At(IntScalepanel::kPanel).x; }
  double Crop() { return engine.scene.At(IntScalepanel::kGauge).more->crop->y; }
  void Raise(int times) {
    for (int i = 0; i < times; ++i) ops().ScalepanelIncrease();
  }
};

TEST_F(ScalePanel, ItSlidesInAndOutAndStaysAtTheLeftEdge) {
  EXPECT_EQ(PanelX(), IntScalepanel::kHiddenX);
  Press(IntScalepanel::kShow);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(ops().IsScalepanelShown());
  Advance(0.41);
  EXPECT_EQ(PanelX(), 0);
  EXPECT_TRUE(ops().IsScalepanelShown());
  EXPECT_TRUE(Input(IntScalepanel::kHide));
  ops().ScalepanelShow();  // shown: no second slide, no sound
  EXPECT_EQ(Sounds("audio/aud_clue_show"), 1);
  Press(IntScalepanel::kHide);
  Advance(0.41);
  EXPECT_EQ(PanelX(), IntScalepanel::kHiddenX);
  EXPECT_FALSE(Input(IntScalepanel::kButtons));
  EXPECT_FALSE(Locked());
  engine.settings.app_width = 1366;
  engine.bus.Send(game::Command_Interface_UpdateTextures);
  EXPECT_EQ(engine.scene.At(IntScalepanel::kName).x, -171);
}

TEST_F(ScalePanel, TheGaugeMakesTheSpellsAvailableAndADropUsesTheChosenOneOnTheRoom) {
  Raise(1);
  EXPECT_EQ(Crop(), -40);
  EXPECT_FALSE(Input(IntScalepanel::Button(1)));
  Raise(1);
  EXPECT_TRUE(Input(IntScalepanel::Button(1)));
  EXPECT_EQ(Alpha(IntScalepanel::AvailableAnim(1)), 1);
  // A drop before any spell was chosen does nothing.
  engine.scene.Fire(IntScalepanel::kCarrier, engine::Trigger::Drop);
  EXPECT_TRUE(spells.empty());
  scale().SpellClick(1);
  EXPECT_EQ(scale().chosen(), 1);
  engine.scene.At(IntScalepanel::kCarrier).x = 600;
  engine.scene.Fire(IntScalepanel::kCarrier, engine::Trigger::Drop);
  EXPECT_EQ(spells, std::vector<std::string>{"use_spell1_1"});
  engine.scene.Fire(IntScalepanel::kCarrier, engine::Trigger::Drop);  // still chosen after a use
  EXPECT_EQ(spells.size(), 2u);
  // A spell without a room operation gives the wrong-use feedback.
  Raise(2);
  scale().SpellClick(2);
  int wrong = 0;
  game.cmn.WrongApply = [&wrong] { ++wrong; };
  engine.scene.Fire(IntScalepanel::kCarrier, engine::Trigger::Drop);
  EXPECT_EQ(wrong, 1);
  // Used up: it takes no input again and the panel closes keeping the lock.
  ops().ScalepanelShow();
  Advance(0.41);
  ops().ScalepanelSpellUnavailable(1);
  Advance(0.41);
  EXPECT_FALSE(Input(IntScalepanel::Button(1)));
  EXPECT_EQ(Alpha(IntScalepanel::UsedAnim(1)), 1);
  EXPECT_FALSE(ops().IsScalepanelShown());
  EXPECT_TRUE(Locked());
}

TEST_F(ScalePanel, ADropOnAnAvailableSpellChoosesItAndAUsedUpSpellWhileHiddenLeavesTheLockAlone) {
  Raise(4);
  scale().SpellClick(1);
  game.int_.Lock(false);
  engine.scene.At(IntScalepanel::kCarrier).x = 0;
  engine.scene.At(IntScalepanel::kCarrier).y = 0;
  engine.scene.At(IntScalepanel::kCarrier).rect = engine.scene.ScreenRect(engine.scene.At(IntScalepanel::Button(2)));
  engine.scene.Fire(IntScalepanel::kCarrier, engine::Trigger::Drop);
  EXPECT_EQ(scale().chosen(), 2);
  EXPECT_TRUE(spells.empty());
  ops().ScalepanelSpellUnavailable(2);  // hidden: marked used up, no slide, the lock as it was
  EXPECT_FALSE(scale().gauge().Available(2));
  EXPECT_FALSE(Locked());
  // A drop on a spell that is not available counts as a drop on the room.
  int wrong = 0;
  game.cmn.WrongApply = [&wrong] { ++wrong; };
  engine.scene.Fire(IntScalepanel::kCarrier, engine::Trigger::Drop);
  EXPECT_EQ(wrong, 1);
}

// Each spell carries its own cursor: chosen by its button, and chosen again by a drop of the carrier on it.
TEST_F(ScalePanel, EachSpellSetsItsOwnCursor) {
  Raise(8);
  const int cursors[] = {game::SPELL_EXPLOSION, game::SPELL_FLY, game::SPELL_SLEEP, game::SPELL_HEAL};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    engine.cursor.Set(game::CURSOR_DEFAULT);
    scale().SpellClick(n);
    EXPECT_EQ(engine.cursor.Current(), cursors[n - 1]);
    engine.cursor.Set(game::CURSOR_DEFAULT);
    engine::Object& carrier = engine.scene.At(IntScalepanel::kCarrier);
    carrier.x = 0;
    carrier.y = 0;
    carrier.rect = engine.scene.ScreenRect(engine.scene.At(IntScalepanel::Button(n)));
    engine.scene.Fire(IntScalepanel::kCarrier, engine::Trigger::Drop);
    EXPECT_EQ(scale().chosen(), n);
    EXPECT_EQ(engine.cursor.Current(), cursors[n - 1]);
  }
  EXPECT_TRUE(spells.empty());
}

TEST_F(ScalePanel, TheHintOpensThePanelForASpellsButton) {
  hints_rules().HintShowAnim(IntScalepanel::Button(1), false, "");
  Advance(0.41);
  EXPECT_TRUE(ops().IsScalepanelShown());
}

TEST_F(ScalePanel, AGainedSymbolFliesIntoTheGaugeAndThePanelSlidesAwayAfter) {
  Put("spr_a_symbol", "rm_a", {500, 500, 20, 20});
  int gained = 0;
  ops().ScalepanelGetSymbol("spr_a_symbol", [&gained] { ++gained; });
  EXPECT_TRUE(Locked());
  Advance(0.41);
  EXPECT_EQ(PanelX(), 0);
  EXPECT_EQ(engine.scene.ParentName("spr_a_symbol"), "kelm_interface_transporter");
  for (int i = 0; i < 200 && gained == 0; ++i) Advance(0.1);
  EXPECT_EQ(gained, 1);
  EXPECT_EQ(Alpha("spr_a_symbol"), 0);
  Advance(1.5);
  EXPECT_EQ(PanelX(), IntScalepanel::kHiddenX);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(scale().gauge().fullness(), 0);  // the gain raises nothing by itself
  EXPECT_FALSE(ops().IsScalepanelShown());
}

}  // namespace
}  // namespace curio::test
