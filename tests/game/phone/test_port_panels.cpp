#include "game/phone/port_panels.hpp"

#include "game/phone/port_tutorial.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/reach.hpp"
#include "port_fixture.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

class PortPanels : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    Play({"rm_a"});
    rules().balance_type = 1;  // energy and coins
    Ledger("energy", 500, 1000, 65, 40);
  }
  void Ledger(const std::string& type, double energy, Json max, double next, double coins) {
    bridge().SetAnswer(req::kLedgerType, type);
    bridge().SetAnswer(req::kEnergy, energy);
    bridge().SetAnswer(req::kEnergyMax, std::move(max));
    bridge().SetAnswer(req::kEnergyNext, next);
    bridge().SetAnswer(req::kCoins, coins);
    bridge().PortRequest("init");
  }
  game::PortEnergyPanel& energy() { return *engine.modules.Get<game::PortEnergyPanel>(game::PortEnergyPanel::kName); }
  game::PortCoinsPanel& coins() { return *engine.modules.Get<game::PortCoinsPanel>(game::PortCoinsPanel::kName); }
  double FillEnd(const std::string& panel) { return engine.grid.GetPoint("grd_" + panel + "_3_fill", 3).x; }
  std::string Text(const std::string& name) { return Find(name) ? Find(name)->text : "<missing>"; }
};

TEST_F(PortPanels, WithoutAnEconomyNeitherPanelNorShopNorTutorialShows) {
  bridge().ClearAnswer(req::kLedgerType);
  for (const char* kind : {"energy_panel", "coins_panel", "shop", "tutorial"}) bridge().PortRequest(kind, "show", 1);
  Advance(0.35);
  EXPECT_FALSE(energy().GetShowState());
  EXPECT_FALSE(coins().GetShowState());
  for (const char* root : {"obj_coins_panel", "port_shop", "port_tutorial"}) {
    const engine::Object* o = Find(root);
    EXPECT_FALSE(o && o->visible && o->active && o->alpha > 0) << root;
  }
}

TEST_F(PortPanels, TheEnergyPanelSlidesInWithItsBarAndCountdown) {
  bridge().PortRequest("energy_panel", "show");
  EXPECT_FALSE(energy().GetShowState());
  Advance(0.35);
  EXPECT_TRUE(energy().GetShowState());
  EXPECT_DOUBLE_EQ(Find("obj_energy_panel")->y, -344);
  EXPECT_TRUE(Find("obj_energy_panel")->input);
  EXPECT_EQ(Text("txt_energy_panel"), "500");
  EXPECT_DOUBLE_EQ(FillEnd("energy_panel"), 60);
  EXPECT_DOUBLE_EQ(engine.grid.GetPoint("grd_energy_panel_3_shine", 7).x, 73);
  EXPECT_EQ(Text("txt_timer_autoincriment"), "01:05");
  bridge().SetAnswer(req::kEnergyNext, 64);
  Advance(1.0);
  EXPECT_EQ(Text("txt_timer_autoincriment"), "01:04");

  // A hide request leaves the energy panel where it is.
  bridge().PortRequest("energy_panel", "hide");
  Advance(0.5);
  EXPECT_TRUE(energy().GetShowState());
  EXPECT_TRUE(Find("obj_energy_panel")->visible);
}

TEST_F(PortPanels, AFullLedgerFillsTheBarAndHidesTheCountdown) {
  for (double amount : {1000.0, 1500.0}) {
    Ledger("energy", amount, nullptr, 30, 0);  // no maximum from the platform: the cap is 1000
    EXPECT_DOUBLE_EQ(energy().Cap(), 1000);
    bridge().PortRequest("energy_panel", "show");
    Advance(0.35);
    EXPECT_DOUBLE_EQ(FillEnd("energy_panel"), 120);
    EXPECT_FALSE(Find("obj_timer_autoincriment")->visible);
  }
}

TEST_F(PortPanels, BothPanelsReadTheBalancesAgainWhenTheApplicationComesBack) {
  for (const char* kind : {"energy_panel", "coins_panel"}) bridge().PortRequest(kind, "show");
  Advance(0.35);
  for (const char* away : {game::notify::kApplicationPaused, game::notify::kShowPause}) {
    // What changed while the game was away comes with no notification of its own.
    bridge().SetAnswer(req::kEnergy, 250);
    bridge().SetAnswer(req::kCoins, 7);
    engine.bus.Send(away);
    engine.bus.Send(game::notify::kApplicationResumed);
    Advance(0.35);
    EXPECT_EQ(Text("txt_energy_panel"), "250") << away;
    EXPECT_EQ(Text("txt_coins_panel"), "7") << away;
    EXPECT_DOUBLE_EQ(FillEnd("energy_panel"), 30) << away;
    // Back to full while away: the countdown holder goes.
    bridge().SetAnswer(req::kEnergy, 1000);
    engine.bus.Send(away);
    engine.bus.Send(engine::bridge_msg::kLoadingComplete);
    EXPECT_FALSE(Find("obj_timer_autoincriment")->visible) << away;
    Ledger("energy", 500, 1000, 65, 40);
    Advance(0.35);
  }
  // Resumed without a pause first: nothing to do.
  const std::string before = Text("txt_coins_panel");
  bridge().SetAnswer(req::kCoins, 9);
  engine.bus.Send(game::notify::kApplicationResumed);
  Advance(0.35);
  EXPECT_EQ(Text("txt_coins_panel"), before);
}

TEST_F(PortPanels, HugeBalancesFromThePlatformAreShownClamped) {
  for (double huge : {1e300, -1e300}) {
    Ledger("energy", huge, 1000, 65, huge);
    for (const char* kind : {"energy_panel", "coins_panel"}) bridge().PortRequest(kind, "show");
    Advance(0.35);
    const std::string shown = huge > 0 ? "1000000000000" : "-1000000000000";
    EXPECT_EQ(Text("txt_energy_panel"), shown);
    EXPECT_EQ(Text("txt_coins_panel"), shown);
    EXPECT_DOUBLE_EQ(FillEnd("energy_panel"), huge > 0 ? 120 : 0);
  }
}

TEST_F(PortPanels, CountdownTexts) {
  const std::pair<double, const char*> cases[] = {
      {65, "01:05"}, {9, "00:09"}, {-1, "00:00"}, {247, "04:07"}, {125 * 60, "125:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(game::PortEnergyPanel::Countdown(seconds), text) << seconds;
}

TEST_F(PortPanels, CoinsOnlyEconomy) {
  rules().balance_type = 3;
  bridge().PortRequest("energy_panel", "show");
  bridge().PortRequest("coins_panel", "show");
  Advance(0.35);
  EXPECT_FALSE(energy().GetShowState());
  EXPECT_FALSE(Find("obj_energy_panel")->visible);
  EXPECT_TRUE(coins().GetShowState());
  EXPECT_DOUBLE_EQ(Find("obj_coins_panel")->x, -400);
  EXPECT_EQ(Find("obj_coins_panel")->z, 999);
  EXPECT_EQ(Text("txt_coins_panel"), "40");
  EXPECT_DOUBLE_EQ(FillEnd("coins_panel"), 120);
}

TEST_F(PortPanels, RefreshesOnlyWhileShownAndAfterTheSlideTime) {
  bridge().SetAnswer(req::kCoins, 55);
  bridge().Notify(engine::bridge_msg::kCoinsUpdated);  // hidden: nothing changes
  Advance(0.5);
  EXPECT_EQ(Text("txt_coins_panel"), "");

  bridge().PortRequest("coins_panel", "show");
  bridge().PortRequest("energy_panel", "show");
  Advance(0.35);
  bridge().ClearCalls();
  bridge().SetAnswer(req::kEnergy, 700);
  bridge().SetAnswer(req::kCoins, 60);
  bridge().Notify(engine::bridge_msg::kEnergyUpdated);
  bridge().Notify(engine::bridge_msg::kCoinsUpdated);
  EXPECT_EQ(Text("txt_energy_panel"), "500");
  Advance(0.35);
  EXPECT_EQ(Text("txt_energy_panel"), "700");
  EXPECT_EQ(Text("txt_coins_panel"), "60");
  EXPECT_DOUBLE_EQ(FillEnd("energy_panel"), 84);
  // Only the balance of the economy in use is reported.
  EXPECT_EQ(Named("currentBalance"), (std::vector<Json>{{{"energy_type", "energy"}, {"energy_count", 700}}}));
}

TEST_F(PortPanels, TheCoinsPanelOpensTheShopAndSlidesOut) {
  bridge().PortRequest("coins_panel", "show");
  Advance(0.35);
  game.port_common.SetShopPage("energy");
  engine.settings.platform = "android";
  bridge().ClearCalls();
  coins().MouseDown({});
  EXPECT_EQ(game.port_common.GetShopPage(), "coins");
  ASSERT_FALSE(bridge().CallsOf(req::kPort).empty());
  EXPECT_EQ(bridge().CallsOf(req::kPort)[0].fields.value("kind", ""), "shop");
  EXPECT_EQ(Stats("shop_source"), (std::vector<Json>{{{"source_type", "lobby"}, {"source_name", "menu"}}}));

  bridge().PortRequest("coins_panel", "hide");
  EXPECT_FALSE(Find("obj_coins_panel")->input);
  EXPECT_FALSE(coins().GetShowState());
  Advance(0.35);
  EXPECT_FALSE(Find("obj_coins_panel")->visible);
  EXPECT_DOUBLE_EQ(Find("obj_coins_panel")->y, -434);
}

// A free-to-play phone in a chapter, its scripted platform answering.
class PanelsInGame : public WholeGameTest {
 protected:
  void SetUp() override {
    WholeGameTest::SetUp();
    UseFreeToPlayPhone();
  }
  // Chapter 1's first room on a phone whose platform has answered, with the game's options open over it.
  void OpenTheGamesOptions() {
    LoadChapterWith("level1", "rm_policestation1", OpeningRow);
    PutTaskCardAway();
    bridge().PortRequest("init");
    if (auto* rules = engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)) rules->balance_type = 1;
    game.common.DialogWindowShow("options", "game", false);
    Advance(1);
  }
};

// In the game's options both panels hang on the port's holder above the options window, and stand at the top of
// the screen where they slid to, taking their taps there.
TEST_F(PanelsInGame, InTheGamesOptionsThePanelsHangOnTheHolderAboveTheOptionsWindow) {
  OpenTheGamesOptions();
  for (const char* root : {"obj_energy_panel", "obj_coins_panel"}) {
    SCOPED_TRACE(root);
    const engine::Object* o = engine.scene.Find(root);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->parent, nullptr);
    EXPECT_EQ(o->parent->name, "obj_panel_wrapper");
    ASSERT_NE(o->parent->parent, nullptr);
    EXPECT_EQ(o->parent->parent->name, "port_common");
    EXPECT_DOUBLE_EQ(o->y, -344);
  }
  EXPECT_EQ(engine.scene.PositionIn("obj_coins_panel"), (engine::Point{572, 40}));
  EXPECT_EQ(engine.scene.PositionIn("obj_energy_panel"), (engine::Point{812, 40}));
  const engine::Object* top = engine.scene.PickAt(600, 20);
  EXPECT_EQ(top ? top->name : "nothing", "obj_coins_panel");
}

// The options pause the game, and the panels over them (and over the shop opened from them) read every new balance
// all the same.
TEST_F(PanelsInGame, OverTheOptionsThePanelsReadEveryNewBalance) {
  OpenTheGamesOptions();
  ASSERT_EQ(engine.scene.At("txt_energy_panel").text, "100");
  bridge().AddEnergy(300);
  bridge().AddCoins(7);
  Advance(0.5);
  EXPECT_EQ(engine.scene.At("txt_energy_panel").text, "400");
  EXPECT_EQ(engine.scene.At("txt_coins_panel").text, "57");
}

// Wherever the economy tutorial's step on running out of energy comes (a room, a zoom zone, a hidden-object scene, a
// mini-game), both panels it points at stand on the screen above its darkened backdrop, and a tap at the energy
// bar opens the shop with the gift over it; once taken, the panel reads the energy the gift gave.
class TutorialPanels : public PanelsInGame, public testing::WithParamInterface<const char*> {};

TEST_P(TutorialPanels, TheStepsPanelsAreOnTheScreenAndOpenTheShop) {
  const std::string place = GetParam();
  LoadChapterWith("level1", "rm_policestation1", OpeningRow);
  PutTaskCardAway();
  bridge().ClearAnswer(req::kTutorialSteps);
  bridge().SetTutorialSteps(0);
  if (auto* rules = engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)) rules->balance_type = 1;
  if (place.rfind("zz_", 0) == 0) {
    game.cmn.GotoSubRoom(place, {});
    Advance(0.6);
    ASSERT_EQ(game.cmn.current_zz, place);
  } else if (place != Room()) {
    Go(place);
    ASSERT_EQ(Room(), place);
  }
  bridge().ledger().energy = 0;
  ASSERT_FALSE(game.port_common.CheckEnergy("use", false));
  Advance(0.5);
  ASSERT_EQ(engine.modules.Get<game::PortTutorial>(game::PortTutorial::kName)->Current(), 2);
  for (const char* panel : {"obj_energy_panel", "obj_coins_panel"})
    EXPECT_EQ(game::WhyUnreachable(engine, panel), "") << panel;
  const engine::Object* top = engine.scene.PickAt(832, 40);
  EXPECT_EQ(top ? top->name : "nothing", "obj_energy_panel");
  EXPECT_EQ(engine.input.Tap(832, 40), "obj_energy_panel");
  Advance(0.7);
  ASSERT_TRUE(engine.scene.Shown(engine.scene.At("wnd_dialog_port_shop"), true));
  EXPECT_EQ(engine.modules.Get<game::PortTutorial>(game::PortTutorial::kName)->Current(), 4);
  EXPECT_EQ(engine.input.TapObject("but_shop_lot6"), "but_shop_lot6");
  bridge().Pump();
  Advance(0.5);
  EXPECT_EQ(bridge().ledger().energy, 300);
  EXPECT_EQ(engine.scene.At("txt_energy_panel").text, "300");
}
INSTANTIATE_TEST_SUITE_P(Places, TutorialPanels,
                         testing::Values("rm_policestation1", "zz_researchplace1", "ho_hoidentification1",
                                         "mg_mgdomino1"));

// The shop shows both panels over itself wherever it opens: from a panel in the main menu, the extras room and the
// game's options, and from a room by the economy tutorial (which shows the energy panel first), on the phones and a
// tablet. The panels hang on one holder whichever window hangs them, and in a chapter go with the last of them.
enum class ShopFrom { kMenu, kExtras, kRoom, kOptions };
struct ShopCase {
  const char* platform;
  bool tablet;
  ShopFrom from;
};
class ShopPanels : public WholeGameTest, public testing::WithParamInterface<ShopCase> {};

TEST_P(ShopPanels, TheShopShowsBothPanels) {
  const ShopCase& c = GetParam();
  engine.settings.platform = c.platform;
  engine.settings.tablet = c.tablet;
  UseFreeToPlayPhone();
  if (c.from == ShopFrom::kMenu || c.from == ShopFrom::kExtras) {
    StartAtMenu();
    if (c.from == ShopFrom::kExtras) {
      game.common.MenuExtra();
      Advance(2);
      ASSERT_EQ(game.room.GetCurrent(), "rm_extra");
    }
  } else {
    LoadChapterWith("level1", "rm_policestation1", OpeningRow);
    PutTaskCardAway();
    if (c.from == ShopFrom::kOptions)
      game.common.DialogWindowShow("options", "game", false);
    else
      bridge().PortRequest("energy_panel", "show");
  }
  Advance(1);
  if (c.from == ShopFrom::kRoom) {
    // The economy tutorial's button opens it there.
    bridge().PortRequest("shop", "show", "tutorial");
  } else {
    const char* opener = c.from == ShopFrom::kExtras ? "obj_energy_panel" : "obj_coins_panel";
    ASSERT_EQ(game::WhyUnreachable(engine, opener), "");
    ASSERT_EQ(engine.input.TapObject(opener), opener);
  }
  Advance(1);
  ASSERT_TRUE(engine.scene.Shown(engine.scene.At("wnd_dialog_port_shop"), true));
  for (const char* panel : {"obj_energy_panel", "obj_coins_panel"})
    EXPECT_EQ(game::WhyUnreachable(engine, panel), "") << panel;
  EXPECT_EQ(engine.scene.ParentName("obj_coins_panel"), "obj_panel_wrapper");
  EXPECT_EQ(engine.scene.PositionIn("obj_coins_panel"), (engine::Point{572, 40}));
  // In a chapter they go with the last window that hangs them: nothing of them stays over the room.
  if (c.from == ShopFrom::kRoom || c.from == ShopFrom::kOptions) {
    bridge().PortRequest("shop", "hide");
    Advance(1);
    if (c.from == ShopFrom::kOptions) {
      ASSERT_EQ(engine.input.TapObject("dialog_options_button_right"), "dialog_options_button_right");
      Advance(1);
    }
    for (const char* panel : {"obj_energy_panel", "obj_coins_panel"})
      EXPECT_NE(game::WhyUnreachable(engine, panel), "") << panel;
  }
}

std::vector<ShopCase> ShopCases() {
  std::vector<ShopCase> out;
  for (const auto& [platform, tablet] : {std::pair{"android", false}, std::pair{"ios", false}, std::pair{"ios", true}})
    for (const ShopFrom from : {ShopFrom::kMenu, ShopFrom::kExtras, ShopFrom::kRoom, ShopFrom::kOptions})
      out.push_back({platform, tablet, from});
  return out;
}
std::string ShopCaseName(const testing::TestParamInfo<ShopCase>& p) {
  static const char* const kFrom[] = {"menu", "extras", "room", "options"};
  return std::string(p.param.platform) + (p.param.tablet ? "_tablet_" : "_") + kFrom[static_cast<int>(p.param.from)];
}
INSTANTIATE_TEST_SUITE_P(Phones, ShopPanels, testing::ValuesIn(ShopCases()), ShopCaseName);

}  // namespace
}  // namespace curio::test
