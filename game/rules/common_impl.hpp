#pragma once
// The gameplay rules module `common_impl` ("assets/levels/common/mod_common_impl"). Its Init fills `cmn`.
// The rules are split by concern over the files of game/rules/; operations of concerns that are not written yet are
// slots here, empty until their concern fills them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class HintRules;
class HoRules;
class MiniGameRules;
class DeployRules;
class InvPlusRules;
class AchievementRules;
class CloseupRules;
class PrintRules;
class ConversationRules;
class SecretRules;

struct ScreenRules;  // gates, captions, audio, story video, tutorial, HUD handlers (screen_rules.hpp)

class CommonImpl : public GameModule {
 public:
  static constexpr const char* kName = "common_impl";
  // Loading the module writes the load-time counters of the saved state and builds the port table.
  explicit CommonImpl(Game& game);

  void Init() override;

  // ---- values ----
  // The values other modules share live on the `rules` hub; these are the rules' own names for them.
  std::optional<int>& balance_type = game.rules.balance_type;
  bool subscribers_included = false;
  double& animtime = game.rules.animtime;
  Json& show_hint = game.rules.show_hint;
  HintTable& hint = game.rules.hint;
  std::string& dialog_character_loc = game.rules.dialog_character_loc;
  Json dial_icons = Json::array();
  int& is_in_map = game.rules.is_in_map;
  std::string& answer_text = game.rules.answer_text;
  std::optional<bool>& continue_visible = game.rules.continue_visible;
  // The 21 achievement names, in list order.
  std::vector<std::string> achievement_names;

  // ---- the shell's share (written here) ----
  void CheckEnergyBalance();
  bool IsSubscribersIncluded() const { return subscribers_included; }

  // Progress events of the current progress type.
  void SetEventDone(const std::string& event);
  bool IsEventDone(const std::string& event);
  void SetEventStart(const std::string& event);
  bool IsEventStart(const std::string& event);
  // The analytics of a step newly done (`cmn.StepDone`): counts and story percentages per registered chapter,
  // and on devices the location, item and won-game reports.
  void ReportStep(const std::string& event);
  // The statistics event of a change of room, once the saved state has its tracks: from the recorded previous
  // room, else the room on screen, else "empty".
  void ReportChangeLocation(const std::string& room, const std::string& on_screen);

  // Delayed runs and utilities.
  void WaitAndRun(const Action& action, double seconds);
  std::string ActionTimerName(const Action& action);
  void DelayFunc(double delay, std::function<void()> on_end, const std::string& parent, const std::string& name);
  // The time one step of CubicInterpolation takes: one frame at 60 frames a second.
  static constexpr double kCurveTick = 1.0 / 60;
  void CubicInterpolation(const std::string& object, double t, double step, const std::array<Point, 4>& points,
                          std::function<void()> on_end);
  void ObjDelete(const std::string& object, double fade, std::function<void()> on_end);
  void ObjFade(const std::string& object, double fade, int kind, std::function<void()> on_end);
  static std::vector<std::string> StringDivide(const std::string& text, const std::string& divider = "_");
  static int FindIndex(const Json& list, const Json& element, bool reverse);
  static Json CopyTable(const Json& table);
  static Json ReversTable(const Json& list);
  static int BinSearch(const Json& list, const Json& value, int length);
  static Json CopyArray(const Json& table);
  Point GetPositionObject(const std::string& object);
  void ShowHideMmg(const std::string& object, const std::array<double, 4>& start, const std::array<double, 4>& end,
                   std::function<void()> on_end, const std::optional<MmgShadow>& shadow);
  bool LevelLoading();

  // Zone completion.
  bool IsAllEventsDoneZz(const std::string& room, const std::string& zone);
  void CheckZz(const std::string& room, const std::string& zone);

  // Frame animation with an end callback and a sound of the chapter's folder.
  void AnimPlay(const std::string& object, std::function<void()> on_end, const std::string& sound);

  // Analytics stopwatches.
  void DTDLogEvents_Start_timer(const std::string& kind, const std::string& name);
  void LogEvents_Enter_subgame(const std::string& kind, const std::string& name);
  double LogEvents_Exit_subgame(const std::string& kind, const std::string& name);
  // A hidden-object scene or mini-game entered through the room switch: the entry record, the start report when
  // its stopwatch is not running, the stopwatch, and the balance its win's report counts from. Other rooms: nothing.
  void EnterSubgameRoom(const std::string& room);
  bool LogEvents_IsAllProgressDone();
  // What the economy gate took since the stopwatch of that name started; 0 without one.
  double SpentSince(const std::string& stopwatch);
  // The level-up and progression reports of a mini-game or in-zone puzzle won on a device.
  void ReportGameWin(const std::string& event);

  // The device's back key (the platform calls it) and its switch.
  void EnableAndroidBackButton(bool on) { android_back_ = on; }
  void AndroidBackPressed();

  // Profile hooks.
  void ProfileInit();
  void ProgressReset(const std::string& type);
  // A fresh achievement record; at a level start the names still waiting for their notice are kept.
  void AchievementsInit(bool level_start = false);
  void SecretroomInit();

  // The rules' room hook, run by GotoRoom of `common` before the switch.
  void GotoRoom(const std::string& room, int fade, bool no_record);

  // ---- slots of the concerns written elsewhere (those others call are the `rules` hub's, by these names) ----
  Op<void()>& DeleteHintFx = game.rules.DeleteHintFx;  // hint effects
  // The rules' zone hook: opens the zone through the switcher with both positions and frame options.
  Op<void(const std::string& zone, const ZoneOpenArgs& args)>& GotoSubRoom = game.rules.GotoSubRoom;
  Op<void()> DeployInvHideIfShown;  // deploy items: close a shown close-up
  Op<void(const std::string& room)>& MapVisit = game.rules.MapVisit;
  Op<void()>& UpdateGameModeRules = game.rules.UpdateGameModeRules;  // the rules' game-mode update
  Op<void()> AudioInit;
  Op<void()>& SaveInterfaceTimersHook = game.rules.SaveInterfaceTimersHook;
  Op<void(int key)>& CheaterKeyPress = game.rules.CheaterKeyPress;
  Op<void()>& Application_Closing = game.rules.Application_Closing;
  // Common dialog buttons: the click hook that runs before a dialog's own handler, and the hover look.
  Op<void(const std::string& dialog, const std::string& button, const Json& param)>& DialogButtonMouseDown =
      game.rules.DialogButtonMouseDown;
  Op<void(const std::string& button, const std::string& position)> DialogButtonMouseEnter;
  Op<void(const std::string& button, const std::string& position)> DialogButtonMouseLeave;
  // Handlers of the interface messages.
  Op<void()>& ButtonGuide_Click = game.rules.ButtonGuide_Click;
  Op<void(bool hint_state)>& ButtonHint_Click = game.rules.ButtonHint_Click;
  Op<void()>& ButtonReset_Click = game.rules.ButtonReset_Click;
  Op<void(bool skip_ready)>& ButtonSkip_Click = game.rules.ButtonSkip_Click;
  Op<void()>& ButtonLock_Click = game.rules.ButtonLock_Click;
  Op<void()>& ButtonMap_Click = game.rules.ButtonMap_Click;
  Op<void()>& ButtonMenu_Click = game.rules.ButtonMenu_Click;
  Op<void()>& FrameSubroom_Click = game.rules.FrameSubroom_Click;
  Op<void(const Json& button_id)>& Tutorial_Click = game.rules.Tutorial_Click;
  Op<void()>& HoHint_NoObjects = game.rules.HoHint_NoObjects;
  Op<void()>& DialogHo_Show = game.rules.DialogHo_Show;
  Op<void()>& DialogHo_Hide = game.rules.DialogHo_Hide;
  Op<void(const Json& notification_type)>& PanelNotification_Click = game.rules.PanelNotification_Click;
  // The conversation controller's answers to the character frame's clicks.
  Op<void()>& DialogCharacterSkipClick = game.rules.DialogCharacterSkipClick;
  Op<void(bool answer)>& DialogCharacterContinueClick = game.rules.DialogCharacterContinueClick;

  // Gates, captions, audio, story video, tutorial and HUD handlers; built by InitScreenRules.
  std::shared_ptr<ScreenRules> screen_rules;
  // Achievement bookkeeping: the stopwatches of the scene on screen and of a named mini-game, the quick-find
  // count and a won scene.
  Op<void()>& PassingHoStart = game.rules.PassingHoStart;
  Op<void()>& PassingHoStop = game.rules.PassingHoStop;
  Op<void()>& PassingHoCheck = game.rules.PassingHoCheck;
  Op<void()> PassingHoWin;
  Op<void(const std::string& name)>& PassingMgStart = game.rules.PassingMgStart;
  Op<void(const std::string& name)>& PassingMgStop = game.rules.PassingMgStop;
  Op<void(const std::string& name)>& PassingMgWin = game.rules.PassingMgWin;
  // A collectible or a wallpaper piece found for the first time: its count toward its achievement.
  Op<void()>& CountGetCollect = game.rules.CountGetCollect;
  Op<void()>& CountGetScreensavers = game.rules.CountGetScreensavers;

  // ---- hints, hidden-object scenes, mini-games and deploy items (hint, ho, mg, deploy.cpp) ----
  void InitPlayRules();
  std::shared_ptr<HintRules> hints;
  std::shared_ptr<HoRules> ho;
  std::shared_ptr<MiniGameRules> minigames;
  std::shared_ptr<DeployRules> deploy;
  // Achievements with their stopwatches (achiev.cpp).
  std::shared_ptr<AchievementRules> achievements;
  // ---- close-ups, the drop test, the typewriter and conversations (closeup, print, conversation) ----
  void InitTalkRules();
  std::shared_ptr<CloseupRules> closeups;
  std::shared_ptr<PrintRules> printer;
  std::shared_ptr<ConversationRules> conversation;
  // Plus markers of a complex inventory (plus.cpp).
  std::shared_ptr<InvPlusRules> inv_plus;
  // ---- diary pages, the story check and the timed morphing search (story, secret.cpp) ----
  void InitStoryRules();
  std::shared_ptr<SecretRules> secret;
  // A page number as a number or as text; anything else is logged and ignored.
  void AddPageDiary(const Json& name_page);
  void Check(const std::string& name);
  // Time at or below 0: 3 s.
  void PrintText(const std::string& obj, const std::string& text_id, double time, std::function<void()> func_end);
  void ShowText(const std::string& obj);

  // The free-hidden-object switch that the hint selection reads.
  bool FreeHoOn() const { return free_ho_; }

 private:
  void PublishCmn();
  // The chapter folder of bare effect names; empty when the track has no chapter.
  std::string SoundFolder();
  double Charged();
  void LoadCursors();
  Json BalanceRecord();

  bool free_ho_ = false;
  bool android_back_ = true;
  Json note_ = Json::object();
  Json zz_note_ = Json::object();
  int delay_counter_ = 0;
  int anon_counter_ = 0;
  std::map<std::string, Json, std::less<>> delayed_calls_;
  Json channels_ = Json::object();
};

}  // namespace curio::game
