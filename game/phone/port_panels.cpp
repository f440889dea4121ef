/*
 * Runs the energy and coins panels: their slides, amounts, fill bars and the energy countdown. A
 * balance message or a return from pause leads through a short delay to a fresh read of the
 * balance, which then redraws text and bar. One base class serves both panels and branches on
 * energy_, casting itself to the derived type where that one's state is needed. The shown_ flag
 * gates refreshes and ticks and turns true when the opening slide ends, not when Show is called.
 * Init has to run before Show, since it sets the cap and the subscriptions.
 */
#include "game/phone/port_panels.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/engine.hpp"
#include "game/phone/port_table.hpp"
#include "game/phone/port_tutorial.hpp"
#include "game/shell/messages.hpp"
#include "game/widgets/frame_layout.hpp"

namespace curio::game {

namespace {
constexpr const char* kPortRoot = "port_common";
constexpr const char* kOptions = "wnd_dialog_options";
constexpr const char* kShopWindow = "wnd_dialog_port_shop";
constexpr const char* kPanelHolder = "obj_panel_wrapper";
constexpr const char* kMenuRoom = "rm_menu";
constexpr const char* kPlayButton = "menu_button_play";
constexpr const char* kTimerHolder = "obj_timer_autoincriment";
constexpr const char* kTimerText = "txt_timer_autoincriment";
constexpr const char* kTimer = "tmr_timer_autoincriment";
constexpr int kCoinsOnly = 3;
constexpr double kUp = -434, kDown = -344;          // the slide's two ends
constexpr double kTimerOut = -200, kTimerIn = -38;  // the countdown holder's two ends
constexpr double kCoinsAside = -400;

enum class Axis { X, Y };

// Slides one coordinate of the position; the other stays where it is.
void Slide(engine::Engine& e, const std::string& object, Axis axis, double from, double to, std::function<void()> end) {
  const engine::Object* o = e.scene.Find(object);
  // With no object to move, the end callback runs at once, so state that waits for the slide's end
  // is still brought up to date.
  if (!o) {
    if (end) end();
    return;
  }
  engine::Keyframes k{engine::Prop::Pos, {}};
  if (axis == Axis::Y)
    k.Add(0, 3, {o->x, from}).Add(PortPanel::kSlide, 3, {o->x, to});
  else
    k.Add(0, 3, {from, o->y}).Add(PortPanel::kSlide, 3, {to, o->y});
  e.anim.Play(object, k, std::move(end));
}

// Without an alpha argument the object's present alpha is kept.
void SetFlags(engine::Engine& e, const std::string& name, bool on, std::optional<double> alpha = std::nullopt) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->active = o->visible = on;
    if (alpha) o->alpha = *alpha;
  }
}

// Attaches through an intermediate parent the way the windows expect: first the window, then the panels' one
// holder, which the port's scene lays above every window that hangs them.
void AttachVia(Game& game, const std::string& object, const char* window) {
  engine::Engine& e = game.engine;
  // If either end is missing, the object stays on its present parent and the holder's visibility
  // is not worked out again.
  if (!e.scene.Exists(object) || !e.scene.Exists(window)) return;
  e.scene.Attach(object, window);
  if (e.scene.Exists(kPanelHolder)) e.scene.Attach(object, kPanelHolder);
  ShowPanelHolderWithItsWindows(game);
}

// The bar's right end: columns 2 and 3 of the lattice, in every row, so that the lattice spans the bar drawn.
void SetFillPoints(engine::Engine& e, const std::string& frame, double a, double b) {
  // The y of each point is kept. Column 2 gets a and column 3 gets b, which makes the strip
  // between them the bar's right edge.
  for (int row = 0; row < 4; ++row)
    for (int col : {2, 3}) {
      const int i = engine::Grid::Index(row, col);
      engine::Point p = e.grid.GetPoint(frame, i);
      p.x = col == 2 ? a : b;
      e.grid.SetPoint(frame, i, p);
    }
}
}  // namespace

void ShowPanelHolderWithItsWindows(Game& game) {
  engine::Object* holder = game.engine.scene.Find(kPanelHolder);
  if (!holder) return;
  // Visibility is worked out afresh from the window stack and the current room, so this has to be
  // called after a change to either for the holder to follow it.
  const std::vector<std::string> stack = game.interface.widgets.window.Stack();
  const auto open = [&stack](const char* window) {
    return std::find(stack.begin(), stack.end(), window) != stack.end();
  };
  // A tutorial step that holds the panels points at them and hands their taps to the shop, wherever it comes.
  const PortTutorial* tutorial = game.engine.modules.Get<PortTutorial>(PortTutorial::kName);
  holder->visible = open(kOptions) || open(kShopWindow) || game.room.GetCurrent() == kMenuRoom ||
                    (tutorial && tutorial->PanelsTaken());
}

PortPanel::PortPanel(Game& game, const char* name, const char* prefix, bool energy)
    : PortModule(game, name), prefix_(prefix), energy_(energy), bus_(game.engine.bus) {}

PortPanel::~PortPanel() {
  if (refresh_sub_) bus_.Unsubscribe(refresh_sub_);
  Unsubscribe(pause_subs_);
  Unsubscribe(resume_subs_);
}

// The list is emptied as well, because Init and OnPauseShow take an empty list to mean that
// nothing is subscribed yet.
void PortPanel::Unsubscribe(std::vector<engine::Bus::SubId>& subs) {
  for (engine::Bus::SubId id : subs) bus_.Unsubscribe(id);
  subs.clear();
}

bool PortPanel::Off() const {
  if (!energy_) return false;
  // An economy type that is not known yet counts as coins-only, which keeps the energy panel off
  // until the type arrives.
  return game.rules.balance_type.value_or(kCoinsOnly) == kCoinsOnly;
}

double PortPanel::Amount() const {
  auto& b = engine().bridge();
  // A balance the bridge cannot give reads as 0.
  return (energy_ ? b.Energy() : b.Coins()).value_or(0);
}

void PortPanel::Init() {
  auto& e = engine();
  PortCommonHub& pc = game.port_common;
  pc.panel_shown[Name()] = [this] { return GetShowState(); };
  if (!energy_) {
    auto* coins = static_cast<PortCoinsPanel*>(this);
    pc.CoinsPanelShowShop = [coins] { coins->showshop(); };
    pc.CoinsPanelShowAfter = [coins] { coins->showafter(); };
  }
  // The hub callbacks above are registered even for a panel that is off; the scene setup and the
  // subscriptions below are skipped for it.
  if (Off()) return;
  if (!e.scene.Exists(kPortRoot)) e.log.Write(Name() + " Init not obj port_common");
  const std::string wrapper = Wrapper();
  if (e.scene.Exists(wrapper) && e.scene.Exists(kPortRoot)) e.scene.Attach(wrapper, kPortRoot);
  if (engine::Object* root = e.scene.Find(Root())) root->z = energy_ ? 8 : 80;
  // The bars are drawn over their boxes until the first amount sizes them.
  LayFramesOverTheirBoxes(e, Root(), [](const engine::Object&) { return GridPieces{}; });
  shown_ = false;
  if (energy_) {
    auto* self = static_cast<PortEnergyPanel*>(this);
    self->timer_shown_ = false;
    self->cap_ = e.bridge().EnergyMax().value_or(PortEnergyPanel::kDefaultCap);
    // SetAmount divides by the cap, so zero or a negative value falls back to the default.
    if (self->cap_ <= 0) self->cap_ = PortEnergyPanel::kDefaultCap;
  }
  // Destroy sets the id back to 0, so a repeated Init without Destroy keeps its one subscription
  // instead of refreshing twice per message.
  if (!refresh_sub_)
    refresh_sub_ = bus_.Subscribe(energy_ ? engine::bridge_msg::kEnergyUpdated : engine::bridge_msg::kCoinsUpdated,
                                  [this](const Json&) { Update(); });
  Game* g = &game;
  const std::string self_name = Name();
  // The handler finds the panel by name at the time of the tap instead of holding a pointer to it,
  // so a tap after the module has gone does nothing.
  e.scene.BindIfThere(Root(), engine::Trigger::Down, engine::Handler([g, self_name](const engine::PointerEvent&) {
                        if (auto* p = g->engine.modules.Get<PortPanel>(self_name)) p->MouseDown({});
                        return Json();
                      }));
  if (engine::Object* root = e.scene.Find(Root())) {
    const auto& s = e.settings;
    // On Android the root is scaled by application size over screen size, for example 2048 over
    // 1024 gives 2; elsewhere the port's rescale is used if the hub has one.
    if (s.platform == "android" && s.screen_width > 0 && s.screen_height > 0) {
      root->sx = s.app_width / s.screen_width;
      root->sy = s.app_height / s.screen_height;
    } else if (game.port_common.GetRescaleParam) {
      const PortRescale r = game.port_common.GetRescaleParam();
      root->sx = r.scale_x;
      root->sy = r.scale_y;
    }
  }
  if (energy_)
    if (engine::Object* w = e.scene.Find(wrapper)) w->z = 8;
  if (pause_subs_.empty())
    for (const char* m : {notify::kShowPause, notify::kApplicationPaused})
      pause_subs_.push_back(bus_.Subscribe(m, [this](const Json&) { OnPauseShow(); }));
}

void PortPanel::OnPauseShow() {
  // Two messages can announce the same pause. The second finds the list filled and adds nothing,
  // so the return is handled once.
  if (!resume_subs_.empty()) return;
  for (const char* m : {engine::bridge_msg::kLoadingComplete, notify::kApplicationResumed})
    resume_subs_.push_back(bus_.Subscribe(m, [this](const Json&) { OnPauseResume(); }));
}

void PortPanel::OnPauseResume() {
  if (Off()) return;
  // The first of the two resume messages drops both subscriptions; the next pause sets them up
  // again.
  Unsubscribe(resume_subs_);
  const double amount = Amount();
  // The amount is drawn at once here, even if the panel is not shown, whereas the Update below
  // waits for its timer and skips a hidden panel.
  SetAmount(amount);
  if (energy_ && amount >= static_cast<PortEnergyPanel*>(this)->cap_) {
    // Full while away: no countdown to show (its timer runs on and finds nothing to count).
    SetFlags(engine(), kTimerHolder, false, 0.0);
    return;
  }
  Update();
}

void PortPanel::Destroy() {
  if (refresh_sub_) bus_.Unsubscribe(refresh_sub_);
  refresh_sub_ = 0;
  Unsubscribe(pause_subs_);
  Unsubscribe(resume_subs_);
}

// This is false while the opening slide still runs, and also when the scene that held the root has
// gone.
bool PortPanel::GetShowState() const { return shown_ && engine().scene.Exists(Root()); }

// Writes the amount, cut to a whole number, and moves the bar's right end. With a cap of 1000, 250
// energy gives 0.25 * 120 = 30: the fill's last strip runs from 29 to 30 and the shine from 30 to
// 43. Energy above the cap draws a full bar, and coins have no cap, so their bar is full at
// whatever amount.
void PortPanel::SetAmount(double amount) {
  auto& e = engine();
  if (engine::Object* t = e.scene.Find(Obj("txt_"))) {
    t->text_key.clear();
    t->text = std::to_string(static_cast<long long>(amount));
  }
  double width = kFullWidth;
  if (energy_) {
    const double cap = static_cast<PortEnergyPanel*>(this)->cap_;
    width = std::clamp(amount / cap * kFullWidth, 0.0, kFullWidth);
  }
  SetFillPoints(e, Obj("grd_") + "_3_fill", width - 1, width);
  SetFillPoints(e, Obj("grd_") + "_3_shine", width, width + 13);
}

void PortPanel::Show(const Json&) {
  auto& e = engine();
  if (Off()) return;
  e.log.Write(Name() + " -> public.Show");
  engine::Object* root = e.scene.Find(Root());
  if (!root) return;
  // A panel set up while it was off (before the economy's type was known) still hangs in the port's layers,
  // above the economy tutorial that points at it.
  const std::string wrapper = Wrapper();
  if (e.scene.Exists(wrapper) && e.scene.Exists(kPortRoot) && e.scene.ParentName(wrapper) != kPortRoot) {
    e.scene.Attach(wrapper, kPortRoot);
    if (energy_) e.scene.At(wrapper).z = 8;
  }
  // The root must be visible before the slide starts. Its input is turned on by EventAnimEnd once
  // the slide is over.
  root->active = root->visible = true;
  root->alpha = 1;
  // The x has to be set before Slide is called, because Slide reads it to build both keyframes and
  // would otherwise hold the panel at the old place.
  if (!energy_ && game.rules.balance_type == kCoinsOnly) {
    root->x = kCoinsAside;
    root->z = 999;
  }
  const double amount = Amount();
  SetAmount(amount);
  if (energy_) {
    auto* self = static_cast<PortEnergyPanel*>(this);
    // At or above the cap there is nothing to count down to, so the holder is hidden. Below it the
    // holder is put straight at its inner end, and ticking starts when the panel's own slide ends.
    if (amount >= self->cap_) {
      SetFlags(e, kTimerHolder, false, 0.0);
      self->timer_shown_ = false;
      self->StopTick();
    } else {
      SetFlags(e, kTimerHolder, true, 1.0);
      if (engine::Object* h = e.scene.Find(kTimerHolder)) h->x = kTimerIn;
      self->timer_shown_ = true;
    }
  }
  Game* g = &game;
  const std::string self_name = Name();
  Slide(e, Root(), Axis::Y, kUp, kDown, [g, self_name] {
    if (auto* p = g->engine.modules.Get<PortPanel>(self_name)) p->EventAnimEnd("show");
  });
  const std::string room = game.room.GetCurrent();  // the room on screen (the menu level records none)
  // Outside the menu the panel moves from the port root to the options window, if that window
  // exists; otherwise it stays where it was.
  if (room != kMenuRoom) AttachVia(game, Root(), kOptions);
}

void PortPanel::Hide() {
  auto& e = engine();
  ShowPanelHolderWithItsWindows(game);
  // Cleared before the slide, so a balance message that comes while the panel leaves is ignored.
  // Input goes off at once too, while the picture stays visible until the slide ends.
  shown_ = false;
  engine::Object* root = e.scene.Find(Root());
  if (!root) return;
  root->input = false;
  Game* g = &game;
  const std::string self_name = Name();
  Slide(e, Root(), Axis::Y, kDown, kUp, [g, self_name] {
    if (auto* p = g->engine.modules.Get<PortPanel>(self_name)) p->EventAnimEnd("hide");
  });
}

// Finishes what the slides began, so the flags change when the movement is over. Ids other than
// the four handled here are ignored.
void PortPanel::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  engine::Object* root = e.scene.Find(Root());
  if (id == "show") {
    // Must come before Tick, which returns at once while shown_ is false.
    shown_ = true;
    if (energy_) static_cast<PortEnergyPanel*>(this)->Tick();
    if (root) root->input = root->active = root->visible = true;
  } else if (id == "hide") {
    shown_ = false;
    if (root) root->input = root->active = root->visible = false;
  } else if (energy_ && (id == "show_timer" || id == "hide_timer")) {
    auto* self = static_cast<PortEnergyPanel*>(this);
    const bool in = id == "show_timer";
    // Set before Tick for the same reason: Tick also checks this flag.
    self->timer_shown_ = in;
    if (in)
      self->Tick();
    else
      self->StopTick();
    SetFlags(e, kTimerHolder, in, in ? 1.0 : 0.0);
  }
}

void PortPanel::MouseDown(const std::string&) {
  auto& e = engine();
  if (!energy_) {
    // The page is chosen before the request, because the shop reads it when its dialog opens. The
    // energy panel leaves the page as it is.
    if (game.port_common.SetShopPage) game.port_common.SetShopPage("coins");
  }
  e.bridge().PortRequest("shop", "show");
  if (!energy_ && OnPhone(e)) {
    const std::string room = game.room.GetCurrent();  // the room on screen (the menu level records none)
    e.bridge().Analytics("shop_action", Json{{"open_type", "opened"}});
    e.bridge().Analytics("shop_source",
                         Json{{"source_type", "lobby"}, {"source_name", room == kMenuRoom ? "main_screen" : "menu"}});
  }
}

void PortPanel::Update() {
  if (!shown_ || Off()) return;
  Game* g = &game;
  const std::string self_name = Name();
  // The balance is read and drawn after 0.3 s, not at the message itself. Off and hidden panels do
  // not start this timer.
  const std::string timer = StartPortTimer(engine(), "tmr_port_panel_update_", kSlide, [g, self_name] {
    if (auto* p = g->engine.modules.Get<PortPanel>(self_name)) p->Refresh();
  });
  // The panels show over the options and the shop, which pause the game: their balance is read all the same.
  if (engine::Object* t = engine().scene.Find(timer)) {
    t->pausable = false;
    engine().timers.Play(*t);
  }
}

void PortPanel::Refresh() {
  auto& e = engine();
  const double amount = Amount();
  const char* kind = energy_ ? "energy" : "coins";
  // The balance event is sent for the panel whose kind matches the economy's type, so the other
  // panel redraws without reporting.
  if (e.bridge().EconomyType().value_or("") == kind)
    e.bridge().NamedEvent("currentBalance",
                          Json{{"energy_type", kind}, {"energy_count", static_cast<long long>(amount)}});
  SetAmount(amount);
  if (energy_) {
    auto* self = static_cast<PortEnergyPanel*>(this);
    // Stopping and ticking again rereads the time to the next refill and starts a new second from
    // now.
    self->StopTick();
    self->Tick();
  }
}

// ---- energy: the countdown ----

std::string PortEnergyPanel::Countdown(double seconds) {
  // Fractions are cut off and minutes may pass 59: 125.9 gives 02:05 and 3725 gives 62:05.
  const long long t = seconds < 0 ? 0 : static_cast<long long>(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", t / 60, t % 60);
  return buf;
}

// Keeps itself going: the one-second timer's end calls Tick again, which rereads the remaining
// time from the bridge instead of counting down itself. The chain ends when either flag is false
// or StopTick stops the timer. The timer is created and bound once, then replayed.
void PortEnergyPanel::Tick() {
  auto& e = engine();
  if (!shown_ || !timer_shown_) return;
  if (engine::Object* t = e.scene.Find(kTimerText)) {
    t->text_key.clear();
    t->text = Countdown(e.bridge().EnergyNextIn().value_or(0));
  }
  if (!e.scene.Exists(kTimer)) {
    e.timers.Create(kTimer, e.scene.Exists(kTimerHolder) ? kTimerHolder : engine::Scene::kInterface, 1);
    Game* g = &game;
    e.scene.Bind(kTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                   if (auto* p = g->engine.modules.Get<PortEnergyPanel>(kName)) p->Tick();
                   return Json();
                 }));
  }
  e.timers.Play(kTimer);
}

void PortEnergyPanel::StopTick() {
  auto& e = engine();
  if (e.scene.Exists(kTimer)) e.timers.Stop(kTimer);
}

// Slides the countdown in. The flag and the first tick wait for EventAnimEnd with "show_timer".
void PortEnergyPanel::ShowTimer() {
  auto& e = engine();
  if (timer_shown_) return;
  SetFlags(e, kTimerHolder, true, 1.0);
  Game* g = &game;
  Slide(e, kTimerHolder, Axis::X, kTimerOut, kTimerIn, [g] {
    if (auto* p = g->engine.modules.Get<PortEnergyPanel>(kName)) p->EventAnimEnd("show_timer");
  });
}

// The countdown keeps ticking while it slides out; EventAnimEnd stops it and hides the holder.
void PortEnergyPanel::HideTimer() {
  auto& e = engine();
  if (!timer_shown_) return;
  Game* g = &game;
  Slide(e, kTimerHolder, Axis::X, kTimerIn, kTimerOut, [g] {
    if (auto* p = g->engine.modules.Get<PortEnergyPanel>(kName)) p->EventAnimEnd("hide_timer");
  });
}

// ---- coins: around the shop ----

void PortCoinsPanel::showshop() {
  auto& e = engine();
  AttachVia(game, Root(), kShopWindow);
  if (engine::Object* root = e.scene.Find(Root())) {
    root->visible = true;
    // The scale that Init gave the root is dropped while it hangs by the shop window.
    root->sx = root->sy = 1;
  }
}

void PortCoinsPanel::showafter() {
  auto& e = engine();
  const std::string room = game.room.GetCurrent();  // the room on screen (the menu level records none)
  if (room != kMenuRoom) {
    AttachVia(game, Root(), kOptions);
    return;
  }
  // The show's slide moves the root's y from where the root stands: placed aside first, it keeps its x.
  engine::Object* root = e.scene.Find(Root());
  if (root) {
    root->x = kCoinsAside;
    root->z = 999;
  }
  // Hide followed by show replays the panel's entrance through the platform's request path.
  e.bridge().PortRequest("coins_panel", "hide");
  e.bridge().PortRequest("coins_panel", "show");
  // The root is looked up again because the requests stand between this use and the earlier
  // pointer. The position is then written once more for the play button, the parent it gets next.
  if ((root = e.scene.Find(Root()))) {
    root->visible = true;
    root->x = kCoinsAside;
    root->y = 0;
    root->z = 999;
  }
  AttachVia(game, Root(), kPlayButton);
}

}  // namespace curio::game
