/*
 * Judges a sequence of button presses against a code and turns the verdict into a hint, a flash, a
 * win or a fresh start. The constructor binds the buttons; a press locks input, plays its
 * animation and is judged when that ends, which moves the hint on, wins, or goes through Reset.
 * Handlers that use the puzzle pass through Guard, because the scene and the animations can hold
 * them longer than the puzzle lives.
 */
#include "game/widgets/mg/input_code.hpp"

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/shell/cursors.hpp"

namespace curio::game {

namespace {
// Alpha rises from 0 to 1 at 0.2 and is back at 0 at 0.4, so the picture ends invisible.
constexpr double kFlashPeak = 0.2, kFlashEnd = 0.4;
}  // namespace

// With the code 3, 1, 2 the presses 3 and 1 are Right and 2 is Won, while 3 then 2 is Wrong. The
// length test comes first to keep the index in range, and makes every press Wrong for an empty
// code. A wrong press stays in `cur` until the caller clears it.
CodeAttempt::Verdict CodeAttempt::Press(int n) {
  cur.push_back(n);
  const size_t k = cur.size();
  if (k > win.size() || win[k - 1] != n) return Verdict::Wrong;
  return k == win.size() ? Verdict::Won : Verdict::Right;
}

int CodeAttempt::Next() const {
  if (win.empty()) return 0;
  return cur.size() < win.size() ? win[cur.size()] : win.front();
}

InputCode::InputCode(Game& game, std::string zz_name, std::vector<int> code, int count, InputCodeSounds sound,
                     InputCodeAnim anim)
    : game_(game),
      zz_(std::move(zz_name)),
      task_("win_" + zz_),
      sound_(std::move(sound)),
      anim_(std::move(anim)),
      count_(count) {
  code_.win = std::move(code);
  if (code_.win.empty()) game_.engine.log.Write("Input_Code: " + zz_ + " has no code");
  auto& scene = game_.engine.scene;
  for (int i = 1; i <= count_; ++i) {
    const std::string name = Button(i);
    engine::Object* o = scene.Find(name);
    if (!o) continue;
    // The call through a member pointer is still virtual, so handlers bound here in the base
    // constructor reach a derived puzzle's overrides later.
    auto on = [this, i](void (InputCode::*op)(int)) {
      auto f = Guard([this, i, op] { (this->*op)(i); });
      return engine::Handler([f](const engine::PointerEvent&) {
        f();
        return Json();
      });
    };
    engine::Scene::Bind(*o, engine::Trigger::Down, on(&InputCode::ButtonMouseDown));
    engine::Scene::Bind(*o, engine::Trigger::Enter, on(&InputCode::ButtonMouseEnter));
    engine::Scene::Bind(*o, engine::Trigger::Leave, on(&InputCode::ButtonMouseLeave));
  }
}

InputCode::~InputCode() { *alive_ = false; }

// Holds the flag weakly, so a waiting callback does not keep it alive; the destructor also sets it
// to false before the members go.
std::function<void()> InputCode::Guard(std::function<void()> f) const {
  std::weak_ptr<bool> alive = alive_;
  return [alive, f = std::move(f)] {
    if (auto a = alive.lock(); a && *a && f) f();
  };
}

void InputCode::MakeTaskFirst() {
  MoveRowFirst(game_, task_);
  if (!code_.win.empty()) SetHint(code_.win.front());
}

void InputCode::Start() {
  if (!game_.cmn.IsEventStart(task_)) game_.cmn.SetEventStart(task_);
  MakeTaskFirst();
}

void InputCode::Hide() { code_.cur.clear(); }

void InputCode::SetHint(int n) {
  // Only "clk_obj" is replaced; other fields of an existing hint stay.
  Json& d = game_.rules.hint[task_];
  if (!d.is_object()) d = Json::object();
  d["clk_obj"] = Button(n);
}

void InputCode::Win() {
  game_.cmn.SetEventDone(task_);
  game_.cmn.CallEventHandler(task_, "");
}

void InputCode::ButtonMouseEnter(int) { game_.cmn.SetCursor(CURSOR_HAND); }
void InputCode::ButtonMouseLeave(int) { game_.cmn.SetCursor(CURSOR_DEFAULT); }

void InputCode::ButtonMouseDown(int n) {
  auto& e = game_.engine;
  const std::string button = Button(n);
  const std::string animated = anim_.obj.empty() ? button : anim_.obj + "_num";
  game_.int_.Lock(true);
  auto judge = Guard([this, n, button] {
    game_.int_.Lock(false);
    // Save runs before the press is recorded, so an override sees `code_.cur` without it.
    Save();
    // Also runs for a wrong press; Reset turns the input of all the buttons on again.
    DisabledButton(button);
    const CodeAttempt::Verdict v = code_.Press(n);
    if (v == CodeAttempt::Verdict::Wrong) {
      Reset();
      return;
    }
    RightAnimation({});
    IsWin(static_cast<int>(code_.cur.size()));
  });
  if (!sound_.click.empty()) Sfx(game_, sound_.click);
  // Without its object the press is judged at once, so input is never left locked.
  if (e.scene.Exists(animated))
    e.anim.Play(animated, anim_.body, judge);
  else
    judge();
}

// `k` counts the right presses and so is also the index of the next one: with 3, 1, 2 and k = 1
// the hint moves to button 1.
void InputCode::IsWin(int k) {
  if (k == static_cast<int>(code_.win.size()))
    WinAnim();
  else if (k >= 0 && k < static_cast<int>(code_.win.size()))
    SetHint(code_.win[static_cast<size_t>(k)]);
}

void InputCode::Reset() {
  // Input stays locked until the wrong flash ends, so no new press can join the failed attempt
  // before it is cleared.
  game_.int_.Lock(true);
  WrongAnimation(Guard([this] {
    game_.int_.Lock(false);
    code_.cur.clear();
    if (!code_.win.empty()) SetHint(code_.win.front());
    auto& scene = game_.engine.scene;
    for (int i = 1; i <= count_; ++i)
      if (engine::Object* b = scene.Find(Button(i))) b->input = true;
  }));
}

// An empty sound also leaves out the picture. `end` runs on the short path too, since Reset relies
// on it to unlock input.
void InputCode::Flash(const std::string& sound, const std::string& picture, std::function<void()> end) {
  auto& e = game_.engine;
  if (sound.empty() || !e.scene.Exists(picture)) {
    if (!sound.empty()) Sfx(game_, sound);
    if (end) end();
    return;
  }
  Sfx(game_, sound);
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0.0, 0, {0}).Add(kFlashPeak, 0, {1}).Add(kFlashEnd, 0, {0});
  e.anim.Play(picture, k, std::move(end));
}

void InputCode::RightAnimation(std::function<void()> end) {
  Flash(sound_.right, "obj_" + zz_ + "_mmg_right", std::move(end));
}
void InputCode::WrongAnimation(std::function<void()> end) {
  Flash(sound_.wrong, "obj_" + zz_ + "_mmg_wrong", std::move(end));
}

}  // namespace curio::game
