#pragma once
// The shell module `common`: the start operation, levels, profiles, subscribers, rooms, game mode and the
// interface messages. It is loaded anew by every start, so its private state lives one level.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "curio.hpp"
#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

namespace path {
inline constexpr const char* kCommon = "assets/shared/mod_common";
inline constexpr const char* kRoom = "assets/shared/mod_room";
inline constexpr const char* kSubroom = "assets/shared/mod_subroom";
inline constexpr const char* kInterface = "assets/shared/interface/mod_interface";
inline constexpr const char* kCommonImpl = "assets/levels/common/mod_common_impl";
inline constexpr const char* kRoomImpl = "assets/levels/common/mod_room_impl";
inline constexpr const char* kSubroomImpl = "assets/levels/common/mod_subroom_impl";
inline constexpr const char* kInputCode = "assets/shared/mg/mg_input_code";
inline constexpr const char* kCheater = "assets/shared/cheater/mod_cheater";
inline constexpr const char* kCheaterIos = "assets/levels/common/port/cheater_ios/mod_cheater_ios";
inline constexpr const char* kStrings = "assets/strings";
inline constexpr const char* kStringsQz = "assets/strings_qz";
}  // namespace path

// The global name of the rules' module (loaded from path::kCommonImpl); its windows hang under it.
inline constexpr const char* kRulesModule = "common_impl";

// Path of a level module ("assets/levels/%s/mod_%s"), of a level's inventory module ("assets/levels/%s/mod_%s",
// the level and the inventory's name) and of a module of a level ("assets/levels/%s/%s/mod_%s").
std::string LevelModulePath(const std::string& level);
std::string InventoryModulePath(const std::string& level, const std::string& inventory);
std::string ModulePath(const std::string& level, const std::string& module);

// StartShell (the shell's start) is declared in the entry header, curio.hpp.

// Plays a sound on the effects channel (the global `PlaySfxTrack`).
void PlaySfxTrack(Game& game, const std::string& path, int loop = 0, double fade = 0);

class Common : public GameModule {
 public:
  static constexpr const char* kName = "common";
  explicit Common(Game& game);

  void Start(std::optional<std::string> point, std::optional<std::string> param);

  // A function-key binding of cheat builds.
  struct KeyBinding {
    std::string level;
    std::string prg_elem;   // breakpoint event, empty when none
    std::string startroom;  // empty when none
  };

  // Private start-up state, open for the shell's own tests.
  struct State {
    bool is_enabled_show_window = true;
    bool is_sounddevicechecked = false;
    std::optional<std::string> is_fromgame;  // the menu record
    std::optional<std::string> project_name, project_version;
    std::optional<std::array<bool, 5>> log_switches;
    std::string current_room, prev_room;  // the recorded rooms (empty: absent)
    int cursor_counter = 0;
    std::map<std::string, int, std::less<>> cursors;
    std::map<std::string, KeyBinding, std::less<>> keys;
    bool fps_check_done = false;
    // Saving is held back in a level whose profile failed to load, so its file is not overwritten.
    bool save_blocked = false;
    // The profile list that could not be read is told once a run.
    bool list_unreadable_told = false;
  };
  State state;

  // Operations (also reachable through the `common` hub).
  void ProjectSet();
  void LevelLoad(const std::string& level, const std::string& type, const std::string& start_room,
                 const std::optional<std::string>& cheat_index, const std::vector<std::string>& menu_modules);
  void GotoStartRoom(const std::string& start_room);
  // Whether a saved room name is a room, scene or mini-game of the chapter in play.
  bool KnownRoom(const std::string& room);
  // Puts a track whose saved chapter is no registered chapter of that track back at its first chapter, and a
  // post-game mode's track back at the mode's own level.
  void CheckSavedChapters();
  void MenuLoad(const std::optional<std::string>& param, const std::vector<std::string>& rooms);
  void GotoRoom(const std::string& room, int fade, bool no_record);

  // Subscribers and the event queue.
  void InitSubscribers();
  void AddSubscriber(const std::string& event, std::function<void()>&& handler, const std::string& room);
  void AddSubscribersToQueue(const std::string& event);
  void CallEventHandler(const std::string& event, const std::string& room);
  void CallRoomEventHandlers(const std::string& place);

  // Profiles.
  void ProfileInit();
  // A fresh state as `ProfileInit` makes it, leaving the state in play as it is.
  Json FreshState();
  // Checks the state a profile load has just taken and mends what is damaged in it (saved at once). False when
  // it is no state at all.
  bool CheckLoadedState();
  // Tells the player what a start found wrong with the profile: that it did not load, or else that a part of it
  // was mended.
  void ShowProfileNotice();
  // Opens a message of the profile check or its notices.
  void ShowProfileMessage(const std::string& type);
  void ProfileSet(const std::string& name, bool no_check);
  void ProfileCheck();
  static std::string ProfileNameTrim(const std::string& name);
  void ProgressReset(const std::string& type, const Json& kept);
  std::string ProfileAdd(const std::string& typed);
  // The file is written off the game's thread, as the room switch's autosave is: nothing the player sees waits
  // for the disk. False when saving is blocked or the saves before it failed.
  bool SaveProfiles();

  // Start-up checks.
  void RunStartupChecks();
  void CheckForceFullScreen();
  void SoundDeviceCheck();
  void PerformanceCheck();

  // Game mode, cursors, keys.
  void UpdateGameMode(int mode);
  int GetGameMode();
  void SaveInterfaceTimers();
  void CursorLoad(const std::string& constant, const std::string& picture, int system_id);
  void SetCheaterKeyF(int key, const std::string& level, const std::string& prg_elem, const std::string& startroom);
  std::string GetCheaterLevelNumByLevelName(const std::string& level) const;
  void CheaterReset();
  Point AnimForCur(const std::vector<ParallaxRow>& rows, double x, double y);

  // Utilities and logs.
  static std::string GetObjectName(const std::string& object);
  static std::string GetObjectPrefix(const std::string& object);
  static Json ConditionChoose(const Json& condition, const Json& a, const Json& b);
  Json GetObjParamsForSet(const std::string& object);
  void SilentLogTrace(int level, const std::string& text);
  static std::string TableToString(const Json& table, int depth = 0, const std::string& line_end = "\n",
                                   const std::string& indent = "\t");
  void StampedLogTrace(const engine::Args& values);

  // Dialogs.
  void DialogWindowShow(const std::string& dialog, const Json& param, bool from_cursor);
  void DialogWindowHide(const std::string& dialog);

  // The win of the timed morphing search, at the last find of its final stage.
  void WinSecretRoom();
  // Seconds as "h:m:s" without leading zeros; a started second counts whole.
  static std::string SecretTimeText(double seconds);

  // Interface messages and engine notifications (subscribed once, on the first start).
  static void SubscribeEvents(Game& game);
  static void UnsubscribeEvents(Game& game);
  void OnCheatKey(int key);
  void OnScreenModeToggled(bool fullscreen, bool widescreen);
  void ApplicationClose();
  // The application goes to the background: saved as at its close, and written before the call returns.
  void ApplicationPause();
  void OnGotoMainMenu();
  void OnHeartbeatError();
  // The player is told that the game could not be saved (the store tells once per spell of failures).
  void OnSaveFailed();
  void LeaveGameSave();

 private:
  bool LoadProfileAtStart();
  void InitShell();
  void PublishHub();
  void InitModule(const std::string& level, const std::string& module);
  void CheatJump(const std::string& type, int index);
  void GiveHandOuts(const std::string& level, engine::Json& track);
};

}  // namespace curio::game
