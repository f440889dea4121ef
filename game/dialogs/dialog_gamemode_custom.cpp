/*
 * Edits the custom mode's switches and sliders straight in the saved "gamemode_custom" object. A
 * change is written as it is made, so closing has nothing to accept or cancel; Close only has the
 * mode in force applied again. Dragging belongs to sliders, which reports a new position through
 * on_set to ScrollSet, where it is stored in seconds.
 */
#include "game/dialogs/dialog_gamemode_custom.hpp"

#include "engine/engine.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::dialogs {

namespace {
const ButtonModes kModes = {{"gamemode", {false, true, false}}};
constexpr const char* kPrefix = "dialog_gamemode_custom";
}  // namespace

DialogGamemodeCustom::DialogGamemodeCustom(Game& game) : DialogModule(game, kDialog), sliders(game, kPrefix) {
  sliders.on_set = [this](const std::string& s, double x) { ScrollSet(s, x); };
}

void DialogGamemodeCustom::Init() {
  sliders.slider_offx = 0;
  sliders.is_slider_startdrag = false;
  Game* g = &game;
  const std::string name = Name();
  // Hands over a lookup by name and not a pointer to sliders, so it can answer null when the
  // module is not found.
  sliders.Bind({kSliders.begin(), kSliders.end()}, [g, name]() -> DialogSliders* {
    auto* m = g->engine.modules.Get<DialogGamemodeCustom>(name);
    return m ? &m->sliders : nullptr;
  });
}

void DialogGamemodeCustom::Open(const Json& param, Point) {
  NoteOpen(param);
  ButtonsSet(game, kDialog, kModes, "gamemode");
  Json& custom = state::Obj(game.kelm_global(), "gamemode_custom");
  for (const char* s : kSwitches) CheckDown(s, true);
  for (const char* s : kSliders) {
    const double x = XOfSeconds(state::Num(custom, std::string(s) + "_value", 60));
    sliders.Place(s, x);
  }
}

void DialogGamemodeCustom::ButtonMouseDown(const std::string& button, const Json& param) {
  if (button == "check")
    CheckDown(ParamText(param), false);
  else
    Close();
}

void DialogGamemodeCustom::CheckDown(const std::string& name, bool keep) {
  bool known = false;
  for (const char* s : kSwitches) known = known || name == s;
  // An unlisted name must not reach the saved object, where it would add a key.
  if (!known) return;
  Json& custom = state::Obj(game.kelm_global(), "gamemode_custom");
  // A switch never saved counts as on, so its first click stores false. keep, used by Open, draws
  // the value without flipping it.
  bool on = state::Flag(custom, name, true);
  if (!keep) {
    on = !on;
    custom[name] = on;
  }
  // Shown is drawn: the light's alpha goes with its visible flag.
  if (engine::Object* o = engine().scene.Find("spr_dialog_gamemode_custom_" + name + "_check_light")) {
    o->visible = on;
    o->alpha = on ? 1 : 0;
  }
}

void DialogGamemodeCustom::ScrollSet(const std::string& slider, double x) {
  if (engine::Object* k = engine().scene.Find(sliders.Knob(slider))) k->x = x;
  sliders.SetCrop(slider, x);
  state::Obj(game.kelm_global(), "gamemode_custom")[slider + "_value"] = SecondsOfX(x);
}

void DialogGamemodeCustom::Close() {
  HideWindow();
  // The mode in force takes the new switches at once (custom, when it is the one chosen).
  game.common.UpdateGameMode(state::Int(game.kelm_global(), "gamemode", 0));
}

}  // namespace curio::game::dialogs
