/*
 * Slides a spell panel in and out, wires its pointer handlers and optional interface operations,
 * and tracks the chosen spell and the gauge. The pointer handlers and animation ends hold the Game
 * instead of the widget and find the widget again through Live, so they skip its work once it is
 * gone. Gaining a symbol and counting it are separate: ScalepanelGetSymbol only plays the flight
 * and the fill, while ScalepanelIncrease changes the gauge and lights a spell. The interface is
 * locked before each slide, and the slide's end unlocks it unless the caller asked to keep the
 * lock or a longer chain follows.
 */
#include "game/screen/int_scalepanel.hpp"

#include "game/screen/mod_interface_impl.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShowSound = "audio/aud_clue_show";
constexpr const char* kHideSound = "audio/aud_clue_hide";
constexpr const char* kTransporter = "kelm_interface_transporter";
// kFillTime is both the length of the symbol's fade and the wait before the gauge jumps to its new
// level; kFillHold is the pause on that new level before the panel leaves.
constexpr double kFillTime = 2.0, kFillHold = 1.0, kCurveStep = 0.012, kSymbolEndScale = 0.2;
// Indexed by spell number minus one, so the order must follow the button numbers: button 3 takes
// entry 2, SPELL_SLEEP.
constexpr int kSpellCursors[] = {SPELL_EXPLOSION, SPELL_FLY, SPELL_SLEEP, SPELL_HEAL};

IntScalepanel* Live(Game& g) { return g.engine.modules.Get<IntScalepanel>(IntScalepanel::kName); }

// Gives 0 when there is no common track; SpellUse then looks for an operation named use_spell0_
// and the spell number.
int ChapterOf(Game& g) {
  const Json* common = state::TrackCommon(g.kelm_global(), g.prg.current);
  return common ? tools::ChapterNumber(state::Text(*common, "chapter")) : 0;
}
}  // namespace

IntScalepanel::IntScalepanel(Game& game) : Widget(game, kName) {
  // The hint rules and the bot reach the panel by name too.
  Publish("ScalepanelShow", [this](const engine::Args&) {
    ScalepanelShow();
    return Json();
  });
  // Turns true only when the slide in has ended, because SlideEnd sets shown_, not ScalepanelShow.
  Publish("IsScalepanelShown", [this](const engine::Args&) { return Json(IsScalepanelShown()); });
  Publish("ScalepanelIncrease", [this](const engine::Args&) {
    ScalepanelIncrease();
    return Json();
  });
}

// Objects already in the scene are kept and only missing ones are created, but the widget's own
// state starts afresh on each call.
void IntScalepanel::Init(int z) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
  Game& g = game;
  Subscribe(Command_Interface_UpdateTextures, [&g](const Json&) {
    if (auto* w = Live(g)) w->WideScreenUpdate();
  });
  shown_ = false;
  chosen_ = 0;
  gauge_ = {};
  // Only a panel created here is put at kHiddenX; an existing one keeps its place.
  if (!scene.Exists(kPanel)) scene.Create(kPanel, Name()).x = kHiddenX;
  widget_util::OnPointer(scene, kShow, engine::Trigger::Down, [&g] {
    if (auto* w = Live(g)) w->ScalepanelShow();
  });
  widget_util::OnPointer(scene, kHide, engine::Trigger::Down, [&g] {
    if (auto* w = Live(g)) w->ScalepanelHide();
  });
  widget_util::OnPointer(scene, kCarrier, engine::Trigger::Drop, [&g] {
    if (auto* w = Live(g)) w->SpellUse();
  });
  for (int n = 1; n <= 4; ++n) {
    // The handlers run long after the loop has ended, so n and name are captured by copy.
    widget_util::OnPointer(scene, Button(n), engine::Trigger::Down, [&g, n] {
      if (auto* w = Live(g)) w->SpellClick(n);
    });
    const std::string name = tools::kSpells[static_cast<size_t>(n - 1)].name;
    widget_util::OnPointer(scene, Button(n), engine::Trigger::Enter, [&g, name] {
      g.engine.cursor.Set(CURSOR_HAND);
      g.int_.PopupShow("pop_" + name, {});
    });
    widget_util::OnPointer(scene, Button(n), engine::Trigger::Leave, [&g] {
      g.engine.cursor.Set(CURSOR_DEFAULT);
      g.int_.PopupHide();
    });
  }
  // These hooks look the panel up at call time, so without it they do nothing and
  // IsScalepanelShown answers false.
  OptionalIntOps& h = OptionalInt(game);
  h.ScalepanelShow = [&g] {
    if (auto* w = Live(g)) w->ScalepanelShow();
  };
  h.IsScalepanelShown = [&g] {
    auto* w = Live(g);
    return w && w->IsScalepanelShown();
  };
  h.ScalepanelSetActive = [&g](bool on) {
    if (auto* w = Live(g)) w->ScalepanelSetActive(on);
  };
  // Without a panel the callback runs at once, so a caller's chain that waits for the symbol still
  // goes on.
  h.ScalepanelGetSymbol = [&g](const std::string& symbol, Callback func_exec) {
    if (auto* w = Live(g))
      w->ScalepanelGetSymbol(symbol, std::move(func_exec));
    else if (func_exec)
      func_exec();
  };
  h.ScalepanelIncrease = [&g] {
    if (auto* w = Live(g)) w->ScalepanelIncrease();
  };
  h.ScalepanelSpellUnavailable = [&g](int n) {
    if (auto* w = Live(g)) w->ScalepanelSpellUnavailable(n);
  };
  WideScreenUpdate();
}

// Moves the root and not the panel, so kHiddenX and kShownX hold at any screen width: an offset of
// 60 puts the root at x = -60.
void IntScalepanel::WideScreenUpdate() {
  if (engine::Object* r = engine().scene.Find(Name())) r->x = -widget_util::WideOffset(engine());
}

void IntScalepanel::ScalepanelSetActive(bool on) { widget_util::SetState(engine(), Name(), on, on, on); }

// Starts from the panel's present x, so a slide begun halfway goes on from there without a jump; y
// is held.
void IntScalepanel::Slide(double to, std::function<void()> end) {
  auto& e = engine();
  engine::Object& p = e.scene.At(kPanel);
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, 3, {p.x, p.y}).Add(kSlideTime, 3, {to, p.y});
  e.anim.Play(kPanel, k, std::move(end));
}

// The hide control and the spell buttons take input only while the panel is out, so both follow
// shown_ here.
void IntScalepanel::SlideEnd(bool shown, bool keep_locked) {
  if (!keep_locked) game.int_.Lock(false);
  shown_ = shown;
  widget_util::SetInput(engine(), kHide, shown_);
  widget_util::SetInput(engine(), kButtons, shown_);
}

// shown_ stays false until SlideEnd, and the interface lock covers the time in between.
void IntScalepanel::ScalepanelShow() {
  if (shown_) return;
  game.int_.Lock(true);
  Game& g = game;
  Slide(kShownX, [&g] {
    if (auto* w = Live(g)) w->SlideEnd(true, false);
  });
  Sfx(game, kShowSound);
}

void IntScalepanel::ScalepanelHide(bool keep_locked) {
  if (!shown_) return;
  game.int_.Lock(true);
  Game& g = game;
  Slide(kHiddenX, [&g, keep_locked] {
    if (auto* w = Live(g)) w->SlideEnd(false, keep_locked);
  });
  Sfx(game, kHideSound);
}

// Expects n from 1 to 4, as bound in Init. The hover popup is closed because the pointer now
// carries the spell.
void IntScalepanel::SpellClick(int n) {
  chosen_ = n;
  engine().cursor.Set(kSpellCursors[n - 1]);
  game.int_.PopupHide();
}

void IntScalepanel::SpellUse() {
  if (chosen_ == 0) return;
  auto& e = engine();
  // A drop on the button of an available spell changes the choice to that spell and casts nothing.
  for (int n = 1; n <= 4; ++n)
    if (gauge_.Available(n) && e.scene.HitTest(kCarrier, Button(n))) {
      chosen_ = n;
      e.cursor.Set(kSpellCursors[n - 1]);
      return;
    }
  game.interface.DialogTaskHide();
  game.interface.TutorialHide(false);
  // In room "rm_a", chapter 2, spell 3 this gives "rm_a.use_spell2_3". A room reacts to a spell by
  // having such an operation; otherwise the drop counts as a wrong apply.
  const std::string op =
      game.room.GetCurrent() + ".use_spell" + std::to_string(ChapterOf(game)) + "_" + std::to_string(chosen_);
  if (e.modules.Resolves(op))
    e.modules.CallNamed(op);
  else
    game.cmn.WrongApply();
  e.cursor.Set(CURSOR_DEFAULT);
}

void IntScalepanel::SetCrop(double y) {
  engine::Object* o = engine().scene.Find(kGauge);
  if (!o) return;
  // The first crop starts from the object's own rectangle, later ones from the crop before, so
  // only y ever changes.
  engine::Rect c = o->more->crop ? *o->more->crop : o->rect;
  c.y = y;
  o->more.edit().crop = c;
}

void IntScalepanel::ScalepanelIncrease() {
  auto& e = engine();
  const int n = gauge_.Increase();
  SetCrop(tools::Gauge::Crop(gauge_.fullness()));
  // 0 means that this step made no spell available: going from fullness 2 to 3 only moves the
  // crop.
  if (n == 0) return;
  widget_util::SetAlpha(e, AvailableAnim(n), 1);
  e.anim.PlayFrames(AvailableAnim(n), {}, {}, {}, true);
  widget_util::SetInput(e, Button(n), true);
}

void IntScalepanel::ScalepanelSpellUnavailable(int n) {
  // Numbers without a button are ignored before any object name is built from them.
  if (n < 1 || n > 4) return;
  auto& e = engine();
  widget_util::SetAlpha(e, AvailableAnim(n), 0);
  e.anim.StopFrames(AvailableAnim(n));
  widget_util::SetAlpha(e, UsedAnim(n), 1);
  e.anim.PlayFrames(UsedAnim(n), {}, {}, {}, true);
  widget_util::SetInput(e, Button(n), false);
  gauge_.UseUp(n);
  // Hides with the lock kept, so whoever used up the spell has to unlock the interface afterwards.
  // A panel that is already hidden returns before it locks.
  ScalepanelHide(true);
}

// Chains slide in, flight, fill, hold and slide out. func_exec is handed to the symbol's fade, so
// it does not wait for the hold or for the panel to leave.
void IntScalepanel::ScalepanelGetSymbol(const std::string& symbol, Callback func_exec) {
  auto& e = engine();
  if (!e.scene.Exists(symbol)) {
    if (func_exec) func_exec();
    return;
  }
  // Both levels are fixed before the chain starts, and the gauge's count is left alone: at
  // fullness 3 the picture goes from Crop(3) to Crop(4).
  const double from = tools::Gauge::Crop(gauge_.fullness()), to = tools::Gauge::Crop(gauge_.fullness() + 1);
  game.int_.Lock(true);
  widget_util::SetInput(e, symbol, false);
  // Puts the panel back to the hidden place, so that the slide in has its full way even if the
  // panel was out.
  e.scene.At(kPanel).x = kHiddenX;
  Game& g = game;
  Slide(kShownX, [&g, symbol, from, to, func_exec] {
    auto& en = g.engine;
    if (!en.scene.Exists(symbol)) return;
    en.scene.AttachInPlace(symbol, kTransporter);
    // Read after the symbol has its new parent, because the flight needs coordinates within the
    // transporter.
    const Point start = en.scene.PositionIn(symbol, kTransporter);
    const Point target = en.scene.Exists(kTarget) ? en.scene.PositionIn(kTarget, g.interface.originhub) : start;
    // For a start at (400, 300) the inner points are (600, 100) and (200, 500), so the path swings
    // to both sides before it reaches the target.
    const std::array<Point, 4> points{start, Point{start.x + 200, start.y - 200}, Point{start.x - 200, start.y + 200},
                                      target};
    g.cmn.CubicInterpolation(symbol, 0, kCurveStep, points, [&g, symbol, from, to, func_exec] {
      auto& e2 = g.engine;
      auto* w = Live(g);
      if (!w) return;
      // The gauge has no animated crop: it shows the start while it fills, the end from the fill's end on.
      w->SetCrop(from);
      if (!e2.scene.Exists(kGaugeTimer)) e2.timers.Create(kGaugeTimer, kName);
      // One timer serves two waits: its first end shows the new level and binds the second
      // handler, and its second end sends the panel away.
      e2.scene.Bind(kGaugeTimer, engine::Trigger::End, engine::Handler([&g, to](const engine::PointerEvent&) {
                      Game& game = g;
                      const double filled = to;
                      auto* w2 = Live(game);
                      if (!w2) return Json();
                      w2->SetCrop(filled);
                      // Rebinding drops this handler: only the copies above are used after it.
                      game.engine.scene.Bind(kGaugeTimer, engine::Trigger::End,
                                             engine::Handler([&game](const engine::PointerEvent&) {
                                               // The lock taken at the start of the chain is
                                               // released only here, when the panel has left.
                                               if (auto* w3 = Live(game))
                                                 w3->Slide(kHiddenX, [&game] { game.int_.Lock(false); });
                                               return Json();
                                             }));
                      game.engine.timers.SetTime(kGaugeTimer, kFillHold);
                      game.engine.timers.Play(kGaugeTimer);
                      return Json();
                    }));
      e2.timers.SetTime(kGaugeTimer, kFillTime);
      e2.timers.Play(kGaugeTimer);
      // Fade and shrink last as long as the timer's first wait, so the symbol is gone when the
      // gauge shows its new level.
      e2.anim.Fade(symbol, 1, 0, kFillTime, 3, func_exec);
      e2.anim.Play(symbol, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, 1}, {kFillTime, kSymbolEndScale}}));
    });
  });
}

}  // namespace curio::game
