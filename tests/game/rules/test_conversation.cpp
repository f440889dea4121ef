// Character dialogues: phrase by phrase with voices and lip-sync videos, continue and skip, the owner hearing of
// every phrase, the end with the event done and the end callback, and the continue area's caption.
#include "game/rules/conversation.hpp"
#include "game/rules/screen_fixture.hpp"

namespace curio::test {
namespace {

// A room or inventory module that records the phrases it hears of.
class TalkModule : public game::RoomModule {
 public:
  // Creates the module's scene object only if it is missing, so the room's existing object is
  // kept. Declare() announces the phrase hook that this class overrides. The list is held by
  // reference and shared by both modules, which keeps the order of calls across owners.
  TalkModule(game::Game& g, std::string name, std::vector<std::string>& heard)
      : game::RoomModule(g, std::move(name)), heard_(heard) {
    if (!engine().scene.Exists(Name())) engine().scene.Create(Name(), engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    Declare({game::RoomOp::SwitchFrase});
  }
  // An entry names the listener, the dialogue and the phrase, as in rm_a:chris1_1:1, so a call to
  // the wrong owner shows as a different prefix.
  void SwitchFrase(const std::string& dialogue, int line) override {
    heard_.push_back(Name() + ":" + dialogue + ":" + std::to_string(line));
  }

 private:
  std::vector<std::string>& heard_;
};

// The conversation runs through the real rules and the real frame. Tests press the frame's areas
// and step the clock over the fades, then read the scene, the audio and the two lists.
class Conversation : public ScreenTest {
 protected:
  std::vector<std::string> heard;
  std::vector<std::string> ends;

  void SetUp() override {
    ScreenTest::SetUp();
    // Registered ahead of Play(), so that the room comes up with the recording module. The
    // inventory is not opened by Play() and is loaded by hand below.
    engine.modules.Register(game::ModulePath("level1", "rm_a"),
                            [this] { return std::make_unique<TalkModule>(game, "rm_a", heard); });
    engine.modules.Register("test/level1_inv",
                            [this] { return std::make_unique<TalkModule>(game, "level1_inv", heard); });
    Play();
    engine.modules.Load("test/level1_inv");
  }

  // The holder, the lip-sync videos of n phrases and a character with a video of its own.
  void Scene(const std::string& owner, const std::string& name, int phrases) {
    // Object names are built from owner and dialogue: a and chris1_1 give dlg_a_chris1_1 and
    // vid_a_chris1_1_1. The rules find the objects by these names, so a change here breaks the
    // lookup.
    const std::string base = owner + "_" + name;
    Make("dlg_" + base, "rm_a");
    // Phrases count from 1. The videos start transparent, so an alpha of 1 later proves that the
    // phrase brought its video up.
    for (int i = 1; i <= phrases; ++i) Make("vid_" + base + "_" + std::to_string(i), "dlg_" + base).alpha = 0;
    Make("obj_" + base + "_characters", "dlg_" + base);
    Make("obj_" + base + "_chris", "obj_" + base + "_characters");
    Make("vid_" + base + "_chris_idle", "obj_" + base + "_chris");
  }
  // Returns with the first phrase on screen and input open. The skip function is taken by value
  // and moved into the description, like the two closing functions.
  void Talk(const std::string& owner, const std::string& name, int phrases, game::Callback on_end = {},
            std::function<void(game::Callback)> before_end = {}, game::Callback skip = {}) {
    Scene(owner, name, phrases);
    game::CharacterDialogue d;
    d.object = name;
    d.owner = owner;
    d.phrases = phrases;
    d.skip = std::move(skip);
    d.switch_phrase = true;
    d.on_end = std::move(on_end);
    d.before_end = std::move(before_end);
    game.cmn.DialogCharacterStart(d);
    Advance(0.61);  // the frame fades in
  }
  // The wait covers both 0.4 s halves of a phrase change, and also the 0.6 s hide after the last
  // phrase. The holder's own 0.3 s fade comes on top, so tests add 0.31 after the final press.
  void Continue() {
    engine.scene.Fire("obj_int_dialog_character_input", engine::Trigger::Down);
    Advance(0.81);  // the phrase change, or the hide
  }
  // Leaves the clock alone, so two presses can fall in the same moment.
  void Skip() { engine.scene.Fire("obj_int_dialog_character_skip", engine::Trigger::Down); }
  game::ConversationRules& talk() { return *rules().conversation; }
  std::string Phrase() { return engine.scene.At("txt_int_dialog_character").text_key; }
  std::string Label() { return engine.scene.At("txt_int_dialog_character_continue").text_key; }
  // The screen is locked while the lock object takes the input in place of what lies under it.
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
  bool Done(const std::string& event) { return game.cmn.IsEventDone(event); }
};

TEST_F(Conversation, PhraseByPhraseWithVoicesVideosAndTheRoomHearingEach) {
  Talk("a", "chris1_1", 3, [this] { ends.push_back("end"); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Phrase(), "str_a_chris1_1_1");
  // The voice's name leaves out the room's prefix, which the text and the video keep:
  // aud_chris1_1_1_voc beside str_a_chris1_1_1.
  EXPECT_EQ(Plays("audio/level1/voc/aud_chris1_1_1_voc"), 1);
  EXPECT_TRUE(engine.video.Playing("vid_a_chris1_1_1"));
  EXPECT_EQ(engine.scene.At("vid_a_chris1_1_1").alpha, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"rm_a:chris1_1:1"}));

  Continue();
  EXPECT_EQ(Phrase(), "str_a_chris1_1_2");
  EXPECT_EQ(Plays("audio/level1/voc/aud_chris1_1_2_voc"), 1);
  // The old phrase's video is both stopped and hidden, so two mouths are not seen at once.
  EXPECT_FALSE(engine.video.Playing("vid_a_chris1_1_1"));
  EXPECT_EQ(engine.scene.At("vid_a_chris1_1_1").alpha, 0);
  EXPECT_TRUE(engine.video.Playing("vid_a_chris1_1_2"));
  Continue();
  EXPECT_EQ(heard.back(), "rm_a:chris1_1:3");
  EXPECT_TRUE(ends.empty());

  Continue();  // past the last phrase: the frame hides, the holder fades
  Advance(0.31);
  EXPECT_TRUE(Done("dlg_a_chris1_1"));
  EXPECT_EQ(ends, std::vector<std::string>{"end"});
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(engine.scene.ParentName("dlg_a_chris1_1").empty());
  // The phrase number and the text are cleared at the end; left over, they would leak into the
  // next conversation.
  EXPECT_FALSE(talk().phrase().has_value());
  EXPECT_TRUE(rules().answer_text.empty());
  // Still three: the press that ends the conversation is not announced as a fourth phrase.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Conversation, OnePhraseEndsOnTheFirstContinueWithTheEndEventWhenNoCallbackIsGiven) {
  int end_handlers = 0;
  game.cmn.AddSubscriber(
      "dlg_a_chris1_2_end", [&end_handlers] { ++end_handlers; }, "");
  Talk("a", "chris1_2", 1);
  Continue();
  Advance(0.31);
  EXPECT_TRUE(Done("dlg_a_chris1_2"));
  EXPECT_EQ(end_handlers, 1);
  // With a callback the end event is not fired.
  Talk("a", "chris1_3", 1, [this] { ends.push_back("end"); });
  // Subscribed after the start but before the end, which is when the event would fire. The count
  // staying at 1 shows that the callback took its place.
  game.cmn.AddSubscriber(
      "dlg_a_chris1_3_end", [&end_handlers] { ++end_handlers; }, "");
  Continue();
  Advance(0.31);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(end_handlers, 1);
}

TEST_F(Conversation, OnAPhoneTheEndReportsTheCutSceneAndLogsNoMissingObject) {
  engine.settings.platform = "android";
  engine.settings.cheat = true;  // a missing object is logged in cheat builds only
  UseScriptedBridge();
  Talk("a", "chris1_2", 1);
  Continue();
  Advance(0.31);
  ASSERT_EQ(Stats("StartCutScene").size(), 1u);
  ASSERT_EQ(Stats("EndCutScene").size(), 1u);
  // The report uses the dialogue's bare name, without the dlg prefix or the owner.
  EXPECT_EQ(Stats("EndCutScene")[0]["cutscene_name"], "chris1_2");
  EXPECT_FALSE(LogHas("Error::"));
}

TEST_F(Conversation, InventoryOwnerHearsTheHookAndSpeaksWithItsOwnVoiceNames) {
  Talk("level1_inv", "mother1_1", 2);
  // For the inventory the owner level1_inv shrinks to inv in the voice's name, while the finished
  // event below keeps the owner in full.
  EXPECT_EQ(Plays("audio/level1/voc/aud_inv_mother1_1_1_voc"), 1);
  EXPECT_EQ(heard, std::vector<std::string>{"level1_inv:mother1_1:1"});
  Continue();
  EXPECT_EQ(Plays("audio/level1/voc/aud_inv_mother1_1_2_voc"), 1);
  Continue();
  Advance(0.31);
  EXPECT_TRUE(Done("dlg_level1_inv_mother1_1"));
}

TEST_F(Conversation, VoicesFollowTheChapterOfTheTrack) {
  // Only the folder of the voice follows this value; the owner, and with it the object names,
  // still says level1.
  track()["common"]["chapter"] = "levelext";
  Talk("level1_inv", "mother4_1", 1);
  EXPECT_EQ(Plays("audio/levelext/voc/aud_inv_mother4_1_1_voc"), 1);
}

TEST_F(Conversation, SkipRunsTheCallerFirstEndsOnceAndStopsEverything) {
  std::vector<std::string> order;
  Talk(
      "a", "chris2_1", 4, [&order] { order.push_back("end"); }, {},
      [&order, this] {
        order.push_back("skip");
        // The caller's function sees the conversation still running; the videos are stopped after
        // it returns.
        EXPECT_TRUE(engine.video.Playing("vid_a_chris2_1_1"));
      });
  // Nothing has started the character's own video so far, so it is started here to prove that a
  // skip stops it along with the phrase's video.
  engine.video.Play("vid_a_chris2_1_chris_idle");
  Skip();
  Skip();  // a second skip does nothing
  EXPECT_FALSE(engine.video.Playing("vid_a_chris2_1_1"));
  EXPECT_FALSE(engine.video.Playing("vid_a_chris2_1_chris_idle"));
  // The voice is faded out over 0.5 s and not cut.
  EXPECT_DOUBLE_EQ(StopFade("audio/level1/voc/aud_chris2_1_1_voc"), 0.5);
  // First the frame's hide, then the holder's fade; the end callback comes after both.
  Advance(0.61);
  Advance(0.31);
  EXPECT_EQ(order, (std::vector<std::string>{"skip", "end"}));
  EXPECT_TRUE(Done("dlg_a_chris2_1"));
  EXPECT_FALSE(Locked());
}

TEST_F(Conversation, BeforeEndPlaysItsClosingThenTheHolderFadesOnce) {
  game::Callback go_on;
  // The closing function only stores the continuation it receives, which leaves the conversation
  // hanging between its last phrase and its end.
  Talk(
      "level1_inv", "mother1_2", 1, [this] { ends.push_back("end"); },
      [&go_on](game::Callback c) { go_on = std::move(c); });
  Continue();
  // Longer than the hide and the holder's fade together, so the end is held back by the closing
  // and not by the clock.
  Advance(1);
  EXPECT_FALSE(Done("dlg_level1_inv_mother1_2"));
  EXPECT_TRUE(Locked());
  ASSERT_TRUE(go_on);
  go_on();
  go_on();  // a closing that calls its continuation twice still ends once
  Advance(0.31);
  EXPECT_TRUE(Done("dlg_level1_inv_mother1_2"));
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Conversation, NextConversationStartsAtItsFirstPhraseEvenFromTheEndCallback) {
  // The callback fills in the description itself, since Talk() would also advance the clock from
  // inside the callback. The new conversation starts while the old one is ending, so the old state
  // has to be cleared before the callback runs; cleared afterwards, it would wipe the new phrase
  // number.
  Talk("a", "chris3_1", 1, [this] {
    Scene("a", "chris3_2", 2);
    game::CharacterDialogue d;
    d.object = "chris3_2";
    d.owner = "a";
    d.phrases = 2;
    d.switch_phrase = true;
    game.cmn.DialogCharacterStart(d);
  });
  Continue();
  Advance(0.31);
  // The fade-in of the second conversation's frame, which began within the previous step.
  Advance(0.61);
  EXPECT_EQ(Phrase(), "str_a_chris3_2_1");
  Continue();
  EXPECT_EQ(Phrase(), "str_a_chris3_2_2");
}

TEST_F(Conversation, TheIdleFigureFadesOutForTheConversationAndBack) {
  Make("spr_a_chris_idle", "rm_a");
  // Set before the start, because the figure fades out as the conversation opens.
  rules().dialog_character_loc = "spr_a_chris_idle";
  Talk("a", "chris4_1", 1);
  EXPECT_EQ(engine.scene.At("spr_a_chris_idle").alpha, 0);
  Continue();
  Advance(0.31);
  EXPECT_EQ(engine.scene.At("spr_a_chris_idle").alpha, 1);
  // Without a name the room's figures stay as they are.
  rules().dialog_character_loc.clear();
  // Neither fade would leave 0.5, so a figure touched in either direction would show.
  engine.scene.At("spr_a_chris_idle").alpha = 0.5;
  Talk("a", "chris4_2", 1);
  EXPECT_EQ(engine.scene.At("spr_a_chris_idle").alpha, 0.5);
}

TEST_F(Conversation, TheContinueAreaAsksToContinueInConversationsWithoutChoices) {
  Talk("a", "chris5_1", 2);
  EXPECT_EQ(Label(), "str_int_dialog_character_continue");
  Continue();
  EXPECT_EQ(Label(), "str_int_dialog_character_continue");
  Continue();
  Advance(0.31);
  // Choices waiting ask for a choice.
  rules().continue_visible = false;
  Talk("a", "chris5_2", 1);
  EXPECT_EQ(Label(), "str_int_dialog_character_choise_question");
}

TEST_F(Conversation, EveryPhraseStopsEveryVoiceLine) {
  // Lines long enough not to run out during the test; otherwise a voice that merely finished would
  // pass for one that was stopped.
  engine.audio.SetDefaultLength(10000);
  game.cmn.PlayAudio("voc", "audio/level1/voc/aud_other_voc", 0, 0, std::nullopt);
  Talk("a", "chris6_1", 2);
  EXPECT_FALSE(Playing("audio/level1/voc/aud_other_voc"));
  Continue();
  EXPECT_FALSE(Playing("audio/level1/voc/aud_chris6_1_1_voc"));
  EXPECT_TRUE(Playing("audio/level1/voc/aud_chris6_1_2_voc"));
}

TEST_F(Conversation, AQuestionStepShowsItsQuestionsAndAnswersWithTheChosenOne) {
  Talk("a", "chris7_1", 3);
  // Questions may be named by text or by number; both end up in the text key, giving question_a
  // and question_2.
  talk().frases = Json::array({"a", 2});
  // Icons go with the questions by position. The null gives the second question no picture, so its
  // sprite stays transparent.
  rules().dial_icons = Json::array({"key", nullptr});
  int opened = 0, chosen = 0;
  talk().ShowDialogQuestions(
      2, std::nullopt, [&opened] { ++opened; }, [&chosen] { ++chosen; });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(engine.scene.At("txt_int_dialog_character_choise_1").text_key, "str_a_chris7_1_question_a");
  EXPECT_EQ(engine.scene.At("txt_int_dialog_character_choise_2").text_key, "str_a_chris7_1_question_2");
  EXPECT_EQ(engine.scene.At("spr_int_dialog_character_choise_1_picture").alpha, 1);
  EXPECT_EQ(engine.scene.At("spr_int_dialog_character_choise_2_picture").alpha, 0);
  // Two rows lie evenly around the middle, 96 apart, at -48 and 48.
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_int_dialog_character_choise_1").y, -48);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_int_dialog_character_choise_2").y, 48);
  // The questions open in two steps of about 0.5 s: the opened function runs after the first, and
  // the list has reached its place after the second.
  Advance(0.51);
  EXPECT_EQ(opened, 1);
  Advance(0.51);
  EXPECT_DOUBLE_EQ(engine.scene.At("grd_int_dialog_character_choise").x, 0);
  engine.scene.Fire("spr_int_dialog_character_choise_2", engine::Trigger::Down);
  // The chosen function runs with the press itself, before the list closes. The selection counts
  // from 1, so the second row gives 2.
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(talk().dialog_character_select, 2);
  Advance(0.51);
  // A question that was asked leaves the list. One is still waiting, so continuing stays switched
  // off.
  EXPECT_EQ(talk().frases, Json::array({"a"}));
  EXPECT_EQ(rules().continue_visible, std::optional<bool>(false));
  Advance(0.81);
  // The answer is the next phrase and counts as one.
  EXPECT_EQ(Phrase(), "str_a_chris7_1_answer_2");
  // The conversation was at phrase 1, and the answer moves it to 2, although its text comes from
  // the answer key and not from the numbered phrase.
  EXPECT_EQ(talk().phrase(), std::optional<int>(2));
  EXPECT_EQ(Label(), "str_int_dialog_character_choise_question");
}

}  // namespace
}  // namespace curio::test
