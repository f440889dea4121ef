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
  const Case cases[] = {{1, 0, 60, 0, 2},      {2, 60, 120, -pi / 3, 3},      {3, 120, 180, -2 * pi / 3, 4},
                        {4, 180, 240, -pi, 5}, {5, 240, 300, -4 * pi / 3, 6}, {6, 300, 360, -5 * pi / 3, 1}};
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
    game::RmStoragecontrol4* r = engine.modules.Get<game::RmStoragecontrol4>(kStoragecontrol4Room);
    EXPECT_NE(r, nullptr);
    return *r;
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
      ASSERT_EQ(TapAt("obj_energypipeline4_section" + std::to_string(s)),
                "obj_energypipeline4_section" + std::to_string(s));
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
  int Plays(const std::string& path) {
    int n = 0;
    for (const auto& r : engine.audio.Requests())
      if (r.action == "play" && r.path.find(path) != std::string::npos) ++n;
    return n;
  }
  void Give(std::initializer_list<const char*> items) {
    for (const char* i : items)
      if (!Holds(i)) game.int_.InventoryItemAdd(i, "", "", nullptr);
  }
  bool HudShown() {
    return engine.modules.CallNamed("common_impl.MiniGameShown", {Json("energypipeline4")}) == Json(true);
  }
  double SectionAngle(int i) { return engine.scene.At("obj_energypipeline4_section" + std::to_string(i)).angle; }
  // The pipeline running in its open zone, from the third glass piece placed.
  void PipelineRunning() {
    At("use_sampleglass4");
    Give({"inv_sampleglass4", "inv_glasstube4_1", "inv_glasstube4_2"});
    Zone(kStoragecontrol4Pipeline);
    for (const char* x : {"sampleglass4", "glasstube4_1", "glasstube4_2"}) {
      ASSERT_EQ(DropOn(std::string("inv_") + x, std::string("obj_energypipeline4_use_") + x), Json(true)) << x;
      Settle();
    }
    ASSERT_TRUE(game.cmn.IsEventStart("win_energypipeline4"));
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
  // The other source's opening is pointed at from here (its gate) and is done there.
  ExpectEveryHintWalked(kStoragecontrol4Room, {"opn_anothersource4"});
  Reload();
  Settle();
  EXPECT_TRUE(Takes("grm_storagecontrol4_anothersource4"));
  EXPECT_DOUBLE_EQ(Alpha("anm_storagecontrol4_portal_static"), 1);
}

// The seal comes with the bust and the parchments with the hook blade: one charge for two items, each with its
// pickup sound; the bust and the hook blade taken alone are never charged.
TEST_F(Storagecontrol4, TheSealTakesTheBustAndTheParchmentsTheHookBladeForOneCharge) {
  At("get_keepersbust4");
  Zone("zz_flowsdevice4");
  gates.clear();
  const int sounds = Plays("audio/aud_get_inv_sfx");
  ASSERT_EQ(TapAt("spr_flowsdevice4_keepersseal4"), "spr_flowsdevice4_keepersseal4");
  Advance(1);
  EXPECT_TRUE(Done("get_keepersbust4"));
  EXPECT_TRUE(Done("get_keepersseal4"));
  EXPECT_TRUE(Holds("inv_keepersbust4"));
  EXPECT_TRUE(Holds("inv_keepersseal4"));
  EXPECT_EQ(gates, std::vector<std::string>{"get"});
  EXPECT_EQ(Plays("audio/aud_get_inv_sfx"), sounds + 2);

  SetUp();
  At("get_hookblade4");
  Zone("zz_flowsdevice4");
  gates.clear();
  ASSERT_EQ(TapAt("spr_flowsdevice4_hookblade4"), "spr_flowsdevice4_hookblade4");
  Advance(1);
  EXPECT_TRUE(Done("get_hookblade4"));
  EXPECT_TRUE(gates.empty());
  ASSERT_EQ(TapAt("spr_flowsdevice4_spellparchments4"), "spr_flowsdevice4_spellparchments4");
  Advance(1);
  EXPECT_EQ(gates, std::vector<std::string>{"get"});
  EXPECT_TRUE(Holds("inv_spellparchments4"));
  EXPECT_FALSE(Has("spr_storagecontrol4_flowsdevice4_spellparchments4"));
  // Refused by the economy, a pickup takes nothing.
  SetUp();
  At("get_keepersbust4");
  Zone("zz_flowsdevice4");
  refuse = true;
  TapAt("spr_flowsdevice4_keepersseal4");
  Advance(1);
  EXPECT_FALSE(Done("get_keepersseal4"));
  EXPECT_FALSE(Done("get_keepersbust4"));
}

// Whichever of the knocker and the spoiled sample is taken second adds the next task, once.
TEST_F(Storagecontrol4, TheSecondOfTheKnockerAndTheSpoiledSampleAddsTheTaskOnce) {
  for (const auto& order : {std::vector<std::string>{"drawerknocker4", "sampleofspoiledenergy4"},
                            std::vector<std::string>{"sampleofspoiledenergy4", "drawerknocker4"}}) {
    SCOPED_TRACE(order.front());
    SetUp();
    tasks.clear();
    At("get_drawerknocker4");
    Zone(kStoragecontrol4Pipeline);
    ASSERT_EQ(TapAt("spr_energypipeline4_" + order[0]), "spr_energypipeline4_" + order[0]);
    Advance(1);
    EXPECT_TRUE(tasks.empty());
    ASSERT_EQ(TapAt("spr_energypipeline4_" + order[1]), "spr_energypipeline4_" + order[1]);
    Advance(2);
    EXPECT_EQ(tasks, std::vector<std::string>{"task_4_3"});
    // Both taken, the zone closes and its gate goes.
    EXPECT_EQ(game.cmn.current_zz, "");
    EXPECT_FALSE(Has("gzz_storagecontrol4_energypipeline4"));
    Reload();
    EXPECT_EQ(tasks, std::vector<std::string>{"task_4_3"});
  }
}

// Either talisman alone shows only itself; the second, whichever it is, plays the device's opening before its end
// steps and frees the hook blade and the parchments.
TEST_F(Storagecontrol4, TheSecondTalismanInEitherOrderOpensTheFlowsDevice) {
  for (const auto& order : {std::vector<std::string>{"talismanofflows4", "talismanoftuning4"},
                            std::vector<std::string>{"talismanoftuning4", "talismanofflows4"}}) {
    SCOPED_TRACE(order.front());
    SetUp();
    At("use_talismanofflows4");
    ext()["use_talismanoftuning4"] = Json{{"done", 0}, {"start", 0}};
    Reload();
    Give({"inv_talismanofflows4", "inv_talismanoftuning4"});
    Zone("zz_flowsdevice4");
    const int opens = Plays("audio/levelext/sfx/aud_flowsdevice4_flowsdevice4_open");
    ASSERT_EQ(DropOn("inv_" + order[0], "obj_flowsdevice4_use_" + order[0]), Json(true));
    Settle();
    EXPECT_DOUBLE_EQ(Alpha("spr_flowsdevice4_" + order[0]), 1);
    EXPECT_DOUBLE_EQ(Alpha("anm_flowsdevice4_flowdevice4_open"), 0);
    EXPECT_FALSE(Takes("spr_flowsdevice4_hookblade4"));
    EXPECT_TRUE(Has("anm_flowsdevice4_talismans_idle"));
    EXPECT_EQ(Plays("audio/levelext/sfx/aud_flowsdevice4_flowsdevice4_open"), opens);
    ASSERT_EQ(DropOn("inv_" + order[1], "obj_flowsdevice4_use_" + order[1]), Json(true));
    Settle();
    EXPECT_EQ(Plays("audio/levelext/sfx/aud_flowsdevice4_flowsdevice4_open"), opens + 1);
    EXPECT_DOUBLE_EQ(Alpha("anm_flowsdevice4_flowdevice4_open"), 1);
    EXPECT_FALSE(Has("anm_flowsdevice4_talismans_idle"));
    EXPECT_TRUE(Takes("spr_flowsdevice4_hookblade4"));
    EXPECT_TRUE(Takes("spr_flowsdevice4_spellparchments4"));
    EXPECT_DOUBLE_EQ(Alpha("spr_storagecontrol4_flowsdevice4_lamp_on"), 1);
  }
}

// The portal's pair in either order: the activator placed first rests with the note on it; the second plays the
// chains, grows the search in over half a second and starts it. The activator with a part missing is refused.
TEST_F(Storagecontrol4, TheSecondOfThePortalsPairBringsTheChainsDownAndStartsTheSearch) {
  At("use_portalactivator4");
  game.int_.InventoryItemAdd("inv_portalactivator4", "", "", nullptr);
  ext()["get_portalactivator4_2"]["done"] = 0;
  Zone(kStoragecontrol4Portal);
  EXPECT_EQ(DropOn("inv_portalactivator4", "obj_portaltosource4_use_portalactivator4"), Json(false));
  CloseZone();
  EXPECT_EQ(DropOn("inv_portalactivator4", "gzz_storagecontrol4_portaltosource4"), Json(false));
  EXPECT_EQ(game.cmn.current_zz, "");

  for (const auto& order : {std::vector<std::string>{"portalactivator4", "realitycoordinates4"},
                            std::vector<std::string>{"realitycoordinates4", "portalactivator4"}}) {
    SCOPED_TRACE(order.front());
    SetUp();
    At("use_portalactivator4");
    Give({"inv_portalactivator4", "inv_realitycoordinates4"});
    Zone(kStoragecontrol4Portal);
    ASSERT_EQ(DropOn("inv_" + order[0], "obj_portaltosource4_use_" + order[0]), Json(true));
    Settle();
    EXPECT_DOUBLE_EQ(Alpha("anm_portaltosource4_chains"), 0);
    EXPECT_FALSE(Takes("obj_portaltosource4_miniho"));
    if (order[0] == "portalactivator4") {
      EXPECT_DOUBLE_EQ(Alpha("anm_portaltosource4_portalactivator4_idle"), 1);
      EXPECT_EQ(engine.scene.ParentName("spr_portaltosource4_note"), "anm_portaltosource4_portalactivator4_idle");
    }
    ASSERT_EQ(DropOn("inv_" + order[1], "obj_portaltosource4_use_" + order[1]), Json(true));
    EXPECT_TRUE(ui.locked);
    Advance(1.2);  // the use and the chains
    EXPECT_EQ(engine.scene.ParentName("spr_portaltosource4_note"), "anm_portaltosource4_chains");
    EXPECT_FALSE(game.cmn.IsEventStart("win_portaltosource4ho"));
    Settle();
    EXPECT_TRUE(Done("use_" + order[1]));
    EXPECT_TRUE(game.cmn.IsEventStart("win_portaltosource4ho"));
    EXPECT_DOUBLE_EQ(Alpha("obj_portaltosource4_miniho"), 1);
    EXPECT_DOUBLE_EQ(engine.scene.At("obj_portaltosource4_miniho").sy, 1);
    EXPECT_TRUE(Takes("obj_portaltosource4_miniho"));
    EXPECT_FALSE(Has("anm_portaltosource4_portalactivator4_idle"));
    EXPECT_EQ(game.rules.hint["win_portaltosource4ho"]["clk_obj"], "spr_portaltosource4_obj1");
  }
}

// The three glass pieces in any order: the first two only play their uses, the third fades the tubes' light and
// starts the pipeline after its end steps; the second tube's use hides the first tube's animation meanwhile.
TEST_F(Storagecontrol4, TheThirdGlassPieceInAnyOrderStartsThePipeline) {
  const std::vector<std::string> orders[] = {{"sampleglass4", "glasstube4_1", "glasstube4_2"},
                                             {"glasstube4_2", "sampleglass4", "glasstube4_1"},
                                             {"glasstube4_1", "glasstube4_2", "sampleglass4"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.back());
    SetUp();
    At("use_sampleglass4");
    Give({"inv_sampleglass4", "inv_glasstube4_1", "inv_glasstube4_2"});
    Zone(kStoragecontrol4Pipeline);
    const int fades = Plays("audio/levelext/sfx/aud_energypipeline4_tubes_light_fade");
    for (size_t i = 0; i < order.size(); ++i) {
      ASSERT_EQ(DropOn("inv_" + order[i], "obj_energypipeline4_use_" + order[i]), Json(true));
      if (order[i] == "glasstube4_2" && Has("anm_energypipeline4_use_glasstube4_1")) {
        EXPECT_DOUBLE_EQ(Alpha("anm_energypipeline4_use_glasstube4_1"), 0);
      }
      Settle();
      // Put back as it was: the first tube's animation does not show before the first tube is placed.
      if (order[i] == "glasstube4_2" && Has("anm_energypipeline4_use_glasstube4_1")) {
        EXPECT_DOUBLE_EQ(Alpha("anm_energypipeline4_use_glasstube4_1"), 0);
      }
      const bool last = i + 1 == order.size();
      EXPECT_EQ(Plays("audio/levelext/sfx/aud_energypipeline4_tubes_light_fade"), fades + (last ? 1 : 0));
      EXPECT_EQ(game.cmn.IsEventStart("win_energypipeline4"), last);
      EXPECT_EQ(Takes("obj_energypipeline4_mmg"), last);
    }
    EXPECT_TRUE(HudShown());
    EXPECT_FALSE(Has("anm_energypipeline4_tubes_light_fade"));
    EXPECT_EQ(ext()["win_energypipeline4"]["pipes_states"], Json({1, 2, 2, 6, 3, 1}));
    EXPECT_EQ(engine.scene.ParentName("spr_energypipeline4_glasstube4_1"), "obj_energypipeline4_section5");
    EXPECT_EQ(engine.scene.ParentName("spr_energypipeline4_glasstube4_2"), "obj_energypipeline4_section3");
  }
}

// A turn of half a second under the lock, saved at its end; the section in state 6 turns to a full turn and on
// from 0 next time. Left midway the arrangement stays with the HUD going and coming with the zone, a reload
// restores the angles, and reset jumps back to the start without a win.
TEST_F(Storagecontrol4, ThePipelineKeepsItsArrangementAcrossTheZoneAReloadAndAReset) {
  PipelineRunning();
  if (HasFatalFailure()) return;
  ASSERT_EQ(TapAt("obj_energypipeline4_section4"), "obj_energypipeline4_section4");
  EXPECT_TRUE(ui.locked);
  EXPECT_EQ(TapAt("obj_energypipeline4_section2"), kTestLock);
  Advance(0.25);
  EXPECT_NEAR(SectionAngle(4), -5 * 3.141592653589793 / 3 - 3.141592653589793 / 6, 1e-6);
  EXPECT_EQ(ext()["win_energypipeline4"]["pipes_states"][3], 6);
  Advance(0.3);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(ext()["win_energypipeline4"]["pipes_states"], Json({1, 2, 2, 1, 3, 1}));
  EXPECT_NEAR(SectionAngle(4), -2 * 3.141592653589793, 1e-6);
  ASSERT_EQ(TapAt("obj_energypipeline4_section4"), "obj_energypipeline4_section4");
  Advance(0.01);
  EXPECT_NEAR(SectionAngle(4), 0, 0.1);
  Advance(0.6);
  EXPECT_EQ(ext()["win_energypipeline4"]["pipes_states"], Json({1, 2, 2, 2, 3, 1}));
  // Out of the zone and back.
  CloseZone();
  EXPECT_FALSE(HudShown());
  Zone(kStoragecontrol4Pipeline);
  EXPECT_TRUE(HudShown());
  EXPECT_EQ(room().Pipeline().states(), (PipelineBoard::States{1, 2, 2, 2, 3, 1}));
  // A quit and a resume: the angles come back.
  Reload();
  Settle();
  EXPECT_EQ(room().Pipeline().states(), (PipelineBoard::States{1, 2, 2, 2, 3, 1}));
  EXPECT_NEAR(SectionAngle(4), PipelineBoard::Angle(2), 1e-9);
  EXPECT_NEAR(SectionAngle(5), PipelineBoard::Angle(3), 1e-9);
  Zone(kStoragecontrol4Pipeline);
  EXPECT_TRUE(HudShown());
  rules().ButtonReset_Click();
  Advance(1);
  EXPECT_EQ(ext()["win_energypipeline4"]["pipes_states"], Json({1, 2, 2, 6, 3, 1}));
  EXPECT_NEAR(SectionAngle(4), PipelineBoard::Angle(6), 1e-9);
  EXPECT_FALSE(Done("win_energypipeline4"));
  EXPECT_TRUE(game.cmn.IsEventStart("win_energypipeline4"));
}

// The fifteen taps win at the end of the last turn: the win animation and the cap under one lock, then the
// knocker and the sample take input and the zone stays. Skip wins at once, marked skipped.
TEST_F(Storagecontrol4, TheSolvedPipelineOpensTheCapAndSkipSolvesItAtOnce) {
  PipelineRunning();
  if (HasFatalFailure()) return;
  PlayPipeline();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("win_energypipeline4"));
  Settle();
  EXPECT_TRUE(Done("win_energypipeline4"));
  EXPECT_FALSE(HudShown());
  EXPECT_EQ(Plays("audio/levelext/sfx/aud_energypipeline4_anim_win"), 1);
  EXPECT_FALSE(Takes("obj_energypipeline4_mmg"));
  EXPECT_TRUE(Takes("spr_energypipeline4_drawerknocker4"));
  EXPECT_TRUE(Takes("spr_energypipeline4_sampleofspoiledenergy4"));
  EXPECT_EQ(game.cmn.current_zz, kStoragecontrol4Pipeline);
  EXPECT_DOUBLE_EQ(Alpha("spr_storagecontrol4_mmg_end"), 1);
  Reload();
  Settle();
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(SectionAngle(i), 0, 1e-9) << i;

  SetUp();
  PipelineRunning();
  if (HasFatalFailure()) return;
  rules().ButtonSkip_Click(true);
  Settle();
  EXPECT_TRUE(Done("win_energypipeline4"));
  EXPECT_EQ(ext()["win_energypipeline4"]["pipes_states"], Json({1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(Takes("spr_energypipeline4_drawerknocker4"));
}

// A saved arrangement already solved while the win is not marked plays the win when the room is entered; a
// damaged one keeps the start arrangement, with a line in the log.
TEST_F(Storagecontrol4, ASavedArrangementIsRestoredAtTheEntryAndADamagedOneKeepsTheStart) {
  Before("win_energypipeline4");
  ext()["win_energypipeline4"] = Json{{"done", 0}, {"start", 1}, {"pipes_states", {1, 1, 1, 1, 1, 1}}};
  Reload();
  Settle();
  EXPECT_TRUE(Done("win_energypipeline4"));
  EXPECT_TRUE(Takes("spr_energypipeline4_drawerknocker4"));

  SetUp();
  Before("win_energypipeline4");
  ext()["win_energypipeline4"] = Json{{"done", 0}, {"start", 1}, {"pipes_states", {1, 9, "x"}}};
  Reload();
  Settle();
  EXPECT_FALSE(Done("win_energypipeline4"));
  EXPECT_TRUE(LogHas("the pipeline's saved sections are unreadable"));
  EXPECT_EQ(room().Pipeline().states(), PipelineBoard::kStart);
  EXPECT_NEAR(SectionAngle(4), PipelineBoard::Angle(6), 1e-9);
}

// The search keeps its finds across a reload, whichever room is entered first; its sixth find plays the room's own
// win animation with no won dialog, and the won search leaves the portal, which opens when the zone closes.
TEST_F(Storagecontrol4, TheSearchIsRestoredAfterAReloadAndItsWinOpensThePortal) {
  At("use_portalactivator4");
  // The chains fall and the search starts.
  Give({"inv_portalactivator4", "inv_realitycoordinates4"});
  Zone(kStoragecontrol4Portal);
  for (const char* x : {"portalactivator4", "realitycoordinates4"}) {
    ASSERT_EQ(DropOn(std::string("inv_") + x, std::string("obj_portaltosource4_use_") + x), Json(true));
    Settle();
  }
  ASSERT_TRUE(game.cmn.IsEventStart("win_portaltosource4ho"));
  for (int i = 1; i <= 2; ++i) {
    ASSERT_EQ(TapAt("spr_portaltosource4_obj" + std::to_string(i)), "spr_portaltosource4_obj" + std::to_string(i));
    Advance(1.6);
  }
  EXPECT_EQ(ext()["win_portaltosource4ho"]["found"], 2);
  // Reloaded into the world hall: the search is restored there already.
  ext()["common"]["currentroom"] = "rm_worldshall4";
  engine.profiles.SaveAll();
  Reload();
  Settle();
  ASSERT_EQ(game.room.GetCurrent(), "rm_worldshall4");
  ASSERT_NE(room().PortalSearch(), nullptr);
  EXPECT_EQ(room().PortalSearch()->found(), 2);
  EXPECT_FALSE(Has("spr_portaltosource4_obj1"));
  EXPECT_EQ(game.rules.hint["win_portaltosource4ho"]["clk_obj"], "spr_portaltosource4_obj3");
  game.common.GotoRoom(kStoragecontrol4Room, 0, false);
  Settle();
  Zone(kStoragecontrol4Portal);
  const size_t windows = ui.windows.size();
  for (int i = 3; i <= 6; ++i) {
    ASSERT_EQ(TapAt("spr_portaltosource4_obj" + std::to_string(i)), "spr_portaltosource4_obj" + std::to_string(i));
    Advance(1.6);
  }
  EXPECT_EQ(Plays("audio/levelext/sfx/aud_portaltosource4_win"), 1);
  Settle();
  EXPECT_TRUE(Done("win_portaltosource4ho"));
  EXPECT_EQ(ext()["win_portaltosource4ho"]["found"], 6);
  EXPECT_EQ(ui.windows.size(), windows);
  EXPECT_FALSE(Has("obj_portaltosource4_miniho"));
  // Every event of the zone is done: it closes, and the portal opens.
  EXPECT_EQ(game.cmn.current_zz, "");
  EXPECT_TRUE(Done("see_portaltosource4_portal"));
  EXPECT_TRUE(Takes("grm_storagecontrol4_anothersource4"));
  EXPECT_EQ(Plays("audio/levelext/sfx/aud_storagecontrol4_portal_start"), 1);
}

// With the search won and the portal not yet opened, entering the room opens it; an opening cut short plays again.
TEST_F(Storagecontrol4, AnEntryWithTheSearchWonOpensThePortal) {
  Before("see_portaltosource4_portal");
  Advance(0.5);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("see_portaltosource4_portal"));
  Reload();
  Settle();
  EXPECT_TRUE(Done("see_portaltosource4_portal"));
  EXPECT_TRUE(Takes("grm_storagecontrol4_anothersource4"));
  EXPECT_EQ(Plays("audio/levelext/sfx/aud_storagecontrol4_portal_start"), 2);
  const int opened = Plays("audio/levelext/sfx/aud_storagecontrol4_portal_start");
  Reload();
  Settle();
  EXPECT_EQ(Plays("audio/levelext/sfx/aud_storagecontrol4_portal_start"), opened);
  EXPECT_TRUE(Takes("grm_storagecontrol4_anothersource4"));
}

// Every object the room's hint descriptors name is in the scene data: the hint never points at nothing.
TEST_F(Storagecontrol4, EveryObjectTheRoomsHintsNameIsThere) {
  At("get_panelkey4");
  int descriptors = 0;
  for (const auto& [event, h] : game.rules.hint.Read().items()) {
    if (!h.is_object() || h.value("room", "") != kStoragecontrol4Room) continue;
    ++descriptors;
    for (const char* field : {"get_obj", "use_place", "clk_obj", "zz", "zz_gate"})
      if (h.contains(field)) {
        EXPECT_TRUE(Has(h[field])) << event << " " << field << " " << h[field];
      }
    if (h.contains("use_obj")) {
      EXPECT_TRUE(Has(h["use_obj"])) << event;
    }
  }
  // The first visit's descriptor points into the world hall; the other source's opening at this room's gate.
  EXPECT_EQ(descriptors, 25);
  EXPECT_EQ(game.rules.hint["opn_anothersource4"]["clk_obj"], "grm_storagecontrol4_anothersource4");
  EXPECT_EQ(game.rules.hint["opn_storagecontrol4"]["clk_obj"], "grm_worldshall4_storagecontrol4");
}

TEST_F(Storagecontrol4, NoObjectOfTheStorageControlLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  At("get_panelkey4");
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kStoragecontrol4Room, band), 20);
}

}  // namespace
}  // namespace curio::test
