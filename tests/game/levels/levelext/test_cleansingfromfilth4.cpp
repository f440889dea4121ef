// The cleansing from filth on its own scene data: the symbol refused until whole, the two placements and the
// dagger, the game started by the second placement, rings turned by drags and saved, a save midway brought back,
// reset, the win back to the other source, the skip's timing, and the idle clicks with their one sound.
#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/levelext/mg_cleansingfromfilth4/mg_cleansingfromfilth4.hpp"
#include "game/shell/mod_common.hpp"
#include "tests/game/rules/play_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

using game::MgCleansingfromfilth4;
using game::RingsBoard;

class Cleansing4 : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    level = "levelext";
    game::RegisterModule<MgCleansingfromfilth4>(game, game::ModulePath("levelext", MgCleansingfromfilth4::kName));
    rooms = {"rm_anothersource4"};
    start_room = "rm_anothersource4";
    With(MgCleansingfromfilth4::kName, {"opn_cleansingfromfilth4", "get_ritualdagger4", "use_magicalsymbol4",
                                        "use_essenceofpurity4", "win_cleansingfromfilth4"});
    for (int p = 1; p <= 5; ++p) rows.emplace_back("get_magicalsymbol4_" + std::to_string(p), "rm_anothersource4");
  }
  Json& entry() { return track()["win_cleansingfromfilth4"]; }
  MgCleansingfromfilth4& mg() { return *engine.modules.Get<MgCleansingfromfilth4>(MgCleansingfromfilth4::kName); }
  Json DropItem(const std::string& use, const std::string& on) {
    const std::string item = "inv_" + use.substr(4);
    engine::Object& i = Has(item) ? O(item) : Put(item, engine::Scene::kInterface, {0, 0, 20, 20});
    const engine::Rect r = engine.scene.ScreenRect(O(on), true);
    i.x = r.cx() - 10;
    i.y = r.cy() - 10;
    return engine.modules.CallNamed(std::string(MgCleansingfromfilth4::kName) + "." + use);
  }
  void PartsFound() {
    for (int p = 1; p <= 5; ++p) Done("get_magicalsymbol4_" + std::to_string(p));
  }
  void PlaceBoth() {
    PartsFound();
    EXPECT_EQ(DropItem("use_magicalsymbol4", "obj_cleansingfromfilth4_use_magicalsymbol4"), true);
    Advance(1.5);
    EXPECT_EQ(DropItem("use_essenceofpurity4", "obj_cleansingfromfilth4_use_essenceofpurity4"), true);
    Advance(1.5);
  }
  // A drag of ring i's handle from straight below its centre around to the bearing `to` from its centre.
  void Turn(int ring, double to) {
    const engine::Point c = engine.scene.PositionIn(MgCleansingfromfilth4::Ring(ring));
    mg().StartRotate(ring, c.x, c.y + 60);
    mg().Rotate(c.x + 60 * std::sin(to), c.y + 60 * std::cos(to));
    mg().StopRotate();
  }
  std::string Tap(const std::string& name) { return engine.input.TapObject(name); }
  double Shown(int ring) { return O(MgCleansingfromfilth4::Ring(ring)).angle; }
};

TEST_F(Cleansing4, TheSymbolWaitsForItsPartsAndTheSecondPlacementStartsTheGame) {
  Play();
  Goto("mg_cleansingfromfilth4");
  EXPECT_EQ(DropItem("use_magicalsymbol4", "obj_cleansingfromfilth4_use_magicalsymbol4"), false);
  EXPECT_FALSE(Locked());
  PartsFound();
  EXPECT_EQ(DropItem("use_magicalsymbol4", "obj_cleansingfromfilth4_use_essenceofpurity4"), false);
  EXPECT_EQ(DropItem("use_magicalsymbol4", "obj_cleansingfromfilth4_use_magicalsymbol4"), true);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Has("obj_cleansingfromfilth4_use_magicalsymbol4"));
  Advance(1.5);  // the use and the symbol's fade
  EXPECT_FALSE(Locked());
  EXPECT_EQ(track()["use_magicalsymbol4"]["done"], 1);
  EXPECT_EQ(O("anm_cleansingfromfilth4_magicalsymbol4_static").alpha, 1);
  // One item placed: the rings take no input and the game has not begun.
  EXPECT_FALSE(O("obj_cleansingfromfilth4_items").input);
  EXPECT_EQ(entry()["start"], 0);
  EXPECT_EQ(panel.info_shows, 0);
  EXPECT_EQ(DropItem("use_essenceofpurity4", "obj_cleansingfromfilth4_use_essenceofpurity4"), true);
  Advance(1.5);
  EXPECT_TRUE(O("obj_cleansingfromfilth4_items").input);
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["value"], Json::parse("[5.28,3.1,-1.4,-2.7]"));
  EXPECT_EQ(panel.info_shows, 1);
  EXPECT_EQ(Sounds("assets/audio/aud_mg_ho_1_mus"), 0);  // the music waits for the next opening
  Goto("rm_anothersource4");
  Goto("mg_cleansingfromfilth4");
  EXPECT_EQ(Sounds("assets/audio/aud_mg_ho_1_mus"), 1);

  // The dagger, whenever it is reached.
  Tap("spr_cleansingfromfilth4_ritualdagger4");
  EXPECT_EQ(track()["get_ritualdagger4"]["done"], 1);
  EXPECT_FALSE(Has("gfx_cleansingfromfilth4_ritualdagger4"));
  EXPECT_EQ(game.room.GetCurrent(), "mg_cleansingfromfilth4");
}

TEST_F(Cleansing4, RingsTurnedByDragsAreSavedComeBackAfterAReloadAndWin) {
  Play();
  Goto("mg_cleansingfromfilth4");
  PlaceBoth();
  // Pressed and let go without a move: the angle kept is the wrapped one.
  const engine::Point c3 = engine.scene.PositionIn(MgCleansingfromfilth4::Ring(3));
  mg().StartRotate(3, c3.x, c3.y + 60);
  mg().StopRotate();
  EXPECT_NEAR(entry()["value"][2].get<double>(), 4.88, 1e-9);
  EXPECT_NEAR(Shown(3), 4.88, 1e-9);
  EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_mg_cleansingfromfilth4_circle_3_loop"), 1);

  Turn(1, 1.0);  // 5.28 + 1.0 = 6.28
  Turn(2, -3.0);
  EXPECT_NEAR(entry()["value"][0].get<double>(), -0.0, 1e-6);
  EXPECT_NEAR(entry()["value"][1].get<double>(), 0.1, 1e-6);
  Goto("rm_anothersource4");
  Reload();
  Goto("mg_cleansingfromfilth4");
  EXPECT_NEAR(mg().board().value(2), 0.1, 1e-6);
  EXPECT_NEAR(Shown(2), 0.1, 1e-6);
  EXPECT_TRUE(O("obj_cleansingfromfilth4_items").input);
  EXPECT_FALSE(Has("obj_cleansingfromfilth4_use_essenceofpurity4"));

  Turn(3, 1.4);  // 4.88 + 1.4 = 6.28
  Turn(4, 2.8);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  Advance(1.0);
  EXPECT_EQ(O("obj_cleansingfromfilth4_items").alpha, 0);
  Advance(1.1);
  EXPECT_EQ(entry()["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_anothersource4");
  Reload();
  Goto("mg_cleansingfromfilth4");
  EXPECT_FALSE(Has("obj_cleansingfromfilth4_items"));
}

// A finger on a ring's handle, by screen points: the ring turns by the angle the finger sweeps about the ring's
// centre, wherever on the ring it pressed.
TEST_F(Cleansing4, AFingerTurnsARingByTheAngleItSweepsAboutItsCentre) {
  Play();
  Goto("mg_cleansingfromfilth4");
  PlaceBoth();
  const std::string handle = MgCleansingfromfilth4::Handle(1);
  auto drag = [&](engine::Point from, engine::Point to) {
    const double before = mg().board().value(1);
    engine.input.DragHeld(handle, from, to);
    return std::remainder(mg().board().value(1) - before, RingsBoard::kTurn);
  };
  constexpr double kQuarter = 3.14159265358979 / 2;
  // Ring 1 stands at (300,250): from straight below it round to its right is a quarter turn.
  EXPECT_NEAR(drag({300, 320}, {370, 250}), kQuarter, 1e-9);
  EXPECT_NEAR(drag({370, 250}, {300, 180}), kQuarter, 1e-9);
  EXPECT_NEAR(drag({300, 180}, {370, 250}), -kQuarter, 1e-9);
  // A flick of ten pixels turns it by the little angle it sweeps.
  EXPECT_NEAR(drag({300, 320}, {310, 320}), std::atan2(10.0, 70.0), 1e-9);
  // The handle goes back over its ring at every release.
  EXPECT_EQ(engine.scene.PositionIn(handle), (engine::Point{300, 250}));
  // The ring's picture turns with the finger: the point the finger took stays under it, for every ring. Each
  // sweep, from straight below the centre, ends the ring between 0 and 6, so the release wraps nothing and the
  // picture ends where the finger let it go: counter-clockwise on screen (towards the right) for a growing angle.
  for (int i = 1; i <= RingsBoard::kRings; ++i) {
    SCOPED_TRACE(i);
    const engine::Point c = engine.scene.PositionIn(MgCleansingfromfilth4::Ring(i));
    const double before = mg().board().value(i);
    const double sweep = before < 0 ? 0.4 - before : before < 3 ? kQuarter : -kQuarter;
    const engine::Point press{c.x, c.y + 50}, release{c.x + 50 * std::sin(sweep), c.y + 50 * std::cos(sweep)};
    ExpectFollowsFinger(engine, MgCleansingfromfilth4::Ring(i), press, release,
                        [&] { engine.input.DragHeld(MgCleansingfromfilth4::Handle(i), press, release); });
    EXPECT_NEAR(mg().board().value(i) - before, sweep, 1e-9);
  }
}

TEST_F(Cleansing4, ResetPutsTheRingsBackAndSkipTurnsThemForTheLongestTurnFirst) {
  Play();
  Goto("mg_cleansingfromfilth4");
  PlaceBoth();
  Turn(2, 1.0);
  mg().Reset();
  EXPECT_EQ(entry()["value"], Json::parse("[5.28,3.1,-1.4,-2.7]"));
  EXPECT_NEAR(Shown(2), 3.1, 1e-9);
  EXPECT_EQ(track()["use_magicalsymbol4"]["done"], 1);

  mg().Skip();
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_mg_cleansingfromfilth4_1"), 1);
  Advance(1.05);
  EXPECT_NEAR(Shown(1), 6.28, 1e-6);  // its turn of 1.0 is over
  Advance(3.0);                       // 4.05 from the press: the win animation not yet begun
  EXPECT_GT(O("obj_cleansingfromfilth4_items").alpha, 0);
  Advance(0.1);
  EXPECT_EQ(O("obj_cleansingfromfilth4_items").alpha, 0);
  Advance(1.1);
  EXPECT_EQ(entry()["done"], 1);
}

// Both places' idle clicks play the essence's idle sound, the symbol's place included.
TEST_F(Cleansing4, AnIdleClickPlaysItsAnimationUnderTheLockWithTheOtherPlacesToo) {
  Play();
  Goto("mg_cleansingfromfilth4");
  Tap("obj_cleansingfromfilth4_use_magicalsymbol4");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_cleansingfromfilth4_essenceofpurity4_idle"), 1);
  EXPECT_EQ(Sounds("assets/audio/levelext/sfx/aud_cleansingfromfilth4_magicalsymbol4_idle"), 0);
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_cleansingfromfilth4_magicalsymbol4_idle"));
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_cleansingfromfilth4_essenceofpurity4_idle"));
  Advance(1.1);
  EXPECT_FALSE(Locked());
  EXPECT_NE(game.rules.hint["use_essenceofpurity4"], Json());
}

TEST_F(Cleansing4, DamagedSavedAnglesStartTheRingsAfreshAndSaySo) {
  Play();
  Goto("mg_cleansingfromfilth4");
  PlaceBoth();
  Goto("rm_anothersource4");
  entry()["value"] = "broken";
  Reload();
  Goto("mg_cleansingfromfilth4");
  EXPECT_TRUE(LogHas("Mini-game mg_cleansingfromfilth4: saved angles are damaged, the rings start afresh"));
  EXPECT_EQ(entry()["value"], Json::parse("[5.28,3.1,-1.4,-2.7]"));
}

}  // namespace
}  // namespace curio::test
