/*
 * Starts the fades of the character conversation frame and ties its press areas to the named
 * handlers of `int_dialog_character`. A phrase change comes in two halves: one method fades the
 * phrase group out, the other relabels the continue area and fades the group back in. The four
 * animation methods pass the given id to a reporter for the core widget, which is how the caller
 * learns that a step is done.
 */
#include "game/screen/int_dialog_character_impl.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_dialog_character";
constexpr const char* kGroup = "obj_int_dialog_character";
constexpr const char* kContinueArea = "obj_int_dialog_character_input";
constexpr const char* kSkipButton = "obj_int_dialog_character_skip";
constexpr const char* kContinueText = "txt_int_dialog_character_continue";
constexpr const char* kContinueKey = "str_int_dialog_character_continue";
constexpr const char* kChoiceKey = "str_int_dialog_character_choise_question";
constexpr const char* kChoiceGroup = "obj_int_dialog_character_choise";
constexpr const char* kChoice = "spr_int_dialog_character_choise_";
constexpr int kChoices = 3;
constexpr double kSkipX = 942;
constexpr double kChoiceX = 171;
constexpr int kEaseIn = 1, kEaseOut = 2, kEaseInOut = 3;
}  // namespace

void IntDialogCharacterImpl::Init() {
  grid.GRID_CORNER_W = 233;
  grid.GRID_CORNER_H = 112;
  grid.GRID_MID_W = 12;
  grid.GRID_MID_H = 12;
  grid.GRID_FIXED_W = 500;
  grid.GRID_FIXED_H = 250;
  auto& scene = game.engine.scene;
  scene.Bind(kContinueArea, engine::Trigger::Down, engine::Handler::Named("int_dialog_character.ContinueClick"));
  scene.Bind(kSkipButton, engine::Trigger::Down, engine::Handler::Named("int_dialog_character.SkipClick"));
  // The continue area keeps no highlight under the pointer; the skip button and the choices have one.
  widget_util::BindHoverFade(game, kSkipButton, "spr_int_dialog_character_skip_focus");
  // Choices count from 1, so the loop pairs `spr_int_dialog_character_choise_1` with its `_focus`
  // object and goes on to 3.
  for (int i = 1; i <= kChoices; ++i) {
    const std::string choice = kChoice + std::to_string(i);
    widget_util::BindHoverFade(game, choice, choice + "_focus");
  }
  // Places the skip button and the choice group for the current screen before a first show.
  WideScreenUpdate();
}

void IntDialogCharacterImpl::WideScreenUpdate() {
  auto& e = engine();
  const bool wide = widget_util::WideScreen(e);
  // The position is computed from the constant, not from the current x, so repeated updates do not
  // add up.
  if (engine::Object* o = e.scene.Find(kSkipButton)) o->x = kSkipX + (wide ? widget_util::WideOffset(e) : 0);
  if (engine::Object* o = e.scene.Find(kChoiceGroup)) o->x = wide ? 0 : kChoiceX;
}

// An unset `continue_visible` counts as true; an explicit false is needed to get the choice
// question.
void IntDialogCharacterImpl::LabelContinue() {
  // Only answer choices that wait ask for a choice; a conversation without any asks to continue.
  const bool plain = game.rules.continue_visible.value_or(true);
  widget_util::SetTextKey(engine(), kContinueText, plain ? kContinueKey : kChoiceKey);
}

void IntDialogCharacterImpl::ShowAnim(const std::string& id) {
  LabelContinue();
  auto& e = engine();
  // The fade is given a target but no start value, so the alpha is put to 0 first.
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 0;
  e.anim.FadeTo(kCore, 1, kFrameFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogCharacterImpl::HideAnim(const std::string& id) {
  engine().anim.FadeTo(kCore, 0, kFrameFade, kEaseInOut, widget_util::Reporter(game, kCore, id));
}

// The time shrinks with the alpha still to lose, which keeps the speed even when a fade-in was cut
// short: from alpha 0.5 it takes 0.5 * 0.4 = 0.2 s.
void IntDialogCharacterImpl::ChangeBeginAnim(const std::string& id) {
  auto& e = engine();
  const double a = widget_util::Alpha(e, kGroup);
  e.anim.FadeTo(kGroup, 0, a * kPhraseFade, kEaseIn, widget_util::Reporter(game, kCore, id));
}

// Mirrors the fade-out: at alpha 0.25 the remaining 0.75 takes 0.75 * 0.4 = 0.3 s. The label
// changes before the group starts to reappear.
void IntDialogCharacterImpl::ChangeProcAnim(const std::string& id) {
  LabelContinue();
  auto& e = engine();
  const double a = widget_util::Alpha(e, kGroup);
  e.anim.FadeTo(kGroup, 1, (1 - a) * kPhraseFade, kEaseOut, widget_util::Reporter(game, kCore, id));
}

}  // namespace curio::game
