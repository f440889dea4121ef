/*
 * Plays a story video inside a frame and lets the player skip it once. Show attaches the video
 * object to the frame and stores the skip function; Hide stops the video and starts the closing
 * animation. Both finish in EventAnimEnd, which the code calls itself when no look is there to
 * report an end. The frame counts as open from Show until the end of the hide animation, not just
 * until Hide is called. Calls through the port find the widget by name each time and do nothing if
 * it is missing.
 */
#include "game/widgets/int_dialog_video.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kSkipShow = "skip_show";
constexpr const char* kSubtitleShow = "subtitle_show";
constexpr const char* kSubtitleHide = "subtitle_hide";
constexpr int kObjectZ = -1000;
}  // namespace

IntDialogVideo::IntDialogVideo(Game& game) : Widget(game, kName) {
  Publish("SkipClick", [this](const engine::Args&) {
    SkipClick();
    return Json();
  });
}

void IntDialogVideo::Init(int z) {
  Setup(z);
  current_.clear();
  open_ = false;
  skip_ = nullptr;
  delay_ = 0;
  auto& e = engine();
  Game& g = game;
  Subscribe(Command_Video_Subtitle, [&g](const Json& fields) {
    if (auto* w = g.engine.modules.Get<IntDialogVideo>(kName)) w->ShowSubtitle(fields);
  });
  game.port.skip_click = false;
  if (!e.scene.Exists(kSkipTimer)) e.timers.Create(kSkipTimer, Name());
  // Making the button visible and letting it take clicks are two steps: the timer's end shows it,
  // and only the end of the kSkipShow animation turns its input on.
  e.scene.Bind(kSkipTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 auto& eng = g.engine;
                 if (engine::Object* b = eng.scene.Find(kSkipButton)) b->visible = true;
                 if (auto* im = eng.modules.Get<DialogVideoLook>(DialogVideoLook::kName))
                   im->SkipShowAnim(kSkipShow);
                 else if (auto* w = eng.modules.Get<IntDialogVideo>(kName))
                   w->EventAnimEnd(kSkipShow);
                 return Json();
               }));
  DialogVideoOps& port = game.interface.widgets.dialog_video;
  port.Show = [&g](const std::string& video, int block, Callback skip, double delay) {
    if (auto* w = g.engine.modules.Get<IntDialogVideo>(kName)) w->Show(video, block, std::move(skip), delay);
  };
  port.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogVideo>(kName)) w->Hide();
  };
  port.SubtitleShow = [&g](const std::string& key) {
    if (auto* w = g.engine.modules.Get<IntDialogVideo>(kName)) w->ShowSubtitle(Json{{"show", 1}, {"text_id", key}});
  };
  port.SubtitleHide = [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogVideo>(kName)) w->HideSubtitle();
  };
  port.SkipClick = [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogVideo>(kName)) w->SkipClick();
  };
  port.GetDialogVideoActive = [&g] {
    auto* w = g.engine.modules.Get<IntDialogVideo>(kName);
    return w ? w->GetDialogVideoActive() : std::string();
  };
}

void IntDialogVideo::Show(const std::string& video, int input_block, Callback skip, double skip_delay) {
  // The frame stays open while its hide animation runs, so a Show in that time is dropped too,
  // together with the skip function passed to it.
  if (open_) return;
  auto& e = engine();
  if (widget_util::OnPhone(e)) {
    e.bridge().KeepScreenAwake(true);
    e.bridge().Analytics("StartCutScene", {{"cutscene_name", video.empty() ? std::string(kIntroName) : video}});
  }
  widget_util::SetState(e, Name(), true, true, true);
  e.timers.Stop(kSkipTimer);
  if (engine::Object* b = e.scene.Find(kSkipButton)) {
    b->input = false;
    // With a delay of 0 the button is visible from the start but takes no clicks until the show
    // animation ends. With a delay of 3 it stays hidden, the timer is set to 3 when the show
    // animation ends, and the timer's end brings it up.
    b->visible = skip_delay == 0;
  }
  current_ = video;
  open_ = true;
  skip_ = std::move(skip);
  if (engine::Object* v = e.scene.Find(video)) {
    v->z = kObjectZ;
    v->alpha = 1;
    e.scene.Attach(video, Name());
  }
  widget_util::SetInput(e, kInputArea, input_block != 0);
  // Stored before the show animation starts, because without a look EventAnimEnd runs inside this
  // call and reads it.
  delay_ = skip_delay;
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntDialogVideo::Hide() {
  if (!open_) return;
  auto& e = engine();
  // Whatever closes the frame, its skip may no longer run.
  skip_ = nullptr;
  // A skip timer still running would bring the button up while the frame closes.
  e.timers.Stop(kSkipTimer);
  widget_util::SetInput(e, kSkipButton, false);
  widget_util::SetInput(e, kInputArea, false);
  // Only faded out and stopped here; the video stays attached, and current_ keeps its name, until
  // the hide animation ends and needs it for the detach, the report and the unload.
  if (engine::Object* v = e.scene.Find(current_)) v->alpha = 0;
  e.video.Stop(current_);
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntDialogVideo::SkipClick() {
  if (!skip_) return;
  // Moved out and cleared before it runs, so a second click finds nothing, and the function may
  // itself call Hide, which clears skip_.
  Callback run = std::move(skip_);
  skip_ = nullptr;
  // Set before the run: if the function hides the frame and there is no look, the closing report
  // that reads this flag is sent before run returns.
  game.port.skip_click = true;
  run();
}

void IntDialogVideo::ShowSubtitle(const Json& fields) {
  const Json* show = fields.is_object() && fields.contains("show") ? &fields["show"] : nullptr;
  // Only a number equal to 1 shows the subtitle. A missing field, true, "1" or a record that is
  // not an object hides it.
  const bool on = show && show->is_number() && show->get<double>() == 1;
  if (!on) {
    HideSubtitle();
    return;
  }
  const std::string key =
      fields.contains("text_id") && fields["text_id"].is_string() ? fields["text_id"].get<std::string>() : "";
  widget_util::SetTextKey(engine(), kSubtitle, key);
  if (auto* im = engine().modules.Get<DialogVideoLook>(DialogVideoLook::kName)) im->SubtitleShowAnim(kSubtitleShow);
}

void IntDialogVideo::HideSubtitle() {
  if (auto* im = engine().modules.Get<DialogVideoLook>(DialogVideoLook::kName)) im->SubtitleHideAnim(kSubtitleHide);
}

void IntDialogVideo::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    // A show end that arrives after the frame has closed must not start the skip timer or turn the
    // button on.
    if (!open_) return;
    if (delay_ == 0) {
      widget_util::SetInput(e, kSkipButton, true);
    } else {
      e.timers.SetTime(kSkipTimer, delay_);
      e.timers.Play(kSkipTimer);
    }
  } else if (id == kSkipShow) {
    if (open_) widget_util::SetInput(e, kSkipButton, true);
  } else if (id == kHide) {
    const std::string video = current_;
    // Detached only while it is still a child of this frame, so a video that was moved to another
    // parent stays there.
    if (!video.empty() && e.scene.ParentName(video) == Name()) e.scene.Detach(video);
    if (widget_util::OnPhone(e)) {
      e.bridge().KeepScreenAwake(false);
      // The report reads skip_click, so the flag is reset only after it. An intro without a name
      // is reported as kIntroName and has nothing to unload.
      e.bridge().Analytics("EndCutScene", {{"cutscene_name", video.empty() ? std::string(kIntroName) : video},
                                           {"skip", game.port.skip_click}});
      game.port.skip_click = false;
      if (!video.empty()) e.resources.Unload(video);
      e.resources.ReleaseUnused();
    }
    current_.clear();
    open_ = false;
    skip_ = nullptr;
    widget_util::SetState(e, Name(), false, false, false);
  }
}

}  // namespace curio::game
