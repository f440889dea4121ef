#pragma once
// The task dialog `int_dialog_task` ("assets/interface/int_dialog_task"): a card with a header and a description
// that types itself out, stays 5 s and fades away. Its end operation, or else its follow-up operation, runs when
// it has faded away, so a story step can go on from there.
//
// A card asked for while another is on screen (or still fading in, typing or fading out) waits and shows once
// that one has gone, with its own end and follow-up operations: a key task is never dropped for arriving early.
#include <deque>
#include <string>

#include "game/widgets/widget.hpp"
#include "game/shell/widget_ops.hpp"

namespace curio::game {

class IntDialogTask : public Widget {
 public:
  static constexpr const char* kName = "int_dialog_task";
  static constexpr const char* kPath = "assets/interface/int_dialog_task";
  static constexpr const char* kCard = "obj_int_dialog_task";
  static constexpr const char* kHeader = "txt_int_dialog_task_header";
  static constexpr const char* kDescription = "txt_int_dialog_task_description";
  static constexpr const char* kTimer = "tmr_int_dialog_task";
  static constexpr double SHOW_ANIM_TIME = 0.5;
  static constexpr double SHOW_TIME = 5.0;

  struct Card {
    std::string task;   // "" when none is given
    std::string state;  // "new_task", "current_task" or "done_task"
    Callback func_end;
    Callback func_exec;
  };
  enum class Phase { Hidden, FadingIn, Typing, Displayed, FadingOut };

  explicit IntDialogTask(Game& game);

  void Init(int z) override;
  void Show(Card card);
  void Hide() override;
  void StopTypeAnim();

  // True from the end of the typing until the end of the next hide.
  bool show = false;
  Phase phase() const { return phase_; }
  size_t waiting() const { return waiting_.size(); }

 private:
  void Open(Card card);
  void TypeEnd();
  void HideEnd();
  void BindCard(const char* operation);

  Phase phase_ = Phase::Hidden;
  Callback func_end_, func_exec_;
  std::string task_;
  std::deque<Card> waiting_;
};

}  // namespace curio::game
