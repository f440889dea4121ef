#pragma once
// The phone developer panel `cheater_ios` ("assets/levels/common/port/cheater_ios/mod_cheater_ios"), loaded only
// in cheat builds on phones: a small window above the game whose toggle opens a panel of buttons (hint, next
// story step, chapter jumps, lists of rooms, progress rows and test actions, finish, drag, highlight), lines that
// say where the game stands, a frame-rate read-out and a window onto the debug log. Its scene data binds every
// control but two to the operations it publishes; its texts are shown raw.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/chapters.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

namespace cheater_ios_obj {
inline constexpr const char* kWindow = "wnd_dialog_cheater";
inline constexpr const char* kVisible = "spr_dialog_cheater_visible";
inline constexpr const char* kPanel = "wnd_dialog_cheater_button";
inline constexpr const char* kRoomLine = "txt_dialog_cheater_room";
inline constexpr const char* kSubLine = "txt_dialog_cheater_sub";
inline constexpr const char* kProgLine = "txt_dialog_cheater_info_prog";
inline constexpr const char* kLevelLine = "txt_dialog_cheater_info_level";
inline constexpr const char* kExample = "wnd_dialog_cheater_button_example";
inline constexpr const char* kHighlight = "wnd_dialog_cheater_button_highlight";
inline constexpr const char* kHighlightText = "txt_dialog_cheater_button_highlight";
inline constexpr const char* kFpsLabel = "txt_dialog_cheater_fps";
inline constexpr const char* kListFull = "obj_dialog_cheater_list_full";
inline constexpr const char* kListParent = "obj_dialog_cheater_full";
inline constexpr const char* kList = "obj_dialog_cheater_list";
inline constexpr const char* kScrollBar = "obj_dialog_cheater_scroll_full";
inline constexpr const char* kScrollThumb = "spr_dialog_cheater_scroll";
inline constexpr const char* kKeyboard = "obj_dialog_cheater_keyboard";
inline constexpr const char* kKeyPrefix = "wnd_cheater_ios_keyboard_";
inline constexpr const char* kFilter = "txt_dialog_cheater_keyboard";
inline constexpr const char* kFilterInfo = "txt_dialog_cheater_keyboard_info";
inline constexpr const char* kLogWindow = "wnd_dialog_cheater_log_win";
inline constexpr const char* kLogText = "txt_dialog_cheater_log_text";
inline constexpr const char* kLogButton = "wnd_dialog_cheater_log";
inline constexpr const char* kLogThumb = "spr_dialog_cheater_scroll_log_drag";
inline constexpr const char* kLogHandle = "obj_dialog_cheater_scroll_log_drag";
inline constexpr const char* kFpsGroup = "obj_cheater_fps_object";
inline constexpr const char* kFpsBack = "spr_dialog_cheater_back_check_fps";
inline constexpr const char* kFpsText = "txt_dialog_cheater_fps_check";
inline constexpr const char* kFpsTimer = "tmr_dialog_cheater_fps";
}  // namespace cheater_ios_obj

class CheaterIos : public GameModule {
 public:
  static constexpr const char* kName = "cheater_ios";
  // The log buffer's bound, in bytes of its text.
  static constexpr size_t kLogMax = 5000;
  static constexpr int kFilterMax = 15;

  explicit CheaterIos(Game& game);
  ~CheaterIos() override;

  // The panel loaded now, if any: callbacks look it up when they run, so none outlives the instance that made it.
  static CheaterIos* Of(Game& game);

  // ---- the module record ----
  bool hightlight = false;
  bool show_fps = false;
  double value = 0;
  std::string log_text;

  // ---- window, buttons and information lines ----
  void Init() override;
  void CheIOS_Cheater(const std::string& dir);
  void hightlight_press();
  void hightlightUpdateState();
  void example_function();
  void CheIOS_fps();
  bool PanelOpen() const;

  // ---- lists and forcing (rows counted from 1, in story order) ----
  int ProgressFindNumber();
  std::string ProgressFindName();
  void CheIOS_ProgressExecute(std::optional<int> first, int last);
  // A list entry: the text shown (none: the entry is skipped) and what a tap on it does.
  struct Entry {
    std::optional<std::string> text;
    std::function<void(CheaterIos&)> tap;
  };
  void CheIOS_list_update(const std::vector<Entry>& list, const std::string& kind);
  void CheIOS_progress_update();
  void CheIOS_room_update();
  void CheIOS_example_update();
  void CheIOS_energy_update();
  void CheIOS_coins_update();
  void CheIOS_placement_update();
  void CheIOS_clk();
  void CheIOS_drag();
  void CheIOS_ButtonTap(const std::string& key);
  void CheIOS_BackspaceTap();
  void CheIOS_ButtonFadeOn();
  void testFunc();
  const std::string& Filter() const;

  // ---- log window and frame rate ----
  void init_log_switch();
  bool Capturing() const { return capturing_; }
  void CheIOS_LogShow();
  void CheIOS_LogHide();
  void CheIOS_LogScrollDrag();
  void CheIOS_LogScrollDragDrop();
  void CheIOS_checkFps();
  void CheIOS_fpsChange();
  // The read-out's text for a frame rate: its whole number of frames.
  static std::string FpsText(double fps);

 private:
  using PanelFn = std::function<void(CheaterIos&)>;
  engine::Handler Reach(PanelFn f);
  void Log(const std::string& line) const;
  void Flash(const std::string& button);
  void ShowArea(bool with_keyboard, std::optional<bool> keyboard);
  void ForceLevel(int key);
  void Toggle();
  void UpdateButtons();
  void Capture(std::string_view line);
  // The filter's count over the not-done rows, dimming the others; 0 tints every row back.
  int FilterRows();
  void ShowFilterResult(int count);
  void TintRows(double v);
  void ShowBalance();
  // A wallet's list (the energy's, the coins'): set to 0, the rows only it has, the spends by their labels and
  // the balance.
  using Wallet = std::optional<bool> (engine::Bridge::*)(double);
  void WalletUpdate(const std::string& kind, Wallet set, Wallet spend, std::vector<Entry> extra,
                    std::initializer_list<std::pair<const char*, double>> spends);
  void FpsOnClose();
  void FpsOnOpen();
  void AttachFps(const char* parent, double y);

  std::vector<ProgressRow> rows_;
  std::string last_key_;
  bool capturing_ = false;
};

}  // namespace curio::game
