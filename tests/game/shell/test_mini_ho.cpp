// Mini hidden-object puzzles in zoom zones: start, finds with their animations, marks, the hint, save and reload,
// and the win with the won dialog.
#include "game/rules/play_fixture.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/mini_ho/mini_ho.hpp"

namespace curio::test {
namespace {

// Builds a zone named zz_desk holding the numbered objects, plays the room around it and makes the
// puzzle on demand. Tests reach the puzzle through its row win_deskho, its hint and the scene
// objects, and read the order of callbacks from one shared list.
class MiniHoTest : public PlayTest {
 protected:
  std::unique_ptr<game::MiniHoBase> puzzle;
  std::vector<std::string> seen;  // callbacks and handlers, in order
  // Read by SetUp, Zone and Make alike, so a derived fixture has to set it before SetUp runs.
  int count = 6;

  void SetUp() override {
    PlayTest::SetUp();
    extra_kinds.push_back(game::InterfaceWidget_FrameSubroom);
    // The puzzle's row stands second on purpose, so that its move to the front at the start can be
    // seen.
    rows = {Row("get_key", "rm_a"), Row("win_deskho", "rm_a"), Row("get_cup", "rm_a")};
    hints["get_key"] = Json{{"type", "get"}, {"room", "rm_a"}, {"get_obj", "spr_a_key"}};
    hints["win_deskho"] = Json{{"type", "click"}, {"room", "rm_a"}, {"zz", "zz_desk"}};
    Play();
    game.int_.InitMiniHo(18);
    Zone(count);
  }
  // Puts n objects in a row, 60 apart: object 1 at x = -140 and object 6 at 160, inside the zone's
  // -250 to 250. Input is off and the found copies are transparent, so whatever a test later sees
  // enabled or shown is the puzzle's doing. It can be called again to bring back objects that a
  // load has removed.
  void Zone(int n) {
    Put("zz_desk", "rm_a", {-250, -250, 500, 500});
    for (int i = 1; i <= n; ++i) {
      engine::Object& o = Put(Obj(i), "zz_desk", {-10, -10, 20, 20});
      o.x = -200 + 60 * i;
      o.input = false;
      Put(Obj(i) + "_found", "zz_desk").alpha = 0;
    }
    Put("spr_desk_ho_win", "zz_desk");
    game.subroom.Define("zz_desk");
  }
  std::string Obj(int i) const { return "spr_desk_obj" + std::to_string(i); }
  // The count and both callbacks given in the options are overwritten, so the puzzle always
  // matches the zone and reports into the shared list.
  void Make(int type = 1, game::MiniHoOptions o = {}) {
    o.count = count;
    o.func.click = [this](int i) { seen.push_back("click " + std::to_string(i)); };
    o.func.win = [this] { seen.push_back("win"); };
    puzzle = game::MiniHo::New(game, "desk", type, std::move(o));
    ASSERT_NE(puzzle, nullptr);
  }
  // Waits just past the one second a find takes; until then the object still exists and the screen
  // is locked.
  void Tap(int i) {
    engine.scene.Fire(Obj(i), engine::Trigger::Down);
    Advance(1.01);
  }
  // Gives the row itself, not a copy, so a test can assign a whole saved state before calling
  // Load.
  Json& Entry() { return track()["win_deskho"]; }
  const Json& Hint() { return rules().hint["win_deskho"]; }
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
};

TEST_F(MiniHoTest, NewWithOnlyAZoneAndATypeHasItsDefaults) {
  auto p = game::MiniHo::New(game, "desk", 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->objects().size(), 6u);
  EXPECT_EQ(p->anim_type(), 1);
  EXPECT_TRUE(p->sound().click.empty());
  EXPECT_EQ(p->delay(), 0);
  // Kinds 1 to 4 are made elsewhere in these tests; a number outside them gives null instead of a
  // puzzle.
  EXPECT_EQ(game::MiniHo::New(game, "desk", 5), nullptr);
}

TEST_F(MiniHoTest, StartBeginsWithAShortLockAndPointsTheHintAtTheFirstObject) {
  Make();
  puzzle->Start();
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Entry()["start"], 1);
  EXPECT_EQ(Entry()["found"], 0);
  EXPECT_EQ(Entry()["task"], Json::array({1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Hint()["type"], "click");
  EXPECT_EQ(Hint()["clk_obj"], Obj(1));
  EXPECT_EQ(game.game.progress_names.front().event, "win_deskho");
  EXPECT_EQ(game.game.progress_names[1].event, "get_key");  // the others keep their order
  // Just past the half second of the lock. Other tests wait this long after Start before they
  // touch an object.
  Advance(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_int_taskpanel_mini_ho").x, 325);
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_int_taskpanel_mini_ho_root").alpha, 1);
}

TEST_F(MiniHoTest, AFindFadesTheObjectOutAndMovesTheHintOn) {
  Make();
  puzzle->Start();
  Advance(0.51);
  engine.scene.Fire(Obj(1), engine::Trigger::Down);
  // Checked before time moves on: the lock, the sound, the raised depth and the particles belong
  // to the moment of the click, while the count, the row and the hint change only when the
  // animation ends.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Sounds("audio/aud_hide_sfx"), 1);
  EXPECT_EQ(engine.scene.ParentName(Obj(1)), "zz_desk");
  EXPECT_EQ(engine.scene.At(Obj(1)).z, 1000);
  EXPECT_TRUE(engine.scene.Exists("pfx_" + Obj(1)));
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(engine.scene.Exists(Obj(1)));
  EXPECT_EQ(engine.scene.At(Obj(1) + "_found").alpha, 1);
  EXPECT_EQ(puzzle->found(), 1);
  EXPECT_EQ(Entry()["found"], 1);
  EXPECT_EQ(Entry()["task"][0], 0);
  EXPECT_EQ(Hint()["clk_obj"], Obj(2));
  EXPECT_EQ(seen, std::vector<std::string>{"click 1"});
}

// Smaller puzzles reach the win in fewer finds. The count is set in the constructor because the
// test framework calls SetUp after construction, and SetUp builds the zone from it.
class MiniHoTwo : public MiniHoTest {
 protected:
  MiniHoTwo() { count = 2; }
};
class MiniHoOne : public MiniHoTest {
 protected:
  MiniHoOne() { count = 1; }
};

TEST_F(MiniHoTwo, TheLastFindWinsWithTheDialogAndClosingItGivesTheReward) {
  game.cmn.AddSubscriber(
      "win_deskho", [this] { seen.push_back("handler"); }, "");
  Make();
  puzzle->Start();
  Advance(0.51);
  Tap(1);
  engine.scene.Fire(Obj(2), engine::Trigger::Down);
  Advance(1.01);
  // The find's second is over and the row is already done, but the lock outlasts it: it is gone
  // 0.61 seconds later, when the dialog can be closed.
  EXPECT_TRUE(Locked());  // until the dialog has shown
  EXPECT_EQ(Entry()["done"], 1);
  EXPECT_EQ(Entry()["found"], 2);
  EXPECT_EQ(Entry()["task"], Json::array({0, 0}));
  Advance(0.61);
  EXPECT_FALSE(Locked());
  engine.scene.Fire("obj_int_dialog_ho_exit", engine::Trigger::Down);
  engine.scene.Fire("obj_int_dialog_ho", engine::Trigger::Down);  // ends once
  Advance(0.1);
  // The handler comes last, after the dialog is closed, whereas the win callback follows the last
  // click directly.
  EXPECT_EQ(seen, (std::vector<std::string>{"click 1", "click 2", "win", "handler"}));
  EXPECT_EQ(Sounds("audio/aud_get_inv_sfx"), 1);
}

TEST_F(MiniHoOne, AZoneWinAnimationMaySkipTheDialogAndStillGivesTheReward) {
  game.cmn.AddSubscriber(
      "win_deskho", [this] { seen.push_back("handler"); }, "");
  Make();
  // This animation ignores the function it is handed. It marks the row done and ends the win
  // itself, all within the find, which is why "win" comes before "click 1" in the list, the
  // reverse of the path with the dialog.
  game.subroom.Zone("zz_desk")->WinAnim = [this](std::function<void()>) {
    seen.push_back("anim");
    game.cmn.SetEventDone("win_deskho");
    puzzle->WinEnd();
  };
  puzzle->Start();
  Advance(0.51);
  Tap(1);
  Advance(0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"anim", "win", "click 1", "handler"}));  // the handlers 0 s later
}

// The hint stays with the first unfound task even when that one is marked: it goes empty instead
// of moving on to object 2, which is free to click. Lifting the mark brings both the object's
// input and the hint back at once.
TEST_F(MiniHoTest, AMarkedHeadTaskWithoutEventsGivesAnEmptyHint) {
  Make();
  puzzle->SetMarkedTask(1);
  puzzle->Start();
  EXPECT_FALSE(Hint().contains("type"));
  EXPECT_FALSE(Hint().contains("clk_obj"));
  Advance(0.51);
  EXPECT_FALSE(engine.scene.At(Obj(1)).input);
  EXPECT_TRUE(engine.scene.At(Obj(2)).input);
  puzzle->SetUnmarkedTask(1);
  EXPECT_EQ(Entry()["marked"][0], 0);
  EXPECT_TRUE(engine.scene.At(Obj(1)).input);
  EXPECT_EQ(Hint()["clk_obj"], Obj(1));
}

// Once the puzzle runs, lifting a mark enables its object. Before the start it must not, or the
// object could be clicked in a puzzle not yet begun, so the row, the inputs and the hint all stay
// untouched until Start writes six zeros.
TEST_F(MiniHoTest, LiftingAMarkBeforeTheStartWritesNoListThatIsNotThereYet) {
  Make();
  puzzle->SetMarkedTask(2);
  puzzle->SetUnmarkedTask(2);
  EXPECT_FALSE(Entry().contains("marked"));
  EXPECT_FALSE(puzzle->IsMarkedTask(2));
  for (int i = 1; i <= count; ++i) EXPECT_FALSE(engine.scene.At(Obj(i)).input) << i;
  EXPECT_FALSE(Hint().contains("clk_obj"));
  puzzle->Start();
  EXPECT_EQ(Entry()["marked"], Json::array({0, 0, 0, 0, 0, 0}));
}

TEST_F(MiniHoTest, LoadingTwoFoundOfSixEnablesTheOthersAndKeepsThePanelHidden) {
  // Slot i - 1 of the list belongs to object i, and 0 means found: the zeros in slots 0 and 2 are
  // objects 1 and 3, so the first one left for the hint is object 2.
  Entry() = Json{{"start", 1}, {"done", 0}, {"found", 2}, {"task", {0, 1, 0, 1, 1, 1}}, {"marked", {0, 0, 0, 0, 0, 0}}};
  Make();
  puzzle->Load();
  EXPECT_EQ(puzzle->found(), 2);
  EXPECT_FALSE(engine.scene.Exists(Obj(1)));
  EXPECT_FALSE(engine.scene.Exists(Obj(3)));
  EXPECT_EQ(engine.scene.At(Obj(3) + "_found").alpha, 1);
  for (int i : {2, 4, 5, 6}) EXPECT_TRUE(engine.scene.At(Obj(i)).input) << i;
  EXPECT_EQ(Hint()["clk_obj"], Obj(2));
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_int_taskpanel_mini_ho_root").alpha, 0);
}

// Converting a double beyond the range of int is undefined in C++, so such a number must not reach
// a plain cast. The two loads are compared with each other, and the test leaves open whether the
// object is kept.
TEST_F(MiniHoTest, ASavedTaskNumberNoIntHoldsReadsAsAWrongType) {
  // Slot 2 holds a number far beyond int in the one save and a text in the other: both load alike.
  std::vector<bool> kept;
  for (const Json& odd : {Json(1e300), Json("x")}) {
    // The load before may have removed objects, so each pass puts the full set back.
    Zone(count);
    Entry() = Json{{"start", 1}, {"done", 0}, {"found", 1}, {"task", {0, odd, 1, 1, 1, 1}}};
    Make();
    puzzle->Load();
    kept.push_back(engine.scene.Exists(Obj(2)));
  }
  EXPECT_EQ(kept[0], kept[1]);
}

TEST_F(MiniHoTest, PanelPlacesFollowTheKindAndTheGivenSize) {
  struct Row {
    int type;
    std::optional<double> width, height;
    double x, y;
  };
  // Kinds 1 and 2 stand to the right at half the width plus 75: 646 gives 323 + 75 = 398, 10000
  // gives 5075, and with no width 325 corresponds to 500. Kind 3 stands at minus half the height:
  // 300 gives -150, and with no height -250 again corresponds to 500.
  for (const Row& r : {Row{1, std::nullopt, std::nullopt, 325, 0}, Row{2, 646, std::nullopt, 398, 0},
                       Row{1, 10000, std::nullopt, 5075, 0}, Row{3, std::nullopt, std::nullopt, 0, -250},
                       Row{3, std::nullopt, 300, 0, -150}}) {
    game::MiniHoOptions o;
    o.width = r.width;
    o.height = r.height;
    auto p = game::MiniHo::New(game, "desk", r.type, o);
    p->Show();
    EXPECT_DOUBLE_EQ(engine.scene.At("obj_int_taskpanel_mini_ho").x, r.x) << r.type;
    EXPECT_DOUBLE_EQ(engine.scene.At("obj_int_taskpanel_mini_ho").y, r.y) << r.type;
  }
}

TEST_F(MiniHoTest, ShowingLeavesARowThatIsFirstWhereItIs) {
  rows = {Row("win_deskho", "rm_a"), Row("get_key", "rm_a")};
  // Set by hand because the game is already playing with the order from SetUp, where the puzzle's
  // row was second.
  game.game.progress_names = {{"win_deskho", "rm_a", {}}, {"get_key", "rm_a", {}}, {"get_cup", "rm_a", {}}};
  Make();
  puzzle->Show();
  EXPECT_EQ(game.game.progress_names[0].event, "win_deskho");
  EXPECT_EQ(game.game.progress_names[1].event, "get_key");
  EXPECT_EQ(game.game.progress_names[2].event, "get_cup");
}

// The variant with pairs: each of three objects is two halves, and a find needs both. The puzzle
// is made without callbacks, so the shared list stays empty, and each test begins with it started
// and the opening lock over.
class MiniHoPairsTest : public MiniHoTest {
 protected:
  void SetUp() override {
    count = 3;
    // Calls the grandparent's SetUp and skips the parent's, which would fill the zone with single
    // objects.
    PlayTest::SetUp();  // the pairs make their own zone
    extra_kinds.push_back(game::InterfaceWidget_FrameSubroom);
    rows = {Row("win_deskho", "rm_a")};
    Play();
    game.int_.InitMiniHo(18);
    Put("zz_desk", "rm_a", {-250, -250, 500, 500});
    for (int i = 1; i <= count; ++i)
      for (int j = 1; j <= 2; ++j) Put(Half(i, j), "zz_desk", {-10, -10, 20, 20}).input = false;
    game.subroom.Define("zz_desk");
    game::MiniHoOptions o;
    o.count = count;
    // The order matters: the first sound is for picking or releasing a half, the second for a
    // match, the third for a mismatch.
    o.sound = {"audio/aud_click", "audio/aud_right", "audio/aud_wrong"};
    puzzle = game::MiniHo::New(game, "desk", 4, o);
    puzzle->Start();
    Advance(0.51);
  }
  std::string Half(int i, int j) const { return "spr_desk_obj" + std::to_string(i) + "_" + std::to_string(j); }
  void Pick(int i, int j) { engine.scene.Fire(Half(i, j), engine::Trigger::Down); }
  // The cast is valid only because kind 4 makes a puzzle of this type.
  game::MiniHoPairs& pairs() { return static_cast<game::MiniHoPairs&>(*puzzle); }
};

TEST_F(MiniHoPairsTest, HalvesOfTwoPairsFlashAndLeaveNothingPicked) {
  Pick(2, 1);
  // Just past the 0.3 seconds a pick takes to settle; the second half is picked after that.
  Advance(0.31);
  ASSERT_TRUE(pairs().selected().has_value());
  Pick(3, 2);
  EXPECT_EQ(Sounds("audio/aud_wrong"), 1);
  Advance(0.61);
  EXPECT_FALSE(pairs().selected().has_value());
  EXPECT_DOUBLE_EQ(engine.scene.At(Half(2, 1) + "_add").alpha, 0);
  EXPECT_DOUBLE_EQ(engine.scene.At(Half(3, 2) + "_add").alpha, 0);
  EXPECT_EQ(puzzle->found(), 0);
  EXPECT_FALSE(Locked());
}

TEST_F(MiniHoPairsTest, TheSameHalfAgainLetsItGo) {
  Pick(1, 1);
  Advance(0.31);
  Pick(1, 1);
  Advance(0.31);
  EXPECT_FALSE(pairs().selected().has_value());
  EXPECT_DOUBLE_EQ(engine.scene.At(Half(1, 1) + "_add").alpha, 0);
  // Letting go sounds like picking, hence two clicks and no wrong sound.
  EXPECT_EQ(Sounds("audio/aud_click"), 2);
}

// The halves are picked in reverse, so their order does not matter. The flash takes 0.6 seconds
// and the find one more: at 0.61 + 0.9 = 1.51 nothing is found yet, and at 1.62 the pair is.
TEST_F(MiniHoPairsTest, BothHalvesFindThePairASecondAfterTheFlash) {
  Pick(1, 2);
  Advance(0.31);
  Pick(1, 1);
  EXPECT_EQ(Sounds("audio/aud_right"), 1);
  Advance(0.61);
  EXPECT_EQ(puzzle->found(), 0);
  Advance(0.9);
  EXPECT_EQ(puzzle->found(), 0);
  Advance(0.11);
  EXPECT_EQ(puzzle->found(), 1);
  EXPECT_FALSE(engine.scene.Exists(Half(1, 1)));
  EXPECT_FALSE(engine.scene.Exists(Half(1, 2)));
  // For pairs the hint names one half to use on the other, here those of pair 2, the next one
  // unfound.
  EXPECT_EQ(Hint()["use_obj"], Half(2, 1));
  EXPECT_EQ(Hint()["use_place"], Half(2, 2));
}

}  // namespace
}  // namespace curio::test
