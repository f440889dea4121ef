// The attic: a walk through the room by the hint with a save and load after every step, the father's chest lock
// played by drags (reset, a save midway, skip), drops the room refuses, the gloves closing the chest zone and the
// transfer into the other store.
#include "game/levels/level2/rm_attic2/fatherschest_board.hpp"
#include "tests/game/levels/level2/rooms2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kAttic2Room = "rm_attic2";
constexpr const char* kChest = "zz_fatherschest2";
constexpr const char* kVideo = "vid_attic2_transfertopast2";
const std::vector<std::string> kAttic2Parts = {kAttic2Room, "zz_acquarium2", kChest, "zz_childrenstoys2"};
const std::vector<double> kWin = {100, 140, 100, 180};

class Attic2 : public Level2Rooms {
 protected:
  bool hud = false;  // the mini-game HUD's skip button on screen
  void StandIns() override {
    Level2Rooms::StandIns();
    game.interface.ButtonSkipShow = [this] { hud = true; };
    game.interface.ButtonSkipHide = [this] { hud = false; };
  }
  std::string Area(int i) { return "obj_fatherschest2_slider_" + std::to_string(i) + "_dragobj"; }
  double SliderY(int i) { return engine.scene.At("spr_fatherschest2_slider_" + std::to_string(i)).y; }
  // The screen y at which slider i stands at height y in its lock, as the player sees it.
  double ScreenY(int i, double y) {
    const engine::Object& s = engine.scene.At("spr_fatherschest2_slider_" + std::to_string(i));
    return engine.scene.ToScreen(*s.parent, {s.x, y}).y;
  }
  // Drags slider i by its drag area and lets it go at the screen y.
  void SlideTo(int i, double screen_y) {
    const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(Area(i)), true);
    engine.input.DragDrop(Area(i), r.cx(), screen_y);
  }
  // Drags slider i by its drag area and lets it go where the slider stands at height y.
  void Slide(int i, double y) { SlideTo(i, ScreenY(i, y)); }
  std::vector<double> Heights() {
    std::vector<double> out;
    for (int i = 1; i <= 4; ++i) out.push_back(SliderY(i));
    return out;
  }
  Json Sliders() { return track()["win_fatherschest2"]["sliders_pos"]; }
  // The room entered with every row before `event` done and the chest zone open.
  void AtTheLock() {
    LoadBefore("use_chestslider2", kAttic2Room);
    Zone(kChest);
    ASSERT_EQ(DropOn("inv_chestslider2", "obj_fatherschest2_use_chestslider2"), Json(true));
    Advance(3);
    ASSERT_TRUE(game.cmn.IsEventStart("win_fatherschest2"));
  }
  void Act(const std::string& event, const Json& h) {
    GoToHinted(event, h);
    if (HasFatalFailure()) return;
    const std::string type = h["type"];
    if (event == "win_fatherschest2") {
      EXPECT_TRUE(Input(h["clk_obj"]));
      for (int i = 1; i <= 4; ++i) Slide(i, kWin[i - 1]);
    } else if (type == "use") {
      UseHinted(event, h);
    } else {
      TapHinted(event, h);
    }
    Advance(3);
    EXPECT_TRUE(Done(event)) << event;
  }
};

// The hint leads from the way in to the gloves; each of its targets takes the player's input at that moment, and
// a save after every step loads into the same scene. The gloves play the transfer into the other store.
TEST_F(Attic2, TheHintWalksTheRoomToTheGlovesAndEverySaveLoadsTheSameScene) {
  LoadBefore("opn_attic2", "rm_ladyashouse2");
  game.common.GotoRoom(kAttic2Room, 1, false);
  FinishSwitch();
  EXPECT_TRUE(Done("opn_attic2"));
  EXPECT_EQ(tasks, std::vector<std::string>{"task_2_3"});
  WalkByHint(kAttic2Room, kAttic2Parts, "get_waterproofgloves2",
             [this](const std::string& e, const Json& h) { Act(e, h); });
  if (HasFatalFailure()) return;
  for (const char* gone : {"gzz_attic2_acquarium2", "gzz_attic2_childrenstoys2", "gmg_attic2_perfumemaking2"})
    EXPECT_FALSE(Has(gone)) << gone;
  EXPECT_EQ(Sliders(), Json::parse("[3,4,3,5]"));
  ASSERT_TRUE(Has("obj_fatherschest2_after_mmg"));
  EXPECT_EQ(Alpha("obj_fatherschest2_after_mmg"), 1);

  ASSERT_EQ(TapAt("gzz_attic2_fatherschest2"), "gzz_attic2_fatherschest2");
  Advance(0.6);
  ASSERT_EQ(TapAt("spr_fatherschest2_waterproofgloves2"), "spr_fatherschest2_waterproofgloves2");
  Advance(0.6);
  EXPECT_TRUE(Holds("inv_waterproofgloves2"));
  EXPECT_TRUE(engine.video.Playing(kVideo));
  for (int i = 0; i < 200 && engine.video.Playing(kVideo); ++i) Advance(0.5);
  FinishSwitch();
  EXPECT_TRUE(Done("see_attic2_transfertopast2"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_anotherstore2");
}

// Released sliders snap to the nearest height; every snap but the winning one is saved, a save midway restores
// them, reset sends them back, and the HUD comes and goes with the zone.
TEST_F(Attic2, TheLockSnapsSavesRestoresAndResets) {
  AtTheLock();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Sliders(), Json::parse("[1,1,1,1]"));
  EXPECT_TRUE(Input("obj_fatherschest2_mmg"));
  struct Case {
    int slider;
    double at, snapped;
    Json saved;
  };
  const Case cases[] = {{1, 120, 100, Json::parse("[3,1,1,1]")},
                        {2, 160.1, 180, Json::parse("[3,5,1,1]")},
                        {3, 10, 35, Json::parse("[3,5,1,1]")},  // dragged past the top: held at 35
                        {4, 300, 180, Json::parse("[3,5,1,5]")}};
  for (const Case& c : cases) {
    Slide(c.slider, c.at);
    EXPECT_DOUBLE_EQ(SliderY(c.slider), c.snapped) << c.slider;
    EXPECT_EQ(Sliders(), c.saved) << c.slider;
  }
  CloseZone();
  Reload();
  EXPECT_EQ(Heights(), (std::vector<double>{100, 180, 35, 180}));
  Zone(kChest);
  EXPECT_TRUE(hud);
  rules().ButtonReset_Click();
  EXPECT_EQ(Sliders(), Json::parse("[1,1,1,1]"));
  EXPECT_EQ(Heights(), std::vector<double>(4, 35));
  CloseZone();
  EXPECT_FALSE(hud);

  // The winning snap is not saved; the win writes the winning list at the end of the chest's opening.
  Zone(kChest);
  for (int i : {1, 2, 3}) Slide(i, kWin[i - 1]);
  Slide(4, 180);
  EXPECT_EQ(Sliders(), Json::parse("[3,4,3,1]"));
  EXPECT_TRUE(ui.locked);
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("win_fatherschest2"));
  EXPECT_EQ(Sliders(), Json::parse("[3,4,3,5]"));
  EXPECT_FALSE(Has("obj_fatherschest2_mmg"));
  EXPECT_TRUE(Input("spr_fatherschest2_waterproofgloves2"));
}

// By screen points: a knob let go on a notch as drawn, or a little off it, goes to that notch; half-way between
// two it goes to the upper (earlier) one.
TEST_F(Attic2, AKnobGoesToTheNotchNearestWhereTheFingerLetsGo) {
  AtTheLock();
  if (HasFatalFailure()) return;
  const auto& heights = game::ChestSliders::SnapHeights();
  for (int notch = 2; notch <= 5; ++notch)
    for (const double off : {-10.0, 0.0, 10.0}) {
      SlideTo(1, ScreenY(1, heights[notch - 1]) + off);
      EXPECT_DOUBLE_EQ(SliderY(1), heights[notch - 1]) << notch << " " << off;
    }
  for (int notch = 1; notch < 5; ++notch) {
    const double middle = (heights[notch - 1] + heights[notch]) / 2;
    SlideTo(2, ScreenY(2, middle));
    EXPECT_DOUBLE_EQ(SliderY(2), heights[notch - 1]) << notch;
    SlideTo(2, ScreenY(2, middle) + 0.5);
    EXPECT_DOUBLE_EQ(SliderY(2), heights[notch]) << notch;
  }
}

TEST_F(Attic2, SkipPlaysTheSameWinWithTheSlidersAtTheirHeights) {
  AtTheLock();
  if (HasFatalFailure()) return;
  rules().ButtonSkip_Click(true);
  EXPECT_EQ(Heights(), kWin);
  Advance(3);
  EXPECT_TRUE(Done("win_fatherschest2"));
  EXPECT_EQ(track()["win_fatherschest2"]["skip_clk"], true);
  EXPECT_EQ(Sliders(), Json::parse("[3,4,3,5]"));
}

// A drop on a slider before the lock has started (scene data letting a drag through early) moves nothing and
// writes no list: the list the snaps write into is the start's.
TEST_F(Attic2, ASliderLetGoBeforeTheStartMovesNothingAndSavesNothing) {
  LoadBefore("use_chestslider2", kAttic2Room);
  Zone(kChest);
  engine.scene.At("obj_fatherschest2_mmg").input = true;
  Slide(2, 140);
  EXPECT_DOUBLE_EQ(SliderY(2), 35);
  EXPECT_FALSE(track()["win_fatherschest2"].contains("sliders_pos"));
  EXPECT_FALSE(game.cmn.IsEventStart("win_fatherschest2"));
}

TEST_F(Attic2, DropsTheRoomRefuses) {
  LoadBefore("get_chestslider2_4", kAttic2Room);
  // Three slider parts found: neither the chest's gate nor its use place takes the set.
  EXPECT_EQ(DropOn("inv_chestslider2", "gzz_attic2_fatherschest2"), Json(false));
  Zone(kChest);
  EXPECT_EQ(DropOn("inv_chestslider2", "obj_fatherschest2_use_chestslider2"), Json(false));
  EXPECT_FALSE(Done("use_chestslider2"));
  // A refused gate asks before any hit test and changes nothing.
  refuse = true;
  EXPECT_EQ(DropOn("inv_chestslider2", "obj_fatherschest2_use_chestslider2"), Json());
}

// The gloves close the chest zone either way; only a zone whose wallpaper piece is taken loses its gate.
TEST_F(Attic2, TheGlovesCloseTheZoneAndStartTheTransfer) {
  for (const bool piece : {false, true}) {
    SCOPED_TRACE(piece ? "piece taken" : "piece still there");
    DoneBefore("get_waterproofgloves2");
    track()["get_screensaver_2_3"] = Json{{"done", piece ? 1 : 0}, {"start", 0}};
    EnterRoom(kAttic2Room);
    Zone(kChest);
    ASSERT_EQ(TapAt("spr_fatherschest2_waterproofgloves2"), "spr_fatherschest2_waterproofgloves2");
    // A zone that closes lets the video start once it has gone, so its closing keeps no lock the video needs.
    Advance(0.6);
    EXPECT_TRUE(engine.video.Playing(kVideo));
    EXPECT_FALSE(game.common.IsInSubRoom());
    EXPECT_EQ(Has("gzz_attic2_fatherschest2"), !piece);
    EXPECT_TRUE(gates.empty());
  }
}

// The dog answers a tap with one of its seven sounds and comes back to its idle loop; the toys zone sounds until
// the perfume calms it, and is silent from then on.
TEST_F(Attic2, TheDogBarksUntilThePerfumeCalmsItAndThenTheToysZoneIsSilent) {
  constexpr const char* kEnv = "assets/audio/level2/env/aud_zz_childrenstoys2_env";
  LoadBefore("use_ladyasperfume2", kAttic2Room);
  Zone("zz_childrenstoys2");
  EXPECT_EQ(engine.audio.CountRequests("play", kEnv), 1);
  ASSERT_EQ(TapAt("obj_childrenstoys2_use_ladyasperfume2"), "obj_childrenstoys2_use_ladyasperfume2");
  EXPECT_TRUE(ui.locked);
  EXPECT_EQ(Alpha("anm_childrenstoys2_dog_static"), 0);
  int barks = 0;
  for (int n = 1; n <= 7; ++n)
    barks +=
        engine.audio.CountRequests("play", "assets/audio/level2/sfx/aud_xx_zz_childrenstoys2_" + std::to_string(n));
  EXPECT_EQ(barks, 1);
  EXPECT_TRUE(Said("bbt_childrenstoys2_use_ladyasperfume2"));
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(Alpha("anm_childrenstoys2_dog_static"), 1);
  EXPECT_EQ(Alpha("anm_childrenstoys2_ladyasperfume2_idle"), 0);

  EXPECT_EQ(DropOn("inv_ladyasperfume2", "obj_childrenstoys2_use_ladyasperfume2"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("use_ladyasperfume2"));
  EXPECT_FALSE(Has("anm_childrenstoys2_dog_static"));
  EXPECT_GE(engine.audio.CountRequests("stop", kEnv), 1);
  EXPECT_TRUE(Input("spr_childrenstoys2_chestslider2_2"));
  CloseZone();
  Zone("zz_childrenstoys2");
  EXPECT_EQ(engine.audio.CountRequests("play", kEnv), 1);
}

// The slider parts add to one icon whose counter shows how many are found.
TEST_F(Attic2, EachSliderPartCountsOnTheSetsIcon) {
  LoadBefore("get_chestslider2_3", kAttic2Room);
  ASSERT_TRUE(Holds("inv_chestslider2"));
  EXPECT_EQ(engine.scene.At("txt_inv_chestslider2_count").text, "2/4");
  ASSERT_EQ(TapAt("spr_attic2_chestslider2_3"), "spr_attic2_chestslider2_3");
  EXPECT_EQ(engine.scene.At("txt_inv_chestslider2_count").text, "3/4");
  EXPECT_EQ(Alpha("spr_inv_chestslider2_3"), 1);
}

// A player who left during the video finds it again on entering the attic; the perfume's gate goes once the
// perfume is taken, wherever the player is when it happens.
TEST_F(Attic2, EnteringAfterTheGlovesReplaysTheTransferAndTheTakenPerfumeRemovesTheMiniGamesGate) {
  LoadBefore("see_attic2_transfertopast2", kAttic2Room);
  EXPECT_TRUE(engine.video.Playing(kVideo));
  for (int i = 0; i < 200 && engine.video.Playing(kVideo); ++i) Advance(0.5);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_anotherstore2");

  LoadBefore("get_ladyasperfume2", kAttic2Room);
  ASSERT_TRUE(Has("gmg_attic2_perfumemaking2"));
  SetDone("get_ladyasperfume2");
  game.cmn.CallEventHandler("get_ladyasperfume2", "");
  EXPECT_FALSE(Has("gmg_attic2_perfumemaking2"));
}

// An item dropped on a zone's gate opens the zone in that zone's form while its use is not done; once the use is
// done the gate takes it no more.
TEST_F(Attic2, ItemsOnAGateOpenTheirZoneInItsForm) {
  struct Case {
    const char* before;  // every row before this one done
    const char* item;
    const char* gate;
    const char* zone;
    bool wide;
    std::optional<engine::Point> button;
  };
  const Case cases[] = {
      {"use_bronzehook2", "inv_bronzehook2", "gzz_attic2_acquarium2", "zz_acquarium2", true, std::nullopt},
      {"use_shell2", "inv_shell2", "gzz_attic2_acquarium2", "zz_acquarium2", true, std::nullopt},
      {"use_ladyasperfume2", "inv_ladyasperfume2", "gzz_attic2_childrenstoys2", "zz_childrenstoys2", true,
       engine::Point{-80, 80}},
      {"use_graspertoy2", "inv_graspertoy2", "gzz_attic2_fatherschest2", "zz_fatherschest2", false, std::nullopt},
      {"use_chestslider2", "inv_chestslider2", "gzz_attic2_fatherschest2", "zz_fatherschest2", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    LoadBefore(c.before, kAttic2Room);
    std::vector<std::pair<std::string, game::ZoneOpenArgs>> opened;
    auto open = game.cmn.GotoSubRoom;
    game.cmn.GotoSubRoom = [&opened, open](const std::string& z, const game::ZoneOpenArgs& a) {
      opened.emplace_back(z, a);
      open(z, a);
    };
    EXPECT_EQ(DropOn(c.item, c.gate), Json(true));
    Advance(0.6);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, c.zone);
    EXPECT_EQ(!opened[0].second.free_option.is_null(), c.wide);
    EXPECT_EQ(opened[0].second.button.has_value(), c.button.has_value());
    if (c.button) {
      EXPECT_EQ(opened[0].second.button->x, c.button->x);
      EXPECT_EQ(opened[0].second.button->y, c.button->y);
    }
    EXPECT_TRUE(game.common.IsInSubRoom());
    // Its use done, the same drop on the gate matches nothing.
    CloseZone();
    SetDone(c.before);
    EXPECT_EQ(DropOn(c.item, c.gate), Json(false));
    game.cmn.GotoSubRoom = open;
  }
}

// A damaged list of sliders in the save is told in the log; the lock stands at its first heights and still plays.
TEST_F(Attic2, ADamagedSavedLockStartsFromItsFirstHeights) {
  DoneBefore("win_fatherschest2");
  track()["win_fatherschest2"] = Json{{"start", 1}, {"done", 0}, {"sliders_pos", Json::parse(R"([3, "x", 9])")}};
  EnterRoom(kAttic2Room);
  EXPECT_TRUE(engine.log.Contains("the chest's saved sliders are unreadable"));
  EXPECT_EQ(Heights(), std::vector<double>(4, 35));
  Zone(kChest);
  Slide(2, 140);
  EXPECT_EQ(Sliders(), Json::parse("[1,4,1,1]"));
}

}  // namespace
}  // namespace curio::test
