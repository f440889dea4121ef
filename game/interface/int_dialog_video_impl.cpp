/*
 * Runs the video dialog's fades for the frame, the skip button and the subtitle, handing each a
 * reporter for the caller's id. Frame and skip button fade in from a forced alpha of 0, while the
 * subtitle starts from the alpha it has and takes proportionally less time.
 */
#include "game/interface/int_dialog_video_impl.hpp"

#include "game/shared/interface/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_dialog_video";
constexpr const char* kSkipButton = "obj_int_dialog_video_skip";
constexpr const char* kSubtitle = "txt_int_dialog_video_subtitle";
}  // namespace

void IntDialogVideoImpl::Init() {
  game.engine.scene.Bind(kSkipButton, engine::Trigger::Down, engine::Handler::Named("int_dialog_video.SkipClick"));
  widget_util::Swallow(game.engine, "obj_int_dialog_video_input");
}

void IntDialogVideoImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  // Forcing 0 first makes the fade cover its full range even if the frame was still partly
  // visible.
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 0;
  widget_util::Fade(e, kCore, 1, kFrameFade, widget_util::Reporter(game, kCore, id));
}

void IntDialogVideoImpl::HideAnim(const std::string& id) {
  widget_util::Fade(engine(), kCore, 0, kFrameFade, widget_util::Reporter(game, kCore, id));
}

void IntDialogVideoImpl::SkipShowAnim(const std::string& id) {
  auto& e = engine();
  if (engine::Object* b = e.scene.Find(kSkipButton)) b->alpha = 0;
  widget_util::Fade(e, kSkipButton, 1, kSkipFade, widget_util::Reporter(game, kCore, id));
}

void IntDialogVideoImpl::SubtitleShowAnim(const std::string& id) {
  auto& e = engine();
  const double a = widget_util::Alpha(e, kSubtitle);
  // Only the remaining way is timed: at alpha 0.75 the fade takes a quarter of kSubtitleFade,
  // which keeps the speed constant.
  widget_util::Fade(e, kSubtitle, 1, (1 - a) * kSubtitleFade, widget_util::Reporter(game, kCore, id));
}

void IntDialogVideoImpl::SubtitleHideAnim(const std::string& id) {
  auto& e = engine();
  const double a = widget_util::Alpha(e, kSubtitle);
  // An invisible subtitle has nothing to fade, so the end is reported at once.
  if (a <= 0) {
    widget_util::Reporter(game, kCore, id)();
    return;
  }
  widget_util::Fade(e, kSubtitle, 0, a * kSubtitleFade, widget_util::Reporter(game, kCore, id));
}

}  // namespace curio::game
