// The other source: a walk through the room by the hint from its first visit to the fight with a save and load
// after every step, the statue's two uses in either order, the magic source behind the thorns, Ladya's two
// conversations, the keeper video, and the outro that saves the next chapter before it switches.
#include <fstream>
#include <set>

#include "tests/game/levels/level2/rooms2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kAnothersource2Room = "rm_anothersource2";
const std::vector<std::string> kAnothersource2Parts = {kAnothersource2Room, "zz_magicsource2", "zz_scientiststatue2",
                                                       "zz_pileofstones2"};
// What the rooms before this one hand the player for it.
const char* const kBrought[] = {"inv_porcelaingoblet2", "inv_squarecap2", "inv_poisonedsyringe2"};
// The pictures the strip takes away as they fly in, which the stand-in strip leaves where they were.
const std::vector<std::string> kAnothersource2Flown = {
    "spr_magicsource2_gobletwithessence2", "spr_scientiststatue2_magnifyingglass2",
    "spr_scientiststatue2_pesticiderecipe2", "spr_pileofstones2_sextant2", "spr_anothersource2_ladyasbracelet2"};

class Anothersource2 : public Level2Rooms {
 protected:
  void StandIns() override {
    Level2Rooms::StandIns();
    RecordDialogues();
    RecordVideoSkip();
  }
  // Every row before `event` done, the other rooms' rows too, and what they gave in the strip.
  void ReadyAt(const std::string& event) {
    DoneBefore(event);
    for (const auto& r : game::Level2ProgressRows())
      if (r.owner != kAnothersource2Room && !r.owner.empty()) SetDone(r.event);
    EnterRoom(kAnothersource2Room);
    for (const char* item : kBrought)
      if (!Done("use_" + std::string(item).substr(4))) game.int_.InventoryItemAdd(item, "", "", nullptr);
  }
  void EndVideo(const std::string& video) {
    for (int i = 0; i < 200 && engine.video.Playing(video); ++i) Advance(0.5);
  }
  double Red() { return engine.scene.At(kAnothersource2Room).r; }
};

// The hint leads from the first visit to the fight; each of its targets takes the player's input at that moment,
// and a save after every step loads into the same scene.
TEST_F(Anothersource2, TheHintWalksTheRoomToTheFightAndEverySaveLoadsTheSameScene) {
  ReadyAt("opn_anothersource2");
  EXPECT_TRUE(Done("opn_anothersource2"));
  int steps = 0;
  for (const game::ProgressRow* row = NextHinted(); row && row->event != "opn_fightwithladya2"; row = NextHinted()) {
    ASSERT_LT(++steps, 40) << row->event;
    const std::string event = row->event;
    const Json h = game.rules.hint[event];
    ASSERT_EQ(h["room"], kAnothersource2Room) << event;
    ActOnHint(event, h);
    Advance(4);
    if (HasFatalFailure()) return;
    if (event == "dlg_anothersource2_ladya2_1") {
      ASSERT_EQ(dialogues.size(), 1u);
      EXPECT_EQ(dialogues[0].phrases, 5);
      EndDialogue();
    }
    if (event == "use_gobletwithessence2") {
      // Its animation starts the second conversation, whose end marks the use and brings the keeper, whose video
      // leads into the fight.
      ASSERT_EQ(dialogues.size(), 2u);
      EXPECT_FALSE(Done(event));
      EndDialogue();
      EXPECT_TRUE(Done(event));
      EXPECT_TRUE(Done("dlg_anothersource2_ladya2_2"));
      EXPECT_TRUE(engine.video.Playing("vid_anothersource2_keeperappearance2"));
      EndVideo("vid_anothersource2_keeperappearance2");
      Advance(1.1);
      break;
    }
    EXPECT_TRUE(Done(event)) << event;
    ExpectSameSceneAfterLoad(event, kAnothersource2Parts, {}, kAnothersource2Flown);
    for (const char* item : kBrought)
      if (!Done("use_" + std::string(item).substr(4)) && !Holds(item))
        game.int_.InventoryItemAdd(item, "", "", nullptr);
  }
  EXPECT_TRUE(Done("see_anothersource2_keeperappearance2"));
  EXPECT_EQ(track()["common"]["currentroom"], "mg_fightwithladya2");
  EXPECT_TRUE(Holds("inv_ladyasbracelet2"));
  // The magnifying glass and the recipe go to the changed portal, whose uses the walk has marked done.
  for (const char* item : {"inv_sextant2", "inv_squarecap2", "inv_porcelaingoblet2", "inv_gobletwithessence2",
                           "inv_magnifyingglass2", "inv_pesticiderecipe2"})
    EXPECT_FALSE(Holds(item)) << item;
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_2_7", "task_2_8"}));
  // The zones whose events are all done are gone with their gates; the statue waits for its screensaver.
  EXPECT_FALSE(Has("gzz_anothersource2_magicsource2"));
  EXPECT_FALSE(Has("gzz_anothersource2_pileofstones2"));
  EXPECT_TRUE(Has("gzz_anothersource2_scientiststatue2"));
  ExpectEveryHintWalked(kAnothersource2Room);
}

// Either statue use may come first: the second raises the hand after its own animation, then the glass and the
// recipe come in that order; both orders end in the same statue.
TEST_F(Anothersource2, TheStatueEndsTheSameInEitherOrderAndTheSecondUseGivesTheGlassThenTheRecipe) {
  std::map<std::string, std::map<std::string, std::string>> ends;
  for (const auto& [first, second] : {std::pair{"squarecap2", "sextant2"}, std::pair{"sextant2", "squarecap2"}}) {
    SCOPED_TRACE(std::string(first) + " first");
    ReadyAt("use_squarecap2");
    Mark({"clk_debris2", "get_sextant2"});
    if (!Holds("inv_sextant2")) game.int_.InventoryItemAdd("inv_sextant2", "", "", nullptr);
    Zone("zz_scientiststatue2");
    ui.inventory.clear();
    game.int_.InventoryItemAdd("inv_squarecap2", "", "", nullptr);
    game.int_.InventoryItemAdd("inv_sextant2", "", "", nullptr);
    EXPECT_EQ(DropOn("inv_" + std::string(first), "obj_scientiststatue2_use_" + std::string(first)), Json(true));
    Advance(4);
    EXPECT_TRUE(Done("use_" + std::string(first)));
    EXPECT_FALSE(Done("get_magnifyingglass2"));
    EXPECT_TRUE(Has("anm_scientiststatue2_squarecap2_idle"));
    EXPECT_EQ(game::ParkedFrame(engine, "anm_scientiststatue2_use_" + std::string(first)), 1000);
    EXPECT_EQ(DropOn("inv_" + std::string(second), "obj_scientiststatue2_use_" + std::string(second)), Json(true));
    Advance(1.1);
    EXPECT_FALSE(Done("use_" + std::string(second)));
    Advance(4);
    EXPECT_FALSE(ui.locked);
    ASSERT_EQ(ui.inventory, (std::vector<std::string>{"inv_magnifyingglass2", "inv_pesticiderecipe2"}));
    EXPECT_FALSE(Has("anm_scientiststatue2_sextant2_idle"));
    EXPECT_FALSE(Has("spr_anothersource2_scientiststatue2_hand_down"));
    EXPECT_EQ(game::ParkedFrame(engine, "anm_scientiststatue2_static_up_hand"), 1000);
    ends[first] = Snapshot({kAnothersource2Room, "zz_scientiststatue2"});
    // The screensaver still lies there: the zone stays open with its gate.
    EXPECT_TRUE(game.common.IsInSubRoom());
    TapAt("spr_scientiststatue2_screensaver_2_6");
    Advance(1);
    EXPECT_FALSE(Has("gzz_anothersource2_scientiststatue2"));
  }
  EXPECT_EQ(Diff(ends["squarecap2"], ends["sextant2"]), "");
}

// A tap on a statue place plays both idle animations while the other use waits, and only its own after that.
TEST_F(Anothersource2, TheStatuePlacesIdleTogetherUntilTheOtherUseIsDone) {
  ReadyAt("use_squarecap2");
  Zone("zz_scientiststatue2");
  TapAt("obj_scientiststatue2_use_squarecap2");
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_scientiststatue2_squarecap2_idle"));
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_scientiststatue2_sextant2_idle"));
  EXPECT_TRUE(Said("bbt_scientiststatue2_use_squarecap2"));
  Advance(4);
  Mark({"use_squarecap2"});
  TapAt("obj_scientiststatue2_use_sextant2");
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_scientiststatue2_sextant2_idle"));
  EXPECT_FALSE(engine.anim.FramesPlaying("anm_scientiststatue2_squarecap2_idle"));
}

// Behind the thorns: the porcelain goblet is refused until the syringe has cleared them; then the gate shows, the
// goblet opens the zone, is filled by the source's video and the filled goblet closes the zone.
TEST_F(Anothersource2, ThePorcelainGobletWaitsForTheThornsAndComesBackFilled) {
  ReadyAt("use_poisonedsyringe2");
  Zone("zz_magicsource2");
  EXPECT_EQ(DropOn("inv_porcelaingoblet2", "obj_magicsource2_use_porcelaingoblet2"), Json(false));
  CloseZone();
  EXPECT_FALSE(Input("gzz_anothersource2_magicsource2"));
  EXPECT_EQ(DropOn("inv_poisonedsyringe2", "obj_anothersource2_use_poisonedsyringe2"), Json(true));
  Advance(4);
  EXPECT_TRUE(Input("gzz_anothersource2_magicsource2"));
  EXPECT_FALSE(Has("anm_anothersource2_thornybushes_static"));
  EXPECT_EQ(DropOn("inv_porcelaingoblet2", "gzz_anothersource2_magicsource2"), Json(true));
  Advance(0.6);
  ASSERT_TRUE(game.common.IsInSubRoom());
  EXPECT_EQ(DropOn("inv_porcelaingoblet2", "obj_magicsource2_use_porcelaingoblet2"), Json(true));
  EXPECT_TRUE(engine.video.Playing("vid_magicsource2_use_porcelaingoblet2"));
  EXPECT_FALSE(Done("get_gobletwithessence2"));
  Advance(4);
  EXPECT_TRUE(Done("use_porcelaingoblet2"));
  EXPECT_TRUE(Holds("inv_gobletwithessence2"));
  Advance(1);
  EXPECT_FALSE(game.common.IsInSubRoom());
  EXPECT_FALSE(Has("gzz_anothersource2_magicsource2"));
}

// The pile of stones speaks at its first opening only, also across a load; the debris frees the sextant.
TEST_F(Anothersource2, ThePileOfStonesSpeaksOnceAndItsDebrisFreesTheSextant) {
  ReadyAt("clk_debris2");
  Zone("zz_pileofstones2");
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "bbt_pileofstones2_open"), 1);
  CloseZone();
  Reload();
  captions.clear();
  Zone("zz_pileofstones2");
  EXPECT_FALSE(Said("bbt_pileofstones2_open"));
  EXPECT_FALSE(Input("spr_pileofstones2_sextant2"));
  TapAt("obj_pileofstones2_clk_debris2");
  Advance(4);
  EXPECT_TRUE(Done("clk_debris2"));
  EXPECT_TRUE(Said("bbt_pileofstones2_clk_debris2"));
  EXPECT_TRUE(Input("spr_pileofstones2_sextant2"));
}

// Skipped before the hand-over phrase, the first conversation still ends in Ladya's give pose with the bracelet
// and the task; the task's caption waits for the task dialog.
TEST_F(Anothersource2, ASkippedFirstConversationStillGivesTheBraceletAndTheTaskThenTheCaption) {
  ReadyAt("dlg_anothersource2_ladya2_1");
  EXPECT_EQ(TapAt("obj_anothersource2_dlg_ladya2_1"), "obj_anothersource2_dlg_ladya2_1");
  Advance(0.5);
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_FALSE(Has("obj_anothersource2_dlg_ladya2_1"));
  dialogues[0].skip();
  EXPECT_EQ(Alpha("vid_anothersource2_ladya2_1_1_skip"), 1);
  EndDialogue();
  EXPECT_TRUE(Done("get_ladyasbracelet2"));
  EXPECT_TRUE(Holds("inv_ladyasbracelet2"));
  EXPECT_EQ(Alpha("anm_anothersource2_ladya2_1_ladya_give"), 1);
  EXPECT_FALSE(engine.anim.FramesPlaying("anm_anothersource2_ladya2_1_ladya_give"));
  EXPECT_TRUE(Input("obj_anothersource2_use_gobletwithessence2"));
  ASSERT_EQ(tasks, std::vector<std::string>{"task_2_7"});
  EXPECT_FALSE(Said("bbt_anothersource2_dlg_ladya2_1"));
  task_ends[0]();
  EXPECT_TRUE(Said("bbt_anothersource2_dlg_ladya2_1"));
}

// Its highlight stays in the room after the conversation; a tap on it does not start the conversation again,
// which would give the bracelet and the task a second time.
TEST_F(Anothersource2, TheFirstConversationRunsOnceThoughItsHighlightStays) {
  ReadyAt("dlg_anothersource2_ladya2_1");
  TapAt("obj_anothersource2_dlg_ladya2_1_focus");
  Advance(0.5);
  EndDialogue();
  ASSERT_TRUE(Has("obj_anothersource2_dlg_ladya2_1_focus"));
  TapAt("obj_anothersource2_dlg_ladya2_1_focus");
  Advance(0.5);
  EXPECT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(tasks.size(), 1u);
}

// The goblet goes to Ladya only after her first conversation, even where her place takes a drop.
TEST_F(Anothersource2, TheGobletIsRefusedBeforeTheFirstConversation) {
  ReadyAt("dlg_anothersource2_ladya2_1");
  Mark({"use_porcelaingoblet2", "get_gobletwithessence2"});
  track()["dlg_anothersource2_ladya2_1"] = Json{{"done", 0}, {"start", 0}};
  Reload();
  game.int_.InventoryItemAdd("inv_gobletwithessence2", "", "", nullptr);
  engine.scene.At("obj_anothersource2_use_gobletwithessence2").input = true;
  EXPECT_EQ(DropOn("inv_gobletwithessence2", "obj_anothersource2_use_gobletwithessence2"), Json(false));
  Advance(4);
  EXPECT_TRUE(dialogues.empty());
  EXPECT_TRUE(Holds("inv_gobletwithessence2"));
}

// Nothing is bound to the statue's object, its raised hand or the moved debris: they take no input, live or
// after a load.
TEST_F(Anothersource2, ObjectsWithoutAHandlerTakeNoInput) {
  ReadyAt("get_screensaver_2_6");
  const char* const objects[] = {"spr_scientiststatue2_object", "anm_scientiststatue2_static_up_hand",
                                 "anm_pileofstones2_clk_debris2"};
  for (const char* o : objects) {
    ASSERT_TRUE(Has(o)) << o;
    EXPECT_FALSE(Input(o)) << o;
    EXPECT_TRUE(engine.scene.At(o).triggers.empty()) << o;
  }
  ReadyAt("use_squarecap2");
  Zone("zz_pileofstones2");
  TapAt("obj_pileofstones2_clk_debris2");
  Advance(4);
  EXPECT_FALSE(Input("anm_pileofstones2_clk_debris2"));
  Zone("zz_scientiststatue2");
  Mark({"get_sextant2"});
  game.int_.InventoryItemAdd("inv_sextant2", "", "", nullptr);
  DropOn("inv_sextant2", "obj_scientiststatue2_use_sextant2");
  DropOn("inv_squarecap2", "obj_scientiststatue2_use_squarecap2");
  Advance(4);
  DropOn("inv_squarecap2", "obj_scientiststatue2_use_squarecap2");
  Advance(6);
  ASSERT_TRUE(Done("use_squarecap2") && Done("use_sextant2"));
  for (const char* o : objects) EXPECT_FALSE(Input(o)) << o;
}

// The keeper video darkens the room; skipped, it still marks its event, shows the fight's gate and enters the
// fight. An entry before the fight is won shows the room lit again, one after it black for the outro.
TEST_F(Anothersource2, TheKeeperVideoLeadsIntoTheFightAndTheRoomIsLitAgainUntilTheFightIsWon) {
  ReadyAt("see_anothersource2_keeperappearance2");
  // Entered with the second conversation done and the video not: the video plays again.
  EXPECT_TRUE(engine.video.Playing("vid_anothersource2_keeperappearance2"));
  Advance(0.6);
  EXPECT_EQ(Red(), 0);
  ASSERT_TRUE(skip_video);
  skip_video();
  EndVideo("vid_anothersource2_keeperappearance2");
  Advance(1.1);
  EXPECT_TRUE(Done("see_anothersource2_keeperappearance2"));
  EXPECT_EQ(track()["common"]["currentroom"], "mg_fightwithladya2");
  // Back before the fight is won (a cheat list's jump): lit, no video.
  game.common.GotoRoom(kAnothersource2Room, 1, false);
  Advance(1.1);
  EXPECT_EQ(Red(), 1);
  EXPECT_TRUE(Input("gmg_anothersource2_fightwithladya2"));
  EXPECT_FALSE(engine.video.Playing("vid_anothersource2_keeperappearance2"));
}

// The won fight brings the player back to a black room and the outro; its end writes the next chapter, saves it
// to the disk before the switch, and tells the player the story goes on later while that chapter is not there.
TEST_F(Anothersource2, TheOutroSavesTheNextChapterBeforeItSwitches) {
  ReadyAt("opn_fightwithladya2");
  Mark({"opn_fightwithladya2", "win_fightwithladya2"});
  std::vector<std::string> messages;
  Reload();
  game.cmn.DialogWindowShow = [&messages](const std::string& dialog, const Json& param, bool) {
    messages.push_back(dialog + "/" + (param.is_string() ? param.get<std::string>() : std::string()));
  };
  EXPECT_EQ(Red(), 0);
  EXPECT_FALSE(Has("gmg_anothersource2_fightwithladya2"));
  ASSERT_TRUE(engine.video.Playing("vid_anothersource2_outro2"));
  EXPECT_TRUE(ui.locked);
  EndVideo("vid_anothersource2_outro2");
  EXPECT_EQ(track()["common"]["chapter"], "level3");
  EXPECT_EQ(track()["common"]["currentroom"], "rm_worldshall3");
  std::ifstream file(engine.profiles.FilePath(engine.profiles.Current()));
  const Json saved = Json::parse(file, nullptr, false);
  ASSERT_TRUE(saved.is_object() && saved.contains("kelm_global"));
  EXPECT_EQ(saved["kelm_global"]["progress"]["std"]["common"]["chapter"], "level3");
  EXPECT_EQ(saved["kelm_global"]["progress"]["std"]["common"]["currentroom"], "rm_worldshall3");
  NextFrame();
  EXPECT_EQ(messages, (std::vector<std::string>{"common/storylater"}));
}

// In the expedition the room darkened by the keeper video is shown lit, plays no story step, and Ladya with the
// goblet's light is gone.
TEST_F(Anothersource2, TheExpeditionShowsTheRoomLitWithoutLadyaHoldingTheLight) {
  ReadyAt("see_anothersource2_keeperappearance2");
  Advance(0.6);
  ASSERT_EQ(Red(), 0);
  ASSERT_TRUE(skip_video);
  skip_video();
  Advance(1.1);
  ASSERT_EQ(track()["common"]["currentroom"], "mg_fightwithladya2");
  global()["currentprogress"] = "exp";
  game.common.GotoRoom(kAnothersource2Room, 1, false);
  Advance(1.1);
  EXPECT_EQ(Red(), 1);
  EXPECT_FALSE(engine.video.Playing("vid_anothersource2_keeperappearance2"));
  EXPECT_FALSE(Has("anm_anothersource2_ladya1_static_2"));
}

}  // namespace
}  // namespace curio::test
