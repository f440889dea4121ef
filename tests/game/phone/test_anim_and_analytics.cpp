/*
 * Tests playing an object's clip with its sound and end callback, and the figures reported about
 * play: time spent in a scene or mini-game, what it cost, and the end of all content. The fixtures
 * start a small chapter; the tests then move the clock where needed and read the audio requests,
 * the log, the returned seconds or the analytics events. Two small modules take the place of the
 * cheat panel and the replay room and share a vector or a string with the test by reference.
 */
#include "port_fixture.hpp"

namespace curio::test {
namespace {

// Records the cheat panel's sound line as the panel would get it.
class SfxPanel : public engine::Module {
 public:
  explicit SfxPanel(std::vector<std::string>& lines) : engine::Module("cheater") {
    Publish("UpdateSfxText", [&lines](const engine::Args& a) {
      // A sound sent with true is stored as "aud_use_net1+"; an empty text sent with false becomes
      // "-".
      lines.push_back(a.at(0).get<std::string>() + (a.at(1).get<bool>() ? "+" : "-"));
      return Json();
    });
  }
};

// The replay room's answer for the scene being replayed.
class ReplayRoom : public engine::Module {
 public:
  explicit ReplayRoom(std::string& level) : engine::Module("rm_replayroom") {
    // The string is held by reference, so a test changes the answer by assigning to it, without
    // loading the room again.
    Publish("GetCurrentReplayLevel", [&level](const engine::Args&) { return Json(level); });
  }
};

class AnimPlay : public PortTest {
 protected:
  // Running total for a whole test: nothing resets it, so an expected value includes the callbacks
  // counted before.
  int ends = 0;
  std::function<void()> Count() {
    return [this] { ++ends; };
  }
  bool Played(const std::string& path) { return engine.audio.CountRequests("play", path) > 0; }
  void SetUp() override {
    PortTest::SetUp();
    Play({"rm_a"});
    // Makes the clip end after two seconds; the waits of 1.9 and 2.1 in the tests depend on this
    // value.
    Make("anm_a_door").more.edit().frame_time = 2;
  }
};

TEST_F(AnimPlay, TheCallbackComesAtTheEndOrAtOnceWhenTheObjectIsMissing) {
  game.cmn.AnimPlay("anm_missing", Count(), "aud_use_net1");
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Played("audio/level1/sfx/aud_use_net1"));

  engine.scene.At("anm_a_door").alpha = 0;
  game.cmn.AnimPlay("anm_a_door", Count(), "aud_use_net1");
  EXPECT_EQ(engine.scene.At("anm_a_door").alpha, 1);
  EXPECT_TRUE(Played("audio/level1/sfx/aud_use_net1"));
  Advance(1.9);
  EXPECT_EQ(ends, 1);
  Advance(0.2);
  EXPECT_EQ(ends, 2);

  // A half-faded object keeps its alpha; no callback and no sound are fine.
  engine.scene.At("anm_a_door").alpha = 0.5;
  game.cmn.AnimPlay("anm_a_door", nullptr, "");
  EXPECT_EQ(engine.scene.At("anm_a_door").alpha, 0.5);
  Advance(2.1);
}

TEST_F(AnimPlay, BareSoundNamesComeFromTheChaptersFolder) {
  std::string replay_level;
  engine.modules.Register("test/rm_replayroom", [&] { return std::make_unique<ReplayRoom>(replay_level); });
  engine.modules.Load("test/rm_replayroom");
  struct Case {
    const char* type;
    const char* chapter;
    const char* replayed;
    const char* sound;
    const char* path;
  } cases[] = {
      {"std", "level1", "", "aud_use_net1", "audio/level1/sfx/aud_use_net1"},
      {"ext", "levelext", "", "aud_ho_dillgentstudent4_1", "audio/levelext/sfx/aud_ho_dillgentstudent4_1"},
      {"std", "level2", "", "audio/aud_get_inv_sfx", "audio/aud_get_inv_sfx"},
      {"rpl", "levelrpl", "4", "aud_ho_dillgentstudent4_1", "audio/levelext/sfx/aud_ho_dillgentstudent4_1"},
      {"rpl", "levelrpl", "3", "aud_rm_sourcecore3_zoom_loc", "audio/level3/sfx/aud_rm_sourcecore3_zoom_loc"},
  };
  // The track named by currentprogress supplies the chapter, and a bare sound name is looked up in
  // that chapter's sfx folder; a name that already starts with audio/ stays as it is. In a replay
  // the replay room's answer decides instead: "3" leads to level3 and "4" to levelext.
  for (const Case& c : cases) {
    global()["currentprogress"] = c.type;
    track(c.type)["common"]["chapter"] = c.chapter;
    replay_level = c.replayed;
    // The ext row and the first replay row expect the same path, so a request left over from one
    // could hide a missing one in the other.
    engine.audio.ClearRequests();
    game.cmn.AnimPlay("anm_a_door", Count(), c.sound);
    EXPECT_TRUE(Played(c.path)) << c.sound << " in " << c.type;
    Advance(2.1);
  }
  EXPECT_EQ(ends, 5);

  // A track without a chapter: the animation and its end, one log line, no sound.
  track()["common"].erase("chapter");
  global()["currentprogress"] = "std";
  engine.audio.ClearRequests();
  game.cmn.AnimPlay("anm_a_door", Count(), "aud_use_net1");
  EXPECT_TRUE(engine.audio.Requests().empty());
  EXPECT_TRUE(LogHas("### ERROR: common_impl.AnimPlay: level == nil"));
  Advance(2.1);
  EXPECT_EQ(ends, 6);
}

TEST_F(AnimPlay, CheatBuildsShowTheSoundUntilTheClipEnds) {
  std::vector<std::string> lines;
  engine.modules.Register("test/cheater", [&] { return std::make_unique<SfxPanel>(lines); });
  engine.modules.Load("test/cheater");
  engine.settings.cheat = true;
  engine.audio.Declare("audio/level1/sfx/aud_use_net1");
  game.cmn.AnimPlay("anm_a_door", Count(), "aud_use_net1");
  EXPECT_EQ(lines, (std::vector<std::string>{"aud_use_net1+"}));
  Advance(2.1);
  EXPECT_EQ(lines, (std::vector<std::string>{"aud_use_net1+", "-"}));
  game.cmn.AnimPlay("anm_a_door", Count(), "");
  Advance(2.1);
  EXPECT_EQ(lines.size(), 2u);
}

class Stopwatches : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    Play({"rm_a", "mg_lock1"});
  }
};

TEST_F(Stopwatches, MeasureScenesAndMiniGames) {
  auto& r = rules();
  r.LogEvents_Enter_subgame("ho", "ho_desk1");
  Advance(30);
  EXPECT_DOUBLE_EQ(r.LogEvents_Exit_subgame("ho", "ho_desk1"), 30);
  EXPECT_FALSE(engine.scene.Exists("tmr_enter_subgame_ho_desk1"));
  // Leaving a scene removes its timer, so a second exit finds none and returns 9999.
  EXPECT_EQ(r.LogEvents_Exit_subgame("ho", "ho_desk1"), 9999);

  r.LogEvents_Enter_subgame("mg", "lock1");
  Advance(30);
  EXPECT_DOUBLE_EQ(r.LogEvents_Exit_subgame("mg", "lock1"), 30);
  // A mini-game's stopwatch is only paused on exit: ten more seconds pass and it still reads 30.
  Advance(10);
  EXPECT_DOUBLE_EQ(r.LogEvents_Exit_subgame("mg", "lock1"), 30);
  // A new start counts from zero, paused or not.
  r.DTDLogEvents_Start_timer("", "lock1");
  Advance(5);
  EXPECT_DOUBLE_EQ(r.LogEvents_Exit_subgame("mg", "lock1"), 5);
  EXPECT_EQ(r.LogEvents_Exit_subgame("mg", ""), 0);
}

TEST_F(Stopwatches, TheEndOfAllContentIsReportedWhenEverythingIsDone) {
  auto& r = rules();
  r.achievement_names.clear();
  for (int i = 1; i <= 21; ++i) {
    r.achievement_names.push_back("ach_" + std::to_string(i));
    // The first 20 are done and ach_21 is not, so once both tracks are won the answer hangs on
    // that one alone.
    global()["achievements"]["ach_" + std::to_string(i)] = Json{{"done", i < 21 ? 1 : 0}};
  }
  track("std")["common"]["gamewin"] = true;
  // Here std is won and ext is not; one won track is not enough.
  EXPECT_FALSE(game.cmn.LogEvents_IsAllProgressDone());
  EXPECT_TRUE(LogHas("std and ext gamewin==FALSE"));
  track("ext")["common"]["gamewin"] = true;
  EXPECT_FALSE(game.cmn.LogEvents_IsAllProgressDone());
  EXPECT_TRUE(LogHas("20 achivements is done"));
  EXPECT_TRUE(LogHas("ALL FALSE"));
  EXPECT_TRUE(Stats("EndContent").empty());
  global()["achievements"]["ach_21"]["done"] = 1;
  EXPECT_TRUE(game.cmn.LogEvents_IsAllProgressDone());
  EXPECT_TRUE(game.cmn.LogEvents_IsAllProgressDone());
  // Reported once per profile, however often the achievements room asks again.
  EXPECT_EQ(Stats("EndContent").size(), 1u);
  EXPECT_TRUE(LogHas("IsAllProgressDone - true"));
}

TEST_F(Stopwatches, AMiniGameWinReportsWhatTheGateTookWhileItWasPlayed) {
  engine.settings.platform = "ios";
  bridge().UseLedger();
  rules().balance_type = 1;
  game.port_common.CheckEnergy("get", false);  // before the game: not part of it
  // Entering the mini-game sets the point from which charges count, so the switch has to finish
  // before the next asks.
  game.common.GotoRoom("mg_lock1", 1, false);
  FinishSwitch();
  game.port_common.CheckEnergy("use", false);
  game.port_common.CheckEnergy("reset", false);
  // The balances have nothing to do with it: coins bought meanwhile change nothing.
  bridge().ledger().coins += 500;
  game.cmn.SetEventDone("win_lock1");
  auto finish = Named("finishProgressionEvent");
  ASSERT_EQ(finish.size(), 1u);
  // The 16 is the use and reset charges together; the earlier get would have added 1.
  EXPECT_EQ(finish[0]["spent"], 16);
  // Marked again, the win is not reported again.
  game.cmn.SetEventDone("win_lock1");
  EXPECT_EQ(Named("finishProgressionEvent").size(), 1u);
  EXPECT_EQ(Stats("CompleteMiniGame").size(), 1u);
}

}  // namespace
}  // namespace curio::test
