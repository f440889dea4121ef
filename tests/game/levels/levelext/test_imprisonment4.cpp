// The imprisonment on its own scene data: dials pressed and saved, a refused press, the stage changes, a save
// midway at stage 3, reset of the stage on screen, skip stage by stage, the win back to the changed control
// room, and Ladya's animations: one chain at a time, ended on leaving.
#include <gtest/gtest.h>

#include "game/levels/levelext/mg_imprisonment4/mg_imprisonment4.hpp"
#include "game/shell/mod_common.hpp"
#include "tests/game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

using game::DialsBoard;
using game::MgImprisonment4;

// One dial order per stage, stage 1 at index 0. The stages take 6, 12 and 5 presses, and the order
// matters because a dial whose target cell is filled refuses the press.
const std::vector<int> kPrisonSolves[DialsBoard::kStages] = {
    {1, 2, 4, 3, 5, 6}, {1, 2, 3, 6, 5, 4, 12, 9, 10, 7, 8, 11}, {7, 5, 1, 6, 2}};

class Prison4 : public PlayTest {
 protected:
  // The base set-up runs first; the level, module and rooms of this test are then put on top of
  // it.
  void SetUp() override {
    PlayTest::SetUp();
    level = "levelext";
    game::RegisterModule<MgImprisonment4>(game, game::ModulePath("levelext", MgImprisonment4::kName));
    rooms = {"rm_changedcontrol4"};
    start_room = "rm_changedcontrol4";
    With(MgImprisonment4::kName, {"opn_imprisonment4", "win_imprisonment4"});
  }
  // Looked up anew on each call, so after a Reload the tests read the loaded track and not an old
  // reference.
  Json& entry() { return track()["win_imprisonment4"]; }
  MgImprisonment4& mg() { return *engine.modules.Get<MgImprisonment4>(MgImprisonment4::kName); }
  int stage() { return mg().board().stage(); }
  // The stage is read before the tap, so the press that ends a stage still names a dial of the
  // board it was made on.
  std::string Press(int dial) {
    const std::string hit = engine.input.TapObject(MgImprisonment4::Pointer(stage(), dial));
    Advance(0.61);
    return hit;
  }
  // Presses the first `clicks` dials of the stage's order, always from its start. The count must
  // not exceed the order's length, as the index is unchecked.
  void PlayStage(int s, size_t clicks) {
    for (size_t k = 0; k < clicks; ++k) Press(kPrisonSolves[s - 1][k]);
  }
  // The count runs on through the whole test, so later checks compare differences.
  int Static() { return Sounds("assets/audio/levelext/sfx/aud_imprisonment4_ladya_static"); }
};

TEST_F(Prison4, ThreeBoardsPressedToTheirEndWinAndASaveMidwayComesBackAtItsStage) {
  Play();
  Goto("mg_imprisonment4");
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(Sounds("assets/audio/aud_danger_fight_loop_mus"), 1);
  Press(1);
  // Dial 1 fills cell 4 and stops taking input: it stays at 1 while the other five dials stand at
  // 2.
  EXPECT_EQ(entry()["items"][0], Json::parse("[1,2,2,2,2,2]"));
  EXPECT_EQ(O(MgImprisonment4::Cell(1, 4)).alpha, 1);
  EXPECT_NEAR(O(MgImprisonment4::Dial(1, 2)).angle, DialsBoard::Angle(2), 1e-9);
  EXPECT_FALSE(O(MgImprisonment4::Dial(1, 1)).input);
  // Dial 5 names the filled cell 4: nothing plays, nothing changes.
  const int clicks = Sounds("assets/audio/levelext/sfx/aud_mg_imprisonment4_1");
  // Tapped without Press and its wait, so that a lock begun by the tap would still be seen.
  engine.input.TapObject(MgImprisonment4::Pointer(1, 5));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_mg_imprisonment4_1"), clicks);

  // Starts at 1 because dial 1 is already pressed; the refused dial 5 changed nothing and is
  // pressed again in its turn.
  for (size_t k = 1; k < kPrisonSolves[0].size(); ++k) Press(kPrisonSolves[0][k]);
  EXPECT_TRUE(Locked());
  Advance(1.4);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_TRUE(O(MgImprisonment4::Board(2)).input);
  EXPECT_EQ(O(MgImprisonment4::Board(2)).alpha, 1);
  PlayStage(2, kPrisonSolves[1].size());
  Advance(1.4);
  EXPECT_EQ(entry()["stage"], 3);
  // Dials 7 and 5 only, which leaves 1, 6 and 2 for after the load.
  PlayStage(3, 2);

  Goto("rm_changedcontrol4");
  Reload();
  Goto("mg_imprisonment4");
  EXPECT_EQ(stage(), 3);
  EXPECT_EQ(O(MgImprisonment4::Board(1)).alpha, 0);
  EXPECT_EQ(O(MgImprisonment4::Board(3)).alpha, 1);
  EXPECT_EQ(O("obj_imprisonment4_crack_3").alpha, 1);
  EXPECT_FALSE(O(MgImprisonment4::Dial(3, 7)).input);
  EXPECT_EQ(O(MgImprisonment4::Cell(3, 2)).alpha, 1);
  for (size_t k = 2; k < kPrisonSolves[2].size(); ++k) Press(kPrisonSolves[2][k]);
  EXPECT_EQ(entry()["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_changedcontrol4");
}

TEST_F(Prison4, ResetRestartsTheStageOnScreenAndSkipFinishesOneStageAtATime) {
  Play();
  Goto("mg_imprisonment4");
  for (int s = 1; s <= 2; ++s) {
    mg().Skip();
    EXPECT_TRUE(Locked());
    Advance(1.0);
    Advance(1.4);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(entry()["stage"], s + 1);
    EXPECT_EQ(entry()["done"], 0);
  }
  PlayStage(3, 2);
  mg().Reset();
  EXPECT_EQ(stage(), 3);
  EXPECT_EQ(entry()["stage"], 3);
  EXPECT_EQ(entry()["items"][2], Json::parse("[1,1,1,1,1,1,1,1]"));
  EXPECT_TRUE(O(MgImprisonment4::Dial(3, 7)).input);
  EXPECT_EQ(O(MgImprisonment4::Cell(3, 2)).alpha, 0);
  EXPECT_NEAR(O(MgImprisonment4::Dial(3, 1)).angle, 0, 1e-9);
  // On the last stage a skip wins the game, with no further board to change to.
  mg().Skip();
  Advance(1.1);
  EXPECT_EQ(entry()["done"], 1);
}

TEST_F(Prison4, LadyasAnimationsRunOneChainAtATimeAndEndWhenTheSceneIsLeft) {
  Play();
  Goto("mg_imprisonment4");
  EXPECT_EQ(Static(), 1);
  Advance(10.0);  // five rounds of a static pose and an attack
  const int one_chain = Static();
  EXPECT_GE(one_chain, 5);
  Goto("rm_changedcontrol4");
  const int left = Static();
  Advance(20.0);
  EXPECT_EQ(Static(), left);  // nothing plays while the scene is left
  Goto("mg_imprisonment4");
  // Taken after the entry, so the sound played on entering is already counted. That is why one
  // fewer is allowed: if one_chain were 6, then 5 or 6 would pass, while two chains would give
  // about twice that.
  const int back = Static();
  Advance(10.0);
  EXPECT_LE(Static() - back, one_chain);  // one chain again, not two
  EXPECT_GE(Static() - back, one_chain - 1);
}

}  // namespace
}  // namespace curio::test
