// The magical reserve: a walk through the room by the hint with a save and load after every step, the keeper's
// conversation and its clay tree, the altar's last element into the elements mini-game with the altar zone
// still open, and the drops the room refuses.
#include "tests/game/levels/level3/rooms3_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kMagicalreserve3Room = "rm_magicalreserve3";
constexpr const char* kAltar = "zz_altarofrestoration3";
constexpr const char* kKeeper = "dlg_magicalreserve3_keeper3_1";
const std::vector<std::string> kMagicalreserve3Parts = {kMagicalreserve3Room, "zz_desk3", kAltar, "zz_magicalhearth3",
                                                        "zz_bookrack3"};

class Magicalreserve3 : public Level3Rooms {
 protected:
  void StandIns() override {
    Level3Rooms::StandIns();
    RecordDialogues();
  }
  // From the backyard into the reserve, as the player comes the first time.
  void ComeIn() {
    LoadBefore("opn_magicalreserve3", "rm_backyard3");
    game.common.GotoRoom(kMagicalreserve3Room, 1, false);
    FinishSwitch();
    Advance(0.5);
  }
  void Zone(const std::string& zone) {
    if (game.common.IsInSubRoom()) CloseZone();
    ASSERT_EQ(TapAt("gzz_magicalreserve3_" + zone.substr(3)), "gzz_magicalreserve3_" + zone.substr(3));
    Advance(0.6);
    ASSERT_TRUE(game.common.IsInSubRoom()) << zone;
  }
  void Give(const std::string& item) {
    if (!Holds(item)) game.int_.InventoryItemAdd(item, "", "", nullptr);
  }
  void Act(const std::string& event, const Json& h) {
    if (game.room.GetCurrent() != kMagicalreserve3Room) BackHere();
    if (game.common.IsInSubRoom()) CloseZone();
    if (event == kKeeper) {
      ASSERT_EQ(dialogues.size(), 1u);
      EXPECT_EQ(dialogues[0].phrases, 2);
      EndDialogue();
      return;
    }
    if (h.contains("zz")) {
      ASSERT_EQ(TapAt(h["zz_gate"]), h["zz_gate"]) << event;
      Advance(0.6);
      ASSERT_TRUE(game.common.IsInSubRoom()) << event;
    }
    const std::string type = h["type"];
    if (type == "use") {
      // Brought from the backyard, the source core and the pencil case's close-up.
      for (const char* item :
           {"inv_kite3", "inv_bottlewithwater3", "inv_ruler3", "inv_themissword3", "inv_themisscales3"})
        if (h["use_obj"] == item) Give(item);
      ASSERT_TRUE(Holds(h["use_obj"])) << event;
      EXPECT_EQ(DropOn(h["use_obj"], h["use_place"]), Json(true)) << event;
      Advance(3);
      // The altar's last element leads into the mini-game, which is played elsewhere.
      if (game.room.GetCurrent() == "mg_elements3") BackHere();
    } else {
      const std::string target = h[type == "get" ? "get_obj" : "clk_obj"];
      ASSERT_EQ(TapAt(target), target) << event;
    }
    Advance(3);
  }
  // The room entered with every row before `event` done, the rows of other rooms too.
  void ReadyAt(const std::string& event) {
    DoneBefore(event);
    for (const auto& r : game::Level3ProgressRows())
      if (r.owner != kMagicalreserve3Room && !r.owner.empty()) SetDone(r.event);
    EnterRoom(kMagicalreserve3Room);
    Advance(0.5);
  }
  void BackHere() {
    game.common.GotoRoom(kMagicalreserve3Room, 0, false);
    FinishSwitch();
    Advance(0.5);
  }
};

// The hint leads from the keeper's welcome to the star chart's use; each of its targets takes the player's input
// at that moment and a save after every step loads into the same scene. Steps of other rooms are done as their
// rooms do them; what those rooms give is put into the strip when its use comes.
TEST_F(Magicalreserve3, TheHintWalksTheRoomToTheSourceCoreAndEverySaveLoadsTheSameScene) {
  ComeIn();
  ASSERT_EQ(game.room.GetCurrent(), kMagicalreserve3Room);
  EXPECT_TRUE(Done("opn_magicalreserve3"));
  EXPECT_EQ(tasks, std::vector<std::string>{"task_3_5"});
  WalkByHint(kMagicalreserve3Room, kMagicalreserve3Parts, "opn_sourcecore3",
             [this](const std::string& e, const Json& h) { Act(e, h); });
  if (HasFatalFailure()) return;
  if (game.room.GetCurrent() != kMagicalreserve3Room) BackHere();
  EXPECT_TRUE(Done("use_starchart3"));
  EXPECT_TRUE(Takes("grm_magicalreserve3_sourcecore3"));
  // The source core's first visit takes the keeper away from here.
  SetDone("opn_sourcecore3");
  game.cmn.CallEventHandler("opn_sourcecore3", "");
  EXPECT_FALSE(Has("anm_magicalreserve3_keeper"));
  // The desk and the book rack wait for what the source core gives; the walk comes back for them.
  WalkByHint(kMagicalreserve3Room, kMagicalreserve3Parts, "use_flashlight3",
             [this](const std::string& e, const Json& h) { Act(e, h); });
  if (HasFatalFailure()) return;
  if (game.room.GetCurrent() != kMagicalreserve3Room) BackHere();
  for (const char* gone : {"gzz_magicalreserve3_desk3", "gzz_magicalreserve3_altarofrestoration3",
                           "gzz_magicalreserve3_bookrack3", "gmg_magicalreserve3_elements3", kKeeper})
    EXPECT_FALSE(Has(gone)) << gone;
}

// The last element placed while the altar's finger part still lies there: the zone closes under the lock and the
// mini-game comes once it has gone, so no zone is left behind and the next zone opens.
TEST_F(Magicalreserve3, TheLastElementClosesTheAltarZoneBeforeTheMiniGame) {
  ReadyAt("use_amphoraoffire3");
  track()["get_demonicfinger3_1"] = Json{{"done", 0}, {"start", 0}};
  engine.profiles.SaveAll();
  Reload();
  Advance(0.5);
  ASSERT_TRUE(Holds("inv_amphoraoffire3"));
  Zone(kAltar);
  ASSERT_EQ(DropOn("inv_amphoraoffire3", "obj_altarofrestoration3_use_amphoraoffire3"), Json(true));
  Advance(3);
  FinishSwitch();
  Advance(1);
  EXPECT_TRUE(Done("use_amphoraoffire3"));
  EXPECT_EQ(game.room.GetCurrent(), "mg_elements3");
  EXPECT_EQ(game.cmn.current_zz, "");
  EXPECT_FALSE(game.common.IsInSubRoom());
  EXPECT_FALSE(ui.locked);
  // The altar kept its gate for the finger part, and opens again from the room.
  game.common.GotoRoom(kMagicalreserve3Room, 0, false);
  FinishSwitch();
  Advance(0.5);
  EXPECT_TRUE(Takes("gmg_magicalreserve3_elements3"));
  Zone(kAltar);
  EXPECT_EQ(game.cmn.current_zz, kAltar);
}

// Drops the room refuses: the finger with one part, the chart before all its parts or on a zone gate.
TEST_F(Magicalreserve3, IncompleteItemsAreRefusedEverywhere) {
  // Before the poker's use, which hands out the finger's second part.
  ReadyAt("use_poker3");
  Give("inv_demonicfinger3");
  Give("inv_starchart3");
  struct Case {
    const char* item;
    const char* target;
  };
  for (const Case& c : {Case{"inv_demonicfinger3", "gzz_magicalreserve3_bookrack3"},
                        Case{"inv_starchart3", "gzz_magicalreserve3_desk3"},
                        Case{"inv_starchart3", "obj_magicalreserve3_use_starchart3"}}) {
    EXPECT_EQ(DropOn(c.item, c.target), Json(false)) << c.item << " on " << c.target;
    EXPECT_FALSE(game.common.IsInSubRoom()) << c.item << " on " << c.target;
    EXPECT_TRUE(Holds(c.item)) << c.item;
  }
}

// The poker frees the amphora and the second finger part, handed over without a tap or a charge; the chart's part
// on the desk takes the cat food beside it for one charge.
TEST_F(Magicalreserve3, ThePokerHandsOverAndTheChartPartTakesTheCatFood) {
  ReadyAt("use_poker3");
  Zone("zz_magicalhearth3");
  gates.clear();
  ASSERT_EQ(DropOn("inv_poker3", "obj_magicalhearth3_use_poker3"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("get_amphoraoffire3"));
  EXPECT_TRUE(Done("get_demonicfinger3_2"));
  EXPECT_TRUE(Holds("inv_amphoraoffire3"));
  EXPECT_EQ(gates, std::vector<std::string>{"use"});

  SetDone("get_ruler3");
  Give("inv_ruler3");
  Zone("zz_desk3");
  ASSERT_EQ(DropOn("inv_ruler3", "obj_desk3_use_ruler3"), Json(true));
  Advance(3);
  gates.clear();
  ASSERT_EQ(TapAt("spr_desk3_starchart3_2"), "spr_desk3_starchart3_2");
  Advance(1);
  EXPECT_TRUE(Done("get_catsfood3"));
  EXPECT_TRUE(Done("get_starchart3_2"));
  EXPECT_EQ(gates, std::vector<std::string>{"get"});
}

// Skipped at its first line, the conversation shows its still frames and still gives the clay tree.
TEST_F(Magicalreserve3, ASkippedWelcomeStillGivesTheClayTree) {
  ComeIn();
  ASSERT_EQ(dialogues.size(), 1u);
  dialogues[0].skip();
  EXPECT_EQ(Alpha("vid_magicalreserve3_keeper3_1_1_skip"), 1);
  EndDialogue();
  EXPECT_TRUE(Done(kKeeper));
  EXPECT_TRUE(Holds("inv_claytree3"));
  EXPECT_FALSE(Has(kKeeper));
  Reload();
  Advance(1);
  EXPECT_EQ(dialogues.size(), 1u);
  EXPECT_TRUE(Holds("inv_claytree3"));
}

}  // namespace
}  // namespace curio::test
