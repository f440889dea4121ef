#pragma once
// The message dialog "common" ("assets/shared/dialogs/dialog_common", window "wnd_dialog_common"): a short text
// with up to three buttons. The message type picks the text "str_dialog_common_<type>" and a row of the message
// table, which gives each button its label "str_common_<text>" and the operation a click runs. The frame is sized
// to the text. Other subsystems may add rows with their operations before they open them (`common.AddMessageRow`).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/dialogs/dialog_service.hpp"

namespace curio::game::dialogs {

// The engine's quit outside Android (the program ends its run on it).
inline constexpr const char* Command_Level_Quit = "Command_Level_Quit";

class DialogCommon : public DialogModule {
 public:
  static constexpr const char* kDialog = "common";
  static constexpr double GRID_CORNER_W = 71, GRID_CORNER_H = 68, GRID_MID_W = 2, GRID_MID_H = 2;
  static constexpr double GRID_BORDER_H = 70, GRID_FIXED_W = 400, MIN_H = 150, MAX_H = 500;

  using Button = MessageButton;
  using ButtonSet = MessageRow;

  explicit DialogCommon(Game& game);

  void Init() override;
  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;
  void Close() override;

  // A row of another subsystem, with the operations its buttons name.
  void AddRow(const std::string& type, ButtonSet set, std::map<std::string, std::function<void()>> funcs = {});
  bool HasType(const std::string& type) const { return Row(type) != nullptr; }

  // The wallpaper a caller asks to copy where the extras room, which names it otherwise, is not loaded (a
  // chapter's secret room); the dialog's close forgets it.
  std::optional<int> wallpaper_choice;
  // The type last opened.
  std::optional<std::string> current;

  // The button operations.
  void Finishstd();
  void Finishext();
  void Reset();
  void NoAudio();
  void Corrupt();
  void Quit();
  void PerfModeOff();
  void ThxPlaying();
  void SaveMusic();
  void SetWallpaper();
  void SaveArt();
  void SetScreen();
  void playroomexp();
  void finishsecretroom();
  void closesecretroom();
  void continuesecretroom();

  // The timed morphing search's reset (`ResetSecretroom` of `common`).
  void ResetSecretroom();

  // The frame size for a text of that drawn height, and where the button row goes.
  static double FrameHeight(double text_height);
  static double ButtonRowY(double frame_height);

 private:
  void BuildTable();
  // The row of a message type: one another subsystem added in this start stands before the game's own.
  const ButtonSet* Row(std::string_view type) const;
  void TrackReplay(const std::string& type, bool reset_openho);
  void StartSecretSearch();
  std::map<std::string, std::function<void()>, std::less<>> funcs_;
  // The rows other subsystems added in this start; the game's own are made once per process.
  std::map<std::string, ButtonSet, std::less<>> added_rows_;
  // Whether a valid message is on screen (an unknown type then leaves it as it was).
  bool shown_ = false;
};

}  // namespace curio::game::dialogs
