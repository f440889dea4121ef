// The worlds hall: the first visit and the scene's task, a walk through the room by the hint with a save and load
// after every step, the pairs of uses in either order, the amulet's companion fragment, the refused drops, the
// teleport and its replay, and a silent ledger.
#include <set>

#include "tests/game/levels/level3/rooms3_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kWorldshall3Room = "rm_worldshall3";
const std::vector<std::string> kWorldshall3Parts = {kWorldshall3Room, "zz_deskdrawers3", "zz_alchemicaldevice3",
                                                    "zz_keeperscabinet3", "zz_portalofrealities3"};

class Worldshall3 : public Level3Rooms {
 protected:
  struct Task {
    std::string name;
    game::Callback end;
  };
  std::vector<Task> key_tasks;

  void StandIns() override {
    Level3Rooms::StandIns();
    game.interface.KeyTaskAdd = [this](const std::string& task, bool, game::Callback end, game::Callback) {
      key_tasks.push_back({task, end});
    };
    RecordVideoSkip();
    Brought();
  }
  // The backyard's figurines, which its own module would put back after a load.
  void Brought() {
    for (const char* f : {"greendragonfigurine3", "reddragonfigurine3"}) {
      const std::string item = std::string("inv_") + f;
      if (Done(std::string("get_") + f) && !Done(std::string("use_") + f) && !Holds(item))
        game.int_.InventoryItemAdd(item, "", "", nullptr);
    }
  }
  std::vector<std::string> TaskNames() const {
    std::vector<std::string> out;
    for (const Task& t : key_tasks) out.push_back(t.name);
    return out;
  }
  // Gives the items as their own modules would: done, and their handlers called.
  void Give(std::initializer_list<const char*> pickups) {
    for (const char* p : pickups) {
      SetDone(p);
      game.cmn.CallEventHandler(p, "");
    }
  }
  void EnterHall(std::initializer_list<const char*> done) {
    Mark({"beg_level3", "opn_worldshall3"});
    Mark(done);
    EnterRoom(kWorldshall3Room);
  }
  void Zone(const std::string& zone) {
    if (game.common.IsInSubRoom()) CloseZone();
    game.cmn.GotoSubRoom(zone, {});
    Advance(0.6);
  }
  bool Said(const std::string& caption) const {
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
  }
  void BackInTheHall() {
    for (int i = 0; i < 200 && engine.video.Playing("vid_worldshall3_teleport3"); ++i) Advance(0.5);
    Advance(1.2);
    // The backyard's first-visit zoom holds the input until it ends.
    for (int i = 0; i < 20 && ui.locked; ++i) Advance(0.5);
    if (game.room.GetCurrent() == kWorldshall3Room) return;
    game.common.GotoRoom(kWorldshall3Room, 0, false);
    Advance(1.2);
  }
  // Does what the hint points at as a player would: through the zone's gate, then a tap on the target or a drop
  // of the item held in the strip on its place; a teleport it starts runs to the backyard, and the player walks
  // back.
  void Act(const std::string& event, const Json& h) {
    BackInTheHall();
    GoToHinted(event, h);
    if (HasFatalFailure()) return;
    const std::string type = h["type"];
    if (type == "use") {
      ASSERT_TRUE(Holds(h["use_obj"])) << event;
      EXPECT_EQ(DropOn(h["use_obj"], h["use_place"]), Json(true)) << event;
    } else {
      const std::string target = h[type == "get" ? "get_obj" : "clk_obj"];
      ASSERT_EQ(TapAt(target), target) << event;
    }
    Advance(3);
    BackInTheHall();
  }
  void Walk(const std::string& until) {
    WalkByHint(kWorldshall3Room, kWorldshall3Parts, until, [this](const std::string& e, const Json& h) { Act(e, h); });
  }
};

TEST_F(Worldshall3, TheFirstVisitSetsItsTaskOnceAndTheTextFollowsTheTaskDialog) {
  Enter();
  ASSERT_EQ(game.room.GetCurrent(), kWorldshall3Room);
  EXPECT_TRUE(Done("beg_level3"));
  EXPECT_TRUE(Done("opn_worldshall3"));
  ASSERT_EQ(TaskNames(), std::vector<std::string>{"task_3_1"});
  EXPECT_FALSE(Said("bbt_worldshall3_open"));
  key_tasks[0].end();
  EXPECT_TRUE(Said("bbt_worldshall3_open"));
  Reload();
  EXPECT_EQ(key_tasks.size(), 1u);
}

TEST_F(Worldshall3, TheScenesWinGivesItsTaskOnceAndBringsTheKeeperBack) {
  // Started and not won: the keeper stays aside, no task.
  EnterHall({"get_healingcrystal3", "use_healingcrystal3"});
  track()["win_historyofevents3"] = Json{{"done", 0}, {"start", 1}};
  Reload();
  EXPECT_TRUE(Has("gho_worldshall3_historyofevents3"));
  EXPECT_DOUBLE_EQ(Alpha("anm_worldshall3_keeper"), 0);
  EXPECT_TRUE(key_tasks.empty());
  SetDone("win_historyofevents3");
  Reload();
  EXPECT_EQ(TaskNames(), std::vector<std::string>{"task_3_2"});
  EXPECT_TRUE(Said("bbt_worldshall3_historyofevents3"));
  EXPECT_FALSE(Has("gho_worldshall3_historyofevents3"));
  EXPECT_FALSE(Has("anm_worldshall3_use_healingcrystal3"));
  EXPECT_DOUBLE_EQ(Alpha("anm_worldshall3_keeper"), 1);
  EXPECT_EQ(engine.scene.At("anm_worldshall3_keeper").more->sequence, "static_custodian");
  EXPECT_EQ(track()["opn_worldshall3"]["task_3_2"], Json(true));
  Reload();
  EXPECT_EQ(key_tasks.size(), 1u);
  // The backyard's first visit takes the keeper away for good.
  Mark({"opn_backyard3"});
  Reload();
  EXPECT_FALSE(Has("anm_worldshall3_keeper"));
}

// The hint leads from the first visit through the runes and the teleport, and back from the backyard through the
// cabinet's casket and the drawer's; each target takes the player's input then, and every save loads the same scene.
TEST_F(Worldshall3, TheHintWalksTheRoomToTheTeleportAndBackAndEverySaveLoadsTheSameScene) {
  Enter();
  Walk("use_greendragonfigurine3");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("see_worldshall3_teleport3"));
  EXPECT_DOUBLE_EQ(Alpha("grm_worldshall3_backyard3"), 1);
  EXPECT_EQ(engine.scene.At("anm_worldshall3_portal").more->sequence, "static_portal_active");
  EXPECT_FALSE(Has("gzz_worldshall3_portalofrealities3"));
  Give({"get_greendragonfigurine3", "get_reddragonfigurine3"});
  Brought();
  Walk("use_evermooretoken3");
  if (HasFatalFailure()) return;
  ExpectEveryHintWalked(kWorldshall3Room);
  for (const char* gate : {"gzz_worldshall3_deskdrawers3", "gzz_worldshall3_keeperscabinet3"})
    EXPECT_FALSE(Has(gate)) << gate;
  // The screensaver piece is still there, so the device's zone stays.
  EXPECT_TRUE(Has("gzz_worldshall3_alchemicaldevice3"));
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_worldshall3_alchemicaldevice3_press_pump").y, 542);
  for (const char* item : {"inv_evermooretoken3", "inv_portalfragment3"}) EXPECT_TRUE(Holds(item)) << item;
  for (const char* item : {"inv_yellowcrystalshard3", "inv_keepersamulet3", "inv_healingcrystal3"})
    EXPECT_FALSE(Holds(item)) << item;
}

// Either use of a pair may come first: the second plays the combined animation (the event done only at its end,
// input locked throughout), and both orders end in the same scene.
TEST_F(Worldshall3, EachPairOfUsesEndsTheSameInEitherOrder) {
  struct Case {
    const char* zone;
    const char* a;
    const char* b;
    const char* combined;  // empty: no combined animation
  };
  const Case cases[] = {
      {"zz_alchemicaldevice3", "yellowflower3", "yellowcrystalshard3", "anm_alchemicaldevice3_pump"},
      {"zz_keeperscabinet3", "greendragonfigurine3", "reddragonfigurine3", "anm_keeperscabinet3_casket_open"},
      {"zz_portalofrealities3", "ansuzrune3", "othalarune3", ""},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> ends[2];
    for (int order = 0; order < 2; ++order) {
      SCOPED_TRACE(std::string(c.zone) + (order ? " reversed" : ""));
      SetUp();
      // Everything that frees the pair, and the teleport seen, so the second rune leaves the player here.
      EnterHall({"get_yellowcrystalshard3_1", "get_yellowcrystalshard3_2", "get_yellowcrystalshard3_3",
                 "use_storageemblem3", "see_worldshall3_teleport3"});
      Give({"get_greendragonfigurine3", "get_reddragonfigurine3", "get_othalarune3", "win_historyofevents3"});
      const std::string first = order ? c.b : c.a, second = order ? c.a : c.b;
      Zone(c.zone);
      const std::string zone = std::string(c.zone).substr(3);
      ASSERT_EQ(DropOn("inv_" + first, "obj_" + zone + "_use_" + first), Json(true));
      Advance(3);
      EXPECT_TRUE(Done("use_" + first));
      if (*c.combined) {
        EXPECT_DOUBLE_EQ(Alpha(c.combined), 0);
      }
      EXPECT_FALSE(Has("grm_worldshall3_backyard3") && Alpha("grm_worldshall3_backyard3") == 1);
      ASSERT_EQ(DropOn("inv_" + second, "obj_" + zone + "_use_" + second), Json(true));
      EXPECT_TRUE(ui.locked);
      if (*c.combined) {
        Advance(engine.settings.default_frames + 0.01);  // the use animation over, the combined one playing
        EXPECT_TRUE(ui.locked);
        EXPECT_FALSE(Done("use_" + second));
      }
      Advance(3);
      EXPECT_FALSE(ui.locked);
      EXPECT_TRUE(Done("use_" + second));
      ends[order] = Snapshot({c.zone, kWorldshall3Room});
      if (*c.combined) {
        EXPECT_DOUBLE_EQ(Alpha(c.combined), 1);
      }
      TearDown();
    }
    EXPECT_EQ(Diff(ends[0], ends[1]), "") << c.zone;
  }
  SetUp();
}

TEST_F(Worldshall3, OneChargeOnTheAmuletTakesTheFragmentFirstAndTheFragmentIsNeverCharged) {
  EnterHall({"use_storageemblem3", "use_greendragonfigurine3", "use_reddragonfigurine3"});
  Zone("zz_keeperscabinet3");
  gates.clear();
  ASSERT_EQ(TapAt("spr_keeperscabinet3_keepersamulet3"), "spr_keeperscabinet3_keepersamulet3");
  EXPECT_EQ(gates, std::vector<std::string>{"get"});
  EXPECT_TRUE(Done("get_portalfragment3_1"));
  EXPECT_TRUE(Done("get_keepersamulet3"));
  ASSERT_GE(ui.inventory.size(), 2u);
  auto at = [this](const char* item) { return std::find(ui.inventory.begin(), ui.inventory.end(), item); };
  EXPECT_LT(at("inv_portalfragment3"), at("inv_keepersamulet3"));

  // Alone, and with the gate refusing, the fragment is taken all the same.
  SetUp();
  EnterHall({"use_storageemblem3", "use_greendragonfigurine3", "use_reddragonfigurine3"});
  Zone("zz_keeperscabinet3");
  refuse = true;
  gates.clear();
  TapAt("spr_keeperscabinet3_portalfragment3_1");
  EXPECT_TRUE(Done("get_portalfragment3_1"));
  EXPECT_TRUE(gates.empty());
  TapAt("spr_keeperscabinet3_keepersamulet3");
  EXPECT_FALSE(Done("get_keepersamulet3"));
  EXPECT_TRUE(Has("spr_keeperscabinet3_keepersamulet3"));
}

// Drops whose condition is not met, or that hit neither target, open nothing and use nothing; a refused gate
// answers nothing and the item flies back.
TEST_F(Worldshall3, DropsBeforeTheirConditionOrOffTargetChangeNothing) {
  EnterHall(
      {"get_yellowcrystalshard3_1", "get_yellowcrystalshard3_2", "get_greendragonfigurine3", "get_healingcrystal3"});
  Give({"get_yellowcrystalshard3_1"});
  EXPECT_EQ(DropOn("inv_yellowcrystalshard3", "gzz_worldshall3_alchemicaldevice3"), Json(false));
  EXPECT_EQ(DropOn("inv_greendragonfigurine3", "gzz_worldshall3_keeperscabinet3"), Json(false));
  EXPECT_EQ(DropOn("inv_healingcrystal3", "gzz_worldshall3_alchemicaldevice3"), Json(false));
  EXPECT_FALSE(game.common.IsInSubRoom());
  Zone("zz_keeperscabinet3");
  EXPECT_EQ(DropOn("inv_greendragonfigurine3", "obj_keeperscabinet3_use_greendragonfigurine3"), Json(false));
  CloseZone();
  refuse = true;
  EXPECT_EQ(DropOn("inv_healingcrystal3", "obj_worldshall3_use_healingcrystal3"), Json());
  EXPECT_FALSE(Done("use_healingcrystal3"));
  EXPECT_TRUE(Holds("inv_healingcrystal3"));
  refuse = false;
  EXPECT_EQ(DropOn("inv_healingcrystal3", "obj_worldshall3_use_healingcrystal3"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("use_healingcrystal3"));
  EXPECT_DOUBLE_EQ(Alpha("gho_worldshall3_historyofevents3"), 1);
}

// A teleport whose video never ended plays again at the next entry; the room goes dark behind it, the backyard
// follows, and coming back shows the room in its colours. Skipping stops the teleport's music.
TEST_F(Worldshall3, AnUnfinishedTeleportPlaysAgainAndTheRoomIsLitOnReturn) {
  constexpr const char* kMusic = "audio/level3/mus/aud_teleport2_mus";
  auto Asked = [this](const std::string& action, const std::string& path) {
    for (const auto& r : engine.audio.Requests())
      if (r.action == action && r.path.find(path) != std::string::npos) return true;
    return false;
  };
  EnterHall({"use_ansuzrune3", "use_othalarune3"});
  Advance(0.6);
  EXPECT_DOUBLE_EQ(engine.scene.At(kWorldshall3Room).r, 0);
  EXPECT_TRUE(engine.video.Playing("vid_worldshall3_teleport3"));
  EXPECT_TRUE(Asked("play", kMusic));
  EXPECT_FALSE(Asked("stop", kMusic));
  ASSERT_TRUE(skip_video);
  skip_video();
  Advance(1.2);
  EXPECT_TRUE(Done("see_worldshall3_teleport3"));
  EXPECT_TRUE(Asked("stop", kMusic));
  EXPECT_EQ(game.room.GetCurrent(), "rm_backyard3");
  game.common.GotoRoom(kWorldshall3Room, 0, false);
  Advance(1.2);
  EXPECT_DOUBLE_EQ(engine.scene.At(kWorldshall3Room).r, 1);
  EXPECT_EQ(game.room.GetCurrent(), kWorldshall3Room);
}

// In the expedition the room plays its ambience and runs no story step: no task, no text, no teleport, even with
// both runes set and the teleport unseen.
TEST_F(Worldshall3, TheExpeditionPlaysTheAmbienceAndNoStory) {
  EnterHall({"win_historyofevents3", "use_ansuzrune3", "use_othalarune3", "see_worldshall3_teleport3"});
  game.common.GotoRoom("rm_backyard3", 0, false);
  // Past the backyard's first-visit zoom, whose texts belong to the backyard.
  for (int i = 0; i < 20 && !Done("opn_backyard3"); ++i) Advance(0.5);
  Advance(0.5);
  track()["see_worldshall3_teleport3"]["done"] = 0;
  track()["opn_worldshall3"].erase("task_3_2");
  global()["currentprogress"] = "exp";
  game.prg.current = "exp";
  key_tasks.clear();
  captions.clear();
  game.common.GotoRoom(kWorldshall3Room, 0, false);
  Advance(1.2);
  EXPECT_EQ(game.room.GetCurrent(), kWorldshall3Room);
  EXPECT_FALSE(engine.video.Playing("vid_worldshall3_teleport3"));
  EXPECT_TRUE(key_tasks.empty());
  EXPECT_TRUE(captions.empty());
  EXPECT_DOUBLE_EQ(engine.scene.At(kWorldshall3Room).r, 1);
  EXPECT_TRUE(engine.audio.IsPlaying("assets/audio/level3/env/aud_worldshall3_env"));
}

}  // namespace
}  // namespace curio::test
