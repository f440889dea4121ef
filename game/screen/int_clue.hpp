#pragma once
// The clue panel `int_clue` ("assets/interface/int_clue"): five clue slots at the right edge with a counter, a
// get-out button and, apart from it, the clue button that opens and closes it. A clue flies from the scene into
// its slot; a filled slot opens a paper with the clue's title and its description typed out, and plays the
// clue's flashback. When all five are found the get-out runs the room's operation for using them all. A level
// adds it with `ClueAdd` of `int` and sets it up with `InitClue`.
#include <array>
#include <functional>
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntClue : public Widget {
 public:
  static constexpr const char* kName = "int_clue";
  static constexpr const char* kPath = "assets/interface/int_clue";
  static constexpr const char* kPanel = "obj_int_clue";
  static constexpr const char* kButtonRoot = "int_button_clue";
  static constexpr const char* kButton = "obj_int_button_clue";
  static constexpr const char* kButtonHint = "obj_int_button_clue_hint";
  static constexpr const char* kButtonGlow = "pfx_int_button_clue_added";
  static constexpr const char* kCount = "obj_int_clue_count";
  static constexpr const char* kCountText = "txt_int_clue_count";
  static constexpr const char* kGetOut = "obj_int_clue_button_getout";
  static constexpr const char* kGetOutPicture = "spr_int_clue_button_getout";
  static constexpr const char* kGetOutGlow = "anm_int_clue_button_getout_focus";
  static constexpr const char* kShowTimer = "tmr_int_clue_show";
  static constexpr const char* kHideTimer = "tmr_int_clue_text_hide";
  static constexpr const char* kDelayTimer = "tmr_int_clue_video_delay";
  static constexpr const char* kDecodeTimer = "tmr_int_clue_text_decode";
  static constexpr const char* kPaperOpen = "vid_int_clue_paper_open";
  static constexpr const char* kPaperClose = "vid_int_clue_paper_close";
  static constexpr const char* kPaperText = "obj_int_clue_paper_text";
  static constexpr const char* kPaperTitle = "txt_int_clue_paper_title";
  static constexpr const char* kPaperDefinition = "txt_int_clue_paper_definition";
  static constexpr const char* kPaperClick = "obj_int_clue_close_paper";
  static constexpr double SHOW_ANIM_TIME = 0.4, SKIP_MOUSE_OVER_ANIM_TIME = 0.5;
  static constexpr double ANIM_BEGIN = 1100, ANIM_END = 968, ANIM_POS_Y = 333;
  static constexpr int DIRECTION = 1;
  static constexpr double kRevealStep = 0.03, kTextFade = 0.3, kAutoClose = 5.0;

  static std::string Holder(int i) { return "obj_int_clue_hub_object_" + std::to_string(i); }
  static std::string SlotButton(int i) { return Holder(i) + "_button"; }
  static std::string PlayButton(int i) { return Holder(i) + "_button_play"; }
  static std::string PlayOff(int i) { return Holder(i) + "_button_off"; }
  static std::string Caption(int i) { return "txt_int_clue_hub_object_" + std::to_string(i); }
  static std::string Outline(int i) { return "spr_int_clue_hub_object_" + std::to_string(i) + "_outline"; }
  static std::string Picture(int i) { return "spr_int_clue_hub_object_" + std::to_string(i) + "_main"; }
  static std::string Flashback(int i) { return "vid_flashback_" + std::to_string(i); }

  explicit IntClue(Game& game);
  void Init(int z) override;

  void InitClue(int level);
  void AddProgressClue(int slot);
  void AddClue(int close, const std::string& object, Callback on_end);
  void ChangeButton();
  void ClueShow();
  void ClueHide();
  void GetOut();
  // The paper of a slot (open, close or switch) and its flashback.
  void SlotClick(int n);
  void PlayFlashback(int n);

  int level() const { return level_; }
  int shown() const { return show_; }
  int count() const { return count_; }
  int current() const { return current_; }
  const std::string& Masked(int i) const { return text_out_[static_cast<size_t>(i - 1)]; }

 private:
  enum class Step { Show, Hide, ShowAdd, HideAdd };
  void Open(Step step);
  void Close(Step step);
  void EndStep(Step step);
  void Show() override;
  void Hide() override;
  void Fill(int n, bool restore);
  void Fly();
  void FinishAddition();
  void GetOutClosing();
  void Hover(const std::string& object, bool in);
  void WideScreenUpdate();
  std::string Resource(const std::string& leaf) const;
  bool AllFound() const;
  bool PaperOpen() const;
  void OpenPaper(int n);
  void Reveal(int n, size_t k);
  void AutoClose();
  void RunEnd();

  int level_ = 1;
  int show_ = 0;
  int count_ = 0;
  int current_ = 0;
  struct Params {
    int number = 0;
    std::string name_obj;
    Callback func_end;
  } params_;
  bool get_out_ = false;
  int close_ = 0;
  Callback completion_;
  std::array<std::string, 5> text_inc_, text_out_;
};

}  // namespace curio::game
