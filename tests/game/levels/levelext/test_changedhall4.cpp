// The changed hall: the keeper's voice on the first visit and the map's locks after every load, a walk through the
// room by the hint with a save and load after every step, the alchemy table completed in every order the brush
// allows with a save and load after each use, its final states replayed in every order, the bas-relief with the
// constellation, the casket's key task, the drops the room refuses and the way on to the changed control.
#include <algorithm>
#include <map>

#include "tests/game/levels/levelext/roomsext_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kChangedhall4Room = "rm_changedhall4";
constexpr const char* kChangedhall4Table = "zz_alchemyontable4";
constexpr const char* kChangedhall4Index = "zz_overturnedcardindex4";
constexpr const char* kChangedhall4Casket = "zz_scatteredthings4";
constexpr const char* kChangedhall4Monocle = "spr_alchemyontable4_monocleofrecognition4";
constexpr const char* kChangedhall4TableSound = "audio/levelext/sfx/aud_alchemyontable4_monocleofrecognition4";
const std::vector<std::string> kChangedhall4Parts = {kChangedhall4Room, kChangedhall4Casket, kChangedhall4Index,
                                                     kChangedhall4Table};
// The items other rooms hand out for this one's uses.
constexpr const char* kChangedhall4WayOn = "opn_changedcontrol4";
constexpr const char* kChangedhall4WayBack = "grm_changedcontrol4_changedhall4";
const char* const kChangedhall4Brought[] = {"inv_nailpuller4", "inv_alchemybrush4", "inv_chestkey4"};

// The rooms' interface stand-in, recording the chapter map's locks from the level load on (a load runs the
// opening's handler as it enters its first room).
class Changedhall4Interface : public TaskInterface {
 public:
  Changedhall4Interface(game::Game& g, InterfaceRecord& rec, std::vector<std::string>& tasks,
                        std::vector<game::Callback>& ends, std::vector<std::string>& map_calls)
      : TaskInterface(g, rec, tasks, ends), map_calls_(map_calls) {}
  void Init() override {
    TaskInterface::Init();
    auto& calls = map_calls_;
    game.int_.LockRoomMap = [&calls](const std::string& room, const Json& v) {
      calls.push_back("lock " + room + " " + v.dump());
    };
    game.int_.RoomMapSetValue = [&calls](const std::string& room, bool v) {
      calls.push_back("set " + room + " " + (v ? "true" : "false"));
    };
  }

 private:
  std::vector<std::string>& map_calls_;
};

class Changedhall4 : public LevelextRooms {
 protected:
  std::vector<std::string> map_calls;
  std::vector<std::string> lights;
  bool portable = false;

  void BeforeStart() override {
    LevelextRooms::BeforeStart();
    engine.modules.Register(game::path::kInterface, [this] {
      return std::make_unique<Changedhall4Interface>(game, ui, tasks, task_ends, map_calls);
    });
  }
  void StandIns() override {
    LevelextRooms::StandIns();
    game.port.isPortable = [this] { return portable ? 1 : 0; };
    game.port.GrmEventLightOn = [this](const std::string& focus) { lights.push_back("on " + focus); };
    game.port.GrmEventLightOff = [this](const std::string& focus) { lights.push_back("off " + focus); };
    RecordDialogues();
  }
  // Ends the conversation under way as the conversation service does.
  void EndDialogue() {
    const game::CharacterDialogue d = dialogues.back();
    dialogues.clear();
    game.int_.Lock(false);
    d.on_end();
    Advance(0.1);
  }
  // Loads the chapter into a room, as a continued game of the bonus track does.
  void EnterRoom(const std::string& room) {
    global()["currentprogress"] = "ext";
    ext()["common"]["currentroom"] = room;
    ext()["common"]["chapter"] = "levelext";
    engine.profiles.SaveAll();
    Enter();
  }
  // A fresh start for a case of a table, with nothing left of the case before it.
  void Fresh() {
    SetUp();
    ui = InterfaceRecord{};
    tasks.clear();
    task_ends.clear();
    captions.clear();
    gates.clear();
    map_calls.clear();
    lights.clear();
    engine.audio.ClearRequests();
  }
  void Give(const std::string& item) {
    if (!Holds(item)) game.int_.InventoryItemAdd(item, "", "", nullptr);
  }
  // The room entered with every row before `event` done but `undone`, its first visit over.
  void ReadyAt(const std::string& event, std::initializer_list<const char*> undone = {}) {
    DoneBefore(event);
    for (const char* u : undone) ext()[u] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kChangedhall4Room);
    Advance(3.5);
  }
  void BackHere() {
    game.common.GotoRoom(kChangedhall4Room, 0, false);
    FinishSwitch();
    Advance(0.5);
  }
  int Plays(const std::string& path) { return engine.audio.CountRequests("play", path); }
  void Act(const std::string& event, const Json& h) {
    if (game.room.GetCurrent() != kChangedhall4Room) BackHere();
    GoToHinted(event, h);
    if (HasFatalFailure()) return;
    if (h["type"] == "use") {
      for (const char* item : kChangedhall4Brought)
        if (h["use_obj"] == item) Give(item);
      // The reagent's other parts lie in the changed control.
      if (event == "use_magicalreagent4")
        for (const char* part : {"get_magicalreagent4_2", "get_magicalreagent4_3"}) SetDone(part);
      UseHinted(event, h);
    } else if (event == kChangedhall4WayOn) {
      // The way on goes through: the changed control opens on Ladya's first words, which the player hears to
      // their end, and the barrier; then back into the hall by its way back.
      TapHinted(event, h);
      FinishSwitch();
      ASSERT_EQ(game.room.GetCurrent(), "rm_changedcontrol4") << event;
      Advance(1);
      ASSERT_EQ(dialogues.size(), 1u) << event;
      EndDialogue();
      for (int i = 0; i < 20 && ui.locked; ++i) Advance(0.5);
      EXPECT_TRUE(Done("see_changedcontrol4_barrier4"));
      ASSERT_FALSE(ui.locked);
      ASSERT_EQ(TapAt(kChangedhall4WayBack), kChangedhall4WayBack);
      FinishSwitch();
      ASSERT_EQ(game.room.GetCurrent(), kChangedhall4Room) << event;
    } else if (event == "get_monocleofrecognition4") {
      // The hint points at the holder object that flies; the tap is on the monocle's picture.
      EXPECT_TRUE(Has(h["get_obj"]));
      ASSERT_EQ(TapAt(kChangedhall4Monocle), kChangedhall4Monocle);
    } else {
      TapHinted(event, h);
    }
    Advance(4);
  }
  void Walk(const std::string& until) {
    WalkByHint(kChangedhall4Room, kChangedhall4Parts, until,
               [this](const std::string& e, const Json& h) { Act(e, h); });
  }
  // The table's zone open with the three uses still to make, their items held.
  void AtTheTable() {
    ReadyAt("use_nailpuller4", {"use_monocle4"});
    for (const char* part : {"get_magicalreagent4_2", "get_magicalreagent4_3"}) SetDone(part);
    for (const char* item : {"inv_magicalreagent4", "inv_alchemybrush4"}) Give(item);
    ASSERT_TRUE(Holds("inv_monocle4"));
    Zone(kChangedhall4Table);
  }
};

TEST_F(Changedhall4, TheFirstVisitPlaysTheKeepersVoiceUnderTheLockAndLaterEntriesOnlyTheAmbience) {
  DoneBefore("opn_changedhall4");
  EnterRoom(kChangedhall4Room);
  ASSERT_EQ(game.room.GetCurrent(), kChangedhall4Room);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_changedhall4"));
  EXPECT_EQ(Plays("audio/levelext/voc/aud_changedhall4_keepervoice_3_voc"), 1);
  EXPECT_TRUE(Said("sub_changedhall4_keepervoice_3"));
  // Ladya's house, done before, locked the same rooms at its own first visit; the hall's own come after.
  const auto Own = [this](size_t n) {
    return std::vector<std::string>(map_calls.end() - static_cast<std::ptrdiff_t>(std::min(n, map_calls.size())),
                                    map_calls.end());
  };
  const size_t before = map_calls.size();
  // The way back to the other store never shows.
  EXPECT_DOUBLE_EQ(Alpha("grm_changedhall4_anotherstore4"), 0);
  EXPECT_FALSE(Takes("grm_changedhall4_anotherstore4"));
  EXPECT_FALSE(Takes("grm_changedhall4_changedcontrol4"));
  Advance(2);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_changedhall4"));
  Advance(1.2);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("opn_changedhall4"));
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_9"});
  EXPECT_EQ(Plays("audio/aud_first_appear_2_mus"), 1);

  const std::vector<std::string> locks = {"lock worldshall4 1", "lock storagecontrol4 1", "lock anothersource4 1",
                                          "set worldshall4 false"};
  EXPECT_EQ(map_calls.size(), before + locks.size());
  EXPECT_EQ(Own(locks.size()), locks);
  // A load puts the map's locks back, and the room plays neither the voice nor the task again.
  map_calls.clear();
  const size_t said = captions.size();
  Reload();
  Advance(4);
  EXPECT_EQ(Own(locks.size()), locks);
  EXPECT_EQ(captions.size(), said);
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_9"});
  EXPECT_EQ(Plays("audio/levelext/voc/aud_changedhall4_keepervoice_3_voc"), 1);
  EXPECT_FALSE(ui.locked);
  EXPECT_FALSE(Takes("grm_changedhall4_anotherstore4"));
  EXPECT_TRUE(engine.audio.IsPlaying("audio/levelext/env/aud_changedhall4_env"));
}

// The hint leads from the first visit through the card index and the powder, through the way on into the changed
// control and back, then with the changed control's items through the first door and the table, and with the storage
// library's key through the casket and the golem; each target takes the player's input then, and every save loads the
// same scene.
TEST_F(Changedhall4, TheHintWalksTheRoomFromTheFirstVisitToTheGolemAndEverySaveLoadsTheSameScene) {
  DoneBefore("opn_changedhall4");
  EnterRoom(kChangedhall4Room);
  Advance(3.5);
  ASSERT_TRUE(Done("opn_changedhall4"));
  Walk(HintedAfter("use_levitationpowder4"));
  if (HasFatalFailure()) return;
  if (game.room.GetCurrent() != kChangedhall4Room) BackHere();
  EXPECT_TRUE(Done("use_levitationpowder4"));
  EXPECT_TRUE(Takes("grm_changedhall4_changedcontrol4"));
  EXPECT_DOUBLE_EQ(Alpha("grm_changedhall4_changedcontrol4"), 1);
  Walk(HintedAfter("get_portalmicrocircuit4"));
  if (HasFatalFailure()) return;
  if (game.room.GetCurrent() != kChangedhall4Room) BackHere();
  ExpectEveryHintWalked(kChangedhall4Room);
  for (const char* gate : {"gzz_changedhall4_scatteredthings4", "gzz_changedhall4_overturnedcardindex4",
                           "gzz_changedhall4_alchemyontable4"})
    EXPECT_FALSE(Has(gate)) << gate;
  // The barrier seen on the way on gives the changed control's task between the hall's two.
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_9", "task_4_10", "task_4_12"}));
  // What the hall gives is held until the room that takes it uses it.
  for (const std::string item : {"womanstatueimage4", "portalbasrelief4", "constellationofcassiopeia4",
                                 "monocleofrecognition4", "sowilorune4", "clavichordkey4", "portalmicrocircuit4"})
    EXPECT_NE(Holds("inv_" + item), Done("use_" + item)) << item;
  EXPECT_TRUE(Takes("grm_changedhall4_changedcontrol4"));
}

// The three uses on the alchemy table in every order the brush allows (after the reagent, the monocle at any
// point), a save and load after each: only the third plays the monocle of recognition, then the brush with mastic
// flies in uncharged and the monocle of recognition takes input; the live table and the loaded one look alike.
TEST_F(Changedhall4, TheAlchemyTableCompletesInEveryOrderAndEverySaveLoadsTheSameTable) {
  const std::vector<std::string> orders[] = {
      {"magicalreagent4", "alchemybrush4", "monocle4"},
      {"magicalreagent4", "monocle4", "alchemybrush4"},
      {"monocle4", "magicalreagent4", "alchemybrush4"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front() + " " + order[1]);
    Fresh();
    AtTheTable();
    if (HasFatalFailure()) return;
    for (size_t i = 0; i < order.size(); ++i) {
      const std::string& x = order[i];
      const bool last = i + 1 == order.size();
      gates.clear();
      ASSERT_EQ(DropOn("inv_" + x, "obj_alchemyontable4_use_" + x), Json(true)) << x;
      EXPECT_TRUE(ui.locked);
      Advance(1.5);
      Advance(3);
      EXPECT_FALSE(ui.locked) << x;
      EXPECT_TRUE(Done("use_" + x));
      EXPECT_FALSE(Holds("inv_" + x));
      EXPECT_EQ(Plays(kChangedhall4TableSound), last ? 1 : 0) << x;
      EXPECT_EQ(Done("get_brushwithmastic4"), last) << x;
      EXPECT_EQ(Holds("inv_brushwithmastic4"), last) << x;
      // The one charge is the use's own.
      EXPECT_EQ(gates, std::vector<std::string>{"use"}) << x;
      EXPECT_EQ(Takes(kChangedhall4Monocle), last) << x;
      if (!last) {
        EXPECT_DOUBLE_EQ(Alpha("spr_changedhall4_alchemyontable4_" + x), 1);
      }
      if (x == "magicalreagent4" && !Done("use_alchemybrush4")) {
        // The reagent gives way to the brush lying on its place, whose tap plays its idle reaction.
        EXPECT_DOUBLE_EQ(Alpha("anm_alchemyontable4_use_magicalreagent4"), 0);
        EXPECT_DOUBLE_EQ(Alpha("anm_alchemyontable4_alchemybrush4_idle"), 1);
        ASSERT_EQ(TapAt("obj_alchemyontable4_use_alchemybrush4"), "obj_alchemyontable4_use_alchemybrush4");
        EXPECT_TRUE(Said("bbt_alchemyontable4_use_alchemybrush4"));
        Advance(3);
        EXPECT_FALSE(ui.locked);
      }
      ExpectSameSceneAfterLoad(x, kChangedhall4Parts);
      Zone(kChangedhall4Table);
    }
    for (const char* gone : {"anm_alchemyontable4_use_monocle4", "anm_alchemyontable4_use_alchemybrush4",
                             "anm_alchemyontable4_use_magicalreagent4", "anm_alchemyontable4_monocleofrecognition4",
                             "spr_changedhall4_alchemyontable4_alchemybrush4"})
      EXPECT_FALSE(Has(gone)) << gone;
    EXPECT_DOUBLE_EQ(Alpha("anm_alchemyontable4_monocleofrecognition4_static"), 1);
    EXPECT_DOUBLE_EQ(Alpha("anm_alchemyontable4_alchemybrush4_idle"), 1);
    EXPECT_DOUBLE_EQ(Alpha("spr_changedhall4_alchemyontable4_monocle4_done"), 1);
    // The monocle of recognition taken: it and its holder go, and the table's zone is done.
    ASSERT_EQ(TapAt(kChangedhall4Monocle), kChangedhall4Monocle);
    Advance(1);
    EXPECT_TRUE(Holds("inv_monocleofrecognition4"));
    for (const char* gone : {kChangedhall4Monocle, "spr_alchemyontable4_holder_top", "spr_alchemyontable4_holder_down",
                             "gfx_alchemyontable4_monocleofrecognition4", "spr_changedhall4_alchemyontable4_monocle4"})
      EXPECT_FALSE(Has(gone)) << gone;
    EXPECT_FALSE(Has("gzz_changedhall4_alchemyontable4"));
  }
}

// A load replays the table's final states in the rows' order; in any order they build the same complete table.
TEST_F(Changedhall4, TheTablesFinalStatesInAnyOrderBuildTheSameCompleteTable) {
  std::vector<std::string> uses = {"use_alchemybrush4", "use_magicalreagent4", "use_monocle4"};
  std::map<std::string, std::string> first;
  do {
    SCOPED_TRACE(uses[0] + " " + uses[1] + " " + uses[2]);
    Fresh();
    ReadyAt("use_nailpuller4", {"use_monocle4"});
    for (const std::string& u : uses) SetDone(u);
    for (const std::string& u : uses) game.cmn.CallEventHandler(u, "");
    const auto table = Snapshot({kChangedhall4Table});
    if (first.empty()) first = table;
    EXPECT_EQ(Diff(first, table), "");
    EXPECT_TRUE(Takes(kChangedhall4Monocle));
    EXPECT_FALSE(Has("anm_alchemyontable4_use_magicalreagent4"));
  } while (std::next_permutation(uses.begin(), uses.end()));
}

// One tap on the bas-relief takes the constellation lying on it first, through one charge, with two pickup sounds;
// the constellation tapped alone passes no charge.
TEST_F(Changedhall4, TheBasReliefTakesTheConstellationFirstWithOneChargeAndTheConstellationAloneIsFree) {
  for (const bool alone : {false, true}) {
    SCOPED_TRACE(alone);
    Fresh();
    ReadyAt("get_portalbasrelief4");
    Zone(kChangedhall4Index);
    gates.clear();
    const int sounds = Plays("audio/aud_get_inv_sfx");
    const std::string tap =
        alone ? "spr_overturnedcardindex4_constellationofcassiopeia4" : "spr_overturnedcardindex4_portalbasrelief4";
    ASSERT_EQ(TapAt(tap), tap);
    Advance(1);
    EXPECT_TRUE(Done("get_constellationofcassiopeia4"));
    EXPECT_EQ(Done("get_portalbasrelief4"), !alone);
    EXPECT_EQ(gates, alone ? std::vector<std::string>{} : std::vector<std::string>{"get"});
    EXPECT_EQ(Plays("audio/aud_get_inv_sfx") - sounds, alone ? 1 : 2);
    const auto at = [this](const char* item) { return std::find(ui.inventory.begin(), ui.inventory.end(), item); };
    ASSERT_NE(at("inv_constellationofcassiopeia4"), ui.inventory.end());
    if (!alone) {
      EXPECT_LT(at("inv_constellationofcassiopeia4"), at("inv_portalbasrelief4"));
    }
  }
}

// The rune and the hammer in either order: the second of them gives the key task, once; a load gives none.
TEST_F(Changedhall4, TheSecondOfTheRuneAndTheHammerGivesTheKeyTaskOnce) {
  const std::vector<std::string> orders[] = {{"sowilorune4", "toyhammer4"}, {"toyhammer4", "sowilorune4"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    Fresh();
    ReadyAt("get_sowilorune4");
    Zone(kChangedhall4Casket);
    for (size_t i = 0; i < order.size(); ++i) {
      const std::string sprite = "spr_scatteredthings4_" + order[i];
      ASSERT_EQ(TapAt(sprite), sprite);
      Advance(2);
      EXPECT_EQ(tasks.size(), i) << order[i];
      if (i == 0) Zone(kChangedhall4Casket);
    }
    EXPECT_EQ(tasks, std::vector<std::string>{"task_4_12"});
    Reload();
    Advance(1);
    EXPECT_EQ(tasks, std::vector<std::string>{"task_4_12"});
  }
}

// Drops the room refuses: the reagent before its three parts, on its gate and on its place; a use done already on
// its zone's gate; the brush on its place before the reagent opened it. An item dropped on its zone's gate before
// its use opens the zone and stays in the strip.
TEST_F(Changedhall4, DropsTheRoomRefusesAndTheZonesTheyOpen) {
  // The nail puller's pickup takes the reagent's part lying on it: neither is taken yet.
  ReadyAt("use_nailpuller4", {"get_nailpuller4", "get_magicalreagent4_2", "get_magicalreagent4_3"});
  Give("inv_nailpuller4");
  Give("inv_alchemybrush4");
  ASSERT_TRUE(Holds("inv_magicalreagent4"));
  ASSERT_FALSE(Done("get_magicalreagent4_2"));
  EXPECT_EQ(DropOn("inv_magicalreagent4", "gzz_changedhall4_alchemyontable4"), Json(false));
  EXPECT_EQ(game.cmn.current_zz, "");
  // The brush's gate opens the zone before the reagent, though its place does not take it yet.
  EXPECT_EQ(DropOn("inv_alchemybrush4", "gzz_changedhall4_alchemyontable4"), Json(true));
  Advance(0.6);
  EXPECT_EQ(game.cmn.current_zz, kChangedhall4Table);
  EXPECT_TRUE(Holds("inv_alchemybrush4"));
  EXPECT_EQ(DropOn("inv_magicalreagent4", "obj_alchemyontable4_use_magicalreagent4"), Json(false));
  EXPECT_EQ(DropOn("inv_alchemybrush4", "obj_alchemyontable4_use_alchemybrush4"), Json(false));
  EXPECT_FALSE(Done("use_alchemybrush4"));
  EXPECT_TRUE(Holds("inv_alchemybrush4"));
  EXPECT_TRUE(Has("obj_alchemyontable4_use_alchemybrush4"));
  CloseZone();
  // The screw knob's use is done: a second knob on the card index's gate opens nothing.
  Give("inv_screwknob4");
  EXPECT_EQ(DropOn("inv_screwknob4", "gzz_changedhall4_overturnedcardindex4"), Json(false));
  EXPECT_EQ(game.cmn.current_zz, "");
  // The economy gate refusing: no result, nothing opens.
  refuse = true;
  EXPECT_EQ(DropOn("inv_nailpuller4", "gzz_changedhall4_overturnedcardindex4"), Json());
  EXPECT_EQ(game.cmn.current_zz, "");
}

// The powder on its place in the room shows the gate on to the changed control and, on phones, lights it; a load
// shows it again.
TEST_F(Changedhall4, TheLevitationPowderShowsTheWayOnAndLightsItOnPhones) {
  ReadyAt("use_levitationpowder4");
  portable = true;
  Give("inv_levitationpowder4");
  ASSERT_FALSE(Takes("grm_changedhall4_changedcontrol4"));
  EXPECT_EQ(DropOn("inv_levitationpowder4", "obj_changedhall4_use_levitationpowder4"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("use_levitationpowder4"));
  EXPECT_TRUE(Takes("grm_changedhall4_changedcontrol4"));
  EXPECT_NE(std::find(lights.begin(), lights.end(), "on grm_changedhall4_changedcontrol4_focus"), lights.end());
  Reload();
  Advance(1);
  EXPECT_TRUE(Takes("grm_changedhall4_changedcontrol4"));
  EXPECT_FALSE(Takes("grm_changedhall4_anotherstore4"));
}

// In custom mode with the sparkle areas off every sparkle area of the room and its zones hides when the room opens;
// the zone gates stay where a tap finds them.
TEST_F(Changedhall4, CustomModeWithoutSparkleAreasHidesTheSparklesNotTheGates) {
  DoneBefore("get_magicalreagent4_1");
  game.kelm_global()["gamemode"] = 3;
  game.kelm_global()["gamemode_custom"]["sparkle_area"] = false;
  EnterRoom(kChangedhall4Room);
  Advance(4);
  for (const char* gate : {"gzz_changedhall4_scatteredthings4", "gzz_changedhall4_overturnedcardindex4",
                           "gzz_changedhall4_alchemyontable4"})
    EXPECT_TRUE(engine.scene.At(gate).visible) << gate;
  for (const char* gfx : {"gfx_scatteredthings4_magicalreagent4_1", "gfx_overturnedcardindex4_womanstatueimage4",
                          "gfx_alchemyontable4_screwknob4"})
    EXPECT_FALSE(engine.scene.At(gfx).visible) << gfx;
}

}  // namespace
}  // namespace curio::test
