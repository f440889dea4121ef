// The current-task button and the task dialog: key tasks open the card, it types its text, stays 5 s and fades
// away with its end operation; a card asked for while another is up waits for it.
#include "game/screen/int_button_task.hpp"
#include "game/screen/int_dialog_task.hpp"
#include "game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

using game::IntDialogTask;

// Each test walks one card through fade in (0.5 s), typing (0.75 s for eight letters), the stay
// and fade out (0.5 s), mostly stepping a hundredth past a boundary so that rounding cannot decide
// the result.
class TaskDialogTest : public PlayTest {
 protected:
  // Hides the fixture's Play() and extends it: the game must run before the texts are set and the
  // two widgets are added.
  void Play() {
    PlayTest::Play();
    // Eight letters: the typing writes one every 0.75 / 8 s.
    engine.strings.Set("str_dialog_task_task_1_1", "Find it.");
    // Eight letters again, so that one typing time serves both tasks.
    engine.strings.Set("str_dialog_task_task_1_2", "Open it.");
    game.interface.ButtonTaskAdd(22);
    game.interface.DialogTaskAdd(25);
  }
  // Dereferences the looked-up module unchecked, so a test calls it only after Play() has added
  // the dialog.
  IntDialogTask& dialog() { return *engine.modules.Get<IntDialogTask>(IntDialogTask::kName); }
  engine::Object& Card() { return engine.scene.At(IntDialogTask::kCard); }
  engine::Object& Button() { return engine.scene.At(game::IntButtonTask::kArea); }
  std::string Header() { return engine.scene.At(IntDialogTask::kHeader).text_key; }
  std::string Shown() { return engine.scene.At(IntDialogTask::kDescription).text_key; }
  // The lock is an object over the screen: it blocks while it takes input itself.
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
  // Fade in and typing.
  void Open() { Advance(0.5 + 0.76); }
};

TEST_F(TaskDialogTest, ANewTaskFadesInTypesStaysFiveSecondsAndFadesOut) {
  Play();
  int ends = 0;
  game.interface.KeyTaskAdd(
      "task_1_1", true, [&ends] { ++ends; }, nullptr);
  EXPECT_EQ(global()["task_current"], "task_1_1");
  EXPECT_TRUE(Button().visible);
  EXPECT_FALSE(Button().input);  // off from the show until the typing ends
  EXPECT_EQ(Header(), "str_dialog_task_header_new_task");
  EXPECT_TRUE(Locked());
  Advance(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Card().input);
  // The flag does not mean visible: it turns true when the typing ends and false when the fade out
  // is over.
  EXPECT_FALSE(dialog().show);
  // Only 0.01 s of typing has passed, far less than one 0.094 s interval, so the first letter
  // comes without a wait.
  EXPECT_EQ(engine.scene.At(IntDialogTask::kDescription).text, "F");
  Advance(0.76);
  EXPECT_TRUE(dialog().show);
  // While typing, the letters go to the object's text; the finished card carries the string's key
  // instead.
  EXPECT_EQ(Shown(), "str_dialog_task_task_1_1");
  EXPECT_TRUE(Button().input);
  Advance(4.9);
  EXPECT_TRUE(dialog().show);
  Advance(0.11);  // the 5 s are over: the card fades out
  EXPECT_TRUE(Locked());
  // The end operation waits for the fade out to finish, not for its start.
  EXPECT_EQ(ends, 0);
  Advance(0.51);
  EXPECT_FALSE(dialog().show);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Card().input);
  EXPECT_EQ(Card().alpha, 0);
  EXPECT_EQ(ends, 1);
}

// The card holds the input lock under its own name, so it leaves the lock to a step that holds it: a character
// conversation under which a key task is given, and a use whose drop closed the card that was on screen.
TEST_F(TaskDialogTest, ACardLeavesTheInputLockToTheStepThatHoldsIt) {
  Play();
  // The step's own lock, taken before the card adds its lock.
  game.int_.Lock(true);
  int ends = 0;
  game.interface.KeyTaskAdd(
      "task_1_1", true, [&ends] { ++ends; }, nullptr);
  // One step for each phase: fade in, typing, stay, fade out. The card gives up its own lock twice
  // on the way, and neither time may free the input.
  for (double step : {0.51, 0.76, 5.0, 0.6}) {
    Advance(step);
    EXPECT_TRUE(Locked()) << step;
  }
  EXPECT_FALSE(dialog().show);
  EXPECT_EQ(ends, 1);
  game.int_.Lock(false);
  EXPECT_FALSE(Locked());

  game.interface.KeyTaskAdd("task_1_2", true, nullptr, nullptr);
  Open();
  ASSERT_TRUE(dialog().show);
  EXPECT_FALSE(Locked());
  // The other order: the lock is taken while the card is already up and has released its own.
  game.int_.Lock(true);
  game.interface.DialogTaskHide();
  Advance(0.6);
  EXPECT_FALSE(dialog().show);
  EXPECT_TRUE(Locked());
  game.int_.Lock(false);
  EXPECT_FALSE(Locked());
}

// At 0.55 s the fade in is over and the typing has run 0.05 s, so the first press falls among the
// letters.
TEST_F(TaskDialogTest, APressWhileTypingShowsTheWholeTextAndTheNextPressHides) {
  Play();
  game.interface.KeyTaskAdd("task_1_1", true, nullptr, nullptr);
  Advance(0.55);
  engine.scene.Fire(IntDialogTask::kCard, engine::Trigger::Down);
  EXPECT_TRUE(dialog().show);
  EXPECT_EQ(Shown(), "str_dialog_task_task_1_1");
  // Well under the 5 s stay, so the card can only be closed by the press that follows.
  Advance(1);
  engine.scene.Fire(IntDialogTask::kCard, engine::Trigger::Down);
  Advance(0.51);
  EXPECT_FALSE(dialog().show);
}

// The same press closes a card that is up, running its end operation, and opens the current task
// when none is.
TEST_F(TaskDialogTest, TheButtonOpensTheCurrentTaskAndClosesTheCard) {
  Play();
  int ends = 0;
  game.interface.KeyTaskAdd(
      "task_1_1", true, [&ends] { ++ends; }, nullptr);
  Open();
  engine.scene.Fire(game::IntButtonTask::kArea, engine::Trigger::Down);
  Advance(0.51);
  EXPECT_FALSE(dialog().show);
  EXPECT_EQ(ends, 1);
  engine.scene.Fire(game::IntButtonTask::kArea, engine::Trigger::Down);
  EXPECT_EQ(Header(), "str_dialog_task_header_current_task");
  Open();
  EXPECT_TRUE(dialog().show);
  EXPECT_EQ(Shown(), "str_dialog_task_task_1_1");
}

// The first call falls in the fade in, the second at 0.6 s in the typing. At 1.3 s the card is
// complete, as if neither had been made.
TEST_F(TaskDialogTest, ClosingThroughTheFrameworkBeforeTheTypingEndsDoesNothing) {
  Play();
  game.interface.KeyTaskAdd("task_1_1", true, nullptr, nullptr);
  Advance(0.3);
  game.interface.DialogTaskHide();
  Advance(0.3);
  game.interface.DialogTaskHide();
  Advance(0.7);
  EXPECT_TRUE(dialog().show);
  EXPECT_EQ(Card().alpha, 1);
}

TEST_F(TaskDialogTest, AKeyTaskThatArrivesWhileACardShowsComesAfterItWithItsOperations) {
  Play();
  std::vector<std::string> ran;
  game.interface.KeyTaskAdd(
      "task_1_1", true, [&ran] { ran.push_back("end 1"); }, nullptr);
  Open();
  game.interface.KeyTaskAdd(
      "task_1_2", true, [&ran] { ran.push_back("end 2"); }, [&ran] { ran.push_back("exec 2"); });
  // The current task changes at once; only its card has to wait.
  EXPECT_EQ(global()["task_current"], "task_1_2");
  // A fully shown card does not sit out its 5 s when another is asked for: it fades at once.
  Advance(0.51);  // the first card has faded out, the second fades in
  EXPECT_EQ(ran, std::vector<std::string>{"end 1"});
  EXPECT_EQ(Header(), "str_dialog_task_header_new_task");
  Open();
  EXPECT_TRUE(dialog().show);
  EXPECT_EQ(Shown(), "str_dialog_task_task_1_2");
  Advance(5.01 + 0.51);
  // The end operation runs in place of the follow-up, which stays for a later card.
  EXPECT_EQ(ran, (std::vector<std::string>{"end 1", "end 2"}));
  EXPECT_FALSE(dialog().show);
}

// A card still fading in is not cut short: it types, stays its full time and fades before the
// second starts. With no end operation given, each card runs its follow-up when it closes.
TEST_F(TaskDialogTest, ACardAskedForWhileOneFadesInWaitsForIt) {
  Play();
  std::vector<std::string> ran;
  game.interface.KeyTaskAdd("task_1_1", true, nullptr, [&ran] { ran.push_back("exec 1"); });
  Advance(0.2);
  game.interface.KeyTaskAdd("task_1_2", true, nullptr, [&ran] { ran.push_back("exec 2"); });
  Open();
  EXPECT_EQ(Shown(), "str_dialog_task_task_1_1");
  Advance(5.01 + 0.51);
  EXPECT_EQ(ran, std::vector<std::string>{"exec 1"});
  Open();
  EXPECT_EQ(Shown(), "str_dialog_task_task_1_2");
  Advance(5.01 + 0.51);
  EXPECT_EQ(ran, (std::vector<std::string>{"exec 1", "exec 2"}));
}

TEST_F(TaskDialogTest, ADoneTaskChainRunsTheFollowUpOnceAtTheEnd) {
  Play();
  global()["task_current"] = "task_1_1";
  int execs = 0;
  game.interface.KeyTaskDone(true, "task_1_2", [&execs] { ++execs; });
  EXPECT_EQ(Header(), "str_dialog_task_header_done_task");
  Open();
  Advance(5.01 + 0.51);
  // The done card has closed and the new task's card has begun; the follow-up belongs to the
  // second one.
  EXPECT_EQ(execs, 0);
  EXPECT_EQ(Header(), "str_dialog_task_header_new_task");
  Open();
  Advance(5.01 + 0.51);
  EXPECT_EQ(execs, 1);
}

TEST_F(TaskDialogTest, KeyUpdateAndTheWideScreenPlaceTheButton) {
  Play();
  EXPECT_FALSE(Button().visible);
  // Written straight into the saved state, so the button appears only through KeyUpdate().
  global()["task_current"] = "task_2_3";
  game.interface.KeyUpdate();
  EXPECT_TRUE(Button().visible);
  EXPECT_TRUE(Button().active);
  EXPECT_EQ(engine.scene.At("int_button_task").x, 70);
  ASSERT_TRUE(Button().input_rect);
  EXPECT_EQ(Button().input_rect->y, -25);
  engine.settings.app_width = 1366;
  // A changed width alone moves nothing here; this command makes the button place itself again.
  engine.bus.Send(game::Command_Interface_UpdateTextures, Json::object());
  EXPECT_EQ(engine.scene.At("int_button_task").x, 40);
  EXPECT_EQ(engine.scene.At("obj_int_button_task_diary").alpha, 1);
  EXPECT_EQ(Button().input_rect->y, -120);
  // The wide area runs from -120 to 20.
  EXPECT_EQ(Button().input_rect->h, 140);
}

// The two diary pictures swap their alpha within 0.31 s, and each sound must have played exactly
// once.
TEST_F(TaskDialogTest, HoverOpensTheStripAndTheDiaryWithItsSounds) {
  Play();
  engine.scene.Fire(game::IntButtonTask::kArea, engine::Trigger::Enter);
  Advance(0.31);
  EXPECT_EQ(engine.scene.At("spr_int_button_task_diary_opened").alpha, 1);
  EXPECT_EQ(engine.scene.At("spr_int_button_task_diary_closed").alpha, 0);
  EXPECT_EQ(Sounds("assets/audio/aud_buttonmap_enter"), 1);
  engine.scene.Fire(game::IntButtonTask::kArea, engine::Trigger::Leave);
  Advance(0.31);
  EXPECT_EQ(engine.scene.At("spr_int_button_task_diary_opened").alpha, 0);
  EXPECT_EQ(engine.scene.At("spr_int_button_task_diary_closed").alpha, 1);
  EXPECT_EQ(Sounds("assets/audio/aud_buttonmap_leave"), 1);
}

}  // namespace
}  // namespace curio::test
