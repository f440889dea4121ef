// The other portal: the first visit, a walk through the room by the hint with a save and load after every step,
// the pairs of uses in either order, the pickups other actions take for the player, the board's note, the
// scene's win and the taxi call on the way in.
#include <set>

#include "tests/game/levels/level2/rooms2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kAnotherportal2Room = "rm_anotherportal2";
const std::vector<std::string> kParts = {kAnotherportal2Room, "zz_rotundasteps2", "zz_brokenbicycle2",
                                         "zz_bulletinboard2", "zz_donkeystatue2"};

class Anotherportal2 : public Level2Rooms {
 protected:
  // Does what the hint points at as a player would: through the zone's gate, by a tap on the target (the board's
  // note first opens its close-up, which then takes the tap) or a drop of an item held in the strip.
  void Act(const std::string& event, const Json& h) {
    GoToHinted(event, h);
    if (HasFatalFailure()) return;
    const std::string type = h["type"];
    if (type == "use") {
      UseHinted(event, h);
    } else {
      const std::string target = h[type == "get" ? "get_obj" : "clk_obj"];
      ASSERT_EQ(TapAt(target), target) << event;
      Advance(0.6);
      if (!Done(event) && type == "click" && target.size() > 5 && target.substr(target.size() - 5) == "_note") {
        const std::string second = "obj_" + h["zz"].get<std::string>().substr(3) + "_note_big";
        const std::string got = TapAt(second);
        ASSERT_TRUE(got == second || got == kNoteShield) << event << ": " << got;
      }
    }
    Advance(3);
    EXPECT_TRUE(Done(event)) << event;
  }
};

TEST_F(Anotherportal2, TheFirstVisitSetsTheTaskOnceAndTheTextFollowsTheTaskDialog) {
  Enter();
  EXPECT_TRUE(Done("beg_level2"));
  EXPECT_TRUE(Done("opn_anotherportal2"));
  ASSERT_EQ(tasks, std::vector<std::string>{"task_2_1"});
  EXPECT_FALSE(Said("bbt_anotherportal2_open"));
  task_ends[0]();
  EXPECT_TRUE(Said("bbt_anotherportal2_open"));
  Reload();
  EXPECT_EQ(tasks.size(), 1u);
}

// The hint leads from the first visit to the dial pad; each of its targets takes the player's input at that
// moment, and a save after every step loads into the same scene.
TEST_F(Anotherportal2, TheHintWalksTheRoomToThePhoneAndEverySaveLoadsTheSameScene) {
  Enter();
  WalkByHint(
      kAnotherportal2Room, kParts, "win_disassembledphone2_interactive",
      [this](const std::string& e, const Json& h) { Act(e, h); },
      // The scene behind the board is its own module's, though the room's gate leads there.
      [](const std::string& e) { return e == "opn_whoarethesepeople2"; });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("use_adleaflet2"));
  EXPECT_TRUE(Holds("inv_disassembledphone2"));
  // The lady's house is hinted at from here too: its visit comes with the taxi call, after the walk.
  ExpectEveryHintWalked(kAnotherportal2Room, {"opn_ladyashouse2"});
  EXPECT_FALSE(Has("gzz_anotherportal2_rotundasteps2"));
  EXPECT_FALSE(Has("gho_anotherportal2_whoarethesepeople2"));
}

// Either use of a pair may come first: the second plays the shared animation and both end in the same state.
TEST_F(Anotherportal2, EachPairOfUsesEndsTheSameInEitherOrder) {
  struct Case {
    const char* zone;
    const char* first;
    const char* second;
    const char* caption;  // shown after the first when it is the ball
    const char* freed;
  };
  const Case cases[] = {
      {"zz_rotundasteps2", "deflatedball2", "airpump2", "bbt_rotundasteps2_use_deflatedball2_after",
       "spr_rotundasteps2_disassembledphone2"},
      {"zz_rotundasteps2", "airpump2", "deflatedball2", nullptr, "spr_rotundasteps2_disassembledphone2"},
      {"zz_donkeystatue2", "stoneear2", "claypot2", nullptr, "spr_donkeystatue2_silvermirror2_1"},
      {"zz_donkeystatue2", "claypot2", "stoneear2", nullptr, "spr_donkeystatue2_silvermirror2_1"},
  };
  std::map<std::string, std::map<std::string, std::string>> ends;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " first");
    DoneBefore("use_deflatedball2");
    Mark({"use_metalhacksaw2", "get_airpump2"});
    track()["use_stoneear2"] = track()["use_claypot2"] = Json{{"done", 0}, {"start", 0}};
    track()["get_silvermirror2_1"] = track()["get_wingednut2"] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kAnotherportal2Room);
    captions.clear();
    const std::string z = std::string(c.zone).substr(3);
    Zone(c.zone);
    EXPECT_EQ(DropOn("inv_" + std::string(c.first), "obj_" + z + "_use_" + c.first), Json(true));
    Advance(3);
    EXPECT_EQ(Said(c.caption ? c.caption : "-"), c.caption != nullptr);
    EXPECT_FALSE(Input(c.freed));
    // The second use holds input through the shared animation, then frees the next find.
    EXPECT_EQ(DropOn("inv_" + std::string(c.second), "obj_" + z + "_use_" + c.second), Json(true));
    Advance(1.1);
    EXPECT_TRUE(ui.locked);
    Advance(3);
    EXPECT_FALSE(ui.locked);
    EXPECT_TRUE(Input(c.freed));
    EXPECT_EQ(captions.size(), c.caption ? 1u : 0u);
    ends[c.zone + std::string(" ") + c.first] = Snapshot({kAnotherportal2Room, c.zone});
  }
  EXPECT_EQ(Diff(ends["zz_rotundasteps2 deflatedball2"], ends["zz_rotundasteps2 airpump2"]), "");
  EXPECT_EQ(Diff(ends["zz_donkeystatue2 stoneear2"], ends["zz_donkeystatue2 claypot2"]), "");
}

TEST_F(Anotherportal2, TheMirrorPieceFreesTheNutAndCountsOneOfTwo) {
  LoadBefore("get_silvermirror2_1", kAnotherportal2Room);
  Zone("zz_donkeystatue2");
  EXPECT_FALSE(Input("spr_donkeystatue2_wingednut2"));
  TapAt("spr_donkeystatue2_silvermirror2_1");
  EXPECT_TRUE(Holds("inv_silvermirror2"));
  EXPECT_EQ(engine.scene.At("txt_inv_silvermirror2_count").text, "1/2");
  EXPECT_TRUE(Input("spr_donkeystatue2_wingednut2"));
}

// The hacksaw tail and the clay pot come with the ball's and the hacksaw's uses: neither asks the gate, not when
// a use takes it and not when tapped; a use that takes one is charged once, as a use.
TEST_F(Anotherportal2, PickupsAnotherActionTakesAreNeverCharged) {
  Mark({"beg_level2", "opn_anotherportal2"});
  EnterRoom(kAnotherportal2Room);
  refuse = true;
  for (const auto& [zone, sprite, event] :
       {std::tuple{"zz_rotundasteps2", "spr_rotundasteps2_hacksawtail2", "get_hacksawtail2"},
        std::tuple{"zz_brokenbicycle2", "spr_brokenbicycle2_claypot2", "get_claypot2"}}) {
    Zone(zone);
    gates.clear();
    EXPECT_EQ(TapAt(sprite), sprite);
    EXPECT_TRUE(Done(event)) << event;
    EXPECT_TRUE(gates.empty()) << event;
  }

  struct Case {
    const char* zone;
    const char* item;
    const char* taken;
  };
  for (const Case& c : {Case{"zz_rotundasteps2", "deflatedball2", "hacksawtail2"},
                        Case{"zz_brokenbicycle2", "metalhacksaw2", "claypot2"}}) {
    SCOPED_TRACE(c.item);
    DoneBefore("use_" + std::string(c.item));
    track()["get_" + std::string(c.taken)] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kAnotherportal2Room);
    const std::string z = std::string(c.zone).substr(3);
    const std::string place = "obj_" + z + "_use_" + c.item;
    Zone(c.zone);
    // A refused drop takes nothing, also not the companion.
    refuse = true;
    gates.clear();
    EXPECT_EQ(DropOn("inv_" + std::string(c.item), place), Json());
    EXPECT_FALSE(Done("get_" + std::string(c.taken)));
    refuse = false;
    gates.clear();
    EXPECT_EQ(DropOn("inv_" + std::string(c.item), place), Json(true));
    EXPECT_EQ(gates, std::vector<std::string>{"use"});
    EXPECT_TRUE(Done("get_" + std::string(c.taken)));
    EXPECT_TRUE(Holds("inv_" + std::string(c.taken)));
    Advance(3);
    EXPECT_TRUE(Done("use_" + std::string(c.item)));
  }
}

TEST_F(Anotherportal2, TheBoardNoteComesBackWhenItsZoneClosesOpenAndItsReadingFreesTheBall) {
  Mark({"beg_level2", "opn_anotherportal2"});
  EnterRoom(kAnotherportal2Room);
  Zone("zz_bulletinboard2");
  TapAt("spr_bulletinboard2_note");
  Advance(0.6);
  EXPECT_TRUE(Input("obj_bulletinboard2_note_big"));
  CloseZone();
  Zone("zz_bulletinboard2");
  EXPECT_TRUE(Input("spr_bulletinboard2_note"));
  EXPECT_FALSE(Input("obj_bulletinboard2_note_big"));
  TapAt("spr_bulletinboard2_note");
  Advance(0.6);
  EXPECT_EQ(TapAt("obj_bulletinboard2_note_big"), kNoteShield);
  EXPECT_TRUE(ui.locked);
  Advance(0.2);
  EXPECT_FALSE(Done("clk_note2_1"));
  Advance(0.2);
  EXPECT_TRUE(Done("clk_note2_1"));
  EXPECT_FALSE(ui.locked);
  EXPECT_FALSE(Has("spr_bulletinboard2_note"));
  EXPECT_TRUE(Input("spr_bulletinboard2_deflatedball2"));
}

TEST_F(Anotherportal2, TheScenesWinClearsTheBoardOnlyWhenWonAndItsTextShowsOnce) {
  DoneBefore("win_whoarethesepeople2");
  track()["win_whoarethesepeople2"] = Json{{"done", 0}, {"start", 1}};
  EnterRoom(kAnotherportal2Room);
  EXPECT_TRUE(Has("gho_anotherportal2_whoarethesepeople2"));
  EXPECT_TRUE(Has("spr_anotherportal2_bulletinboard2_posters"));
  bool lit = false;
  game.interface.widgets.button_skull.Activate = [&lit] { lit = true; };
  SetDone("win_whoarethesepeople2");
  game.cmn.CallEventHandler("win_whoarethesepeople2", "");
  EXPECT_FALSE(Has("gho_anotherportal2_whoarethesepeople2"));
  EXPECT_FALSE(Has("spr_anotherportal2_bulletinboard2_posters"));
  EXPECT_TRUE(lit);
  Reload();
  EXPECT_TRUE(Said("bbt_anotherportal2_whoarethesepeople2"));
  captions.clear();
  Reload();
  EXPECT_FALSE(Said("bbt_anotherportal2_whoarethesepeople2"));
}

TEST_F(Anotherportal2, EnteringWithThePadWonPlaysTheTaxiCallToTheLadysHouse) {
  LoadBefore("see_level2_inv_taxicall2", kAnotherportal2Room);
  EXPECT_TRUE(engine.video.Playing("vid_level2_inv_taxicall2"));
  for (int i = 0; i < 200 && engine.video.Playing("vid_level2_inv_taxicall2"); ++i) Advance(0.5);
  Advance(2);
  EXPECT_TRUE(Done("see_level2_inv_taxicall2"));
  EXPECT_EQ(track()["common"]["currentroom"], "rm_ladyashouse2");
}

}  // namespace
}  // namespace curio::test
