/*
 * Drives the engine's audio model on a simulated clock and checks what it reports as playing,
 * paused, recorded or existing. Most tests start sounds through the fixture's engine, move time
 * with Advance, then ask by path or by channel, so the moment of each query matters as much as the
 * calls before it. Paths are given with or without the leading "assets/" and still name the same
 * sound. Requests are recorded apart from playback, which lets a test see a request that started
 * nothing.
 */
#include <fstream>

#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;
using curio::test::TempDir;
using curio::test::TestSettings;

namespace {

class AudioTest : public EngineTest {
 protected:
  // Binds to the engine of the base fixture, which is constructed before this member is
  // initialised.
  Audio& audio = engine.audio;
};

// A folder name and a volume name lead to the same channel, but the way back gives the short
// folder name: "soundtrack" becomes Soundtrack, which reads back as "mus".
TEST_F(AudioTest, ChannelNamesCoverFoldersAndVolumeNames) {
  struct Case {
    const char* name;
    std::optional<Channel> channel;
  } cases[] = {
      {"sfx", Channel::Effects},    {"effects", Channel::Effects},
      {"env", Channel::Ambience},   {"ambience", Channel::Ambience},
      {"mus", Channel::Soundtrack}, {"soundtrack", Channel::Soundtrack},
      {"voc", Channel::Voice},      {"voice", Channel::Voice},
      {"gamma", std::nullopt},      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ChannelFromName(c.name), c.channel) << c.name;
  EXPECT_STREQ(ChannelName(Channel::Soundtrack), "mus");
}

// Times add up from one start: the click is alive at 0.75 s and over at 1 s, while the sound given
// a length of 3 ends at 0.75 + 0.25 + 2 = 3 s.
TEST_F(AudioTest, LoopsPlayUntilStoppedAndOneShotsEndAfterTheirLength) {
  audio.Play(Channel::Ambience, "assets/audio/level1/env/aud_room_env", true, 1);
  audio.Play(Channel::Effects, "assets/audio/aud_click");
  audio.SetLength("audio/aud_long", 3);
  audio.Play(Channel::Effects, "assets/audio/aud_long");
  Advance(0.75);
  EXPECT_TRUE(audio.IsPlaying("audio/aud_click"));
  Advance(0.25);
  EXPECT_FALSE(audio.IsPlaying("audio/aud_click"));  // the default second is up
  EXPECT_TRUE(audio.IsPlaying("audio/aud_long"));
  Advance(2);
  EXPECT_FALSE(audio.IsPlaying("audio/aud_long"));
  Advance(100);
  EXPECT_TRUE(audio.IsPlaying(Channel::Ambience, "audio/level1/env/aud_room_env"));
  // Asking with a channel needs both to match, so a loop on Ambience does not count as playing on
  // Voice.
  EXPECT_FALSE(audio.IsPlaying(Channel::Voice, "audio/level1/env/aud_room_env"));
}

TEST_F(AudioTest, TheSameEffectTwicePlaysTwiceAndStopEndsEveryCopyOnEveryChannel) {
  audio.Play(Channel::Effects, "assets/audio/aud_take");
  audio.Play(Channel::Effects, "assets/audio/aud_take");
  audio.Play(Channel::Voice, "assets/audio/aud_take", true);
  audio.Play(Channel::Voice, "assets/audio/level1/voc/aud_line", true);
  EXPECT_EQ(audio.PlayingPaths(Channel::Effects).size(), 2u);
  audio.Stop("audio/aud_take.ogg", 0.5);  // compared without root and extension
  EXPECT_FALSE(audio.IsPlaying("assets/audio/aud_take"));
  EXPECT_TRUE(audio.IsPlaying("audio/level1/voc/aud_line"));
  // The recorded line keeps the path as the caller wrote it, extension included, although matching
  // ignores that.
  EXPECT_EQ(audio.Requests().back().Line(), "audio stop \"audio/aud_take.ogg\" fade 0.5");

  audio.Play(Channel::Soundtrack, "assets/audio/aud_theme_mus", true);
  audio.StopChannel(Channel::Voice, 2);
  EXPECT_TRUE(audio.PlayingPaths(Channel::Voice).empty());
  EXPECT_TRUE(audio.IsPlaying("audio/aud_theme_mus"));
  // Five seconds is well past the default length of the stopped effects, so an end still pending
  // would come due here. The soundtrack loop is the one sound left.
  Advance(5);  // a stopped one-shot leaves no end behind
  EXPECT_EQ(audio.Playing().size(), 1u);
}

TEST_F(AudioTest, AnEndCallbackRunsOnceHoweverTheSoundEnds) {
  std::vector<std::string> ends;
  auto watch = [&](Audio::SoundId id, const std::string& label) {
    // The label is captured by value because the callback runs after this call has returned; the
    // list is captured by reference so that all callbacks share it.
    audio.OnEnd(id, [&ends, label] { ends.push_back(label); });
  };
  watch(audio.Play(Channel::Effects, "audio/aud_once"), "length");
  watch(audio.Play(Channel::Voice, "audio/aud_loop", true), "path");
  watch(audio.Play(Channel::Ambience, "audio/aud_env", true), "channel");
  watch(audio.Play(Channel::Soundtrack, "audio/aud_mus", true), "all");
  // Zero is the id Play answers when nothing starts, so watching it must add no entry.
  watch(0, "nothing");
  Advance(1.01);
  EXPECT_EQ(ends, std::vector<std::string>{"length"});
  audio.Stop("audio/aud_loop");
  // The second stop finds nothing playing, so "path" must still appear once in the list.
  audio.Stop("audio/aud_loop");
  audio.StopChannel(Channel::Ambience);
  audio.StopAll();
  EXPECT_EQ(ends, (std::vector<std::string>{"length", "path", "channel", "all"}));
  // A callback may start the sound again, and the new one has no callback until it is given one.
  const Audio::SoundId again = audio.Play(Channel::Voice, "audio/aud_loop", true);
  // The callback starts the same path while Stop is ending it, and that new sound must survive the
  // stop in progress. Had it inherited the callback, StopAll below would start it yet again and
  // the last check would fail.
  audio.OnEnd(again, [&] { audio.Play(Channel::Voice, "audio/aud_loop", true); });
  audio.Stop("audio/aud_loop");
  EXPECT_TRUE(audio.IsPlaying("audio/aud_loop"));
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying("audio/aud_loop"));
}

// Of 2 s, 0.5 s is played before the pause, leaving 1.5 s. The 10 s spent paused take nothing off,
// so after resuming the sound is alive at 1.25 s and over at 1.5 s.
TEST_F(AudioTest, PauseAllHoldsWhatPlaysAndKeepsTheTimeLeft) {
  audio.SetLength("audio/aud_a", 2);
  audio.Play(Channel::Effects, "audio/aud_a");
  Advance(0.5);
  audio.PauseAll();
  Advance(10);
  EXPECT_TRUE(audio.IsPlaying("audio/aud_a"));
  EXPECT_TRUE(audio.IsPaused("audio/aud_a"));
  // Started during the pause: plays.
  audio.Play(Channel::Effects, "audio/aud_b");
  EXPECT_FALSE(audio.IsPaused("audio/aud_b"));
  audio.ResumeAll();
  Advance(1.25);
  EXPECT_TRUE(audio.IsPlaying("audio/aud_a"));
  Advance(0.25);
  EXPECT_FALSE(audio.IsPlaying("audio/aud_a"));
}

// A pause of one path and a pause of all sound are held apart: ResumeAll lifts the second, and the
// first waits for Resume with that path.
TEST_F(AudioTest, APathPausedOnItsOwnStaysPausedWhenAllSoundResumes) {
  audio.Play(Channel::Voice, "assets/audio/level1/voc/aud_v1", true);
  audio.Play(Channel::Voice, "assets/audio/level1/voc/aud_v2", true);
  audio.Pause("assets/audio/level1/voc/aud_v1");
  audio.PauseAll();
  audio.ResumeAll();
  EXPECT_TRUE(audio.IsPaused("audio/level1/voc/aud_v1"));
  EXPECT_FALSE(audio.IsPaused("audio/level1/voc/aud_v2"));
  audio.Resume("assets/audio/level1/voc/aud_v1");
  EXPECT_FALSE(audio.IsPaused("audio/level1/voc/aud_v1"));
}

TEST_F(AudioTest, WithoutASoundDeviceRequestsAreRecordedButNothingPlays) {
  // Set after the engine is built, so the setting has to be read when a sound is requested.
  engine.settings.no_sound_device = true;
  EXPECT_TRUE(audio.NoSoundDevice());
  EXPECT_EQ(audio.Play(Channel::Soundtrack, "assets/audio/mus_env/aud_track1_mus_env"), 0u);
  EXPECT_TRUE(audio.Playing().empty());
  ASSERT_EQ(audio.Requests().size(), 1u);
  EXPECT_TRUE(audio.Requests()[0].dropped);
  EXPECT_EQ(audio.CountRequests("play", "audio/mus_env/aud_track1_mus_env"), 1);
}

TEST_F(AudioTest, VolumesByChannelNameAreClampedAndUnknownNamesSetNothing) {
  EXPECT_DOUBLE_EQ(audio.Volume("soundtrack"), 1);
  EXPECT_TRUE(audio.SetVolume("soundtrack", 0.2));
  EXPECT_TRUE(audio.SetVolume("voice", 1.7));
  EXPECT_TRUE(audio.SetVolume("env", -1));
  EXPECT_FALSE(audio.SetVolume("gamma", 0.5));
  // NaN compares false with every bound, so a plain range check could let it through; the volume
  // must still read 1.
  audio.SetVolume(Channel::Effects, std::nan(""));
  EXPECT_DOUBLE_EQ(audio.Volume(Channel::Soundtrack), 0.2);
  EXPECT_DOUBLE_EQ(audio.Volume("mus"), 0.2);
  EXPECT_DOUBLE_EQ(audio.Volume(Channel::Voice), 1);
  EXPECT_DOUBLE_EQ(audio.Volume(Channel::Ambience), 0);
  EXPECT_DOUBLE_EQ(audio.Volume(Channel::Effects), 1);
  EXPECT_DOUBLE_EQ(audio.Volume("gamma"), 0);
}

// Builds its own engine because the assets folder has to be in the settings before construction.
TEST(AudioFiles, ASoundExistsAsADeclaredPathOrAnOggFileInsideTheAssets) {
  TempDir dir;
  Settings s = TestSettings(dir);
  s.assets_dir = dir.str() + "/assets";
  std::filesystem::create_directories(s.assets_dir + "/audio/level1/sfx");
  std::ofstream(s.assets_dir + "/audio/level1/sfx/aud_x.ogg") << "ogg";
  // Lies beside the assets folder, so "../secret" names a real file and is refused for being
  // outside, not for being absent.
  std::ofstream(dir.str() + "/secret.ogg") << "outside";
  Engine e(s);
  EXPECT_TRUE(e.audio.Exists("audio/level1/sfx/aud_x"));
  EXPECT_TRUE(e.audio.Exists("assets/audio/level1/sfx/aud_x"));
  EXPECT_FALSE(e.audio.Exists("audio/level1/sfx/aud_y"));
  EXPECT_FALSE(e.audio.Exists("audio/level1/sfx"));  // a folder is no sound
  EXPECT_FALSE(e.audio.Exists("../secret"));
  EXPECT_FALSE(e.audio.Exists("/etc/passwd"));
  // Declaring a path is enough for it to exist: aud_y has no file and was unknown a few lines
  // above.
  e.audio.Declare("assets/audio/level1/sfx/aud_y");
  EXPECT_TRUE(e.audio.Exists("audio/level1/sfx/aud_y"));
}

// Trace lines use the short channel name, so a volume set for "voice" is reported as "voc", and
// the path stays as given.
TEST_F(AudioTest, TheTraceSeesEveryRequestAsALine) {
  std::vector<std::string> lines;
  audio.SetTrace([&](const std::string& l) { lines.push_back(l); });
  audio.Play(Channel::Soundtrack, "assets/audio/aud_mg_ho_1_mus", true, 1);
  audio.SetVolume("voice", 0.5);
  audio.PauseAll();
  EXPECT_EQ(lines, (std::vector<std::string>{"audio play mus \"assets/audio/aud_mg_ho_1_mus\" loop 1 fade 1",
                                             "audio volume voc 0.5", "audio pause_all"}));
}

}  // namespace
