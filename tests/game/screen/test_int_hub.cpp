/*
 * Exercises the operations that rooms reach through game.int_ and the key tasks of game.interface:
 * the input lock, the adding of widgets, the check whether an inventory item was dropped on a
 * target, and the task button with its dialog. The later fixtures register test widgets whose
 * operations read and write the fixture's own fields, so a test steers what the checked code sees
 * and records what it calls. A widget is registered before the adder that brings it in, and its
 * operations are in place once that adder has run.
 */
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using namespace game;

class IntHubTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    StartInterface();
  }
  // The lock has no flag of its own to ask here: it is the input flag of the blocker object
  // obj_int_lock.
  bool Blocked() { return Obj("obj_int_lock").input; }
};

TEST_F(IntHubTest, LockIsOneSwitchWithoutCount) {
  EXPECT_FALSE(Blocked());
  game.int_.Lock(false);  // releasing with nothing locked changes nothing
  EXPECT_FALSE(Blocked());
  game.int_.Lock(true);
  game.int_.Lock(true);
  EXPECT_TRUE(Blocked());
  game.int_.Lock(false);  // one release ends any number of locks
  EXPECT_FALSE(Blocked());
}

TEST_F(IntHubTest, LockedInputNeverReachesWhatLiesBelow) {
  std::vector<std::string> taps;
  MakeButton("spr_key", {100, 100, 40, 40}, taps);
  game.int_.Lock(true);
  // The point is the middle of the button's 40 x 40 rectangle at 100, 100, so nothing but the
  // blocker can keep the tap away.
  engine.input.Tap(120, 120);
  EXPECT_TRUE(taps.empty());
  // What the chapters place above the blocker stays clickable.
  MakeButton("obj_dialog_video", {100, 100, 40, 40}, taps, "kelm_interface").z = 1491;
  engine.input.Tap(120, 120);
  EXPECT_EQ(taps, std::vector<std::string>{"obj_dialog_video"});
  game.int_.Lock(false);
  // This button covers the same rectangle as spr_key, so it has to go before a tap can show that
  // the lower one is reachable again.
  engine.scene.Delete("obj_dialog_video");
  engine.input.Tap(120, 120);
  EXPECT_EQ(taps.back(), "spr_key");
}

// The lamp is red, r 1 and g 0, while the lock holds. The release sets g to 1, writes the seconds
// since the lock as text and stops the timer. The three objects are made before the lock is taken.
TEST_F(IntHubTest, CheatLampShowsHowLongTheLockLasted) {
  Make("tmr_cheater_current_lock", "kelm_interface");
  Make("spr_cheater_current_lock", "kelm_interface");
  Make("txt_cheater_current_lock_time", "kelm_interface");
  game.int_.Lock(true);
  EXPECT_EQ(Obj("spr_cheater_current_lock").g, 0);
  EXPECT_EQ(Obj("spr_cheater_current_lock").r, 1);
  Advance(2.5);
  game.int_.Lock(false);
  EXPECT_EQ(Obj("spr_cheater_current_lock").g, 1);
  EXPECT_EQ(Obj("txt_cheater_current_lock_time").text, "2.5");
  EXPECT_FALSE(engine.timers.Playing("tmr_cheater_current_lock"));
}

// The popup's Hide is set before WidgetAdd and game.interface.PopupHide is replaced after it. The
// call through game.int_ still reaches the first one, so a later replacement on the interface has
// no effect on int_.
TEST_F(IntHubTest, IntHoldsTheOperationsNotALookup) {
  int old_calls = 0, new_calls = 0;
  game.interface.widgets.popup.Hide = [&] { ++old_calls; };
  AddWidget("int_popup");
  game.interface.WidgetAdd(InterfaceWidget_Popup, 31, "");
  game.interface.PopupHide = [&] { ++new_calls; };
  game.int_.PopupHide();
  EXPECT_EQ(old_calls, 1);
  EXPECT_EQ(new_calls, 0);
}

TEST_F(IntHubTest, MembersAddedByWidgetsAreGoneAfterALevelSwitch) {
  // Set by hand in the way a widget adds its member. The level switch must clear it, since such a
  // function may hold on to a widget of the old level, while Lock and its blocker are there again
  // after StartInterface.
  game.int_.CreateDeployPlus = [](const std::string&) {};
  engine.SwitchLevel([this] { StartInterface(); });
  EXPECT_FALSE(static_cast<bool>(game.int_.CreateDeployPlus));
  EXPECT_TRUE(static_cast<bool>(game.int_.Lock));
  EXPECT_TRUE(engine.scene.Exists("obj_int_lock"));
}

TEST_F(IntHubTest, AddersRegisterTheirKindsWithTheirZ) {
  AddWidget("int_dialog_hint", {}, "assets/interface/int_dialog_hint");
  AddWidget("int_button_task", {}, "assets/interface/int_button_task");
  AddWidget("int_taskpanel_mini_ho", {}, "assets/interface/int_taskpanel_mini_ho");
  std::vector<std::string> loaded;
  for (const char* c :
       {"base", "default", "count", "pairs", "task_base", "task_symbol", "task_text", "task_count", "task_pairs"}) {
    const std::string path = std::string("assets/shared/mini_ho/mini_ho_") + c;
    engine.modules.Register(path, [this, path, &loaded] {
      // Keeps the part behind the last underscore, so mini_ho_base and mini_ho_task_base both give
      // "base". That is why base, count and pairs occur twice in the expected list, first for the
      // kind and then for its task panel.
      loaded.push_back(path.substr(path.rfind('_') + 1));
      return std::make_unique<GameModule>(game, path);
    });
  }
  game.int_.DialogHintAdd();
  game.interface.ButtonTaskAdd(22);
  game.int_.InitMiniHo(18);
  // The hint takes no z from its caller and comes up with 10, while the button and the mini_ho
  // panel get the number passed in.
  EXPECT_EQ(Widget("int_dialog_hint")->inits, std::vector<int>{10});
  EXPECT_EQ(Widget("int_button_task")->inits, std::vector<int>{22});
  EXPECT_EQ(Widget("int_taskpanel_mini_ho")->inits, std::vector<int>{18});
  EXPECT_TRUE(iface().IsAdded(InterfaceWidget_Dialog_Hint));
  EXPECT_TRUE(iface().IsAdded(InterfaceWidget_Button_Task));
  EXPECT_EQ(loaded, (std::vector<std::string>{"base", "default", "count", "pairs", "base", "symbol", "text", "count",
                                              "pairs"}));
}

// The deploy view and the task dialog as the drop test sees them.
class DropTest : public IntHubTest {
 protected:
  // The defaults describe a close-up that is fully open with the task dialog over it, the state in
  // which a drop counts; each test changes what it needs. The lambdas read the fields at every
  // call, so a change takes effect at once.
  bool on_screen = true, fading = false, dialog_shown = true;
  int dialog_hides = 0;
  std::string current = "deploy_inv_bag1";
  void SetUp() override {
    IntHubTest::SetUp();
    AddWidget(
        "int_deploy_inv",
        [this](TestWidget&) {
          DeployInvOps& d = game.interface.widgets.deploy_inv;
          d.IsOnScreen = [this] { return on_screen; };
          d.IsAnim = [this] { return fading; };
          d.GetCurrentName = [this] { return current; };
        },
        "assets/interface/int_deploy_inv");
    AddWidget(
        "int_dialog_task",
        [this](TestWidget&) {
          DialogTaskOps& t = game.interface.widgets.dialog_task;
          t.IsShown = [this] { return dialog_shown; };
          t.Hide = [this] {
            ++dialog_hides;
            dialog_shown = false;
          };
        },
        "assets/interface/int_dialog_task");
    game.int_.DeployInvAdd(9);
    game.interface.DialogTaskAdd(25);
    // The shard covers 0 to 20 and the target 10 to 30 on both axes, so they overlap in a 10 x 10
    // square. obj_far starts at 500 and touches neither.
    Make("inv_shard1", "kelm_interface", {0, 0, 20, 20});
    Make("obj_deploy_inv_bag1_use_shard1", "kelm_interface", {10, 10, 20, 20});
    Make("obj_far", "kelm_interface", {500, 500, 20, 20});
  }
};

TEST_F(DropTest, CountsOnlyOnTheCloseUpOnScreen) {
  EXPECT_EQ(game.int_.GetCurrentInv(), "deploy_inv_bag1");
  // The close-up name is taken from the target when it is not given.
  EXPECT_TRUE(game.int_.ObjIntersectCheck("inv_shard1", "obj_deploy_inv_bag1_use_shard1", ""));
  EXPECT_EQ(dialog_hides, 1);  // a counted drop closes the task dialog
  // Two refusals for different reasons: here the close-up is right but the objects do not overlap;
  // in the next line they overlap but the name given is not that of the close-up on screen.
  EXPECT_FALSE(game.int_.ObjIntersectCheck("inv_shard1", "obj_far", "deploy_inv_bag1"));
  EXPECT_FALSE(game.int_.ObjIntersectCheck("inv_shard1", "obj_deploy_inv_bag1_use_shard1", "deploy_inv_box1"));
  EXPECT_EQ(dialog_hides, 1);
}

TEST_F(DropTest, NothingCountsWhileFadingOrWithANoteOpen) {
  fading = true;
  EXPECT_FALSE(game.int_.ObjIntersectCheck("inv_shard1", "obj_deploy_inv_bag1_use_shard1", "deploy_inv_bag1"));
  fading = false;
  // An open note is stored under the room's name without its rm_ prefix, so rm_policestation1 is
  // looked up as policestation1. The lambda returns the address of this local, so erasing the key
  // below closes the note for the next check.
  Json notes = {{"policestation1", "policestation1"}};
  game.cmn.GetNoteScaleList = [&notes] { return &notes; };
  game.room.GetCurrent = [] { return std::string("rm_policestation1"); };
  EXPECT_FALSE(game.int_.ObjIntersectCheck("inv_shard1", "obj_deploy_inv_bag1_use_shard1", "deploy_inv_bag1"));
  notes.erase("policestation1");
  EXPECT_TRUE(game.int_.ObjIntersectCheck("inv_shard1", "obj_deploy_inv_bag1_use_shard1", "deploy_inv_bag1"));
}

TEST_F(DropTest, NoCloseUpWhileItOpens) {
  // The view still names deploy_inv_bag1 as its current one, yet GetCurrentInv answers with an
  // empty name until the view is on screen, and the drop is refused although the objects overlap.
  on_screen = false;
  EXPECT_EQ(game.int_.GetCurrentInv(), "");
  EXPECT_FALSE(game.int_.ObjIntersectCheck("inv_shard1", "obj_deploy_inv_bag1_use_shard1", "deploy_inv_bag1"));
}

// The task button and the task dialog as key tasks drive them.
class KeyTaskTest : public IntHubTest {
 protected:
  struct Button {
    bool active = false;
    std::string task;
  } button;
  std::vector<std::string> dialogs;
  bool dialog_shown = false;
  // Holds the callback given to the dialog's Show, so that a test decides when the dialog has
  // ended by calling it.
  Callback dialog_end;
  void SetUp() override {
    IntHubTest::SetUp();
    AddWidget(
        "int_button_task",
        [this](TestWidget&) {
          game.interface.widgets.button_task.Update = [this](bool active, const std::string& task) {
            button = {active, task};
          };
        },
        "assets/interface/int_button_task");
    AddWidget(
        "int_dialog_task",
        [this](TestWidget&) {
          DialogTaskOps& t = game.interface.widgets.dialog_task;
          t.IsShown = [this] { return dialog_shown; };
          // Records the card as "task state" and marks the dialog as shown at once; the second
          // callback is ignored.
          t.Show = [this](const std::string& task, const std::string& state, Callback end, Callback) {
            dialogs.push_back(task + " " + state);
            dialog_shown = true;
            dialog_end = std::move(end);
          };
          t.Hide = [this] {
            dialogs.push_back("hide");
            dialog_shown = false;
          };
        },
        "assets/interface/int_dialog_task");
    game.interface.ButtonTaskAdd(22);
    game.interface.DialogTaskAdd(25);
    game.cmn.PlayAudio = [this](const std::string& kind, const std::string& path, int, double, std::optional<double>) {
      sounds.push_back(kind + " " + path);
    };
  }
  std::vector<std::string> sounds;
};

TEST_F(KeyTaskTest, AddStoresShowsAndAnnounces) {
  game.interface.KeyTaskAdd("task_1_1", false, nullptr, nullptr);
  EXPECT_EQ(global()["task_current"], "task_1_1");
  EXPECT_TRUE(button.active);
  EXPECT_EQ(button.task, "task_1_1");
  EXPECT_EQ(sounds, std::vector<std::string>{"sfx audio/aud_global_task"});
  EXPECT_EQ(dialogs, std::vector<std::string>{"task_1_1 new_task"});
}

TEST_F(KeyTaskTest, AddWhileTheDialogIsOpenHandsTheNewCardOverAndClosesTheShownOne) {
  dialog_shown = true;
  // With the dialog open, the new card is passed to Show before Hide is called, and the recorded
  // order depends on that. The stored task and the button change right away, without waiting for
  // the shown card to go.
  game.interface.KeyTaskAdd("task_1_2", false, nullptr, nullptr);
  // The dialog keeps the card until the shown one has gone.
  EXPECT_EQ(dialogs, (std::vector<std::string>{"task_1_2 new_task", "hide"}));
  EXPECT_EQ(global()["task_current"], "task_1_2");
  EXPECT_EQ(button.task, "task_1_2");
}

// Nothing is stored, played or shown in this mode, so task_current stays absent rather than
// becoming "none".
TEST_F(KeyTaskTest, NothingInTheExpeditionMode) {
  game.prg.current = "exp";
  game.interface.KeyTaskAdd("task_1_1", false, nullptr, nullptr);
  EXPECT_FALSE(global().contains("task_current"));
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(KeyTaskTest, UpdateShowsTheButtonOnlyForARealTask) {
  // The absent case has to come first, because the stored task is not removed between rows. "none"
  // is handed on to the button as its task but leaves it inactive, just as an absent task does.
  for (auto [stored, active] : {std::pair<const char*, bool>{nullptr, false}, {"none", false}, {"task_2_3", true}}) {
    if (stored) global()["task_current"] = stored;
    // The button starts with the opposite state and a task no row uses, so a KeyUpdate that never
    // reached the widget would fail the checks.
    button = {!active, "?"};
    game.interface.KeyUpdate();
    EXPECT_EQ(button.active, active) << (stored ? stored : "absent");
    EXPECT_EQ(button.task, stored ? stored : "");
  }
}

// The next task is stored and put on the button at once, but its card waits: it is shown from the
// end callback of the done card. Without a next task, "none" is stored and the button goes
// inactive.
TEST_F(KeyTaskTest, DoneShowsTheDoneTaskThenTheNextOne) {
  global()["task_current"] = "task_1_1";
  game.interface.KeyTaskDone(true, "task_1_2", nullptr);
  EXPECT_EQ(dialogs, std::vector<std::string>{"task_1_1 done_task"});
  EXPECT_EQ(global()["task_current"], "task_1_2");
  EXPECT_TRUE(button.active);
  // Plays the closing of the dialog in two steps: it no longer counts as shown, and then its end
  // callback runs. In the other order the next card would meet a dialog that is still open.
  dialog_shown = false;
  ASSERT_TRUE(dialog_end);
  dialog_end();
  EXPECT_EQ(dialogs.back(), "task_1_2 new_task");
  game.interface.KeyTaskDone(false, "", nullptr);
  EXPECT_EQ(global()["task_current"], "none");
  EXPECT_FALSE(button.active);
}

}  // namespace
}  // namespace curio::test
