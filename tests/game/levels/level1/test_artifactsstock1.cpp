// The artifacts stock on its scene data: the first visit and the story check, the doll's two parts in either
// order, drops refused by their guards, and the accounting zone's puzzle from the lamp to the coin, also after a
// load in the middle of it.
#include "game/rooms/room_changes.hpp"
#include "game/levels/level1/level1_chapter.hpp"
#include "game/levels/level1/rm_artifactsstock1/rm_artifactsstock1.hpp"
#include "tests/game/levels/level1/chapter1_fixture.hpp"
#include "tests/support/rooms_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kRoom = "rm_artifactsstock1";

class ArtifactsStock : public RoomsTest<Chapter1Test> {
 protected:
  ArtifactsStock() : RoomsTest("level1", &game::Level1ProgressRows, {"scannerbuttons1", "domino1", "crystal1"}) {}
  int cameo_presses = 0;

  // The police station is a plain room to come from.
  void BeforeStart() override {
    RoomsTest::BeforeStart();
    AddRoom("level1", "rm_policestation1");
  }
  void StandIns() override {
    RoomsTest::StandIns();
    RecordCaptions();
    game.cmn.ButtonSkullClick = [this] { ++cameo_presses; };
  }
  // Enters the chapter and then the stock, its first visit done unless a test wants to see it.
  void Enter(bool first_visit_done = true) {
    if (first_visit_done) track()["opn_artifactsstock1"]["done"] = 1;
    Chapter1Test::Enter();
    Goto();
  }
  void Goto() {
    game.common.GotoRoom(kRoom, 1, false);
    FinishSwitch();
  }
  void OpenZone(const std::string& zone) {
    engine.input.TapObject("gzz_artifactsstock1_" + zone);
    engine.Advance(1.01);
    ASSERT_EQ(game.cmn.current_zz, "zz_" + zone);
  }
  // Carries the item from the strip onto the target and lets it go.
  Json Drop(const std::string& item, const std::string& target) { return DropOn("inv_" + item, target); }
  bool Input(const std::string& o) { return engine.scene.At(o).input; }
  game::MiniHoBase& puzzle() { return *engine.modules.Get<game::RmArtifactsstock1>(kRoom)->accounting(); }
  void Find(int i) {
    engine.scene.Fire("spr_accounting1_obj" + std::to_string(i), engine::Trigger::Down);
    engine.Advance(1.01);
  }
  std::string Red(int i) { return engine.scene.At("txt_accounting1_text_" + std::to_string(i)).more->params[0]; }
};

TEST_F(ArtifactsStock, TheFirstVisitPlaysTheDollsThenShowsItsCaptionOnce) {
  Enter(false);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_artifactsstock1"));
  engine.Advance(1.01);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("opn_artifactsstock1"));
  EXPECT_FALSE(Has("anm_artifactsstock1_dolls"));
  EXPECT_EQ(Alpha("anm_artifactsstock1_artifactsshelf1_doll_static"), 1);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_artifactsstock1_open"});
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_first_appear_1_mus"), 1);
  // Entering again with the failed magic seen presses the cameo button for the second dialogue.
  SetDone("see_failedmagic1");
  game.common.GotoRoom("rm_policestation1", 1, false);
  FinishSwitch();
  Goto();
  EXPECT_EQ(captions.size(), 1u);
  EXPECT_EQ(cameo_presses, 1);
}

TEST_F(ArtifactsStock, TheDollEndsAlikeInEitherOrderAndAfterALoadAndHandsOutTheHammer) {
  Json ends[3];
  for (int order = 0; order < 2; ++order) {
    if (order == 0)
      Enter();
    else {
      for (const char* e : {"use_dollshairpin1", "use_dollsbelt1", "get_hammer1"}) track()[e]["done"] = 0;
      ui.inventory.clear();
      Reload();
    }
    SetDone("get_dollshairpin1");
    SetDone("get_dollsbelt1");
    OpenZone("artifactsshelf1");
    const char* first = order == 0 ? "dollshairpin1" : "dollsbelt1";
    const char* second = order == 0 ? "dollsbelt1" : "dollshairpin1";
    EXPECT_EQ(Drop(first, std::string("obj_artifactsshelf1_use_") + first), Json(true));
    engine.Advance(1.01);
    EXPECT_FALSE(ui.locked);
    // The missing part's idle shows; nothing is handed out yet.
    EXPECT_EQ(Alpha(std::string("anm_artifactsshelf1_") + second + "_idle"), 1);
    EXPECT_FALSE(Done("get_hammer1"));
    EXPECT_EQ(Drop(second, std::string("obj_artifactsshelf1_use_") + second), Json(true));
    engine.Advance(1.01);
    EXPECT_TRUE(ui.locked);  // the doll's own animation
    engine.Advance(1.01);
    EXPECT_FALSE(ui.locked);
    EXPECT_TRUE(Done("get_hammer1"));
    EXPECT_TRUE(Holds("inv_hammer1"));
    EXPECT_EQ(game.cmn.current_zz, "zz_artifactsshelf1");  // no doll step closes the zone
    auto& s = engine.scene;
    ends[order] = {Has("spr_artifactsstock1_artifactsshelf1_dollsbelt1"),
                   Has("spr_artifactsstock1_artifactsshelf1_dollshairpin1"),
                   game::ParkedFrame(engine, "anm_artifactsshelf1_japanesedoll1"),
                   Input("obj_artifactsshelf1_clk_artifactsshelf1"),
                   s.At("anm_artifactsstock1_artifactsshelf1_doll_static").more->sequence,
                   engine.anim.FramesPlaying("anm_artifactsstock1_artifactsshelf1_doll_static")};
  }
  Reload();
  Goto();
  ends[2] = {Has("spr_artifactsstock1_artifactsshelf1_dollsbelt1"),
             Has("spr_artifactsstock1_artifactsshelf1_dollshairpin1"),
             game::ParkedFrame(engine, "anm_artifactsshelf1_japanesedoll1"),
             Input("obj_artifactsshelf1_clk_artifactsshelf1"),
             engine.scene.At("anm_artifactsstock1_artifactsshelf1_doll_static").more->sequence,
             engine.anim.FramesPlaying("anm_artifactsstock1_artifactsshelf1_doll_static")};
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_EQ(ends[0], ends[2]);
  EXPECT_EQ(ends[0], Json({false, false, 200, true, "func_kind_doll_static", true}));
}

TEST_F(ArtifactsStock, GuardedDropsOpenNothingAndUseNothing) {
  Enter();
  // The amulet fountain before the doll is complete: neither the gate nor the use place takes it.
  EXPECT_EQ(Drop("amuletfountain1", "gzz_artifactsstock1_artifactsshelf1"), Json(false));
  EXPECT_TRUE(game.cmn.current_zz.empty());
  // The mirrored bill before the glass window is open.
  EXPECT_EQ(Drop("mirroredbill1", "gzz_artifactsstock1_collection1"), Json(false));
  // Without a guard the gate drop opens the zone and uses nothing.
  EXPECT_EQ(Drop("mirror1", "gzz_artifactsstock1_cage1"), Json(true));
  engine.Advance(1.01);
  EXPECT_EQ(game.cmn.current_zz, "zz_cage1");
  EXPECT_FALSE(Done("use_mirror1"));
}

TEST_F(ArtifactsStock, TheLampRevealsTheAccountingPuzzleWhoseWinGivesTheCoin) {
  SetDone("get_ultravioletlamp1");
  Enter();
  OpenZone("accounting1");
  EXPECT_EQ(Drop("ultravioletlamp1", "obj_accounting1_use_ultravioletlamp1"), Json(true));
  engine.Advance(1.01);
  EXPECT_TRUE(ui.locked);  // the puzzle grows in
  EXPECT_FALSE(Done("use_ultravioletlamp1"));
  engine.Advance(0.51);
  EXPECT_TRUE(Done("use_ultravioletlamp1"));
  EXPECT_TRUE(game.cmn.IsEventStart("win_accounting1ho"));
  EXPECT_EQ(game.cmn.current_zz, "zz_accounting1");  // the lamp does not close the zone
  engine.Advance(0.51);                              // the start's own short lock
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(track()["win_accounting1ho"]["marked"], Json({0, 0, 0, 0, 1, 1}));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Input("spr_accounting1_obj" + std::to_string(i))) << i;
  EXPECT_FALSE(Input("spr_accounting1_obj5"));
  EXPECT_EQ(rules().hint["win_accounting1ho"]["clk_obj"], "spr_accounting1_obj1");

  // Tasks 1 to 4 in any order; the page turns exactly once, at the fourth.
  for (int i : {3, 1, 4}) Find(i);
  EXPECT_FALSE(Input("spr_accounting1_obj5"));
  EXPECT_EQ(rules().hint["win_accounting1ho"]["clk_obj"], "spr_accounting1_obj2");
  EXPECT_EQ(Red(3), "0.101563");
  EXPECT_EQ(Red(2), "0.73046875");
  Find(2);
  EXPECT_TRUE(Input("spr_accounting1_obj5"));
  EXPECT_TRUE(Input("spr_accounting1_obj6"));
  EXPECT_TRUE(ui.locked);  // the page turns
  engine.Advance(1.01);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(Alpha("obj_accounting1_page_2"), 1);
  EXPECT_TRUE(Input("obj_accounting1_page_2"));
  EXPECT_FALSE(Input("obj_accounting1_page_1"));
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/level1/sfx/aud_zz_accounting1_page"), 1);

  Find(5);
  Find(6);
  EXPECT_TRUE(Done("win_accounting1ho"));
  EXPECT_EQ(Red(6), "0.101563");
  EXPECT_FALSE(Holds("inv_coin1"));
  // Closing the won dialog gives the coin and completes the zone.
  puzzle().WinEnd();
  engine.Advance(0.1);
  EXPECT_TRUE(Holds("inv_coin1"));
  EXPECT_FALSE(Has("obj_accounting1_mini_ho"));
  EXPECT_FALSE(Has("gzz_artifactsstock1_accounting1"));
  engine.Advance(1.01);
  EXPECT_TRUE(game.cmn.current_zz.empty());
}

TEST_F(ArtifactsStock, ALoadAfterFourFindsShowsTheSecondPageWithItsTasksReleased) {
  for (const char* e : {"get_ultravioletlamp1", "use_ultravioletlamp1"}) SetDone(e);
  track()["win_accounting1ho"] = {
      {"done", 0}, {"start", 1}, {"found", 4}, {"task", {0, 0, 0, 0, 1, 1}}, {"marked", {0, 0, 0, 0, 0, 0}}};
  Enter();
  EXPECT_EQ(puzzle().found(), 4);
  EXPECT_EQ(Alpha("obj_accounting1_page_1"), 0);
  EXPECT_EQ(Alpha("obj_accounting1_page_2"), 1);
  EXPECT_TRUE(Input("spr_accounting1_obj5"));
  EXPECT_FALSE(Has("spr_accounting1_obj1"));
  EXPECT_EQ(Red(1), "0.101563");
  EXPECT_EQ(Red(5), "0.73046875");
  EXPECT_EQ(rules().hint["win_accounting1ho"]["clk_obj"], "spr_accounting1_obj5");
  // A won puzzle whose dialog was never closed gives the coin at the next load.
  track()["win_accounting1ho"]["done"] = 1;
  Reload();
  EXPECT_TRUE(Holds("inv_coin1"));
}

}  // namespace
}  // namespace curio::test
