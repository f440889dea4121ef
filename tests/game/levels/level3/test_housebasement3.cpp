/*
 * Tests the basement room and the three-roll lock on its old chest, first the lock object alone,
 * then the whole room driven by taps. The fixture puts chosen rolls into the win's progress entry
 * before the room is entered, so a test can begin any number of clicks away from the solution 3,
 * 2, 5. Clicks then go through the scene, and the results are read back from the roll pictures,
 * the saved value and the hint. One long walk follows the hints through the room's story; the
 * other tests cover a locked start, a resumed lock, an early close and a refused item.
 */
#include <gtest/gtest.h>

#include "game/levels/level3/rm_housebasement3/oldchest_lock.hpp"
#include "tests/game/levels/level3/rooms3_fixture.hpp"

namespace curio::test {
namespace {

constexpr const char* kHousebasement3Room = "rm_housebasement3";
constexpr const char* kHousebasement3Chest = "zz_oldchest3";
constexpr const char* kHousebasement3Win = "win_oldchest3";
const std::vector<std::string> kHousebasement3Parts = {"rm_housebasement3", "zz_oldchest3", "zz_oakchestofdrawers3",
                                                       "zz_wineshelving3"};

class Basement3 : public Level3Rooms {
 protected:
  // The lock ready and started with the rolls as saved.
  void EnterWithLock(engine::Json value) {
    // Read before DoneBefore, which may change the entry. A handle counts as not taken only if the
    // test put an unfinished entry for it in the track beforehand; a missing entry counts as
    // taken.
    const bool handle = Done("get_chestofdrawershandle3") || !track().contains("get_chestofdrawershandle3");
    DoneBefore("win_oldchest3");
    if (!handle) track()["get_chestofdrawershandle3"]["done"] = 0;
    // Replaces the whole entry, so nothing else is left in it. It has to be in place before
    // EnterRoom, since the room takes the rolls from it on entering.
    track()[kHousebasement3Win] = engine::Json{{"start", 1}, {"done", 0}, {"value", std::move(value)}};
    EnterRoom(kHousebasement3Room);
  }
  void OpenChest() {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(TapAt("gzz_housebasement3_oldchest3"), "gzz_housebasement3_oldchest3");
    Advance(0.6);
  }
  void Click(int roll) {
    TapAt("obj_oldchest3_button_" + std::to_string(roll));
    // Lets the turn finish before a picture or the saved value is read.
    Advance(0.35);
  }
  // The symbol is the last character of the roll's picture name, so a picture ending in 4 means
  // the roll shows 4.
  std::string RollShows(int roll) {
    const std::string p = engine.scene.At("spr_oldchest3_item_" + std::to_string(roll)).picture;
    return p.substr(p.size() - 1);
  }
  // The roll button the win's hint points at now, or an empty string if the hint names none.
  std::string Hinted() { return game.rules.hint[kHousebasement3Win].value("clk_obj", ""); }
};

TEST(OldChestLock, RollsTurnAroundAndTheFirstWrongRollIsNamed) {
  game::OldChestLock lock;
  // The lock starts at 1, 4, 2 and roll 1 needs a 3, so it is the first wrong one.
  EXPECT_EQ(lock.FirstWrong(), 1);
  // From the start symbols the shortest way is 8 clicks: 2, 3 and 3.
  for (int roll : {1, 1, 2, 2, 2, 3, 3}) lock.Turn(roll);
  // Seven turns give 3, 2, 4: only roll 3 is still one short of its 5.
  EXPECT_EQ(lock.FirstWrong(), 3);
  EXPECT_FALSE(lock.IsWin());
  lock.Turn(3);
  EXPECT_TRUE(lock.IsWin());
  EXPECT_EQ(lock.FirstWrong(), 0);
  EXPECT_EQ(lock.Turn(3), 1);  // after 5 comes 1
  // There is no fourth roll, so the call answers 0, which is no symbol, and the rolls stay as they
  // are.
  EXPECT_EQ(lock.Turn(4), 0);
  // Damaged saves keep the rolls; a roll saved into a damaged list writes it whole.
  for (const char* bad : {R"({"value": [1, 2]})", R"({"value": [1, 6, 2]})", R"({"value": "x"})", R"({})"}) {
    // The cases are a list too short, a symbol above 5, a value that is no list, and no value at
    // all.
    EXPECT_FALSE(lock.Load(engine::Json::parse(bad))) << bad;
    engine::Json entry = engine::Json::parse(bad);
    lock.SaveRoll(entry, 2);
    // The rolls stand at 3, 2, 1 after the wrap above. Saving roll 2 alone would leave the other
    // two damaged, so all three are written.
    EXPECT_EQ(entry["value"], (engine::Json{3, 2, 1})) << bad;
  }
}

TEST_F(Basement3, WalkByTheHintFromTheBackyardToTheLitWineShelving) {
  LoadBefore("opn_housebasement3", kHousebasement3Room);
  int clicks = 0;
  // Past the old chest the story leaves for the backyard and the reserve, whose rows the walk marks done; the
  // reserve's glue brings it back for the chest of drawers and the wine shelving.
  WalkByHint(kHousebasement3Room, kHousebasement3Parts, "use_travelersamulet3",
             [&](const std::string& event, const engine::Json& h) {
               const std::string type = h.value("type", "");
               if (event == "opn_reserveelements3" || event == "win_reserveelements3") {
                 // The scene's own steps: its gate is there to tap.
                 EXPECT_TRUE(Takes("gho_housebasement3_reserveelements3")) << event;
                 SetDone(event);
                 game.cmn.CallEventHandler(event, "");
                 Advance(1);
                 return;
               }
               GoToHinted(event, h);
               // A fatal failure inside GoToHinted returns only from that helper, so the step has
               // to stop here itself.
               if (::testing::Test::HasFatalFailure()) return;
               if (type == "get") {
                 EXPECT_EQ(TapAt(h["get_obj"]), h["get_obj"]) << event;
               } else if (type == "use") {
                 // The oil and the glue come from rooms this test stands in for.
                 if ((h["use_obj"] == "inv_oilflask3" || h["use_obj"] == "inv_bookglue3") && !Holds(h["use_obj"]))
                   ui.inventory.push_back(h["use_obj"]);
                 ASSERT_TRUE(Holds(h["use_obj"])) << event << " " << testing::PrintToString(ui.inventory);
                 EXPECT_EQ(DropOn(h["use_obj"], h["use_place"]), engine::Json(true)) << event;
               } else if (type == "click") {
                 // The lock, solved by the hint: each click on the roll it points at.
                 for (int i = 0; i < 20 && !Done(event); ++i) {
                   // Bounded at 20, so a hint that never leads to the solution fails the count
                   // below instead of looping forever.
                   ++clicks;
                   EXPECT_EQ(TapAt(game.rules.hint[event]["clk_obj"]), game.rules.hint[event]["clk_obj"]);
                   Advance(0.35);
                   // Once solved, the win needs time to be marked done; without the wait the loop
                   // would click again and turn a roll away from 3, 2, 5.
                   if (RollShows(1) + RollShows(2) + RollShows(3) == "325") Advance(3);
                 }
               }
               Advance(8);
             });
  // Two, three and three clicks from 1, 4, 2: the hint wastes none.
  EXPECT_EQ(clicks, 8);
  EXPECT_TRUE(Done("opn_housebasement3"));
  EXPECT_TRUE(Done("win_oldchest3"));
  EXPECT_EQ(tasks, std::vector<std::string>{"task_3_4"});
  EXPECT_FALSE(Has("gzz_housebasement3_oldchest3"));
  EXPECT_FALSE(Has("spr_housebasement3_oldchest3_reserveelements3"));
  EXPECT_TRUE(Has("spr_housebasement3_wineshelving3_travelersamulet3"));
  EXPECT_TRUE(Has("spr_housebasement3_wineshelving3_starring3"));
  for (const char* e : {"use_chestofdrawershandle3", "use_bookglue3", "get_kitchenlighter3", "get_waterbottle3",
                        "use_kitchenlighter3", "get_travelersamulet3", "get_starring3"})
    EXPECT_TRUE(Done(e)) << e;
  for (const char* item : {"inv_waterbottle3", "inv_travelersamulet3", "inv_starring3"})
    EXPECT_TRUE(Holds(item)) << item;
  for (const char* gone : {"inv_chestofdrawershandle3", "inv_bookglue3", "inv_kitchenlighter3"})
    EXPECT_FALSE(Holds(gone)) << gone;
  EXPECT_FALSE(Has("spr_housebasement3_wineshelving3_steelsponge3"));
  EXPECT_EQ(Alpha("spr_oldchest3_rust_oiled"), 1);
  EXPECT_FALSE(Has("anm_oldchest3_rust_idle"));
  EXPECT_FALSE(Takes("obj_oldchest3_buttons"));
}

// The rolls wait for all three of the chest's uses, whichever comes last: before it a tap on a roll turns nothing.
TEST_F(Basement3, TheRollsTakeNoTapUntilAllThreeChestUsesAreDone) {
  for (const char* missing : {"use_steelsponge3", "use_oilflask3", "use_lockcombination3"}) {
    SCOPED_TRACE(missing);
    DoneBefore("win_oldchest3");
    // Takes back one use after DoneBefore, so each pass has a different use as the last one
    // outstanding.
    track()[missing] = engine::Json{{"done", 0}, {"start", 0}};
    EnterRoom(kHousebasement3Room);
    EXPECT_FALSE(Takes("obj_oldchest3_buttons"));
    OpenChest();
    const std::string before = RollShows(1);
    const engine::Rect r = engine.scene.ScreenRect(engine.scene.At("obj_oldchest3_button_1"), true);
    // Taps the middle of the roll on screen and checks that the tap does not land on it.
    EXPECT_NE(engine.input.Tap(r.cx(), r.cy()), "obj_oldchest3_button_1");
    Advance(0.35);
    EXPECT_EQ(RollShows(1), before);
    EXPECT_FALSE(game.cmn.IsEventStart(kHousebasement3Win));
    // The next pass enters the room again and must not start with the chest open.
    CloseZone();
  }
}

TEST_F(Basement3, ASavedLockComesBackAndTheHintPointsAtItsFirstWrongRoll) {
  EnterWithLock({3, 5, 5});
  EXPECT_EQ(RollShows(1) + RollShows(2) + RollShows(3), "355");
  // Roll 1 already shows its 3, so the hint skips to roll 2, which shows 5 instead of 2.
  EXPECT_EQ(Hinted(), "obj_oldchest3_button_2");
  EXPECT_TRUE(Takes("obj_oldchest3_buttons"));
  EXPECT_EQ(Alpha("gho_housebasement3_reserveelements3"), 0);
  OpenChest();
  Click(1);  // 3 turns to 4: roll 1 is wrong again
  EXPECT_EQ(RollShows(1), "4");
  EXPECT_EQ(Hinted(), "obj_oldchest3_button_1");
  // The click itself saves the rolls; the chest is still open here.
  EXPECT_EQ(track()[kHousebasement3Win]["value"], (engine::Json{4, 5, 5}));
}

TEST_F(Basement3, ClosingTheChestWithTheLockUnsolvedRunsNoMiniGameExit) {
  EnterWithLock({1, 4, 2});
  OpenChest();
  Click(1);
  CloseZone();
  // The absent skiptimer key shows that the exit did not run, while the turned roll is still kept.
  EXPECT_FALSE(track()[kHousebasement3Win].contains("skiptimer"));
  EXPECT_EQ(track()[kHousebasement3Win]["value"], (engine::Json{2, 4, 2}));
}

TEST_F(Basement3, AHandleRefusedAtTheWinKeepsTheZoneOpenUntilItIsTaken) {
  // Must come before EnterWithLock, which looks at this entry to decide whether to leave the
  // handle untaken.
  track()["get_chestofdrawershandle3"]["done"] = 0;
  // One click from the solution: roll 3 goes from 4 to 5.
  EnterWithLock({3, 2, 4});
  OpenChest();
  refuse = true;
  Click(3);
  Advance(3);
  EXPECT_TRUE(Done(kHousebasement3Win));
  EXPECT_FALSE(Done("get_chestofdrawershandle3"));
  // The win is done but the handle is still in the chest, so closing the zone now would put it out
  // of reach.
  EXPECT_TRUE(game.common.IsInSubRoom());
  EXPECT_TRUE(Has("gzz_housebasement3_oldchest3"));
  refuse = false;
  // With the refusal lifted, the player's own tap takes the handle, and only then does the zone
  // close and its entrance go.
  EXPECT_EQ(TapAt("spr_oldchest3_chestofdrawershandle3"), "spr_oldchest3_chestofdrawershandle3");
  Advance(1);
  EXPECT_FALSE(game.common.IsInSubRoom());
  EXPECT_FALSE(Has("gzz_housebasement3_oldchest3"));
}

}  // namespace
}  // namespace curio::test
