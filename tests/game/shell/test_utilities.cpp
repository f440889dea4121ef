/*
 * Checks the shell's helpers in two groups: plain functions for names, strings, tables and kept
 * casts, called directly, and helpers that need a running game. The second group shares a fixture
 * that starts the game before each test. Those tests make scene objects, ask for a flight, a fade
 * or a delayed call, then advance the engine's clock and look at positions, callback counts and
 * the timers left in the scene.
 */
#include <algorithm>
#include <new>

#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::CommonImpl;
using Common = game::Common;

TEST(ShellNames, ShortNameAndPrefix) {
  struct Case {
    const char* name;
    const char* short_name;
    const char* prefix;
  };
  // The split is at the first underscore, so later ones stay in the short name. Without an
  // underscore both parts are empty: "menu" does not come back as its own short name.
  const Case cases[] = {
      {"gzz_policestation1_researchplace1", "policestation1_researchplace1", "gzz"},
      {"ho_hoidentification1", "hoidentification1", "ho"},
      {"menu", "", ""},
      {"_x", "x", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Common::GetObjectName(c.name), c.short_name) << c.name;
    EXPECT_EQ(Common::GetObjectPrefix(c.name), c.prefix) << c.name;
  }
  // Zero counts as true here; only false and null choose the second value.
  EXPECT_EQ(Common::ConditionChoose(0, "a", "b"), "a");
  EXPECT_EQ(Common::ConditionChoose(false, "a", "b"), "b");
  EXPECT_EQ(Common::ConditionChoose(nullptr, "a", "b"), "b");
}

TEST(ShellUtilities, StringDivide) {
  using V = std::vector<std::string>;
  EXPECT_EQ(CommonImpl::StringDivide("spr_researchplace1_magnet1"), (V{"spr", "researchplace1", "magnet1"}));
  EXPECT_EQ(CommonImpl::StringDivide("a__b"), (V{"a", "", "b"}));
  EXPECT_EQ(CommonImpl::StringDivide("a_b_"), (V{"a", "b", ""}));
  // Empty text gives no pieces at all, not one empty piece, although an empty piece between or
  // after separators is kept.
  EXPECT_EQ(CommonImpl::StringDivide(""), V{});
  EXPECT_EQ(CommonImpl::StringDivide("a__b", "__"), V{"a__b"});
}

TEST(ShellUtilities, SearchesAndCopies) {
  const Json list = {3, 5, 5, 7};
  // Positions count from 1, which leaves 0 free to mean not found. The flag picks the last match
  // over the first: the two fives stand at 2 and 3.
  EXPECT_EQ(CommonImpl::FindIndex(list, 5, false), 2);
  EXPECT_EQ(CommonImpl::FindIndex(list, 5, true), 3);
  EXPECT_EQ(CommonImpl::FindIndex(Json::array(), 5, false), 0);
  // Among equal values the search must land on the first: the twos fill positions 2 to 4 and the
  // answer is 2.
  EXPECT_EQ(CommonImpl::BinSearch(Json{1, 2, 2, 2, 3}, 2, -1), 2);
  EXPECT_EQ(CommonImpl::BinSearch(Json{1, 2, 3}, 4, -1), 0);
  EXPECT_EQ(CommonImpl::BinSearch(Json{1, 2, 3}, 1, 0), 0);
  EXPECT_EQ(CommonImpl::ReversTable(Json{1, 2, 3}), (Json{3, 2, 1}));

  Json src = {{"a", {{"b", 1}}}};
  // The copy must reach nested tables too; one sharing the inner table would show the 2 written to
  // the source.
  Json copy = CommonImpl::CopyTable(src);
  src["a"]["b"] = 2;
  EXPECT_EQ(copy["a"]["b"], 1);
}

// A kept cast answers what a fresh cast of what it is given would: another object, or another kind made where a
// dropped one stood, is cast again.
TEST(ShellUtilities, AKeptCastIsTheCastOfWhatItIsGiven) {
  struct Look : engine::Module {
    using Module::Module;
  };
  struct HintLook : Look {
    using Look::Look;
  };
  struct Other : engine::Module {
    using Module::Module;
  };
  game::KeptCast<Look> cast;
  EXPECT_EQ(cast.Of<engine::Module>(nullptr), nullptr);
  HintLook hint("a");
  Other other("b");
  EXPECT_EQ(cast.Of<engine::Module>(&hint), static_cast<Look*>(&hint));
  EXPECT_EQ(cast.Of<engine::Module>(&other), nullptr);
  // Asking for the first object again after a failed cast shows that the kept null is not reused
  // for it.
  EXPECT_EQ(cast.Of<engine::Module>(&hint), static_cast<Look*>(&hint));
  // One buffer, sized and aligned for either type, lets the second object stand at the address of
  // the first.
  alignas(HintLook) alignas(Other) unsigned char place[std::max(sizeof(HintLook), sizeof(Other))];
  engine::Module* first = new (place) HintLook("c");
  EXPECT_EQ(cast.Of(first), static_cast<Look*>(static_cast<HintLook*>(first)));
  first->~Module();
  engine::Module* second = new (place) Other("c");
  // Without the same address the next check would prove nothing: an address compare alone would
  // then be enough to notice the change.
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  EXPECT_EQ(cast.Of(second), nullptr);
  second->~Module();
}

TEST(ShellUtilities, TableToString) {
  EXPECT_EQ(Common::TableToString(Json::object()), "\n");
  EXPECT_EQ(Common::TableToString(5), "");
  EXPECT_EQ(Common::TableToString(Json{{"n", 1}, {"s", "x"}}), "\nn = 1\ns = 'x'\n");
  EXPECT_EQ(Common::TableToString(Json{{"t", {{"k", true}}}}), "\nt = table\n\tk = true\n");
  // A runaway depth stops at the limit instead of growing without end.
  Json deep = 1;
  for (int i = 0; i < 200; ++i) deep = Json{{"d", deep}};
  const std::string dump = Common::TableToString(deep);
  EXPECT_LT(std::count(dump.begin(), dump.end(), '\n'), 40);
}

// Gives each test a started game, since these helpers work on the scene, the clock and the log.
class ShellUtilitiesLive : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Start();
  }
};

TEST_F(ShellUtilitiesLive, CubicInterpolationDrawsEachStepThenEnds) {
  Make("spr_fly");
  std::vector<double> xs;
  bool ended = false;
  // Evenly spaced control points on a line make x equal 100 times the curve parameter, so steps of
  // 0.25 give 0, 25, 50, 75 and 100. The call itself draws the first position; four ticks draw the
  // rest.
  const std::array<engine::Point, 4> pts{engine::Point{0, 0}, {100.0 / 3, 0}, {200.0 / 3, 0}, {100, 0}};
  rules().CubicInterpolation("spr_fly", 0, 0.25, pts, [&] { ended = true; });
  xs.push_back(Find("spr_fly")->x);
  for (int i = 0; i < 6 && !ended; ++i) {
    Advance(game::CommonImpl::kCurveTick);
    xs.push_back(Find("spr_fly")->x);
  }
  ASSERT_EQ(xs.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], 25.0 * i, 1e-9);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(engine.scene.Exists("spr_fly_timer"));
}

TEST_F(ShellUtilitiesLive, AHundredStepFlightTakesAHundredFramesNotAHundredSeconds) {
  // The map piece of a won scene flies in steps of 0.01.
  Make("spr_piece");
  bool ended = false;
  const std::array<engine::Point, 4> pts{engine::Point{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  rules().CubicInterpolation("spr_piece", 0, 0.01, pts, [&] { ended = true; });
  // The hundred steps must end between 1.5 and 1.7 seconds, about a sixtieth of a second each.
  Advance(1.5);
  EXPECT_FALSE(ended);
  Advance(0.2);
  EXPECT_TRUE(ended);
  EXPECT_NEAR(Find("spr_piece")->x, 100, 1e-6);
}

TEST_F(ShellUtilitiesLive, ObjDeleteFadesUnlessTheLevelIsLoading) {
  Make("spr_a");
  Make("spr_b");
  int ends = 0;
  engine.SetLevelLoading(true);
  rules().ObjDelete("spr_a", 0.5, [&] { ++ends; });
  EXPECT_FALSE(engine.scene.Exists("spr_a"));
  engine.SetLevelLoading(false);
  rules().ObjDelete("spr_b", 0.5, [&] { ++ends; });
  EXPECT_TRUE(engine.scene.Exists("spr_b"));
  Advance(0.6);
  EXPECT_FALSE(engine.scene.Exists("spr_b"));
  // Both ways of deleting call the end callback once: at once while loading, after the fade
  // otherwise.
  EXPECT_EQ(ends, 2);
}

TEST_F(ShellUtilitiesLive, LogWriters) {
  UseScriptedBridge();
  engine.wall.Set(0);
  const std::string stamp = engine.wall.Format("%Y-%m-%d %H:%M:%S");
  game.cmn.StampedLogTrace({"hello", 5});
  // Several values are each followed by a semicolon and a space, the last included; a single value
  // gets neither.
  EXPECT_EQ(engine.log.Lines().back(), stamp + " hello; 5; ");
  game.cmn.StampedLogTrace({"one"});
  EXPECT_EQ(engine.log.Lines().back(), stamp + " one");
  // Writing a line does not start the port layer again.
  EXPECT_EQ(bridge().Count(engine::bridge_req::kPort), 0);
  // The levelled writer writes nothing, in a cheat-and-editor build too.
  engine.settings.cheat = engine.settings.editor = true;
  Start();
  // Counted after the start, so that lines the start itself logs do not matter.
  const size_t lines = engine.log.Lines().size();
  game.common.SilentLogTrace(5, "never");
  EXPECT_EQ(engine.log.Lines().size(), lines);
}

TEST_F(ShellUtilitiesLive, GetObjParamsForSet) {
  Make("spr_a").x = 12;
  const Json p = common().GetObjParamsForSet("spr_a");
  EXPECT_EQ(p.value("x", 0.0), 12);
  EXPECT_FALSE(p.contains("name"));
  EXPECT_TRUE(common().GetObjParamsForSet("spr_missing").is_null());
}

TEST_F(ShellUtilitiesLive, WaitAndRunKeepsOnePendingRunPerOperation) {
  std::vector<double> runs;
  const game::Action same("step", [&] { runs.push_back(engine.clock.Now()); });
  const double t0 = engine.clock.Now();
  game.cmn.WaitAndRun(same, 2);
  Advance(1);
  // The second request replaces the first and counts its two seconds anew: asked at 1, it runs at
  // 3, and nothing runs at 2.
  game.cmn.WaitAndRun(same, 2);
  Advance(5);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0] - t0, 3, 1e-9);
  EXPECT_EQ(engine.scene.ParentName("cmn_timers"), engine::Scene::kLevelInternal);
  EXPECT_FALSE(engine.scene.Exists("tmr_common_impl_step"));

  // Operations with different names have separate timers, so neither request displaces the other.
  int a = 0, b = 0;
  game.cmn.WaitAndRun(game::Action("a", [&] { ++a; }), 1);
  game.cmn.WaitAndRun(game::Action("b", [&] { ++b; }), 2);
  EXPECT_EQ(engine.scene.ParentName("tmr_common_impl_a"), "cmn_timers");
  Advance(2.5);
  EXPECT_EQ(a + b, 2);
}

TEST_F(ShellUtilitiesLive, WaitAndRunAskedAgainFromItsOwnRunKeepsTheNewRequest) {
  int runs = 0;
  game::Action again;
  // The action captures its own variable by reference, so it must be declared before it is
  // assigned. Each run asks under the name whose timer is just firing; clearing up after the run
  // must not remove that new request.
  again = game::Action("again", [&] {
    if (++runs < 3) game.cmn.WaitAndRun(again, 1);
  });
  game.cmn.WaitAndRun(again, 1);
  Advance(5);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(engine.scene.Exists("tmr_common_impl_again"));
}

TEST_F(ShellUtilitiesLive, DelayFuncReArmsANamedTimer) {
  int runs = 0;
  game.cmn.DelayFunc(
      1, [&] { ++runs; }, "", "tmr_named");
  Advance(0.5);
  // Re-arming at 0.5 moves the due time from 1 to 1.5 and swaps the function. Nothing has run at
  // 1.3, and the result at 1.6 is 10, not 11, because the first function was dropped.
  game.cmn.DelayFunc(
      1, [&] { runs += 10; }, "", "tmr_named");
  Advance(0.8);
  EXPECT_EQ(runs, 0);
  Advance(0.3);
  EXPECT_EQ(runs, 10);
  EXPECT_FALSE(engine.scene.Exists("tmr_named"));
}

}  // namespace
}  // namespace curio::test
