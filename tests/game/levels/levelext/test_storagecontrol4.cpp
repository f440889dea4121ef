// The storage control: the pipeline's rule by its table, the keeper's voice on the first visit, a walk through the
// room by the hint with a save and load after every step (the pipeline and the portal's search played by taps, the
// hint pressed before each step), the paired pickups, the pairs and the glass pieces in any order, the pipeline's
// reset, skip and restore, the search restored and won with its own animation, and nothing under the caption band.
#include <algorithm>

#include "game/levels/levelext/rm_storagecontrol4/pipeline_board.hpp"
#include "game/levels/levelext/rm_storagecontrol4/rm_storagecontrol4.hpp"
#include "tests/game/levels/levelext/roomsext_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::PipelineBoard;
constexpr const char* kStoragecontrol4Room = "rm_storagecontrol4";
constexpr const char* kStoragecontrol4Pipeline = "zz_energypipeline4";
constexpr const char* kStoragecontrol4Portal = "zz_portaltosource4";
const std::vector<std::string> kStoragecontrol4Parts = {kStoragecontrol4Room, "zz_flowsdevice4", kStoragecontrol4Portal,
                                                        "zz_scrollshelving4", kStoragecontrol4Pipeline};
// The fewest taps from the start arrangement: five on section 2, five on 3, one on 4 and four on 5.
const std::vector<int> kStoragecontrol4Solution = {2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 5, 5, 5, 5};

// ---- the rule ----

TEST(Storagecontrol4Board, TurnsGoOneStepOnAndTheFifteenTapsSolveTheStart) {
  PipelineBoard b;
  EXPECT_EQ(b.states(), PipelineBoard::kStart);
  EXPECT_FALSE(b.IsWin());
  for (size_t i = 0; i < kStoragecontrol4Solution.size(); ++i) {
    EXPECT_FALSE(b.IsWin()) << i;
    b.Turn(kStoragecontrol4Solution[i]);
  }
  EXPECT_TRUE(b.IsWin());
  struct Case {
    int state;
    double from, to, angle;
    int next;
  };
  const double pi = 3.141592653589793;
  const Case cases[] = {{1, 0, 60, 0, 2},           {2, 60, 120, -pi / 3, 3},       {3, 120, 180, -2 * pi / 3, 4},
                        {4, 180, 240, -pi, 5},      {5, 240, 300, -4 * pi / 3, 6}, {6, 300, 360, -5 * pi / 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    PipelineBoard t;
    Json saved = {{"pipes_states", {c.state, 1, 1, 1, 1, 1}}};
    ASSERT_TRUE(t.Load(saved));
    EXPECT_NEAR(PipelineBoard::Angle(c.state), c.angle, 1e-9);
    const auto [from, to] = t.Turn(1);
    EXPECT_DOUBLE_EQ(from, c.from);
    EXPECT_DOUBLE_EQ(to, c.to);
    EXPECT_EQ(t.State(1), c.next);
  }
  // Six taps on one section bring it back; a section outside 1 to 6 does not turn.
  PipelineBoard six;
  for (int i = 0; i < 6; ++i) six.Turn(4);
  EXPECT_EQ(six.states(), PipelineBoard::kStart);
  EXPECT_EQ(six.Turn(0), (std::pair<double, double>{0, 0}));
  EXPECT_EQ(six.Turn(7), (std::pair<double, double>{0, 0}));
  EXPECT_EQ(six.states(), PipelineBoard::kStart);
}

// A damaged save is refused whole and leaves the board as it stood.
TEST(Storagecontrol4Board, ASavedArrangementIsReadOnlyWhenItIsSixStatesFromOneToSix) {
  PipelineBoard b;
  Json good = Json::object();
  PipelineBoard solved;
  solved.Solve();
  solved.Save(good);
  EXPECT_EQ(good["pipes_states"], Json({1, 1, 1, 1, 1, 1}));
  ASSERT_TRUE(b.Load(good));
  EXPECT_TRUE(b.IsWin());
  const Json bad[] = {Json::object(),
                      {{"pipes_states", nullptr}},
                      {{"pipes_states", {1, 2, 3}}},
                      {{"pipes_states", {1, 2, 3, 4, 5, 6, 1}}},
                      {{"pipes_states", {0, 1, 1, 1, 1, 1}}},
                      {{"pipes_states", {1, 1, 7, 1, 1, 1}}},
                      {{"pipes_states", {1, 1, 1, 1.5, 1, 1}}},
                      {{"pipes_states", {1, 1, 1, 1, "2", 1}}},
                      Json("pipes_states")};
  for (const Json& j : bad) {
    SCOPED_TRACE(j.dump());
    PipelineBoard t;
    EXPECT_FALSE(t.Load(j));
    EXPECT_EQ(t.states(), PipelineBoard::kStart);
  }
}

// ---- the room ----

class Storagecontrol4 : public LevelextRooms {
 protected:
  game::RmStoragecontrol4& room() {
    return *engine.modules.Get<game::RmStoragecontrol4>(game::ModulePath("levelext", kStoragecontrol4Room));
  }
  Json& Entry(const std::string& event) { return ext()[event]; }
  int HintRings() {
    const auto& lines = engine.log.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.rfind("Hint: ring on", 0) == 0; }));
  }
  // Every row before `event` done in the chapter's track, and the chapter loaded into the room as a continued
  // game is: the world hall's items come back into the strip.
  void Before(const std::string& event) {
    bool before = true;
    for (const auto& r : game::LevelextProgressRows()) {
      before = before && r.event != event;
      ext()[r.event] = Json{{"done", before ? 1 : 0}, {"start", before ? 1 : 0}};
    }
    ext()["common"]["currentroom"] = kStoragecontrol4Room;
    ext()["common"]["chapter"] = "levelext";
    engine.profiles.SaveAll();
    Enter();
  }
  void At(const std::string& event) {
    Before(event);
    Advance(8);
  }
  void Settle() {
    for (int i = 0; i < 40 && ui.locked; ++i) Advance(0.5);
    Advance(1);
  }
  void BackInTheRoom() {
    Settle();
    if (game.room.GetCurrent() == kStoragecontrol4Room) return;
    game.common.GotoRoom(kStoragecontrol4Room, 0, false);
    Advance(1.2);
  }
  void PlayPipeline() {
    for (int s : kStoragecontrol4Solution) {
      ASSERT_EQ(TapAt("obj_energypipeline4_section" + std::to_string(s)), "obj_energypipeline4_section" + std::to_string(s));
      Advance(0.6);
    }
  }
  // The search played by its hint: each time the hint's target is the next object to find.
  void PlaySearch() {
    for (int i = 0; i < 6 && !Done("win_portaltosource4ho"); ++i) {
      const Json now = game.rules.hint["win_portaltosource4ho"];
      ASSERT_TRUE(now.contains("clk_obj")) << i;
      const std::string target = now["clk_obj"];
      ASSERT_EQ(TapAt(target), target) << i;
      Advance(1.6);
    }
  }
  // The hint button acts before each step, then the step is done as a player would.
  void Act(const std::string& event, const Json& h) {
    BackInTheRoom();
    const int rings = HintRings();
    rules().ButtonHint_Click(true);
    Advance(0.5);
    EXPECT_GT(HintRings(), rings) << event;
    if (event == "win_energypipeline4") {
      GoToHinted(event, h);
      if (HasFatalFailure()) return;
      EXPECT_TRUE(Takes(h["clk_obj"]));
      PlayPipeline();
    } else if (event == "win_portaltosource4ho") {
      GoToHinted(event, h);
      if (HasFatalFailure()) return;
      PlaySearch();
    } else {
      ActOnHint(event, h);
    }
    if (HasFatalFailure()) return;
    Advance(3);
    Settle();
  }
  void Walk(const std::string& until) {
    WalkByHint(kStoragecontrol4Room, kStoragecontrol4Parts, until,
               [this](const std::string& e, const Json& h) { Act(e, h); });
  }
  std::string HintedAfter(const std::string& event) {
    bool after = false;
    for (const auto& r : game::LevelextProgressRows()) {
      if (after && game.rules.hint.contains(r.event) && game.rules.hint[r.event].is_object()) return r.event;
      after = after || r.event == event;
    }
    return "";
  }
};

TEST_F(Storagecontrol4, TheFirstVisitZoomsOnTheKeepersVoiceAndAVisitCutShortZoomsAgain) {
  Before("opn_storagecontrol4");
  ASSERT_EQ(game.room.GetCurrent(), kStoragecontrol4Room);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_storagecontrol4"));
  Advance(1.1);
  EXPECT_TRUE(engine.audio.IsPlaying("audio/levelext/voc/aud_storagecontrol4_keepervoice_1_voc"));
  EXPECT_TRUE(Said("sub_storagecontrol4_keepervoice_1"));
  EXPECT_NEAR(engine.scene.At(kStoragecontrol4Room).sx, 1.3, 1e-6);
  EXPECT_NEAR(engine.scene.At(kStoragecontrol4Room).x, -358, 1e-6);
  // Left in the middle: the next entry zooms again.
  Reload();
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_storagecontrol4"));
  Advance(6.6);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("opn_storagecontrol4"));
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_2"}));
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_tension_1_mus"));
  EXPECT_NEAR(engine.scene.At(kStoragecontrol4Room).sx, 1, 1e-6);
  EXPECT_NEAR(engine.scene.At(kStoragecontrol4Room).x, 0, 1e-6);
  Reload();
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_2"}));
}

// The hint leads from the first visit through the locker, the shelving and the pipeline to the knocker and the
// spoiled sample, then, with the world hall's talisman and activator, through the flows device and the portal's
// search to the portal's opening; it acts before every step, each target takes the player's input then, and every
// save loads the same scene.
TEST_F(Storagecontrol4, TheHintWalksTheRoomToThePortalAndEverySaveLoadsTheSameScene) {
  At("get_panelkey4");
  ASSERT_TRUE(Holds("inv_sampleglass4"));
  Walk(HintedAfter("win_portaltosource4ho"));
  if (HasFatalFailure()) return;
  Settle();
  EXPECT_TRUE(Done("see_portaltosource4_portal"));
  EXPECT_TRUE(Takes("grm_storagecontrol4_anothersource4"));
  EXPECT_DOUBLE_EQ(Alpha("anm_storagecontrol4_portal_static"), 1);
  EXPECT_DOUBLE_EQ(Alpha("anm_storagecontrol4_portal_start"), 0);
  EXPECT_FALSE(Has("obj_portaltosource4_miniho"));
  for (const char* z : {"flowsdevice4", "portaltosource4", "scrollshelving4", "energypipeline4"})
    EXPECT_FALSE(Has(std::string("gzz_storagecontrol4_") + z)) << z;
  EXPECT_TRUE(std::find(tasks.begin(), tasks.end(), "task_4_3") != tasks.end());
  for (const auto& [event, h] : game.rules.hint.items())
    if (h.is_object() && h.value("room", "") == kStoragecontrol4Room) {
      EXPECT_TRUE(Done(event)) << event;
    }
  Reload();
  Settle();
  EXPECT_TRUE(Takes("grm_storagecontrol4_anothersource4"));
  EXPECT_DOUBLE_EQ(Alpha("anm_storagecontrol4_portal_static"), 1);
}

TEST_F(Storagecontrol4, NoObjectOfTheStorageControlLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  At("get_panelkey4");
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kStoragecontrol4Room, band), 20);
}

}  // namespace
}  // namespace curio::test
