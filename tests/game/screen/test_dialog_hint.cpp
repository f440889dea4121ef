// The teleport hint card: a hint whose step lies in another room shows that room's card; a press on the
// thumbnail or the travel button goes there, and every hide clears the card mark and the hint effects.
#include "game/screen/int_dialog_hint.hpp"
#include "game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

using game::IntDialogHint;

class DialogHintTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // The real card in place of the fixture's stand-in.
    engine.modules.Register(IntDialogHint::kPath, [this] { return std::make_unique<IntDialogHint>(game); });
    rows = {{"get_key", "rm_a"}, {"get_coin", "rm_b"}};
    objects["rm_a"] = {"spr_a_key"};
    objects["rm_b"] = {"spr_b_coin"};
    hints["get_key"] = {{"type", "get"}, {"room", "rm_a"}, {"get_obj", "spr_a_key"}};
    hints["get_coin"] = {{"type", "get"}, {"room", "rm_b"}, {"get_obj", "spr_b_coin"}};
  }
  engine::Object& Card() { return engine.scene.At(IntDialogHint::kName); }
  void CardUp() {
    Play();
    Done("get_key");
    Hint();
    Advance(0.31);
  }
};

TEST_F(DialogHintTest, AStepInAnotherRoomShowsThatRoomsCard) {
  CardUp();
  EXPECT_EQ(rules().show_hint["dialog"], "get_coin");
  EXPECT_TRUE(Card().visible);
  EXPECT_TRUE(Card().input);
  EXPECT_EQ(Card().alpha, 1);
  EXPECT_EQ(Card().x, 512);
  EXPECT_EQ(Card().y, 384);
  EXPECT_EQ(engine.scene.At(IntDialogHint::kThumbnail).picture, "assets/levels/level1/rm_b/miniback");
  EXPECT_EQ(engine.scene.At(IntDialogHint::kRoomName).text_key, "pop_b");
  EXPECT_FALSE(hint_button().charging());
}

TEST_F(DialogHintTest, EitherPressTravelsThereAndClearsTheMark) {
  for (const char* press : {IntDialogHint::kThumbnail, IntDialogHint::kTeleport}) {
    SCOPED_TRACE(press);
    CardUp();
    const int before = Sounds("audio/aud_teleport");
    engine.scene.Fire(press, engine::Trigger::Down);
    EXPECT_FALSE(rules().show_hint.contains("dialog"));
    EXPECT_EQ(Sounds("audio/aud_teleport"), before + 1);
    EXPECT_FALSE(Card().input);
    FinishSwitch();
    EXPECT_EQ(game.room.GetCurrent(), "rm_b");
    EXPECT_FALSE(Card().visible);
    EXPECT_FALSE(Card().active);
    // The next press points at the coin in its room.
    Hint();
    EXPECT_TRUE(Ring("spr_b_coin"));
    TearDown();
    SetUp();
  }
}

// The card stays with the room it was asked in: going anywhere by another road takes it away.
TEST_F(DialogHintTest, AnotherRoadToAnyRoomTakesTheCardAway) {
  CardUp();
  game.common.GotoRoom("rm_b", 1, false);
  FinishSwitch();
  EXPECT_FALSE(Card().visible);
  EXPECT_FALSE(Card().input);
  EXPECT_FALSE(rules().show_hint.contains("dialog"));
}

TEST_F(DialogHintTest, AHideWithNoCardUpStillClearsTheMarkAndTheEffects) {
  Play();
  hints_rules().DeleteHintFx();
  Hint();  // the key's ring
  ASSERT_TRUE(Ring("spr_a_key"));
  rules().show_hint["dialog"] = "get_coin";
  game.int_.DialogHintHide();
  Advance(0.2);
  EXPECT_TRUE(rules().show_hint.contains("dialog"));
  Advance(0.11);
  EXPECT_FALSE(rules().show_hint.contains("dialog"));
  EXPECT_FALSE(Ring("spr_a_key"));
}

TEST_F(DialogHintTest, ARoomNameWithoutAnUnderscoreShowsTheBareKey) {
  Play();
  game.int_.DialogHintShow("lobby");
  EXPECT_EQ(engine.scene.At(IntDialogHint::kRoomName).text_key, "pop_");
}

}  // namespace
}  // namespace curio::test
