// Common dialog button handlers: the click hook and the hover fades.
#include "game/rules/dialog_buttons.hpp"

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/focus_fade.hpp"

namespace curio::game {

namespace {
using engine::Args;

std::string Text(const Args& a, size_t i) {
  return i < a.size() && a[i].is_string() ? a[i].get<std::string>() : std::string();
}

// Shows the focus picture and fades its alpha to `to` over the part of the full fade still to go.
engine::Object* FocusFade(Game& game, double animtime, const std::string& button, const std::string& position,
                          double to, std::function<void()> on_end) {
  engine::Engine& e = game.engine;
  const std::string focus = DialogButtonFocus(button, position);
  engine::Object* f = e.scene.Find(focus);
  if (!f) return nullptr;
  f->visible = true;
  f->active = true;
  return FadeFocus(e, focus, to, animtime, 0, std::move(on_end));
}
}  // namespace

std::string DialogButtonFocus(const std::string& button, const std::string& position) {
  if (!position.empty()) return "spr_dialog_" + button + "_button_" + position + "_focus";
  return "spr_" + button + "_focus";
}

void DialogButtonMouseEnter(Game& game, double animtime, const std::string& button, const std::string& position) {
  // The hand shows in every game mode, so it is set directly and not through the mode's cursor switch.
  game.engine.cursor.Set(CURSOR_HAND);
  FocusFade(game, animtime, button, position, 1, {});
}

void DialogButtonMouseLeave(Game& game, double animtime, const std::string& button, const std::string& position) {
  game.engine.cursor.Set(CURSOR_DEFAULT);
  engine::Engine& e = game.engine;
  const std::string focus = DialogButtonFocus(button, position);
  FocusFade(game, animtime, button, position, 0, [&e, focus] {
    if (engine::Object* f = e.scene.Find(focus)) {
      f->visible = false;
      f->active = false;
    }
  });
}

void InitDialogButtonRules(CommonImpl& impl) {
  Game& game = impl.game;
  CommonImpl* ci = &impl;
  // The click of every common dialog button passes here before the dialog's own handler; the rules of this game
  // add nothing to it.
  impl.DialogButtonMouseDown = [](const std::string&, const std::string&, const Json&) {};
  impl.DialogButtonMouseEnter = [&game, ci](const std::string& button, const std::string& position) {
    DialogButtonMouseEnter(game, ci->animtime, button, position);
  };
  impl.DialogButtonMouseLeave = [&game, ci](const std::string& button, const std::string& position) {
    DialogButtonMouseLeave(game, ci->animtime, button, position);
  };
  // Scene triggers call with the sender first, then the button (or dialog) name and the row position.
  impl.Publish("DialogButtonMouseDown", [](const Args&) { return Json(); });
  impl.Publish("DialogButtonMouseEnter", [ci](const Args& a) {
    ci->DialogButtonMouseEnter(Text(a, 1), Text(a, 2));
    return Json();
  });
  impl.Publish("DialogButtonMouseLeave", [ci](const Args& a) {
    ci->DialogButtonMouseLeave(Text(a, 1), Text(a, 2));
    return Json();
  });
}

}  // namespace curio::game
