// The magical forge: its staged search as a rule, a walk through the room by the hint with a save and load after
// every step, the blank and the heart in either order live and after a reload at each step, the music box taken
// along by the blank, the cave search live and restored from a save at every find, its reward, the stove's
// ambience, the first visit's music and nothing of the room under the caption band.
#include <set>

#include "game/levels/levelext/rm_magicalforge4/collapse_stages.hpp"
#include "game/levels/levelext/rm_magicalforge4/rm_magicalforge4.hpp"
#include "tests/game/levels/levelext/roomsext_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::CollapseStages;
constexpr const char* kForge4Room = "rm_magicalforge4";
constexpr const char* kForge4Golem = "zz_golemandanvil4";
constexpr const char* kForge4Cave = "zz_cavecollapse4";
constexpr const char* kForge4Win = "win_cavecollapse4ho";
constexpr const char* kForge4Counter = "txt_cavecollapse4ho_task";
constexpr const char* kForge4Panel = "obj_int_taskpanel_mini_ho_cavecollapse4";
constexpr const char* kForge4GolemStill = "anm_golemandanvil4_golem_static";
constexpr const char* kForge4HeartStill = "anm_golemandanvil4_blacksmithsheart4_static";
constexpr const char* kForge4Artifact = "anm_golemandanvil4_artifactofimprisonment4";
constexpr const char* kForge4StoveEnv = "audio/levelext/env/aud_zz_fierystove4_env";
const std::vector<std::string> kForge4Parts = {kForge4Room, kForge4Golem, "zz_toolboxes4", "zz_fierystove4",
                                               kForge4Cave};

// The rule alone: by the number of finds, whichever objects they were.
TEST(Forge4Stages, TheCounterAndTheStageAreasFollowTheNumberOfFindsInStagesOfFiveThreeAndOne) {
  using C = CollapseStages::Counter;
  using A = CollapseStages::Areas;
  struct Row {
    int found;
    C after, during;  // `during`: while the find after `found` fades
    A at, restore;
  } rows[] = {
      {0, {1, 5}, {1, 4}, {}, {}},
      {3, {1, 2}, {1, 1}, {}, {}},
      {4, {1, 1}, {1, 0}, {}, {}},
      {5, {2, 3}, {2, 2}, {{1, false}, {2, true}}, {{1, false}, {2, true}}},
      {6, {2, 2}, {2, 1}, {}, {{1, false}, {2, true}}},
      {7, {2, 1}, {2, 0}, {}, {{1, false}, {2, true}}},
      {8, {3, 1}, {3, 0}, {{2, false}, {3, true}}, {{1, false}, {2, false}, {3, true}}},
      {9, {3, 0}, {3, 0}, {}, {{1, false}, {2, false}, {3, true}}},
      // A damaged count is brought into range.
      {-2, {1, 5}, {1, 4}, {}, {}},
      {40, {3, 0}, {3, 0}, {}, {{1, false}, {2, false}, {3, true}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.found);
    EXPECT_EQ(CollapseStages::After(r.found), r.after);
    EXPECT_EQ(CollapseStages::During(r.found), r.during);
    EXPECT_EQ(CollapseStages::SwitchAt(r.found), r.at);
    EXPECT_EQ(CollapseStages::Restore(r.found), r.restore);
  }
}

class Magicalforge4 : public LevelextRooms {
 protected:
  void StandIns() override {
    LevelextRooms::StandIns();
    Brought();
  }
  // The items the changed control and the molding give, which their own modules would put back after a load.
  void Brought() {
    BringBack({{"get_screwdriver4", "use_screwdriver4"},
               {"get_blacksmithsheart4", "use_blacksmithsheart4"},
               {"get_artifactblank4", "use_artifactblank4"}});
  }
  void Give(std::initializer_list<const char*> events) {
    for (const char* e : events) {
      Mark({e});
      game.cmn.CallEventHandler(e, "");
    }
    Brought();
    Advance(1);
  }
  // A fresh start for the next case of a table, with nothing recorded of the last.
  void Again() {
    SetUp();
    tasks.clear();
    ui.inventory.clear();
  }
  void EnterForge() {
    ext()["common"]["currentroom"] = kForge4Room;
    ext()["common"]["chapter"] = "levelext";
    global()["currentprogress"] = "ext";
    engine.profiles.SaveAll();
    Enter();
    Advance(2);
  }
  bool Counter(int stage, int left) {
    const engine::Object* t = engine.scene.Find(kForge4Counter);
    if (!t) return false;
    EXPECT_EQ(t->text_key, "tsk_cavecollapse4ho_task_" + std::to_string(stage));
    EXPECT_EQ(t->more->params[0], std::to_string(left));
    return t->text_key == "tsk_cavecollapse4ho_task_" + std::to_string(stage) &&
           t->more->params[0] == std::to_string(left);
  }
  std::vector<bool> Areas() {
    std::vector<bool> out;
    for (int s = 1; s <= 3; ++s) out.push_back(Takes("spr_cavecollapse4_stage_" + std::to_string(s)));
    return out;
  }
  std::string Hinted() { return game.rules.hint[kForge4Win].value("clk_obj", ""); }
  static std::string Obj(int i) { return "spr_cavecollapse4_obj" + std::to_string(i); }
  // The search's won dialog closed by its button, as a player taps it.
  void CloseWonDialog() {
    if (Has("obj_int_dialog_ho_button"))
      TapAt("obj_int_dialog_ho_button");
    else if (auto* m = engine.modules.Get<game::RmMagicalforge4>(kForge4Room); m && m->Search())
      m->Search()->WinEnd();
    Advance(1);
  }
  void PlaySearch() {
    for (int i = 0; i < 9 && !Done(kForge4Win); ++i) {
      const std::string target = Hinted();
      ASSERT_TRUE(Takes(target)) << target;
      ASSERT_EQ(TapAt(target), target);
      Advance(1.5);
    }
    ASSERT_TRUE(Done(kForge4Win));
    EXPECT_FALSE(Holds("inv_enchantedore4"));
    CloseWonDialog();
    EXPECT_TRUE(Holds("inv_enchantedore4"));
  }
  void Act(const std::string& event, const Json& h) {
    if (event == kForge4Win) {
      if (game.common.GetCurrentSubRoom() != kForge4Cave) GoToHinted(event, h);
      if (HasFatalFailure()) return;
      PlaySearch();
    } else {
      ActOnHint(event, h);
    }
    if (HasFatalFailure()) return;
    Advance(4);
  }
  // The golem zone as a player sees it, before and after a save and load.
  void ExpectGolemKeptByALoad(const std::string& when) {
    ExpectSameSceneAfterLoad(when, {kForge4Golem}, [this] {
      Reload();
      Advance(1);
    });
  }
};

// The hint leads from the first visit through the stove to the music box, then, with the changed control's
// screwdriver and heart, through the tool boxes, the cave's search and the golem to the artifact; each target takes the
// player's input then, and every save loads the same scene.
TEST_F(Magicalforge4, TheHintWalksTheForgeToTheArtifactAndEverySaveLoadsTheSameScene) {
  DoneBefore("opn_magicalforge4");
  EnterForge();
  EXPECT_TRUE(Done("opn_magicalforge4"));

  // The first visit: the stove's cylinder and the music box, which go on into the box's close-up.
  WalkByHint(kForge4Room, kForge4Parts, "use_musiccylinder4",
             [this](const std::string& e, const Json& h) { Act(e, h); });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Holds("inv_musicbox4"));
  EXPECT_TRUE(Holds("inv_musiccylinder4"));
  EXPECT_FALSE(Done("use_screwdriver4"));
  // Back with the changed control's screwdriver and heart: the tool boxes, the cave and the golem.
  WalkByHint(kForge4Room, kForge4Parts, "use_artifactofimprisonment4",
             [this](const std::string& e, const Json& h) { Act(e, h); });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Holds("inv_artifactofimprisonment4"));
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_13", "task_4_14"}));
  ExpectEveryHintWalked(kForge4Room);
  for (const char* gate :
       {"gzz_magicalforge4_toolboxes4", "gzz_magicalforge4_fierystove4", "gzz_magicalforge4_cavecollapse4"})
    EXPECT_FALSE(Has(gate)) << gate;
  // The wallpaper piece is still there, so the golem's zone stays; taking it finishes the zone.
  ASSERT_TRUE(Has("gzz_magicalforge4_golemandanvil4"));
  Zone(kForge4Golem);
  EXPECT_EQ(TapAt("spr_golemandanvil4_screensaver_4_6"), "spr_golemandanvil4_screensaver_4_6");
  Advance(3);
  EXPECT_TRUE(Done("get_screensaver_4_6"));
  EXPECT_FALSE(Has("gzz_magicalforge4_golemandanvil4"));
  EXPECT_FALSE(game.common.IsInSubRoom());
}

// The blank and the heart in either order: the first part alone leaves the golem unforged, the second plays the
// artifact's forging after its own animation with input held to its end, and a save at every step loads the
// same golem.
TEST_F(Magicalforge4, TheBlankAndTheHeartForgeTheArtifactInEitherOrderLiveAndAfterAReload) {
  const std::vector<std::string> orders[] = {{"artifactblank4", "blacksmithsheart4"},
                                             {"blacksmithsheart4", "artifactblank4"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    Again();
    DoneBefore("use_blacksmithsheart4");
    Mark({"use_magicalborax4", "use_enchantedore4", "get_artifactblank4"});
    EnterForge();
    ASSERT_TRUE(Holds("inv_artifactblank4"));
    ASSERT_TRUE(Holds("inv_blacksmithsheart4"));
    for (size_t i = 0; i < order.size(); ++i) {
      const std::string x = order[i];
      const bool second = i == 1;
      // A drop on the golem's gate opens its zone; the next drop uses the part.
      ASSERT_EQ(DropOn("inv_" + x, "gzz_magicalforge4_golemandanvil4"), Json(true)) << x;
      Advance(0.6);
      ASSERT_EQ(game.common.GetCurrentSubRoom(), kForge4Golem);
      ASSERT_EQ(DropOn("inv_" + x, "obj_golemandanvil4_use_" + x), Json(true)) << x;
      EXPECT_FALSE(Holds("inv_" + x));
      Advance(1.1);  // past the part's own animation
      if (second) {
        // The forging plays; the use is not over yet.
        EXPECT_TRUE(engine.anim.FramesPlaying(kForge4Artifact));
        EXPECT_TRUE(ui.locked);
        EXPECT_FALSE(Done("use_" + x));
        EXPECT_DOUBLE_EQ(Alpha(kForge4GolemStill), 0);
        EXPECT_FALSE(engine.anim.FramesPlaying(kForge4GolemStill));
      }
      Advance(1.5);
      EXPECT_FALSE(ui.locked);
      ASSERT_TRUE(Done("use_" + x));
      if (!second) {
        EXPECT_FALSE(Takes("spr_golemandanvil4_artifactofimprisonment4"));
        EXPECT_DOUBLE_EQ(Alpha(kForge4Artifact), 0);
        if (x == "artifactblank4") {
          EXPECT_DOUBLE_EQ(Alpha("anm_golemandanvil4_use_artifactblank4"), 1);
          EXPECT_EQ(game::ParkedFrame(engine, "anm_golemandanvil4_use_artifactblank4"), 800);
          EXPECT_DOUBLE_EQ(Alpha(kForge4GolemStill), 1);
        } else {
          EXPECT_DOUBLE_EQ(Alpha(kForge4HeartStill), 1);
          EXPECT_TRUE(engine.anim.FramesPlaying(kForge4HeartStill));
          EXPECT_TRUE(engine.anim.FramesPlaying(kForge4GolemStill));
          EXPECT_DOUBLE_EQ(Alpha("spr_magicalforge4_golemandanvil4_blacksmithsheart4"), 1);
        }
      } else {
        for (const char* gone : {kForge4GolemStill, kForge4HeartStill, "anm_golemandanvil4_use_artifactblank4",
                                 "anm_golemandanvil4_use_blacksmithsheart4"})
          EXPECT_FALSE(Has(gone)) << gone;
        EXPECT_DOUBLE_EQ(Alpha(kForge4Artifact), 1);
        EXPECT_TRUE(Takes("spr_golemandanvil4_artifactofimprisonment4"));
        EXPECT_TRUE(engine.scene.At("gfx_golemandanvil4_artifactofimprisonment4").active);
      }
      CloseZone();
      ExpectGolemKeptByALoad("after " + x);
    }
    Zone(kForge4Golem);
    EXPECT_EQ(TapAt("spr_golemandanvil4_artifactofimprisonment4"), "spr_golemandanvil4_artifactofimprisonment4");
    Advance(2);
    EXPECT_TRUE(Holds("inv_artifactofimprisonment4"));
    EXPECT_EQ(tasks.back(), "task_4_14");
    CloseZone();
    ExpectGolemKeptByALoad("after the artifact");
  }
}

// The blank dropped on its place while the music box still lies there takes the box first, with the pickup sound
// and no economy gate of its own; a refused gate leaves both where they are.
TEST_F(Magicalforge4, TheBlankTakesTheMusicBoxAlongUnchargedAndARefusedGateLeavesBoth) {
  DoneBefore("get_musicbox4");
  Mark({"get_musiccylinder4", "use_blacksmithsheart4", "use_magicalborax4", "use_enchantedore4", "get_artifactblank4"});
  EnterForge();
  ASSERT_TRUE(Holds("inv_artifactblank4"));
  Zone(kForge4Golem);
  refuse = true;
  gates.clear();
  EXPECT_EQ(DropOn("inv_artifactblank4", "obj_golemandanvil4_use_artifactblank4"), Json());
  EXPECT_EQ(gates, std::vector<std::string>{"use"});
  EXPECT_FALSE(Done("get_musicbox4"));
  EXPECT_TRUE(Has("spr_golemandanvil4_musicbox4"));
  EXPECT_TRUE(Holds("inv_artifactblank4"));
  refuse = false;
  gates.clear();
  const int sounds = engine.audio.CountRequests("play", "audio/aud_get_inv_sfx");
  EXPECT_EQ(DropOn("inv_artifactblank4", "obj_golemandanvil4_use_artifactblank4"), Json(true));
  EXPECT_EQ(gates, std::vector<std::string>{"use"});
  EXPECT_TRUE(Done("get_musicbox4"));
  EXPECT_TRUE(Holds("inv_musicbox4"));
  EXPECT_FALSE(Has("spr_magicalforge4_golemandanvil4_musicbox4"));
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_get_inv_sfx"), sounds + 1);
  Advance(4);
  EXPECT_TRUE(Done("use_artifactblank4"));
  EXPECT_TRUE(Takes("spr_golemandanvil4_artifactofimprisonment4"));
  // The box taken by a tap asks no gate either.
  Again();
  DoneBefore("get_musicbox4");
  EnterForge();
  Zone(kForge4Golem);
  gates.clear();
  EXPECT_EQ(TapAt("spr_golemandanvil4_musicbox4"), "spr_golemandanvil4_musicbox4");
  Advance(2);
  EXPECT_TRUE(Holds("inv_musicbox4"));
  EXPECT_TRUE(gates.empty());
}

// The heart's idle hides and stops the golem while it plays and leaves it shown and playing afterwards, whether
// the blank lies on the anvil or not.
TEST_F(Magicalforge4, TheHeartsIdleStillsTheGolemOnlyWhileItPlays) {
  for (const bool blank : {false, true}) {
    SCOPED_TRACE(blank);
    Again();
    DoneBefore("use_blacksmithsheart4");
    if (blank) Mark({"use_artifactblank4"});
    EnterForge();
    Zone(kForge4Golem);
    ASSERT_EQ(TapAt("obj_golemandanvil4_use_blacksmithsheart4"), "obj_golemandanvil4_use_blacksmithsheart4");
    Advance(0.2);
    EXPECT_TRUE(ui.locked);
    EXPECT_DOUBLE_EQ(Alpha(kForge4GolemStill), 0);
    EXPECT_FALSE(engine.anim.FramesPlaying(kForge4GolemStill));
    EXPECT_TRUE(Said("bbt_golemandanvil4_use_blacksmithsheart4"));
    Advance(1.5);
    EXPECT_FALSE(ui.locked);
    EXPECT_DOUBLE_EQ(Alpha(kForge4GolemStill), 1);
    EXPECT_TRUE(engine.anim.FramesPlaying(kForge4GolemStill));
    EXPECT_DOUBLE_EQ(Alpha("anm_golemandanvil4_blacksmithsheart4_idle"), 0);
  }
}

// The lamp lights the cave and starts the search; finds in two orders, one taking later stages' objects first,
// switch the counter and the stage areas by their number alone, and a save after every find loads the same
// search, its panel shown when the zone opens; the ninth find wins.
TEST_F(Magicalforge4, TheCaveSearchCountsItsStagesByTheFindsInAnyOrderLiveAndAfterAReload) {
  const std::vector<int> orders[] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 7, 1, 2, 8, 3, 6, 4, 5}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    Again();
    DoneBefore("use_kerosenelamp4");
    Give({"get_kerosenelamp4"});
    EnterForge();
    ASSERT_TRUE(Holds("inv_kerosenelamp4"));
    Zone(kForge4Cave);
    EXPECT_FALSE(Takes("obj_cavecollapse4_miniho"));
    ASSERT_EQ(DropOn("inv_kerosenelamp4", "obj_cavecollapse4_use_kerosenelamp4"), Json(true));
    Advance(1.2);
    ASSERT_TRUE(Done("use_kerosenelamp4"));
    EXPECT_TRUE(game.cmn.IsEventStart(kForge4Win));
    EXPECT_TRUE(Takes("obj_cavecollapse4_miniho"));
    EXPECT_FALSE(Has("spr_magicalforge4_cavecollapse4_darkness"));
    EXPECT_TRUE(Counter(1, 5));
    EXPECT_EQ(Hinted(), Obj(1));
    Advance(0.6);
    std::set<int> found;
    for (size_t k = 0; k < order.size(); ++k) {
      const int i = order[k];
      SCOPED_TRACE(i);
      const int f = static_cast<int>(k);  // finds before this one
      ASSERT_TRUE(Takes(Obj(i)));
      ASSERT_EQ(TapAt(Obj(i)), Obj(i));
      Advance(0.1);
      EXPECT_TRUE(Counter(CollapseStages::During(f).stage, CollapseStages::During(f).left));
      Advance(1.2);
      EXPECT_FALSE(Has(Obj(i)));
      found.insert(i);
      if (f + 1 == 9) break;
      EXPECT_TRUE(Counter(CollapseStages::After(f + 1).stage, CollapseStages::After(f + 1).left));
      const int stage = CollapseStages::StageOf(f + 1);
      EXPECT_EQ(Areas(), (std::vector<bool>{stage == 1, stage == 2, stage == 3}));
      int lowest = 1;
      while (found.count(lowest)) ++lowest;
      EXPECT_EQ(Hinted(), Obj(lowest));
      // A save now: the same search, its counter and areas, its panel back with the zone.
      ExpectSameSceneAfterLoad("find " + std::to_string(f + 1), {kForge4Cave}, [this] {
        Reload();
        Advance(1);
      });
      EXPECT_TRUE(Counter(CollapseStages::After(f + 1).stage, CollapseStages::After(f + 1).left));
      EXPECT_EQ(Areas(), (std::vector<bool>{stage == 1, stage == 2, stage == 3}));
      EXPECT_EQ(Hinted(), Obj(lowest));
      Zone(kForge4Cave);
      EXPECT_DOUBLE_EQ(Alpha(kForge4Panel), 1);
    }
    EXPECT_TRUE(Done(kForge4Win));
    EXPECT_EQ(game.kelm_global()["task_current"], "task_4_13");
    EXPECT_FALSE(Holds("inv_enchantedore4"));
    EXPECT_TRUE(tasks.empty());
    CloseWonDialog();
    EXPECT_TRUE(Holds("inv_enchantedore4"));
    EXPECT_EQ(tasks, std::vector<std::string>{"task_4_13"});
    EXPECT_FALSE(Has("obj_cavecollapse4_miniho"));
    EXPECT_FALSE(Has("gzz_magicalforge4_cavecollapse4"));
    EXPECT_FALSE(game.common.IsInSubRoom());
  }
}

// A save taken during the search, at each stage and damaged: the found objects gone with their glow, the stage's
// areas and counter, the hint on the lowest unfound object.
TEST_F(Magicalforge4, ASavedSearchComesBackInItsStage) {
  struct Case {
    int found;
    std::vector<int> task;
    std::vector<bool> areas;
    int stage, left;
    std::string hinted;
  } cases[] = {
      {3, {0, 1, 0, 1, 0, 1, 1, 1, 1}, {true, false, false}, 1, 2, "spr_cavecollapse4_obj2"},
      {6, {0, 0, 0, 0, 1, 0, 1, 1, 0}, {false, true, false}, 2, 2, "spr_cavecollapse4_obj5"},
      {8, {0, 0, 0, 0, 0, 0, 0, 1, 0}, {false, false, true}, 3, 1, "spr_cavecollapse4_obj8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    Again();
    DoneBefore(kForge4Win);
    ext()[kForge4Win] =
        Json{{"done", 0}, {"start", 1}, {"found", c.found}, {"task", c.task}, {"marked", Json(std::vector<int>(9, 0))}};
    EnterForge();
    for (int i = 1; i <= 9; ++i) {
      const bool left = c.task[size_t(i - 1)] == 1;
      EXPECT_EQ(Has(Obj(i)), left) << i;
      EXPECT_DOUBLE_EQ(Alpha(Obj(i) + "_light"), left ? 1 : 0) << i;
      EXPECT_DOUBLE_EQ(Alpha(Obj(i) + "_shadow"), left ? 1 : 0) << i;
    }
    EXPECT_EQ(Areas(), c.areas);
    EXPECT_TRUE(Counter(c.stage, c.left));
    EXPECT_EQ(Hinted(), c.hinted);
    Zone(kForge4Cave);
    EXPECT_DOUBLE_EQ(Alpha(kForge4Panel), 1);
    CloseZone();
    EXPECT_DOUBLE_EQ(Alpha(kForge4Panel), 0);
  }
  // A damaged entry loads without a crash, in range.
  Again();
  DoneBefore(kForge4Win);
  ext()[kForge4Win] = Json{{"done", 0}, {"start", 1}, {"found", 40}, {"task", "x"}};
  EnterForge();
  EXPECT_EQ(game.room.GetCurrent(), kForge4Room);
  EXPECT_TRUE(Counter(3, 0));
}

// A save after the win: the ore is held without a flight, the search and its container are gone, the cave's gate
// is deleted and no zone closes during the load.
TEST_F(Magicalforge4, ASaveAfterTheWinHoldsTheOreWithTheCaveFinished) {
  DoneBefore("use_magicalborax4");
  EnterForge();
  EXPECT_TRUE(Holds("inv_enchantedore4"));
  EXPECT_FALSE(Has("obj_cavecollapse4_miniho"));
  EXPECT_FALSE(Has("spr_magicalforge4_cavecollapse4_miniho"));
  EXPECT_FALSE(Has("gzz_magicalforge4_cavecollapse4"));
  EXPECT_FALSE(Has(kForge4Counter));
  EXPECT_FALSE(game.common.IsInSubRoom());
}

// The first visit plays the first-appearance music and pauses the music rotation for 31 s; a later visit plays
// the ambience only. The stove's own ambience plays while its zone is open and fades out at its close.
TEST_F(Magicalforge4, TheFirstVisitsMusicAndTheStovesAmbienceWhileItsZoneIsOpen) {
  DoneBefore("opn_magicalforge4");
  EnterForge();
  EXPECT_TRUE(Done("opn_magicalforge4"));
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_first_appear_1_mus"), 1);
  EXPECT_TRUE(engine.audio.IsPlaying("audio/levelext/env/aud_magicalforge4_env"));
  EXPECT_FALSE(engine.audio.IsPlaying(kForge4StoveEnv));
  Zone("zz_fierystove4");
  EXPECT_TRUE(engine.audio.IsPlaying(kForge4StoveEnv));
  CloseZone();
  Advance(1);
  EXPECT_FALSE(engine.audio.IsPlaying(kForge4StoveEnv));
  bool faded = false;
  for (const auto& r : engine.audio.Requests())
    if (r.action == "stop" && r.path.find("aud_zz_fierystove4_env") != std::string::npos) faded = r.value == 0.7;
  EXPECT_TRUE(faded);
  Reload();
  Advance(2);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_first_appear_1_mus"), 1);
}

TEST_F(Magicalforge4, NoObjectOfTheForgeLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  DoneBefore("get_pincers4");
  EnterForge();
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kForge4Room, band), 10);
}

}  // namespace
}  // namespace curio::test
