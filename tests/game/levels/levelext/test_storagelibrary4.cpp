// The storage library: a walk through the room by the hint with a save and load after every step, the runes and
// the constellations in either order live and after a load, the forge video skipped at any moment, the key held
// back until all four parts are found, the key part under the amulet wings, the way into the forge sounds and back,
// the wallpaper piece that keeps the globe's gate, the refused economy gate and nothing under the caption band.
#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"
#include "game/widgets/int_inventory.hpp"
#include "tests/game/levels/levelext/roomsext_fixture.hpp"
#include "tests/support/caption_band.hpp"
#include "tests/support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kLibrary4Room = "rm_storagelibrary4";
constexpr const char* kLibrary4Portal = "zz_workingportal4";
constexpr const char* kLibrary4Globe = "zz_constellationglobe4";
constexpr const char* kLibrary4Clavichord = "zz_magicalclavichord4";
constexpr const char* kLibrary4Video = "vid_storagelibrary4_gotoforge4";
constexpr const char* kLibrary4ForgeGate = "grm_storagelibrary4_magicalforge4";
constexpr const char* kLibrary4Music = "assets/audio/levelext/mus/aud_gotoforge_mus";
constexpr const char* kLibrary4GameGate = "gmg_storagelibrary4_forgesounds4";
const std::vector<std::string> kLibrary4Parts = {kLibrary4Room, "zz_birdcatnearhouse4", kLibrary4Clavichord,
                                                 kLibrary4Portal, kLibrary4Globe};
// The changed hall's finds this room uses, which that room's own module would put back after a load: the find's
// event, the use that takes it, and the item.
struct Library4Brought {
  const char* from;
  const char* until;
  const char* item;
};
constexpr Library4Brought kLibrary4Brought[] = {
    {"get_constellationofcassiopeia4", "use_constellationofcassiopeia4", "inv_constellationofcassiopeia4"},
    {"get_portalmicrocircuit4", "use_portalmicrocircuit4", "inv_portalmicrocircuit4"},
    {"get_sowilorune4", "use_sowilorune4", "inv_sowilorune4"},
    {"get_clavichordkey4_3", "use_clavichordkey4", "inv_clavichordkey4"},
};

class Library4 : public LevelextRooms {
 protected:
  int videos_ended = 0;  // the forge video's end steps, counted by its event's handler

  void StandIns() override {
    LevelextRooms::StandIns();
    RecordVideoSkip();
    game.cmn.AddSubscriber(
        "see_storagelibrary4_gotoforge4", [this] { ++videos_ended; }, "");
    Brought();
  }
  void Brought() {
    for (const Library4Brought& b : kLibrary4Brought)
      if (Done(b.from) && !Done(b.until) && !Holds(b.item)) game.int_.InventoryItemAdd(b.item, "", "", nullptr);
  }
  // The room entered from a save with every row before `event` done and the changed hall's finds in hand.
  void EnterAt(const std::string& event) {
    DoneBefore(event);
    for (const Library4Brought& b : kLibrary4Brought) SetDone(b.from);
    ext()["common"]["currentroom"] = kLibrary4Room;
    engine.profiles.SaveAll();
    Enter();
    Advance(1);
  }
  void Give(std::initializer_list<const char*> events) {
    for (const char* e : events) {
      SetDone(e);
      game.cmn.CallEventHandler(e, "");
    }
    Advance(0.1);
  }
  bool VideoOn() { return engine.video.Playing(kLibrary4Video); }
  void VideoEnds() { PlayOut({kLibrary4Video}, false); }
  // After a step that leaves the room (the forge video into the forge, the mini-game) the player comes back.
  void BackInTheLibrary() {
    PlayOut({kLibrary4Video}, true);
    if (game.room.GetCurrent() == kLibrary4Room && ext()["common"]["currentroom"] == kLibrary4Room) return;
    game.common.GotoRoom(kLibrary4Room, 0, false);
    Advance(1.2);
  }
  bool Clip(const std::string& anim, const std::string& clip) {
    const engine::Object* o = engine.scene.Find(anim);
    return o && o->more->sequence == clip;
  }
  // The look of the portal zone and the room view it changes, as a player sees them.
  void ExpectPortalOpen() {
    EXPECT_FALSE(Has("anm_workingportal4_runes_idle"));
    EXPECT_DOUBLE_EQ(Alpha("anm_workingportal4_portal_open"), 1);
    EXPECT_DOUBLE_EQ(Alpha("anm_workingportal4_use_sowilorune4"), 1);
    EXPECT_DOUBLE_EQ(Alpha("anm_workingportal4_use_algizrune4"), 1);
    EXPECT_TRUE(Takes(kLibrary4ForgeGate));
    EXPECT_DOUBLE_EQ(Alpha(kLibrary4ForgeGate), 1);
    EXPECT_TRUE(Clip("anm_storagelibrary4_workingportal4_portal", "static_portal_active"));
  }
  void ExpectGlobeOpen() {
    for (const char* gone :
         {"anm_constellationglobe4_constellations_static", "spr_storagelibrary4_constellationglobe4_close",
          "spr_storagelibrary4_constellationglobe4_close_light"})
      EXPECT_FALSE(Has(gone)) << gone;
    for (const char* shown : {"anm_constellationglobe4_globe_open", "spr_storagelibrary4_constellationglobe4_open",
                              "spr_storagelibrary4_constellationglobe4_open_light",
                              "spr_constellationglobe4_constellationofcassiopeia4_static",
                              "spr_constellationglobe4_constellationoforion4_static"})
      EXPECT_DOUBLE_EQ(Alpha(shown), 1) << shown;
    EXPECT_TRUE(Takes("spr_constellationglobe4_aaabattery4"));
    EXPECT_TRUE(Takes("spr_constellationglobe4_clavichordkey4_1"));
    EXPECT_TRUE(engine.scene.At("gfx_constellationglobe4_aaabattery4").active);
  }
};

TEST_F(Library4, TheFirstVisitShowsNoCaptionAndTheRoomWaitsForThePlayer) {
  EnterAt("opn_storagelibrary4");
  ASSERT_EQ(game.room.GetCurrent(), kLibrary4Room);
  EXPECT_TRUE(Done("opn_storagelibrary4"));
  EXPECT_TRUE(captions.empty());
  EXPECT_FALSE(ui.locked);
  EXPECT_FALSE(Takes(kLibrary4GameGate));
  EXPECT_FALSE(Takes(kLibrary4ForgeGate));
  EXPECT_TRUE(Takes("spr_storagelibrary4_collect_4_3"));
}

// The hint leads from the first visit through the four zones, the pointer and the toy, the key into the forge
// sounds and its rewards, to the runes and the forge video; each target takes the player's input then, and every
// save loads the same scene.
TEST_F(Library4, TheHintWalksTheRoomToTheForgeVideoAndEverySaveLoadsTheSameScene) {
  EnterAt("opn_storagelibrary4");
  // The video's end takes the player into the forge, which marks the way on done: the walk stops at the forge's
  // first step.
  WalkBack(kLibrary4Room, kLibrary4Parts, HintedAfter("opn_magicalforge4"), [this] { BackInTheLibrary(); });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("see_storagelibrary4_gotoforge4"));
  EXPECT_TRUE(Done("opn_magicalforge4"));
  EXPECT_EQ(videos_ended, 1);
  EXPECT_FALSE(LogHas("room switch refused"));  // into the forge
  ExpectEveryHintWalked(kLibrary4Room);
  for (const char* gate : {"gzz_storagelibrary4_birdcatnearhouse4", "gzz_storagelibrary4_magicalclavichord4",
                           "gzz_storagelibrary4_workingportal4", kLibrary4GameGate})
    EXPECT_FALSE(Has(gate)) << gate;
  // The wallpaper piece is still in the globe, so its zone stays.
  EXPECT_TRUE(Has("gzz_storagelibrary4_constellationglobe4"));
  EXPECT_FALSE(Holds("inv_clavichordkey4"));
  // The chest key is held until the changed hall's casket takes it.
  EXPECT_NE(Holds("inv_chestkey4"), Done("use_chestkey4"));
  EXPECT_TRUE(Holds("inv_amuletwings4"));
  EXPECT_TRUE(Holds("inv_magicalmolding4"));
  ExpectPortalOpen();
}

// The two runes in either order: the first shows only itself; the second opens the portal, closes the zone and
// plays the forge video, and only the video's end marks it done. A save while the video plays gives the second
// rune back; the end or a skip at any moment ends the video once, and the room is lit again when entered.
TEST_F(Library4, TheRunesOpenThePortalInEitherOrderAndTheForgeVideoEndsOnce) {
  struct Order {
    const char* first;
    const char* second;
  };
  for (const Order& o : {Order{"sowilorune4", "algizrune4"}, Order{"algizrune4", "sowilorune4"}}) {
    for (const double skip_at : {-1.0, 0.0, 0.3, 0.6, 2.0}) {
      SCOPED_TRACE(std::string(o.first) + " first, skip at " + std::to_string(skip_at));
      SetUp();
      videos_ended = 0;
      skip_video = nullptr;
      EnterAt("use_sowilorune4");
      ASSERT_TRUE(Holds("inv_sowilorune4"));
      ASSERT_TRUE(Holds("inv_algizrune4"));
      Zone(kLibrary4Portal);
      ASSERT_EQ(DropOn(std::string("inv_") + o.first, std::string("obj_workingportal4_use_") + o.first), Json(true));
      Advance(3);
      EXPECT_TRUE(Done(std::string("use_") + o.first));
      EXPECT_FALSE(ui.locked);
      EXPECT_DOUBLE_EQ(Alpha(std::string("anm_workingportal4_use_") + o.first), 1);
      EXPECT_DOUBLE_EQ(Alpha("anm_workingportal4_portal_open"), 0);
      EXPECT_TRUE(Has("anm_workingportal4_runes_idle"));
      EXPECT_FALSE(Takes(kLibrary4ForgeGate));
      EXPECT_EQ(game.cmn.current_zz, kLibrary4Portal);
      const auto first = Snapshot(kLibrary4Parts);
      Reload();
      EXPECT_EQ(Diff(first, Snapshot(kLibrary4Parts)), "");

      Zone(kLibrary4Portal);
      const std::string second = std::string("use_") + o.second;
      const int plays = engine.audio.CountRequests("play", kLibrary4Music);
      const int stops = engine.audio.CountRequests("stop", kLibrary4Music);
      ASSERT_EQ(DropOn(std::string("inv_") + o.second, std::string("obj_workingportal4_use_") + o.second), Json(true));
      // The rune's animation, then the portal's opening under the lock.
      Advance(1.5);
      EXPECT_FALSE(VideoOn());
      Advance(1.6);
      ASSERT_TRUE(VideoOn());
      EXPECT_EQ(engine.audio.CountRequests("play", kLibrary4Music), plays + 1);
      EXPECT_FALSE(ui.locked);
      EXPECT_EQ(game.cmn.current_zz, "");
      EXPECT_FALSE(Done(second));
      EXPECT_EQ(videos_ended, 0);
      if (skip_at < 0) {
        // Left while the video plays: the rune is back in the strip and its place in the zone.
        Reload();
        EXPECT_FALSE(VideoOn());
        EXPECT_FALSE(Done(second));
        EXPECT_TRUE(Holds(std::string("inv_") + o.second));
        EXPECT_TRUE(Has(std::string("obj_workingportal4_use_") + o.second));
        EXPECT_FALSE(Takes(kLibrary4ForgeGate));
        continue;
      }
      Advance(skip_at);
      const bool skipped = VideoOn();  // else it has played out
      if (skip_video) skip_video();
      Advance(0.1);
      if (skip_video) skip_video();  // a second press changes nothing
      // A skip stops the video's music, once; a video played out leaves it alone.
      EXPECT_EQ(engine.audio.CountRequests("stop", kLibrary4Music), stops + (skipped ? 1 : 0));
      VideoEnds();
      EXPECT_FALSE(VideoOn());
      EXPECT_EQ(videos_ended, 1);
      EXPECT_TRUE(Done(second));
      EXPECT_TRUE(Done("see_storagelibrary4_gotoforge4"));
      EXPECT_FALSE(Holds(std::string("inv_") + o.second));
      EXPECT_FALSE(LogHas("room switch refused"));  // into the forge
      ExpectPortalOpen();
      // The darkened room is lit when the player comes back.
      EXPECT_DOUBLE_EQ(engine.scene.At(kLibrary4Room).r, 0);
      game.common.GotoRoom("mg_forgesounds4", 0, false);
      Advance(1.2);
      BackInTheLibrary();
      EXPECT_DOUBLE_EQ(engine.scene.At(kLibrary4Room).r, 1);
      const auto live = Snapshot(kLibrary4Parts);
      Reload();
      EXPECT_EQ(Diff(live, Snapshot(kLibrary4Parts)), "");
      EXPECT_EQ(videos_ended, 1);
      ExpectPortalOpen();
    }
  }
}

// The two constellations in either order: the globe opens after the second, and the room view ends the same.
TEST_F(Library4, TheConstellationsOpenTheGlobeInEitherOrder) {
  for (const bool orion_first : {true, false}) {
    SCOPED_TRACE(orion_first ? "Orion first" : "Cassiopeia first");
    SetUp();
    EnterAt("use_constellationoforion4");
    ASSERT_TRUE(Holds("inv_constellationoforion4"));
    ASSERT_TRUE(Holds("inv_constellationofcassiopeia4"));
    const std::vector<std::string> order =
        orion_first ? std::vector<std::string>{"constellationoforion4", "constellationofcassiopeia4"}
                    : std::vector<std::string>{"constellationofcassiopeia4", "constellationoforion4"};
    Zone(kLibrary4Globe);
    ASSERT_EQ(DropOn("inv_" + order[0], "obj_constellationglobe4_use_" + order[0]), Json(true));
    Advance(3);
    EXPECT_TRUE(Done("use_" + order[0]));
    EXPECT_DOUBLE_EQ(Alpha("spr_constellationglobe4_" + order[0] + "_static"), 1);
    EXPECT_FALSE(Has("anm_constellationglobe4_use_" + order[0]));
    EXPECT_TRUE(Has("spr_storagelibrary4_constellationglobe4_close"));
    EXPECT_DOUBLE_EQ(Alpha("anm_constellationglobe4_globe_open"), 0);
    EXPECT_FALSE(Takes("spr_constellationglobe4_aaabattery4"));
    const auto first = Snapshot(kLibrary4Parts);
    Reload();
    EXPECT_EQ(Diff(first, Snapshot(kLibrary4Parts)), "");

    Zone(kLibrary4Globe);
    ASSERT_EQ(DropOn("inv_" + order[1], "obj_constellationglobe4_use_" + order[1]), Json(true));
    Advance(1.5);
    EXPECT_TRUE(ui.locked);
    EXPECT_FALSE(Done("use_" + order[1]));
    Advance(2);
    EXPECT_FALSE(ui.locked);
    EXPECT_TRUE(Done("use_" + order[1]));
    ExpectGlobeOpen();
    const auto live = Snapshot(kLibrary4Parts);
    Reload();
    EXPECT_EQ(Diff(live, Snapshot(kLibrary4Parts)), "");
    ExpectGlobeOpen();
  }
}

// With three parts found the key opens nothing, on the zone's gate or on its place, and stays in the strip.
TEST_F(Library4, TheKeyWithThreePartsOpensNothing) {
  EnterAt("get_clavichordkey4_4");
  ASSERT_TRUE(Holds("inv_clavichordkey4"));
  EXPECT_EQ(engine.scene.At("txt_inv_clavichordkey4_count").text, "3/4");
  EXPECT_EQ(DropOn("inv_clavichordkey4", "gzz_storagelibrary4_magicalclavichord4"), Json(false));
  EXPECT_EQ(game.cmn.current_zz, "");
  Zone(kLibrary4Clavichord);
  EXPECT_EQ(DropOn("inv_clavichordkey4", "obj_magicalclavichord4_use_clavichordkey4"), Json(false));
  Advance(3);
  EXPECT_FALSE(Done("use_clavichordkey4"));
  EXPECT_TRUE(Holds("inv_clavichordkey4"));
  EXPECT_TRUE(Has("obj_magicalclavichord4_use_clavichordkey4"));
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(captions.empty());
}

// The fourth part lies under the amulet wings: one charge, for the part, takes the wings first and both fly to the
// strip with two pickup sounds; the wings tapped by themselves are never charged.
TEST_F(Library4, TheFourthKeyPartTakesTheWingsFirstOnOneCharge) {
  for (const bool wings_first : {false, true}) {
    SCOPED_TRACE(wings_first ? "wings first" : "the part first");
    SetUp();
    EnterAt("get_amuletwings4");
    Zone(kLibrary4Portal);
    gates.clear();
    const int sounds = engine.audio.CountRequests("play", "assets/audio/aud_get_inv_sfx");
    if (wings_first) {
      ASSERT_EQ(TapAt("spr_workingportal4_amuletwings4"), "spr_workingportal4_amuletwings4");
      EXPECT_TRUE(gates.empty());
      EXPECT_TRUE(Done("get_amuletwings4"));
    }
    ASSERT_EQ(TapAt("spr_workingportal4_clavichordkey4_4"), "spr_workingportal4_clavichordkey4_4");
    EXPECT_EQ(gates, std::vector<std::string>{"get"});
    EXPECT_TRUE(Done("get_amuletwings4"));
    EXPECT_TRUE(Done("get_clavichordkey4_4"));
    EXPECT_TRUE(Holds("inv_amuletwings4"));
    EXPECT_TRUE(Holds("inv_clavichordkey4"));
    EXPECT_EQ(engine.audio.CountRequests("play", "assets/audio/aud_get_inv_sfx") - sounds, 2);
    EXPECT_EQ(engine.scene.At("txt_inv_clavichordkey4_count").text, "4/4");
    EXPECT_FALSE(Has("gfx_workingportal4_amuletwings4"));
  }
}

// The whole key opens the way into the forge sounds: the zone is closed before the room switch, even with the
// toy golem's head still there. Back through the game's own gate before its rewards are taken, the library's
// gate leads in again; once both rewards are taken, in either order, it is gone, also after a load.
TEST_F(Library4, TheKeyLeadsIntoTheForgeSoundsAndItsGateGoesWithBothRewards) {
  for (const bool molding_first : {true, false}) {
    SCOPED_TRACE(molding_first ? "the molding last taken first" : "the rune first");
    SetUp();
    EnterAt("use_clavichordkey4");
    track("ext")["get_toygolemshead4"] = Json{{"done", 0}, {"start", 0}};
    Reload();
    Zone(kLibrary4Clavichord);
    ASSERT_EQ(DropOn("inv_clavichordkey4", "obj_magicalclavichord4_use_clavichordkey4"), Json(true));
    Advance(5);
    EXPECT_TRUE(Done("use_clavichordkey4"));
    EXPECT_FALSE(Holds("inv_clavichordkey4"));
    EXPECT_EQ(game.room.GetCurrent(), "mg_forgesounds4");
    EXPECT_EQ(game.cmn.current_zz, "");
    EXPECT_FALSE(ui.locked);
    // The head is still there, so the clavichord keeps its gate.
    game.common.GotoRoom(kLibrary4Room, 0, false);
    Advance(1.2);
    EXPECT_TRUE(Has("gzz_storagelibrary4_magicalclavichord4"));
    EXPECT_TRUE(Takes(kLibrary4GameGate));
    EXPECT_DOUBLE_EQ(Alpha("spr_storagelibrary4_magicalclavichord4_clavichordkey4"), 1);
    Reload();
    EXPECT_TRUE(Takes(kLibrary4GameGate));
    EXPECT_FALSE(Holds("inv_clavichordkey4"));
    ASSERT_EQ(TapAt(kLibrary4GameGate), kLibrary4GameGate);
    Advance(1.2);
    EXPECT_EQ(game.room.GetCurrent(), "mg_forgesounds4");
    Give({"win_forgesounds4"});
    Give({molding_first ? "get_magicalmolding4" : "get_algizrune4"});
    game.common.GotoRoom(kLibrary4Room, 0, false);
    Advance(1.2);
    EXPECT_TRUE(Takes(kLibrary4GameGate));
    Give({molding_first ? "get_algizrune4" : "get_magicalmolding4"});
    EXPECT_FALSE(Has(kLibrary4GameGate));
    Reload();
    EXPECT_FALSE(Has(kLibrary4GameGate));
    EXPECT_TRUE(Holds("inv_algizrune4"));
  }
}

// The wallpaper piece left in the globe keeps its gate after every other step there; taking it closes the zone.
TEST_F(Library4, TheWallpaperPieceKeepsTheGlobesGateUntilItIsTaken) {
  EnterAt("use_lasercrystal4");
  track("ext")["get_screensaver_4_5"] = Json{{"done", 0}, {"start", 0}};
  Reload();
  for (const char* e :
       {"get_clavichordkey4_1", "get_aaabattery4", "use_constellationofcassiopeia4", "use_constellationoforion4"})
    ASSERT_TRUE(Done(e)) << e;
  ASSERT_TRUE(Has("gzz_storagelibrary4_constellationglobe4"));
  ASSERT_EQ(TapAt("gzz_storagelibrary4_constellationglobe4"), "gzz_storagelibrary4_constellationglobe4");
  Advance(0.6);
  ASSERT_EQ(game.cmn.current_zz, kLibrary4Globe);
  ASSERT_EQ(TapAt("spr_constellationglobe4_screensaver_4_5"), "spr_constellationglobe4_screensaver_4_5");
  Advance(3);
  EXPECT_TRUE(Done("get_screensaver_4_5"));
  EXPECT_FALSE(Has("gzz_storagelibrary4_constellationglobe4"));
  EXPECT_EQ(game.cmn.current_zz, "");
}

// A refused economy gate: the drop gives no result, no zone opens and no step changes; the item stays.
TEST_F(Library4, ARefusedUseChangesNothing) {
  EnterAt("use_trebleclefmonogram4");
  ASSERT_TRUE(Holds("inv_trebleclefmonogram4"));
  refuse = true;
  EXPECT_EQ(DropOn("inv_trebleclefmonogram4", "gzz_storagelibrary4_magicalclavichord4"), Json());
  EXPECT_EQ(game.cmn.current_zz, "");
  refuse = false;
  Zone(kLibrary4Clavichord);
  refuse = true;
  EXPECT_EQ(DropOn("inv_trebleclefmonogram4", "obj_magicalclavichord4_use_trebleclefmonogram4"), Json());
  Advance(3);
  EXPECT_FALSE(Done("use_trebleclefmonogram4"));
  EXPECT_TRUE(Holds("inv_trebleclefmonogram4"));
  EXPECT_TRUE(Has("spr_storagelibrary4_magicalclavichord4_door_close"));
  EXPECT_FALSE(Takes("spr_magicalclavichord4_lasercrystal4"));
}

// Taps on the use places: the bird and cat's loop gives way to the idle and comes back; a constellation's idle
// shows the missing other one too.
TEST_F(Library4, TheIdleReactionsPlayTheirAnimationsAndCaptions) {
  EnterAt("opn_storagelibrary4");
  Zone("zz_birdcatnearhouse4");
  ASSERT_EQ(TapAt("obj_birdcatnearhouse4_use_laserpointer4"), "obj_birdcatnearhouse4_use_laserpointer4");
  EXPECT_TRUE(ui.locked);
  EXPECT_DOUBLE_EQ(Alpha("anm_birdcatnearhouse4_birdcat_static"), 0);
  EXPECT_DOUBLE_EQ(Alpha("anm_birdcatnearhouse4_laserpointer4_idle"), 1);
  EXPECT_TRUE(Said("bbt_birdcatnearhouse4_use_laserpointer4"));
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_DOUBLE_EQ(Alpha("anm_birdcatnearhouse4_birdcat_static"), 1);
  EXPECT_DOUBLE_EQ(Alpha("anm_birdcatnearhouse4_laserpointer4_idle"), 0);
  Zone(kLibrary4Globe);
  ASSERT_EQ(TapAt("obj_constellationglobe4_use_constellationoforion4"),
            "obj_constellationglobe4_use_constellationoforion4");
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_constellationglobe4_constellationofcassiopeia4_idle"));
  EXPECT_TRUE(Said("bbt_constellationglobe4_use_constellationoforion4"));
}

// Custom mode with the sparkle areas off: every sparkle area of the room and its zones is hidden; the zone gates,
// the mini-game's gate and the room gates stay where a tap finds them.
TEST_F(Library4, TheSparklesOffHideTheSparkleAreasButNoGate) {
  EnterAt("get_trebleclefmonogram4");
  global()["gamemode"] = 3;
  global()["gamemode_custom"]["sparkle_area"] = false;
  game.rules.UpdateGameModeRules();
  Advance(0.1);
  const char* const gates[] = {"gzz_storagelibrary4_birdcatnearhouse4", "gzz_storagelibrary4_magicalclavichord4",
                               "gzz_storagelibrary4_workingportal4", "gzz_storagelibrary4_constellationglobe4",
                               kLibrary4GameGate};
  const char* const sparkles[] = {"gfx_birdcatnearhouse4_incompletetoy4", "gfx_magicalclavichord4_toygolemshead4",
                                  "gfx_workingportal4_trebleclefmonogram4", "gfx_constellationglobe4_aaabattery4"};
  for (const char* o : gates) EXPECT_TRUE(engine.scene.At(o).visible) << o;
  for (const char* o : sparkles) EXPECT_FALSE(engine.scene.At(o).visible) << o;
  EXPECT_TRUE(engine.scene.At("grm_storagelibrary4_changedcontrol4").visible);
  global()["gamemode_custom"]["sparkle_area"] = true;
  game.rules.UpdateGameModeRules();
  Advance(0.1);
  for (const char* o : gates) EXPECT_TRUE(engine.scene.At(o).visible) << o;
  for (const char* o : sparkles) EXPECT_TRUE(engine.scene.At(o).visible) << o;
}

// The library on the real interface, loaded from a save with every row before `before` done.
class Library4Places : public WholeGameTest {
 protected:
  void LoadLibrary(const std::string& before) {
    StartAtMenu();
    engine::Json& ext = global()["progress"]["ext"];
    ext["common"]["currentroom"] = kLibrary4Room;
    ext["common"]["chapter"] = "levelext";
    bool done = true;
    for (const auto& r : game::LevelextProgressRows()) {
      done = done && r.event != before;
      ext[r.event] = Json{{"done", done ? 1 : 0}, {"start", done ? 1 : 0}};
    }
    EnterLevel("levelext");
  }
  static bool Seen(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->parent)
      if (!p->visible || !p->active || p->alpha <= 0) return false;
    return true;
  }
};

// The bonus chapter's hidden-object scenes, met from the library as a player at this point of the story would
// meet them: each one's way back takes the tap that lands on it, where the menu button once lay over it.
TEST_F(Library4Places, TheWayBackOfEachBonusSceneTakesItsTap) {
  for (const char* platform : {"pc", "ios"}) {
    SCOPED_TRACE(platform);
    engine.settings.platform = platform;
    LoadLibrary("opn_magicalforge4");
    for (const char* scene : {"ho_pastevents4", "ho_realitycomparison4", "ho_diligentstudent4", "ho_barriermagic4"}) {
      SCOPED_TRACE(scene);
      Go(scene, 4);
      ASSERT_EQ(Room(), scene);
      int gates = 0;
      for (const std::string& name : engine.scene.Children(scene)) {
        if (name.rfind("grm_", 0) != 0 || name.ends_with("_focus")) continue;
        const engine::Object& g = engine.scene.At(name);
        if (!g.input || !Seen(g)) continue;
        ++gates;
        const engine::Rect r = engine.scene.ScreenRect(g, true);
        const engine::Object* top = engine.scene.PickAt(r.x + r.w / 2, r.y + r.h / 2);
        EXPECT_EQ(top, &g) << name << ": a tap reaches " << (top ? top->name : std::string("nothing"));
      }
      EXPECT_EQ(gates, 1);
      Go(kLibrary4Room);
    }
  }
}

// On the real strip: the fourth key part flies in with the wings, the key's icon counts its four parts, and the
// whole key dragged onto the clavichord leads into the forge sounds, with nothing reported missing on the way.
TEST_F(Library4Places, TheWholeKeyOnTheRealStripLeadsIntoTheForgeSounds) {
  LoadLibrary("get_amuletwings4");
  ASSERT_EQ(Room(), kLibrary4Room);
  const size_t lines = engine.log.Lines().size();
  game.cmn.GotoSubRoom(kLibrary4Portal, {});
  Advance(1);
  ASSERT_EQ(engine.input.TapObject("spr_workingportal4_clavichordkey4_4"), "spr_workingportal4_clavichordkey4_4");
  Advance(3);
  {
    const auto* strip = engine.modules.Get<game::IntInventory>(game::IntInventory::kName);
    ASSERT_NE(strip, nullptr);
    int keys = 0, wings = 0;
    for (const auto& item : strip->items()) {
      keys += item.name == "inv_clavichordkey4";
      wings += item.name == "inv_amuletwings4";
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(wings, 1);
  }
  EXPECT_EQ(engine.scene.At("txt_inv_clavichordkey4_count").text, "4/4");
  game.cmn.CloseSubRoom(false);
  Advance(1);
  game.cmn.GotoSubRoom(kLibrary4Clavichord, {});
  Advance(1);
  EXPECT_EQ(engine.input.DragDropOn("inv_clavichordkey4", "obj_magicalclavichord4_use_clavichordkey4"), Json(true));
  Advance(6);
  EXPECT_TRUE(game.cmn.IsEventDone("use_clavichordkey4"));
  EXPECT_EQ(Room(), "mg_forgesounds4");
  // The whole key left the strip.
  const auto* strip = engine.modules.Get<game::IntInventory>(game::IntInventory::kName);
  ASSERT_NE(strip, nullptr);
  for (const auto& item : strip->items()) EXPECT_NE(item.name, "inv_clavichordkey4");
  for (size_t i = lines; i < engine.log.Lines().size(); ++i)
    EXPECT_FALSE(engine.log.Lines()[i].starts_with("Error:: ")) << engine.log.Lines()[i];
}

// The expedition revisits the library finished: no first visit, only the zone gates of what is left and the back
// gate, the portal and the globe open, the collectible and the wallpaper piece the profile lacks left to take, and
// a second rebuilding gives the same scene.
TEST_F(Library4Places, TheExpeditionRebuildsTheFinishedLibraryWithItsMissingFindsLeft) {
  StartAtMenuGameWon();
  EnterLevel("levelexp");
  auto& hub = *engine.modules.Get<game::RmExpeditionroom>("rm_expeditionroom");
  const auto& rows = game::ExpeditionRows();
  const auto at =
      std::find_if(rows.begin(), rows.end(), [](const auto& r) { return std::string(r.room) == kLibrary4Room; });
  ASSERT_NE(at, rows.end());
  const int k = static_cast<int>(at - rows.begin());
  while (hub.page() != k / 4 + 1) hub.ChangePage(1);
  hub.ButtonPlayRoom(k % 4 + 1);
  Advance(3);
  ASSERT_EQ(Room(), kLibrary4Room);
  for (const std::string& gate : engine.scene.Children("obj_storagelibrary4_gates"))
    EXPECT_TRUE(gate == "gzz_storagelibrary4_constellationglobe4" || gate == "grm_storagelibrary4_back") << gate;
  EXPECT_DOUBLE_EQ(engine.scene.At("anm_workingportal4_portal_open").alpha, 1);
  EXPECT_FALSE(engine.scene.Exists("spr_storagelibrary4_constellationglobe4_close"));
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_storagelibrary4_constellationglobe4_open").alpha, 1);
  EXPECT_TRUE(engine.scene.At("spr_storagelibrary4_collect_4_3").input);
  EXPECT_DOUBLE_EQ(engine.scene.At(kLibrary4Room).r, 1);
  auto look = [this] {
    std::map<std::string, std::string> out;
    std::vector<std::string> todo = {kLibrary4Room, "zz_birdcatnearhouse4", kLibrary4Clavichord, kLibrary4Portal,
                                     kLibrary4Globe};
    while (!todo.empty()) {
      const std::string n = todo.back();
      todo.pop_back();
      for (const std::string& c : engine.scene.Children(n)) todo.push_back(c);
      const engine::Object& o = engine.scene.At(n);
      out[n] = std::to_string(o.alpha) + (o.input ? " in" : "") + (o.active ? " act" : "");
    }
    return out;
  };
  const auto first = look();
  hub.LoadHandlerRoom(kLibrary4Room);
  Advance(1);
  EXPECT_TRUE(first == look());
  // The two finds the profile lacks are taken there and recorded in it.
  EXPECT_EQ(engine.input.TapObject("spr_storagelibrary4_collect_4_3"), "spr_storagelibrary4_collect_4_3");
  Advance(3);
  EXPECT_EQ(global()["collect"]["get_collect_4_3"]["done"], 1);
  Advance(10);  // the notice goes
  game.cmn.GotoSubRoom(kLibrary4Globe, {});
  Advance(1);
  EXPECT_EQ(engine.input.TapObject("spr_constellationglobe4_screensaver_4_5"),
            "spr_constellationglobe4_screensaver_4_5");
  Advance(3);
  EXPECT_EQ(global()["screensavers"]["get_screensaver_4_5"]["done"], 1);
  EXPECT_FALSE(engine.scene.Exists("gzz_storagelibrary4_constellationglobe4"));
}

TEST_F(Library4, NoObjectOfTheLibraryLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  EnterAt("opn_storagelibrary4");
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kLibrary4Room, band), 15);
}

}  // namespace
}  // namespace curio::test
