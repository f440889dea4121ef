#pragma once
// The game context: the engine and every hub. Hubs are plain structs of typed slots; an empty slot does
// nothing and answers a default. Every start of `common` rebuilds them (ResetHubs); the chapter description
// `game` and the first start's subscriptions outlive a level switch.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/chapters.hpp"
#include "game/shell/event_queue.hpp"
#include "game/shell/interface_hubs.hpp"
#include "game/shell/op.hpp"
#include "game/shell/room_change.hpp"
#include "game/shell/rules_hub.hpp"

namespace curio::game {

using engine::Json;
using engine::Point;

// Arguments of a zoom-zone opening. Positions on the 1024 by 768 canvas; absent ones take their defaults
// (the cursor, and 512, 370). `free_option`: null for a framed zone, true for a free zone, a text containing
// "unframed" for a zone without frame. `button`: where the close button goes (mini hidden-object zones).
struct ZoneOpenArgs {
  std::optional<Point> start{};
  std::optional<Point> end{};
  Json free_option{};
  std::optional<Point> button{};
};

// The callback table of one zoom zone (made by `Define` of `subroom`, filled by the room's Init).
struct ZoneTable {
  Op<void()> PreOpen, Open, PreClose, Close, Reset, Skip;
  Op<std::optional<std::string>()> Info;
  Op<void(const std::string& event)> Hint;
  Op<void(std::function<void()> done)> WinAnim;
  bool Undeleteble = false;
};

// The optional shadow of ShowHideMmg.
struct MmgShadow {
  std::string name;
  double start = 0, finish = 0;
};

// A character dialogue as a room or a chapter module starts it; the gameplay rules show its phrases.
struct CharacterDialogue {
  std::string object;  // the character object ("mother1_1")
  std::string owner;   // the owner: a room's short name ("policestation1") or a module name ("level1_inv")
  int phrases = 0;
  std::function<void()> click;
  std::function<void()> skip;
  bool switch_phrase = false;    // SwitchFrase of the owner after each phrase
  std::function<void()> on_end;  // absent: the handlers of `dlg_<owner>_<object>_end`
  // Runs after the last phrase or the skip with the finishing operation, which it calls when the end may go on.
  std::function<void(std::function<void()> finish)> before_end;
};

// The `cmn` hub: progress, rooms, hints, audio and utilities. Filled by the shell and by Init of
// `common_impl`; widgets and menu rooms add a few members of their own.
struct Cmn {
  std::vector<std::string> progress_types;
  std::vector<std::string> gamemode_types;

  // Stamped debug line of any number of values (the silent one is `common`'s, the bot's own is in `ld`).
  Op<void(const engine::Args& values)> StampedLogTrace;

  // Subscribers and the deferred event queue.
  // By event; looked up at every registration and call, never walked in order. Entries are only ever taken out
  // all at once, by `common`'s start, which also forgets `last_registered`.
  std::unordered_map<std::string, std::vector<SubscriberPtr>, engine::TextHash, std::equal_to<>> subscribers;
  // The entry the last registration went to (its key and list in `subscribers`): a room registers several
  // handlers of one event in a row.
  std::pair<const std::string*, std::vector<SubscriberPtr>*> last_registered{};
  EventQueue event_queue;
  std::string last_called_event;  // empty until the queue ran a record
  // Room: empty means "instant".
  Op<void(const std::string& event, std::function<void()> handler, const std::string& room)> AddSubscriber;
  // Room: empty means the room on screen.
  Op<void(const std::string& event, const std::string& room)> CallEventHandler;

  // Progress entries of the current progress type.
  Op<void(const std::string& event)> SetEventDone;
  Op<bool(const std::string& event)> IsEventDone;
  Op<void(const std::string& event)> SetEventStart;
  Op<bool(const std::string& event)> IsEventStart;
  // A step newly marked done (each step once): its analytics subscriber reports it.
  Op<void(const std::string& event)> StepDone;

  // Zoom zones (those of `common`; rooms are switched by `common.GotoRoom`).
  Op<void(const std::string& zone, const ZoneOpenArgs& args)> GotoSubRoom;
  Op<void(bool keep_lock)> CloseSubRoom;
  std::string current_zz;  // empty when no zone is open
  Op<void(const std::string& room, const std::string& zone)> CheckZz;
  Op<bool(const std::string& room, const std::string& zone)> IsAllEventsDoneZz;

  bool is_inmenunow = false;

  // Delayed runs and small utilities.
  Op<void(const Action& action, double seconds)> WaitAndRun;
  Op<Point(const std::string& object)> GetPositionObject;
  Op<Json(const Json& table)> CopyArray;
  // start and end: scale x, scale y, x, y.
  Op<void(const std::string& object, const std::array<double, 4>& start, const std::array<double, 4>& end,
          std::function<void()> on_end, const std::optional<MmgShadow>& shadow)>
      ShowHideMmg;
  // Position counted from 1; 0 when absent. A negative length means the list's own length.
  Op<int(const Json& list, const Json& value, int length)> BinSearch;
  Op<std::string(const std::string& object)> GetObjectName;
  // Parent empty: "cmn_timers"; name empty: a numbered timer.
  Op<void(double delay, std::function<void()> on_end, const std::string& parent, const std::string& name)> DelayFunc;
  Op<void(const std::string& object, double t, double step, const std::array<Point, 4>& points,
          std::function<void()> on_end)>
      CubicInterpolation;
  Op<void(const std::string& object, double fade, std::function<void()> on_end)> ObjDelete;
  Op<void(const std::string& object, double fade, int kind, std::function<void()> on_end)> ObjFade;
  // Position counted from 1; 0 when absent.
  Op<int(const Json& list, const Json& element, bool reverse)> FindIndex;
  Op<void(const std::string& dialog, const Json& param, bool from_cursor)> DialogWindowShow;

  // Hidden-object scenes.
  Op<void(const std::string& scene)> InitHo;
  Op<void(const std::string& object, const std::string& task, const std::string& scene, bool no_sound, bool no_effect)>
      HoTaskFind;
  Op<void(const std::string& scene, const std::string& task, const std::vector<std::string>& subtasks)> SetMarkedTask;
  Op<void(const std::string& scene, const std::string& task, const std::string& subtask)> UnmarkTask;
  Op<bool(const std::string& scene, const std::string& task, const std::string& subtask)> IsUnmarkedTask;
  Op<bool(const std::string& item, bool no_win_check, double delay)> HoItemFind;
  Op<void(const std::string& scene, const std::string& item)> SetMarkedItem;
  Op<void(const std::string& scene, const std::string& item)> UnmarkItem;
  Op<bool(const std::string& scene, const std::string& item)> IsUnmarkedItem;

  // Mini-games and deploy items.
  // True when the call started the mini-game; a multiplier at or below 0 means none.
  Op<bool(const std::string& name, double skip_multiplier)> MiniGameShow;
  Op<bool(const std::string& name)> MiniGameHide;
  Op<void(const std::string& item)> ShowDeployInv;
  Op<bool(const std::string& dropped, const std::string& deploy)> ShowByInv;
  Op<void(int cursor)> SetCursor;

  // Gates, popups, captions, tutorial.
  Op<void(int cursor, const std::string& suffix, const std::string& gate)> GateMouseEnter;
  Op<void(const std::string& gate)> GateMouseLeave;
  Op<void(const std::string& suffix)> PopupShow;
  Op<void()> PopupHide;
  // Count 0 means 1.
  Op<void(const std::string& key, int count, bool random)> ShowBbt;
  Op<void()> WrongApply;
  Op<void(const std::string& page)> TutorialShow;
  Op<void(const std::string& page)> TutorialSetShown;
  Op<bool()> IsTutorialStart;
  Op<bool()> IsTutorialDone;
  Op<bool(const std::string& page)> IsTutorialShown;

  // Audio.
  Op<void(const std::string& kind, const std::string& path, int loop, double fade, std::optional<double> story_time)>
      PlayAudio;
  Op<void(const std::string& kind, const std::string& path, double fade)> StopAudio;
  Op<void(const std::string& keep, bool keep_music)> StopAllEnv;
  Op<void()> StopAllMus;
  Op<void()> StopAllVoc;
  Op<bool(const std::string& path)> IsPlayEnv;
  Op<std::vector<std::string>()> GetCurrentEnv;
  Op<void(const std::vector<int>& tracks)> LockMusEnv;
  Op<void(const std::vector<int>& tracks)> UnLockMusEnv;
  Json audio = Json::object();
  Op<void()> VolumeFadingOn;
  Op<void()> VolumeFadingOff;
  Op<void(bool on)> InterfaceSetVisible;
  Op<void(bool on)> InterfaceSetInput;

  // Drops, sounds, note close-ups.
  Op<bool(const std::string& item, const std::string& place)> ApplyObj;
  Op<bool(const std::vector<std::function<bool()>>& drops)> UseItem;
  Op<void()> GetObjectSfx;
  Op<void()> GetObjectInvSfx;
  Op<void()> GetInvObjectSfx;
  Op<void(const std::vector<std::string>& pictures, bool bbt, std::optional<Point> start, std::optional<Point> finish)>
      NoteScale;
  // close_zz: a reset from a zone's Close, which leaves the input lock alone.
  Op<void(const std::vector<std::string>& pictures, bool close_zz)> NoteScaleEnd;
  Op<void(bool close_zz)> NoteScaleEndAll;
  // The note record itself (not a copy); null when not set up.
  Op<Json*()> GetNoteScaleList;
  // Zoom pictures: bbt is a caption key (empty for none), sfx a sound path (empty: the paper sound), lock keeps
  // the input locked after the animation.
  Op<void(const std::vector<std::string>& pictures, std::optional<Point> start, const std::string& bbt,
          const std::string& sfx, bool lock)>
      ZZScale;
  Op<void(const std::vector<std::string>& pictures, bool close_zz, bool lock)> ZZScaleEnd;
  Op<Json*()> GetZZScaleList;

  // Diary, achievements, the timed morphing search.
  // A page number, as a number or as text.
  Op<void(const Json& name_page)> AddPageDiary;
  Op<void(const std::string& achievement)> CheckGiveCustomAchiev;
  Op<void()> SecretroomInit;
  Op<std::string()> GetSecretroomFinalObject;
  Op<void(const std::string& room, const std::string& stage, int quantity)> SecretroomhAddObj;
  Op<void()> SrartMorphItemSecret;
  Op<void()> MorphingSecretLoad;
  Op<void()> StartMorhpTask;
  Op<void()> ResetSecretroom;
  Op<void()> DefaultMorphItemSecret;

  // Port-layer and widget members.
  // Sound: empty for none; a name without "/" plays from the chapter's sfx folder.
  Op<void(const std::string& object, std::function<void()> on_end, const std::string& sound)> AnimPlay;
  Op<void(bool on)> FreeHo;
  Op<bool()> LogEvents_IsAllProgressDone;
  // Build and server information of the port root.
  Op<std::string()> GetUserId, GetUrlServer, GetTypeServer, GetUrlContent;
  Op<std::string()> GetVersionGame, GetVersionServer, GetVersionContent;
  Op<void()> ButtonSkullClick;
  Op<void(const CharacterDialogue& dialogue)> DialogCharacterStart;
  Op<void()> ButtonMirrorClick;
  bool IsFromMap = false;
  Op<std::string()> GetCurrentScreensaver;
};

// The progress hub: the progress type in play (empty in the menu level).
struct Prg {
  std::string current;
};

// A dialog controller of `common.dialog`.
struct DialogController {
  Op<void(const Json& param, Point start)> Open;
  Op<void(const std::string& button, const Json& param)> ButtonMouseDown;
  Op<void()> Close;
  // A question that needs an answer: the back key leaves it on screen.
  bool keep_open = false;
};

// A button of the message dialog: its label suffix ("yes", "no", "ok", ...) and the operation a click runs; a
// row gives up to three of them.
struct MessageButton {
  std::string text;
  std::string func;
};
struct MessageRow {
  std::optional<MessageButton> left, center, right;
};

// A parallax layer row of AnimForCur.
struct ParallaxRow {
  std::string object;
  double start_x = 0, start_y = 0, k = 0, f = 0;
};

// The `common` hub: the shell's operations that other modules call.
struct CommonHub {
  // Levels.
  Op<void(const std::string& level, const std::string& type, const std::string& start_room,
          const std::optional<std::string>& cheat_index, const std::vector<std::string>& menu_modules)>
      LevelLoad;
  Op<void(const std::string& start_room)> GotoStartRoom;
  Op<void(const std::optional<std::string>& param, const std::vector<std::string>& rooms)> MenuLoad;
  Op<void()> ProjectSet;

  // Rooms and zones.
  Op<void(const std::string& room, int fade, bool no_record)> GotoRoom;
  // What GotoRoom announces: the gate the economy fills and the listeners of the layers above.
  RoomChangeHooks room_change;
  Op<std::string()> GetCurrentRoom;  // the recorded room; empty before the first
  Op<std::string()> GetPrevRoom;
  Op<void(const std::string& zone, const ZoneOpenArgs& args)> GotoSubRoom;
  Op<void(bool keep_lock)> CloseSubRoom;
  Op<bool()> IsInSubRoom;
  Op<std::string()> GetCurrentSubRoom;
  Op<std::string()> GetPrevSubRoom;

  // Subscribers.
  Op<void(const std::string& event)> AddSubscribersToQueue;
  Op<void(const std::string& room)> CallRoomEventHandlers;

  // Profiles and the saved state.
  Op<void()> ProfileInit;
  Op<void(const std::string& name, bool no_check)> ProfileSet;
  Op<void()> ProfileCheck;
  Op<std::string(const std::string& name)> ProfileNameTrim;
  // kept: the old `common` record of the track, or null.
  Op<void(const std::string& type, const Json& kept)> ProgressReset;
  Op<void()> ResetSecretroom;
  // The win of the timed morphing search.
  Op<void()> WinSecretRoom;
  // The add-profile confirmation: trims, refuses ("emptyfield", "existprofile") or adds the profile and makes
  // it current. Answers the refusal's message type, or the empty text when the profile was added.
  Op<std::string(const std::string& typed)> ProfileAdd;
  // The profile dialog's selected row, counted from 1 (set by the profile check).
  int profile_current_row = 0;
  // Saves the profiles in the background unless saving is held back (a profile that failed to load in this
  // level); answers whether a save was started.
  Op<bool()> SaveProfiles;
  // Leaving a game for the main menu: the recharge fractions and the auto-hide flag into the saved state, then
  // to disk.
  Op<void()> LeaveGameSave;

  // Start-up checks.
  Op<void()> SoundDeviceCheck;
  Op<bool()> IsSoundDeviceChecked;
  Op<void(bool on)> SetWindowFlag;
  Op<bool()> GetWindowFlag;
  Op<void()> PerformanceCheck;

  // Game mode, cursors, keys.
  Op<void(int mode)> UpdateGameMode;
  Op<int()> GetGameMode;
  Op<void()> SaveInterfaceTimers;
  Op<void(const std::string& constant, const std::string& picture, int system_id)> CursorLoad;
  Op<void(int key, const std::string& level, const std::string& prg_elem, const std::string& startroom)> SetCheaterKeyF;
  Op<std::string(const std::string& level)> GetCheaterLevelNumByLevelName;
  Op<void()> CheaterReset;
  Op<Point(const std::vector<ParallaxRow>& rows, double x, double y)> AnimForCur;

  // The drop test of the rooms, as on `cmn`.
  Op<bool(const std::string& item, const std::string& place)> ApplyObj;

  // Utilities and logs.
  Op<std::string(const std::string& object)> GetObjectName;
  Op<std::string(const std::string& object)> GetObjectPrefix;
  Op<Json(const Json& condition, const Json& a, const Json& b)> ConditionChoose;
  Op<Json(const std::string& object)> GetObjParamsForSet;
  // Writes nothing (its table of enabled levels is cleared at every call); the stamped one is `cmn`'s.
  Op<void(int level, const std::string& text)> SilentLogTrace;
  Op<std::string(const Json& table, int depth, const std::string& line_end, const std::string& indent)> TableToString;

  // Dialogs.
  std::map<std::string, DialogController, std::less<>> dialog;
  Op<void(const std::string& dialog, const Json& param, bool from_cursor)> DialogWindowShow;
  Op<void(const std::string& dialog)> DialogWindowHide;
  // The screen-mode dialog's `is_changed`: a setting the options dialog is changing now.
  std::map<std::string, bool, std::less<>> togglescreen_is_changed;
  // The options dialog's check marks ("fullscreen", "widescreen", "cursor", "perfmode").
  Op<void(const std::vector<std::string>& checks)> OptionsCheckSet;
  // Adds a row to the message dialog's table (filled by that dialog's Init): the phone layer's own messages,
  // with the operations their buttons name.
  Op<void(const std::string& type, const MessageRow& row, std::map<std::string, std::function<void()>> funcs)>
      AddMessageRow;
  // What the phone layer adds to the menu's and the options' link buttons ("SupportDown", "TermsDown",
  // "PolicyDown"), filled when its dialogs are first defined; an absent one does nothing.
  std::map<std::string, Op<void()>, std::less<>> port_ops;
  // The main menu's button layout (empty in this game).
  Op<void()> MenuButtonSetPos;
  // What the shell's dialogs ask of one another, each filled by its dialog's Init: the profile list's delete (the
  // common dialog asks the question), the track the play choice asked to reset (empty: none), and the add-profile
  // dialog told it was opened from the list (it goes back there) or given its default name again.
  Op<void()> ProfileDelete;
  Op<std::string()> PlaychoiceResetTrack;
  Op<void()> AddprofileFromList;
  Op<void()> AddprofileFieldReset;

  // Menu commands (the menu level).
  Op<void()> MenuPlay, MenuOptions, MenuQuit, MenuCredits, MenuExtra, MenuProfile, MenuAchievements, MenuMoreGames;
  // What the shell's keys and the shared dialogs ask of rooms above them; each room fills its own when it loads, and
  // a call finds the room by name, so it does nothing once the room is gone.
  Op<void()> CreditsExit;              // rm_credits: the credits left for the menu
  Op<bool()> MenuGearOpen;             // rm_menu: whether the gear sub-menu is open
  Op<void()> MenuGearClose;            // rm_menu: the gear sub-menu closed
  Op<void()> MenuPersonalDataDeleted;  // rm_menu: its own share of deleting the player's data
  Op<void()> ExpeditionOpenRoom;       // rm_expeditionroom: the room the question was about opened
};

// The room switcher `room`.
struct RoomHub {
  Op<void(const std::string& room)> Define;
  Op<void(const std::string& room)> Switch;
  Op<void(const std::string& id)> EventAnimEnd;
  Op<std::string()> GetCurrent;  // the room on screen; empty before the first
  Op<void(bool on)> SetAutosave;
  Op<bool()> GetAutosave;
  Op<void(bool on)> SetCurrentRoomActive;
  Op<void(bool on)> SetCurrentRoomInput;
  Op<bool()> Switching;  // whether a room switch is under way (input is off for all of it)
};

// The zoom-zone switcher `subroom`.
struct SubroomHub {
  // Makes the zone's callback table (and parks the zone).
  Op<void(const std::string& zone)> Define;
  Op<void(const std::string& zone, const ZoneOpenArgs& args)> Open;
  Op<void()> Close;
  Op<void(const std::string& id)> EventAnimEnd;
  // Runs the operation once no zone is closing (at once when none is); callers run it themselves when empty.
  Op<void(std::function<void()> f)> AfterClose;
  // Whether a zone is opening or closing now.
  Op<bool()> IsMoving;
  bool need_unlock = true;
  std::map<std::string, ZoneTable, std::less<>> zones;
  // The zones' look, which the animation companion `subroom_impl` fills: its veil and frame objects and the
  // opening and closing animations, whose end reaches EventAnimEnd with the id. Without it a zone opens bare.
  struct Look {
    std::string veil, frame;
    Op<void(const std::string& id, const std::string& zone, Point start, Point end, const Json& free_option,
            const std::optional<Point>& button)>
        Show;
    Op<void(const std::string& id, const std::string& zone, Point start, Point end)> Hide;
    // Whether an opening or closing animation runs now.
    Op<bool()> Animating;
  } look;
  ZoneTable* Zone(const std::string& zone) {
    auto it = zones.find(zone);
    return it == zones.end() ? nullptr : &it->second;
  }
};

// A gate of the phone highlight lists: the module it lies in, its focus sprite and whether it blinks on entry.
struct PortGateRow {
  std::string owner;
  std::string focus;
  int lit = 0;
};

// Videos a room enlarges on phones (a chapter's rows, the menu's intro).
using PortVideoRow = ChapterVideos;

// The port table `port`: phone adaptations and their shared flags, built anew at every start. The device tests
// answer numbers (1 on a phone or tablet); callers compare them with 1.
struct PortHub {
  // Set by the table's build: the shell builds it before the interface, and the rules module's load, later in
  // the same start, finds it built.
  bool built = false;
  Op<void()> Init;
  Op<int()> inDevices;
  Op<int()> isPortable;
  Op<int()> isTablet;
  std::vector<std::string> lang_array{"en"};
  std::string ios_lang = "en";
  // Delays of 0 or less mean 0.7 s.
  Op<void(double seconds, std::function<void()> then)> callFuncTimer;
  Op<void(double seconds)> TapDown;
  // The tap shield for a while, then the operation (when given).
  Op<void(double seconds, std::function<void()> then)> TapDownTimer;
  Op<void()> TapDownEnd;
  Op<Json(const Json& value)> clone;
  // The first key the string tables hold, else the first key.
  Op<std::string(const std::vector<std::string>& keys)> string_check;
  Op<bool(const std::string& object)> topParentIsStorage;
  Op<std::string(const Json& table, int depth, const std::string& line_end, const std::string& indent)> TableToString;
  Op<void()> DebugEndTimer;

  // Touch adaptations.
  bool active_popup = false;
  Op<void()> ShowPopUp;
  Json inventory_info = Json::array();  // {name, event_mdown} per child of the last inventory hub
  Op<void(const std::string& hub)> InventoryPopupInit;
  std::vector<PortVideoRow> list_video_resize;
  Op<void(const std::string& room)> VideoResizeInRoom;

  // Gate highlights, one list per registered chapter (its id), and the notch fixes.
  std::map<std::string, std::vector<PortGateRow>, std::less<>> list_gates;
  // The list of the current chapter; null when no progress type is set.
  Op<std::vector<PortGateRow>*()> GetCurListGates;
  Op<void(const std::string& room)> GrmLightOn;
  Op<void(const std::string& focus)> GrmEventLightOn;
  Op<void(const std::string& focus)> GrmEventLightOff;
  Op<bool()> checkIphoneX;
  Op<void()> fixUI;

  // Zoom: 1 allows pinch zoom where the room permits it; an empty room is the recorded one.
  Op<void(int enable, const std::string& room)> Scale;

  // Analytics: the skip flag and the story step lists per registered chapter (its id: "level1", "levelext").
  bool skip_click = false;
  bool skip_mg = false;
  std::map<std::string, std::vector<std::string>, std::less<>> progress;
};

// The application size as a landscape pair, and the factors that fit a 1024 by 768 layout to it.
struct PortAppSize {
  double w = 0, h = 0;
};
struct PortRescale {
  double scale_x = 1, scale_y = 1;
};

// The port root `port_common`: the economy gate, the start-up handshake, the shop page and the layout helpers.
// The gate passes when nothing answers (and while no port layer is loaded).
struct PortCommonHub {
  Op<bool(const std::string& action, bool check_only)> CheckEnergy = [](const std::string&, bool) { return true; };
  Op<std::string()> GetLastTriggerNotDone;
  // The prices the gate has taken in this start, coins and energy together (what analytics call spent).
  Op<double()> ChargedTotal;
  Op<void(const std::string& page)> SetShopPage;
  Op<std::string()> GetShopPage;
  // The start-up handshake of the free-to-play variant: done yet, and the check that ends in the follow-up.
  Op<bool()> IsGameStarted;
  Op<void(std::function<void()> follow_up)> CheckConnections;
  Op<void()> IsGameStartedOff;
  // Hands a port dialog its record ({name, default}) and the end action its OK runs ("system_with_check").
  Op<void(const std::string& dialog, const Json& data, std::function<void()> end_trig)> SetDialogData;

  // What the phone modules ask of one another, each filled by its module's Init: the coins panel beside the shop,
  // the shop's scroll, lots and refusal, the tutorial step that holds the shop, and whether a panel shows (by its
  // module name).
  Op<void()> CoinsPanelShowShop, CoinsPanelShowAfter;
  Op<void(double pos)> ShopSetScrollPos;
  Op<void(const std::string& lot)> ShopMouseDown;
  Op<void()> ShopNotEnoughCoins;
  Op<bool()> TutorialHoldsShop;
  Op<void()> TutorialFreeOffer;
  // The back key over an economy tutorial step: closes it as its close mark does; false when no step is up.
  Op<bool()> TutorialBack;
  std::map<std::string, Op<bool()>, std::less<>> panel_shown;

  // Layout: a button `<name>` is the frame `grd_<name>`, the label `txt_<name>` and the input `but_<name>`.
  Op<void(const std::string& button, std::optional<double> width)> SetButtonWidth;
  // Colour entries "RED", "GREEN", "GRAY", "BLUE".
  Op<void(const std::string& button, const std::string& color)> SetButtonColor;
  Op<void(const std::vector<std::string>& objects, std::optional<double> gap)> SetObjectsCentered;
  Op<PortAppSize()> GetAppSize;
  Op<PortRescale()> GetRescaleParam;
  Op<std::string(const std::string& object)> GetObjectPrefix;
  Op<std::string(const std::string& object)> GetObjectName;
  Op<bool()> GetInput;
  Op<bool()> GetVisible;
  Op<void()> InputOn, InputOff, VisibleOn, VisibleOff;
};

// The chapter description `game`, built by a chapter script; it stays until the next one replaces it.
struct ChapterDesc {
  std::vector<std::string> room_names;
  std::vector<ProgressRow> progress_names;
  // Module name to its record (`exitroom`); null when the chapter keeps no relations.
  Json relations = nullptr;
};

// The cheat tools of cheat builds. The autoplay bot's module fills the bot slots when it loads; the desktop cheat
// panel loads that module at every level start and calls them (empty slots: no bot in this build).
struct CheatsHub {
  Op<void()> BotInit;
  Op<void()> BotTryStartStop;
  Op<bool()> BotStarted;
  Op<void()> BotStop;
  // Whether the bot may go on from the end of the main story into the bonus chapter.
  Op<void(bool on)> BonusEnabled;
};

class Game {
 public:
  // While it lives, a named hub slot called empty is logged on this game's engine (cheat builds only).
  explicit Game(engine::Engine& engine) : engine(engine), outer_sink_(CurrentEmptySlotSink()) {
    CurrentEmptySlotSink() = {
        this, [](void* game, std::string_view slot) { static_cast<Game*>(game)->ReportEmptySlot(slot); }};
  }
  ~Game() {
    if (CurrentEmptySlotSink().context == this) CurrentEmptySlotSink() = outer_sink_;
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  // Logs a named slot called while empty ("Error:: " in cheat builds).
  void ReportEmptySlot(std::string_view slot);

  engine::Engine& engine;

  Cmn cmn;
  Prg prg;
  Json kelm_var = Json::object();
  IntHub int_;
  InterfaceHub interface;
  CommonHub common;
  RoomHub room;
  SubroomHub subroom;
  PortHub port;
  PortCommonHub port_common;
  CheatsHub cheats;
  RulesHub rules;

  ChapterDesc game;
  // The registered chapters; registered once, they outlive every start.
  ChapterRegistry chapters;

  // The phone layer's port table builder, set when the phone layer's modules are registered (it outlives every
  // start): the shell runs it at every start before the interface loads; the rules' load then finds it built.
  Op<void()> BuildPortTable;
  // The shell's dialogs, set when their modules are registered (they outlive every start): the shell builds them at
  // every start and hands every change of level to their level switch, which shows the loading screen.
  Op<void()> InitDialogs;
  Op<void(const std::string& level, const std::optional<std::string>& param)> SwitchLevel{"game.SwitchLevel"};

  // The saved state of the current profile.
  Json& kelm_global() { return engine.profiles.Global(); }

  // Every start (run between frames, never from a hub's operation): all hubs back to their defaults. The old ones,
  // the hint table, the subscriber records and the event queue with them, are taken apart on the engine's discard
  // thread, as a room's tables are: what their operations and handlers hold (modules' and rooms' pointers, texts,
  // plain shared data) ends without running game code, and a record another owner keeps lives on. The new
  // subscriber table takes room for as many events as the last start had at once, and the new queue takes up the
  // old one's count entries.
  void ResetHubs() {
    const std::size_t events = cmn.subscribers.size();
    EventQueue::CountTable counts = cmn.event_queue.TakeCountEntries();
    engine.discard.Put(std::move(rules.hint.Write()));
    engine.discard.Put(std::move(kelm_var));
    engine.discard.Drop(std::make_tuple(std::exchange(cmn, Cmn{}), std::exchange(int_, IntHub{}),
                                        std::exchange(interface, InterfaceHub{}), std::exchange(common, CommonHub{}),
                                        std::exchange(room, RoomHub{}), std::exchange(subroom, SubroomHub{}),
                                        std::exchange(port, PortHub{}), std::exchange(port_common, PortCommonHub{}),
                                        std::exchange(cheats, CheatsHub{}), std::exchange(rules, RulesHub{})));
    cmn.subscribers.reserve(events);
    cmn.event_queue.KeepCountEntries(std::move(counts));
    prg = Prg{};
    kelm_var = Json::object();
  }

  // The saved state as it stood when the current start began (a level switch): loading the current profile at
  // a level start answers it, unsaved changes included, but not the keys the new start's modules wrote.
  std::optional<Json> state_at_start;

  // Achievements granted and not yet handed to their notice; they outlive a level switch, so one earned just
  // before it is still shown.
  std::vector<std::string> achievements_waiting;

  // A failed save waits until the message dialog is free to tell the player. It outlives a level switch, so a
  // failure that another message stood in the way of is told in the next level (the store tells it only once).
  bool save_failed_due = false;

  // Bus subscriptions of the first start; they stay in force across level switches.
  std::vector<engine::Bus::SubId> shell_subscriptions;
  bool first_start_done = false;

  // Where the traces of `ld` go: the debug log until the bot first starts, then the silent trace of `common`.
  bool ld_trace_to_common = false;

 private:
  EmptySlotSink outer_sink_;
};

// The optional widgets' `int` operations of this start; empty (every call a no-op) until a level adds each widget.
inline OptionalIntOps& OptionalInt(Game& game) { return game.int_.optional; }

}  // namespace curio::game
