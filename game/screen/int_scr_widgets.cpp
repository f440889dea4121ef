/*
 * Runs the four widgets of the timed search: the task card, the banner, the medal panel and the
 * clock. They call each other by published name, after checking that the other module exists, and
 * share the run's data through the saved "secret" object. Opening the card pauses the clock and
 * hides the banner; closing it marks the task as started and hands over to StartMorhpTask. The
 * clock renews itself: Tick rolls the digits, and the end of the last digit's animation calls
 * CloseTick, which saves the time, withdraws medals whose limit has passed and starts the next
 * Tick while the timer runs.
 */
#include "game/screen/int_scr_widgets.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rules/secret.hpp"
#include "game/screen/scr_rules.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
// kSlideWay is the distance between IntMorphScr's kOut and kIn, 200 - (-200) = 400, and has to
// change with them, since Show divides by it.
constexpr double kCardTime = 0.6, kSlideTime = 0.6, kSlideWay = 400, kRollTime = 0.3, kTickTime = 1;
constexpr double kPlaceY = -20;
constexpr const char* kPictures = "assets/interface/resources/secretroom/morphing/";
constexpr const char* kShowSound = "audio/aud_clue_show";
constexpr const char* kHideSound = "audio/aud_clue_hide";
constexpr const char* kMedalCaption = "bbt_secretroom_achiev_info_";
constexpr const char* kCardButtonHover = "int_dialog_scr_button";

std::string TaskKey(const std::string& task) { return "str_task_scr_" + task; }

// Finds a widget by its type's kName and gives null when it is not there, which callers check, as
// an animation may end after its widget is gone.
template <class W>
W* Live(Game& g) {
  return g.engine.modules.Get<W>(W::kName);
}

// Plays a keyframe list on an object; on a missing object the end runs at once.
void Keys(engine::Engine& e, const std::string& o, const engine::Keyframes& k, std::function<void()> end = {},
          bool repeat = false) {
  e.anim.Play(o, k, std::move(end), repeat);
}

void Bind(Game& g, const std::string& object, engine::Trigger t, std::function<void()> fn) {
  widget_util::OnPointer(g.engine.scene, object, t, std::move(fn));
}

// A stand-in for a look the scene data does not give, so that the widget's chains still end.
void Ensure(engine::Scene& scene, const std::string& name, const std::string& parent) {
  if (!scene.Exists(name)) scene.Create(name, parent);
}
}  // namespace

// ---- shared ----

void ScrWidget::Init(int z) {
  // Derived Init methods call this first, because the objects they add or move hang under the root
  // made here.
  auto& scene = engine().scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
}

// A missing or non-text argument reaches fn as an empty string, so operations without an argument
// can share this form and ignore it.
void ScrWidget::Op(const char* name, std::function<void(const std::string&)> fn) {
  Publish(name, [fn = std::move(fn)](const engine::Args& a) {
    fn(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string());
    return Json();
  });
}

// Returns a reference into the saved state, so what a widget writes through it is seen by the
// others at once.
Json& ScrWidget::Secret() { return state::Obj(game.kelm_global(), "secret"); }

// ---- the task card ----

IntDialogScr::IntDialogScr(Game& game) : ScrWidget(game, kName) {
  Op("ShowAnim", [this](const std::string& task) { ShowAnim(task); });
  Op("HideAnim", [this](const std::string&) { HideAnim(); });
}

void IntDialogScr::Init(int z) {
  ScrWidget::Init(z);
  Subscribe(Command_Interface_UpdateTextures, [](const Json&) {});
  Game& g = game;
  // The button, the backdrop and the picture area share this one way out, so the closing steps run
  // the same whichever is clicked.
  auto hide = [&g] {
    if (auto* w = Live<IntDialogScr>(g)) w->HideAnim();
  };
  // Builds a handler for one cursor; c is copied into it because the parameter ends with this
  // call.
  auto cursor = [&g](int c) { return [&g, c] { g.engine.cursor.Set(c); }; };
  Bind(g, kButton, engine::Trigger::Down, hide);
  Bind(g, kButton, engine::Trigger::Enter,
       [&g] { g.engine.modules.CallNamed("common_impl.DialogButtonMouseEnter", {kCardButtonHover}); });
  Bind(g, kButton, engine::Trigger::Leave,
       [&g] { g.engine.modules.CallNamed("common_impl.DialogButtonMouseLeave", {kCardButtonHover}); });
  Bind(g, kBackdrop, engine::Trigger::Down, hide);
  Bind(g, kBackdrop, engine::Trigger::Enter, cursor(CURSOR_DOWN));
  Bind(g, kBackdrop, engine::Trigger::Leave, cursor(CURSOR_DEFAULT));
  Bind(g, kPictureArea, engine::Trigger::Down, hide);
  Bind(g, kPictureArea, engine::Trigger::Enter, cursor(CURSOR_LOUPE));
  Bind(g, kPictureArea, engine::Trigger::Leave, cursor(CURSOR_DEFAULT));
  // Puts the backdrop behind siblings at z 0 or above, so it does not cover them.
  if (engine::Object* b = engine().scene.Find(kBackdrop)) b->z = -1;
  shown_.clear();
}

void IntDialogScr::ShowAnim(const std::string& task) {
  auto& e = engine();
  game.int_.Lock(true);
  if (engine::Object* t = e.scene.Find(kText)) t->more.edit().params[0] = e.strings.Get(TaskKey(task));
  // The backdrop comes up without input and gets it at the end of the growth, together with the
  // unlock.
  widget_util::SetState(e, kBackdrop, true, true, false);
  if (engine::Object* p = e.scene.Find(kPicture)) p->picture = kPictures + task + "_task";
  // The clock stands still while the card is read, so reading does not count against the medal
  // limits.
  if (e.modules.Exists(IntTimerScr::kName)) e.modules.CallNamed("int_timer_scr.PauseTimer");
  if (e.modules.Exists(IntMorphScr::kName)) e.modules.CallNamed("int_morph_scr.Hide");
  // Alpha stays 0 until 0.3 and reaches 1 at 0.6, so the card is already partly grown when it
  // comes into view. HideAnim mirrors this and is transparent from 0.3 on.
  Keys(e, Name(), engine::Keyframes::Of(engine::Prop::Alpha, 2, {{0, 0}, {0.3, 0}, {kCardTime, 1}}));
  Game& g = game;
  Keys(e, kBody, engine::Keyframes::Of(engine::Prop::Scale, 2, {{0, 0}, {kCardTime, 1}}), [&g, task] {
    auto* w = Live<IntDialogScr>(g);
    if (!w) return;
    // From here on the card can be closed, as HideAnim returns while shown_ is empty.
    w->shown_ = task;
    g.int_.Lock(false);
    widget_util::SetInput(g.engine, kBackdrop, true);
  });
}

void IntDialogScr::HideAnim() {
  // Only an open card closes: its controls may still lie under the pointer while it is closed.
  if (shown_.empty()) return;
  auto& e = engine();
  // shown_ stays set until the shrink ends, so input is taken away now to stop further clicks on
  // the backdrop.
  widget_util::SetInput(e, kBackdrop, false);
  game.int_.Lock(true);
  Keys(e, Name(), engine::Keyframes::Of(engine::Prop::Alpha, 1, {{0, 1}, {0.3, 0}, {kCardTime, 0}}));
  Game& g = game;
  Keys(e, kBody, engine::Keyframes::Of(engine::Prop::Scale, 1, {{0, 1}, {kCardTime, 0}}), [&g] {
    auto* w = Live<IntDialogScr>(g);
    // Tested again because two hides could overlap: the first end clears shown_, and a later one
    // must not start the task twice.
    if (!w || w->shown_.empty()) return;
    const std::string task = std::move(w->shown_);
    // A moved-from string may hold anything, and only an empty shown_ counts as closed, so it is
    // cleared explicitly.
    w->shown_.clear();
    g.int_.Lock(false);
    // Marks the task's event as started; without an "scr" track there is nothing to mark, and the
    // task starts all the same.
    if (Json* track = state::Track(g.kelm_global(), "scr")) state::Obj(*track, SecretRules::Event(task))["start"] = 1;
    state::Obj(g.kelm_global(), "secret")["game"] = false;
    // Comes last, so that the task starts with the event mark and the cleared "game" flag already
    // in the saved state.
    g.cmn.StartMorhpTask();
  });
}

// ---- the banner ----

IntMorphScr::IntMorphScr(Game& game) : ScrWidget(game, kName) {
  Op("Show", [this](const std::string&) { Show(); });
  Op("Hide", [this](const std::string&) { Hide(); });
  Op("SetTaskText", [this](const std::string& task) { SetTaskText(task); });
  Op("SetTaskCount", [this](const std::string& task) { SetTaskCount(task); });
  Op("UpdateTaskIcon", [this](const std::string& task) { UpdateTaskIcon(task); });
}

void IntMorphScr::Init(int z) {
  ScrWidget::Init(z);
  auto& e = engine();
  // Two nested objects keep two movements apart: Place shifts the outer one for the screen width,
  // while Show and Hide slide the inner one.
  Ensure(e.scene, kPlace, Name());
  Ensure(e.scene, kBody, kPlace);
  Game& g = game;
  Subscribe(Command_Interface_UpdateTextures, [&g](const Json&) {
    if (auto* w = Live<IntMorphScr>(g)) w->Place();
  });
  Place();
  // An endless pulse; it begins and ends at 0.7, so the repeat shows no jump.
  Keys(e, kIconHolder, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, 0.7}, {1, 0.8}, {2, 0.7}}), {}, true);
  e.scene.At(kPlace).visible = false;
  // Starting exactly at kOut lets the first Show take its short way, without a slide out before
  // the slide in.
  e.scene.At(kBody).x = kOut;
}

void IntMorphScr::Place() {
  auto& e = engine();
  if (!e.scene.Exists(Name())) return;
  if (engine::Object* p = e.scene.Find(kPlace)) {
    p->x = -widget_util::WideOffset(e);
    p->y = kPlaceY;
  }
}

void IntMorphScr::Show() {
  auto& e = engine();
  widget_util::SetState(e, kPlace, true, true, true);
  const std::string task = state::Text(Secret(), "curren_task");
  SetTaskText(task);
  SetTaskCount(task);
  // Both pictures are set together, because UpdateTaskIcon only fades between them and never
  // changes them.
  if (engine::Object* i = e.scene.Find(kIcon)) i->picture = kPictures + task;
  if (engine::Object* i = e.scene.Find(kIconFound)) i->picture = kPictures + task + "_found";
  Keys(e, kIconHolder, engine::Keyframes::Of(engine::Prop::Angle, 3, {{0, 0}, {0.1, 0.2}, {0.3, -0.2}, {0.4, 0}}));
  // A banner in view or on its way slides out first, in the share of the slide time its way takes.
  engine::Object& body = e.scene.At(kBody);
  const double x = body.x, y = body.y, d = std::fabs(kOut - x);
  engine::Keyframes k{engine::Prop::Pos, {}};
  // An exact comparison is enough: Init sets kOut itself, and a tiny remainder would only add a
  // very short first leg.
  if (d == 0) {
    k.Add(0, 2, {kOut, y}).Add(kSlideTime, 2, {kIn, y});
  } else {
    // A banner standing at kIn has d = 400, so it leaves in 0.6 and is back at 1.2; one caught at
    // x = 0 has d = 200, leaves in 0.3 and is in at 0.9.
    const double t = d * kSlideTime / kSlideWay;
    k.Add(0, 2, {x, y}).Add(t, 2, {kOut, y}).Add(t + kSlideTime, 2, {kIn, y});
  }
  Keys(e, kBody, k);
  Sfx(game, kShowSound);
  if (e.modules.Exists(IntTaskpanelScr::kName)) e.modules.CallNamed("int_taskpanel_scr.UpdateAchievpanel");
}

void IntMorphScr::Hide() {
  auto& e = engine();
  widget_util::SetInput(e, kPlace, false);
  // Stopped before the position is read, so the slide out starts where the banner is now and no
  // older slide keeps moving it.
  e.anim.Stop(kBody, engine::Prop::Pos);
  if (engine::Object* body = e.scene.Find(kBody)) {
    engine::Keyframes k{engine::Prop::Pos, {}};
    // Takes the full slide time from wherever the banner is, unlike the first leg in Show, which
    // is shortened to its distance.
    k.Add(0, 1, {body->x, body->y}).Add(kSlideTime, 1, {kOut, body->y});
    Keys(e, kBody, k);
  }
  Sfx(game, kHideSound);
}

void IntMorphScr::SetTaskText(const std::string& task) { widget_util::SetTextKey(engine(), kText, TaskKey(task)); }

void IntMorphScr::SetTaskCount(const std::string& task) {
  const auto count = game.rules.SecretStageCount(task);
  // A task without a count leaves the counter's text as it was.
  if (!count) return;
  if (engine::Object* t = engine().scene.Find(kCount)) {
    // The key is cleared so that the counter shows the plain text set next; a pair of 3 and 8
    // reads "3 / 8".
    t->text_key.clear();
    t->text = fmt::format("{} / {}", count->first, count->second);
  }
}

void IntMorphScr::UpdateTaskIcon(const std::string& task) {
  auto& e = engine();
  const auto left = game.rules.SecretRoomLeft(game.room.GetCurrent(), task);
  // No answer for this room and task leaves the icon as it is, which differs from an answer of
  // false.
  if (!left) return;
  // The fades start from the present alphas, so an update during an earlier fade does not make the
  // icon flicker.
  const double a = widget_util::Alpha(e, kIcon), b = widget_util::Alpha(e, kIconFound);
  // The picture to be shown is full before the other begins to fade: the plain one at 0.1 with the
  // found one gone at 0.4, or the found one at 0.3 with the plain one gone at 0.4. The icon thus
  // never turns see-through in between.
  if (*left) {
    Keys(e, kIcon, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, a}, {0.1, 1}}));
    Keys(e, kIconFound, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, b}, {0.1, b}, {0.4, 0}}));
  } else {
    Keys(e, kIcon, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, a}, {0.3, a}, {0.4, 0}}));
    Keys(e, kIconFound, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, b}, {0.3, 1}}));
  }
}

// ---- the progress bar and the medals ----

IntTaskpanelScr::IntTaskpanelScr(Game& game) : ScrWidget(game, kName) {
  Op("UpdateAchievpanel", [this](const std::string&) { UpdateAchievpanel(); });
  Op("UpdateProgressPanel", [this](const std::string&) { UpdateProgressPanel(); });
  Op("ShowAnim", [this](const std::string& id) { ShowAnim(id); });
  Op("HideAnim", [this](const std::string& id) { HideAnim(id); });
}

void IntTaskpanelScr::Init(int z) {
  ScrWidget::Init(z);
  Subscribe(Command_Interface_UpdateTextures, [](const Json&) {});
  Game& g = game;
  for (const char* m : scr::kMedals) {
    const std::string medal = m;
    Bind(g, MedalButton(medal), engine::Trigger::Down, [&g, medal] { g.cmn.ShowBbt(kMedalCaption + medal, 0, false); });
    Bind(g, MedalButton(medal), engine::Trigger::Enter, [&g] { g.engine.cursor.Set(CURSOR_LOUPE); });
    Bind(g, MedalButton(medal), engine::Trigger::Leave, [&g] { g.engine.cursor.Set(CURSOR_DEFAULT); });
    // The pulse runs from Init on for each medal; UpdateAchievpanel decides through alpha whether
    // it can be seen.
    Keys(engine(), Medal(medal) + "_done",
         engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, 1.2}, {1, 1.0}, {2, 1.2}}), {}, true);
  }
}

void IntTaskpanelScr::UpdateAchievpanel() {
  auto& e = engine();
  const Json& s = Secret();
  // Either object may be missing, and its flags then count as false, so the panel can be updated
  // before a run has written them.
  const Json* achiev = state::Find(s, "achiev");
  const Json* temp = state::Find(s, "achiev_temp");
  for (const char* m : scr::kMedals) {
    const scr::MedalAlphas a =
        scr::Alphas(scr::Medal(achiev && state::Flag(*achiev, m), temp && state::Flag(*temp, m)));
    widget_util::SetAlpha(e, Medal(m), a.medal);
    widget_util::SetAlpha(e, Medal(m) + "_done", a.done);
    widget_util::SetAlpha(e, Medal(m) + "_off", a.off);
  }
}

// Events are counted from 0 and segments from 1, so the first event in the list lights Segment(1).
void IntTaskpanelScr::UpdateProgressPanel() {
  // Segments only light up; those of tasks not done keep what they show.
  for (size_t i = 0; i < scr::kSegmentEvents.size(); ++i)
    if (game.cmn.IsEventDone(scr::kSegmentEvents[i]))
      widget_util::SetAlpha(engine(), Segment(static_cast<int>(i) + 1), 1);
}

// Moves only y, from wherever the panel stands, and reports the id under "int_taskpanel" when the
// slide ends. ShowAnim and HideAnim differ in target and in the kind of curve.
void IntTaskpanelScr::Slide(double to, int kind, const std::string& id) {
  auto& e = engine();
  engine::Object& root = e.scene.At(Name());
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, kind, {root.x, root.y}).Add(kSlideTime, kind, {root.x, to});
  Keys(e, Name(), k, widget_util::Reporter(game, "int_taskpanel", id));
}

void IntTaskpanelScr::ShowAnim(const std::string& id) { Slide(kInY, 2, id); }
void IntTaskpanelScr::HideAnim(const std::string& id) { Slide(kOutY, 1, id); }

// ---- the clock ----

IntTimerScr::IntTimerScr(Game& game) : ScrWidget(game, kName) {
  // Published without Op because the argument is a boolean; a missing one or one of another type
  // counts as false, so the bell rings.
  Publish("StartTimer", [this](const engine::Args& a) {
    StartTimer(!a.empty() && a[0].is_boolean() && a[0].get<bool>());
    return Json();
  });
  Op("PauseTimer", [this](const std::string&) { PauseTimer(); });
  Op("SetTimer", [this](const std::string&) { SetTimer(); });
  Op("StopTimer", [](const std::string&) {});
}

void IntTimerScr::Init(int z) {
  ScrWidget::Init(z);
  Subscribe(Command_Interface_UpdateTextures, [](const Json&) {});
  auto& e = engine();
  if (!e.scene.Exists(kTimer)) e.timers.Create(kTimer, Name());
  // The timer only counts up and has no end of its own; the limits are checked in CloseTick.
  e.timers.SetEndless(kTimer, true);
  // The tick chain runs on the digits' animations: without scene data, bare strips stand in.
  for (int d = 1; d <= scr::kDigits; ++d)
    if (!e.scene.Exists(Digit(d))) e.scene.Create(Digit(d), Name()).y = scr::PlaceY(d, scr::LastPlace(d));
}

bool IntTimerScr::Running() const { return engine().scene.Exists(kTimer) && engine().timers.Playing(kTimer); }

// Read to the microsecond, so that the drift of a long sum of frame times never keeps a whole second from its limit.
double IntTimerScr::Time() const { return std::round(engine().timers.Counted(kTimer) * 1e6) / 1e6; }

void IntTimerScr::StartTimer(bool no_sound) {
  // A clock that already runs has its tick chain, and a second call must not start another beside
  // it.
  if (Running() || !engine().scene.Exists(kTimer)) return;
  if (!no_sound) Sfx(game, kBell);
  engine().timers.Play(kTimer);
  Tick();
}

void IntTimerScr::PauseTimer() {
  // Only the timer stops. The roll under way still ends in CloseTick, which saves the time, finds
  // the clock stopped and starts no further Tick.
  if (engine().scene.Exists(kTimer)) engine().timers.Stop(kTimer);
}

void IntTimerScr::SetTimer() {
  auto& e = engine();
  engine::Object* timer = e.scene.Find(kTimer);
  if (!timer) return;
  // A negative saved time is raised to 0 before the digit places are worked out from it.
  const double t = std::max(0.0, state::Num(Secret(), "curr_time"));
  // The reset has to come before the new count is written, or it would wipe that count.
  e.timers.ResetCount(kTimer);
  timer->counted = t;
  const auto places = scr::Places(t);
  for (int d = 1; d <= scr::kDigits; ++d)
    if (engine::Object* o = e.scene.Find(Digit(d))) {
      // A roll still under way would move the strip off the place set next.
      e.anim.Stop(Digit(d), engine::Prop::Pos);
      o->y = scr::PlaceY(d, places[static_cast<size_t>(d - 1)]);
    }
  // Placing the digits stopped the pending tick: a running clock goes on with a chain of its own.
  if (Running()) Tick();
}

// The places come from the timer's time on each call and not from a count of ticks, so a late tick
// shows the right second and delays do not add up.
void IntTimerScr::Tick() {
  auto& e = engine();
  const auto places = scr::Places(Time());
  for (int d = 1; d <= scr::kDigits; ++d) {
    const std::string digit = Digit(d);
    engine::Object* o = e.scene.Find(digit);
    // A missing digit is skipped. The last one carries the chain, which is why Init makes sure
    // that it exists.
    if (!o) continue;
    const int place = places[static_cast<size_t>(d - 1)];
    // A 1 after the lower 0: jump to the upper 0 first, so the strip keeps rolling one way.
    if (place == 2 && o->y == scr::PlaceY(d, scr::LastPlace(d))) o->y = scr::PlaceY(d, 1);
    const double to = scr::PlaceY(d, place);
    // Compared before the roll begins, so the sound comes only when digit 4 really changes; a Tick
    // right after SetTimer stays silent while the second is the same.
    if (d == 4 && o->y != to) Sfx(game, kTickSound);
    engine::Keyframes k{engine::Prop::Pos, {}};
    k.Add(0, 0, {o->x, o->y}).Add(kRollTime, 0, {o->x, to});
    if (d == scr::kDigits) {
      // The last digit arrives at 0.3 and then holds its place until 1, so CloseTick comes a full
      // tick after this one began.
      k.Add(kTickTime, 0, {o->x, to});
      Game& g = game;
      Keys(e, digit, k, [&g] {
        if (auto* w = Live<IntTimerScr>(g)) w->CloseTick();
      });
    } else {
      Keys(e, digit, k);
    }
  }
}

void IntTimerScr::CloseTick() {
  Json& s = Secret();
  const double t = Time();
  // Saved on each tick, so SetTimer can later put the clock back to within about a tick of where
  // it stood.
  s["curr_time"] = t;
  Json& temp = state::Obj(s, "achiev_temp");
  // A time equal to the limit already loses the medal. Clearing the flag makes the test fail on
  // later ticks, so the panel is updated only on the tick that takes a medal away.
  for (const scr::Limit& l : scr::kLimits)
    if (t >= l.seconds && state::Flag(temp, l.medal)) {
      temp[l.medal] = false;
      if (engine().modules.Exists(IntTaskpanelScr::kName))
        engine().modules.CallNamed("int_taskpanel_scr.UpdateAchievpanel");
    }
  // The chain is renewed after the time is saved and the medals are settled, and only while the
  // timer still plays.
  if (Running()) Tick();
}

}  // namespace curio::game
