#pragma once
// The widgets of the timed morphing search, added by a level of that mode: the task card `int_dialog_scr`, the
// task banner `int_morph_scr`, the progress bar with the medals `int_taskpanel_scr` and the clock
// `int_timer_scr` (each "assets/interface/<module>"). They keep no state of the run: they read and write
// `kelm_global.secret`, and the rules reach them by name.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the four share: a root at its z-order and operations published by name.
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
  static constexpr const char* kCard = "obj_int_dialog_scr_card";
  static constexpr const char* kText = "txt_int_dialog_scr_task";
  static constexpr const char* kPicture = "spr_int_dialog_scr_task";
  static constexpr const char* kButton = "obj_int_dialog_scr_button";
  explicit IntDialogScr(Game& game);
  void Init(int z) override;
  void ShowAnim(const std::string& stage);
  void ButtonMouseDown();

 private:
  std::string stage_;
};

class IntMorphScr : public ScrWidget {
 public:
  static constexpr const char* kName = "int_morph_scr";
  static constexpr const char* kPath = "assets/interface/int_morph_scr";
  static constexpr const char* kBanner = "obj_int_morph_scr_banner";
  static constexpr const char* kText = "txt_int_morph_scr_task";
  static constexpr const char* kCount = "txt_int_morph_scr_count";
  static constexpr const char* kIcon = "spr_int_morph_scr_icon";
  explicit IntMorphScr(Game& game);
  void Show() override;
  void Hide() override;
  void SetTaskCount(const std::string& stage);
  void UpdateTaskIcon(const std::string& stage);
};

class IntTaskpanelScr : public ScrWidget {
 public:
  static constexpr const char* kName = "int_taskpanel_scr";
  static constexpr const char* kPath = "assets/interface/int_taskpanel_scr";
  explicit IntTaskpanelScr(Game& game);
  void UpdateAchievpanel();
  void UpdateProgressPanel();
  static std::string Medal(const std::string& m) { return "spr_int_taskpanel_scr_" + m; }
  static std::string Segment(int i) { return "spr_int_taskpanel_scr_progress_" + std::to_string(i); }
};

class IntTimerScr : public ScrWidget {
 public:
  static constexpr const char* kName = "int_timer_scr";
  static constexpr const char* kPath = "assets/interface/int_timer_scr";
  static constexpr const char* kTimer = "tmr_int_timer_scr";
  static constexpr const char* kText = "txt_int_timer_scr";
  static constexpr const char* kBell = "audio/aud_bell_timer";
  explicit IntTimerScr(Game& game);
  void Init(int z) override;
  void StartTimer(bool no_sound);
  void PauseTimer();
  bool Running() const;

 private:
  void Tick();
};

}  // namespace curio::game
