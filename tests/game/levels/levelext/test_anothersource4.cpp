// The other source: the trap video in a dark room, Ladya's conversation and her leaving, each resumed after a
// reload; a walk through the room by the hint with a save and load after every step, from the first stay through
// the reality comparison, the trip to Ladya's house and the return by motorbike to the purification; the paired
// pickups, the folio's cube before and after the spell, the source kept open for its screensaver piece, the key
// tasks given once, the trip cut short, and the room's layout.
#include "tests/game/levels/levelext/roomsext_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kAnothersource4Room = "rm_anothersource4";
const std::vector<std::string> kAnothersource4Parts = {kAnothersource4Room, "zz_openfolio4", "zz_desecratesource4"};
const std::vector<std::string> kAnothersource4Videos = {"vid_anothersource4_trap4", "vid_anothersource4_trip4",
                                                        "vid_anothersource4_purification4"};

class Anothersource4 : public LevelextRooms {
 protected:
  void StandIns() override {
    LevelextRooms::StandIns();
    RecordDialogues();
    RecordVideoSkip();
    Brought();
  }
  // What the other rooms hand the player for this room, whose steps the walk only marks done.
  void Brought() {
    BringBack({{"get_bamboocane4", "use_bamboocane4"}, {"get_essenceofpurity4", "use_essenceofpurity4"}});
  }
  void Give(std::initializer_list<const char*> events) {
    GiveSteps(events, [this] { Brought(); });
  }
  // Every row before `event` done, as a player who got there has them, and the player in the room.
  // The chapter's steps live in the "ext" track; `not_yet` stay undone.
  void ReadyAt(const std::string& event, std::initializer_list<const char*> not_yet = {}) {
    DoneBefore(event);
    for (const char* e : not_yet) ext()[e] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kAnothersource4Room);
    Advance(0.1);
  }
  bool Playing() { return AnyPlaying(kAnothersource4Videos); }
  void VideosEnd() { PlayOut(kAnothersource4Videos, true); }
  // Ends the last conversation as the conversation service does.
  void EndDialogue(bool skipped) {
    ASSERT_FALSE(dialogues.empty());
    const game::CharacterDialogue d = dialogues.back();
    if (skipped) d.skip();
    d.on_end();
    Advance(0.1);
  }
  // Through the trap video, the conversation and Ladya's leaving.
  void Arrive() {
    VideosEnd();
    Advance(0.5);
    EndDialogue(false);
    Advance(5);
  }
  // A step that leaves the room (a video's end into the next room) is followed back into it, and a load comes back
  // to it.
  void BackInTheRoom() {
    VideosEnd();
    // A switch the walk did not ask for (a video's end into the next room) is undone.
    ext()["common"]["currentroom"] = kAnothersource4Room;
    ReturnTo(kAnothersource4Room);
  }
  void Walk(const std::string& until) {
    WalkBack(
        kAnothersource4Room, kAnothersource4Parts, until, [this] { BackInTheRoom(); }, 4);
  }
  double Red() { return engine.scene.At(kAnothersource4Room).r; }
  // The audio requests of one action ("play", "stop") whose path holds `part`.
  int Audio(const std::string& action, const std::string& part) {
    int n = 0;
    for (const auto& r : engine.audio.Requests()) n += r.action == action && r.path.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(Anothersource4, TheTrapVideoPlaysInADarkRoomThenLadyaTalksAndLeavesEachResumedAfterAReload) {
  ReadyAt("opn_anothersource4");
  ASSERT_EQ(game.room.GetCurrent(), kAnothersource4Room);
  EXPECT_TRUE(Done("opn_anothersource4"));
  EXPECT_TRUE(engine.video.Playing("vid_anothersource4_trap4"));
  EXPECT_DOUBLE_EQ(Red(), 0);
  // Left while it plays: the next entry is dark again and plays it again.
  Reload();
  Advance(0.1);
  EXPECT_TRUE(engine.video.Playing("vid_anothersource4_trap4"));
  EXPECT_DOUBLE_EQ(Red(), 0);
  // Skipped: its track stops at once, the room lights up and Ladya talks.
  ASSERT_TRUE(skip_video);
  skip_video();
  Advance(1);
  EXPECT_TRUE(Done("see_anothersource4_trap4"));
  EXPECT_EQ(Audio("stop", "levelext/mus/aud_trap_mus"), 1);
  EXPECT_DOUBLE_EQ(Red(), 1);
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(dialogues[0].object, "ladya4_1");
  EXPECT_EQ(dialogues[0].owner, "anothersource4");
  EXPECT_EQ(dialogues[0].phrases, 3);
  EXPECT_EQ(game.rules.dialog_character_loc, "anm_anothersource4_ladyaleaves");
  EXPECT_TRUE(Has("dlg_anothersource4_ladya4_1"));
  // Left during the conversation: it starts again, the room lit and without the video.
  Reload();
  Advance(1);
  EXPECT_FALSE(Playing());
  EXPECT_DOUBLE_EQ(Red(), 1);
  ASSERT_EQ(dialogues.size(), 2u);
  // Skipped: its still shows, then Ladya leaves and the key task comes.
  EndDialogue(true);
  EXPECT_TRUE(Done("dlg_anothersource4_ladya4_1"));
  EXPECT_FALSE(Has("dlg_anothersource4_ladya4_1"));
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("see_anothersource4_ladyaleaves"));
  // Left while she leaves: she leaves again.
  Reload();
  Advance(0.1);
  EXPECT_TRUE(ui.locked);
  EXPECT_TRUE(Has("anm_anothersource4_ladyaleaves"));
  Advance(5);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("see_anothersource4_ladyaleaves"));
  EXPECT_FALSE(Has("anm_anothersource4_ladyaleaves"));
  EXPECT_EQ(Audio("stop", "aud_danger_fight_mus"), 1);
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_5"});
  Reload();
  Advance(5);
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_5"});
  EXPECT_EQ(dialogues.size(), 2u);
}

TEST_F(Anothersource4, ASkippedConversationShowsItsStill) {
  ReadyAt("dlg_anothersource4_ladya4_1");
  Advance(1);
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_DOUBLE_EQ(Alpha("vid_anothersource4_ladya4_1_skip"), 0);
  dialogues[0].skip();
  EXPECT_DOUBLE_EQ(Alpha("vid_anothersource4_ladya4_1_skip"), 1);
}

// The hint leads from Ladya's leaving through the source and the folio into the reality comparison, then through
// the photo's trip, and after the return by motorbike through the cane and the cleansing to the purification;
// each target takes the player's input then, and every save loads the same scene.
TEST_F(Anothersource4, TheHintWalksTheRoomFromTheTrapToThePurificationAndEverySaveLoadsTheSameScene) {
  ReadyAt("opn_anothersource4");
  Arrive();
  ASSERT_TRUE(Done("see_anothersource4_ladyaleaves"));
  Walk("opn_realitycomparison4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Holds("inv_wyvernsscale4"));
  EXPECT_TRUE(Holds("inv_toywall4"));
  EXPECT_FALSE(Holds("inv_cubeofdata4"));
  EXPECT_FALSE(Has("gzz_anothersource4_openfolio4"));
  EXPECT_TRUE(Takes("gho_anothersource4_realitycomparison4"));
  EXPECT_DOUBLE_EQ(Alpha("gho_anothersource4_realitycomparison4"), 1);
  // The scene is won: back in the room the keeper speaks under the input lock, and the key task follows.
  Give({"opn_realitycomparison4", "win_realitycomparison4"});
  Reload();
  Advance(0.1);
  EXPECT_TRUE(ui.locked);
  EXPECT_TRUE(Said("sub_anothersource4_keepervoice_2"));
  EXPECT_EQ(Audio("play", "aud_anothersource4_keepervoice_2_voc"), 1);
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_5", "task_4_6"}));
  EXPECT_FALSE(Has("gho_anothersource4_realitycomparison4"));
  ASSERT_TRUE(Holds("inv_photowithaddress4"));
  // The photo's use shows the gate to Ladya's house, and the trip video leads there.
  Walk("use_photowithaddress4");
  if (HasFatalFailure()) return;
  ASSERT_EQ(DropOn("inv_photowithaddress4", "obj_anothersource4_use_photowithaddress4"), Json(true));
  Advance(3);
  EXPECT_TRUE(Takes("grm_anothersource4_ladyashouse4"));
  EXPECT_FALSE(Done("use_photowithaddress4"));
  VideosEnd();
  EXPECT_TRUE(Done("use_photowithaddress4"));
  EXPECT_TRUE(Done("see_anothersource4_trip4"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_ladyashouse4");
  EXPECT_FALSE(Has("spr_anothersource4_bike"));
  BackInTheRoom();
  EXPECT_EQ(ext()["common"]["currentroom"], kAnothersource4Room);
  Reload();
  EXPECT_TRUE(Takes("grm_anothersource4_ladyashouse4"));
  EXPECT_FALSE(Has("spr_anothersource4_bike"));
  // Back by motorbike with the cane and the essence: the key task comes once.
  Give({"opn_ladyashouse4", "get_magicalsymbol4_1", "get_magicalsymbol4_2", "get_magicalsymbol4_3",
        "get_magicalsymbol4_4", "get_bamboocane4", "get_essenceofpurity4", "see_anotherstore4_returnbymotorbike4"});
  Reload();
  Advance(1);
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_5", "task_4_6", "task_4_8"}));
  Walk("use_magicalsymbol4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("get_magicalsymbol4_5"));
  EXPECT_TRUE(Done("get_clothpouch4"));
  EXPECT_DOUBLE_EQ(Alpha("spr_anothersource4_desecratesource4_grid"), 0);
  // Both items placed in the cleansing's scene by their drops; back in the room its picture shows them.
  ASSERT_TRUE(Holds("inv_magicalsymbol4"));
  ASSERT_TRUE(Holds("inv_essenceofpurity4"));
  ASSERT_EQ(TapAt("gmg_anothersource4_cleansingfromfilth4"), "gmg_anothersource4_cleansingfromfilth4");
  Advance(3);
  ASSERT_EQ(game.room.GetCurrent(), "mg_cleansingfromfilth4");
  EXPECT_EQ(DropOn("inv_magicalsymbol4", "obj_cleansingfromfilth4_use_magicalsymbol4"), Json(true));
  Advance(3);
  EXPECT_EQ(DropOn("inv_essenceofpurity4", "obj_cleansingfromfilth4_use_essenceofpurity4"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("use_magicalsymbol4"));
  EXPECT_TRUE(Done("use_essenceofpurity4"));
  EXPECT_FALSE(Holds("inv_essenceofpurity4"));
  ASSERT_EQ(TapAt("grm_cleansingfromfilth4_anothersource4"), "grm_cleansingfromfilth4_anothersource4");
  Advance(3);
  ASSERT_EQ(game.room.GetCurrent(), kAnothersource4Room);
  EXPECT_DOUBLE_EQ(Alpha("spr_anothersource4_cleansingfromfilth4_symbols_green"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_anothersource4_cleansingfromfilth4_essenceofpurity4"), 1);
  Give({"win_cleansingfromfilth4"});
  Reload();
  Advance(0.1);
  EXPECT_DOUBLE_EQ(Red(), 0);
  EXPECT_TRUE(engine.video.Playing("vid_anothersource4_purification4"));
  EXPECT_FALSE(Has("gmg_anothersource4_cleansingfromfilth4"));
  EXPECT_FALSE(Has("spr_anothersource4_cleansingfromfilth4_filth"));
  EXPECT_DOUBLE_EQ(Alpha("spr_anothersource4_cleansingfromfilth4_filth_clean"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_anothersource4_cleansingfromfilth4_symbols_white"), 1);
  VideosEnd();
  EXPECT_TRUE(Done("see_anothersource4_purification4"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_changedhall4");
  // The changed hall's first visit gives its own task.
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_5", "task_4_6", "task_4_8", "task_4_9"}));
  ExpectEveryHintWalked(kAnothersource4Room);
  // The screensaver piece is still there, so the source's zone stays; the folio's is gone.
  EXPECT_TRUE(Has("gzz_anothersource4_desecratesource4"));
  EXPECT_FALSE(Has("gzz_anothersource4_openfolio4"));
}

// One tap takes both items of a pair, the tapped one first, each with its own sound; the dagger takes a scale
// still lying on its place before its use, and before the dagger the pair takes no tap.
TEST_F(Anothersource4, OneTapTakesBothItemsOfAPairAndTheDaggerTakesTheScaleFirst) {
  ReadyAt("get_wyvernsscale4");
  Give({"opn_cleansingfromfilth4", "get_ritualdagger4"});
  ASSERT_TRUE(Holds("inv_ritualdagger4"));
  Zone("zz_desecratesource4");
  EXPECT_FALSE(Takes("spr_desecratesource4_toywall4"));
  EXPECT_FALSE(Takes("spr_desecratesource4_magicalstencil4"));
  ASSERT_EQ(DropOn("inv_ritualdagger4", "obj_desecratesource4_use_ritualdagger4"), Json(true));
  EXPECT_TRUE(Done("get_wyvernsscale4"));
  EXPECT_TRUE(Holds("inv_wyvernsscale4"));
  EXPECT_FALSE(Done("use_ritualdagger4"));
  Advance(3);
  EXPECT_TRUE(Done("use_ritualdagger4"));
  EXPECT_FALSE(Holds("inv_ritualdagger4"));
  EXPECT_DOUBLE_EQ(Alpha("spr_anothersource4_desecratesource4_ritualdagger4"), 1);
  const int sounds = Audio("play", "aud_get_inv_sfx");
  ASSERT_EQ(TapAt("spr_desecratesource4_toywall4"), "spr_desecratesource4_toywall4");
  EXPECT_TRUE(Done("get_toywall4"));
  EXPECT_TRUE(Done("get_magicalstencil4"));
  EXPECT_EQ(ui.inventory.back(), "inv_magicalstencil4");
  EXPECT_EQ(Audio("play", "aud_get_inv_sfx"), sounds + 2);
  EXPECT_FALSE(Has("spr_anothersource4_desecratesource4_toywall4"));
  EXPECT_FALSE(Has("spr_anothersource4_desecratesource4_magicalstencil4"));
  // The zone waits for the cane's finds and the screensaver piece.
  EXPECT_EQ(game.cmn.current_zz, "zz_desecratesource4");
}

// The cube opens the folio only after the spell, and a refused gate opens nothing.
TEST_F(Anothersource4, TheCubeOpensTheFolioOnlyAfterTheSpellAndARefusedGateOpensNothing) {
  ReadyAt("use_spellofrelease4");
  ASSERT_TRUE(Holds("inv_cubeofdata4"));
  ASSERT_TRUE(Holds("inv_spellofrelease4"));
  EXPECT_EQ(DropOn("inv_cubeofdata4", "gzz_anothersource4_openfolio4"), Json(false));
  EXPECT_EQ(game.cmn.current_zz, "");
  refuse = true;
  gates.clear();
  EXPECT_EQ(DropOn("inv_spellofrelease4", "gzz_anothersource4_openfolio4"), Json());
  EXPECT_EQ(gates, std::vector<std::string>{"use"});
  EXPECT_EQ(game.cmn.current_zz, "");
  refuse = false;
  EXPECT_EQ(DropOn("inv_spellofrelease4", "gzz_anothersource4_openfolio4"), Json(true));
  Advance(1);
  EXPECT_EQ(game.cmn.current_zz, "zz_openfolio4");
  EXPECT_TRUE(Holds("inv_spellofrelease4"));
  EXPECT_FALSE(Takes("obj_openfolio4_use_cubeofdata4_2"));
  EXPECT_EQ(DropOn("inv_cubeofdata4", "obj_openfolio4_use_cubeofdata4_2"), Json(false));
  ASSERT_EQ(DropOn("inv_spellofrelease4", "obj_openfolio4_use_spellofrelease4"), Json(true));
  Advance(1.5);
  // The use ends with the sphere's vanishing.
  EXPECT_FALSE(Done("use_spellofrelease4"));
  Advance(2);
  EXPECT_TRUE(Done("use_spellofrelease4"));
  EXPECT_TRUE(Takes("obj_openfolio4_use_cubeofdata4_2"));
  EXPECT_EQ(engine.scene.At("anm_anothersource4_openfolio4").more->sequence, "static_spell");
  CloseZone();
  EXPECT_EQ(DropOn("inv_cubeofdata4", "gzz_anothersource4_openfolio4"), Json(true));
  Advance(1);
  EXPECT_EQ(game.cmn.current_zz, "zz_openfolio4");
  EXPECT_TRUE(Holds("inv_cubeofdata4"));
}

// With every find of the source done and the screensaver piece still there, the zone and its gate stay.
TEST_F(Anothersource4, TheSourceStaysOpenUntilItsScreensaverPieceIsTaken) {
  ReadyAt("get_clothpouch4", {"get_screensaver_4_2"});
  Give({"get_clothpouch4"});
  const auto* room = engine.modules.Get<game::RoomModule>(kAnothersource4Room);
  ASSERT_NE(room, nullptr);
  for (const auto& e : room->room_events.at("zz_desecratesource4"))
    if (e != "get_screensaver_4_2") {
      ASSERT_TRUE(Done(e)) << e;
    }
  Reload();
  Advance(4);  // past the keeper's voice
  Zone("zz_desecratesource4");
  EXPECT_TRUE(Has("gzz_anothersource4_desecratesource4"));
  ASSERT_EQ(TapAt("spr_desecratesource4_screensaver_4_2"), "spr_desecratesource4_screensaver_4_2");
  Advance(3);
  EXPECT_TRUE(Done("get_screensaver_4_2"));
  EXPECT_FALSE(Has("gzz_anothersource4_desecratesource4"));
  EXPECT_FALSE(Has("spr_anothersource4_desecratesource4_screensaver_4_2"));
  EXPECT_FALSE(game.common.IsInSubRoom());
}

// A trip cut short by leaving the game leaves the photo unused: it is back in the strip, the gate to Ladya's
// house hidden and the bike still there, and the trip comes with the photo's next use.
TEST_F(Anothersource4, ATripCutShortLeavesThePhotoUnused) {
  ReadyAt("use_photowithaddress4");
  Advance(4);
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_6"});
  ASSERT_TRUE(Holds("inv_photowithaddress4"));
  ASSERT_EQ(DropOn("inv_photowithaddress4", "obj_anothersource4_use_photowithaddress4"), Json(true));
  Advance(3);
  EXPECT_TRUE(engine.video.Playing("vid_anothersource4_trip4"));
  EXPECT_TRUE(Takes("grm_anothersource4_ladyashouse4"));
  EXPECT_FALSE(Done("use_photowithaddress4"));
  Advance(0.6);
  EXPECT_DOUBLE_EQ(Red(), 0);
  Reload();
  Advance(1);
  EXPECT_FALSE(Playing());
  EXPECT_DOUBLE_EQ(Red(), 1);
  EXPECT_TRUE(Holds("inv_photowithaddress4"));
  EXPECT_FALSE(Takes("grm_anothersource4_ladyashouse4"));
  EXPECT_TRUE(Has("spr_anothersource4_bike"));
  EXPECT_TRUE(Takes("obj_anothersource4_use_photowithaddress4"));
  // The keeper spoke before the trip: neither the voice nor its task comes again.
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_6"});
  EXPECT_FALSE(ui.locked);
}

// No object of the room or of its zones lies under the caption band, and every object that takes a tap there is
// the one a finger on it hits first.
TEST_F(Anothersource4, NoObjectLiesUnderTheCaptionBandAndEveryTargetIsHitFirst) {
  const engine::Rect band = CaptionBand(engine);
  ReadyAt("get_wyvernsscale4");
  Advance(2);
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kAnothersource4Room, band), 20);
  auto targets = [this](const std::string& parent) {
    int seen = 0;
    for (const std::string& o : engine.scene.Children(parent)) {
      if (!Takes(o) || !engine.scene.At(o).visible || o == "obj_anothersource4_gates") continue;
      ++seen;
      // A drop target has no tap of its own: nothing else may lie on it either.
      const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(o), true);
      const engine::Object* top = engine.scene.PickAt(r.x + r.w / 2, r.y + r.h / 2);
      if (top) {
        EXPECT_EQ(top->name, o);
      }
    }
    return seen;
  };
  EXPECT_GE(targets("obj_anothersource4_gates"), 4);
  EXPECT_GE(targets(kAnothersource4Room), 1);
  for (const char* zone : {"zz_openfolio4", "zz_desecratesource4"}) {
    SCOPED_TRACE(zone);
    Zone(zone);
    EXPECT_GE(targets(zone), 1);
    EXPECT_GT(ExpectNothingUnderCaptionBand(engine, zone, band), 8);
  }
}

}  // namespace
}  // namespace curio::test
