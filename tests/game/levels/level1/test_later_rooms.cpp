// Chapter 1's later rooms with their scene data: the portal's chain to the keeper video, the magic spring's
// first entry and its net puzzle, the worlds hall's alchemist table and outro.
#include <fstream>

#include "game/levels/level1/rm_magicspring1/rm_magicspring1.hpp"
#include "game/levels/level1/rm_magicstore1/rm_magicstore1.hpp"
#include "game/levels/level1/rm_souvenirshop1/rm_souvenirshop1.hpp"
#include "game/levels/level1/rm_worldshall1/rm_worldshall1.hpp"
#include "tests/game/levels/level1/rooms_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class LaterRooms : public Level1Rooms {
 protected:
  // Runs a video to its end.
  void EndVideo(const std::string& video) {
    for (int i = 0; i < 200 && engine.video.Playing(video); ++i) Advance(0.5);
  }
};

TEST_F(LaterRooms, PortalFirstVisitZoomsThenTheCrystalsNeedAllThreeAndTheFigurine) {
  LoadBefore("opn_portal1", "rm_portal1");
  // The zoom holds input; at its end the opening is done and the map locks the rooms left behind.
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_portal1"));
  Advance(4);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("opn_portal1"));
  EXPECT_FALSE(Has("anm_portal1_magic"));
  ASSERT_GE(map_locks.size(), 2u);
  EXPECT_EQ(map_locks.back(), (std::pair<std::string, int>{"artifactsstock1", 1}));
  EXPECT_EQ(map_locks[map_locks.size() - 2], (std::pair<std::string, int>{"souvenirshop1", 1}));
  EXPECT_EQ(engine.scene.At("grm_portal1_artifactsstock1").input, false);

  // The thickets free the nuts, the nuts the hollow's valve; the ring pass takes the scissors first.
  Zone("zz_controlcolumn1");
  ui.inventory.push_back("inv_ringpass1");
  EXPECT_EQ(DropOn("inv_ringpass1", "obj_controlcolumn1_use_ringpass1"), Json(true));
  EXPECT_TRUE(Done("get_gardenscissors1"));
  EXPECT_TRUE(Holds("inv_gardenscissors1"));
  Advance(3);
  EXPECT_TRUE(Done("use_ringpass1"));
  TapAt("spr_controlcolumn1_chimerafigurine1");
  EXPECT_TRUE(Done("get_chimerafigurine1"));
  CloseZone();
  Zone("zz_thickets1");
  DropOn("inv_gardenscissors1", "obj_thickets1_use_gardenscissors1");
  Advance(3);
  TapAt("spr_thickets1_nuts1");
  TapAt("spr_thickets1_crystal1_1");
  EXPECT_TRUE(Done("get_crystal1_1"));
  CloseZone();
  Zone("zz_hollow1");
  DropOn("inv_nuts1", "obj_hollow1_use_nuts1");
  Advance(3);
  TapAt("spr_hollow1_valve1");
  TapAt("spr_hollow1_crystal1_2");
  // The hollow keeps its gate while the wallpaper piece lies there.
  EXPECT_TRUE(Has("gzz_portal1_hollow1"));
  CloseZone();

  // Two crystals: neither the gate nor the place takes them.
  EXPECT_EQ(DropOn("inv_crystal1", "gzz_portal1_controlcolumn1"), Json(false));
  EXPECT_FALSE(game.common.IsInSubRoom());

  Zone("zz_fountain1");
  DropOn("inv_valve1", "obj_fountain1_use_valve1");
  Advance(3);
  EXPECT_TRUE(Said("bbt_fountain1_use_valve1_after"));
  TapAt("spr_fountain1_crystal1_3");
  EXPECT_TRUE(Done("get_crystal1_3"));
  CloseZone();

  // All three and the figurine: the gate opens the column, the use plays, the keeper video follows; the use
  // is done only at the video's end, which goes to the battle.
  EXPECT_EQ(DropOn("inv_crystal1", "gzz_portal1_controlcolumn1"), Json(true));
  Advance(0.6);
  EXPECT_EQ(DropOn("inv_crystal1", "obj_controlcolumn1_use_crystal1"), Json(true));
  EXPECT_FALSE(Holds("inv_crystal1"));
  for (int i = 0; i < 50 && !engine.video.Playing("vid_portal1_keeper1"); ++i) Advance(0.1);
  EXPECT_TRUE(engine.video.Playing("vid_portal1_keeper1"));
  EXPECT_FALSE(Done("use_crystal1"));
  Advance(0.6);
  EXPECT_DOUBLE_EQ(Red("rm_portal1"), 0.0);
  EXPECT_FALSE(game.common.IsInSubRoom());
  EndVideo("vid_portal1_keeper1");
  EXPECT_TRUE(Done("use_crystal1"));
  EXPECT_TRUE(Done("see_portal1_keeper1"));
  EXPECT_EQ(track()["common"]["currentroom"], "mg_mgbattle1");
}

TEST_F(LaterRooms, PortalBackFromTheSpringShowsItsGateAndTheVesselPlaysTheTransfer) {
  DoneBefore("opn_magicspring1");
  Mark({"opn_magicspring1"});
  EnterRoom("rm_portal1");
  // The battle's win replayed by the load: its gate gone, the spring's shown; the room's tint undone.
  EXPECT_FALSE(Has("gmg_portal1_mgbattle1"));
  EXPECT_TRUE(engine.scene.At("grm_portal1_magicspring1").input);
  EXPECT_DOUBLE_EQ(Red("rm_portal1"), 1.0);
  // A transfer whose end never ran plays again on entry.
  Mark({"use_essencevessel1"});
  track()["see_portal1_transfer1_3"] = Json{{"done", 0}, {"start", 0}};
  Go("rm_magicspring1");
  hold_dialogues = true;
  Go("rm_portal1");
  EXPECT_TRUE(engine.video.Playing("vid_portal1_transfer1_3"));
  EndVideo("vid_portal1_transfer1_3");
  EXPECT_TRUE(Done("see_portal1_transfer1_3"));
  EXPECT_EQ(track()["common"]["currentroom"], "rm_worldshall1");
}

TEST_F(LaterRooms, SpringFirstEntryPlaysTheVideoThenTheKeeperGivesTheLighterAndATask) {
  LoadBefore("opn_magicspring1", "rm_magicspring1");
  EXPECT_TRUE(Done("opn_magicspring1"));
  EXPECT_TRUE(engine.video.Playing("vid_magicspring1_acquaintance1"));
  EXPECT_DOUBLE_EQ(Red("rm_magicspring1"), 0.0);
  EndVideo("vid_magicspring1_acquaintance1");
  EXPECT_DOUBLE_EQ(Red("rm_magicspring1"), 1.0);
  Advance(0.5);  // the keeper fades in, then the dialogue runs
  ASSERT_FALSE(dialogues.empty());
  EXPECT_EQ(dialogues.back().object, "keeper1_1");
  EXPECT_EQ(dialogues.back().phrases, 3);
  EXPECT_TRUE(Done("dlg_magicspring1_keeper1_1"));
  EXPECT_TRUE(Holds("inv_lighter1"));
  ASSERT_EQ(tasks, (std::vector<std::string>{"task_1_7"}));
  // The caption follows the task dialog's close.
  task_ends.back()();
  EXPECT_EQ(captions.back(), "bbt_magicspring1_dlg_keeper1_1");

  // One click on the mortar takes the glass plate too.
  Mark({"use_candle1", "use_lighter1"});
  Reload();
  Zone("zz_grotto1");
  TapAt("spr_grotto1_mortar1");
  EXPECT_TRUE(Done("get_mortar1"));
  EXPECT_TRUE(Done("get_glassplate1"));
}

TEST_F(LaterRooms, FlowerNetCatchesFourPointThreeSecondsAfterTheClickAndSurvivesALoad) {
  DoneBefore("use_net1");
  Mark({"opn_magicspring1", "see_magicspring1_acquaintance1", "dlg_magicspring1_keeper1_1"});
  EnterRoom("rm_magicspring1");
  auto* room = engine.modules.Get<game::RmMagicspring1>("rm_magicspring1");
  ASSERT_NE(room, nullptr);
  Zone("zz_flowers1");
  Advance(3);  // the first opening's animation
  ui.inventory.push_back("inv_net1");
  EXPECT_EQ(DropOn("inv_net1", "obj_flowers1_use_net1"), Json(true));
  for (int i = 0; i < 20 && !Done("use_net1"); ++i) Advance(0.5);
  ASSERT_TRUE(Done("use_net1"));
  EXPECT_TRUE(game.cmn.IsEventStart("win_flowers1"));
  EXPECT_EQ(track()["win_flowers1"]["items"], Json::parse("[1,1,1,1,1]"));

  EXPECT_EQ(TapAt("obj_flowers1_cell_3_4"), "obj_flowers1_cell_3_4");
  EXPECT_TRUE(ui.locked);
  Advance(4.2);
  EXPECT_TRUE(room->Net().InPlay(0));
  Advance(0.2);
  EXPECT_FALSE(room->Net().InPlay(0));
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(track()["win_flowers1"]["items"], Json::parse("[false,2,2,2,2]"));
  EXPECT_EQ(track()["win_flowers1"]["net"], 4);

  // A reload restores the caught target hidden and the net over its column.
  CloseZone();
  Reload();
  room = engine.modules.Get<game::RmMagicspring1>("rm_magicspring1");
  EXPECT_FALSE(room->Net().InPlay(0));
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_flowers1_item_1").alpha, 0.0);
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_flowers1_net_1").x, 4 * 98.0);
  // The skip wins: the petals come with it.
  Zone("zz_flowers1");
  room->Flowers1Skip();
  Advance(1.1);
  EXPECT_TRUE(Done("win_flowers1"));
  EXPECT_TRUE(Done("get_petals1"));
}

// The petals come with the flower bed's win and the glass plate with the mortar: neither takes a tap before.
TEST_F(LaterRooms, ThePetalsAndTheGlassPlateCannotBeTakenBeforeTheirStep) {
  LoadBefore("win_flowers1", "rm_magicspring1");
  for (const auto& [zone, sprite] :
       {std::pair{"zz_flowers1", "spr_flowers1_petals1"}, std::pair{"zz_grotto1", "spr_grotto1_glassplate1"}}) {
    Zone(zone);
    EXPECT_NE(TapAt(sprite), sprite);
    CloseZone();
  }
  EXPECT_FALSE(Done("get_petals1"));
  EXPECT_FALSE(Done("get_glassplate1"));
}

TEST_F(LaterRooms, AlchemistTableRestoresItsItemsAfterALoadAndWinsWithoutClosingTheZone) {
  DoneBefore("use_glasses1");
  Mark({"opn_worldshall1", "use_glassplate1", "get_hook1", "use_magicdust1", "win_hoidentification1"});
  hold_dialogues = true;
  EnterRoom("rm_worldshall1");
  Zone("zz_alchemisttable1");
  ui.inventory.push_back("inv_glasses1");
  DropOn("inv_glasses1", "obj_alchemisttable1_use_glasses1");
  Advance(3);
  ASSERT_TRUE(Done("use_glasses1"));
  EXPECT_TRUE(game.cmn.IsEventStart("win_alchemisttable1"));
  for (int i : {5, 1, 3}) {
    TapAt("obj_alchemisttable1_item_" + std::to_string(i));
    Advance(3);
  }
  EXPECT_EQ(rules().hint["win_alchemisttable1"]["clk_obj"], "obj_alchemisttable1_item_2");
  EXPECT_EQ(track()["win_alchemisttable1"]["items"], Json::parse("[true,false,true,false,true]"));

  CloseZone();
  Reload();
  auto* hall = engine.modules.Get<game::RmWorldshall1>("rm_worldshall1");
  EXPECT_TRUE(hall->Table().IsDone(5));
  EXPECT_FALSE(engine.scene.At("obj_alchemisttable1_item_1").input);
  EXPECT_TRUE(engine.scene.At("obj_alchemisttable1_item_2").input);
  Zone("zz_alchemisttable1");
  for (int i : {2, 4}) {
    TapAt("obj_alchemisttable1_item_" + std::to_string(i));
    Advance(3);
  }
  EXPECT_TRUE(Done("win_alchemisttable1"));
  EXPECT_EQ(track()["win_alchemisttable1"]["items"], Json::parse("[true,true,true,true,true]"));
  EXPECT_TRUE(engine.scene.At("spr_alchemisttable1_developer1").input);
  EXPECT_TRUE(game.common.IsInSubRoom());
  EXPECT_TRUE(Has("gzz_worldshall1_alchemisttable1"));
}

// A key task 1_9 still to take when the player comes back from the won mini-game: that entry adds the task and
// leaves the room lit; the next entry fades in black and plays the outro, which switches to chapter 2.
TEST_F(LaterRooms, PendingKeyTaskOnTheReturnKeepsTheHallLitAndTheOutroFollowsOnTheNextEntry) {
  DoneBefore("win_mgcoordinates1");
  Mark({"win_mgcoordinates1"});
  hold_dialogues = true;
  EnterRoom("rm_worldshall1");
  // The task's magic dust is long used: the note is taken without giving its task.
  EXPECT_TRUE(tasks.empty());
  EXPECT_EQ(track()["dlg_level1_inv_mother1_3"]["task_1_9"], true);
  EXPECT_DOUBLE_EQ(Red("rm_worldshall1"), 1.0);
  EXPECT_FALSE(engine.video.Playing("vid_worldshall1_outro1"));

  Go("rm_portal1");
  Go("rm_worldshall1");
  EXPECT_DOUBLE_EQ(Red("rm_worldshall1"), 0.0);
  EXPECT_TRUE(engine.video.Playing("vid_worldshall1_outro1"));
  EXPECT_TRUE(ui.locked);
  std::vector<std::string> messages;
  game.cmn.DialogWindowShow = [&messages](const std::string& dialog, const Json& param, bool) {
    messages.push_back(dialog + "/" + (param.is_string() ? param.get<std::string>() : std::string()));
  };
  EndVideo("vid_worldshall1_outro1");
  EXPECT_EQ(track()["common"]["chapter"], "level2");
  EXPECT_EQ(track()["common"]["currentroom"], "rm_anotherportal2");
  // The disk holds the next chapter already, so a later Continue does not play the outro again.
  std::ifstream file(engine.profiles.FilePath(engine.profiles.Current()));
  const Json saved = Json::parse(file, nullptr, false);
  ASSERT_TRUE(saved.is_object() && saved.contains("kelm_global"));
  EXPECT_EQ(saved["kelm_global"]["progress"]["std"]["common"]["chapter"], "level2");
  NextFrame();
  // This fixture registers chapter 1's rooms only, not chapter 2's level: the player is told, on screen, that the
  // story goes on later.
  EXPECT_TRUE(LogHas("the level \"level2\" is not there yet"));
  EXPECT_EQ(messages, (std::vector<std::string>{"common/storylater"}));
}

TEST_F(LaterRooms, StoreArchiveRequestTakesItsCompanionsAndTheBeetlesAreCaughtInEitherOrder) {
  LoadBefore("opn_magicstore1", "rm_magicstore1");
  EXPECT_TRUE(Done("opn_magicstore1"));
  EXPECT_EQ(captions.back(), "bbt_magicstore1_open");

  Zone("zz_pneumaticmail1");
  ui.inventory.push_back("inv_hook1");
  DropOn("inv_hook1", "obj_pneumaticmail1_use_hook1");
  Advance(3);
  ASSERT_TRUE(Done("use_hook1"));
  // The archive request on its place with the apple slice and the kerchief still there: both come first,
  // the slice with its key task.
  ui.inventory.push_back("inv_archiverequest1");
  EXPECT_EQ(DropOn("inv_archiverequest1", "obj_pneumaticmail1_use_archiverequest1"), Json(true));
  EXPECT_TRUE(Done("get_kerchief1"));
  EXPECT_TRUE(Done("get_appleslice1"));
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_1_10"}));
  Advance(3);
  // The token takes the hacksaw with it.
  TapAt("spr_pneumaticmail1_coordinatestoken1");
  EXPECT_TRUE(Done("get_brokenhacksaw1"));
  EXPECT_EQ(tasks.back(), "task_1_11");
  Advance(1);
  EXPECT_FALSE(Has("gzz_magicstore1_pneumaticmail1"));

  // The apple slice first leaves the beetles on it; the jar second catches them and frees the umbrella.
  Zone("zz_confiscated1");
  DropOn("inv_appleslice1", "obj_confiscated1_use_appleslice1");
  Advance(3);
  ASSERT_TRUE(Done("use_appleslice1"));
  EXPECT_DOUBLE_EQ(engine.scene.At("anm_confiscated1_beetles_static_2").alpha, 1.0);
  ui.inventory.push_back("inv_jar1");
  DropOn("inv_jar1", "obj_confiscated1_use_jar1");
  Advance(6);
  ASSERT_TRUE(Done("use_jar1"));
  EXPECT_FALSE(Has("anm_confiscated1_beetles_static_2"));
  EXPECT_TRUE(engine.scene.At("spr_confiscated1_umbrella1").input);
  // The umbrella takes the feather amulet along.
  TapAt("spr_confiscated1_umbrella1");
  EXPECT_TRUE(Done("get_featheramulet1"));
}

TEST_F(LaterRooms, WorkMessCountsSixFindsAndItsRewardClosesTheZone) {
  DoneBefore("opn_magicstore1");
  Mark({"opn_magicstore1", "get_feather1"});
  EnterRoom("rm_magicstore1");
  // The feather needs the amulet's use first, on the gate as on the place.
  ui.inventory.push_back("inv_feather1");
  EXPECT_EQ(DropOn("inv_feather1", "gzz_magicstore1_workmess1"), Json(false));
  ui.inventory.push_back("inv_featheramulet1");
  EXPECT_EQ(DropOn("inv_featheramulet1", "gzz_magicstore1_workmess1"), Json(true));
  Advance(0.6);
  EXPECT_EQ(DropOn("inv_featheramulet1", "obj_workmess1_use_featheramulet1"), Json(true));
  EXPECT_TRUE(Done("get_paper1"));  // taken first
  Advance(3);
  EXPECT_EQ(DropOn("inv_feather1", "obj_workmess1_use_feather1"), Json(true));
  Advance(4);
  ASSERT_TRUE(game.cmn.IsEventStart("win_workmess1ho"));
  auto* store = engine.modules.Get<game::RmMagicstore1>("rm_magicstore1");
  EXPECT_EQ(engine.scene.At("txt_workmess1ho_task").more->params[0], "6");
  EXPECT_EQ(rules().hint["win_workmess1ho"]["clk_obj"], "spr_workmess1_obj1");
  for (int i : {2, 1, 4, 3}) {
    TapAt("spr_workmess1_obj" + std::to_string(i));
    Advance(1.1);
  }
  EXPECT_EQ(engine.scene.At("txt_workmess1ho_task").more->params[0], "2");
  EXPECT_EQ(track()["win_workmess1ho"]["found"], 4);
  EXPECT_EQ(rules().hint["win_workmess1ho"]["clk_obj"], "spr_workmess1_obj5");

  // A reload keeps the four finds.
  CloseZone();
  Reload();
  store = engine.modules.Get<game::RmMagicstore1>("rm_magicstore1");
  EXPECT_EQ(store->WorkMess()->found(), 4);
  EXPECT_FALSE(Has("spr_workmess1_obj1"));
  Zone("zz_workmess1");
  EXPECT_EQ(engine.scene.At("txt_workmess1ho_task").more->params[0], "2");
  EXPECT_EQ(rules().hint["win_workmess1ho"]["clk_obj"], "spr_workmess1_obj5");
  for (int i : {5, 6}) {
    TapAt("spr_workmess1_obj" + std::to_string(i));
    Advance(1.1);
  }
  Advance(2);
  EXPECT_TRUE(Done("win_workmess1ho"));
  // The won dialog's press hands the tube out.
  EXPECT_FALSE(Holds("inv_minitube1"));
  store->WorkMess()->WinEnd();
  Advance(0.1);
  EXPECT_TRUE(Holds("inv_minitube1"));
  EXPECT_FALSE(Has("gzz_magicstore1_workmess1"));
}

TEST_F(LaterRooms, WorkMessSavedMidwayLoadsItsFindsCounterAndHint) {
  DoneBefore("opn_magicstore1");
  Mark({"opn_magicstore1", "get_feather1", "get_featheramulet1", "get_paper1", "use_featheramulet1", "use_feather1"});
  track()["win_workmess1ho"] = {
      {"done", 0}, {"start", 1}, {"found", 4}, {"task", {0, 0, 0, 0, 1, 1}}, {"marked", {0, 0, 0, 0, 0, 0}}};
  EnterRoom("rm_magicstore1");
  Zone("zz_workmess1");
  EXPECT_EQ(engine.scene.At("txt_workmess1ho_task").more->params[0], "2");
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Has("spr_workmess1_obj" + std::to_string(i))) << i;
  EXPECT_TRUE(engine.scene.At("spr_workmess1_obj5").input);
  EXPECT_TRUE(engine.scene.At("spr_workmess1_obj6").input);
  EXPECT_EQ(rules().hint["win_workmess1ho"]["clk_obj"], "spr_workmess1_obj5");
}

// The shop's larger tap areas of the dagger and the symbol amulet go with their pickups, also after a load.
TEST_F(LaterRooms, ShopExtraPickupAreasGoWithTheirPickups) {
  LoadBefore("get_dagger1", "rm_souvenirshop1");
  for (const auto& [zone, sprite, area, event] :
       {std::tuple{"zz_brokenmirror1", "spr_brokenmirror1_dagger1", "obj_brokenmirror1_dagger1", "get_dagger1"},
        std::tuple{"zz_guardian1", "spr_guardian1_symbolamulet1", "obj_guardian1_symbolamulet1",
                   "get_symbolamulet1"}}) {
    Zone(zone);
    // The area lies on the picture: a tap where the find is drawn takes it.
    const engine::Rect drawn = engine.scene.ScreenRect(engine.scene.At(sprite));
    EXPECT_TRUE(engine.scene.ScreenRect(engine.scene.At(area), true).Contains(drawn.cx(), drawn.cy())) << area;
    const std::string took = engine.input.Tap(drawn.cx(), drawn.cy());
    EXPECT_TRUE(took == area || took == sprite) << took;
    Advance(2);
    EXPECT_TRUE(Done(event));
    EXPECT_FALSE(Has(area));
    CloseZone();
  }
  Reload();
  EXPECT_FALSE(Has("obj_brokenmirror1_dagger1"));
  EXPECT_FALSE(Has("obj_guardian1_symbolamulet1"));
}

TEST_F(LaterRooms, ShopDaggerServesTwiceAndTheTweezersAnswerOnWrongPlaces) {
  LoadBefore("opn_souvenirshop1", "rm_souvenirshop1");
  EXPECT_TRUE(Done("opn_souvenirshop1"));
  EXPECT_EQ(map_locks.front(), (std::pair<std::string, int>{"policestation1", 1}));
  ASSERT_FALSE(Stats("Tutorial").empty());
  EXPECT_FALSE(engine.scene.At("grm_souvenirshop1_policestation1").input);

  Zone("zz_brokenmirror1");
  TapAt("spr_brokenmirror1_dagger1");
  EXPECT_TRUE(Holds("inv_dagger1"));
  // The tweezers on the mirror's scarf place: a reply, and they stay.
  ui.inventory.push_back("inv_tweezers1");
  EXPECT_EQ(DropOn("inv_tweezers1", "obj_brokenmirror1_use_scarf1"), Json(true));
  EXPECT_EQ(captions.back(), "bbt_brokenmirror1_use_tweezers1_wrong");
  EXPECT_TRUE(Holds("inv_tweezers1"));
  CloseZone();

  Zone("zz_guardian1");
  EXPECT_EQ(DropOn("inv_dagger1", "obj_guardian1_use_dagger1_2"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("use_dagger1_2"));
  EXPECT_TRUE(Done("get_dollsbelt1"));
  EXPECT_TRUE(Done("get_wires1"));
  EXPECT_TRUE(Holds("inv_dagger1"));  // the dolls still need it
  // The coin before the scarf and the proof: refused.
  ui.inventory.push_back("inv_coin1");
  EXPECT_EQ(DropOn("inv_coin1", "obj_guardian1_use_coin1"), Json(false));
  CloseZone();

  Zone("zz_exoticdolls1");
  TapAt("obj_exoticdolls1_clk_doll1");
  Advance(3);
  EXPECT_TRUE(Done("clk_doll1"));
  Advance(0.4);
  EXPECT_EQ(bridge().CallsOf(engine::bridge_req::kPort).size() > 0, true);
  EXPECT_EQ(DropOn("inv_dagger1", "obj_exoticdolls1_use_dagger1_1"), Json(true));
  Advance(3);
  EXPECT_FALSE(Holds("inv_dagger1"));
  // The dolls' eye with the camera still there: the camera comes first, then the buckle.
  ui.inventory.push_back("inv_dollseye1");
  DropOn("inv_dollseye1", "obj_exoticdolls1_use_dollseye1");
  EXPECT_TRUE(Done("get_hiddencamera1"));
  Advance(3);
  EXPECT_TRUE(Done("use_dollseye1"));
  EXPECT_TRUE(Done("get_buckle1"));
}

// The guardian's note opens by a tap and closes by a tap on its enlarged picture; while it is open the zone takes
// no drop, so a note that could not be closed again left the rope uncut.
TEST_F(LaterRooms, ShopGuardianNoteClosesByATapOnItsEnlargedPicture) {
  LoadBefore("get_dagger1", "rm_souvenirshop1");
  Zone("zz_guardian1");
  TapAt("spr_guardian1_note");
  Advance(1);
  ASSERT_EQ(captions.back(), "bbt_guardian1_note");
  EXPECT_EQ(DropOn("inv_dagger1", "obj_guardian1_use_dagger1_2"), Json(false));
  // The enlarged note takes the tap through its shield.
  EXPECT_EQ(TapAt("obj_guardian1_note_big"), "obj_closeup_note_shield");
  Advance(1);
  EXPECT_FALSE(engine.scene.At("obj_guardian1_note_big").input);
  EXPECT_EQ(DropOn("inv_dagger1", "obj_guardian1_use_dagger1_2"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("use_dagger1_2"));
}

// The eyes look at the cursor on the frame after it moved, with no timer of their own, and stop with the zone:
// a 1 ms timer re-armed for them fired a hundred times in every tenth of a second.
TEST_F(LaterRooms, ShopEyesFollowTheCursorOnceAFrameOnlyWhenItMovedAndWhileTheirZoneIsOpen) {
  using Shop = game::RmSouvenirshop1;
  LoadBefore("get_dagger1", "rm_souvenirshop1");
  Zone("zz_exoticdolls1");
  engine::Object& eye = engine.scene.At(Shop::kEyeTable[0].sprite);
  auto aim = [&] { return Shop::EyeOffset(Shop::kEyeTable[0], engine.cursor.PositionInScene()); };
  engine.input.Move(900, 100);
  Advance(1.0 / 60);
  ASSERT_NE(aim().x, 0);
  EXPECT_DOUBLE_EQ(eye.dx, aim().x);
  EXPECT_DOUBLE_EQ(eye.dy, aim().y);
  EXPECT_FALSE(engine.timers.Playing("tmr_exoticdolls1_eyes"));
  // A still cursor places nothing again.
  eye.dx = 99;
  Advance(0.5);
  EXPECT_EQ(eye.dx, 99);
  engine.input.Move(100, 700);
  Advance(1.0 / 60);
  EXPECT_DOUBLE_EQ(eye.dx, aim().x);
  CloseZone();
  Advance(1);
  const double closed = eye.dx;
  engine.input.Move(900, 100);
  Advance(1.0 / 60);
  EXPECT_EQ(eye.dx, closed);
}

TEST(ShopEyes, EachEyeLooksAHundredthOfTheWayHeldToThreePixels) {
  const auto& eye = game::RmSouvenirshop1::kEyeTable[0];  // rests at (304, 280)
  struct Case {
    engine::Point cursor, offset;
  } cases[] = {{{704, 280}, {3, 0}}, {{304, 130}, {0, -1.5}}, {{304, 280}, {0, 0}}, {{0, 1000}, {-3, 3}}};
  for (const Case& c : cases) {
    const engine::Point o = game::RmSouvenirshop1::EyeOffset(eye, c.cursor);
    EXPECT_DOUBLE_EQ(o.x, c.offset.x) << c.cursor.x << "," << c.cursor.y;
    EXPECT_DOUBLE_EQ(o.y, c.offset.y) << c.cursor.x << "," << c.cursor.y;
  }
}

}  // namespace
}  // namespace curio::test
