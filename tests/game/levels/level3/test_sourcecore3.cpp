// The source core: a walk through the room by the hint from its first visit to the transfer video with a save and
// load after every step, the bas-relief's search restored from a save and paid out when its dialog closes, and
// the sighted mask's use that ends with the water in the room.
#include <map>
#include <memory>

#include "game/levels/level3/rm_sourcecore3/rm_sourcecore3.hpp"
#include "tests/game/levels/level3/rooms3_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kSourcecore3Room = "rm_sourcecore3";
constexpr const char* kIdol = "zz_deityidol3";
constexpr const char* kBasrelief = "zz_battlebasrelief3";
constexpr const char* kSourcecore3Win = "win_battlebasrelief3ho";
constexpr const char* kSourcecore3Keeper = "dlg_sourcecore3_keeper3_2";
const std::vector<std::string> kSourcecore3Parts = {
    kSourcecore3Room, "zz_sourceheart3", kIdol, "zz_archaeologistsremains3", "zz_icestalagmites3", kBasrelief};
// Items the room takes that other rooms, scenes and close-ups give.
const char* const kSourcecore3Brought[] = {"inv_ritualscroll3", "inv_crystaloforder3", "inv_sighteddeitymask3",
                                           "inv_blindskull3",   "inv_flashlight3",     "inv_dischargedstaff3"};

class Sourcecore3 : public Level3Rooms {
 protected:
  void StandIns() override {
    Level3Rooms::StandIns();
    RecordDialogues();
  }
  game::RmSourcecore3& room() { return *engine.modules.Get<game::RmSourcecore3>(kSourcecore3Room); }
  void EnterRoom() { Level3Rooms::EnterRoom(kSourcecore3Room); }
  void Zone(const std::string& zone) {
    if (game.common.IsInSubRoom()) CloseZone();
    const std::string gate = "gzz_sourcecore3_" + zone.substr(3);
    ASSERT_EQ(TapAt(gate), gate);
    Advance(0.6);
    ASSERT_TRUE(game.common.IsInSubRoom()) << zone;
  }
  bool Input(const std::string& o) { return engine.scene.At(o).input; }
  bool Said(const std::string& caption) const {
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
  }
  void Give(const std::string& item) {
    if (!Holds(item)) game.int_.InventoryItemAdd(item, "", "", nullptr);
  }
  // Runs the clock until the room changes or the time is up.
  void AdvanceWhileIn(const std::string& current, double seconds) {
    for (double t = 0; t < seconds && game.room.GetCurrent() == current; t += 0.5) Advance(0.5);
  }
  // The search played by the hint: each object it points at tapped, then the won dialog closed.
  void PlaySearch() {
    for (int i = 0; i < 6 && !Done(kSourcecore3Win); ++i) {
      const std::string target = game.rules.hint[kSourcecore3Win]["clk_obj"];
      ASSERT_TRUE(Input(target)) << target;
      ASSERT_EQ(TapAt(target), target);
      Advance(1.5);
    }
    ASSERT_TRUE(Done(kSourcecore3Win));
    EXPECT_FALSE(Holds("inv_scissors3"));
    if (Has("obj_int_dialog_ho_button"))
      TapAt("obj_int_dialog_ho_button");
    else
      room().basrelief()->WinEnd();
    Advance(1);
    EXPECT_TRUE(Holds("inv_scissors3"));
  }
  void Act(const std::string& event, const Json& h) {
    if (game.common.IsInSubRoom() && !(event == kSourcecore3Win && game.common.GetCurrentSubRoom() == kBasrelief))
      CloseZone();
    if (event == kSourcecore3Keeper) {
      // A reload while it is due starts it again.
      ASSERT_FALSE(dialogues.empty());
      EXPECT_EQ(dialogues.back().phrases, 5);
      game.int_.Lock(false);
      dialogues.back().on_end();
      Advance(0.5);
      return;
    }
    if (h.contains("zz") && !game.common.IsInSubRoom()) {
      ASSERT_EQ(TapAt(h["zz_gate"]), h["zz_gate"]) << event;
      Advance(0.6);
      ASSERT_TRUE(game.common.IsInSubRoom()) << event;
    }
    const std::string type = h["type"];
    if (event == kSourcecore3Win) {
      PlaySearch();
    } else if (type == "use") {
      for (const char* item : kSourcecore3Brought)
        if (h["use_obj"] == item) Give(item);
      ASSERT_TRUE(Holds(h["use_obj"])) << event;
      EXPECT_EQ(DropOn(h["use_obj"], h["use_place"]), Json(true)) << event;
    } else {
      const std::string target = h[type == "get" ? "get_obj" : "clk_obj"];
      ASSERT_TRUE(Input(target)) << event;
      ASSERT_EQ(TapAt(target), target) << event;
    }
    Advance(6);
  }
};

// The first visit zooms under the lock and marks the room opened only at its end; then the hint leads through
// every step of the room, each target taking the player's input then and a save after every step loading into
// the same scene. Other modules' steps are marked as they would do them; the core restoration game returns to
// the room, whose restoration video leads into the keeper's conversation and its gifts, and the discharged
// staff's use takes the staff of absorption, whose video carries the player to the souvenir store.
TEST_F(Sourcecore3, TheHintWalksTheRoomToTheTransferVideoAndEverySaveLoadsTheSameScene) {
  DoneBefore("opn_sourcecore3");
  EnterRoom();
  ASSERT_EQ(game.room.GetCurrent(), kSourcecore3Room);
  Advance(3.5);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_sourcecore3"));
  EXPECT_FALSE(Said("bbt_sourcecore3_open"));
  Advance(2);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("opn_sourcecore3"));
  EXPECT_TRUE(Said("bbt_sourcecore3_open"));
  EXPECT_DOUBLE_EQ(engine.scene.At(kSourcecore3Room).sx, 1.0);
  int steps = 0;
  for (const game::ProgressRow* row = NextHinted(); row && row->event != "opn_souvenirstore3"; row = NextHinted()) {
    ASSERT_LT(++steps, 200) << row->event;
    const std::string event = row->event;
    const Json h = game.rules.hint[event];
    const bool game_step = event == "opn_corerestoration3" || event == "win_corerestoration3" ||
                           event == "opn_powersremoval3" || event == "win_powersremoval3";
    if (h["room"] != kSourcecore3Room || game_step) {
      SetDone(event);
      game.cmn.CallEventHandler(event, "");
      if (event.rfind("get_", 0) == 0 && row->owner != kSourcecore3Room) Give("inv_" + event.substr(4));
      if (event == "win_powersremoval3") Give("inv_blindskull3");
      // The game's win returns to the room.
      if (event == "win_corerestoration3") {
        game.common.GotoRoom("mg_corerestoration3", 0, false);
        FinishSwitch();
      }
      Advance(1);
    } else {
      Act(event, h);
      if (HasFatalFailure()) return;
    }
    if (event == "use_dischargedstaff3") break;
    if (game.room.GetCurrent() != kSourcecore3Room) {
      game.common.GotoRoom(kSourcecore3Room, 0, false);
      FinishSwitch();
      Advance(0.5);
    }
    // Back from the game the room plays the restoration video; the conversation follows it.
    if (event == "win_corerestoration3") {
      Advance(6);
      EXPECT_TRUE(Done("see_sourcecore3_sourcerestore3"));
      ASSERT_EQ(dialogues.size(), 1u);
    }
    ASSERT_TRUE(Done(event)) << event;
    if (event == kSourcecore3Keeper) {
      EXPECT_TRUE(Holds("inv_staffbody3"));
      EXPECT_TRUE(Holds("inv_themissword3"));
    }
    ExpectSameSceneAfterLoad(event, kSourcecore3Parts);
  }
  EXPECT_TRUE(Done("use_dischargedstaff3"));
  EXPECT_TRUE(Done("get_staffofabsorption3"));
  EXPECT_TRUE(Holds("inv_staffofabsorption3"));
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_3_7", "task_3_8"}));
  for (const char* gone : {"gzz_sourcecore3_sourceheart3", "gzz_sourcecore3_deityidol3",
                           "gzz_sourcecore3_icestalagmites3", "gzz_sourcecore3_battlebasrelief3",
                           "gho_sourcecore3_powersremoval3", "gmg_sourcecore3_corerestoration3", kSourcecore3Keeper})
    EXPECT_FALSE(Has(gone)) << gone;
  // The screensaver piece still lies in the remains, which keep their gate until it is taken.
  EXPECT_TRUE(Has("gzz_sourcecore3_archaeologistsremains3"));
  AdvanceWhileIn(kSourcecore3Room, 30);
  EXPECT_TRUE(Done("see_sourcecore3_transfertopast3"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_souvenirstore3");
}

// A save taken after four finds: the zone shows the search again with those four gone, their icons hidden and the
// hint on the fifth; closing the zone hides the search and reopening it shows it again. The scissors come only
// when the won dialog is closed, and the zone's gate goes with them.
TEST_F(Sourcecore3, TheBasreliefSearchComesBackFromASaveAndPaysTheScissorsWhenItsDialogCloses) {
  DoneBefore(kSourcecore3Win);
  track()[kSourcecore3Win] =
      Json{{"done", 0}, {"start", 1}, {"found", 4}, {"task", {0, 0, 0, 0, 1, 1}}, {"marked", {0, 0, 0, 0, 0, 0}}};
  EnterRoom();
  Advance(1);
  EXPECT_FALSE(Holds("inv_scissors3"));
  Zone(kBasrelief);
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(Has("spr_battlebasrelief3_obj" + n), i > 4) << i;
    EXPECT_EQ(Alpha("spr_battlebasrelief3_icon" + n), i > 4 ? 1 : 0) << i;
  }
  EXPECT_EQ(game.rules.hint[kSourcecore3Win]["clk_obj"], "spr_battlebasrelief3_obj5");
  CloseZone();
  Zone(kBasrelief);
  EXPECT_TRUE(Input("spr_battlebasrelief3_obj5"));
  PlaySearch();
  Advance(1);
  EXPECT_FALSE(Has("gzz_sourcecore3_battlebasrelief3"));
  EXPECT_FALSE(Has("obj_battlebasrelief3_icons"));
  // A save after the win and before the scissors' use holds them from the load on.
  Reload();
  EXPECT_TRUE(Holds("inv_scissors3"));
}

// The sighted mask's use closes the idol zone with input held and the event still open; the water plays in the
// room and only its end marks the use done. The module's flag for that wait is not its drop operation: the drop
// operation of the mask still answers while the flag is set. The zone closed by the player plays no water.
TEST_F(Sourcecore3, TheSightedMaskFloodsTheRoomAfterItsZoneClosesAndKeepsItsDropOperation) {
  DoneBefore("use_sighteddeitymask3");
  Give("inv_sighteddeitymask3");
  EnterRoom();
  Advance(1);
  Zone(kIdol);
  CloseZone();
  EXPECT_FALSE(engine.anim.FramesPlaying("anm_sourcecore3_water"));
  EXPECT_FALSE(Done("use_sighteddeitymask3"));
  Zone(kIdol);
  ASSERT_EQ(DropOn("inv_sighteddeitymask3", "obj_deityidol3_use_sighteddeitymask3"), Json(true));
  bool seen_flag = false;
  for (int i = 0; i < 40 && !Done("use_sighteddeitymask3"); ++i) {
    if (room().MaskClosing()) {
      seen_flag = true;
      EXPECT_TRUE(engine.modules.CallNamed(std::string(kSourcecore3Room) + ".use_sighteddeitymask3").is_boolean());
    }
    EXPECT_TRUE(ui.locked) << i;
    Advance(0.1);
  }
  EXPECT_TRUE(seen_flag);
  EXPECT_TRUE(Done("use_sighteddeitymask3"));
  EXPECT_FALSE(ui.locked);
  EXPECT_FALSE(game.common.IsInSubRoom());
  EXPECT_TRUE(Input("gho_sourcecore3_powersremoval3"));
  EXPECT_EQ(engine.scene.At("anm_sourcecore3_water").more->sequence, "static_water");
  EXPECT_TRUE(engine.modules.CallNamed(std::string(kSourcecore3Room) + ".use_sighteddeitymask3").is_boolean());
}

// The keeper's conversation closes the restoration: a tap on him on the first visit starts nothing and gives no
// gifts; once the restoration video has been seen his holder takes the tap, as its hint asks.
TEST_F(Sourcecore3, TheKeeperTakesATapOnlyOnceTheCoreIsRestored) {
  DoneBefore("get_sunpendant3");
  EnterRoom();
  Advance(1);
  EXPECT_FALSE(Input(kSourcecore3Keeper));
  EXPECT_NE(TapAt(kSourcecore3Keeper), kSourcecore3Keeper);
  Advance(1);
  EXPECT_TRUE(dialogues.empty());
  EXPECT_FALSE(Holds("inv_staffbody3"));
  for (const char* e : {"win_corerestoration3", "see_sourcecore3_sourcerestore3"}) SetDone(e);
  Reload();
  Advance(1);
  EXPECT_TRUE(Input(kSourcecore3Keeper));
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(game.rules.hint[kSourcecore3Keeper]["clk_obj"], kSourcecore3Keeper);
}

}  // namespace
}  // namespace curio::test
