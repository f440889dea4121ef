#pragma once
// The widgets of the timed morphing search, added by a level of that mode: the task card `int_dialog_scr`, the
// task banner `int_morph_scr`, the progress bar with the medals `int_taskpanel_scr` and the clock
// `int_timer_scr` (each "assets/interface/<module>"). They keep no state of the run: they read and write
// `kelm_global.secret`, and the rules reach them by name.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the four share: a root at its z-order under the interface root, and operations published by name.
class ScrWidget : public Widget {
 public:
  using Widget::Widget;
  void Init(int z) override;

 protected:
  // Publishes an operation with one optional text argument.
  void Op(const char* name, std::function<void(const std::string& arg)> fn);
  Json& Secret();
};

class IntDialogScr : public ScrWidget {
 public:
  static constexpr const char* kName = "int_dialog_scr";
  static constexpr const char* kPath = "assets/interface/int_dialog_scr";
  static constexpr const char* kBody = "obj_int_dialog_scr_root";
  static constexpr const char* kBackdrop = "obj_int_dialog_scr_impl_root";
  static constexpr const char* kText = "txt_int_dialog_scr_1";
  static constexpr const char* kPicture = "spr_int_dialog_scr_dialog";
  static constexpr const char* kButton = "obj_int_dialog_scr_button";
  static constexpr const char* kPictureArea = "obj_int_dialog_scr_focus";
  explicit IntDialogScr(Game& game);
  void Init(int z) override;
  void ShowAnim(const std::string& task);
  void HideAnim();
  // The task the open card shows; empty while it is closed or opening.
  const std::string& Shown() const { return shown_; }

 private:
  std::string shown_;
};

class IntMorphScr : public ScrWidget {
 public:
  static constexpr const char* kName = "int_morph_scr";
  static constexpr const char* kPath = "assets/interface/int_morph_scr";
  static constexpr const char* kPlace = "obj_int_morph_scr_root";
  static constexpr const char* kBody = "obj_int_morph_scr";
  static constexpr const char* kText = "txt_int_morph_scr_task";
  static constexpr const char* kCount = "txt_int_morph_scr_counter";
  static constexpr const char* kIconHolder = "obj_int_morph_scr_icon";
  static constexpr const char* kIcon = "spr_int_morph_scr_icon";
  static constexpr const char* kIconFound = "spr_int_morph_scr_icon_off";
  static constexpr double kOut = -200, kIn = 200;
  explicit IntMorphScr(Game& game);
  void Init(int z) override;
  void Show() override;
  void Hide() override;
  void SetTaskText(const std::string& task);
  void SetTaskCount(const std::string& task);
  void UpdateTaskIcon(const std::string& task);

 private:
  void Place();
};

class IntTaskpanelScr : public ScrWidget {
 public:
  static constexpr const char* kName = "int_taskpanel_scr";
  static constexpr const char* kPath = "assets/interface/int_taskpanel_scr";
  static constexpr double kInY = 714, kOutY = 888;
  explicit IntTaskpanelScr(Game& game);
  void Init(int z) override;
  void UpdateAchievpanel();
  void UpdateProgressPanel();
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  static std::string Medal(const std::string& m) { return "spr_int_taskpanel_scr_" + m; }
  static std::string MedalButton(const std::string& m) { return "obj_int_taskpanel_scr_clk_" + m; }
  static std::string Segment(int i) { return "spr_int_taskpanel_scr_progress_bar_" + std::to_string(i); }

 private:
  void Slide(double to, int kind, const std::string& id);
};

class IntTimerScr : public ScrWidget {
 public:
  static constexpr const char* kName = "int_timer_scr";
  static constexpr const char* kPath = "assets/interface/int_timer_scr";
  static constexpr const char* kTimer = "tmr_int_timer_scr";
  static constexpr const char* kBell = "audio/aud_bell_timer";
  static constexpr const char* kTickSound = "audio/aud_timer1";
  static std::string Digit(int d) { return "spr_int_timer_scr_digit_" + std::to_string(d); }
  explicit IntTimerScr(Game& game);
  void Init(int z) override;
  // Without the bell when `no_sound` is true; nothing while the clock runs.
  void StartTimer(bool no_sound);
  void PauseTimer();
  // Puts the timer and the digits at the saved run's time at once.
  void SetTimer();
  bool Running() const;
  // The timer's time: the seconds spent in the search.
  double Time() const;

 private:
  void Tick();
  void CloseTick();
};

}  // namespace curio::game
