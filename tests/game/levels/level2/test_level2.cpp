// The chapter 2 script and inventory module: the game screen, the chapter description, a new start and a saved
// game, the mother's dialogues and the part counters (the tutorial and the bonus finds kept: test_chapter_start).
#include "game/levels/level2/level2_chapter.hpp"
#include "game/rooms/room_steps.hpp"
#include "game/screen/int_button_skull.hpp"
#include "tests/support/cameo_button.hpp"
#include "tests/game/levels/level2/chapter2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using Widget = std::pair<std::string, std::optional<int>>;

// The stand-in interface that also records the widgets the chapter adds and the key tasks it sets, and that has
// the cameo button itself.
class Level2ScreenInterface : public FakeInterface {
 public:
  // The widget and task lists are held by reference, so whoever passes them in must outlive this
  // interface. An interface built a second time would append to the same lists, not start them
  // afresh.
  Level2ScreenInterface(game::Game& g, InterfaceRecord& rec, std::vector<Widget>& widgets,
                        std::vector<std::string>& tasks)
      : FakeInterface(g, rec), widgets_(widgets), tasks_(tasks) {}
  // The base class sets itself up first, so the recorders assigned below are the hooks left in
  // place when Init returns.
  void Init() override {
    FakeInterface::Init();
    // The lambdas capture this alias by reference, which binds them to the vector itself and not
    // to the local name. They stay usable after Init returns, as long as the vector lives.
    auto& w = widgets_;
    // Only the kind and the z are recorded and the last string is dropped. A widget added without
    // a z keeps nullopt, which compares unequal to every number.
    game.int_.WidgetAdd = [&w](const std::string& kind, std::optional<int> z, const std::string&) {
      w.emplace_back(kind, z);
    };
    // This hook is given no kind, so a fixed name is written for it. That puts its entry in the
    // same ordered list as the widgets above, and the tests can check the order across both.
    game.int_.ButtonLockAdd = [&w](std::optional<int> z) { w.emplace_back("int_button_lock", z); };
    game.int_.DeployInvAdd = [&w](std::optional<int> z) { w.emplace_back("int_deploy_inv", z); };
    // Besides recording, this builds a working cameo button, which the dialogue tests then
    // activate and click. It captures this, so the hook must not be called once the interface is
    // destroyed.
    game.int_.InitButtonSkull = [&w, this](std::optional<int> z) {
      w.emplace_back("int_button_skull", z);
      InitCameoButton(engine(), z);
    };
    game.int_.ScreensaversAdd = [&w](std::optional<int> z) { w.emplace_back("int_screensavers", z); };
    auto& t = tasks_;
    // Only the task's name is kept. Neither callback is ever called here, so a test sees that a
    // task was set but nothing that would follow from it.
    game.interface.KeyTaskAdd = [&t](const std::string& task, bool, game::Callback, game::Callback) {
      t.push_back(task);
    };
  }

 private:
  std::vector<Widget>& widgets_;
  std::vector<std::string>& tasks_;
};

class Level2Test : public Chapter2Test {
 protected:
  std::vector<Widget> widgets;
  std::vector<std::string> tasks;
  std::vector<game::CharacterDialogue> dialogues;

  // Both registrations have to precede the start. The interface is given as a factory that runs
  // later and then receives this fixture's own lists.
  void BeforeStart() override {
    RegisterCameoButton(game);
    engine.modules.Register(game::path::kInterface,
                            [this] { return std::make_unique<Level2ScreenInterface>(game, ui, widgets, tasks); });
  }
  void StandIns() override {
    Chapter2Test::StandIns();
    // The conversation is recorded and not played, so it never ends by itself: a test has to call
    // skip or EndDialogue to go on.
    game.cmn.DialogCharacterStart = [this](const game::CharacterDialogue& d) { dialogues.push_back(d); };
  }
  game::IntButtonSkull& cameo() { return *engine.modules.Get<game::IntButtonSkull>("int_button_skull"); }
  // Runs a dialogue's end as the conversation service does, to the end of the cameo's disappearance.
  void EndDialogue(const game::CharacterDialogue& d) { EndCameoDialogue(engine, d); }
};

TEST_F(Level2Test, ANewStartBuildsTheScreenAndTheChapterAndEntersTheOtherPortalWithTheStartItems) {
  Enter();
  // An ASSERT, because the fixed indices below go up to 24 and a shorter list would be read out of
  // range. With at least 26 entries, the last one is also distinct from index 24.
  ASSERT_GE(widgets.size(), 26u);
  EXPECT_EQ(widgets[0], (Widget{"InterfaceWidget_Pause", 1800}));
  EXPECT_EQ(widgets[19], (Widget{"InterfaceWidget_Window", std::nullopt}));
  EXPECT_EQ(widgets[22], (Widget{"int_button_lock", std::nullopt}));
  EXPECT_EQ(widgets[23], (Widget{"int_deploy_inv", 9}));
  EXPECT_EQ(widgets[24], (Widget{"int_button_skull", 23}));
  EXPECT_EQ(widgets.back(), (Widget{"int_screensavers", 22}));

  EXPECT_EQ(game.game.room_names, game::Level2Chapter().ModuleNames());
  EXPECT_EQ(game.game.room_names.front(), "ho_whoarethesepeople2");
  EXPECT_EQ(game.game.room_names[6], "rm_anotherportal2");
  const auto& rows = game.game.progress_names;
  EXPECT_EQ(rows[0].event, "beg_level2");
  EXPECT_EQ(rows[11].event, "get_silvermirror2_1");
  EXPECT_EQ(rows[11].needs, (std::vector<std::string>{"use_stoneear2", "use_claypot2"}));
  EXPECT_EQ(rows[15].event, "use_hacksawtail2");
  EXPECT_EQ(rows[15].owner, "inv_brokenhacksaw2");
  EXPECT_EQ(rows.back().event, "get_screensaver_2_6");
  EXPECT_TRUE(rows.back().no_needs);

  // The check runs one way: every progress row needs its entry in the track, while the track may
  // hold further entries.
  for (const auto& r : rows) EXPECT_TRUE(track().contains(r.event)) << r.event;
  EXPECT_EQ(track()["see_tutorial"]["state"]["pages"].size(), 18u);
  EXPECT_EQ(track()["see_tutorial"]["state"]["currentpage"], "tutorial_start");
  EXPECT_EQ(track()["common"]["chapter"], "level2");
  EXPECT_EQ(game.room.GetCurrent(), "rm_anotherportal2");
  for (const char* item : {"inv_kerchief2", "inv_umbrella2", "inv_brokenhacksaw2"}) EXPECT_TRUE(Holds(item)) << item;
  EXPECT_TRUE(ui.no_object.empty());

  // The cameo button is there and may start dialogues; the mother's hints point at it.
  EXPECT_TRUE(cameo().IsEnabled());
  EXPECT_EQ(rules().hint["dlg_level2_inv_mother2_2"]["clk_obj"], "obj_int_button_skull");
  EXPECT_EQ(rules().hint["dlg_level2_inv_mother2_2"]["room"], "int_button_skull");
}

TEST_F(Level2Test, ASavedGameOfTheChapterLoadsInItsRoomWithTheGiftsBack) {
  Enter();
  for (const char* e : {"win_whoarethesepeople2", "dlg_level2_inv_mother2_1", "get_ladyaspicture2", "get_taxinumber2"})
    SetDone(e);
  track()["common"]["currentroom"] = "rm_ladyashouse2";
  // Emptied before the load, so the items found afterwards can only have come from the load
  // itself. The number's event is not among those set done, which is why it must stay absent.
  ui.inventory.clear();
  Reload();
  EXPECT_EQ(game.room.GetCurrent(), "rm_ladyashouse2");
  EXPECT_EQ(track()["common"]["chapter"], "level2");
  EXPECT_TRUE(Holds("inv_ladyaspicture2"));
  EXPECT_TRUE(Holds("inv_taxinumber2"));
  EXPECT_FALSE(Holds("inv_number42"));
  // The dialogue held is not offered again: its holder is gone and the cameo rests.
  EXPECT_FALSE(Has("dlg_level2_inv_mother2_1"));
  EXPECT_TRUE(Has("dlg_level2_inv_mother2_2"));
  EXPECT_FALSE(cameo().IsActive());
}

TEST_F(Level2Test, TheFirstDialogueHandsOverAtItsThirdPhraseGivesTwoGiftsAndTheNextTask) {
  Enter();
  tasks.clear();  // the first visit's own
  SetDone("win_whoarethesepeople2");
  cameo().Activate();
  game.cmn.ButtonSkullClick();
  EXPECT_TRUE(ui.locked);
  EXPECT_EQ(engine.scene.At("dlg_level2_inv_mother2_1").parent->name, "rm_anotherportal2");
  // The lock is checked on both sides of this step: it holds during the fade-in, and the dialogue
  // is handed over by the time it is released.
  engine.Advance(1.51);
  EXPECT_FALSE(ui.locked);
  ASSERT_EQ(dialogues.size(), 1u);
  // A copy, so it stays valid if another dialogue start makes the vector reallocate.
  const game::CharacterDialogue d = dialogues[0];
  EXPECT_EQ(d.object, "mother2_1");
  EXPECT_EQ(d.owner, "level2_inv");
  EXPECT_EQ(d.phrases, 3);
  EXPECT_TRUE(d.switch_phrase);

  // Phrases count from 1. The second of the three still shows the static mother, and only the
  // third hides her and starts the giving animation.
  inv().SwitchFrase("mother2_1", 2);
  EXPECT_EQ(Alpha("anm_level2_inv_mother2_1_mother_static"), 1);
  inv().SwitchFrase("mother2_1", 3);
  EXPECT_EQ(Alpha("anm_level2_inv_mother2_1_mother_static"), 0);
  // The extra 0.01 carries the clock past the end of an animation of the default length, so that
  // whatever its end triggers has run before the check.
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_EQ(engine.scene.At("obj_level2_inv_mother2_1_mother_give_lipsink").parent->name,
            "anm_level2_inv_mother2_1_mother_give");

  EndDialogue(d);
  EXPECT_TRUE(Holds("inv_ladyaspicture2"));
  EXPECT_TRUE(Holds("inv_taxinumber2"));
  for (const char* e : {"dlg_level2_inv_mother2_1", "get_ladyaspicture2", "get_taxinumber2"}) EXPECT_TRUE(Done(e)) << e;
  EXPECT_EQ(captions.back(), "bbt_level2_dlg_mother2_1");
  // The list was cleared after the start, so this also fails if the task is set twice.
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_2_2"}));
  game.cmn.CallEventHandler("dlg_level2_inv_mother2_1_end", "");
  EXPECT_FALSE(Has("dlg_level2_inv_mother2_1"));
  EXPECT_FALSE(cameo().IsActive());

  // Until the other store is opened the button only answers idly.
  cameo().Activate();
  game.cmn.ButtonSkullClick();
  // The list is not cleared between the clicks: a count still at 1 means that the second click
  // started no dialogue.
  EXPECT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(captions.back(), "bbt_button_skull_idle");
}

TEST_F(Level2Test, SkippingAtTheFirstPhraseStillGivesTheGiftsAndTheTask) {
  Enter();
  tasks.clear();  // the first visit's own
  SetDone("win_whoarethesepeople2");
  cameo().Activate();
  game.cmn.ButtonSkullClick();
  engine.Advance(1.51);
  ASSERT_EQ(dialogues.size(), 1u);
  // No phrase was switched before this, so the skip itself has to bring the scene to the state of
  // the hand-over, with the ghost under the giving animation.
  dialogues[0].skip();
  EXPECT_EQ(Alpha("vid_level2_inv_mother2_1_1_skip"), 1);
  EXPECT_EQ(Alpha("vid_level2_inv_mother2_1_3_skip"), 1);
  EXPECT_EQ(engine.scene.At("anm_level2_inv_mother2_1_mother_ghost_1").parent->name,
            "anm_level2_inv_mother2_1_mother_give");
  EndDialogue(dialogues[0]);
  EXPECT_TRUE(Done("get_taxinumber2"));
  EXPECT_TRUE(Done("dlg_level2_inv_mother2_1"));
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_2_2"}));
}

// The second dialogue has one phrase: the hand-over comes right after the fade-in.
TEST_F(Level2Test, TheSecondDialogueHandsOverAtOnceAndGivesTheNumber) {
  Enter();
  tasks.clear();  // the first visit's own
  SetDone("win_whoarethesepeople2");
  SetDone("dlg_level2_inv_mother2_1");
  // The opened store is needed too: with only the first dialogue done, a click gives just the idle
  // caption.
  SetDone("opn_anotherstore2");
  cameo().Activate();
  game.cmn.ButtonSkullClick();
  engine.Advance(1.51);
  ASSERT_EQ(dialogues.size(), 1u);
  EXPECT_EQ(dialogues[0].object, "mother2_2");
  EXPECT_EQ(dialogues[0].phrases, 1);
  // The sound has been requested without any SwitchFrase call, since a dialogue of one phrase has
  // no later phrase to start the hand-over.
  EXPECT_EQ(engine.audio.CountRequests("play", "assets/audio/aud_game_take_1"), 1);
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_EQ(Alpha("anm_level2_inv_mother2_2_mother_hand"), 0);
  EndDialogue(dialogues[0]);
  EXPECT_TRUE(Holds("inv_number42"));
  EXPECT_TRUE(Done("get_number42"));
  EXPECT_EQ(captions.back(), "bbt_level2_dlg_mother2_2");
  // Unlike the first dialogue, this one sets no further task.
  EXPECT_TRUE(tasks.empty());
}

TEST_F(Level2Test, TheCountersShowTheFoundPartsOfEachMultiPartItem) {
  Enter();
  // Parts 2 and 5 are chosen with gaps, so the count must come from the parts done and not from
  // the highest number: two done events give "2/5", and the sprite of part 1 stays hidden.
  SetDone("get_ritualcandle2_2");
  SetDone("get_ritualcandle2_5");
  game::UpdatePartCounter(game, "ritualcandle2");
  EXPECT_EQ(engine.scene.At("txt_inv_ritualcandle2_count").text, "2/5");
  EXPECT_EQ(Alpha("spr_inv_ritualcandle2_2"), 1);
  EXPECT_EQ(Alpha("spr_inv_ritualcandle2_5"), 1);
  EXPECT_EQ(Alpha("spr_inv_ritualcandle2_1"), 0);
  SetDone("get_silvermirror2_1");
  game::UpdatePartCounter(game, "silvermirror2");
  EXPECT_EQ(engine.scene.At("txt_inv_silvermirror2_count").text, "1/2");
  // With no part found the counter still shows its text, "0/4", and is not left blank.
  game::UpdatePartCounter(game, "chestslider2");
  EXPECT_EQ(engine.scene.At("txt_inv_chestslider2_count").text, "0/4");
}

}  // namespace
}  // namespace curio::test
