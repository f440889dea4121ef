// The barrier magic: fragments fly on a curve into their slots, six wanted at a time; the strip closes up behind
// each landing, a saved game rebuilds it, one flight flies at a time, a flight that outlives the scene lets go of
// its lock, and the win goes straight back without a dialog.
#include <string>
#include <vector>

#include "game/levels/levelext/ho_barriermagic4/ho_barriermagic4.hpp"
#include "game/rooms/slot_flight.hpp"
#include "game/widgets/panel_items.hpp"
#include "scenesext_fixture.hpp"

namespace curio::test {
namespace {

// ---- the rule of the flights ----

struct BarrierFlightStep {
  // The label printed when this step's result differs, as several steps of a case may use the same
  // op.
  const char* what;
  char op;  // 's' start, 'e' end, 'l' late release asked
  // Empty for the late release, because MayReleaseLate takes no object.
  const char* object;
  bool result;
};

// The steps of a case run in order on one SlotFlights, so each expected result depends on the
// steps before it.
struct BarrierFlightCase {
  const char* name;
  std::vector<BarrierFlightStep> steps;
};

// In the third case "b" starts after "a" has ended but before the strip's late release. That
// release is refused while "b" flies, as it would free a lock "b" still needs, and is granted once
// "b" has ended.
TEST(BarrierFlightRule, OneFlightAtATimeAndTheLateReleaseSparesALockAFlightHolds) {
  const std::vector<BarrierFlightCase> cases = {
      {"a flight, its end, then the late release",
       {{"tap", 's', "a", true}, {"end", 'e', "a", true}, {"late", 'l', "", true}}},
      {"a second tap while the first flies",
       {{"tap", 's', "a", true}, {"second", 's', "b", false}, {"end", 'e', "a", true}}},
      {"a tap between the two releases",
       {{"tap", 's', "a", true},
        {"end", 'e', "a", true},
        {"tap b", 's', "b", true},
        {"late", 'l', "", false},
        {"end b", 'e', "b", true},
        {"late b", 'l', "", true}}},
      {"a flight ending outside the scene",
       {{"tap", 's', "a", true}, {"left", 'e', "a", true}, {"tap again", 's', "a", true}}},
  };
  for (const BarrierFlightCase& c : cases) {
    SCOPED_TRACE(c.name);
    game::SlotFlights f;
    for (const BarrierFlightStep& s : c.steps) {
      bool got = false;
      if (s.op == 's') got = f.Start(s.object);
      if (s.op == 'e') got = f.End(s.object);
      if (s.op == 'l') got = f.MayReleaseLate();
      EXPECT_EQ(got, s.result) << s.what;
    }
  }
}

// The first control point lies 200 right of the start with y smaller by 200. The second keeps the
// slot's y but lies 500 to its left, so the path swings wide before it comes in.
TEST(BarrierFlightRule, TheCurveBendsOutAndBackToTheSlot) {
  const auto p = game::SlotFlights::Curve({100, 300}, {400, 500});
  EXPECT_EQ(p[0], (engine::Point{100, 300}));
  EXPECT_EQ(p[1], (engine::Point{300, 100}));
  EXPECT_EQ(p[2], (engine::Point{-100, 500}));
  EXPECT_EQ(p[3], (engine::Point{400, 500}));
}

// A task is in the window when its number is at most the finds plus six. With 5 found the limit is
// 11, so task 12 is out; the sixth find lets it in.
TEST(BarrierFlightRule, TheWindowIsSixPastTheFinds) {
  const struct {
    int task, found;
    bool in;
  } cases[] = {{6, 0, true}, {7, 0, false}, {7, 1, true}, {12, 5, false}, {12, 6, true}, {12, 11, true}};
  for (const auto& c : cases)
    EXPECT_EQ(game::HoBarriermagic4::InWindow(c.task, c.found), c.in) << c.task << " " << c.found;
}

// ---- the scene ----

class Barriermagic4 : public LevelextScenes {
 protected:
  static constexpr double kBarrierFlight = 1.2;  // 67 frames and the landing
  static constexpr double kBarrierFade = 1.0;    // the icon's fade after the landing
  static constexpr double kBarrierShift = 0.5;   // the strip's shift
  void SetUp() override {
    LevelextScenes::SetUp();
    With("ho_barriermagic4", {"opn_barriermagic4", "win_barriermagic4"});
  }
  // One number from 1 to 12 ties together a fragment, its icon in the strip and its target slot.
  static std::string Frag(int n) { return "spr_barriermagic4_obj_" + std::to_string(n); }
  static std::string Icon(int n) { return "spr_barriermagic4_task_" + std::to_string(n); }
  static std::string Slot(int n) { return "spr_barriermagic4_target_obj_" + std::to_string(n); }
  Json& entry() { return track()["win_barriermagic4"]; }
  // A tap, the flight and everything after it.
  void Place(int n) {
    // Waits 2.8 seconds in all, so the strip has stopped moving and the lock is free before the
    // next tap.
    EXPECT_EQ(Tap(Frag(n)), Frag(n)) << n;
    Advance(kBarrierFlight + kBarrierFade + kBarrierShift + 0.1);
  }
  // Lists the numbers in ascending order, whatever order the fragments were placed in. Placed
  // fragments must drop out of it.
  std::vector<int> Tappable() {
    std::vector<int> out;
    for (int n = 1; n <= 12; ++n)
      if (In(Frag(n))) out.push_back(n);
    return out;
  }
};

TEST_F(Barriermagic4, PlacingFragmentsClosesTheStripAndTheWinGoesStraightBack) {
  Play();
  RecordAdds();
  Goto("ho_barriermagic4");
  EXPECT_EQ(Tappable(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(panel.tasks.size(), 12u);
  EXPECT_EQ(panel.tasks[0]["hint"], Json::array({Json::array({Frag(1)})}));
  EXPECT_EQ(O("obj_int_taskpanel").alpha, 0);
  EXPECT_EQ(engine.scene.ParentName("obj_barriermagic4_panel"), "int_taskpanel_impl");
  // A fragment beyond the window does nothing.
  O(Frag(7)).input = true;
  // Input is forced on so that the tap is not stopped by the input flag and the window itself must
  // refuse it: 7 is more than 0 + 6. The 3 seconds that follow outlast a whole placement, so a
  // wrongly started flight would show up in the finds.
  Tap(Frag(7));
  O(Frag(7)).input = false;
  Advance(3);
  EXPECT_EQ(entry()["found"], Json::array());

  EXPECT_EQ(Tap(Frag(3)), Frag(3));
  EXPECT_TRUE(Locked());
  // The find is recorded at the landing, while the icon's fade and the strip's shift are still to
  // come.
  Advance(kBarrierFlight);
  EXPECT_EQ(entry()["found"][0]["object"], Frag(3));
  EXPECT_EQ(O("spr_changedcontrol4_task3").alpha, 0);
  Advance(kBarrierFade + kBarrierShift + 0.1);
  EXPECT_FALSE(Locked());
  // The strip has six places 95 apart, from -237.5 to 237.5. With 3 gone, icon 4 moves from 47.5
  // to -47.5, icon 7 enters at the last place, and icon 2, left of the gap, stays at -142.5.
  EXPECT_EQ(O(Icon(4)).x, -237.5 + 2 * 95);
  EXPECT_EQ(O(Icon(7)).x, 237.5);
  EXPECT_EQ(O(Icon(2)).x, -237.5 + 95);
  EXPECT_EQ(O(Slot(3)).alpha, 1);
  EXPECT_EQ(Tappable(), (std::vector<int>{1, 2, 4, 5, 6, 7}));

  for (int n : {1, 2, 4, 5, 6, 7}) Place(n);
  // Five left: every one takes input.
  EXPECT_EQ(Tappable(), (std::vector<int>{8, 9, 10, 11, 12}));
  for (int n : {8, 9, 10, 11}) Place(n);
  EXPECT_EQ(Tap(Frag(12)), Frag(12));
  Advance(kBarrierFlight);
  EXPECT_EQ(entry()["done"], 1);
  // The win dialog is asked for by its message here, and it must still be hidden once the room has
  // changed.
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  FinishSwitch();
  Advance(1);
  EXPECT_EQ(game.room.GetCurrent(), "rm_changedcontrol4");
  EXPECT_FALSE(engine.scene.At("int_dialog_ho").visible);
  EXPECT_TRUE(added.empty());
  // The strip hangs under the interface's task panel, not under the scene, so leaving has to
  // remove it as well.
  EXPECT_FALSE(Has("obj_barriermagic4_panel"));
  EXPECT_FALSE(Locked());
}

TEST_F(Barriermagic4, ASavedGameBringsBackTheStripAsTheShiftsLeftIt) {
  Play();
  Goto("ho_barriermagic4");
  // The order is mixed on purpose: the rebuilt strip must depend on which fragments are found, not
  // on the order of the saved finds.
  for (int n : {2, 4, 1, 3, 5}) Place(n);
  Goto("rm_changedcontrol4");
  Reload();
  Goto("ho_barriermagic4");
  for (int n : {1, 2, 3, 4, 5}) {
    EXPECT_FALSE(Has(Frag(n))) << n;
    EXPECT_EQ(O(Slot(n)).alpha, 1) << n;
    EXPECT_EQ(O(Icon(n)).alpha, 0) << n;
  }
  // Icons 6 to 11 fill the six places, and icon 12 waits one step further right, at 332.5.
  for (int n = 6; n <= 12; ++n) EXPECT_EQ(O(Icon(n)).x, -237.5 + (n - 6) * 95) << n;
  EXPECT_EQ(Tappable(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(O(Slot(6)).alpha, 0.3);
}

TEST_F(Barriermagic4, AFlightThatOutlivesTheSceneLetsGoOfItsLockAndItsFragmentComesBack) {
  Play();
  Goto("ho_barriermagic4");
  EXPECT_EQ(Tap(Frag(2)), Frag(2));
  // A way out the lock does not cover.
  game.common.GotoRoom("rm_changedcontrol4", 1, false);
  Advance(kBarrierFlight + 1);
  EXPECT_EQ(game.room.GetCurrent(), "rm_changedcontrol4");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["found"], Json::array());
  // The fragment is back under its own parent but stays invisible until the next entry shows it.
  EXPECT_EQ(engine.scene.ParentName(Frag(2)), "anm_barriermagic4_static_fragments");
  EXPECT_EQ(O(Frag(2)).alpha, 0);
  Goto("ho_barriermagic4");
  EXPECT_EQ(O(Frag(2)).alpha, 1);
  Place(2);
  EXPECT_EQ(entry()["found"][0]["object"], Frag(2));
}

TEST_F(Barriermagic4, AFragmentTappedBetweenTheTwoReleasesFliesUnderTheLock) {
  Play();
  Goto("ho_barriermagic4");
  Tap(Frag(1));
  // At 2.25 seconds the first release has come, after the fade, while the strip's shift still has
  // 0.45 seconds to run. The second tap has to fall in this gap.
  Advance(kBarrierFlight + kBarrierFade + 0.05);
  ASSERT_FALSE(Locked());
  EXPECT_EQ(Tap(Frag(2)), Frag(2));
  Advance(kBarrierShift);
  // The strip's late release is past, and the second flight still holds the lock.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Tap(Frag(3)), "obj_int_lock");
  Advance(kBarrierFlight + kBarrierFade + kBarrierShift);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["found"].size(), 2u);
}

TEST_F(Barriermagic4, TheHintPointsAtAFragmentThatCanBePlacedNow) {
  Play();
  Goto("ho_barriermagic4");
  Place(1);
  // Mid-flight of the second fragment: the task panel's offer among the rows still to find.
  Tap(Frag(2));
  Advance(0.3);
  game::panel_items::HintChoice choice;
  for (const Json& row : panel.tasks) {
    if (row["name"] != "tsk_barriermagic4_obj_1") game::panel_items::Offer(engine, row["hint"], choice);
  }
  // With one found the window reaches 7. Fragment 1 is placed and 2 is in flight, which leaves 3
  // to 7; the rows past the window must offer nothing.
  ASSERT_EQ(choice.candidates.size(), 5u);
  for (const Json* c : choice.candidates) {
    const std::string o = (*c)[0].get<std::string>();
    EXPECT_TRUE(In(o)) << o;
    EXPECT_NE(o, Frag(2));
  }
}

TEST_F(Barriermagic4, ReplayRebuildsThroughTheReplayRoomAndSkipsTheMapVisit) {
  rooms.push_back("rm_replayroom");
  Play();
  game.prg.current = "rpl";
  global()["currentprogress"] = "rpl";
  // The replay track is filled before the scene is entered, so the scene finds its entry under the
  // replay's own progress.
  global()["progress"]["rpl"] = track();
  Goto("ho_barriermagic4");
  // The replay room must be asked for exactly once, and with this scene's name.
  EXPECT_EQ(replay_asked, (std::vector<std::string>{"ho_barriermagic4"}));
  EXPECT_EQ(Tappable(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace curio::test
