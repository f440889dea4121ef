/*
 * Fades the story panel, its text and its skip button as separate steps, and binds the presses to
 * the handlers of `int_dialog_story`. A text change is a fade-out followed by a fade-in of the
 * text alone, with the panel left as it is. The animation methods report to the core widget under
 * the id they were given.
 */
#include "game/screen/int_dialog_story_impl.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_dialog_story";
constexpr const char* kSkipButton = "obj_int_dialog_story_skip";
constexpr const char* kInputArea = "obj_int_dialog_story_input";
constexpr const char* kText = "txt_int_dialog_story";
constexpr const char* kContinueArea = "obj_int_dialog_story_continue";
constexpr double kDesignX = 430;
constexpr int kEaseIn = 1, kEaseOut = 2, kEaseInOut = 3;
}  // namespace

void IntDialogStoryImpl::Init() {
  auto& scene = game.engine.scene;
  scene.Bind(kSkipButton, engine::Trigger::Down, engine::Handler::Named("int_dialog_story.SkipClick"));
  // Presses are taken by the input area; the continue area is merely positioned in this code.
  scene.Bind(kInputArea, engine::Trigger::Down, engine::Handler::Named("int_dialog_story.ContinueClick"));
  // The continue area keeps no highlight under the pointer; only the skip button has one.
  widget_util::BindHoverFade(game, kSkipButton, "spr_int_dialog_story_skip_focus");
}

void IntDialogStoryImpl::WideScreenUpdate() {
  auto& e = engine();
  // Starts from the 4:3 position each time, so calling this again gives the same result.
  const double x = kDesignX + (widget_util::WideScreen(e) ? widget_util::WideOffset(e) : 0);
  for (const char* name : {kSkipButton, kContinueArea})
    if (engine::Object* o = e.scene.Find(name)) o->x = x;
}

void IntDialogStoryImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 0;
  e.anim.FadeTo(kCore, 1, kFrameFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogStoryImpl::HideAnim(const std::string& id) {
  engine().anim.FadeTo(kCore, 0, kFrameFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogStoryImpl::ChangeBeginAnim(const std::string& id) {
  auto& e = engine();
  // The time follows the alpha left: at 0.4 the text goes in 0.4 * 0.15 = 0.06 s, and at 0 the
  // time is 0.
  const double a = widget_util::Alpha(e, kText);
  e.anim.FadeTo(kText, 0, a * kTextFade, kEaseIn, widget_util::Reporter(game, kCore, id));
}

void IntDialogStoryImpl::ChangeProcAnim(const std::string& id) {
  auto& e = engine();
  const double a = widget_util::Alpha(e, kText);
  // The rest of the way sets the time: from alpha 0.4 it is 0.6 * 0.15 = 0.09 s.
  e.anim.FadeTo(kText, 1, (1 - a) * kTextFade, kEaseOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogStoryImpl::SkipShowAnim(const std::string& id) {
  auto& e = engine();
  // The button starts invisible here because it has its own fade, apart from the panel's.
  if (engine::Object* b = e.scene.Find(kSkipButton)) b->alpha = 0;
  e.anim.FadeTo(kSkipButton, 1, kSkipFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

}  // namespace curio::game
