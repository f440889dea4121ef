#pragma once
// The hidden-object task panel `int_taskpanel` ("assets/shared/interface/int_taskpanel"): the list of things to
// find that slides up while a hidden-object scene is on screen. It counts the objects found per task row, paints
// each row in the colour of its state, plays the collect effect on every found object, sends the win message
// once every row is complete and chooses the target of the hidden-object hint for the sparkles.
//
// Rows come from the facade (`interface.TaskPanelShow`), already named by their text key "tsk_<scene>_<task>":
// {"name", "count" (objects still to find), "marked" 0/1, "hint": alternatives, each a list of one or two object
// names}. The panel adds "collected" and "completed". Row i (from 1) is drawn by "txt_int_taskpanel_task_<i>"
// with the highlight "spr_int_taskpanel_task_<i>".
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What a row shows: its displayed count drops as objects are found.
struct TaskRowDisplay {
  std::string name;
  int count = 0;
  int marked = 0;
};

// What the panel's look answers; the defaults report at once.
class IntTaskPanelLook : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  virtual void SetTask(int row, const TaskRowDisplay& display) {
    (void)row;
    (void)display;
  }
  // Recolour at once; they report nothing.
  virtual void MarkTaskAnim(int row, const std::string& id) {
    (void)row;
    (void)id;
  }
  virtual void UnmarkTaskAnim(int row, const std::string& id) {
    (void)row;
    (void)id;
  }
  virtual void CompleteTaskAnim(const std::string& object, int row, int remaining, const std::string& id, bool no_sound,
                                bool no_effect) {
    (void)object, (void)row, (void)remaining, (void)no_sound, (void)no_effect;
    Report(id);
  }
};

// The developer key that wins the hidden-object scene on screen: cheat builds only, and one press wins once,
// however many panels hear it. True when it sent the win message.
bool CheatWinHo(Game& game);

class IntTaskPanel : public Widget {
 public:
  static constexpr const char* kName = "int_taskpanel";
  static constexpr const char* kPath = "assets/shared/interface/int_taskpanel";
  static constexpr int kCheatWinKey = 32;
  static constexpr const char* kNoTasksLine = "Warning! No available tasks for hinterface.";

  explicit IntTaskPanel(Game& game);

  void Init(int z) override;
  void EventAnimEnd(const std::string& id) override;

  // The panel keeps its own copy of the rows from Show to Hide.
  void Show(const Json& rows);
  void Hide() override;
  void CompleteTask(const std::string& row, const std::string& object, bool no_sound, bool no_effect);
  void SetTaskMark(const std::string& row, int state);
  // The hint record {"hint": [{"obj_name", "pos_x", "pos_y"}, ...]} of a random open task; null when none.
  Json CreateHintTable();
  void ShowHoHint();
  bool IsShown() const { return shown_; }
  void SetFreeHo(const std::string& scene);
  // Tells the level's task header, if it has one, that the task panel's tab was chosen.
  void Switch();

  const Json& rows() const { return rows_; }
  const std::vector<TaskRowDisplay>& display() const { return display_; }

 private:
  IntTaskPanelLook* Look() const;
  int IndexOf(const std::string& row) const;
  void Paint(int index);
  void EndComplete(const Json& record, int index);

  Json rows_;  // null while no list is shown
  std::vector<TaskRowDisplay> display_;
  std::map<std::string, int> index_;
  std::map<std::string, std::deque<Json>> completions_;
  bool shown_ = false;
};

}  // namespace curio::game
