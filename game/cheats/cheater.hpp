#pragma once
// The desktop cheat panel `cheater` ("assets/shared/cheater/mod_cheater"), loaded only in cheat builds: the shell
// destroys and reloads it at every level start. It forces progress events, rewinds the story, lists the chapter's
// rows, rooms and playing sounds, answers hot keys and carries a list of test aids and the bot's start and stop.
// Its texts are the panel's own, shown raw; its log lines begin "[cheater]: ".
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/bus.hpp"
#include "game/shell/chapters.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// Scene objects of the panel (its scene data holds all but the list records, columns and toggle entries).
namespace cheater_obj {
// The panel's root object; the module's global name is the same text, but they are different things.
inline constexpr const char* kRoot = "cheater";
inline constexpr const char* kDefaultHub = "hub_cheater_default";
inline constexpr const char* kReviewField = "txt_cheater_review_field";
inline constexpr const char* kRoomText = "txt_cheater_current_room";
inline constexpr const char* kSubroomText = "txt_cheater_current_subroom";
inline constexpr const char* kSubroomTimer = "tmr_cheater_subroom";
inline constexpr const char* kVersionText = "txt_cheater_current_version";
inline constexpr const char* kFpsText = "txt_cheater_current_fps";
inline constexpr const char* kFpsTimer = "tmr_cheater_fps";
inline constexpr const char* kClose = "cheater_close";
inline constexpr const char* kCorner = "spr_cheater_but";
inline constexpr const char* kButtons = "cheater_buttons";
inline constexpr const char* kStep = "spr_cheater_progress_step";
inline constexpr const char* kCheckBack = "spr_cheater_progress_check_back";
inline constexpr const char* kCheckText = "txt_cheater_progress_check";
inline constexpr const char* kProgressArrowSprite = "spr_cheater_progress_arrow_left";
inline constexpr const char* kMiniback = "spr_cheater_room_miniback";
inline constexpr const char* kSfxPanel = "cheater_sound_sfx";
inline constexpr const char* kSfxText = "txt_cheater_sound_sfx_txt";
inline constexpr const char* kSoundHelper = "obj_cheater_soundhelper";
inline constexpr const char* kLagTimer = "tmr_FPS_lower";
}  // namespace cheater_obj

class Cheater : public GameModule {
 public:
  // The module's global name (see cheater_obj::kRoot for the panel's root object).
  static constexpr const char* kName = "cheater";
  static constexpr const char* kLogPrefix = "[cheater]: ";

  // The list tabs, in the order the close button looks at them.
  enum class Tab { Room, Progress, Execute, Music };
  // The lists that page sideways.
  enum class List { Progress, Room, Music };
  static const char* ListName(List list);
  // A paging arrow, "left" or "right".
  static std::string ArrowName(List list, const std::string& side);

  static constexpr int LINE_MAX_COUNT = 35;
  static constexpr int COLUMN_MAX_COUNT = 5;
  static constexpr double RECORD_WIDTH = 160;
  static constexpr double RECORD_HEIGHT = 20;

  explicit Cheater(Game& game);
  ~Cheater() override;

  // The panel loaded now, if any: callbacks look it up when they run, so none outlives the instance that made it.
  static Cheater* Of(Game& game);

  void Init() override;
  void Destroy() override;

  // ---- panel and hot keys ----
  void UpdateRoom(const std::string& room);
  void StartUpdateSubroom(const std::string& zone);
  void HandleAltF1();
  void HotKey(int code);
  bool OnScreen() const { return on_screen_; }
  bool ReviewOn() const { return review_; }
  void ButtonDown(Tab tab);
  void Close();
  void ChangeMode();
  void SkipVideo();

  // ---- progress forcing (rows counted from 1, in story order) ----
  void Step();
  void ProgressStep();
  int ProgressFind();
  void ProgressExecute(int first, int last);
  void ProgressExecuteOne(int row);
  void TryToRevertProgress();
  bool is_progress_executing_now = false;

  // ---- the console and its on-screen keyboard (keys by position "<row>_<key>") ----
  void ConsoleClearDown();
  void ConsoleDown();
  void UpdateKeyboard();
  // Types the symbol, else the key's label.
  void KeyDown(const std::string& position, std::optional<std::string> symbol = std::nullopt);
  void ShiftDown();
  void SwitchLayout();
  void Backspace();
  void Space();
  // The keyboard button: shows or hides the keyboard.
  void KeyboardDown();
  void KeyHover(const std::string& position, bool over);
  void KeyboardHover(bool over);
  const std::string& KeyboardLayout() const { return keyboard_layout_; }
  bool KeyboardShift() const { return keyboard_shift_; }

  // ---- review mode ----
  void ReviewMode();
  void ReviewMark();
  void ReviewTextEditingDone();
  void ReviewMarkUp();
  void ReviewMarkDown();
  void ReviewMarkDragStart(int n);
  void ReviewMarkDrag(int n);
  void ReviewMarkDrop(int n);
  void ReviewBackDragStart(int n);
  void ReviewBackDrag(int n);
  void ReviewBackDrop(int n);
  void ReviewBackUpdate();
  void ReviewLinkUpdatePos(int n);
  void ReleaseReview();
  // The program's typing and Enter reach the note being written; false when none is.
  bool TypeIntoNote(const std::string& text);
  bool EnterNote();
  int ReviewMarkCount() const { return review_mark_count_; }
  bool ReviewTextEditing() const { return review_text_editing_; }

  // ---- the timed search's task completion ----
  void SecretSetCurrentTaskDone();
  // Deletes the object's two sprites and marks it found; the room by its short name ("street_scr").
  void SecretDeleteMorphDone(const std::string& short_room, const std::string& task, int index);

  // ---- lists ----
  void ShowProgress(std::optional<int> shift = std::nullopt);
  void ShowRooms(std::optional<int> shift = std::nullopt);
  void ShowMusic(std::optional<int> shift = std::nullopt);
  void MoveList(const std::string& side, List list);
  void SetArrow(const std::string& side, List list, bool on);
  void ProgressCheckDown();
  void ProgressMouseOver(int record, int v, bool single);
  // The chapter's rooms and progress rows: its registered description when the chapter in play is registered,
  // else what the chapter script built.
  std::vector<std::string> GetRoomNames() const;
  // Reads the rows afresh; the forcing and the progress list work on what it read.
  const std::vector<ProgressRow>& ReadRows();
  std::vector<std::string> GetMusicNames() const;
  void UpdateSfxPanel();
  void UpdateSfxText(const std::string& name, bool exists);
  int ColumnShift(List list) const;
  int DoneAmount() const { return done_amount_; }
  bool ShowDone() const { return is_show_done_; }

  // ---- toggle list and test aids ----
  void CheboxaryListShow();
  // Puts the toggle entries away (a list opens where they stand).
  void CheboxaryListHide();
  const std::vector<std::pair<std::string, std::string>>& CheboxaryFuncs() const { return toggles_; }
  // Runs the toggle of that operation name; false when there is none.
  bool RunToggle(const std::string& name);
  void FPS_lower();
  void TimeWarp();
  void TimeSlow();
  void ChangeFontForScreenObjs();
  void Get_all_collectibles();
  void Get_all_screensavers();
  void InterfaceSetVisible();
  void DisableGameLock();
  void ShowFPS(bool playing);
  void SoundOnOff();
  bool SoundOn() const { return sound_on_; }
  void ControlButtons(const std::map<std::string, int>& options);
  void SkipMG();
  void SkipDialogCharacter();
  void BotTryStartStop();
  void BbtPrg(const std::string& text);
  bool LagOn() const { return lag_on_; }
  // Lag steps run so far (each burns the thread once).
  int LagSteps() const { return lag_steps_; }

 private:
  // ---- life ----
  using PanelFn = std::function<void(Cheater&)>;
  // A handler that reaches the panel loaded when it fires, so none outlives the instance that made it.
  engine::Handler Reach(PanelFn f);
  // Binds an object's press and, when given, its pointer enter and leave; each reaches the panel loaded when it
  // fires. Nothing for an object the scene does not hold.
  void Wire(const std::string& name, PanelFn down, PanelFn enter = {}, PanelFn leave = {});
  void InitButtons();
  void HeightChange();
  void ButDown();
  void Subscribe();
  void DropSubscriptions();
  void HotKeyLog(int code);
  void ButtonMouseEnter(const std::string& sprite);
  void ButtonMouseLeave(const std::string& sprite);
  void SetListState(Tab tab, bool open);
  bool ListVisible(Tab tab) const;
  void Log(const std::string& text) const;

  void InitKeyboard();

  // ---- review mode ----
  void InitReviewMode();
  // A part of a note, made under the review field from its default.
  engine::Object& MakeFromDefault(const std::string& name, const char* key);
  void ResizeDraggedMark(double step);

  // ---- forcing ----
  engine::Json* Track();
  bool RowDone(int row);
  // Marks the row done and queues its subscribers; false (and nothing done) when it is done already.
  bool ForceRow(int row);
  void RunQueued();
  void RevertTo(int row);

  // ---- lists ----
  void CreateColumn(List list, int k);
  struct RecordArgs {
    int n = 0;
    List list = List::Progress;
    int k = 1;
    std::string text;
    PanelFn press, enter, leave;
    std::optional<std::array<double, 3>> colour;
  };
  void CreateRecord(const RecordArgs& a);
  void DetachColumn(List list, int k);
  void DetachColumnsFrom(List list, int k);
  void OpenReset(List list);
  void ShowNames(List list, const std::vector<std::string>& names, std::optional<int> shift);
  void Show(List list, std::optional<int> shift);
  void ShowRoomMiniback(const std::string& module, int n);
  void HideRoomMiniback(int n);

  // ---- toggles ----
  void CheboxaryInit();
  void CheboxaryListAdd(const std::string& name, const std::string& label);
  void LagStep();
  void SpeedToggle(double factor);
  void WalkFonts(const std::string& name, std::map<std::string, std::pair<std::string, std::string>>& saved);
  void SoundhelperInit();
  void SoundHelperWrite(const std::string& group, const std::string& text);
  void BotInit();

  std::vector<engine::Bus::SubId> subs_;
  // The rows of the last ReadRows.
  std::vector<ProgressRow> rows_;
  bool on_screen_ = false;
  std::string keyboard_layout_ = "abc";
  bool keyboard_shift_ = false;
  bool review_ = false;
  std::map<std::string, engine::Json> review_defaults_;
  int review_mark_count_ = 0;
  bool review_text_editing_ = false;
  std::optional<int> review_mark_dragged_;
  bool level_was_paused_ = false;
  // While the screenshot is being taken.
  std::optional<engine::Bus::SubId> screenshot_sub_;
  std::string currentroom_;
  bool is_ipad_ = false;
  bool is_show_done_ = true;
  std::map<List, int> column_{{List::Progress, 0}, {List::Room, 0}, {List::Music, 0}};
  int done_amount_ = 0;
  // Per column shift of the progress list: done rows skipped by its last build, and how many of them were
  // single-event rows.
  std::map<int, int> hidden_, hidden_single_;

  std::vector<std::pair<std::string, std::string>> toggles_;
  bool lag_on_ = false;
  int lag_steps_ = 0;
  // Object name to the {text, text key} the font-name toggle replaced; absent while the texts are their own.
  std::optional<std::map<std::string, std::pair<std::string, std::string>>> replaced_texts_;
  bool sound_on_ = true;
  // The frame rate the FPS text was last made for, and that text: it is made again only when the rate changes.
  double fps_shown_ = -1;
  std::string fps_text_;
  std::vector<std::string> helper_groups_;
  // Each group's line names, its title's first, made with the groups: every sound and action written names them.
  std::map<std::string, std::vector<std::string>, std::less<>> helper_lines_;
};

}  // namespace curio::game
