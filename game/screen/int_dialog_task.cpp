/*
 * Runs the task card as a chain of phases: hidden, fading in, typing, displayed, fading out, and
 * hidden again. Each step checks the phase it expects, so a late callback, a second press or a
 * timer that fires twice changes nothing. Show opens a card or queues it, and the end of a hide
 * runs the card's operation and then opens the next one waiting. Input is held during the two
 * fades and free while the text types or stands.
 */
#include "game/screen/int_dialog_task.hpp"

#include "game/screen/mod_interface_impl.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kHeaderKey = "str_dialog_task_header_";
constexpr const char* kTaskKey = "str_dialog_task_";
// The typing takes one and a half fades.
constexpr double kTypeTime = 1.5 * IntDialogTask::SHOW_ANIM_TIME;

void FadeCard(engine::Engine& e, double from, double to, std::function<void()> on_end) {
  e.anim.Fade(IntDialogTask::kCard, from, to, IntDialogTask::SHOW_ANIM_TIME, 3, std::move(on_end));
}
// The card holds the input lock under its own name while it fades: letting go of it never lets input through
// under a lock that another step holds (a character conversation, a use's animation the card was closed by).
void HoldInput(Game& g, bool on) {
  // Without the interface module there is no hold by name, so the plain lock is switched instead.
  if (auto* impl = g.engine.modules.Get<InterfaceImplModule>(InterfaceImplModule::kName))
    impl->Hold(IntDialogTask::kName, on);
  else
    g.int_.Lock(on);
}
}  // namespace

// The press and timer bindings name these operations as `int_dialog_task.Hide` and
// `int_dialog_task.StopTypeAnim`, so the published names must match.
IntDialogTask::IntDialogTask(Game& game) : Widget(game, kName) {
  Publish("Hide", [this](const engine::Args&) {
    Hide();
    return Json();
  });
  Publish("StopTypeAnim", [this](const engine::Args&) {
    StopTypeAnim();
    return Json();
  });
}

void IntDialogTask::Init(int z) {
  auto& scene = engine().scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
  // Init starts afresh: cards still waiting and stored operations are dropped without being run.
  show = false;
  phase_ = Phase::Hidden;
  func_end_ = nullptr;
  func_exec_ = nullptr;
  task_.clear();
  waiting_.clear();
  BindCard("StopTypeAnim");
  Game& g = game;
  auto self = [&g] { return g.engine.modules.Get<IntDialogTask>(kName); };
  DialogTaskOps& port = game.interface.widgets.dialog_task;
  port.Show = [self](const std::string& task, const std::string& state, Callback on_end, Callback on_exec) {
    if (auto* w = self()) w->Show({task, state, std::move(on_end), std::move(on_exec)});
  };
  port.Hide = [self] {
    if (auto* w = self()) w->Hide();
  };
  port.IsShown = [self] {
    auto* w = self();
    return w && w->show;
  };
}

// A press means something different by phase: it completes the text while the card types and
// closes the card once it is displayed.
void IntDialogTask::BindCard(const char* operation) {
  engine().scene.Bind(kCard, engine::Trigger::Down, engine::Handler::Named(std::string(kName) + "." + operation));
}

void IntDialogTask::Show(Card card) {
  if (phase_ != Phase::Hidden) {
    waiting_.push_back(std::move(card));
    return;
  }
  Open(std::move(card));
}

void IntDialogTask::Open(Card card) {
  auto& e = engine();
  widget_util::SetTextKey(e, kHeader, kHeaderKey + card.state);
  widget_util::NoteShown(e, "task", kTaskKey + card.task);
  // The old description is emptied before the fade, so it does not show while the new card
  // appears; the new text comes with the typing.
  if (engine::Object* d = e.scene.Find(kDescription)) {
    d->text_key.clear();
    d->text.clear();
  }
  func_end_ = std::move(card.func_end);
  // The end operation is replaced even by an empty one, but a follow-up stays until another
  // replaces it or it runs. If card A brings both, its end runs and its follow-up remains; a card
  // B with neither then runs that follow-up.
  if (card.func_exec) func_exec_ = std::move(card.func_exec);
  HoldInput(game, true);
  task_ = card.task;
  phase_ = Phase::FadingIn;
  game.interface.widgets.button_task.SetInput(false);
  Game& g = game;
  FadeCard(e, 0, 1, [&g] {
    auto* w = g.engine.modules.Get<IntDialogTask>(kName);
    // If Init reset the widget during the fade, the phase is no longer FadingIn and the callback
    // stops here.
    if (!w || w->phase_ != Phase::FadingIn) return;
    // Input must be free before the typing starts, or a press could not cut it short.
    HoldInput(g, false);
    widget_util::SetInput(g.engine, kCard, true);
    w->phase_ = Phase::Typing;
    auto end = [&g] {
      if (auto* d = g.engine.modules.Get<IntDialogTask>(kName)) d->TypeEnd();
    };
    // With no typewriter set, the end step follows at once, so the card still reaches its
    // displayed phase.
    if (g.rules.PrintText)
      g.rules.PrintText(kDescription, kTaskKey + w->task_, kTypeTime, end);
    else
      end();
  });
}

void IntDialogTask::TypeEnd() {
  // Both the typewriter's end and StopTypeAnim lead here; the first to arrive moves the phase on
  // and the other returns.
  if (phase_ != Phase::Typing) return;
  auto& e = engine();
  HoldInput(game, false);
  show = true;
  phase_ = Phase::Displayed;
  // The timer is created once and reused, with its time set anew for each card.
  if (!e.scene.Exists(kTimer)) e.timers.Create(kTimer, Name());
  e.timers.SetTime(kTimer, SHOW_TIME);
  e.scene.Bind(kTimer, engine::Trigger::End, engine::Handler::Named(std::string(kName) + ".Hide"));
  e.timers.Play(kTimer);
  game.interface.widgets.button_task.SetInput(true);
  BindCard("Hide");
}

void IntDialogTask::StopTypeAnim() {
  if (phase_ != Phase::Typing) return;
  // If showing the full text already ran the end step, the phase has changed and the call below
  // does nothing.
  game.rules.ShowText(kDescription);
  // Without a running typewriter (or with no rules) the end step has not run yet.
  TypeEnd();
}

void IntDialogTask::Hide() {
  if (phase_ != Phase::Displayed) return;
  auto& e = engine();
  // After a press the timer may still be running, so it is stopped before the fade.
  e.timers.Stop(kTimer);
  HoldInput(game, true);
  phase_ = Phase::FadingOut;
  Game& g = game;
  FadeCard(e, 1, 0, [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogTask>(kName)) w->HideEnd();
  });
}

void IntDialogTask::HideEnd() {
  if (phase_ != Phase::FadingOut) return;
  auto& e = engine();
  HoldInput(game, false);
  show = false;
  // The phase is Hidden before the operation runs, so a Show called from inside it opens its card
  // at once instead of queueing.
  phase_ = Phase::Hidden;
  widget_util::SetInput(e, kCard, false);
  BindCard("StopTypeAnim");
  if (func_end_) {
    // The operation is moved out and its member cleared before the call, so a card opened by it
    // can store its own without being overwritten afterwards.
    Callback f = std::move(func_end_);
    func_end_ = nullptr;
    f();
  } else if (func_exec_) {
    Callback f = std::move(func_exec_);
    func_exec_ = nullptr;
    f();
  }
  game.interface.widgets.button_task.SetInput(true);
  // The card that waited comes now, unless the operation just run opened one of its own first.
  if (phase_ == Phase::Hidden && !waiting_.empty()) {
    // One card leaves the queue per hide: with B and C waiting, the end of A opens B, and C waits
    // for the end of B.
    Card next = std::move(waiting_.front());
    waiting_.pop_front();
    Open(std::move(next));
  }
}

}  // namespace curio::game
