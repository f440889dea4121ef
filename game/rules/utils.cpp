// Delayed runs and the small shared utilities of the rules module.
#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
// Parent object for timers whose caller names none.
constexpr const char* kCmnTimers = "cmn_timers";
// WaitAndRun and DelayFunc use different prefixes, so a waiting action and an unnamed delay cannot
// land on the same timer object.
constexpr const char* kWaitPrefix = "tmr_common_impl_";
constexpr const char* kDelayPrefix = "tmr_delayfunc_timer_";
// Sums of steps such as 0.01 drift; the last point of the curve must not be lost to rounding.
constexpr double kCurveEpsilon = 1e-9;

// Falls back twice: an empty name becomes cmn_timers, and a parent the scene does not hold becomes
// the level's internal object, so Create and Attach get a parent even in a scene without the
// wanted one.
std::string TimerParent(engine::Engine& e, const std::string& wanted) {
  const std::string parent = wanted.empty() ? std::string(kCmnTimers) : wanted;
  return e.scene.Exists(parent) ? parent : std::string(engine::Scene::kLevelInternal);
}
}  // namespace

// Asks over the message bus rather than keeping a flag; an answer other than 1 counts as not
// loading.
bool CommonImpl::LevelLoading() {
  const Json answer = engine().bus.Request(engine::msg::kIsLevelLoading);
  return state::Int(answer, "loading") == 1;
}

// The name decides whether two requests share a timer. An action named "door" maps to
// tmr_common_impl_door every time, so asking again sets that timer anew, while unnamed ones get
// anon_1, anon_2 and so on.
std::string CommonImpl::ActionTimerName(const Action& action) {
  // An operation without a name has no identity: each one is a run of its own.
  if (action.name.empty()) return kWaitPrefix + std::string("anon_") + std::to_string(++anon_counter_);
  return kWaitPrefix + action.name;
}

// A negative time means one second; zero is passed on as it is. When the action's timer is still
// there it is reused with the new time instead of a second one being made.
void CommonImpl::WaitAndRun(const Action& action, double seconds) {
  auto& e = engine();
  if (seconds < 0) seconds = 1;
  const std::string name = ActionTimerName(action);
  if (!e.scene.Exists(name)) e.timers.Create(name, TimerParent(e, kCmnTimers));
  engine::Object& t = e.scene.At(name);
  t.input = false;
  e.timers.SetTime(name, seconds);
  engine::Engine* eng = &e;
  // The handler keeps its own copy of the action and the engine's address, not this object. The
  // action runs before the timer is deleted, which is why the check after it is needed; DelayFunc
  // does it the other way round.
  e.scene.Bind(name, engine::Trigger::End, engine::Handler([eng, name, action](const engine::PointerEvent&) {
                 action();
                 // Asked again from inside its own run: the new request stands.
                 if (!eng->timers.Playing(name)) eng->scene.Delete(name);
                 return Json();
               }));
  e.timers.Play(name);
}

void CommonImpl::DelayFunc(double delay, std::function<void()> on_end, const std::string& parent,
                           const std::string& name) {
  auto& e = engine();
  // Counts named calls too, so the numbers in generated names can have gaps: a named call followed
  // by an unnamed one gives tmr_delayfunc_timer_2.
  ++delay_counter_;
  const std::string timer = name.empty() ? kDelayPrefix + std::to_string(delay_counter_) : name;
  if (!e.scene.Exists(timer))
    e.timers.Create(timer, TimerParent(e, parent));
  else
    e.scene.Attach(timer, TimerParent(e, parent));
  e.scene.At(timer).input = false;
  e.timers.SetTime(timer, delay);
  engine::Engine* eng = &e;
  e.scene.Bind(timer, engine::Trigger::End, engine::Handler([eng, timer, on_end](const engine::PointerEvent&) {
                 // Deleted before on_end runs, so an on_end that delays again under the same name
                 // creates a new timer, and nothing here deletes that one afterwards.
                 eng->scene.Delete(timer);
                 if (on_end) on_end();
                 return Json();
               }));
  e.timers.Play(timer);
}

// Places the object at one point of a cubic Bezier curve and lets a timer call this method again
// with the next t. The curve starts at p[0] for t = 0 and reaches p[3] at t = 1. If the object is
// gone, on_end still runs at once, so a waiting chapter is not left hanging.
void CommonImpl::CubicInterpolation(const std::string& object, double t, double step, const std::array<Point, 4>& p,
                                    std::function<void()> on_end) {
  auto& e = engine();
  engine::Object* o = e.scene.Find(object);
  if (!o) {
    if (on_end) on_end();
    return;
  }
  const std::string timer = object + "_timer";
  // One step a frame: a timer given no time fires on the next frame, not after the engine's default second.
  if (!e.scene.Exists(timer)) e.timers.Create(timer, object, kCurveTick);
  // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const double u = 1 - t;
  o->x = u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x;
  o->y = u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y;
  const double next = t + step;
  // With a step of 0.25 the points are 0, 0.25, 0.5, 0.75 and 1; the next would be 1.25, so the
  // call that placed t = 1 also deletes the timer and runs on_end. A step of zero or less places a
  // single point and ends, as it would otherwise never finish.
  if (step > 0 && next <= 1 + kCurveEpsilon) {
    Game& g = game;
    // The tolerance can let a sum slightly above 1 through; cutting it to 1 puts the last point
    // exactly on p[3].
    const double at = std::min(next, 1.0);
    e.scene.Bind(timer, engine::Trigger::End,
                 engine::Handler([&g, object, at, step, p, on_end](const engine::PointerEvent&) {
                   // The module is looked up by name at each tick, so a curve whose rules module
                   // has gone stops without calling on_end.
                   if (auto* rules = g.engine.modules.Get<CommonImpl>(kName))
                     rules->CubicInterpolation(object, at, step, p, on_end);
                   return Json();
                 }));
    e.timers.Play(timer);
  } else {
    e.scene.Delete(timer);
    if (on_end) on_end();
  }
}

// The fade starts from full opacity whatever the object's alpha is now, so a half-transparent
// object jumps to 1 first.
void CommonImpl::ObjFade(const std::string& object, double fade, int kind, std::function<void()> on_end) {
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0, 0, {1.0}).Add(fade, kind, {0.0});
  engine().anim.Play(object, k, std::move(on_end));
}

// Deletes at once when no fade is asked for, while a level is loading, or when the object does not
// exist. On both paths on_end runs after the deletion, so it may create an object of the same
// name.
void CommonImpl::ObjDelete(const std::string& object, double fade, std::function<void()> on_end) {
  engine::Engine* eng = &engine();
  auto end = [eng, object, on_end] {
    eng->scene.Delete(object);
    if (on_end) on_end();
  };
  if (fade != 0 && !LevelLoading() && eng->scene.Exists(object))
    ObjFade(object, fade, 0, end);
  else
    end();
}

// Keeps empty pieces: "a,,b" gives "a", "", "b", and "a," gives "a", "". An empty text gives no
// pieces, and a divider that is not exactly one byte long returns the text whole.
std::vector<std::string> CommonImpl::StringDivide(const std::string& text, const std::string& divider) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  if (divider.size() != 1) return {text};
  const char d = divider[0];
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool last = i + 1 == text.size();
    if (text[i] == d) {
      out.push_back(cur);
      cur.clear();
      if (last) out.emplace_back();
    } else {
      cur += text[i];
      if (last) out.push_back(cur);
    }
  }
  return out;
}

// Positions count from 1, so 0 is free to mean not found or not a list. A reverse search still
// counts from the front: 5 in [5, 7, 5] is 1 forwards and 3 in reverse.
int CommonImpl::FindIndex(const Json& list, const Json& element, bool reverse) {
  if (!list.is_array()) return 0;
  const int n = static_cast<int>(list.size());
  if (reverse) {
    for (int i = n - 1; i >= 0; --i)
      if (list[i] == element) return i + 1;
  } else {
    for (int i = 0; i < n; ++i)
      if (list[i] == element) return i + 1;
  }
  return 0;
}

// Saved-state tables are trees, so a plain copy is deep and can never meet a cycle.
Json CommonImpl::CopyTable(const Json& table) { return table; }

Json CommonImpl::CopyArray(const Json& table) { return table; }

Json CommonImpl::ReversTable(const Json& list) {
  if (!list.is_array()) return Json::array();
  Json out = Json::array();
  for (auto it = list.rbegin(); it != list.rend(); ++it) out.push_back(*it);
  return out;
}

// The searched part must be sorted in ascending order. The loop narrows to the first entry not
// below the value, so duplicates give the lowest position: for 4 in [2, 4, 4, 9] the range goes
// from 1-4 to 1-2 to 2-2 and the result is 2. Positions count from 1, 0 means absent, and a
// negative or too large length means the whole list.
int CommonImpl::BinSearch(const Json& list, const Json& value, int length) {
  if (!list.is_array()) return 0;
  if (length < 0 || length > static_cast<int>(list.size())) length = static_cast<int>(list.size());
  if (length == 0) return 0;
  int first = 1, last = length;
  while (first < last) {
    const int mid = first + (last - first) / 2;
    if (list[mid - 1] >= value)
      last = mid;
    else
      first = mid + 1;
  }
  return list[last - 1] == value ? last : 0;
}

// A missing object gives a default Point, which the caller cannot tell from a real position of the
// same value.
Point CommonImpl::GetPositionObject(const std::string& object) {
  const engine::Object* o = engine().scene.Find(object);
  return o ? Point{o->x, o->y} : Point{};
}

// Both arrays hold scale x, scale y, position x, position y, in that order.
void CommonImpl::ShowHideMmg(const std::string& object, const std::array<double, 4>& start,
                             const std::array<double, 4>& end, std::function<void()> on_end,
                             const std::optional<MmgShadow>& shadow) {
  auto& anim = engine().anim;
  engine::Keyframes scale{engine::Prop::Scale, {}};
  scale.Add(0, 3, {start[0], start[1]}).Add(0.5, 3, {end[0], end[1]});
  engine::Keyframes pos{engine::Prop::Pos, {}};
  pos.Add(0, 3, {start[2], start[3]}).Add(0.5, 3, {end[2], end[3]});
  // on_end hangs on the scale animation alone so that it is passed on once; the position keys have
  // the same half second, and the shadow's fade is shorter at 0.3.
  anim.Play(object, scale, std::move(on_end));
  anim.Play(object, pos);
  if (shadow) {
    engine::Keyframes a{engine::Prop::Alpha, {}};
    a.Add(0, 3, {shadow->start}).Add(0.3, 3, {shadow->finish});
    anim.Play(shadow->name, a);
  }
}

}  // namespace curio::game
