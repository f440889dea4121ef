// Sound channels: recorded kinds, group stops, the background-music rotation with its locks, story pieces.
#include "screen_fixture.hpp"

namespace curio::test {
namespace {

// Sends sounds through the audio rules and checks the requests that reach the engine's audio, the
// list kept for each kind, and the hub's copy of those lists. Play() comes before the first audio
// call in every test. Looping sounds are listed while they run, which is how a repeated request is
// recognised; effects are not listed. The background rotation and its return after a story piece
// each hang on a timer, so tests drive them by advancing the engine's clock.
class AudioChannels : public ScreenTest {
 protected:
  game::AudioRules& audio() { return screen().audio; }
};

TEST_F(AudioChannels, LoopingSoundsStartOnceEffectsEveryTime) {
  Play();
  // The second request finds the path already in the list and is dropped. Effects have no list
  // entry, so both clicks reach the device.
  audio().PlayAudio("env", "audio/level1/env/aud_a_env", 1);
  audio().PlayAudio("env", "audio/level1/env/aud_a_env", 1);
  audio().PlayAudio("sfx", "audio/aud_click", 1);
  audio().PlayAudio("sfx", "audio/aud_click", 1);
  EXPECT_EQ(Plays("assets/audio/level1/env/aud_a_env"), 1);
  EXPECT_EQ(Plays("assets/audio/aud_click"), 2);
  EXPECT_EQ(audio().GetCurrentEnv(), std::vector<std::string>{"audio/level1/env/aud_a_env"});
  EXPECT_TRUE(audio().GetAudio("sfx").empty());
  // Ambience always fades in over 1 s, whatever was asked.
  EXPECT_EQ(engine.audio.Requests().front().value, 1);
  EXPECT_EQ(game.cmn.audio["env"], Json::array({"audio/level1/env/aud_a_env"}));
}

// The hub's mirror is every kind's list after each change, whatever was written into it before.
TEST_F(AudioChannels, TheMirrorIsTheListsAfterEveryChange) {
  Play();
  // Reads the rules' own lists at the time of the call, so each comparison is against the current
  // state and not a snapshot.
  auto lists = [&] {
    Json all = Json::object();
    for (const char* kind : {"sfx", "env", "mus", "mus_env", "voc"}) all[kind] = audio().GetAudio(kind);
    return all;
  };
  audio().PlayAudio("env", "audio/level1/env/aud_a_env", 1);
  audio().PlayAudio("env", "audio/level1/env/aud_b_env", 1);
  audio().PlayAudio("mus", "audio/aud_fight_mus", 1);
  EXPECT_EQ(game.cmn.audio, lists());
  game.cmn.audio["extra"] = 1;
  audio().StopAudio("env", "audio/level1/env/aud_a_env");
  EXPECT_EQ(game.cmn.audio, lists());
  // Each change to the mirror damages it in another way: an extra key, an emptied object, a kind
  // of the wrong type or missing, a stale entry. Updating just the kind that changed would leave
  // some of these behind.
  game.cmn.audio = Json::object();
  audio().PlayAudio("voc", "audio/aud_voice", 1);
  EXPECT_EQ(game.cmn.audio, lists());
  game.cmn.audio["env"] = "audio/level1/env/aud_b_env";
  game.cmn.audio.erase("voc");
  game.cmn.audio["other"] = Json::array();
  audio().StopAudio("mus", "audio/aud_fight_mus");
  EXPECT_EQ(game.cmn.audio, lists());
  game.cmn.audio["env"] = Json::array({"audio/level1/env/aud_a_env"});
  // This path was never started, so no list changes, yet the mirror must still be rebuilt: its env
  // entry names aud_a_env while the real list holds aud_b_env.
  audio().StopAudio("mus", "audio/aud_none_mus");
  EXPECT_EQ(game.cmn.audio, lists());
}

TEST_F(AudioChannels, APathWithOrWithoutItsRootIsOneSound) {
  Play();
  audio().PlayAudio("sfx", "assets/audio/aud_mgenter_sfx");
  audio().PlayAudio("sfx", "audio/aud_take_inventory");
  // Adding the root blindly would give the first sound `assets/assets/`; the root has to be added
  // just when it is absent.
  for (const auto& r : engine.audio.Requests())
    EXPECT_EQ(r.path.rfind("assets/assets/", 0), std::string::npos) << r.path;
  EXPECT_EQ(engine.audio.Requests().at(0).path, "assets/audio/aud_mgenter_sfx");
  EXPECT_EQ(engine.audio.Requests().at(1).path, "assets/audio/aud_take_inventory");
  // A looping sound asked for both ways starts once, is listed once and stops either way.
  audio().PlayAudio("env", "assets/audio/level1/env/aud_a_env", 1);
  audio().PlayAudio("env", "audio/level1/env/aud_a_env", 1);
  EXPECT_EQ(Plays("audio/level1/env/aud_a_env"), 1);
  // The list holds the form without the root, whichever form came first. Start, query and stop
  // must all reduce a path the same way, or a sound could not be found again.
  EXPECT_EQ(audio().GetCurrentEnv(), std::vector<std::string>{"audio/level1/env/aud_a_env"});
  EXPECT_TRUE(audio().IsPlayEnv("assets/audio/level1/env/aud_a_env"));
  audio().StopAudio("env", "assets/audio/level1/env/aud_a_env");
  EXPECT_TRUE(audio().GetCurrentEnv().empty());
  EXPECT_FALSE(Playing("audio/level1/env/aud_a_env"));
}

TEST_F(AudioChannels, MainThemePlaysBesideOtherMusicAnyOtherPieceFadesThemOut) {
  Play();
  audio().PlayAudio("mus", "audio/aud_mg_ho_1_mus", 1);
  // The main theme starts without a group stop, so the earlier piece goes on; it has no such
  // protection itself when the next piece arrives.
  audio().PlayAudio("mus", game::AudioRules::kMainTheme, 1);
  EXPECT_TRUE(Playing("audio/aud_mg_ho_1_mus"));
  EXPECT_TRUE(Playing(game::AudioRules::kMainTheme));
  audio().PlayAudio("mus", "audio/aud_fight_mus", 1);
  EXPECT_FALSE(Playing("audio/aud_mg_ho_1_mus"));
  EXPECT_FALSE(Playing(game::AudioRules::kMainTheme));
  EXPECT_DOUBLE_EQ(StopFade("audio/aud_mg_ho_1_mus"), 0.5);
  EXPECT_EQ(audio().GetAudio("mus"), std::vector<std::string>{"audio/aud_fight_mus"});
  // Asking again for the same looping piece restarts it: the group stop took it from the list first.
  audio().PlayAudio("mus", "audio/aud_fight_mus", 1);
  // Compare ambience, where a repeat is swallowed. For music the group stop runs before the list
  // is checked, so the repeat finds the list empty and plays.
  EXPECT_EQ(Plays("audio/aud_fight_mus"), 2);
}

TEST_F(AudioChannels, GroupStopsKeepWhatTheyAreTold) {
  Play();
  audio().PlayAudio("env", "audio/level1/env/aud_a_env", 1);
  audio().PlayAudio("env", "audio/level1/env/aud_b_env", 1);
  audio().PlayAudio("env", "audio/level1/env/aud_rain_mus", 1);
  // aud_a_env is kept by name. aud_rain_mus is kept by the flag, though it was started as
  // ambience; the call without arguments below stops both.
  audio().StopAllEnv("audio/level1/env/aud_a_env", true);
  EXPECT_TRUE(Playing("audio/level1/env/aud_a_env"));
  EXPECT_TRUE(Playing("audio/level1/env/aud_rain_mus"));
  EXPECT_FALSE(Playing("audio/level1/env/aud_b_env"));
  EXPECT_DOUBLE_EQ(StopFade("audio/level1/env/aud_b_env"), 1);
  audio().StopAllEnv();
  EXPECT_TRUE(audio().GetCurrentEnv().empty());

  audio().PlayAudio("voc", "audio/level1/voc/aud_line_1");
  audio().StopAllVoc();
  // Voices fade out in 0.5 s, ambience in 1 s, when the caller gives no time.
  EXPECT_DOUBLE_EQ(StopFade("audio/level1/voc/aud_line_1"), 0.5);
  // A path never started only reaches the platform's stop.
  audio().StopAudio("env", "audio/never");
  EXPECT_EQ(Stops("audio/never"), 1);
}

TEST_F(AudioChannels, EnvPlayMakesTheAmbienceExactlyTheList) {
  Play();
  audio().PlayAudio("env", "audio/a_env", 1);
  audio().PlayAudio("env", "audio/b_env", 1);
  // Works by difference: a_env is missing from the new list and fades over the given 2 s, b_env
  // runs on without a restart, and c_env is started.
  audio().EnvPlay({"audio/b_env", "audio/c_env"}, 2);
  EXPECT_EQ(audio().GetCurrentEnv(), (std::vector<std::string>{"audio/b_env", "audio/c_env"}));
  EXPECT_DOUBLE_EQ(StopFade("audio/a_env"), 2);
  EXPECT_EQ(Plays("audio/b_env"), 1);
  EXPECT_TRUE(Playing("audio/c_env"));
}

TEST_F(AudioChannels, RotationChangesTrackEvery180Seconds) {
  Play();
  // Naming a track makes the start predictable; later changes pick their own track.
  audio().PlayMusEnv(3);
  EXPECT_EQ(Track(), 3);
  EXPECT_TRUE(engine.timers.Playing(game::AudioRules::kRotationTimer));
  EXPECT_EQ(engine.scene.ParentName(game::AudioRules::kRotationTimer), "cmn_timers");
  audio().PlayOrContinueMusEnv();  // a running rotation is left alone
  EXPECT_EQ(Track(), 3);
  EXPECT_EQ(Plays("assets/audio/mus_env/aud_track3_mus_env"), 1);

  engine.Advance(180);
  const int next = Track();
  // The next track is not fixed, so the test asks just that one plays. The single list entry shows
  // that the old track was taken out and not merely faded.
  EXPECT_NE(next, 0);
  EXPECT_DOUBLE_EQ(StopFade("assets/audio/mus_env/aud_track3_mus_env"), 2);
  EXPECT_EQ(audio().GetAudio("mus_env").size(), 1u);

  // Stopping also ends the timer; otherwise it would start a track again later. With the timer
  // gone, the continue call below begins a new rotation.
  audio().StopMusEnv(false);
  EXPECT_EQ(Track(), 0);
  EXPECT_FALSE(engine.timers.Playing(game::AudioRules::kRotationTimer));
  audio().PlayOrContinueMusEnv();
  EXPECT_NE(Track(), 0);
}

TEST_F(AudioChannels, LocksSteerTheDrawAndAFullLockRestsTheRotation) {
  Play();
  // Leaves track 9 as the sole choice. Five rounds make luck unlikely: an even draw among nine
  // tracks would give 9 five times in a row once in 59,049 tries.
  audio().LockMusEnv({1, 2, 3, 4, 5, 6, 7, 8});
  for (int i = 0; i < 5; ++i) {
    audio().PlayMusEnv();
    EXPECT_EQ(Track(), 9);
  }
  audio().PlayMusEnv(4);  // a named track plays though locked
  EXPECT_EQ(Track(), 4);

  // Locks are counted, so 9 is now held twice and all nine tracks are locked.
  audio().LockMusEnv({9, 9});
  // Track 4 is still playing from the named start; it must be stopped first, or the zero below
  // would prove nothing.
  audio().StopMusEnv(false);
  audio().PlayMusEnv();  // every track locked: no endless draw, nothing plays, the timer is not armed
  EXPECT_EQ(Track(), 0);
  EXPECT_FALSE(engine.timers.Playing(game::AudioRules::kRotationTimer));
  EXPECT_TRUE(LogHas("every track is locked"));

  audio().UnLockMusEnv({9});  // a number locked twice needs two releases
  audio().PlayMusEnv();
  EXPECT_EQ(Track(), 0);
  audio().UnLockMusEnv({9});
  audio().PlayMusEnv();
  EXPECT_EQ(Track(), 9);
}

TEST_F(AudioChannels, StoryPieceHoldsTheRotationUntilItsTimeRunsOut) {
  Play();
  audio().PlayMusEnv(2);
  // The last argument is the length of the piece in seconds. It silences the rotation at once and
  // sets the story timer to bring it back.
  audio().PlayAudio("mus", "audio/level1/mus/aud_story_mus", 0, 0, 75.0);
  EXPECT_EQ(Track(), 0);
  EXPECT_TRUE(Playing("audio/level1/mus/aud_story_mus"));
  EXPECT_TRUE(engine.timers.Playing(game::AudioRules::kStoryTimer));
  engine.Advance(74);
  EXPECT_EQ(Track(), 0);
  // 74 + 1.1 = 75.1 s, just past the 75 s of the piece.
  engine.Advance(1.1);
  EXPECT_NE(Track(), 0);
}

TEST_F(AudioChannels, ARoomOpenedDuringAStoryPieceStartsATrackAndCancelsTheResume) {
  Play();
  audio().PlayAudio("mus", "audio/level1/mus/aud_story_mus", 0, 0, 75.0);
  engine.Advance(10);
  audio().PlayOrContinueMusEnv();  // what a room's Open does
  const int track = Track();
  // An assertion and not an expectation, because the comparison after the wait means nothing if no
  // track is playing.
  ASSERT_NE(track, 0);
  EXPECT_FALSE(engine.timers.Playing(game::AudioRules::kStoryTimer));
  engine.audio.ClearRequests();
  // 10 + 70 = 80 s is past the story's 75 s but well short of the 180 s rotation, so any request
  // seen here would come from a resume that was not cancelled.
  engine.Advance(70);
  EXPECT_EQ(Track(), track);
  EXPECT_EQ(engine.audio.Requests().size(), 0u);
}

TEST_F(AudioChannels, NoSoundDeviceNoRotation) {
  // Set before Play(), so the whole start-up runs without a device. Not even the timer object may
  // be created.
  engine.settings.no_sound_device = true;
  Play();
  audio().PlayMusEnv();
  audio().PlayOrContinueMusEnv();
  EXPECT_FALSE(engine.scene.Exists(game::AudioRules::kRotationTimer));
  EXPECT_TRUE(audio().GetAudio("mus_env").empty());
}

TEST_F(AudioChannels, MissingSoundFileIsReportedOnlyInTheEditorsTestMode) {
  Play();
  audio().PlayAudio("sfx", "audio/aud_missing");
  EXPECT_FALSE(LogHas("sound could not find"));
  // All three switches are turned on together; with them off the same missing file passes without
  // a message.
  engine.settings.cheat = engine.settings.editor = engine.settings.test_mode = true;
  audio().PlayAudio("sfx", "audio/aud_missing");
  EXPECT_TRUE(LogHas("Error:: sound could not find \"assets/audio/aud_missing\" file!"));
  EXPECT_EQ(Plays("audio/aud_missing"), 2);  // passed on either way
}

}  // namespace
}  // namespace curio::test
