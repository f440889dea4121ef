/*
 * Animates the video frame, its skip button and its subtitle by handing alpha fades to the engine
 * and returning at once. Init wires the skip button's press to a named handler and its hover to
 * two methods that are also published, so they can be called by name. The fades carry a Reporter
 * made from kCore and the caller's id as their end callback, which is how the caller learns that a
 * fade is over. Frame and skip button start from a forced alpha of 0, while the subtitle starts
 * from the alpha it has.
 */
#include "game/screen/int_dialog_video_impl.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_dialog_video";
constexpr const char* kSkipButton = "obj_int_dialog_video_skip";
constexpr const char* kSubtitle = "txt_int_dialog_video_subtitle";
constexpr const char* kSkipFocus = "spr_int_dialog_video_skip_focus";
constexpr double kDesignX = 430;
constexpr int kEaseInOut = 3;
}  // namespace

void IntDialogVideoImpl::Init() {
  game.engine.scene.Bind(kSkipButton, engine::Trigger::Down, engine::Handler::Named("int_dialog_video.SkipClick"));
  widget_util::Swallow(game.engine, "obj_int_dialog_video_input");
  DIRECTION = 0;
  auto& scene = game.engine.scene;
  // These hover handlers are bound to the object itself, so they are set only when the button is
  // already in the scene.
  if (engine::Object* o = scene.Find(kSkipButton)) {
    engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler([this](const engine::PointerEvent& ev) {
      SkipMouseEnterAnim(ev.object);
      return Json();
    }));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler([this](const engine::PointerEvent& ev) {
      SkipMouseLeaveAnim(ev.object);
      return Json();
    }));
  }
  Publish("SkipMouseEnterAnim", [this](const engine::Args& a) {
    // Without a string as first argument the skip button itself counts as the sender.
    SkipMouseEnterAnim(a.empty() || !a[0].is_string() ? std::string(kSkipButton) : a[0].get<std::string>());
    return Json();
  });
  Publish("SkipMouseLeaveAnim", [this](const engine::Args& a) {
    SkipMouseLeaveAnim(a.empty() || !a[0].is_string() ? std::string(kSkipButton) : a[0].get<std::string>());
    return Json();
  });
}

void IntDialogVideoImpl::SkipMouseEnterAnim(const std::string& sender) {
  game.interface.ButtonMouseEnterAnim(sender, "", kSkipFocus);
}

void IntDialogVideoImpl::SkipMouseLeaveAnim(const std::string& sender) {
  game.interface.ButtonMouseLeaveAnim(sender, "", kSkipFocus);
}

void IntDialogVideoImpl::WideScreenUpdate() {
  auto& e = engine();
  // Computed from the constant and not from the current x, so repeated calls don't add up: with an
  // offset of 100 the button stands at 430 + 100 = 530 each time.
  if (engine::Object* o = e.scene.Find(kSkipButton))
    o->x = kDesignX + (widget_util::WideScreen(e) ? widget_util::WideOffset(e) : 0);
}

void IntDialogVideoImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 0;
  e.anim.FadeTo(kCore, 1, kFrameFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogVideoImpl::HideAnim(const std::string& id) {
  engine().anim.FadeTo(kCore, 0, kFrameFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogVideoImpl::SkipShowAnim(const std::string& id) {
  auto& e = engine();
  if (engine::Object* b = e.scene.Find(kSkipButton)) b->alpha = 0;
  e.anim.FadeTo(kSkipButton, 1, kSkipFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogVideoImpl::SubtitleShowAnim(const std::string& id) {
  auto& e = engine();
  // The time shrinks with the way left to go: from alpha 0.5 it is (1 - 0.5) * 0.3 = 0.15 s, which
  // keeps the pace the same for a subtitle caught halfway.
  const double a = widget_util::Alpha(e, kSubtitle);
  e.anim.FadeTo(kSubtitle, 1, (1 - a) * kSubtitleFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogVideoImpl::SubtitleHideAnim(const std::string& id) {
  auto& e = engine();
  const double a = widget_util::Alpha(e, kSubtitle);
  // A subtitle that is not in the scene counts as hidden too; the reporter is then called on the
  // spot instead of being handed to a fade.
  if (!e.scene.Exists(kSubtitle) || a <= 0) {
    widget_util::Reporter(game, kCore, id)();
    return;
  }
  e.anim.FadeTo(kSubtitle, 0, a * kSubtitleFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

}  // namespace curio::game
