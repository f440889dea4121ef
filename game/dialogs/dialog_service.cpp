/*
 * Connects the dialog modules to the shell and to the operations that scene data can call.
 * RegisterDialogService just installs hooks; InitCommonDialogs later loads the modules, runs their
 * Init and enters a controller for each in game.common.dialog. A click then passes through
 * RouteClick to the rules and on to that controller, which finds the module by name and hands the
 * click over. The remaining functions are shared helpers for the dialogs, several of which prefer
 * a hook of the shell when it is set and otherwise use the engine directly.
 */
#include "game/dialogs/dialog_service.hpp"

#include <fmt/printf.h>

#include "engine/engine.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/cursors.hpp"
#include "game/dialogs/level_switch.hpp"
#include "game/dialogs/map_visit.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kDialogPrefix = "wnd_dialog_";
constexpr const char* kCmnTimers = "cmn_timers";
constexpr const char* kConsentSetting = "consent";

// The dialogs of the shell, in the order their modules load.
const char* const kShellDialogs[] = {"common",   "addprofile",      "profile", "playchoice",
                                     "gamemode", "gamemode_custom", "options", "togglescreen"};

// Callers test the result for null, so a dialog whose module is not found is skipped.
DialogModule* ModuleOf(Game& game, const std::string& dialog) {
  return game.engine.modules.Get<DialogModule>(DialogModuleName(dialog));
}

double HoverTime(Game& game) { return game.rules.animtime; }

void PublishHoverOps(Game& game, engine::Module& on);

// The service module: what scene data names for the dialog clicks, the hover highlights and the click sound.
class DialogService : public GameModule {
 public:
  explicit DialogService(Game& game) : GameModule(game, kServiceName) {
    Game* g = &game;
    // Scene triggers call with the sender first: (object, dialog, button, param).
    Publish("ButtonMouseDown", [g](const engine::Args& a) {
      RouteClick(*g, ArgText(a, 1), ArgText(a, 2), ArgValue(a, 3));
      return Json();
    });
    Publish("button_click_sound", [g](const engine::Args&) {
      ButtonClickSound(*g);
      return Json();
    });
    PublishHoverOps(game, *this);
  }
};

// The hover operations belong to the rules module; the service publishes them too, so that scene data can name
// them on a module whose operations do not depend on the rules being loaded.
void PublishHoverOps(Game& game, engine::Module& on) {
  // Whatever its name says, this is the module passed in: the rules module or the service module.
  engine::Module* rules = &on;
  Game* g = &game;
  // Builds one handler from a function that names the sprite and a direction, so each enter and
  // leave pair shares its naming rule and differs just in cursor and fade target.
  auto fade = [g](auto sprite_of, bool in) {
    return [g, sprite_of, in](const engine::Args& a) {
      g->engine.cursor.Set(in ? CURSOR_HAND : CURSOR_DEFAULT);
      HoverFade(*g, sprite_of(a), in);
      return Json();
    };
  };
  auto check = [](const engine::Args& a) { return "spr_dialog_" + ArgText(a, 1) + "_check_focus"; };
  auto options_scroll = [](const engine::Args& a) {
    return "spr_dialog_options_" + ArgText(a, 1) + "_scroll_slider_focus";
  };
  // Argument 0 is the sender, so the names start at 1: "gamemode_custom" and "hint" give
  // "spr_dialog_gamemode_custom_hint_scroll_slider_focus".
  auto scroll = [](const engine::Args& a) {
    return "spr_dialog_" + ArgText(a, 1) + "_" + ArgText(a, 2) + "_scroll_slider_focus";
  };
  rules->Publish("DialogCheckMouseEnter", fade(check, true));
  rules->Publish("DialogCheckMouseLeave", fade(check, false));
  rules->Publish("DialogOptionsScrollMouseEnter", fade(options_scroll, true));
  rules->Publish("DialogOptionsScrollMouseLeave", fade(options_scroll, false));
  rules->Publish("DialogScrollMouseEnter", fade(scroll, true));
  rules->Publish("DialogScrollMouseLeave", fade(scroll, false));
  // The profile slots switch at once, without a fade.
  auto slot = [g](bool in) {
    return [g, in](const engine::Args& a) {
      g->engine.cursor.Set(in ? CURSOR_HAND : CURSOR_DEFAULT);
      // The prefix is optional: slot 2 gives "spr_dialog_profile_names_2_focus", and with a prefix
      // "p" the name starts with "p_".
      const std::string prefix = ArgText(a, 2);
      const std::string sprite =
          (prefix.empty() ? std::string() : prefix + "_") + "spr_dialog_profile_names_" + ArgText(a, 1) + "_focus";
      if (engine::Object* o = g->engine.scene.Find(sprite)) {
        // A running alpha animation is stopped first, or it would go on changing the value set on
        // the next line.
        g->engine.anim.Stop(sprite, engine::Prop::Alpha);
        o->alpha = in ? 1 : 0;
      }
      return Json();
    };
  };
  rules->Publish("DialogProfileMouseEnter", slot(true));
  rules->Publish("DialogProfileMouseLeave", slot(false));
}
}  // namespace

std::string DialogModulePath(const std::string& dialog) { return "assets/shared/dialogs/dialog_" + dialog; }
std::string DialogModuleName(const std::string& dialog) { return "dialog_" + dialog; }

// An argument that was not passed reads as empty text, so handlers can be called with fewer
// arguments.
std::string ArgText(const engine::Args& args, size_t i) {
  if (i >= args.size()) return {};
  return ParamText(args[i]);
}

Json ArgValue(const engine::Args& args, size_t i) { return i < args.size() ? args[i] : Json(); }

// Null, arrays and objects give empty text, which callers treat like a missing parameter.
std::string ParamText(const Json& param) {
  if (param.is_string()) return param.get<std::string>();
  if (param.is_number()) return state::NumText(param.get<double>());
  if (param.is_boolean()) return param.get<bool>() ? "true" : "false";
  return {};
}

// ---- the dialog base ----

DialogModule::DialogModule(Game& game, std::string dialog)
    : GameModule(game, DialogModuleName(dialog)), dialog_(std::move(dialog)) {}

void DialogModule::HideWindow() {
  engine().trace.Note("dialog", "close " + dialog_);
  game.interface.WindowHide(Window());
}

void DialogModule::NoteOpen(const Json& param) const {
  const std::string p = ParamText(param);
  engine().trace.Note("dialog", "open " + dialog_ + (p.empty() ? std::string() : " " + p));
}

// ---- service operations ----

void ButtonsSet(Game& game, const std::string& dialog, const ButtonModes& modes, const std::string& mode) {
  // An unknown mode is logged and switches all three buttons off. A button that the scene lacks is
  // skipped.
  auto it = modes.find(mode);
  const std::array<bool, 3> flags = it == modes.end() ? std::array<bool, 3>{} : it->second;
  if (it == modes.end()) game.engine.log.Write("Dialog " + dialog + ": no button mode " + mode);
  for (size_t i = 0; i < kPositions.size(); ++i) {
    engine::Object* o = game.engine.scene.Find("dialog_" + dialog + "_button_" + kPositions[i]);
    if (!o) continue;
    o->active = o->visible = o->input = flags[i];
  }
}

void RouteClick(Game& game, const std::string& dialog, const std::string& button, const Json& param) {
  // The rules are told of each click first, even when the dialog turns out to have no controller.
  // The controller is looked up only afterwards, so changes the rules make to the table are seen.
  game.rules.DialogButtonMouseDown(dialog, button, param);
  auto it = game.common.dialog.find(dialog);
  if (it == game.common.dialog.end() || !it->second.ButtonMouseDown) {
    game.engine.log.Write("Dialog click for a dialog without a controller: " + dialog);
    return;
  }
  it->second.ButtonMouseDown(button, param);
}

void ButtonClickSound(Game& game) { game.engine.audio.Play(engine::Channel::Effects, kClickSound); }

void Show(Game& game, const std::string& dialog, const Json& param, bool from_cursor) {
  game.common.DialogWindowShow(dialog, param, from_cursor);
}

void Hide(Game& game, const std::string& dialog) {
  // A loaded module closes itself, so its own closing work runs, such as saving and resuming in
  // the options. Hiding the window directly is just for dialogs without a module.
  if (DialogModule* m = ModuleOf(game, dialog)) {
    m->Close();
    return;
  }
  game.common.DialogWindowHide(dialog);
}

bool IsShown(Game& game, const std::string& dialog) {
  const std::vector<std::string> stack = game.interface.widgets.window.Stack();
  const std::string window = kDialogPrefix + dialog;
  for (const std::string& w : stack)
    if (w == window) return true;
  return false;
}

bool IsTop(Game& game, const std::string& dialog) {
  const std::vector<std::string> stack = game.interface.widgets.window.Stack();
  // The last entry of the stack is the top window; an empty stack has none.
  return !stack.empty() && stack.back() == kDialogPrefix + dialog;
}

void HoverFade(Game& game, const std::string& sprite, bool in) {
  auto& e = game.engine;
  // The fade is tried in any case, as it stands first in the condition. A missing sprite is
  // reported just with the cheat setting on.
  if (!FadeFocus(e, sprite, in ? 1 : 0, HoverTime(game)) && e.settings.cheat)
    e.log.Error("hover highlight not found: " + sprite);
}

bool SaveProfiles(Game& game) {
  // The shell's hook takes precedence when it is set; without it all profiles are saved in the
  // background.
  if (game.common.SaveProfiles) return game.common.SaveProfiles();
  return game.engine.profiles.SaveAllInBackground();
}

bool OnPhone(const Game& game) {
  const std::string& p = game.engine.settings.platform;
  return p == "ios" || p == "android";
}

// Returned by reference, which is how the play choice marks a track as started.
Json& TrackCommon(Game& game, const std::string& type) { return state::MadeTrackCommon(game.kelm_global(), type); }

void PlaySfx(Game& game, const std::string& path) {
  if (game.cmn.PlayAudio)
    game.cmn.PlayAudio("sfx", path, 0, 0, std::nullopt);
  else
    game.engine.audio.Play(engine::Channel::Effects, path);
}

int StoredConsent(Game& game) {
  // The answer of the bridge wins over the stored setting, and 0 stands in when neither has a
  // value.
  if (const auto c = game.engine.bridge().Consent()) return *c;
  const Json& settings = game.engine.profiles.SettingsData();
  return state::Int(settings, kConsentSetting, 0);
}

void StoreConsent(Game& game, int value) {
  // Written to both places that StoredConsent reads, so the stored setting agrees if the bridge
  // later gives no answer.
  game.engine.bridge().SetConsent(value);
  game.engine.profiles.SettingsData()[kConsentSetting] = value;
  game.engine.profiles.SaveSettings();
}

// Uses the shell's delay function if there is one and otherwise builds a timer. A timer whose
// given name already exists is reused with the new time and handler, so the earlier call under
// that name is replaced.
void After(Game& game, double seconds, std::function<void()> fn, const std::string& name) {
  if (game.cmn.DelayFunc) {
    game.cmn.DelayFunc(seconds, std::move(fn), kCmnTimers, name);
    return;
  }
  auto& e = game.engine;
  static constexpr const char* kPrefix = "tmr_dialogs_after_";
  std::string timer = name;
  // Without a name the first free number is taken: if "tmr_dialogs_after_1" exists, the next try
  // is "tmr_dialogs_after_2". A given name ends the loop at once, even if it is in use.
  for (int n = 1; timer.empty() || (name.empty() && e.scene.Exists(timer)); ++n) timer = kPrefix + std::to_string(n);
  const std::string parent = e.scene.Exists(kCmnTimers) ? kCmnTimers : engine::Scene::kLevelInternal;
  if (!e.scene.Exists(timer)) e.timers.Create(timer, parent);
  e.timers.SetTime(timer, seconds);
  engine::Engine* eng = &e;
  e.scene.Bind(timer, engine::Trigger::End, engine::Handler([eng, timer, fn](const engine::PointerEvent&) {
                 // The timer is deleted before fn runs, so fn can call After again under the same
                 // name and get a new timer.
                 eng->scene.Delete(timer);
                 if (fn) fn();
                 return Json();
               }));
  e.timers.Play(timer);
}

// ---- building the dialogs of a start ----

void InitCommonDialogs(Game& game) {
  auto& e = game.engine;
  // The profile list's selected slot is 1 until the profile check or the list itself sets it.
  game.common.profile_current_row = 1;
  if (engine::Module* rules = e.modules.Find(kRulesModule)) PublishHoverOps(game, *rules);
  // A map visit that is already set is kept.
  if (!game.rules.MapVisit) {
    Game* g = &game;
    game.rules.MapVisit = [g](const std::string& room) { VisitMapRoom(*g, room); };
  }
  if (e.modules.Registered(kServicePath)) e.modules.Load(kServicePath);

  // Without a single registered dialog the hub is not created either.
  bool any = false;
  for (const char* d : kShellDialogs) any = any || e.modules.Registered(DialogModulePath(d));
  if (!any) return;
  // The hub is invisible, inactive and without input, and serves as parent for dialog windows that
  // have none.
  if (!e.scene.Exists(kDialogsHub)) {
    engine::Object& hub = e.scene.Create(kDialogsHub, engine::Scene::kInterface);
    hub.visible = false;
    hub.active = false;
    hub.input = false;
  }
  for (const char* d : kShellDialogs) {
    const std::string name = d;
    if (!e.modules.Registered(DialogModulePath(name))) continue;
    auto* m = dynamic_cast<DialogModule*>(e.modules.Load(DialogModulePath(name)));
    if (!m) continue;
    if (e.scene.Exists(m->Window()) && e.scene.ParentName(m->Window()).empty())
      e.scene.Attach(m->Window(), kDialogsHub);
    // Init runs before the controller is entered, so no click or opening reaches the dialog
    // through the table until it is set up.
    m->Init();
    Game* g = &game;
    DialogController c;
    // The controller holds the name and not the module pointer, and looks the module up at each
    // call; a module that is not found makes the call do nothing.
    c.Open = [g, name](const Json& param, Point start) {
      if (DialogModule* dm = ModuleOf(*g, name)) dm->Open(param, start);
    };
    c.ButtonMouseDown = [g, name](const std::string& button, const Json& param) {
      if (DialogModule* dm = ModuleOf(*g, name)) dm->ButtonMouseDown(button, param);
    };
    c.Close = [g, name] {
      if (DialogModule* dm = ModuleOf(*g, name)) dm->Close();
    };
    game.common.dialog[name] = std::move(c);
  }
}

void RegisterDialogService(Game& game) {
  // The hooks hold the game by reference, so it must live at least as long as they can be called.
  game.engine.modules.Register(kServicePath, [&game] { return std::make_unique<DialogService>(game); });
  game.InitDialogs = [&game] { InitCommonDialogs(game); };
  game.SwitchLevel = [&game](const std::string& level, const std::optional<std::string>& param) {
    LevelSwitch(game, level, param);
  };
}

}  // namespace curio::game::dialogs
