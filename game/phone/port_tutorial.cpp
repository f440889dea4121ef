#include "game/phone/port_tutorial.hpp"

#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "engine/engine.hpp"
#include "game/phone/port_panels.hpp"
#include "game/phone/port_shop.hpp"
#include "game/phone/port_table.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoot = "port_tutorial";
constexpr const char* kDialogRoot = "port_dialog";
constexpr const char* kText = "txt_port_tutorial_text";
constexpr const char* kIcon = "spr_port_tutorial_icon";
constexpr const char* kButton = "but_port_tutorial_button";
constexpr const char* kButtonName = "port_tutorial_button";
constexpr const char* kButtonFrame = "grd_port_tutorial_button";
constexpr const char* kCaption = "txt_port_tutorial_button";
constexpr const char* kWindow = "grd_port_tutorial_window";
constexpr const char* kArrowHolder = "obj_port_tutorial_arrow";
constexpr const char* kBack = "spr_port_tutorial_back";
constexpr const char* kClose = "spr_tutorial_close";
constexpr const char* kWrapper = "obj_port_tutorial_wrapper";
constexpr const char* kEnergyPanel = "obj_energy_panel";
constexpr const char* kCoinsPanel = "obj_coins_panel";
constexpr const char* kScroller = "scc_dialog_port_shop_lots";
constexpr const char* kFreeOffer = "obj_shop_lot6";
constexpr const char* kGiftOwed = PortTutorial::kGiftOwed;
constexpr double kArrowGap = 4;  // between the arrow's tip and what it points at
constexpr const char* kArrowTimer = "tmr_port_tutorial_arrow";
constexpr double kArrowFollow = 0.05;
constexpr double kShopPos = 0.92, kGrey = 0.5;
constexpr double kButtonH = 70, kIconH = 35, kSpacing = 15;
constexpr double kCornerW = 64, kCornerH = 35;  // the frame picture's corner pieces

struct Step {
  const char* arrow;  // empty: none
  int follow_up;
  bool dark;
  bool button;
  double min_w, min_h;
};
// Steps 1 to 4.
constexpr Step kSteps[] = {
    {"spr_port_tutorial_arrow_shop", 0, false, false, 400, 150},
    {"spr_port_tutorial_arrow_bar", 4, true, true, 496, 220},
    {"", 0, true, true, 500, 220},
    {"spr_port_tutorial_arrow_shop", 0, false, false, 400, 150},
};

PortTutorial* Self(Game& g) { return g.engine.modules.Get<PortTutorial>(PortTutorial::kName); }

void Flags(engine::Engine& e, const std::string& name, bool on) {
  if (engine::Object* o = e.scene.Find(name)) o->input = o->visible = o->active = on;
}

engine::Handler TakeDown(engine::Engine& e, const std::string& name) {
  engine::Object* o = e.scene.Find(name);
  if (!o) return {};
  auto it = o->triggers.find(engine::Trigger::Down);
  return it == o->triggers.end() ? engine::Handler() : it->second;
}
}  // namespace

void PortTutorial::Init() {
  auto& e = engine();
  game.port_common.TutorialHoldsShop = [this] { return ShopLocked(); };
  game.port_common.TutorialFreeOffer = [this] { OnFreeOffer(); };
  game.port_common.TutorialBack = [this] { return Back(); };
  AttachRoot(7);
  Game* g = &game;
  e.scene.BindIfThere(kClose, engine::Trigger::Down, engine::Handler([g](const engine::PointerEvent&) {
                        if (PortTutorial* t = Self(*g)) t->MouseDown({});
                        return Json();
                      }));
  // A shown backdrop takes the taps meant for what lies below it.
  e.scene.BindIfThere(kBack, engine::Trigger::Down,
                      engine::Handler([](const engine::PointerEvent&) { return Json(true); }));
  FitToApp(kWrapper, kBack);
  const auto& s = e.settings;
  if (engine::Object* root = e.scene.Find(kRoot);
      root && s.platform == "android" && s.screen_width > 0 && s.screen_height > 0) {
    // Scaled to the application about the screen's centre, so the window and its close button stay where they
    // are drawn; a fixed shift of (350, 365) would carry the close button off the screen.
    const double rx = s.app_width / s.screen_width, ry = s.app_height / s.screen_height;
    root->x = 512 * (1 - rx);
    root->y = 384 * (1 - ry);
    root->sx = rx;
    root->sy = ry;
  }
}

void PortTutorial::Show(const Json& param) {
  auto& e = engine();
  int step = 0;
  // The platform names the step: a number or a text no int holds is no step (atoi would be undefined on it).
  if (param.is_number()) {
    step = engine::IntFromJson(param).value_or(0);
  } else if (param.is_string()) {
    const long v = std::strtol(param.get_ref<const std::string&>().c_str(), nullptr, 10);
    step = v >= 1 && v <= 4 ? static_cast<int>(v) : 0;
  }
  if (step < 1 || step > 4) return;
  if (e.bridge().TutorialSteps().value_or(0) >= step) {
    e.log.Write("[PORT TUTORIAL] all tutorial completed");
    return;
  }
  const Step& s = kSteps[step - 1];
  current_ = step;
  closing_ = false;
  if (step == 2 || step == 4) gift_owed_ = false;
  e.trace.Note("tutorial", "economy step " + std::to_string(step));
  const std::string page = game.port_common.GetShopPage ? game.port_common.GetShopPage() : std::string("coins");
  const bool coins = page == "coins";
  if (engine::Object* t = e.scene.Find(kText)) {
    t->text.clear();
    t->text_key = "str_port_tutorial_" + std::to_string(step) + (step == 3 && coins ? "_coins" : "");
  }
  if (engine::Object* c = e.scene.Find(kCaption)) {
    c->text.clear();
    c->text_key = coins ? "str_port_tutorial_button_coins" : "str_port_tutorial_button";
  }
  if (engine::Object* i = e.scene.Find(kIcon))
    i->picture =
        coins ? "assets/levels/common/port/bar_panel/coin_icon" : "assets/levels/common/port/tutorial/icon_energy";
  SizeWindow(step, s.button);
  if (e.scene.Exists(kArrowHolder)) {
    for (const std::string& c : e.scene.Children(kArrowHolder)) e.scene.Detach(c);
    if (*s.arrow && e.scene.Exists(s.arrow)) e.scene.Attach(s.arrow, kArrowHolder);
  }
  if (s.button) game.port_common.SetButtonWidth(kButtonName, std::nullopt);
  Flags(e, kButton, s.button);
  // The button is drawn, its caption on it, only where the step has one.
  if (engine::Object* f = e.scene.Find(kButtonFrame)) f->visible = f->active = s.button;
  Flags(e, kBack, s.dark);
  if (engine::Object* root = e.scene.Find(kRoot)) {
    root->active = root->visible = true;
    Game* g = &game;
    e.anim.Play(kRoot, engine::Keyframes::Of(engine::Prop::Alpha, 2, {{0, 0}, {PortTutorial::kFade, 1}}), [g] {
      if (PortTutorial* t = Self(*g)) t->EventAnimEnd("show");
    });
  }
  if (step == 1 || step == 4)
    HoldShop(step);
  else
    TakePanels();
  FollowArrow();
}

void PortTutorial::FollowArrow() {
  auto& e = engine();
  if (current_ < 1 || current_ > 4 || closing_ || !*kSteps[current_ - 1].arrow) return;
  PlaceArrow();
  if (!e.scene.Exists(kArrowTimer)) {
    e.timers.Create(kArrowTimer, e.scene.Exists(kRoot) ? kRoot : engine::Scene::kInterface, kArrowFollow);
    e.scene.At(kArrowTimer).pausable = false;
    Game* g = &game;
    e.scene.Bind(kArrowTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                   if (PortTutorial* t = Self(*g)) t->FollowArrow();
                   return Json();
                 }));
  }
  e.timers.SetTime(kArrowTimer, kArrowFollow);
  e.timers.Play(kArrowTimer);
}

void PortTutorial::PlaceArrow() {
  auto& e = engine();
  if (current_ < 1 || current_ > 4) return;
  const char* name = kSteps[current_ - 1].arrow;
  engine::Object* arrow = *name ? e.scene.Find(name) : nullptr;
  const engine::Object* target = e.scene.Find(current_ == 2 ? kEnergyPanel : kFreeOffer);
  if (!arrow || !arrow->parent || !target) return;
  const engine::Rect t = e.scene.ScreenRect(*target);
  // The picture points down; turned over, up. It stands above what it names where the screen has room for it
  // there, else below.
  arrow->angle = 0;
  const engine::Rect a = e.scene.ScreenRect(*arrow);
  const bool above = t.y - kArrowGap - a.h >= 0;
  arrow->angle = above ? 0 : std::numbers::pi;
  const engine::Point want{t.cx(), above ? t.y - kArrowGap - a.h / 2 : t.y + t.h + kArrowGap + a.h / 2};
  const engine::Rect now = e.scene.ScreenRect(*arrow);
  const engine::Point from = e.scene.ToLocal(*arrow->parent, {now.cx(), now.cy()});
  const engine::Point to = e.scene.ToLocal(*arrow->parent, want);
  arrow->x += to.x - from.x;
  arrow->y += to.y - from.y;
}

bool PortTutorial::Back() {
  if (current_ == 0 || closing_) return false;
  Hide();
  return true;
}

void PortTutorial::SizeWindow(int step, bool button) {
  auto& e = engine();
  const Step& s = kSteps[step - 1];
  Point text{0, 0};
  if (e.scene.Exists(kText)) {
    // A parked text is measured under the dialog host's root.
    const bool parked = TopParentIsStorage(e, kText) && e.scene.Exists(kDialogRoot);
    const std::string parent = e.scene.ParentName(kText);
    if (parked) e.scene.Attach(kText, kDialogRoot);
    text = e.scene.TextSize(kText);
    if (parked) {
      if (parent.empty())
        e.scene.Detach(kText);
      else
        e.scene.Attach(kText, parent);
    }
  }
  const double w = std::max(s.min_w, text.x);
  const double h = std::max(s.min_h, text.y + (button ? kButtonH : 0) + kIconH + 4 * kSpacing);
  const double left = -w / 2 + 44;
  for (const char* o : {kText, kIcon, kButton})
    if (engine::Object* x = e.scene.Find(o)) x->x = left;
  if (engine::Object* b = e.scene.Find(kButton))
    if (const engine::Object* t = e.scene.Find(kText)) b->y = t->y + text.y + kButtonH / 2;
  // The button is drawn where it takes the tap: its frame, with the caption on it, goes with its input.
  if (const engine::Object* b = e.scene.Find(kButton))
    if (engine::Object* f = e.scene.Find(kButtonFrame)) {
      f->x = b->x;
      f->y = b->y;
    }
  engine::Object* window = e.scene.Find(kWindow);
  if (!window) return;
  // The frame is drawn over its lattice alone, which the scene data does not give: it is laid out whole, round
  // what the step shows with a margin, at least the step's size, the corners' pieces inside it.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (const char* name : {kText, kIcon, kClose, button ? kButtonFrame : ""}) {
    const engine::Object* o = *name ? e.scene.Find(name) : nullptr;
    if (!o) continue;
    const double l = o->x + o->rect.x - window->x, t = o->y + o->rect.y - window->y;
    x0 = any ? std::min(x0, l) : l;
    y0 = any ? std::min(y0, t) : t;
    x1 = any ? std::max(x1, l + o->rect.w) : l + o->rect.w;
    y1 = any ? std::max(y1, t + o->rect.h) : t + o->rect.h;
    any = true;
  }
  const double grow_x = std::max(0.0, w - (x1 - x0 + 2 * kSpacing)) / 2;
  const double grow_y = std::max(0.0, h - (y1 - y0 + 2 * kSpacing)) / 2;
  x0 -= kSpacing + grow_x;
  x1 += kSpacing + grow_x;
  y0 -= kSpacing + grow_y;
  y1 += kSpacing + grow_y;
  const double xs[4] = {x0, x0 + kCornerW, x1 - kCornerW, x1};
  const double ys[4] = {y0, y0 + kCornerH, y1 - kCornerH, y1};
  engine::Grid::Lattice lattice;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) lattice[engine::Grid::Index(row, col)] = {xs[col], ys[row]};
  e.grid.SetPoints(kWindow, lattice);
  window->rect = engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

void PortTutorial::LockShop(bool lock) {
  auto& e = engine();
  shop_lock_ = lock;
  // The back key closes no shop that only its free offer may release.
  if (auto it = game.common.dialog.find(PortShop::kDialog); it != game.common.dialog.end()) it->second.keep_open = lock;
  const double c = lock ? kGrey : 1;
  std::vector<std::string> held;
  for (int i = 1; i <= 9; ++i)
    if (i != 6) held.push_back("obj_shop_lot" + std::to_string(i));
  held.push_back("obj_shop_button_close");
  for (const std::string& n : held)
    if (engine::Object* o = e.scene.Find(n)) {
      o->r = o->g = o->b = c;
      o->input = !lock;
    }
  if (engine::Object* s = e.scene.Find(kScroller)) s->drag = !lock;
  for (const char* p : {"obj_shop_button_coins", "obj_shop_button_energy"})
    if (engine::Object* o = e.scene.Find(p)) o->input = !lock;
}

void PortTutorial::HoldShop(int step) {
  auto& e = engine();
  lock_step_ = step;
  LockShop(true);
  game.port_common.ShopSetScrollPos(kShopPos);
  if (step != 4) return;
  e.bridge().Analytics("shop_source", Json{{"source_type", "lack_of_energy"},
                                           {"source_name", state::Text(game.kelm_global(), "last_energy_event")}});
  ShowGift();
}

void PortTutorial::ResumeGift() {
  // A gift that a closed step left on offer outlives a quit: the shop is held for it again, until it is taken. A
  // coins-only economy has no energy to give, nor the energy packs' side of the shop the gift lies on.
  constexpr int kCoinsOnlyEconomy = 3;
  if (!shop_lock_ && game.rules.balance_type.value_or(kCoinsOnlyEconomy) != kCoinsOnlyEconomy &&
      state::Flag(game.kelm_global(), kGiftOwed, false)) {
    shop_lock_ = true;
    lock_step_ = 4;
  }
}

void PortTutorial::HoldAgain() {
  if (!shop_lock_) return;
  LockShop(true);
  // The shop opens on its page; held, it is not dragged, so it shows the free offer itself.
  game.port_common.ShopSetScrollPos(kShopPos);
  if (lock_step_ == 4) ShowGift();
  PlaceArrow();
}

void PortTutorial::ShowGift() {
  auto& e = engine();
  if (e.scene.Exists("tmr_shop_lot6")) e.timers.Stop("tmr_shop_lot6");
  const double gift = PortShop::TutorialGift(e.bridge());
  if (engine::Object* t = e.scene.Find("txt_shop_lot6_count")) {
    t->text_key.clear();
    t->text = state::NumText(gift);
  }
  if (engine::Object* t = e.scene.Find("txt_shop_lot6")) {
    t->text_key.clear();
    t->text = "FREE";
  }
  game.port_common.SetButtonColor("shop_lot6", "GREEN");
  game.port_common.SetButtonWidth("shop_lot6", std::nullopt);
  if (engine::Object* b = e.scene.Find("but_shop_lot6")) b->input = true;
}

void PortTutorial::OnFreeOffer() {
  const int step = lock_step_;
  LockShop(false);
  lock_step_ = 0;
  game.port_common.ShopMouseDown(step == 4 ? "free_tutorial" : "free");
  // The step closes with it, unless its close mark or the back key closed it already.
  if (current_ == step && !closing_) Hide();
}

void PortTutorial::TakePanels() {
  auto& e = engine();
  auto& b = e.bridge();
  b.PortRequest("energy_panel", "show");
  b.PortRequest("coins_panel", "show");
  if (!panels_taken_) {
    energy_handler_ = TakeDown(e, kEnergyPanel);
    coins_handler_ = TakeDown(e, kCoinsPanel);
    panels_taken_ = true;
  }
  Game* g = &game;
  engine::Handler open([g](const engine::PointerEvent&) {
    if (PortTutorial* t = Self(*g)) t->OpenShopForTutorial();
    return Json();
  });
  for (const char* p : {kEnergyPanel, kCoinsPanel, kButton}) e.scene.BindIfThere(p, engine::Trigger::Down, open);
  ShowPanelHolderWithItsWindows(game);
}

void PortTutorial::OpenShopForTutorial() {
  auto& e = engine();
  // The step on screen closes, and its follow-up comes over the shop; a step closed earlier by its mark left the
  // panels to bring the gift it was to lead to.
  const bool gift = current_ == 0 && gift_owed_;
  if (current_ != 0) Hide();
  gift_owed_ = false;
  e.bridge().PortRequest("shop", "show", "tutorial");
  if (OnPhone(e)) {
    e.bridge().Analytics("shop_action", Json{{"open_type", "opened"}});
    e.bridge().Analytics("shop_source", Json{{"source_type", "lack_of_energy"},
                                             {"source_name", state::Text(game.kelm_global(), "last_energy_event")}});
  }
  if (e.scene.Exists(kButton)) e.scene.Unbind(kButton, engine::Trigger::Down);
  if (panels_taken_) {
    e.scene.BindIfThere(kEnergyPanel, engine::Trigger::Down, energy_handler_);
    e.scene.BindIfThere(kCoinsPanel, engine::Trigger::Down, coins_handler_);
    panels_taken_ = false;
  }
  ShowPanelHolderWithItsWindows(game);
  if (gift) Show(4);
}

void PortTutorial::MouseDown(const std::string&) { Hide(); }

void PortTutorial::Hide() {
  auto& e = engine();
  shown_ = false;
  closing_ = current_ != 0;
  engine::Object* root = e.scene.Find(kRoot);
  if (root) root->input = false;
  if (current_ == 4)
    e.bridge().SetTutorialSteps(2);
  else if (current_ == 1)
    e.bridge().SetTutorialSteps(1);
  // The steps are stored at once; the gift they leave on offer is kept beside them, so that a quit before it is
  // taken does not throw it away. The free coins need no record: the free offer stays until it is taken.
  if (current_ == 4 && shop_lock_ && lock_step_ == 4) {
    game.kelm_global()[kGiftOwed] = true;
    // The menu level saves nothing on its own.
    if (game.common.SaveProfiles) game.common.SaveProfiles();
  }
  // A step that holds the shop leaves it held: only its free offer, the coins or the gift, releases it.
  if (!root) {
    EventAnimEnd("hide");
    return;
  }
  Game* g = &game;
  e.anim.Play(kRoot, engine::Keyframes::Of(engine::Prop::Alpha, 2, {{0, 1}, {PortTutorial::kFade, 0}}), [g] {
    if (PortTutorial* t = Self(*g)) t->EventAnimEnd("hide");
  });
}

void PortTutorial::EventAnimEnd(const std::string& id) {
  engine::Object* root = engine().scene.Find(kRoot);
  if (id == "show") {
    shown_ = true;
    if (root) root->input = true;
    // What the arrow names may have moved in while the step faded in (a panel, a window).
    PlaceArrow();
    return;
  }
  if (id != "hide") return;
  if (root) root->active = root->visible = root->input = false;
  const int was = current_;
  current_ = 0;
  closing_ = false;
  if (was < 1 || was > 4 || !kSteps[was - 1].follow_up) return;
  // The gift is shown over the shop alone: with none open (the step closed by its mark) it waits for the panels,
  // whose taps still open the shop for it.
  const PortShop* shop = engine().modules.Get<PortShop>(PortShop::kName);
  if (shop && shop->Shown())
    Show(kSteps[was - 1].follow_up);
  else
    gift_owed_ = panels_taken_;
}

}  // namespace curio::game
