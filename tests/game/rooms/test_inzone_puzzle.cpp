// The lifecycle of a puzzle played inside a room's zoom zone: start, the HUD and the stopwatch with the zone,
// reset, skip, the win with its animations, the hint rewritten in place, and a running puzzle restored from a save.
#include "game/rooms/inzone_puzzle.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "tests/game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

using game::InZonePuzzle;

// A lock of three moves inside the zone `zz_lock5`; each move is saved, the third one wins.
class LockRoom : public game::RoomFrame {
 public:
  LockRoom(game::Game& g, InZonePuzzle::Hud hud) : RoomFrame(g, "rm_a", "level1"), lock(g, "lock5", hud) {
    auto& s = engine().scene;
    s.Create("rm_a", engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    s.Create("zz_lock5", "rm_a").rect = {-150, -100, 300, 200};
    for (const char* o : {"obj_lock5_area", "anm_lock5_shrink", "anm_lock5_open", "gzz_a_lock5"})
      s.Create(o, o[0] == 'g' ? "rm_a" : "zz_lock5").rect = {0, 0, 20, 20};
    lock.start = [](Json& e) { e["moves"] = 0; };
    lock.load = [this](const Json& e) {
      moves = e.is_object() ? e.value("moves", 0) : 0;
      ++loads;
    };
    lock.reset = [](Json& e) { e["moves"] = 0; };
    lock.solve = [this] { solved = true; };
    lock.win_anim = [this](game::Step next) { game.cmn.AnimPlay("anm_lock5_shrink", std::move(next), ""); };
    lock.final_anim = "anm_lock5_open";
    lock.won = [](Json& e) { e["moves"] = 3; };
    lock.hint = [this](Json& h) { h["clk_obj"] = "obj_lock5_key_" + std::to_string(moves + 1); };
    lock.after_win = [this] { ++after_wins; };
    zones = {{.zone = "zz_lock5", .events = {"win_lock5"}}};
    lock.Bind(zones[0]);
    events = {lock.Row("zz_lock5", "obj_lock5_key_1", [this] { game::DeleteIfAny(engine(), "obj_lock5_area"); })};
  }
  void Move() {
    if (++moves == 3) {
      lock.WinAnim();
      return;
    }
    (*lock.Entry())["moves"] = moves;
    lock.UpdateHint();
  }

  InZonePuzzle lock;
  int moves = 0, loads = 0, after_wins = 0;
  bool solved = false;
};

class InZone : public PlayTest {
 protected:
  InZonePuzzle::Hud hud = InZonePuzzle::Hud::MiniGame;

  void Build() {
    extra_kinds.push_back(game::InterfaceWidget_FrameSubroom);
    engine.modules.Register(game::ModulePath("level1", "rm_a"),
                            [this] { return std::make_unique<LockRoom>(game, hud); });
    rows = {{"opn_a", "rm_a"}, {"win_lock5", "rm_a"}};
    Play();
  }
  LockRoom& room() { return *engine.modules.Get<LockRoom>("rm_a"); }
  Json& entry() { return track()["win_lock5"]; }
  void Open() {
    game.cmn.GotoSubRoom("zz_lock5", {});
    Advance(0.51);
  }
  void Close() {
    game.cmn.CloseSubRoom(false);
    Advance(0.51);
  }
  bool HintShown() { return Has("obj_int_button_hint") && O("obj_int_button_hint").visible; }
  Json Hint() { return rules().hint["win_lock5"]; }
};

TEST_F(InZone, TheStartShowsTheHudOnlyWhileTheZoneIsOpenAndKeepsTheStopwatchTime) {
  Build();
  // Before the start the zone's opening and closing leave the HUD alone.
  Open();
  Close();
  EXPECT_EQ(panel.info_shows, 0);
  EXPECT_FALSE(room().lock.Started());

  Open();
  room().lock.Start();
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["moves"], 0);
  EXPECT_EQ(panel.info_shows, 1);
  EXPECT_EQ(Hint()["clk_obj"], "obj_lock5_key_1");
  EXPECT_EQ(Hint()["zz"], "zz_lock5");
  room().Move();
  EXPECT_EQ(Hint()["clk_obj"], "obj_lock5_key_2");
  Advance(2);
  Close();
  EXPECT_GE(panel.info_hides, 1);
  const double kept = entry()["time_passing"].get<double>();
  EXPECT_NEAR(kept, 2, 0.1);
  // Closed, the stopwatch stands still; opened again, the HUD is back and the time goes on from there.
  Advance(5);
  Open();
  EXPECT_EQ(panel.info_shows, 2);
  Advance(1);
  Close();
  EXPECT_NEAR(entry()["time_passing"].get<double>(), kept + 1, 0.1);
}

TEST_F(InZone, ResetAndSkipAnswerOnlyARunningPuzzleAndTheWinEndsDoneWithItsHandlers) {
  Build();
  Open();
  // Not started: the HUD's buttons reach the zone, which does nothing.
  rules().ButtonReset_Click();
  EXPECT_EQ(room().loads, 0);
  room().lock.Start();
  room().Move();
  room().Move();
  EXPECT_EQ(entry()["moves"], 2);
  rules().ButtonReset_Click();
  EXPECT_EQ(entry()["moves"], 0);
  EXPECT_EQ(room().moves, 0);
  EXPECT_EQ(Hint()["clk_obj"], "obj_lock5_key_1");

  rules().ButtonSkip_Click(true);
  EXPECT_TRUE(room().solved);
  EXPECT_EQ(entry()["skip_clk"], true);
  // Both animations run under the lock; the event is done only at the end of the second.
  EXPECT_TRUE(Locked());
  Advance(engine.settings.default_frames + 0.01);
  EXPECT_TRUE(Locked());
  EXPECT_NE(entry().value("done", 0), 1);
  Advance(engine.settings.default_frames + 0.01);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["moves"], 3);
  EXPECT_FALSE(Has("obj_lock5_area"));
  EXPECT_EQ(room().after_wins, 1);
  // Won, the zone's callbacks and the win leave it alone.
  const int shows = panel.info_shows;
  rules().ButtonSkip_Click(true);
  room().lock.WinAnim();
  Advance(3);
  EXPECT_EQ(room().after_wins, 1);
  Close();
  Open();
  EXPECT_EQ(panel.info_shows, shows);
}

// A puzzle of stages: each skip ends only the stage it stands in, and only the last one's goes on to the win;
// the whole puzzle's `solve` is not asked for.
TEST_F(InZone, AStagedSkipEndsOneStageAtATimeAndOnlyTheLastGoesOnToTheWin) {
  Build();
  Open();
  room().lock.Start();
  int skipped = 0;
  room().lock.skip_stage = [&skipped](game::Step win) {
    if (++skipped == 2) win();
  };
  rules().ButtonSkip_Click(true);
  Advance(2 * engine.settings.default_frames + 0.1);
  EXPECT_EQ(skipped, 1);
  EXPECT_FALSE(Locked());
  EXPECT_NE(entry().value("done", 0), 1);
  rules().ButtonSkip_Click(true);
  EXPECT_TRUE(Locked());
  Advance(2 * engine.settings.default_frames + 0.1);
  EXPECT_EQ(skipped, 2);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(room().after_wins, 1);
  EXPECT_FALSE(room().solved);
}

TEST_F(InZone, ASavedRunningPuzzleIsLoadedAtTheRoomsEntranceAndAWonOneShowsItsFinalState) {
  Build();
  Open();
  room().lock.Start();
  room().Move();
  Close();
  Reload();
  EXPECT_EQ(room().loads, 1);
  EXPECT_EQ(room().moves, 1);
  EXPECT_EQ(Hint()["clk_obj"], "obj_lock5_key_2");
  EXPECT_TRUE(Has("obj_lock5_area"));

  Open();
  room().Move();
  room().Move();
  Advance(2 * engine.settings.default_frames + 0.1);
  EXPECT_EQ(entry()["done"], 1);
  Reload();
  EXPECT_EQ(room().loads, 0);
  EXPECT_FALSE(Has("obj_lock5_area"));
}

// The plain form only marks the event started: no HUD, no stopwatch.
TEST_F(InZone, APlainPuzzleStartsWithoutTheHud) {
  hud = InZonePuzzle::Hud::Plain;
  Build();
  Open();
  room().lock.Start();
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(panel.info_shows, 0);
  EXPECT_FALSE(entry().contains("time_passing"));
  room().Move();
  room().Move();
  room().Move();
  Advance(2 * engine.settings.default_frames + 0.1);
  EXPECT_EQ(entry()["done"], 1);
}

// Saving the interface timers with the zone open keeps the skip fraction of a puzzle whose HUD is up, and none
// for a plain one; a plain puzzle saved with a fraction by an older build still loads and plays.
TEST_F(InZone, TheTimersSaveASkipFractionOnlyForAZonePuzzleWhoseHudIsUp) {
  Build();
  Open();
  room().lock.Start();
  Advance(3);
  game.common.SaveInterfaceTimers();
  ASSERT_TRUE(entry().contains("skiptimer"));
  EXPECT_DOUBLE_EQ(entry()["skiptimer"].get<double>(), game.interface.ButtonSkipGetTime());
  EXPECT_TRUE(LogHas("save skip for < win_lock5 >"));
}

TEST_F(InZone, TheTimersSaveNoSkipFractionForAPlainZonePuzzle) {
  hud = InZonePuzzle::Hud::Plain;
  Build();
  Open();
  room().lock.Start();
  Advance(3);
  game.common.SaveInterfaceTimers();
  EXPECT_FALSE(entry().contains("skiptimer"));
  EXPECT_FALSE(LogHas("save skip for"));
  EXPECT_EQ(entry()["start"], 1);

  entry()["skiptimer"] = 0.4;
  room().Move();
  Close();
  Reload();
  EXPECT_EQ(room().loads, 1);
  EXPECT_EQ(room().moves, 1);
  Open();
  room().Move();
  room().Move();
  Advance(2 * engine.settings.default_frames + 0.1);
  EXPECT_EQ(entry()["done"], 1);
}

}  // namespace
}  // namespace curio::test
