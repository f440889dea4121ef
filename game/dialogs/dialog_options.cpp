/*
 * Drives the options window. Open freezes what runs behind it and paints the controls from the
 * live settings, each change goes straight into those settings, and CloseWith stores them and
 * resumes what was frozen. No change waits for a confirmation, so there is no path that cancels
 * one. Open and CloseWith work as a pair joined by paused_voices_ and paused_video_, which hold
 * what has to be resumed. Slider gestures arrive through the callbacks set in the constructor, and
 * ApplyStoredOptions reads back the keys that CloseWith writes.
 */
#include "game/dialogs/dialog_options.hpp"

#include <cmath>
#include <optional>

#include "engine/engine.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kPrefix = "dialog_options";
constexpr const char* kInfo = "txt_dialog_options_info";
constexpr const char* kModeText = "txt_dialog_options_button_gamemode_mode";
constexpr const char* kModeButton = "dialog_options_button_gamemode";
constexpr const char* kCreditsButton = "dialog_options_button_credits";
constexpr const char* kCreditsRoom = "rm_credits";
constexpr const char* kTestSound = "assets/levels/common/ad_temp_";
constexpr const char* kStoredOptions = "options";
// The three flags of a row are matched by index to kPositions in ButtonsSet, so their order must
// follow that array.
const ButtonModes kModes = {{"menu", {false, true, false}}, {"game", {true, false, true}}};
const std::vector<std::string> kHudWidgets = {"int_button_hint", "int_button_skip", "int_achievements"};
const char* const kModeNames[] = {"casual", "advanced", "hardcore", "custom"};

// Gamma has no audio channel and yields nothing, which both callers take as the sign to play no
// test sound.
std::optional<engine::Channel> ChannelOf(const std::string& slider) {
  if (slider == "gamma") return std::nullopt;
  return engine::ChannelFromName(DialogOptions::GetSlideType(slider));
}

void PortPanels(Game& game, const char* action) {
  game.engine.bridge().PortRequest("energy_panel", action);
  game.engine.bridge().PortRequest("coins_panel", action);
}

// The HUD widgets the level has: the expedition and the replay carry only some of them, and a missing one is not
// asked for.
std::vector<std::string> HudWidgets(const engine::Scene& scene) {
  std::vector<std::string> present;
  for (const std::string& w : kHudWidgets)
    if (scene.Exists(w)) present.push_back(w);
  return present;
}

// A null object is ignored, so callers can pass the result of Find without testing it.
void SetShown(engine::Object* o, bool on) {
  if (!o) return;
  o->active = o->visible = o->input = on;
  o->alpha = on ? 1 : 0;
}
}  // namespace

DialogOptions::DialogOptions(Game& game) : DialogModule(game, kDialog), sliders(game, kPrefix) {
  sliders.on_set = [this](const std::string& s, double x) { ScrollSet(s, x); };
  sliders.after_press = [this](const std::string& s) {
    // For the slider "sfx" the press plays "assets/levels/common/ad_temp_sfx_clk"; ScrollPlaySound
    // uses the same path without "_clk" for the drag.
    if (auto ch = ChannelOf(s)) engine().audio.Play(*ch, std::string(kTestSound) + s + "_clk");
  };
  sliders.after_step = [this](const std::string& s) { ScrollPlaySound(s); };
  sliders.after_drop = [this](const std::string& s) { ScrollStopSound(s); };
}

void DialogOptions::Init() {
  sliders.slider_offx = 0;
  sliders.is_slider_startdrag = false;
  is_slider_startplay.clear();
  for (const char* s : kSliders) is_slider_startplay[s] = false;
  Game* g = &game;
  const std::string name = Name();
  // The module is looked up by name at each call instead of being captured, so a failed lookup
  // gives null sliders and not a stale pointer.
  sliders.Bind({kSliders.begin(), kSliders.end()}, [g, name]() -> DialogSliders* {
    auto* m = g->engine.modules.Get<DialogOptions>(name);
    return m ? &m->sliders : nullptr;
  });
  game.common.OptionsCheckSet = [g, name](const std::vector<std::string>& list) {
    if (auto* m = g->engine.modules.Get<DialogOptions>(name)) m->CheckSet(list);
  };
}

std::string DialogOptions::GetSlideType(const std::string& slider) {
  if (slider == "mus") return "soundtrack";
  if (slider == "voc") return "voice";
  return slider;  // "env", "sfx", "gamma"
}

double DialogOptions::SettingX(const std::string& slider) const {
  if (slider == "gamma") return (engine().settings.gamma - 0.5) * sliders.kWidth;
  return engine().audio.Volume(GetSlideType(slider)) * sliders.kWidth;
}

// Rounds down: an x at three eighths of the width is 37.5 percent and shows as 37.
int DialogOptions::Percent(double x) { return static_cast<int>(std::floor(x * 100 / DialogSliders::kWidth)); }

void DialogOptions::Open(const Json& param, Point) {
  auto& e = engine();
  const std::string role = ParamText(param);
  NoteOpen(param);
  e.bus.Send(Command_Transporter_Pause, Json{{"pause", 1}});
  // Emptied before it is filled, so CloseWith resumes just the voices that this opening paused.
  paused_voices_.clear();
  for (const std::string& v : game.rules.GetAudio("voc")) {
    e.audio.Pause("assets/" + v);
    paused_voices_.push_back("assets/" + v);
  }
  if (engine::Object* info = e.scene.Find(kInfo)) {
    // Literal text goes with an empty text_key, and a text_key with an empty text, as for the mode
    // caption below. Keep the two exclusive when changing either.
    info->text_key.clear();
    if (OnPhone(game)) {
      // A platform that gives no build version leaves the project's version alone, with no blank after it.
      const std::string build = e.bridge().Version("build").value_or("");
      info->text = build.empty() ? e.settings.project_version : e.settings.project_version + " " + build;
    } else {
      const Json* project = state::Find(game.kelm_global(), "project");
      info->text = e.settings.engine_version + "/" + (project ? state::Text(*project, "version") : std::string());
    }
    info->visible = true;
  }
  const int mode = state::Int(game.kelm_global(), "gamemode", 0);
  if (engine::Object* m = e.scene.Find(kModeText)) {
    m->text.clear();
    // Modes 0 to 3 index kModeNames, so 2 gives "str_dialog_hardcore". A number outside that
    // range, such as 4 or -1, falls back to "casual", as does a missing entry, which reads as 0.
    m->text_key = std::string("str_dialog_") + (mode >= 0 && mode < 4 ? kModeNames[mode] : kModeNames[0]);
  }
  // The role "gamemode" leaves the buttons, sliders, switches and level pause as they are;
  // everything outside this block still runs for it.
  if (role != "gamemode") {
    // A role without a row in kModes, the empty one included, takes the menu layout. Passed on
    // unchanged, it would make ButtonsSet switch every button off.
    ButtonsSet(game, kDialog, kModes, kModes.count(role) ? role : "menu");
    for (const char* s : kSliders) {
      const double x = SettingX(s);
      sliders.Place(s, x);
      if (engine::Object* t = e.scene.Find(std::string("txt_dialog_options_") + s + "_percent")) {
        t->text_key.clear();
        t->text = std::to_string(Percent(x)) + "%";
      }
    }
    CheckSet({kSwitches.begin(), kSwitches.end()});
    if (role == "game") {
      e.scene.SetMany(HudWidgets(e.scene), "active", false);
      e.PauseLevel(true);
    }
  }
  if (OnPhone(game)) game.port.Scale(0, "");
  SetShown(e.scene.Find(kModeButton), !e.settings.free_to_play);
  // A non-empty name is also the mark by which CloseWith knows that a video and all sound have to
  // be resumed.
  paused_video_ = game.interface.widgets.dialog_video.GetDialogVideoActive();
  if (!paused_video_.empty()) {
    SetShown(e.scene.Find(kCreditsButton), false);
    e.video.Pause(paused_video_);
    e.audio.PauseAll();
  } else {
    // The expedition loads no credits room: there the button would lead nowhere.
    SetShown(e.scene.Find(kCreditsButton), e.modules.Exists(kCreditsRoom));
  }
  if (game.room.GetCurrent() != "rm_menu") PortPanels(game, "show");
}

void DialogOptions::ButtonMouseDown(const std::string& button, const Json& param) {
  if (button == "check") {
    CheckDown(ParamText(param));
  } else if (button == "gamemode") {
    GameMode();
  } else if (button == "credits") {
    game.common.MenuCredits();
    // The click is sent round again as "right", so the rules see it like any other and it comes
    // back here to end in CloseWith("right").
    RouteClick(game, kDialog, "right", Json());
  } else {
    CloseWith(button);
  }
}

// The settings are copied to the store and saved before the window is hidden and before any level
// switch, so leaving the game cannot overtake the save. A button other than "left" or "right"
// saves and hides without taking either level branch.
void DialogOptions::CloseWith(const std::string& button) {
  auto& e = engine();
  e.bus.Send(Command_Transporter_Pause, Json{{"pause", 0}});
  for (const std::string& v : paused_voices_) e.audio.Resume(v);
  paused_voices_.clear();
  // A reference into the settings data: the assignments below change what SaveSettings writes, and
  // a missing entry is created here.
  Json& stored = e.profiles.SettingsData()[kStoredOptions];
  for (const char* s : kSliders)
    stored[s] = std::string(s) == "gamma" ? e.settings.gamma : e.audio.Volume(GetSlideType(s));
  // The switches as they stand, each under its own name: what the player set is what the next start finds.
  stored["fullscreen"] = e.settings.fullscreen;
  stored["widescreen"] = e.settings.widescreen;
  stored["cursor"] = e.cursor.SystemCursor();
  stored["perfmode"] = e.settings.performance_mode;
  SaveProfiles(game);
  e.profiles.SaveSettings();
  HideWindow();
  if (button == "left") {
    // What leaving writes (the HUD timers, the auto-hide switch) reaches the disk with it.
    if (!game.cmn.is_inmenunow) game.common.LeaveGameSave();
    e.cursor.Set(CURSOR_DEFAULT);
    game.SwitchLevel("menu", std::string("game"));
  } else if (button == "right") {
    e.scene.SetMany(HudWidgets(e.scene), "active", true);
    e.PauseLevel(false);
  }
  if (game.room.GetCurrent() != "rm_menu") PortPanels(game, "hide");
  if (OnPhone(game)) game.port.Scale(1, game.room.GetCurrent());
  // This block also unpauses the level for buttons that skipped the "right" branch. The name is
  // cleared so that a later close does not resume the same video again.
  if (!paused_video_.empty()) {
    e.video.Resume(paused_video_);
    e.audio.ResumeAll();
    e.PauseLevel(false);
    paused_video_.clear();
  }
}

// Two switches read inverted: "cursor" is lit while the system cursor is off, and "perfmode" while
// performance mode is off. An unknown name is unlit.
bool DialogOptions::SwitchLit(const std::string& name) const {
  const auto& s = engine().settings;
  if (name == "fullscreen") return s.fullscreen;
  if (name == "widescreen") return s.widescreen;
  if (name == "cursor") return !engine().cursor.SystemCursor();
  if (name == "perfmode") return !s.performance_mode;
  return false;
}

void DialogOptions::CheckSet(const std::vector<std::string>& switches) {
  for (const std::string& name : switches)
    if (engine::Object* o = engine().scene.Find("spr_dialog_options_" + name + "_check_light"))
      o->alpha = SwitchLit(name) ? 1 : 0;
}

void DialogOptions::ToggleScreen(const std::string& name) {
  auto& e = engine();
  // The display may refuse the switch (the headless one does while it forces the screen mode); every switch is
  // reported to the shell, as a display would.
  const bool changed = e.display().ToggleScreenMode(e.settings, name == "fullscreen" ? "fullscreen" : "widescreen");
  e.bus.Send(notify::kScreenModeToggled, Json{{"togglefullscreen", changed && name == "fullscreen"},
                                              {"togglewidescreen", changed && name == "widescreen"}});
}

// Names outside kSwitches are dropped first, because the last branch would treat them as a screen
// mode. The entry in togglescreen_is_changed is true just while the change is carried out.
void DialogOptions::CheckDown(const std::string& name) {
  bool known = false;
  for (const char* s : kSwitches) known = known || name == s;
  if (!known) return;
  auto& e = engine();
  game.common.togglescreen_is_changed[name] = true;
  if (name == "perfmode") {
    e.settings.performance_mode = !e.settings.performance_mode;
    game.common.PerformanceCheck();
  } else if (name == "cursor") {
    e.cursor.SetSystemCursor(!e.cursor.SystemCursor());
  } else {
    ToggleScreen(name);
  }
  // The light is repainted from the settings and not from the click, so a screen mode the display
  // refused keeps its old light.
  CheckSet({name});
  game.common.togglescreen_is_changed[name] = false;
}

void DialogOptions::GameMode() { Show(game, "gamemode", "options", false); }

void DialogOptions::ScrollSet(const std::string& slider, double x) {
  auto& e = engine();
  if (engine::Object* t = e.scene.Find("txt_dialog_options_" + slider + "_percent")) {
    t->text_key.clear();
    t->text = std::to_string(Percent(x)) + "%";
  }
  if (engine::Object* k = e.scene.Find(sliders.Knob(slider))) k->x = x;
  sliders.SetCrop(slider, x);
  // An x at a quarter of the width gives gamma 0.75 or volume 0.25, effective at once; CloseWith
  // later stores the value from there.
  if (slider == "gamma")
    e.settings.gamma = x / sliders.kWidth + 0.5;
  else
    e.audio.SetVolume(GetSlideType(slider), x / sliders.kWidth);
}

// Runs after each drag step, and the flag lets just the first one start the sound; the later steps
// return early.
void DialogOptions::ScrollPlaySound(const std::string& slider) {
  auto ch = ChannelOf(slider);
  if (!ch || is_slider_startplay[slider]) return;
  auto& audio = engine().audio;
  const engine::Audio::SoundId id = audio.Play(*ch, std::string(kTestSound) + slider, true);
  is_slider_startplay[slider] = true;
  // Whatever ends the sound (another stop of its channel, of all sound) lets the next drag step play it again.
  Game* g = &game;
  const std::string name = Name();
  audio.OnEnd(id, [g, name, slider] {
    auto* m = g->engine.modules.Get<DialogOptions>(name);
    // The flag test keeps this from looping: ScrollStopSound lowers the flag before it stops the
    // sound, so an end caused by that stop finds nothing to do.
    if (m && m->is_slider_startplay[slider]) m->ScrollStopSound(slider);
  });
}

void DialogOptions::ScrollStopSound(const std::string& slider) {
  is_slider_startplay[slider] = false;
  engine().audio.Stop(std::string(kTestSound) + slider);
}

// Each value is checked by itself, so a missing or wrongly typed entry leaves that one setting as
// it is and the others still apply.
void ApplyStoredOptions(Game& game) {
  auto& e = game.engine;
  const Json* stored = state::Find(e.profiles.SettingsData(), kStoredOptions);
  if (!stored || !stored->is_object()) return;
  for (const char* s : DialogOptions::kSliders) {
    const Json* v = state::Find(*stored, s);
    if (!v || !v->is_number()) continue;
    const double value = v->get<double>();
    // Numbers out of range are pulled to the nearest end: a stored gamma of 2 becomes 1.5, a
    // volume of -1 becomes 0.
    if (std::string(s) == "gamma")
      e.settings.gamma = std::clamp(value, 0.5, 1.5);
    else
      e.audio.SetVolume(DialogOptions::GetSlideType(s), std::clamp(value, 0.0, 1.0));
  }
  auto flag = [stored](const char* name) -> std::optional<bool> {
    const Json* v = state::Find(*stored, name);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
  };
  // The screen modes go through the display, which may refuse them (a screen mode it forces stays).
  for (const char* mode : {"fullscreen", "widescreen"}) {
    // ToggleScreenMode flips the mode and does not set it, so it is called just when the stored
    // wish differs from the present state. A stored true over a present true would otherwise
    // switch the mode off.
    const bool now = std::string(mode) == "fullscreen" ? e.settings.fullscreen : e.settings.widescreen;
    if (const auto want = flag(mode); want && *want != now) e.display().ToggleScreenMode(e.settings, mode);
  }
  if (const auto on = flag("cursor")) e.cursor.SetSystemCursor(*on);
  if (const auto on = flag("perfmode")) e.settings.performance_mode = *on;
}

}  // namespace curio::game::dialogs
