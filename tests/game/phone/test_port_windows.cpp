// The port's windows in the whole game on a free-to-play phone: the shop, the economy tutorial, the dialog host
// with its system messages, consent, personal data, sign-in and account screens, the policy viewer, the
// check-list, the spend confirmation and the cross-promotion.
#include "engine/shown_text.hpp"
#include "game/rules/common_impl.hpp"
#include "game/phone/port_dialog.hpp"
#include "game/phone/port_panels.hpp"
#include "game/phone/port_shop.hpp"
#include "game/phone/port_tutorial.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/reach.hpp"
#include "game/menu/menu_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

using engine::Json;
namespace req = engine::bridge_req;

class PortWindows : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseFreeToPlayPhone();  // the economy tutorial is done unless a test says otherwise
    MenuWithProfile();
    if (auto* rules = engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)) rules->balance_type = 1;
  }
  game::PortShop& shop() { return *engine.modules.Get<game::PortShop>(game::PortShop::kName); }
  game::PortDialog& host() { return *engine.modules.Get<game::PortDialog>(game::PortDialog::kName); }
  game::PortTutorial& tutorial() { return *engine.modules.Get<game::PortTutorial>(game::PortTutorial::kName); }
  std::string Text(const std::string& name) { return engine.scene.Find(name) ? At(name).text : "<missing>"; }
  std::string Key(const std::string& name) { return engine.scene.Find(name) ? At(name).text_key : "<missing>"; }
  bool Input(const std::string& name) { return engine.scene.Find(name) && At(name).input; }
  void OpenShop() {
    bridge().PortRequest("shop", "show");
    Wait(0.35);
  }
  // The free offer lies on the energy packs' side of the scroller, out of the coins page's view.
  std::string TapFreeOffer() {
    shop().ScrollTo("energy");
    return Tap("but_shop_lot6");
  }
  // The device's back key, as the platform hands it on.
  void Back() {
    engine::Engine::Dispatch guard(engine);
    engine.modules.CallNamed("common_impl.AndroidBackPressed");
  }
  // The system message on screen.
  std::string System() { return Top() == "wnd_dialog_system" ? host().system_current() : std::string(); }
  void Dialog(const std::string& name) { bridge().PortRequest("dialog", "show", name); }
  double Coins() { return bridge().ledger().coins; }
};

// ---- the shop ----

TEST_F(PortWindows, ACoinPackIsBoughtThroughTheStoreAndReportedWithItsRoom) {
  Tap("obj_coins_panel");
  EXPECT_EQ(Top(), "wnd_dialog_port_shop");
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), -0.67);
  EXPECT_EQ(Key("txt_shop_title"), "str_port_shop_title_coins");
  const double before = Coins();
  Wait(0.35);
  Tap("but_shop_lot1");
  EXPECT_TRUE(At("obj_shop_input_lock").input);  // blocked while the purchase is pending
  EXPECT_EQ(bridge().Pump(), 1);
  EXPECT_DOUBLE_EQ(Coins(), before + 30);
  EXPECT_FALSE(At("obj_shop_input_lock").input);
  Wait(0.6);
  ASSERT_FALSE(Stats("coins_change").empty());
  const Json coins = Stats("coins_change").back();
  EXPECT_EQ(coins["coins_change_count"], "+30");
  EXPECT_EQ(coins["quest_name"], "");  // the menu level records no room
  EXPECT_EQ(Stats("shop_action").back()["status"], "success");
}

TEST_F(PortWindows, AnEnergyPackWithTooFewCoinsOpensTheMessageWhoseOkTurnsToTheCoins) {
  bridge().ledger().coins = 59;
  game.port_common.SetShopPage("energy");
  OpenShop();
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), 0.67);
  EXPECT_EQ(game.port_common.GetShopPage(), "coins");  // the following opening goes to the coins
  Tap("but_shop_lot7");
  EXPECT_EQ(Message(), "not_enough_coins");
  EXPECT_EQ(Stats("shop_action").size(), 0u);
  Wait(0.6);
  EXPECT_EQ(Stats("shop_action").back()["fail_cause"], "lack_of_coins");
  EXPECT_EQ(bridge().Count(req::kBuy), 0);
  Wait(0.35);
  Click("common", "center");
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), -0.67);
  EXPECT_FALSE(At("obj_shop_input_lock").input);
}

TEST_F(PortWindows, TheFirstFreeOfferGivesTenOncePerProfileAndThenComesBackWithThree) {
  OpenShop();
  EXPECT_EQ(Text("txt_shop_lot6"), "FREE");
  EXPECT_EQ(Text("txt_shop_lot6_count"), "10");
  const double before = Coins();
  TapFreeOffer();
  bridge().Pump();
  EXPECT_DOUBLE_EQ(Coins(), before + 10);
  EXPECT_EQ(global()["first_purchase_free"], false);
  EXPECT_EQ(Text("txt_shop_lot6"), "04:00:00");
  EXPECT_FALSE(Input("but_shop_lot6"));
  Wait(1.05);
  Wait(1.0);  // the platform's clock moves at the end of each step
  EXPECT_EQ(Text("txt_shop_lot6"), "03:59:59");

  // A new level start keeps the profile's first free offer spent.
  engine.profiles.SaveAll();
  Start("menu", std::string("game"));
  Wait(1.05);
  EXPECT_EQ(global()["first_purchase_free"], false);
  Wait(4 * 3600);
  OpenShop();
  EXPECT_EQ(Text("txt_shop_lot6_count"), "3");
  const double later = Coins();
  TapFreeOffer();
  bridge().Pump();
  EXPECT_DOUBLE_EQ(Coins(), later + 3);
}

TEST_F(PortWindows, AFreeOfferTheStoreRefusesGivesNothingAndStaysTheFirst) {
  OpenShop();
  bridge().SetPurchaseOutcome("free", false);
  const double before = Coins();
  TapFreeOffer();
  bridge().Pump();
  EXPECT_DOUBLE_EQ(Coins(), before);
  EXPECT_NE(global()["first_purchase_free"], false);  // absent or true: not taken yet
  EXPECT_TRUE(LogHas("CallPurchaseFailItem->itemName:free"));
}

TEST_F(PortWindows, TheFirstFreeOfferTakenInTheMenuIsSavedAtOnce) {
  OpenShop();
  TapFreeOffer();
  bridge().Pump();
  // The game ends here without leaving the menu: what is on disk is what the next start reads.
  engine.profiles.LoadCurrent();
  EXPECT_EQ(global()["first_purchase_free"], false);
}

TEST_F(PortWindows, APurchaseWithoutAResultStopsBlockingTheShopAndSaysSo) {
  OpenShop();
  Tap("but_shop_lot2");
  Wait(29);
  EXPECT_TRUE(At("obj_shop_input_lock").input);
  Wait(1.5);
  EXPECT_FALSE(At("obj_shop_input_lock").input);
  EXPECT_EQ(Message(), "purchase_timeout");
  EXPECT_TRUE(LogHas("no result for lot_2"));
  // The late result still counts: the store may have charged. So the message may not invite a second purchase.
  const std::string said = engine.strings.Get("str_dialog_common_purchase_timeout");
  EXPECT_EQ(said.find("Nothing was bought"), std::string::npos) << said;
  EXPECT_EQ(said.find("try again"), std::string::npos) << said;
  const double before = Coins();
  bridge().Pump();
  EXPECT_DOUBLE_EQ(Coins(), before + 95);
}

TEST_F(PortWindows, CoinsOnlyEconomyHidesTheEnergyPacks) {
  engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)->balance_type = 3;
  OpenShop();
  for (const char* o : {"obj_shop_lot7", "obj_shop_lot8", "obj_shop_lot9", "obj_shop_button_energy"})
    EXPECT_FALSE(At(o).visible) << o;
}

// The offers' scroller runs from the coin packs' end (-1) to the energy packs' end (1), its pages at -0.67 and 0.67:
// a drag carries the offers with the finger along the scroller and no further than its ends, only the offers wholly
// in its view are drawn and take taps, the page buttons and the title follow, and each opening shows its page.
TEST_F(PortWindows, ADragMovesTheOffersBetweenTheScrollersEndsAndThePageFollows) {
  constexpr const char* kScroller = "scc_dialog_port_shop_lots";
  auto in_view = [this] {
    std::vector<int> lots;
    for (int i = 1; i <= 9; ++i)
      if (game::TapPoint(engine, At("but_shop_lot" + std::to_string(i)))) lots.push_back(i);
    return lots;
  };
  auto swipe = [this](double from, double to) {
    engine::Engine::Dispatch guard(engine);
    engine.input.DragHeld(kScroller, {{from, 250}, {(from + to) / 2, 240}, {to, 262}});
  };
  OpenShop();
  const engine::Rect area = engine.scene.ScreenRect(At(kScroller), true);
  auto same_area = [&] {
    const engine::Rect r = engine.scene.ScreenRect(At(kScroller), true);
    return std::abs(r.x - area.x) < 1e-6 && std::abs(r.y - area.y) < 1e-6 && r.w == area.w && r.h == area.h;
  };
  const double lot_y = engine.scene.ScreenRect(At("obj_shop_lot1")).y;
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), -0.67);
  EXPECT_EQ(in_view(), (std::vector<int>{1, 2, 3, 4, 5}));
  // Towards the energy packs, then on past the end.
  swipe(900, 500);
  EXPECT_GT(shop().ScrollPos(), -0.67);
  EXPECT_LT(shop().ScrollPos(), 0.4);
  EXPECT_EQ(Key("txt_shop_title"), "str_port_shop_title_coins");
  swipe(950, 60);
  swipe(950, 60);
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), 1);
  EXPECT_EQ(Key("txt_shop_title"), "str_port_shop_title");
  EXPECT_EQ(At("obj_shop_button_energy").r, 1);
  EXPECT_EQ(At("obj_shop_button_coins").r, 0.5);
  EXPECT_EQ(in_view(), (std::vector<int>{6, 7, 8, 9}));
  // The offers moved along, not up or down, and a finger still finds the scroller where its view is.
  EXPECT_DOUBLE_EQ(engine.scene.ScreenRect(At("obj_shop_lot9")).y, lot_y);
  EXPECT_TRUE(same_area());
  // Back to the coin packs, and on past that end.
  swipe(60, 950);
  swipe(60, 950);
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), -1);
  EXPECT_EQ(Key("txt_shop_title"), "str_port_shop_title_coins");
  EXPECT_EQ(At("obj_shop_button_coins").r, 1);
  EXPECT_EQ(in_view(), (std::vector<int>{1, 2, 3, 4}));
  // A close and an opening: its page again, the coins, or the energy that the gate chose.
  swipe(950, 60);
  Tap("obj_shop_button_close");
  Wait(0.35);
  OpenShop();
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), -0.67);
  EXPECT_EQ(in_view(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Key("txt_shop_title"), "str_port_shop_title_coins");
  Tap("obj_shop_button_close");
  Wait(0.35);
  game.port_common.SetShopPage("energy");
  OpenShop();
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), 0.67);
  EXPECT_EQ(in_view(), (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_EQ(Key("txt_shop_title"), "str_port_shop_title");
}

TEST_F(PortWindows, WaitTexts) {
  EXPECT_EQ(game::PortShop::WaitText(3725), "01:02:05");
  EXPECT_EQ(game::PortShop::WaitText(-1), "00:00:00");
}

// ---- the economy tutorial ----

// Once the shop closes in the menu the coins panel hangs on the port's holder above the menu, aside from the play
// button where the coins panel stands alone, on the screen and taking its taps.
TEST_F(PortWindows, AfterTheShopClosesInTheMenuTheCoinsPanelHangsOnTheHolderAsideFromThePlayButton) {
  bridge().PortRequest("coins_panel", "show");
  Wait(0.35);
  OpenShop();
  Tap("obj_shop_button_close");
  Wait(0.7);
  ASSERT_NE(Top(), "wnd_dialog_port_shop");
  const engine::Object& panel = At("obj_coins_panel");
  ASSERT_NE(panel.parent, nullptr);
  EXPECT_EQ(panel.parent->name, "obj_panel_wrapper");
  ASSERT_NE(panel.parent->parent, nullptr);
  EXPECT_EQ(panel.parent->parent->name, "port_common");
  EXPECT_DOUBLE_EQ(panel.x, -400);
  EXPECT_DOUBLE_EQ(panel.y, -344);
  EXPECT_EQ(panel.z, 999);
  const engine::Rect r = engine.scene.ScreenRect(panel, true);
  EXPECT_EQ(r, (engine::Rect{32, 10, 200, 60}));
  EXPECT_EQ(engine.input.Tap(r.cx(), r.cy()), "obj_coins_panel");
  Wait(0.35);
  EXPECT_EQ(Top(), "wnd_dialog_port_shop");
}

// The phone's ledger counts no completed step at first: the first close of the shop teaches the free offer.
TEST_F(PortWindows, ClosingTheShopTheFirstTimeTeachesTheFreeOffer) {
  bridge().ClearAnswer(req::kTutorialSteps);  // the ledger's own count, as a fresh phone has it
  OpenShop();
  Tap("obj_shop_button_close");
  EXPECT_EQ(Top(), "wnd_dialog_port_shop");
  EXPECT_DOUBLE_EQ(shop().ScrollPos(), 0.92);
  EXPECT_EQ(tutorial().Current(), 1);
  EXPECT_TRUE(tutorial().ShopLocked());
  Wait(0.35);
  EXPECT_NE(Tap("obj_shop_button_close"), "obj_shop_button_close");  // only the free offer takes taps
  Wait(0.1);
  Tap("but_shop_lot6");
  EXPECT_FALSE(tutorial().ShopLocked());
  EXPECT_EQ(bridge().State(req::kTutorialSteps), 1);
  Wait(0.35);
  EXPECT_EQ(tutorial().Current(), 0);
}

TEST_F(PortWindows, ARefusedEnergyActionLeadsThroughTheTutorialToTheShopAndItsGift) {
  bridge().ClearAnswer(req::kTutorialSteps);
  bridge().SetTutorialSteps(0);
  bridge().ledger().energy = 0;
  bridge().PortRequest("energy_panel", "show");
  bridge().PortRequest("coins_panel", "show");
  Wait(0.35);
  EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
  EXPECT_EQ(tutorial().Current(), 2);
  EXPECT_TRUE(At("spr_port_tutorial_back").visible);
  EXPECT_EQ(engine.scene.ParentName("spr_port_tutorial_arrow_bar"), "obj_port_tutorial_arrow");
  Wait(0.35);
  Tap("obj_energy_panel");
  EXPECT_EQ(Top(), "wnd_dialog_port_shop");
  EXPECT_FALSE(tutorial().PanelsTaken());
  Wait(0.35);
  EXPECT_EQ(tutorial().Current(), 4);
  EXPECT_EQ(Text("txt_shop_lot6_count"), "300");
  EXPECT_EQ(Text("txt_shop_lot6"), "FREE");
  Wait(0.35);
  Tap("but_shop_lot6");
  EXPECT_EQ(bridge().State(req::kTutorialSteps), 2);
  // A later shortage shows step 3 alone.
  bridge().Pump();
  bridge().ledger().energy = 0;
  EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
  Wait(0.35);
  EXPECT_EQ(tutorial().Current(), 3);
}

// The gift gives the energy it shows, the platform's amount or 300, also while the free coins wait to come back,
// and with it the free offer's coins: 10 while the first free coins are still to come, else 3. The refused action
// can then be done.
TEST_F(PortWindows, TheTutorialsGiftGivesTheEnergyItShowsAndTheFreeCoins) {
  struct Case {
    Json offers;  // the platform's offer information; null: the scripted phone's own
    const char* shown;
    double energy;
    bool first;  // the first free coins are still to come
    double coins;
  } cases[] = {{nullptr, "300", 300, true, 10}, {Json{{"energy", {{"free_tutorial", 120}}}}, "120", 120, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.offers.is_null())
      bridge().ClearAnswer(req::kOffers);
    else
      bridge().SetAnswer(req::kOffers, c.offers);
    bridge().ClearAnswer(req::kTutorialSteps);
    bridge().SetTutorialSteps(0);
    bridge().FreeOfferTaken();
    global()["first_purchase_free"] = c.first;
    bridge().ledger().energy = 0;
    const double coins = Coins();
    EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
    Wait(0.35);
    Tap("but_port_tutorial_button");
    Wait(0.7);
    ASSERT_EQ(tutorial().Current(), 4);
    EXPECT_EQ(Text("txt_shop_lot6_count"), c.shown);
    Tap("but_shop_lot6");
    bridge().Pump();
    EXPECT_EQ(bridge().ledger().energy, c.energy);
    EXPECT_EQ(Coins(), coins + c.coins);
    EXPECT_EQ(global()["first_purchase_free"], false);
    EXPECT_TRUE(game.port_common.CheckEnergy("use", false));
    Wait(0.35);
    Tap("obj_shop_button_close");
    Wait(0.35);
    EXPECT_FALSE(shop().Shown());
  }
}

// Steps 1 and 4 keep the shop locked but for the free offer until it is taken, however the step is closed, by its
// close mark or by the back key: the shop stays up with its close button, its other offers and its scroller held,
// the back key closes no locked shop, and the free offer (the coins, or the gift) is still there and releases the
// shop when taken.
TEST_F(PortWindows, AClosedStepKeepsTheShopLockedButForItsFreeOffer) {
  struct Case {
    int step;
    bool by_back_key;
  } cases[] = {{1, false}, {1, true}, {4, false}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + (c.by_back_key ? " by the back key" : " by its mark"));
    bridge().ClearAnswer(req::kTutorialSteps);
    bridge().SetTutorialSteps(0);
    bridge().Tick(1e6);  // the free offer is there
    global()["first_purchase_free"] = true;
    if (c.step == 1) {
      OpenShop();
      Tap("obj_shop_button_close");
    } else {
      bridge().ledger().energy = 0;
      EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
      Wait(0.35);
      Tap("but_port_tutorial_button");
      Wait(0.35);
    }
    Wait(0.35);
    ASSERT_EQ(tutorial().Current(), c.step);
    if (c.by_back_key)
      Back();
    else
      Tap("spr_tutorial_close");
    Wait(0.35);
    EXPECT_EQ(tutorial().Current(), 0);
    EXPECT_EQ(bridge().TutorialSteps(), c.step == 1 ? 1 : 2);
    // The gift is saved as owed, for a quit before it is taken; the free coins stay on the free offer itself.
    EXPECT_EQ(global().value(game::PortTutorial::kGiftOwed, false), c.step == 4);
    Back();  // the shop is locked: the key finds nothing it may close
    Wait(0.35);
    ASSERT_TRUE(shop().Shown());
    EXPECT_EQ(Top(), "wnd_dialog_port_shop");
    EXPECT_TRUE(tutorial().ShopLocked());
    for (const char* held : {"obj_shop_button_close", "obj_shop_lot1", "obj_shop_lot7", "obj_shop_button_energy"})
      EXPECT_FALSE(Input(held)) << held;
    EXPECT_FALSE(At("scc_dialog_port_shop_lots").drag);
    EXPECT_EQ(Text("txt_shop_lot6"), "FREE");
    if (c.step == 4) {
      EXPECT_EQ(Text("txt_shop_lot6_count"), "300");
    }
    const double coins = Coins(), energy = bridge().ledger().energy;
    EXPECT_EQ(Tap("but_shop_lot6"), "but_shop_lot6");
    bridge().Pump();
    EXPECT_FALSE(tutorial().ShopLocked());
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(bridge().ledger().energy, energy + (c.step == 4 ? 300 : 0));
    EXPECT_TRUE(Input("obj_shop_button_close"));
    EXPECT_TRUE(At("scc_dialog_port_shop_lots").drag);
    EXPECT_FALSE(global().contains(game::PortTutorial::kGiftOwed));
    Wait(0.35);
    EXPECT_EQ(tutorial().Current(), 0);
    Tap("obj_shop_button_close");
    Wait(0.35);
    EXPECT_FALSE(shop().Shown());
  }
}

// A start whose saved game still owes the gift of a step closed before the last quit (the steps stored, so no step
// brings it again): the shop opens held for it, the gift on offer at the free offer, and taking it gives the energy
// and the first free coins and releases the shop.
TEST_F(PortWindows, AGiftLeftOnOfferAtAQuitIsOfferedAtTheNextStart) {
  global()[game::PortTutorial::kGiftOwed] = true;
  global()["first_purchase_free"] = true;
  bridge().FreeOfferTaken();  // the shop's own free offer counts down meanwhile
  bridge().ledger().energy = 0;
  Tap("obj_coins_panel");
  Wait(0.35);
  ASSERT_TRUE(shop().Shown());
  EXPECT_EQ(tutorial().Current(), 0);
  EXPECT_TRUE(tutorial().ShopLocked());
  EXPECT_FALSE(Input("obj_shop_button_close"));
  EXPECT_FALSE(At("scc_dialog_port_shop_lots").drag);
  EXPECT_EQ(Text("txt_shop_lot6_count"), "300");
  EXPECT_EQ(Text("txt_shop_lot6"), "FREE");
  Wait(1.05);  // no countdown takes it back
  EXPECT_EQ(Text("txt_shop_lot6"), "FREE");
  const double coins = Coins();
  // In view at once: the held shop cannot be dragged to it.
  EXPECT_EQ(Tap("but_shop_lot6"), "but_shop_lot6");
  bridge().Pump();
  EXPECT_EQ(bridge().ledger().energy, 300);
  EXPECT_EQ(Coins(), coins + 10);
  EXPECT_FALSE(tutorial().ShopLocked());
  EXPECT_FALSE(global().contains(game::PortTutorial::kGiftOwed));
  EXPECT_TRUE(Input("obj_shop_button_close"));
  Tap("obj_shop_button_close");
  Wait(0.35);
  EXPECT_FALSE(shop().Shown());
  // Given once: the next opening is the shop's own.
  Tap("obj_coins_panel");
  Wait(0.35);
  EXPECT_FALSE(tutorial().ShopLocked());
  EXPECT_NE(Text("txt_shop_lot6"), "FREE");
}

// Step 2 closed by its mark with no shop open leaves the panels to open the shop for its gift, which comes over it.
TEST_F(PortWindows, TheEnergyStepClosedByItsMarkLeavesThePanelsToOpenTheShopForTheGift) {
  bridge().ClearAnswer(req::kTutorialSteps);
  bridge().ledger().energy = 0;
  EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
  Wait(0.35);
  ASSERT_EQ(tutorial().Current(), 2);
  Tap("spr_tutorial_close");
  Wait(0.7);
  EXPECT_EQ(tutorial().Current(), 0);  // no gift over the room
  EXPECT_FALSE(shop().Shown());
  EXPECT_TRUE(tutorial().PanelsTaken());
  Tap("obj_energy_panel");
  Wait(0.35);
  ASSERT_TRUE(shop().Shown());
  ASSERT_EQ(tutorial().Current(), 4);
  EXPECT_EQ(Text("txt_shop_lot6_count"), "300");
  EXPECT_FALSE(Input("obj_shop_lot7"));
}

// A step up on the screen is what the back key closes first, as its close mark does; the room, the zone or the
// window under it stays.
TEST_F(PortWindows, TheBackKeyClosesATutorialStepOverTheRoomAsItsMarkDoes) {
  bridge().ClearAnswer(req::kTutorialSteps);
  bridge().ledger().energy = 0;
  EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
  Wait(0.35);
  ASSERT_EQ(tutorial().Current(), 2);
  const auto stack = Stack();
  Back();
  Wait(0.7);
  EXPECT_EQ(tutorial().Current(), 0);
  EXPECT_EQ(Stack(), stack);
  EXPECT_FALSE(At("port_tutorial").visible);
  EXPECT_TRUE(tutorial().PanelsTaken());  // as after its mark
}

TEST_F(PortWindows, TheTutorialsButtonTakesTheTapWhereItIsDrawn) {
  bridge().ClearAnswer(req::kTutorialSteps);
  bridge().SetTutorialSteps(0);
  bridge().ledger().energy = 0;
  EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
  Wait(0.35);
  ASSERT_EQ(tutorial().Current(), 2);
  const engine::Rect caption = engine.scene.ScreenRect(At("txt_port_tutorial_button"));
  const engine::Object* reached = engine.scene.PickAt(caption.x + caption.w / 2, caption.y + caption.h / 2);
  ASSERT_NE(reached, nullptr);
  EXPECT_EQ(reached->name, "but_port_tutorial_button");
}

TEST_F(PortWindows, TheNeedMoreCoinsWindowStandsOnTheScreenWithItsCloseButton) {
  bridge().ledger().energy = 0;
  EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
  Wait(0.35);
  ASSERT_EQ(tutorial().Current(), 3);
  const engine::Rect screen{0, 0, 1024, 768};
  for (const char* part : {"spr_tutorial_close", "grd_port_tutorial_window", "txt_port_tutorial_text"}) {
    const engine::Rect r = engine.scene.ScreenRect(At(part));
    EXPECT_TRUE(screen.Contains(r.x, r.y) && screen.Contains(r.x + r.w - 1, r.y + r.h - 1))
        << part << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
  EXPECT_EQ(Tap("spr_tutorial_close"), "spr_tutorial_close");
}

// Every step's drawn frame, its lattice, holds the step's text, icon, close mark and, where it has one, button.
TEST_F(PortWindows, EachTutorialStepsFrameHoldsWhatItShows) {
  constexpr const char* kWindow = "grd_port_tutorial_window";
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    bridge().ClearAnswer(req::kTutorialSteps);
    bridge().SetTutorialSteps(0);
    bridge().PortRequest("tutorial", "show", step);
    Wait(0.35);
    ASSERT_EQ(tutorial().Current(), step);
    const engine::Object& w = At(kWindow);
    const engine::Rect at = engine.scene.ScreenRect(w);
    const engine::Rect lattice = engine.grid.Extent(kWindow);
    const engine::Rect frame{at.x - w.rect.x + lattice.x, at.y - w.rect.y + lattice.y, lattice.w, lattice.h};
    std::vector<const char*> parts = {"txt_port_tutorial_text", "spr_port_tutorial_icon", "spr_tutorial_close"};
    if (At("but_port_tutorial_button").visible) parts.push_back("grd_port_tutorial_button");
    for (const char* part : parts) {
      const engine::Rect r = engine.scene.ScreenRect(At(part));
      EXPECT_TRUE(frame.x <= r.x && frame.y <= r.y && r.x + r.w <= frame.x + frame.w && r.y + r.h <= frame.y + frame.h)
          << part << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h << ", frame at " << frame.x << ","
          << frame.y << " " << frame.w << "x" << frame.h;
    }
    // The corners' pieces keep their size inside the frame.
    const auto p = engine.grid.Points(kWindow);
    EXPECT_DOUBLE_EQ(p[1].x - p[0].x, 64);
    EXPECT_DOUBLE_EQ(p[3].x - p[2].x, 64);
    EXPECT_DOUBLE_EQ(p[15].y - p[11].y, 35);
    tutorial().Hide();
    Wait(0.35);
  }
}

TEST_F(PortWindows, ATutorialStepFromThePlatformOutsideIntIsNoStep) {
  bridge().ClearAnswer(req::kTutorialSteps);
  bridge().SetTutorialSteps(0);
  for (const Json& step : {Json(1e300), Json(-1e300), Json(4294967298.0), Json("4294967298"), Json("-4294967295")}) {
    bridge().PortRequest("tutorial", "show", step);
    EXPECT_EQ(tutorial().Current(), 0) << step.dump();
  }
  bridge().PortRequest("tutorial", "show", Json(" 2"));
  EXPECT_EQ(tutorial().Current(), 2);
}

// ---- the dialog host and system messages ----

TEST_F(PortWindows, SystemMessagesComeOneAtATimeAndTheBackKeyGoesOnWithTheQueue) {
  Dialog("netexit");
  Dialog("serverexit");
  Dialog("netexit");
  EXPECT_EQ(System(), "netexit");
  EXPECT_EQ(host().queue().size(), 2u);
  Wait(0.35);
  Click("system", "left");  // "back"
  EXPECT_NE(System(), "serverexit");
  Wait(0.36);
  EXPECT_EQ(System(), "serverexit");
  game.interface.widgets.window.GetIntShown();  // the back key
  Wait(0.4);
  EXPECT_EQ(System(), "netexit");
  Click("system", "left");
  Wait(0.4);
  EXPECT_FALSE(host().system_is_show());
  Dialog("connectrestored");
  EXPECT_EQ(System(), "connectrestored");
}

TEST_F(PortWindows, ANameThatIsNoDialogShowsNothingButDefinesTheControllers) {
  bridge().PortRequest("dialog", "show", Json{{"test_param", "coincheck"}});
  bridge().PortRequest("dialog", "show", "nothing_of_that_name");
  EXPECT_TRUE(Stack().empty());
  for (const char* c : {"system", "gdpr", "like", "signin", "myaccount", "privacy", "coincheck"})
    EXPECT_TRUE(game.common.dialog.count(c)) << c;
}

TEST_F(PortWindows, AReconnectThatSucceedsShowsOneOutcomeAndRetriesKeepOneWait) {
  Dialog("netexit");
  Wait(0.35);
  Click("system", "right");  // retry
  EXPECT_TRUE(host().Reconnecting());
  EXPECT_TRUE(At("obj_port_tap_down").input);
  // A second retry before the first ends keeps one wait.
  Dialog("serverexit");
  Wait(0.35);
  Click("system", "right");
  EXPECT_EQ(bridge().Pending(), 2u);
  Wait(2);
  bridge().Pump();  // both restored notifications arrive
  EXPECT_FALSE(host().Reconnecting());
  EXPECT_EQ(System(), "connectrestored");
  EXPECT_FALSE(At("obj_port_tap_down").input);
  Wait(0.35);
  Click("system", "center");
  Wait(4);
  EXPECT_TRUE(Stack().empty());  // no "serverexit" after the wait
  int restored = 0;
  for (const auto& c : bridge().CallsOf(req::kPort)) restored += c.fields.value("param", Json()) == "connectrestored";
  EXPECT_EQ(restored, 1);
}

TEST_F(PortWindows, AReconnectWithoutConnectionEndsInServerexitAfterFiveSeconds) {
  bridge().SetReachableNetwork(false);
  Dialog("netexit");
  Wait(0.35);
  Click("system", "right");
  Wait(4.9);
  EXPECT_TRUE(Stack().empty() || System().empty());
  Wait(0.2);
  EXPECT_EQ(System(), "serverexit");
  EXPECT_FALSE(host().Reconnecting());
}

// ---- consent and personal data ----

TEST_F(PortWindows, OnlyAnAnswerClosesTheConsent) {
  bridge().ClearAnswer(req::kConsent);
  Dialog("gdpr");
  Wait(0.35);
  ASSERT_EQ(Top(), "wnd_dialog_gdpr");
  game.interface.widgets.window.GetIntShown();  // the back key
  Wait(0.5);
  EXPECT_EQ(Top(), "wnd_dialog_gdpr");
  Tap("but_dialog_gdpr_button_privacypolicy");
  EXPECT_EQ(Top(), "wnd_dialog_privacy");
  EXPECT_EQ(host().privacy_type, "policy");
  game.interface.widgets.window.GetIntShown();
  Wait(0.5);
  EXPECT_EQ(Top(), "wnd_dialog_gdpr");
  Tap("but_dialog_gdpr_button_accept");
  EXPECT_EQ(bridge().State(req::kConsent), 1);
  Wait(0.5);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(PortWindows, DeletingPersonalDataIsConfirmedAndChecked) {
  global()["coins_count"] = 40;
  global()["skip_count"] = 3;
  Dialog("personaldata");
  EXPECT_EQ(System(), "personaldata");
  Wait(0.35);
  Click("system", "right");
  EXPECT_EQ(System(), "deletedata");  // asked once more
  EXPECT_EQ(bridge().Count(req::kDeleteData), 0);
  // The platform does not delete: nothing else changes.
  bridge().SetAnswer(req::kDeleteData, false);
  Click("system", "right");
  Wait(0.1);
  EXPECT_EQ(System(), "deletedata_failed");
  EXPECT_EQ(bridge().State(req::kConsent), nullptr);
  EXPECT_EQ(global()["coins_count"], 40);
  Wait(0.35);
  Click("system", "center");
  Wait(0.4);

  bridge().SetAnswer(req::kDeleteData, true);
  bridge().ClearAnswer(req::kConsent);
  Dialog("personaldata");
  Wait(0.35);
  Click("system", "right");
  Click("system", "right");
  EXPECT_EQ(bridge().State(req::kConsent), 0);
  EXPECT_EQ(global()["coins_count"], 0);
  EXPECT_EQ(global()["skip_count"], 0);
  Wait(1.1);
  EXPECT_EQ(Room(), "rm_intro");
  Wait(0.5);
  EXPECT_EQ(Top(), "wnd_dialog_gdpr");
}

TEST_F(PortWindows, LoadDataShowsThePlayersDataInTheSameWindow) {
  bridge().SetAnswer(req::kExportData, "name: Alice");
  Dialog("personaldata");
  Wait(0.35);
  Click("system", "left");
  EXPECT_EQ(System(), "loaddata");
  EXPECT_EQ(Text("txt_dialog_system"), "name: Alice");
  Click("system", "center");
  Wait(0.4);
  EXPECT_TRUE(Stack().empty());
}

// ---- rate-us and links ----

TEST_F(PortWindows, RateUsStarsAndOnlyWebLinksFromTheConfiguration) {
  bridge().SetAnswer(req::kStoreName, "play");
  engine.settings.config["likestore"] = Json{{"play", "https://example.org/curio"}, {"bad", "javascript:alert(1)"}};
  Dialog("like");
  Click("like", "star", 3);
  EXPECT_EQ(At("spr_but_dialog_like_button_star3").alpha, 1);
  EXPECT_EQ(At("spr_but_dialog_like_button_star4").alpha, 0);
  Wait(0.35);
  EXPECT_EQ(bridge().Count(req::kOpenBrowser), 0);
  EXPECT_TRUE(Stack().empty() || Top() != "wnd_dialog_like");
  Wait(0.4);
  Dialog("like");
  Click("like", "star", 5);
  Wait(0.35);
  ASSERT_EQ(bridge().Count(req::kOpenBrowser), 1);
  EXPECT_EQ(bridge().Last(req::kOpenBrowser)->fields["url"], "https://example.org/curio");
  EXPECT_EQ(Top(), "wnd_dialog_like");
  for (const char* store : {"bad", "none"}) {
    bridge().SetAnswer(req::kStoreName, store);
    Click("like", "like");
  }
  EXPECT_EQ(bridge().Count(req::kOpenBrowser), 1);
}

TEST_F(PortWindows, ARateUsStarNoIntHoldsIsNoStar) {
  Dialog("like");
  Click("like", "star", 4294967297.0);
  ASSERT_NE(bridge().Last(req::kStatistics), nullptr);
  EXPECT_FALSE(bridge().Last(req::kStatistics)->fields["fields"].contains("star_number"));
  EXPECT_EQ(At("spr_but_dialog_like_button_star1").alpha, 0);
}

// ---- sign-in and account ----

TEST_F(PortWindows, TheSignInReplyIsLoggedWithoutThePlayersDataAndAnErrorLeadsBack) {
  Dialog("signin");
  Wait(0.35);
  EXPECT_EQ(Text("ted_dialog_signin_password"), "********");
  Tap("but_dialog_signin_button_signin");
  // The placeholder is never handed on as a password.
  ASSERT_NE(bridge().Last(req::kSignIn), nullptr);
  EXPECT_FALSE(bridge().Last(req::kSignIn)->fields.contains("password"));
  Wait(0.4);
  EXPECT_TRUE(Stack().empty());
  bridge().SetSignInReply(
      "google",
      Json{{"result", "error"}, {"username", "Alice Smith"}, {"id", "u-991"}, {"email", "alice@example.org"}});
  Dialog("signin");
  Wait(0.35);
  Tap("but_dialog_signin_button_google");
  bridge().Pump();
  EXPECT_TRUE(LogHas("sign-in reply source:google result:error"));
  EXPECT_FALSE(LogHas("alice@example.org"));
  EXPECT_FALSE(LogHas("Alice Smith"));
  EXPECT_FALSE(LogHas("u-991"));
  EXPECT_EQ(System(), "try_sign_error");
  Wait(0.35);
  Click("system", "center");
  EXPECT_EQ(Top(), "wnd_dialog_signin");
}

// The reply's texts are the platform's: the log line names the outcome in the game's words and copies none of them.
TEST_F(PortWindows, TheSignInReplysLogLineCopiesNoneOfItsFields) {
  bridge().Notify(engine::bridge_msg::kSignInReply, Json{{"source", "Annabel Leeward"},
                                                         {"result", "Bearer b3arer"},
                                                         {"first_name", "Annabel"},
                                                         {"last_name", "Leeward"},
                                                         {"fullname", "Annabel Leeward"},
                                                         {"name", "Nanette"}});
  EXPECT_TRUE(LogHas("port_dialog: sign-in reply source:other result:other"));
  for (const char* field : {"Annabel", "Leeward", "b3arer", "Nanette"}) EXPECT_FALSE(LogHas(field)) << field;
}

TEST_F(PortWindows, NoMessageOfThePlatformOfAnyShapeFailsItsReceivers) {
  namespace bmsg = engine::bridge_msg;
  const char* messages[] = {bmsg::kEnergyUpdated,
                            bmsg::kCoinsUpdated,
                            bmsg::kShopUpdated,
                            bmsg::kSignInReply,
                            bmsg::kInternetRestored,
                            bmsg::kNotificationInfo,
                            bmsg::kLoadingComplete,
                            game::notify::kApplicationPaused,
                            game::notify::kApplicationResumed};
  const Json payloads[] = {Json::parse(R"({"source": 5, "result": "error"})"),
                           Json::parse(R"({"result": null})"),
                           Json::parse(R"({"source": [], "result": {}, "username": 1e300, "id": false})"),
                           Json::parse(R"({"energy": 1e300, "coins": -1e300})"),
                           Json::array({1, 2}),
                           Json("text"),
                           Json(1e300),
                           Json::object(),
                           Json()};
  for (const char* m : messages)
    for (const Json& p : payloads)
      for (int twice = 0; twice < 2; ++twice) {
        bridge().Notify(m, p);
        Wait(0.4);
      }
  EXPECT_FALSE(LogHas("Error:: bus"));
  // A reply of the wrong shape is still a reply: a result that reads is acted on.
  EXPECT_TRUE(LogHas("Bus: Event_Bridge_SignInReply: the field source is a number, not a text"));
  EXPECT_TRUE(LogHas("sign-in reply source: result:error"));
  EXPECT_TRUE(bridge().Count(req::kPort) > 0);
}

TEST_F(PortWindows, TheAccountScreensShowThePlatformsAnswerNotAChangeThatWasNotMade) {
  Dialog("myaccount");
  Wait(0.35);
  EXPECT_EQ(System(), "account_info");  // 0.3 s after the opening
  Click("system", "center");
  Wait(0.4);
  At("ted_dialog_myaccount_mail").text = "new@example.org";
  Click("myaccount", "mail");  // the platform gives no answer: nothing changed
  EXPECT_EQ(System(), "account_unchanged");
  ASSERT_NE(bridge().Last(req::kAccountChange), nullptr);
  EXPECT_EQ(bridge().Last(req::kAccountChange)->fields["field"], "mail");
  EXPECT_EQ(bridge().Last(req::kAccountChange)->fields["email"], "***");  // masked in the record
  Click("system", "center");
  Wait(0.4);
  bridge().SetAnswer(req::kAccountChange, true);
  Click("myaccount", "mail");
  EXPECT_EQ(System(), "mail_changed");
  Click("system", "center");
  Wait(0.4);
  Click("myaccount", "birthday");
  Wait(0.35);
  EXPECT_EQ(At("scc_dialog_birthdaychange_year").user["position"], 130);
  Click("birthdaychange", "change");
  EXPECT_EQ(bridge().Last(req::kAccountChange)->fields["year"], 2021);
}

// ---- the policy viewer ----

TEST_F(PortWindows, TheMenusLinkButtonsOpenThePhonesViewer) {
  bridge().SetAnswer(req::kPolicyText, "Line");
  Tap("menu_but_gear");
  Wait(0.6);
  Tap("menu_but_terms");
  EXPECT_EQ(Top(), "wnd_dialog_privacy");
  EXPECT_EQ(Text("txt_dialog_privacy_title"), "TERMS OF USE");
}

TEST_F(PortWindows, ThePolicyViewerScrollsWithinTheTextAndGivesTheDragSwitchBack) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "Line " + std::to_string(i) + "\n\n";
  bridge().SetAnswer(req::kPolicyText, text);
  Tap("menu_but_gear");
  Wait(0.6);
  game.port_common.SetShopPage("coins");
  host().TermsDown();
  ASSERT_EQ(Top(), "wnd_dialog_privacy");
  EXPECT_EQ(bridge().State(req::kDragSwitch), 0);
  EXPECT_EQ(Text("txt_dialog_privacy_title"), "TERMS OF USE");
  EXPECT_TRUE(engine.scene.Exists("txt_dialog_privacy_60"));
  EXPECT_FALSE(engine.scene.Exists("txt_dialog_privacy_61"));  // blank lines leave no gap
  const double overflow = host().PrivacyOverflow();
  ASSERT_GT(overflow, 0);
  engine.input.Move(500, 400);
  host().BeginDrag();
  engine.input.Move(500, 300);
  host().DragProcess();
  EXPECT_DOUBLE_EQ(host().PrivacyHolderY(), -100);
  EXPECT_NEAR(At("spr_dialog_privacy_scroll_button").y, 22 + 498 * 100 / overflow, 1e-9);
  engine.input.Move(500, 900);  // down past the top: nothing above it
  host().DragProcess();
  EXPECT_DOUBLE_EQ(host().PrivacyHolderY(), 0);
  game.interface.widgets.window.GetIntShown();
  EXPECT_EQ(bridge().State(req::kDragSwitch), 1);
}

// ---- check-list, spend confirmation, cross-promotion ----

TEST_F(PortWindows, TheSpendConfirmationOpensTickedAndOkStopsFurtherAsking) {
  bridge().SetAskBeforeSpending(true);
  game.port_common.SetDialogData("coincheck", Json{{"event", "skip"}}, {});
  Dialog("coincheck");
  EXPECT_EQ(Top(), "wnd_dialog_coincheck");
  EXPECT_TRUE(At("spr_dialog_coincheck_checkbox_check").visible);
  EXPECT_EQ(At("txt_dialog_coincheck").more->params[0], "20");
  Click("coincheck", "checkbox");
  Click("coincheck", "checkbox");
  Click("coincheck", "ok");
  EXPECT_EQ(bridge().State(req::kAskBeforeSpending), false);
  // Unticked: the next press asks again.
  bridge().SetAskBeforeSpending(true);
  Wait(0.4);
  Dialog("coincheck");
  Click("coincheck", "checkbox");
  Click("coincheck", "ok");
  EXPECT_EQ(bridge().State(req::kAskBeforeSpending), true);
}

// A price the platform does not give is never shown as a blank: both confirmations say the cost without a number.
TEST_F(PortWindows, AConfirmationWithoutAPriceShowsNoBlankNumber) {
  bridge().ledger().costs.erase("hint");
  game.port_common.SetDialogData("system_with_check", Json{{"name", "hint"}}, {});
  Dialog("system_with_check");
  EXPECT_EQ(engine::ShownText(engine, "txt_dialog_system_with_check"), "This costs coins (hint).");
  Click("system_with_check", "close");
  Wait(0.4);
  bridge().SetAskBeforeSpending(true);
  game.port_common.SetDialogData("coincheck", Json{{"event", "hint"}}, {});
  Dialog("coincheck");
  EXPECT_EQ(engine::ShownText(engine, "txt_dialog_coincheck"), "Spend coins on a hint?");
  Click("coincheck", "close");
  Wait(0.4);
  // With the price given, the number is there.
  game.port_common.SetDialogData("system_with_check", Json{{"name", "skip"}}, {});
  Dialog("system_with_check");
  EXPECT_EQ(engine::ShownText(engine, "txt_dialog_system_with_check"), "This costs 20 coins (skip).");
}

TEST_F(PortWindows, TheCheckListKeepsOneAnswerPerNameInTheProfile) {
  bool ran = false;
  game.port_common.SetDialogData("system_with_check", Json{{"name", "hint"}, {"default", true}},
                                 [&ran] { ran = true; });
  Dialog("system_with_check");
  EXPECT_TRUE(host().GetStatus("hint"));
  EXPECT_EQ(At("spr_dialog_system_with_check_list_ok_1").alpha, 1);
  Click("system_with_check", "list_1");
  EXPECT_FALSE(host().GetStatus("hint"));
  Click("system_with_check", "list_1");
  EXPECT_TRUE(host().GetStatus("hint"));
  Click("system_with_check", "ok");
  EXPECT_TRUE(ran);
  EXPECT_EQ(global()["system_with_check"]["hint"], true);
  Wait(0.4);
  // Opened with no record: "default", with the coins icon.
  Dialog("system_with_check");
  EXPECT_TRUE(host().GetStatus("default"));
  EXPECT_TRUE(At("spr_dialog_system_with_check_icon").visible);
  EXPECT_EQ(At("spr_dialog_system_with_check_icon").picture, "assets/levels/common/port/bar_panel/coins_icon");
}

// A player taps what is drawn: the row's box by its point toggles the answer (the tick drawn on the box), the
// close button lies apart from it, over the frame's corner, and closes without changing the answer.
TEST_F(PortWindows, TheCheckListsBoxAndCloseButtonTakeTheirOwnTaps) {
  game.port_common.SetDialogData("system_with_check", Json{{"name", "hint"}}, [] {});
  Dialog("system_with_check");
  Wait(0.4);
  const engine::Rect box = engine.scene.ScreenRect(At("spr_dialog_system_with_check_list_1"));
  const engine::Rect tick = engine.scene.ScreenRect(At("spr_dialog_system_with_check_list_ok_1"));
  EXPECT_TRUE(box.Contains(tick.x + tick.w / 2, tick.y + tick.h / 2))
      << "tick at " << tick.x << "," << tick.y << ", box at " << box.x << "," << box.y;
  const engine::Rect close = engine.scene.ScreenRect(At("but_dialog_system_with_check_button_close"));
  const double bx = box.x + box.w / 2, by = box.y + box.h / 2;
  EXPECT_FALSE(close.Contains(bx, by));
  EXPECT_EQ(engine.input.Tap(bx, by), "spr_dialog_system_with_check_list_1");
  EXPECT_FALSE(host().GetStatus("hint"));
  EXPECT_EQ(At("spr_dialog_system_with_check_list_ok_1").alpha, 0);
  EXPECT_EQ(Top(), "wnd_dialog_system_with_check");
  // The close button stands over the frame's top right corner, 16 px out of it each way, and its outer corner is
  // reached as the rest of it is.
  const engine::Rect frame = engine.scene.ScreenRect(At("grd_dialog_system_with_check"));
  EXPECT_NEAR(close.x + close.w, frame.x + frame.w + 16, 0.01);
  EXPECT_NEAR(close.y, frame.y - 16, 0.01);
  EXPECT_TRUE(game::TapArea(engine, At("but_dialog_system_with_check_button_close")) == close);
  engine.input.Tap(close.x + close.w - 3, close.y + 3);
  Wait(0.4);
  EXPECT_NE(Top(), "wnd_dialog_system_with_check");
  EXPECT_FALSE(host().GetStatus("hint"));
}

TEST_F(PortWindows, TheBackKeyClosesTheShopAndTheCheckListThroughTheirOwnClose) {
  OpenShop();
  ASSERT_TRUE(shop().Shown());
  game.interface.widgets.window.GetIntShown();
  EXPECT_FALSE(shop().Shown());
  EXPECT_FALSE(At("port_shop").input);
  Wait(0.4);
  game.port_common.SetDialogData("system_with_check", Json{{"name", "hint"}}, [] {});
  Dialog("system_with_check");
  ASSERT_EQ(Top(), "wnd_dialog_system_with_check");
  game.interface.widgets.window.GetIntShown();
  // The record is the caller's for this opening only.
  EXPECT_EQ(host().check_data, Json::object());
}

TEST_F(PortWindows, TheCrossPromotionHidesOnlyTheShownPanelsAndOpensItsLink) {
  bridge().PortRequest("coins_panel", "show");
  Wait(0.35);
  engine.settings.config["qev_crosspromo"] = Json{{"endgame", "https://example.org/next"}};
  game.port_common.SetDialogData("promoqev", Json{{"linktype", "endgame"}}, {});
  Dialog("promoqev");
  EXPECT_TRUE(At("spr_dialog_promoqev_frame_endgame").visible);
  Wait(0.35);
  auto shown = [this](const std::string& kind) {
    int n = 0;
    for (const auto& c : bridge().CallsOf(req::kPort))
      n += c.fields.value("kind", "") == kind && c.fields.value("action", "") == "hide";
    return n;
  };
  EXPECT_EQ(shown("coins_panel"), 1);
  Click("promoqev", "open");
  EXPECT_EQ(bridge().Last(req::kOpenBrowser)->fields["url"], "https://example.org/next");
  Wait(0.4);
  EXPECT_TRUE(engine.modules.Get<game::PortCoinsPanel>(game::PortCoinsPanel::kName)->GetShowState());
}

// ---- purchase results the platform sends more than once ----

// A platform that may deliver a purchase's result again: the first comes as the scripted bridge decides, and the
// test sends any further one through the same callback.
class RepeatingStoreBridge : public engine::ScriptedBridge {
 public:
  void Buy(std::string_view offer, PurchaseDone done) override {
    last_done = done;
    ScriptedBridge::Buy(offer, std::move(done));
  }
  PurchaseDone last_done;
};

class PortShopResults : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    engine.settings.platform = "android";
    engine.settings.free_to_play = true;
    auto b = std::make_unique<RepeatingStoreBridge>();
    store_ = b.get();
    engine.SetBridge(std::move(b));
    store_->UseLedger();
    store_->SetAnswer(req::kCanStart, 1);
    store_->SetAnswer(req::kUserId, "local");
    store_->SetAnswer(req::kConsent, 1);
    store_->SetAnswer(req::kTutorialSteps, 2);
    MenuWithProfile();
    if (auto* rules = engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)) rules->balance_type = 1;
    store_->PortRequest("shop", "show");
    Wait(0.35);
  }
  double Coins() { return store_->ledger().coins; }
  // The platform sends the last purchase's result once more.
  void ResultAgain(bool ok) { store_->last_done(ok); }
  int Reported(const std::string& id) {
    int n = 0;
    for (const auto& c : store_->CallsOf(req::kStatistics)) n += c.fields.value("id", "") == id;
    return n;
  }
  RepeatingStoreBridge* store_ = nullptr;
};

// One purchase, one result, whatever the platform sends: a repeated result, or a success after a failure, finds no
// purchase pending and pays nothing.
TEST_F(PortShopResults, AResultDeliveredAgainPaysOnce) {
  const double before = Coins();
  auto* shop = engine.modules.Get<game::PortShop>(game::PortShop::kName);
  shop->ScrollTo("energy");
  Tap("but_shop_lot6");  // the first free offer: +10
  store_->Pump();
  ResultAgain(true);
  ResultAgain(true);
  EXPECT_DOUBLE_EQ(Coins(), before + 10);
  EXPECT_TRUE(LogHas("port_shop: result for free with no purchase pending, dropped"));

  shop->ScrollTo("coins");
  Tap("but_shop_lot2");  // a coin pack
  store_->Pump();
  ResultAgain(true);
  ResultAgain(true);
  EXPECT_EQ(store_->Count(req::kPurchaseMade), 1);
  Wait(0.6);
  EXPECT_EQ(Reported("coins_change"), 1);

  store_->SetPurchaseOutcome("lot_3", false);
  Tap("but_shop_lot3");
  store_->Pump();
  ResultAgain(true);
  EXPECT_EQ(store_->Count(req::kPurchaseMade), 1);
  EXPECT_FALSE(LogHas("CallPurchaseItem->itemName:lot_3"));
  EXPECT_FALSE(At("obj_shop_input_lock").input);
}

// ---- the tutorial's arrows on every layout of the port ----

struct PhoneLayout {
  const char* name;
  const char* platform;
  const char* model;
  double app_w, app_h, screen_w, screen_h;
};

class TutorialArrows : public MenuTest, public testing::WithParamInterface<PhoneLayout> {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseFreeToPlayPhone();
    const PhoneLayout& l = GetParam();
    auto& s = engine.settings;
    s.platform = l.platform;
    s.device_model = l.model;
    s.app_width = l.app_w;
    s.app_height = l.app_h;
    s.screen_width = l.screen_w;
    s.screen_height = l.screen_h;
    bridge().ClearAnswer(req::kTutorialSteps);  // nothing done yet
    MenuWithProfile();
    if (auto* rules = engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)) rules->balance_type = 1;
  }
  // The arrow stands beside what it names, on the screen, its tip (the picture points down in its own frame) at
  // that thing's edge and its way towards it; what it names takes a tap.
  void ExpectPointsAt(const std::string& arrow, const std::string& target, const std::string& tapped) {
    const engine::Object& a = engine.scene.At(arrow);
    ASSERT_EQ(engine.scene.ParentName(arrow), "obj_port_tutorial_arrow");
    EXPECT_TRUE(engine.scene.Shown(a, true));
    const engine::Rect t = engine.scene.ScreenRect(engine.scene.At(target));
    const engine::Point tip = engine.scene.ToScreen(a, {a.rect.x + a.rect.w / 2, a.rect.y + a.rect.h});
    const engine::Point mid = engine.scene.ToScreen(a, {a.rect.x + a.rect.w / 2, a.rect.y + a.rect.h / 2});
    const double dx = std::max({t.x - tip.x, 0.0, tip.x - t.x - t.w}),
                 dy = std::max({t.y - tip.y, 0.0, tip.y - t.y - t.h});
    EXPECT_LE(std::hypot(dx, dy), 8) << arrow << "'s tip at " << tip.x << "," << tip.y << ", " << target << " at "
                                     << t.x << "," << t.y << " " << t.w << "x" << t.h;
    EXPECT_FALSE(t.Contains(mid.x, mid.y)) << arrow << " covers " << target;
    EXPECT_LT(AngleBetween(Towards(mid, tip), Towards(mid, {t.cx(), t.cy()})), 0.5) << arrow;
    const engine::Rect r = engine.scene.ScreenRect(a);
    const double extra = std::max(0.0, engine.settings.app_width - 1024) / 2;
    EXPECT_TRUE(r.x >= -extra && r.x + r.w <= 1024 + extra && r.y >= 0 && r.y + r.h <= 768)
        << arrow << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_EQ(game::WhyUnreachable(engine, tapped), "");
  }
};

TEST_P(TutorialArrows, EachArrowPointsAtWhatItsStepNames) {
  // Step 1, at the shop's first close: the free offer.
  bridge().PortRequest("shop", "show");
  Wait(0.35);
  // The shop's first close, by a tap on its close button: on every layout nothing lies over it.
  Tap("obj_shop_button_close");
  Wait(0.35);
  ASSERT_EQ(engine.modules.Get<game::PortTutorial>(game::PortTutorial::kName)->Current(), 1);
  ExpectPointsAt("spr_port_tutorial_arrow_shop", "obj_shop_lot6", "but_shop_lot6");
  Tap("but_shop_lot6");
  bridge().Pump();
  Wait(0.35);
  bridge().PortRequest("shop", "hide");
  Wait(0.35);
  // Step 2, out of energy: the energy bar.
  bridge().ledger().energy = 0;
  EXPECT_FALSE(game.port_common.CheckEnergy("use", false));
  Wait(0.35);
  ASSERT_EQ(engine.modules.Get<game::PortTutorial>(game::PortTutorial::kName)->Current(), 2);
  ExpectPointsAt("spr_port_tutorial_arrow_bar", "obj_energy_panel", "obj_energy_panel");
  // Step 4, over the shop the energy bar opens: the free offer with the gift.
  Tap("obj_energy_panel");
  Wait(0.7);
  ASSERT_EQ(engine.modules.Get<game::PortTutorial>(game::PortTutorial::kName)->Current(), 4);
  ExpectPointsAt("spr_port_tutorial_arrow_shop", "obj_shop_lot6", "but_shop_lot6");
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialArrows,
                         testing::Values(PhoneLayout{"android", "android", "", 1024, 768, 1024, 768},
                                         PhoneLayout{"android_wide", "android", "", 1366, 768, 1366, 768},
                                         PhoneLayout{"ipad", "ios", "", 1024, 768, 1024, 768},
                                         PhoneLayout{"iphone", "ios", "iPhone 8", 1366, 768, 1366, 768},
                                         PhoneLayout{"iphone_x", "ios", "iPhone X", 1662, 768, 1662, 768}),
                         [](const testing::TestParamInfo<PhoneLayout>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace curio::test
