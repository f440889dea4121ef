/*
 * Runs the show and hide steps of the pause picture in answer to messages. Both steps animate
 * through the implementation module, or report the end themselves when there is none, and on
 * phones they go on to stop or restart the level, the sound, the video and two dialogue roots. The
 * deactivation flags link the steps: the show step records which roots it switched off, and the
 * hide step switches on just those.
 */
#include "game/widgets/int_pause.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShowId = "pause_show";
constexpr const char* kHideId = "pause_hide";
}  // namespace

IntPause::IntPause(Game& game) : Widget(game, kName) {
  Publish("Hide", [this](const engine::Args&) {
    Hide();
    return Json();
  });
}

void IntPause::Init(int z) {
  Setup(z);
  character_deactivated_ = false;
  story_deactivated_ = false;
  Subscribe(notify::kShowPause, [this](const Json&) { ShowStep(); });
  Subscribe(notify::kHidePause, [this](const Json&) { HideStep(); });
  // Where inDevices() is 1, the application's own pause and resume messages drive the same two
  // steps.
  if (game.port.inDevices() == 1) {
    Subscribe(notify::kApplicationPaused, [this](const Json&) { ShowStep(); });
    Subscribe(notify::kApplicationResumed, [this](const Json&) { HideStep(); });
  }
  Game& g = game;
  PauseOps& port = game.interface.widgets.pause;
  port.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntPause>(kName)) w->Hide();
  };
  port.Destroy = [&g] {
    if (auto* w = g.engine.modules.Get<IntPause>(kName)) w->Destroy();
  };
}

bool IntPause::OnDevice() const { return widget_util::OnPhone(game.engine); }

void IntPause::ShowStep() {
  auto& e = engine();
  // The editor setting stops the show step here, picture included; the hide step has no such
  // check.
  if (e.settings.editor) return;
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShowId);
  else
    EventAnimEnd(kShowId);
  if (!OnDevice()) return;
  // The picture takes no taps on phones: the player comes back by returning to the application.
  widget_util::SetInput(e, kPicture, false);
  e.PauseLevel(true);
  e.audio.PauseAll();
  const std::string video = game.interface.widgets.dialog_video.GetDialogVideoActive();
  if (!video.empty()) e.video.Pause(video);
  auto deactivate = [&e](const char* root, bool& flag) {
    engine::Object* o = e.scene.Find(root);
    // A root that is already inactive leaves its flag alone, so a second show step before a hide
    // keeps the record of the first.
    if (o && o->active) {
      o->active = false;
      flag = true;
    }
  };
  deactivate(kCharacterRoot, character_deactivated_);
  deactivate(kStoryRoot, story_deactivated_);
}

void IntPause::HideStep() {
  auto& e = engine();
  if (WidgetImpl* im = impl())
    im->HideAnim(kHideId);
  else
    EventAnimEnd(kHideId);
  if (!OnDevice()) return;
  // Also without a pause before it: a resume always lets the level and the sound run.
  e.PauseLevel(false);
  e.audio.ResumeAll();
  const std::string video = game.interface.widgets.dialog_video.GetDialogVideoActive();
  if (!video.empty()) e.video.Resume(video);
  auto reactivate = [&e](const char* root, bool& flag) {
    if (flag)
      if (engine::Object* o = e.scene.Find(root)) o->active = true;
    // Cleared even when the root is no longer found, so that a later hide step does not act on an
    // old record.
    flag = false;
  };
  reactivate(kCharacterRoot, character_deactivated_);
  reactivate(kStoryRoot, story_deactivated_);
}

void IntPause::Hide() { HideStep(); }

}  // namespace curio::game
