/*
 * Gives the HUD buttons their looks: presses go to the button's core, hovering fades the
 * highlights, and each button is placed for normal or wide screens. Plain buttons are driven by
 * their Look record, and the guide button overrides its hover and placement. The hint and skip
 * looks add a recharge display driven by a timer: arming it sets the wait, its end calls Tick, and
 * showing a hidden button catches up on a wait still pending. The hover and timer handlers of the
 * looks find their module by name when they fire, so they may outlive it.
 */
#include "game/screen/hud_button_impl.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/printf.h>

#include "game/shell/cursors.hpp"
#include "game/widgets/hud_button.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
// Whole frames are cut down from values that carry rounding of their own.
constexpr double kCutSlack = 1e-9;

// Starts from the present alpha and takes time in proportion to the way left, so a hover broken
// off midway turns back without a jump: at alpha 0.25, fading out takes a quarter of the full time
// and fading in three quarters.
void FadeParticles(Game& game, const std::string& name, bool in) {
  auto& e = game.engine;
  engine::Object* o = e.scene.Find(name);
  if (!o || e.settings.performance_mode) return;
  const double a = o->alpha;
  const double full = game.interface.MOUSE_OVER_ANIM_TIME;
  engine::Keyframes k{engine::Prop::Alpha, {}};
  if (in)
    k.Add(0, 0, {a}).Add((1 - a) * full, 2, {1});
  else
    k.Add(0, 0, {a}).Add(a * full, 1, {0});
  e.anim.Play(name, k);
}
}  // namespace

void HoverHighlight(Game& game, const std::string& sender, const std::string& sprite, const std::string& particles,
                    bool in) {
  if (in)
    game.interface.ButtonMouseEnterAnim(sender, "", sprite);
  else
    game.interface.ButtonMouseLeaveAnim(sender, "", sprite);
  if (!particles.empty()) FadeParticles(game, particles, in);
}

// A control missing from the scene is ignored. The handlers keep copies of the names and pass on
// the object that received the event as the sender.
void BindHoverHighlight(Game& game, const std::string& control, const std::string& sprite,
                        const std::string& particles) {
  auto& scene = game.engine.scene;
  engine::Object* o = scene.Find(control);
  if (!o) return;
  Game* g = &game;
  for (const bool in : {true, false})
    engine::Scene::Bind(*o, in ? engine::Trigger::Enter : engine::Trigger::Leave,
                        engine::Handler([g, sprite, particles, in](const engine::PointerEvent& ev) {
                          HoverHighlight(*g, ev.object, sprite, particles, in);
                          return engine::Json();
                        }));
}

// ---- the guide, lock, map, menu and reset looks ----

HudButtonImpl::HudButtonImpl(Game& game, std::string name, Look look)
    : WidgetImpl(game, std::move(name)), look_(look) {}

// The hover handlers are bound only when the look names a highlight sprite; without one MouseEnter
// and MouseLeave are not reached from here, even if particles are set.
void HudButtonImpl::Init() {
  DIRECTION = look_.direction;
  POSITION = look_.position;
  if (look_.places_itself) WIDESCREEN_UPDATE = false;
  BindButtonInput(game, look_.input, CoreName());
  auto& scene = engine().scene;
  engine::Object* o = look_.focus ? scene.Find(look_.input) : nullptr;
  if (!o) return;
  const std::string name = Name();
  Game& g = game;
  for (const bool in : {true, false})
    engine::Scene::Bind(*o, in ? engine::Trigger::Enter : engine::Trigger::Leave,
                        engine::Handler([&g, name, in](const engine::PointerEvent& ev) {
                          // The call goes through the virtual methods, so the guide button's own
                          // hover runs from this same binding.
                          if (auto* look = g.engine.modules.Get<HudButtonImpl>(name)) {
                            if (in)
                              look->MouseEnter(ev.object);
                            else
                              look->MouseLeave(ev.object);
                          }
                          return engine::Json();
                        }));
}

void HudButtonImpl::MouseEnter(const std::string& sender) {
  // The sprite names may be null, and a std::string must not be built from a null pointer, so an
  // empty name stands in.
  HoverHighlight(game, sender, look_.focus ? look_.focus : "", look_.particles ? look_.particles : "", true);
}

void HudButtonImpl::MouseLeave(const std::string& sender) {
  HoverHighlight(game, sender, look_.focus ? look_.focus : "", look_.particles ? look_.particles : "", false);
}

void HudButtonImpl::WideScreenUpdate() {
  engine::Object* root = game.engine.scene.Find(Name());
  if (!root) return;
  // The direction's sign picks the edge: for the menu button at 942 with direction 1, an offset of
  // 171 gives 1113. Missing values count as 0.
  root->x = POSITION.value_or(0) + DIRECTION.value_or(0) * widget_util::WideOffset(game.engine);
}

namespace {
constexpr const char* kGuideIcons = "spr_int_button_guide_icons";
constexpr const char* kGuideOpen = "spr_int_button_guide_open";
constexpr const char* kGuideClose = "spr_int_button_guide_close";
constexpr const char* kGuideGlow = "pfx_int_button_guide_focus";
constexpr const char* kEnterSound = "audio/aud_buttonmap_enter";
constexpr const char* kLeaveSound = "audio/aud_buttonmap_leave";

}  // namespace

void BookHover(Game& game, const std::string& sender, const std::string& focus, const BookPictures& book, bool in) {
  auto& anim = game.engine.anim;
  HoverHighlight(game, sender, focus, "", in);
  // Entering and leaving use different easing kinds, the same pair for all three pictures.
  const int kind = in ? 3 : 1;
  const double shown = in ? 1 : 0;
  anim.Fade(book.open, 1 - shown, shown, HudButtonImpl::MOUSE_OVER_ANIM_TIME, kind);
  anim.Fade(book.glow, 1 - shown, shown, HudButtonImpl::MOUSE_OVER_ANIM_TIME, kind);
  anim.Fade(book.closed, shown, 1 - shown, HudButtonImpl::MOUSE_OVER_ANIM_TIME, kind);
  game.cmn.PlayAudio("sfx", in ? kEnterSound : kLeaveSound, 0, 0, std::nullopt);
}

// Sets fixed places instead of using the direction and position of the Look. The icons are hidden
// by alpha alone.
void IntButtonGuideImpl::WideScreenUpdate() {
  auto& e = engine();
  const bool wide = widget_util::WideScreen(e);
  if (engine::Object* root = e.scene.Find(Name())) root->x = wide ? 983 : 954;
  if (engine::Object* icons = e.scene.Find(kGuideIcons)) icons->alpha = wide ? 1 : 0;
  if (engine::Object* area = e.scene.Find(look_.input)) {
    // Starts from the area's own input rectangle, or its plain one if none was set, so x and width
    // are kept. On a wide screen the area spans y -120 to 20, otherwise -25 to 25.
    engine::Rect r = area->input_rect.value_or(area->rect);
    r.y = wide ? -120 : -25;
    r.h = wide ? 140 : 50;
    area->input_rect = r;
  }
}

void IntButtonGuideImpl::MouseEnter(const std::string& sender) {
  BookHover(game, sender, look_.focus, {kGuideOpen, kGuideGlow, kGuideClose}, true);
}

void IntButtonGuideImpl::MouseLeave(const std::string& sender) {
  BookHover(game, sender, look_.focus, {kGuideOpen, kGuideGlow, kGuideClose}, false);
}

// ---- the hint and skip looks ----

RechargeLook::RechargeLook(Game& game, std::string name, std::string kind, std::vector<std::string> presses)
    : RechargeButtonImpl(game, std::move(name)),
      kind_(std::move(kind)),
      presses_(std::move(presses)),
      core_name_(CoreName()),
      timer_(Obj("tmr", "reload_anim")) {}

// For the hint button, "tmr" and "reload_anim" give tmr_int_button_hint_reload_anim. The
// constructor builds timer_ through this, so kind_ must stay declared before timer_.
std::string RechargeLook::Obj(const char* prefix, const char* suffix) const {
  return fmt::sprintf("%s_int_button_%s_%s", prefix, kind_, suffix);
}

RechargeButton* RechargeLook::Core() const { return core_.Get(game.engine.modules, core_name_); }

// A full time of 60 makes a frame 1/24 long, so 30 gives frame 720. The slack keeps a quotient
// just under 720 from being cut to 719. The result is not limited to the frame count, and full
// must not be zero.
int RechargeLook::Frame(double elapsed, double full) {
  return static_cast<int>(std::floor(elapsed / (full / kFrames) + kCutSlack));
}

void RechargeLook::Init() {
  WIDESCREEN_UPDATE = false;
  auto& e = engine();
  // Bound by the core's name, and shared by all the press areas.
  const engine::Handler press = engine::Handler::Named(CoreName() + ".MouseDown");
  for (const std::string& p : presses_) {
    engine::Object* o = e.scene.Find(p);
    if (!o) continue;
    engine::Scene::Bind(*o, engine::Trigger::Down, press);
    BindHoverHighlight(game, p, Obj("spr", "button_focus"), Obj("pfx", "button_focus"));
  }
  if (engine::Object* coin = e.scene.Find(Obj("txt", "impl_coin"))) {
    const std::optional<double> price = e.bridge().Cost(kind_);
    coin->text_key.clear();
    // The price is written without trailing zeros, so 50.0 shows as 50; with no price known the
    // text is left empty.
    coin->text = price ? fmt::sprintf("%g", *price) : std::string();
  }
}

void RechargeLook::WideScreenUpdate() {
  engine::Object* root = engine().scene.Find(Name());
  if (!root) return;
  const bool wide = widget_util::WideScreen(engine());
  root->x = wide ? 1122 : 954;
  root->y = wide ? 734 : 690;
}

void RechargeLook::ShowAnim(const std::string& id) {
  const std::string core = CoreName();
  auto& e = engine();
  // A hidden button may be in the middle of one long wait, so its display is stale. The flag is
  // cleared before Tick, because a Tick that arms the timer again sets it anew.
  if (held_) {
    held_ = false;
    Tick();
  }
  e.anim.Fade(core, 0, 1, SHOW_ANIM_TIME, 3, widget_util::Reporter(game, core, id));
}

// Leaves the tick timer alone; the next arming sees whether the button is visible and chooses the
// wait.
void RechargeLook::HideAnim(const std::string& id) {
  const std::string core = CoreName();
  auto& e = engine();
  e.anim.Fade(core, 1, 0, SHOW_ANIM_TIME, 3, widget_util::Reporter(game, core, id));
}

// A named type rather than a lambda, so that TickBound can recognise it inside the stored handler.
struct RechargeLook::TickOnEnd {
  Game* game;
  std::string look;
  // The look is found by its name at every end, as the timer may outlive it; only the cast is kept.
  KeptCast<RechargeLook> cast;
  engine::Json operator()(const engine::PointerEvent&) const {
    if (RechargeLook* l = cast.Get(game->engine.modules, look)) l->Tick();
    return engine::Json();
  }
};

bool RechargeLook::TickBound(const engine::Object& timer) const {
  const auto it = timer.triggers.find(engine::Trigger::End);
  if (it == timer.triggers.end()) return false;
  // target gives null when the handler holds some other callable, which then counts as not bound.
  const TickOnEnd* bound = it->second.fn.target<TickOnEnd>();
  return bound && bound->game == &game && bound->look == Name();
}

void RechargeLook::ArmTick() { ArmTick(Core()); }

void RechargeLook::ArmTick(RechargeButton* core) {
  auto& e = engine();
  engine::Object* timer = e.scene.Find(timer_);
  if (!timer) {
    // The timer hangs under the look's own object, or under the core's when the look's is not in
    // the scene.
    e.timers.Create(timer_, e.scene.Exists(Name()) ? Name() : core_name_);
    timer = &e.scene.At(timer_);
  }
  const engine::Object* root = e.scene.Find(core_name_);
  // Holding needs the core, since only it knows the time left; without it the timer runs at the
  // minimum interval even if the button is hidden.
  held_ = root && !root->visible && core;
  // The minimum also bounds the held wait, so a recharge with no time left still gets a proper
  // interval.
  timer->duration =
      held_ ? std::max(RechargeButton::GetTimeMin(), core->GetTimeRemain()) : RechargeButton::GetTimeMin();
  // One tick timer per look: arming it again replaces the pending tick. Its end stays bound from the first arming
  // on, until the timer is made anew.
  if (!TickBound(*timer))
    engine::Scene::Bind(*timer, engine::Trigger::End, engine::Handler(TickOnEnd{&game, Name(), {}}));
  e.timers.Play(*timer);
}

void RechargeLook::StopTick() {
  // Cleared along with the timer, or the next ShowAnim would run a Tick for a wait that was called
  // off.
  held_ = false;
  if (engine().scene.Exists(timer_)) engine().timers.Stop(timer_);
}

// Matches anywhere in the dialog's id, so a short part can also hit other bubbles, and an empty
// one hits them all.
void RechargeLook::HideBubble(const char* part) {
  if (game.interface.dialog_id.find(part) != std::string::npos) game.interface.DialogHide(Json::object());
}

}  // namespace curio::game
