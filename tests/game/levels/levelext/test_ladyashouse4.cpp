// Ladya's house: the first visit that closes the way back and the first rooms on the map, a walk through the house
// by the hint with a save and load after every step, the mirror shard held back until the cartouch and the note,
// the pickups that other actions take along, the wyvern's mouth and the layout's door in any order, the portal
// video played out or skipped, the scene behind the seals, and nothing under the caption band.
#include "tests/game/levels/levelext/roomsext_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kLadyashouse4Room = "rm_ladyashouse4";
constexpr const char* kLadyashouse4Video = "vid_ladyashouse4_portaltostore4";
constexpr const char* kLadyashouse4Music = "audio/levelext/mus/aud_portaltostore_mus";
const std::vector<std::string> kLadyashouse4Parts = {kLadyashouse4Room, "zz_mirrorportal4", "zz_wardrobe4",
                                                     "zz_stuffedwyven4", "zz_evermoorelayout4"};

// The rooms' interface stand-in, recording the chapter map's locks from the level load on.
class Ladyashouse4Interface : public TaskInterface {
 public:
  Ladyashouse4Interface(game::Game& g, InterfaceRecord& rec, std::vector<std::string>& tasks,
                        std::vector<game::Callback>& ends, std::vector<std::string>& locks)
      : TaskInterface(g, rec, tasks, ends), locks_(locks) {}
  void Init() override {
    TaskInterface::Init();
    auto& locks = locks_;
    game.int_.LockRoomMap = [&locks](const std::string& room, const Json& value) {
      locks.push_back(room + "=" + value.dump());
    };
  }

 private:
  std::vector<std::string>& locks_;
};

class Ladyashouse4 : public LevelextRooms {
 protected:
  std::vector<std::string> map_locks;

  void BeforeStart() override {
    LevelextRooms::BeforeStart();
    engine.modules.Register(game::path::kInterface, [this] {
      return std::make_unique<Ladyashouse4Interface>(game, ui, tasks, task_ends, map_locks);
    });
  }
  void StandIns() override {
    LevelextRooms::StandIns();
    RecordVideoSkip();
    Brought();
  }
  // The items the other source, the diary's search and the other store give, which their own modules would put
  // back after a load.
  void Brought() {
    BringBack({{"get_wyvernsscale4", "use_wyvernsscale4"},
               {"get_toywall4", "use_toywall4"},
               {"win_deploy_inv_richardsdiary4ho", "use_mirrorshard4", "inv_mirrorshard4"},
               {"get_sealremover4", "use_sealremover4"}});
  }
  void Give(std::initializer_list<const char*> events) {
    GiveSteps(events, [this] { Brought(); });
  }
  // Every row of the chapter before `event` done in the bonus chapter's track, and the game continued in the house.
  void EnterAt(const std::string& event) { LoadBefore(event, kLadyashouse4Room); }
  // At the house's first visit, the scale and the toy wall brought along from the other source.
  void FirstVisit() { EnterAt("opn_ladyashouse4"); }
  // Every step of the house before `event` done, the house entered again.
  void At(const std::string& event) {
    EnterAt(event);
    Advance(1);
  }
  void VideoEnds() { PlayOut({kLadyashouse4Video}, false); }
  // A step that left the house (into the scene behind the seals, or for the other store) comes back to it.
  void BackInTheHouse() {
    VideoEnds();
    if (game.room.GetCurrent() == kLadyashouse4Room && ext()["common"]["currentroom"] == kLadyashouse4Room) return;
    game.common.GotoRoom(kLadyashouse4Room, 0, false);
    Advance(1.2);
  }
  void Walk(const std::string& until) {
    WalkBack(kLadyashouse4Room, kLadyashouse4Parts, until, [this] { BackInTheHouse(); });
  }
  int PickupSounds() { return engine.audio.CountRequests("play", "audio/aud_get_inv_sfx"); }
  std::string ZoneNow() { return game.cmn.current_zz; }
};

TEST_F(Ladyashouse4, TheFirstVisitLocksTheFirstRoomsOnTheMapAndEveryEntryShutsTheWayBack) {
  FirstVisit();
  ASSERT_EQ(game.room.GetCurrent(), kLadyashouse4Room);
  EXPECT_TRUE(Done("opn_ladyashouse4"));
  EXPECT_EQ(map_locks, (std::vector<std::string>{"worldshall4=1", "storagecontrol4=1", "anothersource4=1"}));
  EXPECT_FALSE(Takes("grm_ladyashouse4_anothersource4"));
  EXPECT_DOUBLE_EQ(Alpha("grm_ladyashouse4_anothersource4"), 0);
  EXPECT_TRUE(captions.empty());
  // A load locks them again, as the first visit's handler runs at once.
  map_locks.clear();
  Reload();
  EXPECT_EQ(map_locks, (std::vector<std::string>{"worldshall4=1", "storagecontrol4=1", "anothersource4=1"}));
  EXPECT_FALSE(Takes("grm_ladyashouse4_anothersource4"));
}

// The hint leads from the first visit through the four zones to the mirror shard and its video, then with the seal
// remover through the scene behind the seals to the ring and the cauldron; each target takes the player's input
// then, and every save loads the same scene.
TEST_F(Ladyashouse4, TheHintWalksTheHouseToTheCauldronAndEverySaveLoadsTheSameScene) {
  FirstVisit();
  Walk("use_sealremover4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("see_ladyashouse4_portaltostore4"));
  EXPECT_TRUE(Takes("grm_ladyashouse4_anotherstore4"));
  // The video led into the other store, whose first visit was made.
  EXPECT_TRUE(Done("opn_anotherstore4"));
  // Back from the other store with the seal remover.
  Give({"opn_anotherstore4", "get_sealremover4"});
  Walk(HintedAfter("get_witchscauldron4"));
  if (HasFatalFailure()) return;
  ExpectEveryHintWalked(kLadyashouse4Room);
  for (const char* gate :
       {"gzz_ladyashouse4_mirrorportal4", "gzz_ladyashouse4_wardrobe4", "gzz_ladyashouse4_stuffedwyven4",
        "gzz_ladyashouse4_evermoorelayout4", "gho_ladyashouse4_diligentstudent4"})
    EXPECT_FALSE(Has(gate)) << gate;
  EXPECT_DOUBLE_EQ(Alpha("spr_ladyashouse4_evermoorelayout4_door_open"), 1);
  for (const char* item : {"inv_witchscauldron4", "inv_magicalsymbol4"}) EXPECT_TRUE(Holds(item)) << item;
  // What goes on to the other store is held until the store's own steps use it.
  for (const std::string item : {"cashregisterbutton4", "witchsbroom4", "brassgear4"})
    EXPECT_NE(Holds("inv_" + item), Done("use_" + item)) << item;
  EXPECT_FALSE(Holds("inv_richardsring4"));
}

// The shard does nothing before the cartouch is taken and the note clicked, in either order; then the same drop on
// the zone's gate opens the mirror free of the frame.
TEST_F(Ladyashouse4, TheMirrorShardWaitsForTheCartouchAndTheNoteInEitherOrder) {
  for (const bool cartouch_first : {true, false}) {
    SCOPED_TRACE(cartouch_first ? "cartouch first" : "note first");
    SetUp();
    At("use_mirrorshard4");
    ext()["get_evermoorecartouch4"] = Json{{"done", 0}, {"start", 0}};
    ext()["clk_mirrorshard4"] = Json{{"done", 0}, {"start", 0}};
    Reload();
    ASSERT_TRUE(Holds("inv_mirrorshard4"));
    EXPECT_EQ(DropOn("inv_mirrorshard4", "gzz_ladyashouse4_mirrorportal4"), Json(false));
    EXPECT_EQ(ZoneNow(), "");
    Zone("zz_mirrorportal4");
    const char* first = cartouch_first ? "spr_mirrorportal4_evermoorecartouch4" : "obj_mirrorportal4_clk_mirrorshard4";
    const char* second = cartouch_first ? "obj_mirrorportal4_clk_mirrorshard4" : "spr_mirrorportal4_evermoorecartouch4";
    ASSERT_EQ(TapAt(first), first);
    Advance(1);
    EXPECT_FALSE(Takes("obj_mirrorportal4_use_mirrorshard4"));
    EXPECT_EQ(DropOn("inv_mirrorshard4", "obj_mirrorportal4_use_mirrorshard4"), Json(false));
    // The note's close-up, when open, takes the next tap: it shrinks first.
    if (!cartouch_first) {
      TapAt(kNoteShield);
      Advance(1);
    }
    ASSERT_EQ(TapAt(second), second);
    Advance(1);
    EXPECT_TRUE(Takes("obj_mirrorportal4_use_mirrorshard4"));
    CloseZone();
    EXPECT_DOUBLE_EQ(Alpha("spr_ladyashouse4_mirrorportal4_note_2"), 1);
    EXPECT_FALSE(Has("spr_ladyashouse4_mirrorportal4_note_1"));
    EXPECT_EQ(DropOn("inv_mirrorshard4", "gzz_ladyashouse4_mirrorportal4"), Json(true));
    Advance(1);
    EXPECT_EQ(ZoneNow(), "zz_mirrorportal4");
    const engine::Object& zone = engine.scene.At("zz_mirrorportal4");
    EXPECT_DOUBLE_EQ(zone.x, 512);
    EXPECT_DOUBLE_EQ(zone.y, 370);
    EXPECT_TRUE(Holds("inv_mirrorshard4"));
  }
}

// A pickup another action takes along comes first, uncharged, with its own sound; the zone stays open between.
TEST_F(Ladyashouse4, PickupsTakenAlongComeFirstWithoutAGateOfTheirOwn) {
  // The cauldron with the symbol still in place: one "get" gate, two sounds, the symbol counted.
  At("get_magicalsymbol4_3");
  Zone("zz_wardrobe4");
  gates.clear();
  const int sounds = PickupSounds();
  ASSERT_EQ(TapAt("spr_wardrobe4_witchscauldron4"), "spr_wardrobe4_witchscauldron4");
  Advance(1);
  EXPECT_TRUE(Done("get_magicalsymbol4_3"));
  EXPECT_TRUE(Done("get_witchscauldron4"));
  EXPECT_EQ(gates, std::vector<std::string>{"get"});
  EXPECT_EQ(PickupSounds() - sounds, 2);
  EXPECT_TRUE(Holds("inv_magicalsymbol4"));
  // The count shows every part taken so far, the other rooms' included.
  int parts = 0;
  for (int n = 1; n <= 5; ++n) parts += Done("get_magicalsymbol4_" + std::to_string(n));
  EXPECT_EQ(engine.scene.At("txt_inv_magicalsymbol4_count").text, std::to_string(parts) + "/5");
  // Every event of the wardrobe is done now: it closes, its gate gone.
  Advance(1);
  EXPECT_EQ(ZoneNow(), "");
  EXPECT_FALSE(Has("gzz_ladyashouse4_wardrobe4"));

  // Richard's reward with the cash register button still in place, and the scale with the reward still there.
  const std::pair<const char*, const char*> cases[] = {{"use_richardsreward4", "get_cashregisterbutton4"},
                                                       {"use_wyvernsscale4", "get_richardsreward4"}};
  for (const auto& [use, along] : cases) {
    SCOPED_TRACE(use);
    SetUp();
    FirstVisit();
    const std::string x = std::string(use).substr(4);
    const std::string zone = std::string(use) == "use_richardsreward4" ? "wardrobe4" : "stuffedwyven4";
    if (std::string(use) == "use_richardsreward4") Give({"get_richardsreward4"});
    Zone("zz_" + zone);
    gates.clear();
    const int before = PickupSounds();
    ASSERT_EQ(DropOn("inv_" + x, "obj_" + zone + "_use_" + x), Json(true));
    EXPECT_TRUE(Done(along));
    EXPECT_EQ(gates, std::vector<std::string>{"use"});
    EXPECT_EQ(PickupSounds() - before, 1);
    Advance(3);
    EXPECT_TRUE(Done(use));
    EXPECT_EQ(ZoneNow(), "zz_" + zone);
  }
}

// The mouth opens after whichever of scale and horn comes second, the door after the third of its three items; the
// toys go back under the door.
TEST_F(Ladyashouse4, TheMouthAndTheDoorOpenAfterTheirLastItemInAnyOrder) {
  const std::vector<std::string> mouth[] = {{"wyvernsscale4", "wyvernshorn4"}, {"wyvernshorn4", "wyvernsscale4"}};
  const std::vector<std::string> door[] = {{"toywall4", "evermoorecartouch4", "toychapel4"},
                                           {"toychapel4", "toywall4", "evermoorecartouch4"},
                                           {"evermoorecartouch4", "toychapel4", "toywall4"}};
  struct Case {
    const std::vector<std::string>* order;
    const char* zone;
    const char* opened;
    const char* freed;
    const char* idle;
  };
  std::vector<Case> cases;
  for (const auto& o : mouth)
    cases.push_back({&o, "stuffedwyven4", "anm_stuffedwyven4_dragon_open", "spr_stuffedwyven4_diarykey4",
                     "anm_stuffedwyven4_dragon_idle"});
  for (const auto& o : door)
    cases.push_back({&o, "evermoorelayout4", "anm_evermoorelayout4_door_open", "spr_evermoorelayout4_witchsbroom4",
                     "anm_evermoorelayout4_door_idle"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order->front() + " first");
    SetUp();
    At("use_wyvernsscale4");
    for (const std::string& x : *c.order) game.int_.InventoryItemAdd("inv_" + x, "", "", nullptr);
    Zone(std::string("zz_") + c.zone);
    for (size_t i = 0; i < c.order->size(); ++i) {
      const std::string& x = (*c.order)[i];
      const std::string anim = std::string("anm_") + c.zone + "_use_" + x;
      ASSERT_EQ(DropOn("inv_" + x, std::string("obj_") + c.zone + "_use_" + x), Json(true)) << x;
      if (x == "toywall4") {
        EXPECT_EQ(engine.scene.At(anim).z, 12);
        EXPECT_EQ(engine.scene.At("anm_evermoorelayout4_door_idle").z, 14);
      }
      if (x == "toychapel4") {
        EXPECT_EQ(engine.scene.At(anim).z, 12);
      }
      Advance(4);
      EXPECT_TRUE(Done("use_" + x));
      if (Has(anim) && (x == "toywall4" || x == "toychapel4")) {
        EXPECT_EQ(engine.scene.At(anim).z, 2);
      }
      if (i + 1 < c.order->size()) {
        EXPECT_DOUBLE_EQ(Alpha(c.opened), 0) << x;
        EXPECT_FALSE(Takes(c.freed)) << x;
        EXPECT_TRUE(Has(c.idle)) << x;
        if (std::string(c.zone) == "evermoorelayout4") {
          EXPECT_EQ(engine.scene.At("anm_evermoorelayout4_door_idle").z, 6);
        }
      }
    }
    EXPECT_DOUBLE_EQ(Alpha(c.opened), 1);
    EXPECT_EQ(game::ParkedFrame(engine, c.opened), 800);
    EXPECT_TRUE(Takes(c.freed));
    EXPECT_FALSE(Has(c.idle));
    EXPECT_FALSE(ui.locked);
  }
}

// Played out or skipped, the portal video ends the shard's use, shows the running portal and the gate to the other
// store, and leaves for it; only the skip stops its music. The next entry undoes the video's darkness.
TEST_F(Ladyashouse4, ThePortalVideoPlayedOutOrSkippedLeadsIntoTheOtherStore) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "played out");
    SetUp();
    At("use_mirrorshard4");
    ASSERT_TRUE(Holds("inv_mirrorshard4"));
    Zone("zz_mirrorportal4");
    ASSERT_EQ(DropOn("inv_mirrorshard4", "obj_mirrorportal4_use_mirrorshard4"), Json(true));
    EXPECT_FALSE(Holds("inv_mirrorshard4"));
    Advance(2);
    ASSERT_TRUE(engine.video.Playing(kLadyashouse4Video));
    EXPECT_EQ(ZoneNow(), "");
    EXPECT_FALSE(Done("use_mirrorshard4"));
    EXPECT_DOUBLE_EQ(engine.scene.At(kLadyashouse4Room).r, 0);
    const int stops = engine.audio.CountRequests("stop", kLadyashouse4Music);
    if (skip) {
      ASSERT_TRUE(skip_video);
      skip_video();
      Advance(1.2);
    } else {
      VideoEnds();
    }
    EXPECT_EQ(engine.audio.CountRequests("stop", kLadyashouse4Music) - stops, skip ? 1 : 0);
    EXPECT_TRUE(Done("use_mirrorshard4"));
    EXPECT_TRUE(Done("see_ladyashouse4_portaltostore4"));
    EXPECT_FALSE(Has("gzz_ladyashouse4_mirrorportal4"));
    EXPECT_TRUE(Takes("grm_ladyashouse4_anotherstore4"));
    EXPECT_DOUBLE_EQ(Alpha("anm_ladyashouse4_portal"), 1);
    EXPECT_EQ(game.room.GetCurrent(), "rm_anotherstore4");
    // Back from the other store, the house is entered again in full colour, the portal running.
    BackInTheHouse();
    Reload();
    EXPECT_DOUBLE_EQ(engine.scene.At(kLadyashouse4Room).r, 1);
    EXPECT_DOUBLE_EQ(Alpha("anm_ladyashouse4_portal"), 1);
    EXPECT_FALSE(engine.video.Playing(kLadyashouse4Video));
  }
}

// The seal remover shows the way into the scene; a scene only started leaves it there, a won one takes it away and
// leaves the door open.
TEST_F(Ladyashouse4, TheSealsOpenTheWayIntoTheSceneUntilItIsWon) {
  At("use_sealremover4");
  Give({"get_sealremover4"});
  ASSERT_TRUE(Holds("inv_sealremover4"));
  Zone("zz_evermoorelayout4");
  ASSERT_EQ(DropOn("inv_sealremover4", "obj_evermoorelayout4_use_sealremover4"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("use_sealremover4"));
  EXPECT_FALSE(Has("gzz_ladyashouse4_evermoorelayout4"));
  EXPECT_DOUBLE_EQ(Alpha("spr_ladyashouse4_evermoorelayout4_seals"), 0);
  ASSERT_EQ(TapAt("gho_ladyashouse4_diligentstudent4"), "gho_ladyashouse4_diligentstudent4");
  Advance(3);
  ASSERT_EQ(game.room.GetCurrent(), "ho_diligentstudent4");
  EXPECT_TRUE(Done("opn_diligentstudent4"));
  // Left unwon: the gate stays, before and after a load.
  game.common.GotoRoom(kLadyashouse4Room, 0, false);
  Advance(3);
  EXPECT_TRUE(Takes("gho_ladyashouse4_diligentstudent4"));
  Reload();
  EXPECT_TRUE(Takes("gho_ladyashouse4_diligentstudent4"));
  // Won: the ring is given, and back in the house the gate is gone and the door open.
  Give({"win_diligentstudent4"});
  EXPECT_TRUE(Holds("inv_richardsring4"));
  EXPECT_TRUE(engine.scene.Exists("inv_richardsring4"));
  EXPECT_FALSE(Has("gho_ladyashouse4_diligentstudent4"));
  EXPECT_DOUBLE_EQ(Alpha("spr_ladyashouse4_evermoorelayout4_door_open"), 1);
  EXPECT_FALSE(Has("spr_ladyashouse4_evermoorelayout4_tasks"));
  Reload();
  EXPECT_FALSE(Has("gho_ladyashouse4_diligentstudent4"));
  EXPECT_TRUE(Holds("inv_richardsring4"));
}

// A tap on a use place before its use plays its idle animation under the input lock and shows its caption; the
// seal remover's idle animation is hidden again at its end.
TEST_F(Ladyashouse4, EachUsePlaceAnswersATapWithItsIdleAnimationAndCaption) {
  struct Case {
    const char* zone;
    const char* item;
    const char* anim;
  };
  const Case cases[] = {
      {"wardrobe4", "richardsreward4", "anm_wardrobe4_richardsreward4_idle"},
      {"wardrobe4", "richardsring4", "anm_wardrobe4_richardsring4_idle"},
      {"stuffedwyven4", "wyvernsscale4", "anm_stuffedwyven4_dragon_idle"},
      {"stuffedwyven4", "wyvernshorn4", "anm_stuffedwyven4_dragon_idle"},
      {"evermoorelayout4", "toywall4", "anm_evermoorelayout4_door_idle"},
      {"evermoorelayout4", "evermoorecartouch4", "anm_evermoorelayout4_door_idle"},
      {"evermoorelayout4", "toychapel4", "anm_evermoorelayout4_door_idle"},
      {"evermoorelayout4", "sealremover4", "anm_evermoorelayout4_sealremover4_idle"},
      {"mirrorportal4", "mirrorshard4", "anm_mirrorportal4_mirrorshard4_idle"},
  };
  FirstVisit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The mirror's place takes taps once the cartouch is taken and the note clicked.
    if (std::string(c.item) == "mirrorshard4") At("use_mirrorshard4");
    Zone(std::string("zz_") + c.zone);
    const std::string place = std::string("obj_") + c.zone + "_use_" + c.item;
    captions.clear();
    gates.clear();
    ASSERT_EQ(TapAt(place), place);
    EXPECT_TRUE(ui.locked);
    EXPECT_DOUBLE_EQ(Alpha(c.anim), 1);
    Advance(2);
    EXPECT_FALSE(ui.locked);
    EXPECT_TRUE(Said(std::string("bbt_") + c.zone + "_use_" + c.item));
    EXPECT_TRUE(gates.empty());
    if (std::string(c.item) == "sealremover4") {
      EXPECT_DOUBLE_EQ(Alpha(c.anim), 0);
    }
  }
}

// A refused economy gate stops the action whole: a pickup, the note's click and a drop, which the gate asks
// before it looks where the item lies. A pickup that other actions also take along asks none.
TEST_F(Ladyashouse4, ARefusedGateLeavesEverythingAsItWas) {
  FirstVisit();
  Zone("zz_mirrorportal4");
  refuse = true;
  TapAt("spr_mirrorportal4_evermoorecartouch4");
  TapAt("obj_mirrorportal4_clk_mirrorshard4");
  EXPECT_EQ(DropOn("inv_wyvernsscale4", "obj_mirrorportal4_clk_mirrorshard4"), Json());
  Advance(1);
  EXPECT_EQ(gates, (std::vector<std::string>{"get", "clk", "use"}));
  EXPECT_FALSE(Done("get_evermoorecartouch4"));
  EXPECT_FALSE(Done("clk_mirrorshard4"));
  EXPECT_TRUE(Holds("inv_wyvernsscale4"));
  EXPECT_FALSE(ui.locked);
  // Richard's reward asks no gate of its own, taken by a tap as along with the scale.
  Zone("zz_stuffedwyven4");
  gates.clear();
  ASSERT_EQ(TapAt("spr_stuffedwyven4_richardsreward4"), "spr_stuffedwyven4_richardsreward4");
  EXPECT_TRUE(Done("get_richardsreward4"));
  EXPECT_TRUE(gates.empty());
  Zone("zz_mirrorportal4");
  // Let through, a drop that hits neither the zone's gate nor the use place has passed the gate too.
  refuse = false;
  gates.clear();
  EXPECT_EQ(DropOn("inv_wyvernsscale4", "obj_mirrorportal4_clk_mirrorshard4"), Json(false));
  EXPECT_EQ(gates, std::vector<std::string>{"use"});
  EXPECT_TRUE(Holds("inv_wyvernsscale4"));
}

// The wyvern's note opens at a tap and is put back whenever the zone closes.
TEST_F(Ladyashouse4, TheWyvernsNoteIsPutBackWhenItsZoneCloses) {
  FirstVisit();
  Zone("zz_stuffedwyven4");
  ASSERT_EQ(TapAt("spr_stuffedwyven4_note"), "spr_stuffedwyven4_note");
  Advance(1);
  EXPECT_DOUBLE_EQ(Alpha("obj_stuffedwyven4_note_big"), 1);
  CloseZone();
  EXPECT_DOUBLE_EQ(Alpha("obj_stuffedwyven4_note_big"), 0);
  EXPECT_DOUBLE_EQ(Alpha("spr_stuffedwyven4_note"), 1);
  Zone("zz_stuffedwyven4");
  EXPECT_EQ(TapAt("spr_stuffedwyven4_note"), "spr_stuffedwyven4_note");
}

TEST_F(Ladyashouse4, NoObjectOfTheHouseLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  FirstVisit();
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kLadyashouse4Room, band), 20);
}

}  // namespace
}  // namespace curio::test
