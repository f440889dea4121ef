// Story videos in the video frame: silence, the delayed skip, one ending per video; the widgets' visibility per
// progress type; voice ducking; the subtitles; the character dialogue frame.
#include "screen_fixture.hpp"

namespace curio::test {
namespace {

constexpr const char* kStoryVideo = "vid_a_story";
constexpr const char* kSkip = "obj_int_dialog_video_skip";

// A test builds the video object, starts it through PlayDialogVideo and moves the engine's clock
// by hand. An entry in ends is false when the video ran out and true when it was skipped, so the
// size of the list shows how many endings were reported and its content shows which kind.
class StoryVideo : public ScreenTest {
 protected:
  std::vector<bool> ends;  // the argument of each call of the chapter's operation

  // The length is in seconds of the engine's clock. The object starts inside the room and
  // transparent, so a test can see the frame take it over.
  void Video(double length = 10) {
    engine::Object& v = engine.scene.Create(kStoryVideo, "rm_a");
    v.more.edit().frame_time = length;
    v.alpha = 0;
  }
  // Without skip_time the rules' own delay for the skip button applies; 0 brings the button up
  // together with the frame.
  void PlayIt(std::optional<double> skip_time = std::nullopt) {
    screen().video.PlayDialogVideo(
        kStoryVideo, [this](bool skipped) { ends.push_back(skipped); }, {}, skip_time);
  }
  // The module is dereferenced unchecked, so this may be called only when int_dialog_video is
  // loaded.
  game::IntDialogVideo& frame() { return *engine.modules.Get<game::IntDialogVideo>("int_dialog_video"); }
};

TEST_F(StoryVideo, SilencesEverythingAndBringsTheAmbienceBackAtTheEnd) {
  Play();
  auto& audio = screen().audio;
  audio.PlayAudio("env", "audio/level1/env/aud_a_env", 1);
  audio.PlayAudio("voc", "audio/level1/voc/aud_line");
  audio.PlayMusEnv(5);
  Video();
  PlayIt();
  EXPECT_EQ(Track(), 0);
  EXPECT_FALSE(Playing("audio/level1/env/aud_a_env"));
  EXPECT_FALSE(Playing("audio/level1/voc/aud_line"));
  EXPECT_EQ(frame().GetDialogVideoActive(), kStoryVideo);
  // The video has been moved out of rm_a and into the frame.
  EXPECT_EQ(engine.scene.ParentName(kStoryVideo), "int_dialog_video");
  EXPECT_TRUE(engine.video.Playing(kStoryVideo));

  // Just past the 10 s of the video. The ending is reported here, while the frame still has its
  // fade-out to run.
  engine.Advance(10.1);
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_TRUE(Playing("audio/level1/env/aud_a_env"));
  EXPECT_DOUBLE_EQ(engine.audio.Requests().back().value, 0);  // the track comes with an empty fade
  EXPECT_NE(Track(), 0);
  EXPECT_FALSE(Playing("audio/level1/voc/aud_line"));  // voices do not come back
  // The frame gives up the video's name and becomes invisible only after its fade-out, later than
  // the callback.
  engine.Advance(0.7);
  EXPECT_EQ(frame().GetDialogVideoActive(), "");
  EXPECT_FALSE(engine.scene.At("int_dialog_video").visible);
}

TEST_F(StoryVideo, SkipButtonComesUpAfterTheShowAndTheDelay) {
  Play();
  Video();
  PlayIt();
  EXPECT_FALSE(engine.scene.At(kSkip).visible);
  // The frame takes 0.6 s to show and the delay is 1.5 s, so the button is due at 2.1 s. This
  // stops at 2.09 s, and the next step reaches 2.11 s.
  engine.Advance(0.6 + 1.49);
  EXPECT_FALSE(engine.scene.At(kSkip).visible);
  engine.Advance(0.02);
  EXPECT_TRUE(engine.scene.At(kSkip).visible);
  // Visible does not yet mean pressable: input opens once the button's own fade-in, finished
  // within the next 0.3 s, is over.
  EXPECT_FALSE(InputOf(kSkip));
  engine.Advance(0.3);
  EXPECT_TRUE(InputOf(kSkip));
}

TEST_F(StoryVideo, SkipEndsTheVideoOnceAndItsEndNeverFollows) {
  Play();
  Video();
  PlayIt(0);
  // With a delay of 0 the button takes input as soon as the frame's 0.6 s show is done.
  engine.Advance(0.61);
  ASSERT_TRUE(InputOf(kSkip));
  engine.input.TapObject(kSkip);
  frame().SkipClick();  // a second press: nothing more
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_FALSE(engine.video.Playing(kStoryVideo));
  // Longer than the whole 10 s video. If the skip left the end handler in place, a false would be
  // added to ends here.
  engine.Advance(20);
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(StoryVideo, APressOnSkipAfterTheEndChangesNothing) {
  Play();
  Video(1);
  PlayIt(0);
  engine.Advance(1.05);  // played to its end; the frame is fading out
  // An assertion, because the press below tests nothing unless the natural end has already been
  // reported.
  ASSERT_EQ(ends, std::vector<bool>{false});
  game.interface.widgets.dialog_video.SkipClick();  // the back key during the fade-out
  EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST_F(StoryVideo, AVideoDuringAStoryPieceCancelsItsResume) {
  Play();
  // The story piece carries a resume time of 75 s, which would hold the normal track back that
  // long if its timer survived the video.
  screen().audio.PlayAudio("mus", "audio/level1/mus/aud_story_mus", 0, 0, 75.0);
  Video(5);
  PlayIt();
  EXPECT_FALSE(engine.timers.Playing(game::AudioRules::kStoryTimer));
  EXPECT_FALSE(Playing("audio/level1/mus/aud_story_mus"));
  engine.Advance(5.1);
  EXPECT_NE(Track(), 0);  // at once after the video, not 75 s later
}

// The callback runs inside the call itself, with no step of the clock, so a chapter waiting for
// the video's end goes on even when the object does not exist.
TEST_F(StoryVideo, AMissingVideoCountsAsPlayed) {
  Play();
  screen().video.PlayDialogVideo("vid_nowhere", [this](bool s) { ends.push_back(s); });
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_TRUE(LogHas("no video object vid_nowhere"));
}

TEST_F(StoryVideo, PhonesReportTheCutSceneAndWhetherItWasSkipped) {
  engine.settings.platform = "android";
  UseScriptedBridge();
  Play();
  Video();
  PlayIt(0);
  engine.Advance(0.61);
  frame().SkipClick();
  // The end is reported as the frame closes, so the fade-out has to pass before the statistics are
  // read.
  engine.Advance(0.7);
  auto starts = Stats("StartCutScene");
  auto ends_ = Stats("EndCutScene");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["cutscene_name"], kStoryVideo);
  ASSERT_EQ(ends_.size(), 1u);
  EXPECT_EQ(ends_[0]["skip"], true);
  // The skip mark is cleared again once the video is over, so it cannot colour the next report.
  EXPECT_FALSE(game.port.skip_click);

  game.interface.DialogVideoShow("", 1, {}, 0);  // the intro has no name of its own
  EXPECT_EQ(Stats("StartCutScene").back()["cutscene_name"], "vid_entrypoint_vid_intro");
  game.interface.DialogVideoHide();
  engine.Advance(0.7);
  // The video before this one was skipped and this one was simply hidden: the flag belongs to one
  // showing and does not carry over.
  EXPECT_EQ(Stats("EndCutScene").back()["skip"], false);
}

TEST_F(StoryVideo, SecondShowWhileAVideoIsOnChangesNothing) {
  Play();
  Video();
  int skips = 0;
  // This goes straight to the interface, below the chapter's operation, so the skip function here
  // only counts and does not hide the frame.
  game.interface.DialogVideoShow(
      kStoryVideo, 1, [&skips] { ++skips; }, 0);
  // Both the new name and the new skip function are dropped: the press below still reaches the
  // first function, and the first video stays the active one.
  game.interface.DialogVideoShow(
      "vid_other", 1, [] {}, 0);
  engine.Advance(0.61);
  frame().SkipClick();
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(frame().GetDialogVideoActive(), kStoryVideo);
}

// Subtitles depend only on the command; no video is shown here. The hiding command needs no
// text_id.
TEST_F(StoryVideo, SubtitlesFollowTheEnginesCommand) {
  Play();
  engine.bus.Send(game::Command_Video_Subtitle, {{"show", 1}, {"text_id", "sub_a_line_1"}});
  // Just past the 0.3 s fade of the text.
  engine.Advance(0.31);
  EXPECT_EQ(engine.scene.At("txt_int_dialog_video_subtitle").text_key, "sub_a_line_1");
  EXPECT_DOUBLE_EQ(engine.scene.At("txt_int_dialog_video_subtitle").alpha, 1);
  engine.bus.Send(game::Command_Video_Subtitle, {{"show", 0}});
  engine.Advance(0.31);
  EXPECT_DOUBLE_EQ(engine.scene.At("txt_int_dialog_video_subtitle").alpha, 0);
}

class ScreenWidgets : public ScreenTest {};

// The hint is added to the widget list before Play(), which builds the interface from it.
TEST_F(ScreenWidgets, VisibilityFollowsTheProgressTypeAndSkipsAbsentWidgets) {
  kinds.push_back({game::InterfaceWidget_BtnHint, 22});
  Play();
  screen().video.InterfaceSetVisible(false);
  engine.Advance(0.11);
  for (const char* root : {"int_button_hint", "int_button_map", "int_button_menu", "int_button_guide"}) {
    SCOPED_TRACE(root);
    EXPECT_DOUBLE_EQ(engine.scene.At(root).alpha, 0);
    EXPECT_FALSE(InputOf(root));
  }
  // The same call now gives a different result, because the set of widgets to show is chosen by
  // the current progress type at the time of the call.
  game.prg.current = "exp";
  screen().video.InterfaceSetVisible(true);
  engine.Advance(0.11);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_button_hint").alpha, 1);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_button_guide").alpha, 1);
  EXPECT_DOUBLE_EQ(engine.scene.At("int_button_map").alpha, 0);  // not a widget of that mode
  // This widget was not created, so both calls above had to pass over it without making it or
  // failing.
  EXPECT_FALSE(engine.scene.Exists("int_button_mirror"));
}

TEST_F(ScreenWidgets, VoiceDuckingLowersMusicUnderVoiceAndRestores) {
  Play();
  auto& a = engine.audio;
  auto& video = screen().video;
  video.VolumeFadingOff();  // nothing ducked yet: nothing to restore, nothing muted
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Soundtrack), 1);

  // Three different starting levels, so that a restore that mixed up the channels or reset them
  // all to 1 would show.
  a.SetVolume(engine::Channel::Voice, 1.0);
  a.SetVolume(engine::Channel::Soundtrack, 0.8);
  a.SetVolume(engine::Channel::Ambience, 0.9);
  video.VolumeFadingOn();
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Voice), 0.7);
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Soundtrack), 0.2);
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Ambience), 0.6);
  video.VolumeFadingOff();
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Voice), 1.0);
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Soundtrack), 0.8);
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Ambience), 0.9);

  a.SetVolume(engine::Channel::Voice, 0.6);
  a.SetVolume(engine::Channel::Soundtrack, 0.1);
  // At 0.1 the soundtrack is already below the ducked level of 0.2, so ducking would make it
  // louder. The voice keeps its 0.6 as well: the whole step is skipped, not just the soundtrack's
  // part.
  video.VolumeFadingOn();  // quiet soundtrack: left alone
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Voice), 0.6);
  EXPECT_DOUBLE_EQ(a.Volume(engine::Channel::Soundtrack), 0.1);
}

// Two sets of listeners are kept apart here: clicks and skips count the functions handed to the
// frame with a phrase, while continues and controller_skips record what the frame passes on to the
// rules.
class CharacterFrame : public ScreenTest {
 protected:
  int skips = 0, clicks = 0, controller_skips = 0;
  std::vector<bool> continues;
  // Replaces the rules' handlers with recorders, so the frame is tested without a running
  // conversation, and creates the holder the frame takes in.
  void Conversation() {
    rules().DialogCharacterSkipClick = [this] { ++controller_skips; };
    rules().DialogCharacterContinueClick = [this](bool a) { continues.push_back(a); };
    engine.scene.Create("dlg_a_chris", "rm_a");
  }
  // Show() gets no text: the frame reads it from answer_text, which therefore has to be set first.
  void Phrase(const std::string& key, game::Callback click = {}, game::Callback skip = {}) {
    rules().answer_text = key;
    game.interface.widgets.dialog_character.Show("dlg_a_chris", std::move(click), std::move(skip));
  }
  std::string Text() { return engine.scene.At("txt_int_dialog_character").text_key; }
};

TEST_F(CharacterFrame, PhrasesChangeInPlaceAndKeepTheFirstFunctions) {
  Play();
  Conversation();
  Phrase(
      "str_a_chris_1", [this] { ++clicks; }, [this] { ++skips; });
  EXPECT_EQ(Text(), "str_a_chris_1");
  EXPECT_EQ(engine.scene.ParentName("dlg_a_chris"), "int_dialog_character");
  EXPECT_FALSE(InputOf("int_dialog_character_impl"));
  engine.Advance(0.61);
  EXPECT_TRUE(InputOf("int_dialog_character_impl"));

  // The frame is already open, so this changes the phrase inside it. The empty functions are there
  // to be ignored; were they taken, clicks would stay 0 below.
  Phrase(
      "str_a_chris_2", [] {}, [] {});
  EXPECT_EQ(Text(), "str_a_chris_1");                        // until the old phrase has faded
  engine.input.TapObject("obj_int_dialog_character_input");  // no answer while the phrase changes
  EXPECT_TRUE(continues.empty());
  // The change has two halves of 0.4 s: the old text fades out, then the new one fades in. The key
  // is swapped between them, and input returns after the second.
  engine.Advance(0.41);
  EXPECT_EQ(Text(), "str_a_chris_2");
  EXPECT_EQ(engine.grid.Extent("grd_int_dialog_character").w, 500);
  engine.Advance(0.41);
  EXPECT_TRUE(InputOf("int_dialog_character_impl"));

  engine.input.TapObject("obj_int_dialog_character_input");
  // The function came with the first phrase and still answers for the second.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(continues, std::vector<bool>{false});
}

TEST_F(CharacterFrame, SkipRunsOncePerConversation) {
  Play();
  Conversation();
  Phrase("str_a_chris_1", {}, [this] { ++skips; });
  engine.Advance(0.61);
  engine.input.TapObject("obj_int_dialog_character_skip");
  // The second tap reaches neither the caller's function nor the rules' handler.
  engine.input.TapObject("obj_int_dialog_character_skip");
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(controller_skips, 1);
  EXPECT_TRUE(game.port.skip_click);
}

TEST_F(CharacterFrame, HideClosesTheFrameAndPhonesReportTheSkip) {
  engine.settings.platform = "ios";
  UseScriptedBridge();
  Play();
  Conversation();
  game.interface.DialogCharacterHide();  // nothing shown: nothing happens
  EXPECT_TRUE(Stats("EndCutScene").empty());

  Phrase("str_a_chris_1");
  engine.Advance(0.61);
  // No skip function was given with the phrase, so the press only marks the conversation as
  // skipped; the mark is reported when the frame hides.
  game.interface.widgets.dialog_character.SkipClick();
  game.interface.DialogCharacterHide();
  engine.Advance(0.61);
  EXPECT_FALSE(engine.scene.At("int_dialog_character").visible);
  // The holder ends up with no parent at all; it is not put back into rm_a.
  EXPECT_EQ(engine.scene.ParentName("dlg_a_chris"), "");
  ASSERT_EQ(Stats("EndCutScene").size(), 1u);
  EXPECT_EQ(Stats("EndCutScene")[0]["skip"], true);

  Phrase("str_a_chris_1");  // a new conversation, ended by continuing
  engine.Advance(0.61);
  game.interface.DialogCharacterHide();
  engine.Advance(0.61);
  EXPECT_EQ(Stats("EndCutScene").back()["skip"], false);
  // One start for each of the two conversations, and the hide before the first added none.
  EXPECT_EQ(Stats("StartCutScene").size(), 2u);
}

}  // namespace
}  // namespace curio::test

namespace curio::test {
namespace {

class StoryPanel : public ScreenTest {};

TEST_F(StoryPanel, SamePictureOnlyChangesTheTextAndTheFirstFunctionsStay) {
  Play();
  engine.scene.Create("spr_a_story", "rm_a");
  // One counter serves both functions of the second call, so it stays 0 only if neither is taken.
  int clicks = 0, skips = 0, ignored = 0;
  auto& port = game.interface.widgets.dialog_story;
  game.interface.DialogStoryShow(
      "spr_a_story", "str_story_1", [&clicks] { ++clicks; }, [&skips] { ++skips; }, 0, 0);
  engine.Advance(0.61);
  EXPECT_EQ(engine.scene.At("txt_int_dialog_story").text_key, "str_story_1");
  EXPECT_TRUE(InputOf("obj_int_dialog_story_skip"));
  EXPECT_TRUE(InputOf("obj_int_dialog_story_continue"));
  // The picture's name matches the one on show, so the panel stays open and only the text is
  // exchanged, within 0.3 s instead of the 0.6 s of a full show.
  game.interface.DialogStoryShow(
      "spr_a_story", "str_story_2", [&ignored] { ++ignored; }, [&ignored] { ++ignored; }, 0, 0);
  engine.Advance(0.31);
  EXPECT_EQ(engine.scene.At("txt_int_dialog_story").text_key, "str_story_2");
  engine.input.TapObject("obj_int_dialog_story_input");
  port.SkipClick();
  port.SkipClick();  // every skip press runs the skip function
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(skips, 2);
  EXPECT_EQ(ignored, 0);
  // For this panel the active name is that of the picture. It stays set through presses and is
  // emptied after the hide.
  EXPECT_EQ(port.GetDialogVideoActive(), "spr_a_story");
  game.interface.DialogStoryHide();
  engine.Advance(0.61);
  EXPECT_EQ(port.GetDialogVideoActive(), "");
  EXPECT_FALSE(engine.scene.At("int_dialog_story").visible);
}

}  // namespace
}  // namespace curio::test
