// The changed control, the bonus chapter's end: Ladya's first words and the barrier on the first entry, a walk
// through the room by the hint with a save and load after every step, the picture and the horse opened in either
// order, the oil that leaves the pointer and the statue image takeable, the artifact whose use counts only after
// Ladya's second words, the new barrier into the imprisonment, and the outro, replayed at every entry until the
// credits, ending once however it is cut short, into the credits that mark the chapter won.
#include "game/levels/menu/rm_credits/rm_credits.hpp"
#include "game/shell/track.hpp"
#include "tests/game/levels/levelext/roomsext_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kControl4Room = "rm_changedcontrol4";
constexpr const char* kControl4Outro = "vid_changedcontrol4_outro4";
constexpr const char* kControl4Magic = "assets/audio/levelext/env/aud_rm_changedcontrol4_magic_env";
constexpr const char* kControl4Barrier = "anm_changedcontrol4_barrier_static";
const std::vector<std::string> kControl4Parts = {kControl4Room, "zz_brokenportal4", "zz_ruinedshelving4",
                                                 "zz_ladyasbackpack4"};
// The items other places of the chapter give for this room's uses.
const char* const kControl4Brought[] = {"inv_womanstatueimage4", "inv_portalbasrelief4", "inv_monocleofrecognition4",
                                        "inv_amuletwings4",      "inv_amuletheart4",     "inv_artifactofimprisonment4"};

class Changedcontrol4 : public LevelextRooms {
 protected:
  std::vector<std::string> map_values;
  // The video frame stops the video it hides, as the real frame does; false leaves it running to its end.
  bool hide_stops = true;

  void BeforeStart() override {
    LevelextRooms::BeforeStart();
    game::RegisterModule<game::RmCredits>(game, game::RmCredits::kPath);
  }
  void StandIns() override {
    LevelextRooms::StandIns();
    RecordDialogues();
    game.int_.RoomMapSetValue = [this](const std::string& room, bool on) {
      map_values.push_back(room + (on ? " on" : " off"));
    };
    RecordVideoSkip();
    game.interface.DialogVideoHide = [this] {
      if (hide_stops) engine.video.Stop(kControl4Outro);
    };
  }
  // A new game of the case, with nothing recorded from the one before.
  void Fresh() {
    SetUp();
    ui.inventory.clear();
    dialogues.clear();
    map_values.clear();
    tasks.clear();
    skip_video = nullptr;
  }
  void Give(const std::string& item) {
    if (!Holds(item)) game.int_.InventoryItemAdd(item, "", "", nullptr);
  }
  // Ends the conversation under way as the conversation service does.
  void EndDialogue() {
    ASSERT_FALSE(dialogues.empty());
    const game::CharacterDialogue d = dialogues.back();
    dialogues.clear();
    game.int_.Lock(false);
    d.on_end();
    Advance(0.1);
  }
  // Lets a story animation, a use or a zone's opening finish.
  void Settle() {
    for (int i = 0; i < 40 && ui.locked && dialogues.empty(); ++i) Advance(0.5);
  }
  void BackHere() {
    if (game.room.GetCurrent() == kControl4Room) return;
    game.common.GotoRoom(kControl4Room, 0, false);
    FinishSwitch();
    Advance(0.5);
  }
  void Act(const std::string& event, const Json& h) {
    Settle();
    BackHere();
    if (event.rfind("dlg_", 0) == 0) {
      ASSERT_EQ(dialogues.size(), 1u) << event;
      EXPECT_EQ(dialogues[0].phrases, 3);
      EndDialogue();
      Settle();
      return;
    }
    if (h["type"] == "use")
      for (const char* item : kControl4Brought)
        if (h["use_obj"] == item) Give(item);
    ActOnHint(event, h);
    if (HasFatalFailure()) return;
    Advance(5);
    // The artifact's use ends in Ladya's second words, whose end sends the player into the imprisonment.
    if (!dialogues.empty()) EndDialogue();
    Settle();
    Advance(1.2);
    // The barrier's scene and the imprisonment are played elsewhere: the walk goes on from the room.
    BackHere();
  }
  void Walk(const std::string& until) {
    WalkByHint(kControl4Room, kControl4Parts, until, [this](const std::string& e, const Json& h) { Act(e, h); });
  }
  // The chapter played up to the imprisonment's win.
  void AtTheFinale() {
    DoneBefore("win_imprisonment4");
    Mark({"win_imprisonment4"});
    EnterRoom(kControl4Room);
  }
  size_t Finishes() { return Stats("FinishBG").size(); }
  int Placements() {
    int n = 0;
    for (const auto& c : bridge().CallsOf(engine::bridge_req::kPlacement))
      if (c.fields.value("name", "") == "after_outro_ext") ++n;
    return n;
  }
  bool MagicHums() { return engine.audio.IsPlaying(kControl4Magic); }
  int Sounds(const std::string& path) const { return engine.audio.CountRequests("play", path); }
};

// The first entry takes the storage control off the map and starts Ladya's first words in the same opening; their
// end raises the barrier, gives the key task and the magic's hum. From there the hint leads through the backpack,
// the picture, the portal, the monocle into the barrier's scene, the magic trace after its win, the horse, the oil
// and the artifact, whose end sends the player into the imprisonment; every save loads the same scene.
TEST_F(Changedcontrol4, TheHintWalksTheRoomFromLadyasFirstWordsIntoTheImprisonmentAndEverySaveLoadsTheSameScene) {
  LoadBefore("opn_changedcontrol4", kControl4Room, 0.5);
  EXPECT_TRUE(Done("opn_changedcontrol4"));
  EXPECT_EQ(map_values, std::vector<std::string>{"storagecontrol4 off"});
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(dialogues[0].object, "ladya4_2");
  EXPECT_FALSE(MagicHums());
  // Left during the words: they start again at the next entry.
  Reload();
  Advance(0.5);
  ASSERT_EQ(dialogues.size(), 2u);
  dialogues.erase(dialogues.begin());
  EXPECT_FALSE(Done("dlg_changedcontrol4_ladya4_2"));
  Walk("get_ladyashairpin4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("see_changedcontrol4_barrier4"));
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_10"});
  EXPECT_DOUBLE_EQ(Alpha(kControl4Barrier), 1);
  EXPECT_TRUE(MagicHums());
  EXPECT_TRUE(Takes("obj_changedcontrol4_use_monocleofrecognition4"));
  // The picture's finds are held until the changed hall takes them: the nail puller first, then the reagent,
  // whose first part lay in the changed hall, and the brush on the hall's table.
  Walk("use_nailpuller4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Holds("inv_nailpuller4"));
  EXPECT_TRUE(Holds("inv_alchemybrush4"));
  Walk("use_magicalreagent4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Holds("inv_alchemybrush4"));
  EXPECT_TRUE(Holds("inv_magicalreagent4"));
  EXPECT_EQ(engine.scene.At("txt_inv_magicalreagent4_count").text, "3/3");
  Walk("opn_barriermagic4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Takes("gho_changedcontrol4_barriermagic4"));
  EXPECT_DOUBLE_EQ(Alpha("anm_changedcontrol4_barrier_fragments_static"), 1);
  Walk("use_amuletwings4");
  if (HasFatalFailure()) return;
  // Back after the scene's win.
  Reload();
  Settle();
  // The scene was won: its gate, the monocle and the fragments are gone, the artifact's place and the way to the
  // library are open, and the magic trace played once.
  EXPECT_TRUE(Done("see_changedcontrol4_magictrace4"));
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_10", "task_4_11"}));
  EXPECT_FALSE(Has("gho_changedcontrol4_barriermagic4"));
  EXPECT_FALSE(Has("anm_changedcontrol4_barrier_fragments_static"));
  EXPECT_TRUE(Takes("obj_changedcontrol4_use_artifactofimprisonment4"));
  EXPECT_TRUE(Takes("grm_changedcontrol4_storagelibrary4"));
  // The horse's heart and the backpack's screwdriver are held until the forge's second visit takes them.
  Walk("use_screwdriver4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Holds("inv_screwdriver4"));
  EXPECT_TRUE(Holds("inv_blacksmithsheart4"));
  Walk("win_imprisonment4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("use_artifactofimprisonment4"));
  EXPECT_TRUE(Done("dlg_changedcontrol4_ladya4_3"));
  EXPECT_TRUE(Done("see_changedcontrol4_newbarrier4"));
  for (const char* gate : {"gzz_changedcontrol4_brokenportal4", "gzz_changedcontrol4_ladyasbackpack4"})
    EXPECT_FALSE(Has(gate)) << gate;
  // The screensaver piece is still there, so the shelving's zone stays.
  EXPECT_TRUE(Has("gzz_changedcontrol4_ruinedshelving4"));
  // The imprisonment left unwon: the room has the new barrier, no story step and the gate back into it.
  EXPECT_EQ(game.room.GetCurrent(), kControl4Room);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Takes("gmg_changedcontrol4_imprisonment4"));
  EXPECT_DOUBLE_EQ(Alpha(kControl4Barrier), 1);
  EXPECT_DOUBLE_EQ(Alpha("anm_changedcontrol4_artifactofimprisonment4_static"), 1);
  EXPECT_TRUE(MagicHums());
  ASSERT_EQ(TapAt("gmg_changedcontrol4_imprisonment4"), "gmg_changedcontrol4_imprisonment4");
  Advance(1.2);
  EXPECT_EQ(game.room.GetCurrent(), "mg_imprisonment4");
}

// Either image of the picture, either part of the amulet first: the first puts the idle picture back, the second
// opens it; the second image takes the brush, unless it is taken. A load shows what was placed.
TEST_F(Changedcontrol4, ThePictureAndTheHorseOpenWithTheSecondOfTheirPairInEitherOrder) {
  struct Pair {
    std::string first, second, idle, open;
  };
  const Pair pairs[] = {
      {"womanstatueimage4", "scientiststatueimage4", "anm_ruinedshelving4_picture_idle",
       "anm_ruinedshelving4_picture_open"},
      {"scientiststatueimage4", "womanstatueimage4", "anm_ruinedshelving4_picture_idle",
       "anm_ruinedshelving4_picture_open"},
      {"amuletwings4", "amuletheart4", "anm_ruinedshelving4_horse_idle", "anm_ruinedshelving4_horse_open"},
      {"amuletheart4", "amuletwings4", "anm_ruinedshelving4_horse_idle", "anm_ruinedshelving4_horse_open"},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.first);
    Fresh();
    LoadBefore("get_ladyashairpin4", kControl4Room);
    for (const std::string& x : {p.first, p.second}) Give("inv_" + x);
    Zone("zz_ruinedshelving4");
    ASSERT_EQ(DropOn("inv_" + p.first, "obj_ruinedshelving4_use_" + p.first), Json(true));
    EXPECT_DOUBLE_EQ(Alpha(p.idle), 0);
    Advance(3);
    ASSERT_TRUE(Done("use_" + p.first));
    EXPECT_FALSE(ui.locked);
    EXPECT_DOUBLE_EQ(Alpha(p.idle), 1);
    EXPECT_DOUBLE_EQ(Alpha(p.open), 0);
    EXPECT_FALSE(Done("get_alchemybrush4"));
    CloseZone();
    Reload();
    EXPECT_DOUBLE_EQ(Alpha("spr_ruinedshelving4_" + p.first + "_use"), 1);
    EXPECT_DOUBLE_EQ(Alpha(p.idle), 1);
    Zone("zz_ruinedshelving4");
    const int sounds = Sounds("assets/audio/levelext/sfx/aud_ruinedshelving4_picture_open") +
                       Sounds("assets/audio/levelext/sfx/aud_ruinedshelving4_picture_open_2");
    ASSERT_EQ(DropOn("inv_" + p.second, "obj_ruinedshelving4_use_" + p.second), Json(true));
    Advance(1.05);
    EXPECT_TRUE(ui.locked);
    Advance(3);
    EXPECT_FALSE(ui.locked);
    EXPECT_TRUE(Done("use_" + p.second));
    EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_ruinedshelving4_picture_open") +
                  Sounds("assets/audio/levelext/sfx/aud_ruinedshelving4_picture_open_2"),
              sounds + 1);
    EXPECT_FALSE(Has(p.idle));
    EXPECT_DOUBLE_EQ(Alpha(p.open), 1);
    const bool picture = p.idle.find("picture") != std::string::npos;
    EXPECT_EQ(Done("get_alchemybrush4"), picture);
    EXPECT_EQ(Holds("inv_alchemybrush4"), picture);
    const std::vector<std::string> revealed = picture ? std::vector<std::string>{"nailpuller4", "magicalreagent4_2"}
                                                      : std::vector<std::string>{"oil4", "blacksmithsheart4"};
    for (const std::string& x : revealed) EXPECT_TRUE(Takes("spr_ruinedshelving4_" + x)) << x;
    ExpectSameSceneAfterLoad(p.idle, kControl4Parts);
  }
}

// The nail puller takes the reagent's part on it with it, uncharged, and both pickup sounds play; taken on its own
// the part leaves the nail puller, which comes alone.
TEST_F(Changedcontrol4, TheNailPullerTakesTheReagentPartOnItUnlessItIsTaken) {
  for (const bool part_first : {false, true}) {
    SCOPED_TRACE(part_first ? "part first" : "nail puller first");
    Fresh();
    DoneBefore("get_alchemybrush4");
    Mark({"get_alchemybrush4"});
    EnterRoom(kControl4Room);
    Zone("zz_ruinedshelving4");
    gates.clear();
    if (part_first) {
      ASSERT_EQ(TapAt("spr_ruinedshelving4_magicalreagent4_2"), "spr_ruinedshelving4_magicalreagent4_2");
      EXPECT_TRUE(gates.empty());
    }
    const int before = Sounds("assets/audio/aud_get_inv_sfx");
    ASSERT_EQ(TapAt("spr_ruinedshelving4_nailpuller4"), "spr_ruinedshelving4_nailpuller4");
    EXPECT_EQ(gates, std::vector<std::string>{"get"});
    EXPECT_TRUE(Done("get_nailpuller4"));
    EXPECT_TRUE(Done("get_magicalreagent4_2"));
    EXPECT_EQ(Sounds("assets/audio/aud_get_inv_sfx") - before, part_first ? 1 : 2);
    EXPECT_FALSE(Has("spr_changedcontrol4_ruinedshelving4_items"));
  }
}

// The hairpin leaves the pointer and the statue image on the oil's idle picture, which the oil's use takes away:
// they are moved back into the backpack first and stay to be taken, live and after a load. Before the hairpin the
// oil opens nothing.
TEST_F(Changedcontrol4, TheOilLeavesThePointerAndTheStatueImageToBeTaken) {
  DoneBefore("get_oil4");
  Mark({"get_oil4"});
  for (const char* e : {"use_ladyashairpin4", "get_pointer4", "get_scientiststatueimage4"})
    track()[e] = Json{{"done", 0}, {"start", 0}};
  EnterRoom(kControl4Room);
  Give("inv_oil4");
  EXPECT_EQ(DropOn("inv_oil4", "gzz_changedcontrol4_ladyasbackpack4"), Json(false));
  Zone("zz_ladyasbackpack4");
  EXPECT_EQ(DropOn("inv_oil4", "obj_ladyasbackpack4_use_oil4"), Json(false));
  // The hairpin used, the two left where it put them.
  Mark({"get_ladyashairpin4", "use_ladyashairpin4"});
  CloseZone();
  Reload();
  Give("inv_oil4");
  Zone("zz_ladyasbackpack4");
  const std::string pointer = "spr_ladyasbackpack4_pointer4", image = "spr_ladyasbackpack4_scientiststatueimage4";
  EXPECT_EQ(engine.scene.ParentName(pointer), "anm_ladyasbackpack4_oil4_idle");
  ASSERT_EQ(DropOn("inv_oil4", "obj_ladyasbackpack4_use_oil4"), Json(true));
  Advance(3);
  ASSERT_TRUE(Done("use_oil4"));
  EXPECT_FALSE(Has("anm_ladyasbackpack4_oil4_idle"));
  EXPECT_TRUE(Takes("spr_ladyasbackpack4_screwdriver4"));
  for (const std::string& o : {pointer, image, pointer + "_shadow", image + "_shadow"}) {
    ASSERT_TRUE(Has(o)) << o;
    EXPECT_EQ(engine.scene.ParentName(o), "zz_ladyasbackpack4") << o;
  }
  EXPECT_TRUE(Takes(pointer));
  EXPECT_TRUE(Takes(image));
  CloseZone();
  Reload();
  Zone("zz_ladyasbackpack4");
  ASSERT_EQ(TapAt(pointer), pointer);
  ASSERT_EQ(TapAt(image), image);
  EXPECT_TRUE(Holds("inv_pointer4"));
  EXPECT_TRUE(Holds("inv_scientiststatueimage4"));
}

// The artifact is taken only after the barrier's scene is won. Its use plays the barrier's destruction and Ladya's
// second words and counts only at their end: a game left before gives the artifact back and a drop replays it all.
TEST_F(Changedcontrol4, TheArtifactCountsOnlyAfterLadyasSecondWords) {
  LoadBefore("win_barriermagic4", kControl4Room, 0.5);
  Give("inv_artifactofimprisonment4");
  EXPECT_EQ(DropOn("inv_artifactofimprisonment4", "obj_changedcontrol4_use_artifactofimprisonment4"), Json(false));
  Mark({"win_barriermagic4"});
  Reload();
  Settle();
  ASSERT_TRUE(Done("see_changedcontrol4_magictrace4"));
  Give("inv_artifactofimprisonment4");
  EXPECT_TRUE(MagicHums());
  gates.clear();
  ASSERT_EQ(DropOn("inv_artifactofimprisonment4", "obj_changedcontrol4_use_artifactofimprisonment4"), Json(true));
  EXPECT_EQ(gates, std::vector<std::string>{"use"});
  EXPECT_FALSE(Holds("inv_artifactofimprisonment4"));
  Advance(1.05);
  EXPECT_TRUE(engine.video.Playing("vid_changedcontrol4_barrier_destruction"));
  EXPECT_TRUE(ui.locked);
  Advance(3.5);
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(dialogues[0].object, "ladya4_3");
  EXPECT_FALSE(MagicHums());
  EXPECT_FALSE(Done("use_artifactofimprisonment4"));
  // Left here: the artifact is back, its place takes it and the magic hums again.
  dialogues.clear();
  Reload();
  EXPECT_FALSE(Done("use_artifactofimprisonment4"));
  EXPECT_TRUE(Takes("obj_changedcontrol4_use_artifactofimprisonment4"));
  EXPECT_TRUE(MagicHums());
  Give("inv_artifactofimprisonment4");  // as the forge gives it back
  ASSERT_EQ(DropOn("inv_artifactofimprisonment4", "obj_changedcontrol4_use_artifactofimprisonment4"), Json(true));
  Advance(4.5);
  std::vector<std::string> marked;
  auto mark = game.cmn.SetEventDone.fn();
  game.cmn.SetEventDone = [&marked, mark](const std::string& e) {
    marked.push_back(e);
    mark(e);
  };
  EndDialogue();
  game.cmn.SetEventDone = mark;
  // The use is marked just before the words, then the new barrier's own step.
  ASSERT_GE(marked.size(), 2u);
  EXPECT_EQ(marked[0], "use_artifactofimprisonment4");
  EXPECT_EQ(marked[1], "dlg_changedcontrol4_ladya4_3");
  EXPECT_TRUE(Done("use_artifactofimprisonment4"));
  EXPECT_TRUE(Done("dlg_changedcontrol4_ladya4_3"));
  EXPECT_TRUE(ui.locked);  // the new barrier rises
  Advance(1.2);
  EXPECT_TRUE(Done("see_changedcontrol4_newbarrier4"));
  Advance(1.2);
  EXPECT_EQ(game.room.GetCurrent(), "mg_imprisonment4");
}

// Each of the nine items asks the economy gate once, before any hit test, and lying nowhere useful it flies back;
// with the gate refusing nothing happens and the item stays.
TEST_F(Changedcontrol4, EveryDropAsksTheGateOnceFirstAndARefusalChangesNothing) {
  LoadBefore("get_ladyashairpin4", kControl4Room);
  for (const char* item : {"inv_portalbasrelief4", "inv_womanstatueimage4", "inv_scientiststatueimage4",
                           "inv_amuletwings4", "inv_amuletheart4", "inv_ladyashairpin4", "inv_oil4",
                           "inv_monocleofrecognition4", "inv_artifactofimprisonment4"}) {
    SCOPED_TRACE(item);
    Give(item);
    gates.clear();
    EXPECT_EQ(DropOn(item, "anm_changedcontrol4_ladya_static"), Json(false));
    EXPECT_EQ(gates, std::vector<std::string>{"use"});
    refuse = true;
    gates.clear();
    EXPECT_EQ(DropOn(item, "gzz_changedcontrol4_ruinedshelving4"), Json());
    EXPECT_EQ(gates, std::vector<std::string>{"use"});
    EXPECT_EQ(game.cmn.current_zz, "");
    EXPECT_TRUE(Holds(item));
    refuse = false;
  }
  // On its gate an item opens its zone, and no more once its use is done.
  ASSERT_EQ(DropOn("inv_portalbasrelief4", "gzz_changedcontrol4_brokenportal4"), Json(true));
  Advance(0.6);
  EXPECT_EQ(game.cmn.current_zz, "zz_brokenportal4");
  CloseZone();
  Mark({"use_portalbasrelief4"});
  EXPECT_EQ(DropOn("inv_portalbasrelief4", "gzz_changedcontrol4_brokenportal4"), Json(false));
  EXPECT_EQ(game.cmn.current_zz, "");
}

// A save made in the barrier's scene before its win: the scene's gate, the monocle and the fragments stay, and
// neither the artifact's place nor the way to the library opens.
TEST_F(Changedcontrol4, ASceneLeftUnwonLeavesItsGateAndTheBarrierAsTheyWere) {
  DoneBefore("win_barriermagic4");
  track()["win_barriermagic4"] = Json{{"done", 0}, {"start", 1}};
  EnterRoom(kControl4Room);
  Advance(1);
  EXPECT_TRUE(Takes("gho_changedcontrol4_barriermagic4"));
  EXPECT_DOUBLE_EQ(Alpha("anm_changedcontrol4_monocleofrecognition4_static"), 1);
  EXPECT_DOUBLE_EQ(Alpha("anm_changedcontrol4_barrier_fragments_static"), 1);
  EXPECT_FALSE(Takes("obj_changedcontrol4_use_artifactofimprisonment4"));
  EXPECT_FALSE(Takes("grm_changedcontrol4_storagelibrary4"));
  EXPECT_FALSE(Done("see_changedcontrol4_magictrace4"));
  EXPECT_FALSE(ui.locked);
}

// In custom mode the sparkle switches take the look of the scene's gate (the hidden-object switch) or of the zone
// and mini-game gates with every sparkle of the room and its zones (the area switch); every gate still takes its
// tap.
TEST_F(Changedcontrol4, TheCustomModesSwitchesTakeTheLookNeverTheTapOfTheGatesTheyCover) {
  for (const char* off : {"sparkle_ho", "sparkle_area"}) {
    SCOPED_TRACE(off);
    Fresh();
    DoneBefore("get_ladyashairpin4");
    Mark({"use_monocleofrecognition4", "dlg_changedcontrol4_ladya4_3"});
    global()["gamemode"] = 3;
    global()["gamemode_custom"] = Json{{"sparkle_area", true}, {"sparkle_ho", true}};
    global()["gamemode_custom"][off] = false;
    EnterRoom(kControl4Room);
    global()["gamemode"] = 3;
    global()["gamemode_custom"] = Json{{"sparkle_area", true}, {"sparkle_ho", true}};
    global()["gamemode_custom"][off] = false;
    game.cmn.CallEventHandler("update_game_mode_changedcontrol4", "");
    const bool area = std::string(off) == "sparkle_area";
    auto shown = [this](const std::string& o) { return engine.scene.At(o).visible; };
    for (const char* g : {"gho_changedcontrol4_barriermagic4", "gzz_changedcontrol4_brokenportal4",
                          "gmg_changedcontrol4_imprisonment4", "grm_changedcontrol4_changedhall4"})
      EXPECT_TRUE(shown(g)) << g;
    EXPECT_EQ(game::GateLookOn(game, "gho_changedcontrol4_barriermagic4"), area);
    EXPECT_EQ(game::GateLookOn(game, "gzz_changedcontrol4_brokenportal4"), !area);
    EXPECT_EQ(shown("gfx_brokenportal4_ladyashairpin4"), !area);
  }
}

// After the imprisonment's win every entry shows a black room and the outro, until the credits: its end, seen or
// skipped, stops the sounds a skip cut short, asks for the placement where there is marketing, reports the end,
// saves and goes to the credits, which mark the chapter won and lead back to the main menu.
TEST_F(Changedcontrol4, TheOutroPlaysAtEveryEntryAfterTheWinAndLeadsToTheCreditsAndTheMenu) {
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "seen");
    Fresh();
    bridge().SetAnswer(engine::bridge_req::kMarketingPresent, skipped);
    AtTheFinale();
    EXPECT_DOUBLE_EQ(engine.scene.At(kControl4Room).r, 0);
    EXPECT_FALSE(Has("gmg_changedcontrol4_imprisonment4"));
    ASSERT_TRUE(engine.video.Playing(kControl4Outro));
    EXPECT_FALSE(MagicHums());
    EXPECT_TRUE(engine.audio.IsPlaying("assets/audio/levelext/mus/aud_outro4_mus"));
    Reload();
    ASSERT_TRUE(engine.video.Playing(kControl4Outro));
    EXPECT_EQ(Finishes(), 0u);
    global()["outro_mark"] = 1;
    if (skipped) {
      Advance(2);
      ASSERT_TRUE(skip_video);
      skip_video();
    } else {
      Advance(3.1);
    }
    // Only a skip cuts the outro's music and voice short.
    for (const char* sound :
         {"assets/audio/levelext/mus/aud_outro4_mus", "assets/audio/levelext/voc/aud_vid_changedcontrol4_outro4_voc"})
      EXPECT_EQ(engine.audio.CountRequests("stop", sound), skipped ? 1 : 0) << sound;
    EXPECT_EQ(Finishes(), 1u);
    EXPECT_EQ(Placements(), skipped ? 1 : 0);
    engine.profiles.Flush();
    const Json in_memory = global();
    ASSERT_TRUE(engine.profiles.LoadCurrent(false));
    EXPECT_EQ(global()["outro_mark"], 1);
    global() = in_memory;
    Advance(1.5);
    ASSERT_EQ(game.room.GetCurrent(), "rm_credits");
    EXPECT_EQ(track()["common"]["gamewin"], true);
    EXPECT_EQ(track()["common"]["gamestart"], false);
    level_starts.clear();
    ASSERT_EQ(TapAt("btn_credits_close"), "btn_credits_close");
    NextFrame();
    EXPECT_EQ(level_starts, (std::vector<std::optional<std::string>>{std::string("game")}));
  }
}

// However the outro is cut short (skipped at any moment, before, at or after its end, the frame stopping the video
// or leaving it running), its end step runs once: one report, one way into the credits.
TEST_F(Changedcontrol4, TheOutrosEndRunsOnceWhenTheOutroIsSkippedAtAnyMoment) {
  for (const bool stops : {true, false})
    for (double at = 0; at <= 3.5; at += 0.25) {
      SCOPED_TRACE(std::string(stops ? "stopped" : "left running") + " at " + std::to_string(at));
      Fresh();
      hide_stops = stops;
      AtTheFinale();
      ASSERT_TRUE(skip_video);
      Advance(at);
      skip_video();
      skip_video();
      Advance(5);
      EXPECT_EQ(Finishes(), 1u);
      EXPECT_EQ(game.room.GetCurrent(), "rm_credits");
      int credits = 0;
      for (const Json& s : Stats("ChangeLocation"))
        if (s.value("name_input", "") == "rm_credits") ++credits;
      EXPECT_EQ(credits, 1);
    }
}

TEST_F(Changedcontrol4, NoObjectOfTheControlLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  LoadBefore("get_ladyashairpin4", kControl4Room);
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kControl4Room, band), 20);
}

}  // namespace
}  // namespace curio::test
