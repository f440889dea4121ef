#pragma once
// The dialog service of `common`: every modal dialog of the game is a controller in the registry `dialog` of
// `common`, shown by name on the interface's window stack. Each dialog of the shell is a module of its own
// ("assets/shared/dialogs/dialog_<name>", global "dialog_<name>") whose scene data holds its window and controls;
// the registry entries forward to it. The routing of clicks (`ButtonMouseDown` of the registry), the standard
// buttons by mode, the hover highlights of checks, sliders and profile slots, and the menu click sound live here.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game::dialogs {

// The parked windows of the dialogs lie under this hidden holder until the window stack shows them.
inline constexpr const char* kDialogsHub = "obj_dialogs_hub";
// The module that scene data names for the routing ("dialog.ButtonMouseDown", "dialog.button_click_sound").
inline constexpr const char* kServiceName = "dialog";
inline constexpr const char* kServicePath = "assets/shared/dialogs/dialog";
inline constexpr const char* kClickSound = "assets/audio/aud_click_menu";

// The asset path and the global name of a dialog's module.
std::string DialogModulePath(const std::string& dialog);
std::string DialogModuleName(const std::string& dialog);

// The base of the shell's dialogs: one module per dialog, fresh at every start like the shell.
class DialogModule : public GameModule {
 public:
  DialogModule(Game& game, std::string dialog);

  const std::string& dialog() const { return dialog_; }
  std::string Window() const { return "wnd_dialog_" + dialog_; }

  // The controller's operations (the registry entry forwards to them).
  virtual void Open(const Json& param, Point start) = 0;
  virtual void ButtonMouseDown(const std::string& button, const Json& param) = 0;
  // Hides the window; the phone back key closes the top window through it.
  virtual void Close() { HideWindow(); }

 protected:
  // Hides this dialog's window through the window stack, noting it in the trace.
  void HideWindow();
  // Notes the opening in the trace.
  void NoteOpen(const Json& param) const;

 private:
  std::string dialog_;
};

// Three flags (left, centre, right) per mode word.
using ButtonModes = std::map<std::string, std::array<bool, 3>, std::less<>>;
inline const std::array<const char*, 3> kPositions = {"left", "center", "right"};

// The standard buttons "dialog_<name>_button_<position>": active, visible and input all as the mode's flag.
void ButtonsSet(Game& game, const std::string& dialog, const ButtonModes& modes, const std::string& mode);
// Routes a click: the rules' click hook first, then the controller's ButtonMouseDown.
void RouteClick(Game& game, const std::string& dialog, const std::string& button, const Json& param);
// Plays the menu click once on the effects channel.
void ButtonClickSound(Game& game);

// Shows or hides a dialog by name (the shell's `DialogWindowShow` and `DialogWindowHide`).
void Show(Game& game, const std::string& dialog, const Json& param = "", bool from_cursor = false);
void Hide(Game& game, const std::string& dialog);
// Whether the dialog's window is on the window stack now.
bool IsShown(Game& game, const std::string& dialog);
// Whether it is the top window, the one that takes input.
bool IsTop(Game& game, const std::string& dialog);

// Hover highlight fades of the checks, sliders and profile slots (bound by scene data to operations of
// `common_impl`). The fade runs from the current alpha at the speed of a full fade of `animtime` seconds.
void HoverFade(Game& game, const std::string& sprite, bool in);

// Builds the shell's dialogs for this start: loads their modules (with their scene data), fills the registry and
// publishes the routing and hover operations. Dialog modules that are not registered are skipped.
void InitCommonDialogs(Game& game);

// Registers the service module and every dialog module of the shell (game/dialogs/).
void RegisterDialogService(Game& game);
void RegisterSharedDialogs(Game& game);

// A module's text value read leniently from a scene-trigger or call argument list.
std::string ArgText(const engine::Args& args, size_t i);
Json ArgValue(const engine::Args& args, size_t i);

// The text of a parameter: texts as they are, numbers in the game's number form, anything else empty.
std::string ParamText(const Json& param);

// Saves every profile through the shell (which holds saving back for a profile that failed to load).
bool SaveProfiles(Game& game);
// Phones and tablets: the platform "ios" or "android".
bool OnPhone(const Game& game);
// The `common` record of a track of the saved state, made when missing.
Json& TrackCommon(Game& game, const std::string& type);
// The sound of a menu control on the effects channel, through the rules' audio when they are loaded.
void PlaySfx(Game& game, const std::string& path);

// The consent the player gave (1 accepted, 0 not): the phone bridge's answer, else what the game stored in the
// profile store's settings for a platform that keeps no consent (a desktop).
int StoredConsent(Game& game);
void StoreConsent(Game& game, int value);

// Runs `fn` after `seconds` through a one-shot timer under "cmn_timers" (the rules' delayed call when they are
// loaded, else a timer of its own).
void After(Game& game, double seconds, std::function<void()> fn, const std::string& name = {});

}  // namespace curio::game::dialogs
