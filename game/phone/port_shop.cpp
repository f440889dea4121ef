/*
 * Runs the shop: it merges offer data from the bridge, fills the lots, scrolls them along a track
 * and carries a purchase from tap to result. Show loads the data, opens the dialog window and
 * fills the lots; a tap then goes through MouseDown to the bridge, and the answer ends in one of
 * the two purchase calls, which pay or report and unblock input. The scroller's stored position
 * decides which lots are visible and which page is marked. Init must run first, as it sets the
 * offers, the dialog's callbacks and the hub's entries.
 */
#include "game/phone/port_shop.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/engine.hpp"
#include "game/phone/port_panels.hpp"
#include "game/phone/port_table.hpp"
#include "game/phone/port_tutorial.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoot = "port_shop";
constexpr const char* kWrapper = "obj_dialog_port_shop_wrapper";
constexpr const char* kBack = "spr_shop_back";
constexpr const char* kClose = "obj_shop_button_close";
constexpr const char* kPageCoins = "obj_shop_button_coins";
constexpr const char* kPageEnergy = "obj_shop_button_energy";
constexpr const char* kTitle = "txt_shop_title";
constexpr const char* kScroller = "scc_dialog_port_shop_lots";
constexpr const char* kFreeTimer = "tmr_shop_lot6";
constexpr const char* kDragTimer = "tmr_shop_drag_scc";
constexpr const char* kBlocker = "obj_shop_input_lock";
constexpr const char* kFirstFree = "first_purchase_free";
constexpr const char* kTitleCoins = "str_port_shop_title_coins";
constexpr const char* kTitleEnergy = "str_port_shop_title";
constexpr const char* kNotEnough = "not_enough_coins";
constexpr const char* kTimeoutMessage = "purchase_timeout";
constexpr int kZ = 6;
constexpr int kCoinsOnly = 3;
constexpr int kFreeId = 6;
constexpr double kPageEnergyPos = 0.67, kPageCoinsPos = -0.67, kTutorialPos = 0.97, kPageSplit = 0.4;
constexpr double kDragPoll = 0.04, kAnalyticsDelay = 0.5;
constexpr double kDimmed = 0.5;
// How far the offers move from the scroller's middle to either of its ends, unless scene data says.
constexpr double kDefaultTravel = 567;
constexpr int kLots = 9;

// The scroller's track: where it stands at position 0 and its rectangle there (kept in its data the first time it
// is asked, before any drag has moved it), and how far it moves to either end.
struct Track {
  double home_x = 0, home_y = 0, travel = 0;
  engine::Rect view;
};
// Checks the length and the number types before TrackOf indexes the list.
bool Numbers(const Json* list, size_t n) {
  if (!list || !list->is_array() || list->size() != n) return false;
  return std::all_of(list->begin(), list->end(), [](const Json& v) { return v.is_number(); });
}
// Reads the track from the scroller's own data. Home and view are taken from the object when
// either is missing or malformed; later calls return the stored values, even though scrolling has
// since changed x and rect. A negative travel counts as 0.
Track TrackOf(engine::Object& o) {
  if (!o.user.is_object()) o.user = Json::object();
  if (!Numbers(state::Find(o.user, "home"), 2) || !Numbers(state::Find(o.user, "view"), 4)) {
    o.user["home"] = Json::array({o.x, o.y});
    o.user["view"] = Json::array({o.rect.x, o.rect.y, o.rect.w, o.rect.h});
  }
  const Json& h = o.user["home"];
  const Json& v = o.user["view"];
  return {h[0].get<double>(), h[1].get<double>(), std::max(0.0, state::Num(o.user, "travel", kDefaultTravel)),
          engine::Rect{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()}};
}

// Handlers and timers reach the shop through this lookup, so one that fires after the module has
// gone gets null and does nothing.
PortShop* Self(Game& g) { return g.engine.modules.Get<PortShop>(PortShop::kName); }

void SetShown(engine::Engine& e, const std::string& name, bool on) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->alpha = on ? 1 : 0;
    o->visible = o->active = o->input = on;
  }
}

void SetText(engine::Engine& e, const std::string& name, const std::string& text) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->text_key.clear();
    o->text = text;
  }
}

// Store prices arrive as ready text such as "0.99$", while prices in coins are numbers. Other
// types give an empty label.
std::string PriceText(const Json& price) {
  if (price.is_string()) return price.get<std::string>();
  if (price.is_number()) return state::NumText(price.get<double>());
  return {};
}
}  // namespace

PortShop::PortShop(Game& game) : PortModule(game, kName), bus_(game.engine.bus) {
  Publish("MouseDown", [this](const engine::Args& a) {
    // The lot's name is the second argument here, but the first in the two purchase calls below. A
    // missing or non-text name becomes empty, which MouseDown ignores.
    MouseDown(a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : std::string());
    return Json();
  });
  Publish("BtnCloseDown", [this](const engine::Args&) {
    BtnCloseDown();
    return Json();
  });
  Publish("CallPurchaseItem", [this](const engine::Args& a) {
    CallPurchaseItem(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string());
    return Json();
  });
  Publish("CallPurchaseFailItem", [this](const engine::Args& a) {
    CallPurchaseFailItem(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string());
    return Json();
  });
}

PortShop::~PortShop() {
  if (update_sub_) bus_.Unsubscribe(update_sub_);
}

// An unknown economy counts as coins-only, the same rule the panels use.
int PortShop::BalanceType() const { return game.rules.balance_type.value_or(kCoinsOnly); }

void PortShop::Init() {
  auto& e = engine();
  PortCommonHub& pc = game.port_common;
  pc.ShopSetScrollPos = [this](double pos) { SetScrollPos(pos); };
  pc.ShopMouseDown = [this](const std::string& lot) { MouseDown(lot); };
  pc.ShopNotEnoughCoins = [this] { NotEnoughCoins(); };
  Json& g = game.kelm_global();
  // A flag already stored as true or false is kept, so setting the shop up again does not bring
  // the larger first gift back.
  if (!g.contains(kFirstFree) || !g[kFirstFree].is_boolean()) g[kFirstFree] = true;  // armed once per profile
  const auto& s = e.settings;
  if (engine::Object* root = e.scene.Find(kRoot);
      root && s.platform == "android" && s.screen_width > 0 && s.screen_height > 0) {
    root->sx = s.app_width / s.screen_width;
    root->sy = s.app_height / s.screen_height;
  }
  AttachRoot(kZ);
  FitToApp(kWrapper, kBack);
  // Stores the resting place now, before a drag or a scroll can move the object.
  if (engine::Object* o = e.scene.Find(kScroller)) TrackOf(*o);
  Game* gm = &game;
  // The blocker swallows every tap while it is on.
  e.scene.BindIfThere(kBlocker, engine::Trigger::Down,
                      engine::Handler([](const engine::PointerEvent&) { return Json(true); }));
  e.scene.BindIfThere(kClose, engine::Trigger::Down, engine::Handler([gm](const engine::PointerEvent&) {
                        if (PortShop* p = Self(*gm)) p->BtnCloseDown();
                        return Json();
                      }));
  // Starting values by id, name, amount and price, which LoadData overwrites where the bridge has
  // data. Lots 1 to 5 are priced in money text and 7 to 9 in coins: energy_1 gives 763 energy for
  // 60 coins.
  offers_ = {
      {1, "lot_1", 30, "0.99$", {}, {}, {}, {}, 0},   {2, "lot_2", 95, "2.99$", {}, {}, {}, {}, 0},
      {3, "lot_3", 175, "4.99$", {}, {}, {}, {}, 0},  {4, "lot_4", 365, "9.99$", {}, {}, {}, {}, 0},
      {5, "lot_5", 580, "14.99$", {}, {}, {}, {}, 0}, {6, "free", 3, 0, {}, {}, {}, {}, 0},
      {7, "energy_1", 763, 60, {}, {}, {}, {}, 0},    {8, "energy_2", 3050, 260, {}, {}, {}, {}, 0},
      {9, "energy_3", 4625, 559, {}, {}, {}, {}, 0},
  };
  if (!update_sub_) update_sub_ = bus_.Subscribe(engine::bridge_msg::kShopUpdated, [this](const Json&) { Update(); });
  DialogController c;
  c.Open = [gm](const Json&, Point) {
    PortShop* p = Self(*gm);
    if (!p) return;
    p->ScrollTo(gm->port_common.GetShopPage ? gm->port_common.GetShopPage() : std::string("coins"));
    // Put back to coins after use, so the next opening starts on the coins page unless a page is
    // chosen again.
    gm->port_common.SetShopPage("coins");
  };
  c.Close = [gm] {
    if (PortShop* p = Self(*gm)) p->Hide();
  };
  game.common.dialog[kDialog] = std::move(c);
}

void PortShop::Destroy() {
  if (update_sub_) bus_.Unsubscribe(update_sub_);
  update_sub_ = 0;
}

PortShop::Offer* PortShop::Find(const std::string& offer) {
  // The tutorial's offer shares the entry of the free one. Callers that must tell them apart keep
  // the name they were given.
  const std::string name = offer == "free_tutorial" ? "free" : offer;
  for (Offer& o : offers_)
    if (o.name == name) return &o;
  return nullptr;
}

double PortShop::TutorialGift(engine::Bridge& bridge) {
  const Json offers = bridge.Offers();
  const Json* energy = offers.is_object() ? state::Find(offers, "energy") : nullptr;
  // Falls back to the built-in gift when the bridge has no offers, no energy section or no number
  // for it.
  return energy && energy->is_object() ? state::Num(*energy, "free_tutorial", kTutorialGift) : kTutorialGift;
}

// Reads three sources in turn: the offers' coins_info, the store's products, then the conversion
// list. A later source overrides an earlier one, and a field that none of them gives keeps its
// former value.
void PortShop::LoadData() {
  auto& b = engine().bridge();
  const Json data = b.Offers();
  if (const Json* info = data.is_object() ? state::Find(data, "coins_info") : nullptr; info && info->is_object()) {
    for (Offer& o : offers_) {
      const Json* n = state::Find(*info, o.name);
      if (!n || !n->is_number()) continue;
      o.currency_count = n->get<double>();
      // For an energy pack this number goes into the price as well as the amount. The conversion
      // list, read last, can replace both.
      if (IsEnergy(o.name)) o.price = *n;
    }
  }
  const Json products = b.Products();
  if (products.is_object() && state::Text(products, "init") == "true" &&
      state::Text(products, "AvailableProducts") == "true") {
    const Json* valid = state::Find(products, "validProducts");
    if (valid && valid->is_array())
      for (const Json& p : *valid) {
        if (!p.is_object()) continue;
        Offer* o = Find(state::Text(p, "name"));
        // The free offer takes nothing from the store's list, since Update sets its price text.
        if (!o || IsFree(state::Text(p, "name"))) continue;
        o->productID = state::Text(p, "productID");
        o->title = state::Text(p, "title");
        o->description = state::Text(p, "description");
        if (p.contains("price")) o->price = p["price"];
        o->currency = state::Text(p, "currency");
        o->priceValue = state::Num(p, "priceValue", o->priceValue);
        o->currency_count = state::Num(p, "currency_count", o->currency_count);
      }
  }
  const Json conversion = b.Conversion();
  const Json* list = conversion.is_object() ? state::Find(conversion, "conversion_info") : nullptr;
  if (list && list->is_array()) {
    // One entry per energy pack; entries past the third have no pack to go to.
    for (size_t k = 0; k < list->size() && k < 3; ++k) {
      const Json& entry = (*list)[k];
      // The position in the list picks the pack: entry 0 goes to energy_1 and entry 2 to energy_3.
      Offer* o = Find("energy_" + std::to_string(k + 1));
      if (!o || !entry.is_object()) continue;
      if (const Json* a = state::Find(entry, "amount"); a && a->is_object())
        o->currency_count = state::Num(*a, "value", o->currency_count);
      if (const Json* c = state::Find(entry, "cost"); c && c->is_object() && state::Find(*c, "value"))
        o->price = state::Num(*c, "value");
    }
  }
}

void PortShop::Show(const Json& param) {
  auto& e = engine();
  e.log.Write("port_shop -> public.Show");
  // A second show while the shop is open does nothing, so neither the data nor the tutorial mark
  // changes.
  if (shown_) return;
  LoadData();
  if (param.is_string() && param.get<std::string>() == "tutorial") from_tutorial_ = true;
  if (engine::Object* root = e.scene.Find(kRoot)) {
    // Input too: the purchase blocker lies under the root.
    root->active = root->visible = root->input = true;
    root->alpha = 1;
  }
  e.trace.Note("shop", "open");
  game.common.DialogWindowShow(kDialog, "", false);
  // Must be set before Update, which returns at once while the shop is not shown.
  shown_ = true;
  Update();
  // Needed besides Update, which fills the lots itself when the free offer is ready but not while
  // it counts down or a tutorial step holds the shop.
  FillLots();
  Game* g = &game;
  if (engine::Object* o = e.scene.Find(kScroller)) {
    TrackOf(*o);
    engine::Scene::Bind(*o, engine::Trigger::DragStart, engine::Handler([g](const engine::PointerEvent&) {
      // Polling is off in the coins-only economy, which has a single page to mark.
      if (PortShop* p = Self(*g); p && p->drag_poll_) p->DragPoll();
      return Json();
    }));
    // The finger carries the scroller: it stays on its track, between its ends.
    engine::Scene::Bind(*o, engine::Trigger::DragMove, engine::Handler([g](const engine::PointerEvent&) {
      if (PortShop* p = Self(*g)) p->FollowDrag();
      return Json();
    }));
    engine::Scene::Bind(*o, engine::Trigger::Drop, engine::Handler([g](const engine::PointerEvent&) {
      if (PortShop* p = Self(*g)) {
        p->FollowDrag();
        if (p->engine().scene.Exists(kDragTimer)) p->engine().timers.Stop(kDragTimer);
        // The last position decides the page: 0.5 marks energy and 0.3 marks coins, as the split
        // lies at 0.4.
        p->MarkPage(p->ScrollPos() > kPageSplit ? "energy" : "coins");
      }
      return Json();
    }));
  }
  e.bridge().PortRequest("coins_panel", "show");
  // Hangs the coins panel by the shop window, so it comes after the window has been opened.
  game.port_common.CoinsPanelShowShop();
}

void PortShop::Hide() {
  auto& e = engine();
  // Takes the coins panel away from the shop window before that window is hidden.
  game.port_common.CoinsPanelShowAfter();
  shown_ = false;
  if (engine::Object* root = e.scene.Find(kRoot)) root->input = false;
  if (e.scene.Exists(kFreeTimer)) e.timers.Stop(kFreeTimer);
  if (e.scene.Exists(kDragTimer)) e.timers.Stop(kDragTimer);
  e.trace.Note("shop", "close");
  game.common.DialogWindowHide(kDialog);
  // The window stack may have changed with the line above, so the holder's visibility is worked
  // out again after it.
  ShowPanelHolderWithItsWindows(game);
  // The mark lasts for one visit. A shop opened by the tutorial also asks for both panels to be
  // hidden when it closes.
  if (from_tutorial_) {
    from_tutorial_ = false;
    e.bridge().PortRequest("energy_panel", "hide");
    e.bridge().PortRequest("coins_panel", "hide");
  }
}

void PortShop::BtnCloseDown() {
  auto& e = engine();
  auto& b = e.bridge();
  if (game.port.inDevices() == 1) b.Analytics("shop_action", Json{{"open_type", "closed"}});
  // An unknown step count reads as -1 and does not match 0, so the lesson starts only when the
  // bridge reports zero steps, the economy has energy and the free offer is ready.
  if (b.TutorialSteps().value_or(-1) == 0 && BalanceType() != kCoinsOnly && b.FreeOfferAvailable().value_or(false)) {
    // The first close teaches the free offer: the shop stays, scrolled to it.
    SetScrollPos(kTutorialPos);
    b.PortRequest("tutorial", "show", 1);
    return;
  }
  Hide();
}

double PortShop::ScrollPos() const {
  const engine::Object* o = engine().scene.Find(kScroller);
  // Gives the stored position, not one worked out from x; 0 is the middle and stands in when
  // nothing is stored.
  return o && o->user.is_object() ? state::Num(o->user, "position") : 0;
}

// Moves the scroller to a position from -1 to 1, clamping the rest. A positive position moves it
// left and brings in the offers on the right: 0.67 with a travel of 567 puts it about 380 units
// left of home.
void PortShop::SetScrollPos(double pos) {
  engine::Object* o = engine().scene.Find(kScroller);
  if (!o) return;
  const Track t = TrackOf(*o);
  pos = std::clamp(pos, -1.0, 1.0);
  o->x = t.home_x - pos * t.travel;
  o->y = t.home_y;
  o->user["position"] = pos;
  Clip();
}

// The reverse of SetScrollPos: x comes from the drag, is held within the travel, and gives the
// position. With a travel of 567, an x of 283.5 left of home gives 0.5. The y goes back to home,
// so the drag stays horizontal.
void PortShop::FollowDrag() {
  engine::Object* o = engine().scene.Find(kScroller);
  if (!o) return;
  const Track t = TrackOf(*o);
  o->x = std::clamp(o->x, t.home_x - t.travel, t.home_x + t.travel);
  o->y = t.home_y;
  // With no travel the position is kept, which avoids dividing by zero.
  if (t.travel > 0) o->user["position"] = (t.home_x - o->x) / t.travel;
  Clip();
}

// Hides the lots that are not wholly inside the view. It has to run after each move of the
// scroller and after lots are shown again, since those steps do not look at the view.
void PortShop::Clip() {
  auto& e = engine();
  engine::Object* s = e.scene.Find(kScroller);
  if (!s) return;
  const Track t = TrackOf(*s);
  // The view, and the area a finger drags the offers by, stay where the scroller stands at rest; the offers move
  // through it.
  const double view_l = t.home_x + s->sx * t.view.x, view_r = view_l + s->sx * t.view.w;
  // The rectangle is in the scroller's own units, so it shifts against the movement to stay put on
  // screen: 100 units left of home at scale 2 moves it 50 to the right. A zero scale leaves it
  // unchanged.
  if (s->sx != 0 && s->sy != 0)
    s->rect =
        engine::Rect{t.view.x + (t.home_x - s->x) / s->sx, t.view.y + (t.home_y - s->y) / s->sy, t.view.w, t.view.h};
  // Half a unit of tolerance on both sides: with the view starting at 0, a lot whose left edge is
  // at -0.3 passes and one at -1 is hidden.
  constexpr double kSlack = 0.5;
  for (int i = 1; i <= kLots; ++i) {
    engine::Object* lot = e.scene.Find("obj_shop_lot" + std::to_string(i));
    // A lot the economy hides stays hidden.
    if (!lot || !lot->active || lot->parent != s) continue;
    // The lot's edges are brought into the scroller's parent space, the same space as view_l and
    // view_r, before they are compared.
    const double l = s->x + s->sx * (lot->x + lot->sx * lot->rect.x);
    const double r = l + s->sx * lot->sx * lot->rect.w;
    lot->visible = l >= view_l - kSlack && r <= view_r + kSlack;
  }
}

void PortShop::ScrollTo(const std::string& page) {
  // A page name other than these two scrolls to the middle, and MarkPage then marks it as energy.
  SetScrollPos(page == "energy" ? kPageEnergyPos : page == "coins" ? kPageCoinsPos : 0);
  MarkPage(page);
}

void PortShop::NotEnoughCoins() { ScrollTo("coins"); }

void PortShop::MarkPage(const std::string& page) {
  auto& e = engine();
  const bool coins = page == "coins";
  auto tint = [&e](const char* name, double c) {
    if (engine::Object* o = e.scene.Find(name)) o->r = o->g = o->b = c;
  };
  tint(kPageCoins, coins ? 1 : kDimmed);
  tint(kPageEnergy, coins ? kDimmed : 1);
  if (engine::Object* t = e.scene.Find(kTitle)) {
    // The reverse of SetText: the literal text is cleared and the string key set in its place.
    t->text.clear();
    t->text_key = coins ? kTitleCoins : kTitleEnergy;
  }
}

// Marks the page while a drag goes on, replaying its own timer every 0.04 s. Drop and Hide stop
// the timer, and a closed shop ends the chain here.
void PortShop::DragPoll() {
  auto& e = engine();
  if (!drag_poll_ || !shown_) return;
  MarkPage(ScrollPos() > kPageSplit ? "energy" : "coins");
  if (!e.scene.Exists(kDragTimer)) {
    e.timers.Create(kDragTimer, e.scene.Exists(kRoot) ? kRoot : engine::Scene::kInterface, kDragPoll);
    Game* g = &game;
    e.scene.Bind(kDragTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                   if (PortShop* p = Self(*g)) p->DragPoll();
                   return Json();
                 }));
  }
  e.timers.SetTime(kDragTimer, kDragPoll);
  e.timers.Play(kDragTimer);
}

void PortShop::FillLots() {
  auto& e = engine();
  auto& pc = game.port_common;
  const bool coins_only = BalanceType() == kCoinsOnly;
  if (coins_only) {
    SetShown(e, kPageEnergy, false);
    // The energy packs go, but the free lot 6 is not touched. Clip skips inactive lots, so these
    // stay hidden while the offers are scrolled.
    for (int i = 7; i <= 9; ++i) SetShown(e, "obj_shop_lot" + std::to_string(i), false);
    drag_poll_ = false;
  } else {
    SetShown(e, kPageEnergy, true);
    for (int i = kFreeId; i <= 9; ++i) SetShown(e, "obj_shop_lot" + std::to_string(i), true);
    drag_poll_ = true;
  }
  if (PortTutorial* t = e.modules.Get<PortTutorial>(PortTutorial::kName)) t->ResumeGift();
  Game* g = &game;
  for (const Offer& o : offers_) {
    const std::string lot = "shop_lot" + std::to_string(o.id);
    SetText(e, "txt_" + lot + "_count", state::NumText(o.currency_count));
    // The free lot's button text is left to Update, which writes either FREE or the waiting time.
    if (o.id != kFreeId) SetText(e, "txt_" + lot, PriceText(o.price));
    if (o.id == kFreeId) SetText(e, "txt_" + lot + "_count", "3");
    // The energy lots, with ids above 6, have a coin price with an icon beside it on the button,
    // so the pair is centred together.
    if (o.id > kFreeId) pc.SetObjectsCentered({"spr_" + lot + "_but_icon", "txt_" + lot}, -20.0);
    pc.SetButtonWidth(lot, std::nullopt);
    pc.SetObjectsCentered({"txt_" + lot + "_count", "spr_" + lot + "_count_icon"}, -10.0);
    const std::string name = o.name;
    e.scene.BindIfThere("but_" + lot, engine::Trigger::Down, engine::Handler([g, name](const engine::PointerEvent&) {
                          // A tutorial step that holds the shop takes the free offer its own way.
                          if (g->port_common.TutorialHoldsShop() && IsFree(name))
                            g->port_common.TutorialFreeOffer();
                          else if (PortShop* p = Self(*g))
                            p->MouseDown(name);
                          return Json();
                        }));
  }
  // Runs after the loop, which has just written 3 on this lot. The label must match what
  // CallPurchaseItem pays: 10 the first time, 3 later.
  if (state::Flag(game.kelm_global(), kFirstFree, true)) SetText(e, "txt_shop_lot6_count", "10");
  // The loop at the top may have made lots outside the view visible again, so the view is applied
  // once more.
  Clip();
  // Comes last, because the steps above have rewritten lots that the tutorial step had set up.
  if (pc.TutorialHoldsShop())
    if (PortTutorial* t = e.modules.Get<PortTutorial>(PortTutorial::kName)) t->HoldAgain();
}

std::string PortShop::WaitText(double seconds) {
  // Hours are not folded into days and fractions are cut off: 3725 gives 01:02:05, and a negative
  // wait gives 00:00:00.
  const long long t = seconds < 0 ? 0 : static_cast<long long>(seconds);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
  return buf;
}

// Brings the free offer up to date. While the offer is not ready, a one-second timer calls this
// again and the wait is read anew from the bridge; once it is ready the button turns on, the lots
// are refilled and the timer is not started again. Closing the shop or a tutorial hold also ends
// the chain.
void PortShop::Update() {
  auto& e = engine();
  if (!shown_) return;
  // A tutorial step holding the shop keeps the free offer as it set it until the offer is taken.
  if (game.port_common.TutorialHoldsShop()) return;
  auto& b = e.bridge();
  auto& pc = game.port_common;
  Offer* free = Find("free");
  if (!free) return;
  engine::Object* but = e.scene.Find("but_shop_lot6");
  if (b.FreeOfferAvailable().value_or(false)) {
    free->price = "FREE";
    SetText(e, "txt_shop_lot6", "FREE");
    pc.SetButtonColor("shop_lot6", "GREEN");
    if (but) but->input = true;
    pc.SetButtonWidth("shop_lot6", std::nullopt);
    FillLots();
    return;
  }
  free->price = WaitText(b.FreeOfferIn().value_or(0));
  SetText(e, "txt_shop_lot6", PriceText(free->price));
  // The lot takes no taps while it waits; the ready branch above turns its input on again.
  if (but) but->input = false;
  pc.SetButtonColor("shop_lot6", "GRAY");
  pc.SetButtonWidth("shop_lot6", std::nullopt);
  if (!e.scene.Exists(kFreeTimer)) {
    e.timers.Create(kFreeTimer, e.scene.Exists(kRoot) ? kRoot : engine::Scene::kInterface, 1);
    e.scene.At(kFreeTimer).pausable = false;  // the shop counts down over a paused game too
  }
  Game* g = &game;
  e.scene.Bind(kFreeTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                 if (PortShop* p = Self(*g)) p->Update();
                 return Json();
               }));
  e.timers.SetTime(kFreeTimer, 1);
  e.timers.Play(kFreeTimer);
}

void PortShop::Block(bool on) {
  auto& e = engine();
  e.log.Write(on ? "port_shop input OFF" : "port_shop input ON");
  if (engine::Object* o = e.scene.Find(kBlocker)) {
    o->input = o->visible = o->active = on;
  }
}

// Starts a purchase: checks the offer, blocks input, then asks the bridge to buy. Energy is paid
// from the coin balance, so a lack of coins fails here without reaching the bridge's Buy. The
// answer may come before Buy returns, so the purchase number and the pending name are set first.
void PortShop::MouseDown(const std::string& n) {
  auto& e = engine();
  auto& b = e.bridge();
  if (n.empty()) return;
  const bool free = IsFree(n), energy = IsEnergy(n);
  // Offers for money need the server; the free offer and the energy packs go on without it.
  if (!free && !energy && !b.ServerReachable().value_or(false)) return;
  Offer* offer = Find(n);
  if (!offer) {
    e.log.Write("port_shop: no offer " + n);
    return;
  }
  // Blocked before the balance check, because the failure call below lifts the block again.
  Block(true);
  // With 50 coins, energy_1 at its starting price of 60 fails here; with exactly 60 it goes on.
  if (energy && b.Coins().value_or(0) < (offer->price.is_number() ? offer->price.get<double>() : 0)) {
    CallPurchaseFailItem(n);
    // The message's row is defined at the dialog host's first use.
    b.PortRequest("dialog", "show", Json::object());
    game.common.DialogWindowShow("common", kNotEnough, true);
    return;
  }
  // The number ties the limit timer and the result to this purchase, so a timer left over from an
  // earlier one does not unblock a later one.
  const int purchase = ++purchase_;
  pending_ = n;
  Game* g = &game;
  // The result may come now or later; a limit timer makes sure the shop does not stay blocked without one.
  StartPortTimer(e, "tmr_shop_purchase_", kPurchaseLimit, [g, purchase] {
    PortShop* p = Self(*g);
    if (!p || p->purchase_ != purchase || !p->pending_) return;
    g->engine.log.Write("port_shop: no result for " + *p->pending_ + " in " +
                        std::to_string(static_cast<int>(kPurchaseLimit)) + " s, the shop takes input again");
    p->pending_.reset();
    p->Block(false);
    g->engine.bridge().PortRequest("dialog", "show", Json::object());
    g->common.DialogWindowShow("common", kTimeoutMessage, false);
  });
  // One purchase, one result: whatever the platform sends after the first (the same result again, a success
  // after a failure) finds no purchase pending and pays nothing. A first result after the limit timer gave up still
  // counts: the store may have charged.
  auto answered = std::make_shared<bool>(false);
  b.Buy(n, [g, n, purchase, answered](bool ok) {
    PortShop* p = Self(*g);
    if (!p) return;
    if (*answered) {
      g->engine.log.Write("port_shop: result for " + n + " with no purchase pending, dropped");
      return;
    }
    *answered = true;
    // A late result of an older purchase leaves the newer one's pending name alone, so the newer
    // limit timer still works.
    if (p->purchase_ == purchase) p->pending_.reset();
    if (ok)
      p->CallPurchaseItem(n);
    else
      p->CallPurchaseFailItem(n);
  });
}

// Sends the analytics of a finished attempt, and nothing unless inDevices gives 1. The click is
// reported for successes and failures; the coin change follows only for a successful purchase with
// money.
void PortShop::Report(const std::string& n, bool ok) {
  auto& e = engine();
  if (game.port.inDevices() != 1) return;
  Json fields{{"open_type", "click_lot"}, {"click_lot", n}, {"status", ok ? "success" : "failed"}};
  if (!ok) fields["fail_cause"] = IsEnergy(n) ? "lack_of_coins" : "payment_error";
  engine::Engine* eng = &e;
  // The fields are copied into the callback, since it runs half a second later, when the locals
  // here are gone.
  game.port.callFuncTimer(kAnalyticsDelay, [eng, fields] { eng->bridge().Analytics("shop_action", fields); });
  if (!ok || IsEnergy(n) || n.find("free") != std::string::npos) return;
  const Offer* o = Find(n);
  if (!o) return;
  const std::string price = PriceText(o->price);
  std::string mark = price;
  const std::string value = state::NumText(o->priceValue);
  // Cutting the numeric value out of the price text leaves the currency sign: "0.99$" without
  // "0.99" gives "$". If the value does not occur in the text, the whole text is sent.
  if (const size_t at = mark.find(value); at != std::string::npos) mark.erase(at, value.size());
  Json coins{{"coins_change_count", "+" + state::NumText(o->currency_count)},
             {"coins_change_source", "shop"},
             {"coins_new_count", e.bridge().Coins().value_or(0)},
             {"money_spent", o->priceValue},
             {"money_currency", mark},
             {"lot_name", o->title},
             {"lot_id", o->productID},
             {"quest_name", game.common.GetCurrentRoom()}};
  game.port.callFuncTimer(kAnalyticsDelay, [eng, coins] { eng->bridge().Analytics("coins_change", coins); });
}

// Settles a successful purchase. The free offer is paid out here, coins and any tutorial energy
// alike, while for the other offers the bridge is told that a purchase was made. Both ways end
// with the report and the unblocking of input.
void PortShop::CallPurchaseItem(const std::string& n) {
  auto& e = engine();
  e.log.Write("CallPurchaseItem->itemName:" + n);
  e.trace.Note("shop", "bought " + n);
  if (IsFree(n)) {
    // The tutorial's gift gives the energy its step showed besides the free offer's coins.
    if (n == "free_tutorial") {
      e.bridge().AddEnergy(TutorialGift(e.bridge()));
      // The mark is erased before FillLots, which calls the tutorial's ResumeGift.
      if (Json& gl = game.kelm_global(); gl.is_object()) gl.erase(PortTutorial::kGiftOwed);
      FillLots();
    }
    // The coins come only when the store has let the offer go; a refused offer pays nothing.
    Json& gl = game.kelm_global();
    // A profile loaded after the shop was set up may lack the flag: absent means not taken yet.
    e.bridge().AddCoins(state::Flag(gl, kFirstFree, true) ? 10 : 3);
    // Cleared after the amount above has been chosen from it; the other order would pay 3 the
    // first time.
    gl[kFirstFree] = false;
    // Taken at once for good: the menu level saves nothing on its own, and the larger first offer must not
    // come back at the next start.
    if (game.common.SaveProfiles) game.common.SaveProfiles();
    e.bridge().FreeOfferTaken();
    // Comes after the bridge has been told, so the lot is redrawn from the offer's new state.
    Update();
  } else {
    e.bridge().PurchaseMade();
  }
  Report(n, true);
  Block(false);
}

// Ends a purchase that did not go through, whether the bridge refused it or MouseDown found too
// few coins. No balance changes here; the failure is reported and the shop takes input again.
void PortShop::CallPurchaseFailItem(const std::string& n) {
  auto& e = engine();
  e.log.Write("CallPurchaseFailItem->itemName:" + n);
  e.trace.Note("shop", "not bought " + n);
  Report(n, false);
  Block(false);
}

}  // namespace curio::game
