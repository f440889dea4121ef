/*
 * Shows a story picture with text, a continue button and a skip button that may appear late. Each
 * Show starts a text change, but only a new picture opens the dialog. EventAnimEnd then enables
 * the buttons or starts the skip timer, swaps the text, and cleans up after a hide. `current_` is
 * empty while the dialog is closed, which keeps late opening reports from enabling anything.
 */
#include "game/widgets/int_dialog_story.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kSkipShow = "skip_show";
constexpr const char* kChangeBegin = "change_begin";
constexpr const char* kChangeProc = "change_proc";
constexpr int kObjectZ = -1000;

DialogStoryLook* ImplOf(Game& g) { return g.engine.modules.Get<DialogStoryLook>(DialogStoryLook::kName); }
}  // namespace

IntDialogStory::IntDialogStory(Game& game) : Widget(game, kName) {
  Publish("SkipClick", [this](const engine::Args&) {
    SkipClick();
    return Json();
  });
  Publish("ContinueClick", [this](const engine::Args&) {
    ContinueClick();
    return Json();
  });
}

void IntDialogStory::Init(int z) {
  Setup(z);
  current_.clear();
  click_ = skip_ = nullptr;
  delay_ = 0;
  change_key_.clear();
  game.port.skip_click = false;
  auto& e = engine();
  Game& g = game;
  // The timer is created only if it is missing. Its handler looks the dialog and the look up when
  // it fires instead of holding pointers to them.
  if (!e.scene.Exists(kSkipTimer)) e.timers.Create(kSkipTimer, Name());
  e.scene.Bind(kSkipTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 // The delayed button becomes visible here but takes input only once its animation
                 // reports `kSkipShow`.
                 if (engine::Object* b = g.engine.scene.Find(kSkipButton)) b->visible = true;
                 if (auto* im = ImplOf(g))
                   im->SkipShowAnim(kSkipShow);
                 else if (auto* w = g.engine.modules.Get<IntDialogStory>(kName))
                   w->EventAnimEnd(kSkipShow);
                 return Json();
               }));
  DialogStoryOps& port = game.interface.widgets.dialog_story;
  port.Show = [&g](const std::string& key, const std::string& object, Callback click, Callback skip, double delay,
                   int show_character) {
    if (auto* w = g.engine.modules.Get<IntDialogStory>(kName))
      w->Show(key, object, std::move(click), std::move(skip), delay, show_character);
  };
  port.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogStory>(kName)) w->Hide();
  };
  port.SkipClick = [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogStory>(kName)) w->SkipClick();
  };
  port.GetDialogVideoActive = [&g] {
    auto* w = g.engine.modules.Get<IntDialogStory>(kName);
    return w ? w->GetDialogVideoActive() : std::string();
  };
}

void IntDialogStory::Show(const std::string& key, const std::string& picture, Callback click, Callback skip,
                          double skip_delay, int show_character) {
  (void)show_character;
  auto& e = engine();
  // Stored before the change starts because the end of the first half reads it; without a look,
  // that happens inside this call.
  change_key_ = key;
  if (auto* im = ImplOf(game))
    im->ChangeBeginAnim(kChangeBegin);
  else
    EventAnimEnd(kChangeBegin);
  // For the picture already on show only the text changes: the callbacks and delay of this call
  // are dropped and the earlier ones stay in force.
  if (!current_.empty() && current_ == picture) return;
  if (widget_util::OnPhone(e))
    e.bridge().Analytics("StartCutScene", {{"cutscene_name", picture.empty() ? current_ : picture}});
  current_ = picture;
  click_ = std::move(click);
  skip_ = std::move(skip);
  if (engine::Object* p = e.scene.Find(picture)) {
    p->z = kObjectZ;
    e.scene.Attach(picture, Name());
  }
  widget_util::SetState(e, Name(), true, true, true);
  // A timer still running for the previous picture would bring the skip button up too early.
  e.timers.Stop(kSkipTimer);
  if (engine::Object* b = e.scene.Find(kSkipButton)) {
    b->input = false;
    // With a delay of 0 the button is visible from the start; with 5 it stays hidden until the
    // timer ends. In both cases it takes no input during the opening.
    b->visible = skip_delay == 0;
  }
  widget_util::SetInput(e, kContinueButton, false);
  // Must be set before the opening starts, since the `kShow` report reads it. The timer starts
  // there, so the delay counts from the end of the opening animation.
  delay_ = skip_delay;
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntDialogStory::Hide() {
  if (current_.empty()) return;
  auto& e = engine();
  // Keeps a pending skip button from appearing while the dialog closes.
  e.timers.Stop(kSkipTimer);
  widget_util::SetInput(e, kSkipButton, false);
  widget_util::SetInput(e, kContinueButton, false);
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntDialogStory::SkipClick() {
  // Feeds the skip value of the EndCutScene event, so it is set even when there is no callback to
  // run.
  game.port.skip_click = true;
  if (skip_) skip_();
}

void IntDialogStory::ContinueClick() {
  if (click_) click_();
}

void IntDialogStory::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    // An opening report that arrives after the dialog has been cleared must not turn its buttons
    // back on.
    if (current_.empty()) return;
    widget_util::SetInput(e, kContinueButton, true);
    if (delay_ > 0) {
      e.timers.SetTime(kSkipTimer, delay_);
      e.timers.Play(kSkipTimer);
    } else {
      widget_util::SetInput(e, kSkipButton, true);
    }
  } else if (id == kSkipShow) {
    if (!current_.empty()) widget_util::SetInput(e, kSkipButton, true);
  } else if (id == kChangeBegin) {
    widget_util::SetTextKey(e, kText, change_key_);
    // Nothing waits for the second half: its `kChangeProc` report matches no branch here.
    if (auto* im = ImplOf(game)) im->ChangeProcAnim(kChangeProc);
  } else if (id == kHide) {
    const std::string picture = current_;
    // The picture leaves the dialog before its resources are unloaded below, and only if it still
    // hangs here.
    if (!picture.empty() && e.scene.ParentName(picture) == Name()) e.scene.Detach(picture);
    if (widget_util::OnPhone(e)) {
      e.bridge().KeepScreenAwake(false);
      e.bridge().Analytics("EndCutScene", {{"cutscene_name", picture}, {"skip", game.port.skip_click}});
      game.port.skip_click = false;
      if (!picture.empty()) e.resources.Unload(picture);
      e.resources.ReleaseUnused();
    }
    // From here the dialog counts as closed: Hide returns at once, and the next Show opens it even
    // for the same picture.
    current_.clear();
    click_ = skip_ = nullptr;
    change_key_.clear();
    widget_util::SetState(e, Name(), false, false, false);
  }
}

}  // namespace curio::game
